/*
 * Turns a JSON rig description into a SkeletonData, or into an error text that names the place in
 * the document. Parse runs the parser over the document and then computes how far any pose can
 * reach, which the component uses to judge visibility. The sections are read in a fixed order
 * because the later ones look up names from the earlier ones, and names are resolved to indices on
 * the way. The first problem found ends the parse, and the partly filled data is dropped. The
 * lookups at the end serve both the parser and later users of the finished data.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/res/JsonAsset.h"
#include "engine/res/Resources.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// Thrown inside the parser only; Parse turns it into the error text.
struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Does not return, so callers can use a value right after the check that guards it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw DataError(where + ": " + what);
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// A missing key gives the fallback, but a key that is present with the wrong type, null included,
// is an error.
float ReadFloat(const Json& object, const char* key, float fallback, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
  const float v = it->get<float>();
  // Checked after the conversion, because a number that is valid in JSON, such as 1e39, is too
  // large for a float.
  if (!std::isfinite(v)) Fail(where, std::string("\"") + key + "\" must be finite");
  return v;
}

// Accepts whole numbers within the 32-bit range. A value written as 2.0 is refused, since the JSON
// library stores it as a floating-point number.
int ReadInt(const Json& object, const char* key, int fallback, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number_integer()) Fail(where, std::string("\"") + key + "\" must be an integer");
  // An unsigned number above the int64 range would wrap when read as int64.
  if (it->is_number_unsigned() && it->get<uint64_t>() > INT32_MAX) {
    Fail(where, std::string("\"") + key + "\" is out of range");
  }
  const auto v = it->get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) Fail(where, std::string("\"") + key + "\" is out of range");
  return static_cast<int>(v);
}

std::string ReadString(const Json& object, const char* key, const std::string& fallback,
                       const std::string& where) {
  const auto it = object.find(key);
  // Null counts as missing here, unlike in ReadFloat and ReadInt, so "attachment": null in a slot
  // means that it starts with none.
  if (it == object.end() || it->is_null()) return fallback;
  if (!it->is_string()) Fail(where, std::string("\"") + key + "\" must be a string");
  return it->get<std::string>();
}

const Json& RequireObject(const Json& value, const std::string& where) {
  if (!value.is_object()) Fail(where, "must be an object");
  return value;
}

// Returns -1 for anything but a hex digit, which ParseColor turns into an error.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "RRGGBB" or "RRGGBBAA", with or without a leading '#'.
Color ParseColor(const Json& value, const std::string& where) {
  if (!value.is_string()) Fail(where, "a colour must be a string \"RRGGBB\" or \"RRGGBBAA\"");
  std::string_view text = value.get_ref<const std::string&>();
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8)
    Fail(where, "colour " + Quoted(text) + " needs 6 or 8 hex digits");
  // Alpha starts at 1 and is overwritten only by an eight-digit colour. "FF8000" fills three
  // channels: 255 / 255 = 1, 128 / 255 = about 0.502 and 0, with alpha left at 1.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size() / 2; ++i) {
    const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) Fail(where, "colour " + Quoted(text) + " has a non-hex digit");
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

Color ReadColor(const Json& object, const char* key, Color fallback, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  return ParseColor(*it, where + "." + key);
}

}  // namespace

// Fills a SkeletonData section by section. It holds a reference to the target, which must outlive
// it, and the source name that starts its error texts.
class SkeletonDataParser {
 public:
  SkeletonDataParser(SkeletonData& data, std::string source) : data_(data), source_(std::move(source)) {}

  void Run(const Json& root) {
    RequireObject(root, source_);
    if (const auto it = root.find("name"); it != root.end())
      data_.name_ = ReadString(root, "name", "", source_);
    // The order matters: slots name bones, skins name slots, and animations name bones, slots,
    // events and the attachments found in skins. Reading a section earlier would make valid names
    // look undefined.
    ReadBones(root);
    ReadSlots(root);
    ReadSkins(root);
    ReadEvents(root);
    ReadAnimations(root);
  }

 private:
  std::string At(const std::string& path) const { return source_ + ": " + path; }

  void ReadBones(const Json& root) {
    const auto it = root.find("bones");
    if (it == root.end() || !it->is_array() || it->empty())
      Fail(source_, "\"bones\" must be a non-empty array");
    for (size_t i = 0; i < it->size(); ++i) {
      const std::string where = At("bones[" + std::to_string(i) + "]");
      const Json& b = RequireObject((*it)[i], where);
      BoneData bone;
      bone.index = static_cast<int>(i);
      bone.name = ReadString(b, "name", "", where);
      if (bone.name.empty()) Fail(where, "a bone needs a \"name\"");
      // The bone being read is not in the list yet, so a match can only be an earlier one.
      if (data_.FindBone(bone.name)) Fail(where, "bone " + Quoted(bone.name) + " is defined twice");
      const std::string parent = ReadString(b, "parent", "", where);
      if (!parent.empty()) {
        // Searches just the bones read so far, so a parent's index is below its child's and
        // neither a cycle nor a bone that is its own parent can occur.
        // Skeleton::UpdateWorldTransform and PoseReach depend on this order for their single pass.
        // A third bone, index 2, can have parent 0 or 1.
        bone.parent = data_.FindBoneIndex(parent);
        if (bone.parent < 0) Fail(where, "parent " + Quoted(parent) + " is not a bone defined before it");
      } else if (i != 0) {
        // Together with the check above, this leaves exactly one root, at index 0.
        Fail(where, "only the first bone may have no \"parent\"");
      }
      bone.x = ReadFloat(b, "x", 0, where);
      bone.y = ReadFloat(b, "y", 0, where);
      bone.rotation = ReadFloat(b, "rotation", 0, where);
      bone.scaleX = ReadFloat(b, "scaleX", 1, where);
      bone.scaleY = ReadFloat(b, "scaleY", 1, where);
      bone.length = ReadFloat(b, "length", 0, where);
      data_.bones_.push_back(std::move(bone));
    }
  }

  void ReadSlots(const Json& root) {
    const auto it = root.find("slots");
    if (it == root.end()) return;
    if (!it->is_array()) Fail(source_, "\"slots\" must be an array");
    for (size_t i = 0; i < it->size(); ++i) {
      const std::string where = At("slots[" + std::to_string(i) + "]");
      const Json& s = RequireObject((*it)[i], where);
      SlotData slot;
      slot.index = static_cast<int>(i);
      slot.name = ReadString(s, "name", "", where);
      if (slot.name.empty()) Fail(where, "a slot needs a \"name\"");
      if (data_.FindSlot(slot.name)) Fail(where, "slot " + Quoted(slot.name) + " is defined twice");
      const std::string bone = ReadString(s, "bone", "", where);
      // A slot without a "bone" looks up the empty name, which no bone can have, and so fails on
      // the next line.
      slot.bone = data_.FindBoneIndex(bone);
      if (slot.bone < 0) Fail(where, "bone " + Quoted(bone) + " does not exist");
      slot.color = ReadColor(s, "color", Color::white(), where);
      // Only stored here; whether the attachment exists is checked in ReadSkins, once the skins
      // are known.
      slot.attachment = ReadString(s, "attachment", "", where);
      data_.slots_.push_back(std::move(slot));
    }
  }

  Attachment ReadAttachment(const Json& a, const std::string& name, const std::string& where) {
    RequireObject(a, where);
    Attachment att;
    att.name = name;
    const std::string type = ReadString(a, "type", "", where);
    att.color = ReadColor(a, "color", Color::white(), where);
    att.x = ReadFloat(a, "x", 0, where);
    att.y = ReadFloat(a, "y", 0, where);
    att.rotation = ReadFloat(a, "rotation", 0, where);
    // Makes the size compulsory as well as positive, since a missing key reads as 0 and is
    // refused.
    auto positive = [&](const char* key) {
      const float v = ReadFloat(a, key, 0, where);
      if (!(v > 0)) Fail(where, std::string("\"") + key + "\" must be above 0");
      return v;
    };
    if (type == "circle") {
      att.type = AttachmentType::Circle;
      att.radius = positive("radius");
    } else if (type == "box" || type == "sprite") {
      att.type = type == "box" ? AttachmentType::Box : AttachmentType::Sprite;
      att.width = positive("width");
      att.height = positive("height");
      if (att.type == AttachmentType::Sprite) {
        att.sprite = ReadString(a, "sprite", "", where);
        if (att.sprite.empty()) Fail(where, "a sprite attachment needs \"sprite\" (a resource path)");
      }
    } else if (type == "polygon") {
      att.type = AttachmentType::Polygon;
      const auto v = a.find("vertices");
      // Three pairs are six numbers. An odd count would leave the last x without its y, and the
      // loop below would read past the end.
      if (v == a.end() || !v->is_array() || v->size() < 6 || v->size() % 2 != 0)
        Fail(where, "\"vertices\" must be an array of at least 3 x, y pairs");
      for (size_t k = 0; k < v->size(); k += 2) {
        if (!(*v)[k].is_number() || !(*v)[k + 1].is_number()) Fail(where, "\"vertices\" must hold numbers");
        const Vector2 p{(*v)[k].get<float>(), (*v)[k + 1].get<float>()};
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) Fail(where, "\"vertices\" must be finite");
        att.points.push_back(p);
      }
      // Drawn as a triangle fan, which is only right for convex outlines.
      float sign = 0;
      const size_t n = att.points.size();
      for (size_t k = 0; k < n; ++k) {
        // The cross product of two consecutive edges tells which way the outline turns at their
        // shared corner. All corners must turn the same way: the square (0,0), (1,0), (1,1), (0,1)
        // gives 1 four times, while a dent gives one value of the opposite sign. The modulo closes
        // the outline, so the last corners are tested too.
        const Vector2 e1 = att.points[(k + 1) % n] - att.points[k];
        const Vector2 e2 = att.points[(k + 2) % n] - att.points[(k + 1) % n];
        const float cross = e1.x * e2.y - e1.y * e2.x;
        // Edges in a straight line, or a repeated point, have no turning direction and leave the
        // sign as it was.
        if (cross == 0) continue;
        if (sign != 0 && (cross > 0) != (sign > 0)) Fail(where, "a polygon must be convex");
        sign = cross;
      }
    } else if (type == "line") {
      att.type = AttachmentType::Line;
      // A missing end coordinate reads as 0, so a line may give just the end that is away from the
      // attachment's origin.
      att.points = {{ReadFloat(a, "x1", 0, where), ReadFloat(a, "y1", 0, where)},
                    {ReadFloat(a, "x2", 0, where), ReadFloat(a, "y2", 0, where)}};
      att.width = positive("width");
    } else {
      Fail(where, "\"type\" must be circle, box, polygon, line or sprite (got " + Quoted(type) + ")");
    }
    return att;
  }

  void ReadSkins(const Json& root) {
    const auto it = root.find("skins");
    if (it != root.end()) {
      RequireObject(*it, At("skins"));
      for (const auto& [skinName, slots] : it->items()) {
        const std::string where = At("skins." + skinName);
        if (data_.FindSkin(skinName)) Fail(where, "skin defined twice");
        Skin skin;
        skin.name = skinName;
        // One map per slot, also for slots that the skin does not mention, so that a slot index
        // can be used directly.
        skin.attachments.resize(data_.slots_.size());
        RequireObject(slots, where);
        for (const auto& [slotName, attachments] : slots.items()) {
          const int slot = data_.FindSlotIndex(slotName);
          if (slot < 0) Fail(where, "slot " + Quoted(slotName) + " does not exist");
          RequireObject(attachments, where + "." + slotName);
          for (const auto& [attName, att] : attachments.items()) {
            skin.attachments[static_cast<size_t>(slot)].emplace(
                attName, ReadAttachment(att, attName, where + "." + slotName + "." + attName));
          }
        }
        data_.skins_.push_back(std::move(skin));
      }
    }
    // A default skin is present after this even if the document has none. The added one is empty
    // but has a map for each slot, and nothing holds a pointer into skins_ yet that the insertion
    // could move.
    if (!data_.FindSkin("default")) {
      Skin empty;
      empty.name = "default";
      empty.attachments.resize(data_.slots_.size());
      data_.skins_.insert(data_.skins_.begin(), std::move(empty));
    }
    // A setup attachment must exist in the default skin or in every skin, or the rig would draw nothing
    // there without telling anyone; checking the default skin catches the common typo.
    for (const SlotData& slot : data_.slots_) {
      if (slot.attachment.empty()) continue;
      // One skin that has the name in this slot is enough to pass.
      const bool found = std::any_of(data_.skins_.begin(), data_.skins_.end(), [&](const Skin& s) {
        return s.Find(slot.index, slot.attachment) != nullptr;
      });
      if (!found)
        Fail(At("slots[" + std::to_string(slot.index) + "]"),
             "attachment " + Quoted(slot.attachment) + " is in no skin");
    }
  }

  void ReadEvents(const Json& root) {
    const auto it = root.find("events");
    if (it == root.end()) return;
    RequireObject(*it, At("events"));
    for (const auto& [name, e] : it->items()) {
      const std::string where = At("events." + name);
      RequireObject(e, where);
      EventData data;
      data.name = name;
      // These are the defaults that an event key in an animation inherits for the values it leaves
      // out.
      data.intValue = ReadInt(e, "int", 0, where);
      data.floatValue = ReadFloat(e, "float", 0, where);
      data.stringValue = ReadString(e, "string", "", where);
      data_.events_.push_back(std::move(data));
    }
  }

  // Reads the keys of one timeline: every key has "time"; `readValue` reads the rest of a key.
  template <class ReadValue>
  void ReadKeys(const Json& keys, Timeline& timeline, const std::string& where, ReadValue readValue) {
    if (!keys.is_array() || keys.empty()) Fail(where, "must be a non-empty array of keys");
    // Starts below zero so that a first key at time 0 passes the test for increasing times. Two
    // keys at 0.5 fail, since the second is not later than the first.
    float last = -1;
    for (size_t k = 0; k < keys.size(); ++k) {
      const std::string keyWhere = where + "[" + std::to_string(k) + "]";
      const Json& key = RequireObject(keys[k], keyWhere);
      const float time = ReadFloat(key, "time", 0, keyWhere);
      if (time < 0) Fail(keyWhere, "\"time\" must not be negative");
      if (time <= last) Fail(keyWhere, "key times must increase");
      last = time;
      const std::string curve = ReadString(key, "curve", "linear", keyWhere);
      if (curve != "linear" && curve != "stepped") Fail(keyWhere, "\"curve\" must be linear or stepped");
      // times and stepped get one entry per key, and readValue must add the same number of values
      // for each: one for rotate, two for translate and scale, four for color, and one name with
      // its flag for attachment. The key index then locates the values: key 3 of a translate
      // timeline has its x at values[6] and its y at values[7].
      timeline.times.push_back(time);
      timeline.stepped.push_back(curve == "stepped" ? 1 : 0);
      readValue(key, keyWhere);
    }
  }

  void ReadAnimations(const Json& root) {
    const auto it = root.find("animations");
    if (it == root.end()) return;
    RequireObject(*it, At("animations"));
    const int boneCount = static_cast<int>(data_.bones_.size());
    for (const auto& [name, a] : it->items()) {
      const std::string where = At("animations." + name);
      RequireObject(a, where);
      Animation anim;
      anim.name = name;
      // Follows the latest timeline key or event of the animation, which becomes the default
      // duration.
      float lastKey = 0;
      if (const auto bones = a.find("bones"); bones != a.end()) {
        RequireObject(*bones, where + ".bones");
        for (const auto& [boneName, tls] : bones->items()) {
          const std::string bw = where + ".bones." + boneName;
          const int bone = data_.FindBoneIndex(boneName);
          if (bone < 0) Fail(bw, "bone does not exist");
          RequireObject(tls, bw);
          for (const auto& [kindName, keys] : tls.items()) {
            Timeline t;
            t.target = bone;
            const std::string kw = bw + "." + kindName;
            if (kindName == "rotate") {
              t.kind = TimelineKind::Rotate;
              ReadKeys(keys, t, kw, [&](const Json& k, const std::string& w) {
                t.values.push_back(ReadFloat(k, "angle", 0, w));
              });
            } else if (kindName == "translate" || kindName == "scale") {
              t.kind = kindName == "translate" ? TimelineKind::Translate : TimelineKind::Scale;
              // A missing axis gets the neutral value of its kind, so a scale key with just "x": 2
              // leaves y at 1 and a translate key with just "x" leaves y at 0.
              const float fallback = t.kind == TimelineKind::Scale ? 1.0f : 0.0f;
              ReadKeys(keys, t, kw, [&](const Json& k, const std::string& w) {
                t.values.push_back(ReadFloat(k, "x", fallback, w));
                t.values.push_back(ReadFloat(k, "y", fallback, w));
              });
            } else {
              Fail(kw, "a bone timeline must be rotate, translate or scale");
            }
            // back() has an element to return, because ReadKeys refuses an empty array.
            lastKey = std::max(lastKey, t.times.back());
            anim.timelines.push_back(std::move(t));
          }
        }
      }
      if (const auto slots = a.find("slots"); slots != a.end()) {
        RequireObject(*slots, where + ".slots");
        for (const auto& [slotName, tls] : slots->items()) {
          const std::string sw = where + ".slots." + slotName;
          const int slot = data_.FindSlotIndex(slotName);
          if (slot < 0) Fail(sw, "slot does not exist");
          RequireObject(tls, sw);
          for (const auto& [kindName, keys] : tls.items()) {
            Timeline t;
            t.target = slot;
            const std::string kw = sw + "." + kindName;
            if (kindName == "color") {
              t.kind = TimelineKind::Color;
              ReadKeys(keys, t, kw, [&](const Json& k, const std::string& w) {
                const auto c = k.find("color");
                // Unlike the bone values, a colour has no neutral fallback and must be given in
                // every key.
                if (c == k.end()) Fail(w, "a colour key needs \"color\"");
                const Color color = ParseColor(*c, w + ".color");
                t.values.insert(t.values.end(), {color.r, color.g, color.b, color.a});
              });
            } else if (kindName == "attachment") {
              t.kind = TimelineKind::Attachment;
              ReadKeys(keys, t, kw, [&](const Json& k, const std::string& w) {
                const std::string attName = ReadString(k, "name", "", w);
                // An empty or missing name is a valid key that hides the slot's attachment,
                // recorded as 0 in hasName. Other names must exist in some skin for this slot.
                if (!attName.empty()) {
                  const bool found =
                      std::any_of(data_.skins_.begin(), data_.skins_.end(),
                                  [&](const Skin& s) { return s.Find(slot, attName) != nullptr; });
                  if (!found) Fail(w, "attachment " + Quoted(attName) + " is in no skin of this slot");
                }
                t.names.push_back(attName);
                t.hasName.push_back(attName.empty() ? 0 : 1);
              });
            } else {
              Fail(kw, "a slot timeline must be color or attachment");
            }
            lastKey = std::max(lastKey, t.times.back());
            anim.timelines.push_back(std::move(t));
          }
        }
      }
      if (const auto events = a.find("events"); events != a.end()) {
        if (!events->is_array()) Fail(where + ".events", "must be an array");
        for (size_t k = 0; k < events->size(); ++k) {
          const std::string ew = where + ".events[" + std::to_string(k) + "]";
          const Json& e = RequireObject((*events)[k], ew);
          Event ev;
          const std::string evName = ReadString(e, "name", "", ew);
          // Points into events_, which is complete by now; adding an event later could move the
          // vector's storage and leave these pointers dangling.
          ev.data = data_.FindEvent(evName);
          if (!ev.data) Fail(ew, "event " + Quoted(evName) + " is not declared in \"events\"");
          ev.time = ReadFloat(e, "time", 0, ew);
          if (ev.time < 0) Fail(ew, "\"time\" must not be negative");
          ev.intValue = ReadInt(e, "int", ev.data->intValue, ew);
          ev.floatValue = ReadFloat(e, "float", ev.data->floatValue, ew);
          ev.stringValue = ReadString(e, "string", ev.data->stringValue, ew);
          lastKey = std::max(lastKey, ev.time);
          anim.events.push_back(std::move(ev));
        }
        // Events may be listed in any order. The stable sort keeps those with equal times in the
        // order of the document.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const Event& x, const Event& y) { return x.time < y.time; });
      }
      // With a last timeline key at 0.8 and an event at 1.2 the duration defaults to 1.2. A longer
      // one adds a hold at the end; an explicit 1.0 is refused, as the event would lie beyond it.
      anim.duration = ReadFloat(a, "duration", lastKey, where);
      if (anim.duration < lastKey) Fail(where, "\"duration\" is shorter than its last key");
      // The mask has one byte per property of the whole rig, and keyedProperties lists the same
      // set in the order of the timelines, so entry i belongs to timeline i.
      anim.keyedMask.assign(static_cast<size_t>(data_.PropertyCount()), 0);
      for (const Timeline& t : anim.timelines) {
        const int property = SkeletonData::PropertyOf(t.kind, t.target, boneCount);
        if (anim.keyedMask[static_cast<size_t>(property)]) Fail(where, "a property has two timelines");
        anim.keyedMask[static_cast<size_t>(property)] = 1;
        anim.keyedProperties.push_back(property);
      }
      data_.animations_.push_back(std::move(anim));
    }
  }

  SkeletonData& data_;
  std::string source_;
};

const Attachment* Skin::Find(int slot, std::string_view attachmentName) const {
  // Any slot index is accepted: one outside the table finds nothing rather than reading out of
  // range.
  if (slot < 0 || static_cast<size_t>(slot) >= attachments.size()) return nullptr;
  const auto& map = attachments[static_cast<size_t>(slot)];
  const auto it = map.find(std::string(attachmentName));
  return it == map.end() ? nullptr : &it->second;
}

namespace {

// An upper bound on the distance from the bone's origin to any point of the shape, at any
// rotation. Terms that a shape does not use are expected to be 0. A box of 6 x 8 at (3, 4) gives 5
// for its offset plus 5 for half its diagonal, so 10.
float AttachmentExtent(const Attachment& a) {
  float points = 0;
  for (const Vector2 p : a.points) points = std::max(points, std::hypot(p.x, p.y));
  return std::hypot(a.x, a.y) + a.radius + 0.5f * std::hypot(a.width, a.height) + points;
}

// Along each chain, every bone's largest offset from its parent (its setup offset plus the largest
// translation keyed) grown by the largest scales keyed above it, whatever the rotations; then the bone's
// length and attachments. Cross-fades blend between such poses, so they stay inside too.
float PoseReach(const SkeletonData& data) {
  const std::vector<BoneData>& bones = data.bones();
  std::vector<float> keyedOffset(bones.size(), 0.0f), keyedScale(bones.size(), 1.0f);
  for (const Animation& animation : data.animations()) {
    for (const Timeline& t : animation.timelines) {
      // For a slot timeline this is a slot index, not a bone's, but the value is used below for
      // translate and scale only, which always target bones.
      const size_t bone = static_cast<size_t>(t.target);
      // Steps through x, y pairs, the layout of translate and scale values; other kinds pass
      // through without effect.
      for (size_t k = 0; k + 1 < t.values.size(); k += 2) {
        if (t.kind == TimelineKind::Translate)
          keyedOffset[bone] = std::max(keyedOffset[bone], std::hypot(t.values[k], t.values[k + 1]));
        else if (t.kind == TimelineKind::Scale)
          keyedScale[bone] = std::max({keyedScale[bone], std::fabs(t.values[k]), std::fabs(t.values[k + 1])});
      }
    }
  }
  std::vector<float> origin(bones.size()), scale(bones.size());
  float reach = 0;
  // Relies on parents coming first, as their origin and scale must be final before a child reads
  // them.
  for (size_t i = 0; i < bones.size(); ++i) {
    const BoneData& b = bones[i];
    const size_t parent = static_cast<size_t>(b.parent);
    const float parentOrigin = b.parent < 0 ? 0.0f : origin[parent];
    const float parentScale = b.parent < 0 ? 1.0f : scale[parent];
    // A child at (3, 4) with a largest keyed translation of 1, under a parent with origin bound 2
    // and scale bound 2, gets 2 + (5 + 1) * 2 = 14. Adding lengths ignores direction, which makes
    // the bound hold for any rotation.
    origin[i] = parentOrigin + (std::hypot(b.x, b.y) + keyedOffset[i]) * parentScale;
    // The larger axis stands for both, since rotations further down the chain can turn any
    // direction into it.
    scale[i] = parentScale * std::max(std::fabs(b.scaleX), std::fabs(b.scaleY)) * keyedScale[i];
    reach = std::max(reach, origin[i] + b.length * scale[i]);
  }
  for (const Skin& skin : data.skins()) {
    // Every skin counts, not just the default one, because the skin can be changed after loading
    // while the reach stays as computed.
    for (const SlotData& slot : data.slots()) {
      if (static_cast<size_t>(slot.index) >= skin.attachments.size()) continue;
      const size_t bone = static_cast<size_t>(slot.bone);
      for (const auto& [name, attachment] : skin.attachments[static_cast<size_t>(slot.index)])
        reach = std::max(reach, origin[bone] + AttachmentExtent(attachment) * scale[bone]);
    }
  }
  return reach;
}

}  // namespace

// Returns null with the reason in error, or the data with error cleared. The source is used in
// messages, so it may be any label that helps to find the document.
std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view jsonText, std::string_view source,
                                                  std::string& error) {
  std::optional<Json> document = ParseJsonText(jsonText, std::filesystem::path(source), error);
  if (!document) return nullptr;
  auto data = std::make_shared<SkeletonData>();
  try {
    SkeletonDataParser(*data, std::string(source)).Run(*document);
  } catch (const DataError& e) {
    // Errors raised by the parser already carry the source and path; those of the JSON library,
    // caught below, get the source put in front.
    error = e.what();
    return nullptr;
  } catch (const Json::exception& e) {
    error = std::string(source) + ": " + e.what();
    return nullptr;
  }
  error.clear();
  // Comes last because it needs the bones, skins and animations all in place.
  data->poseReach_ = PoseReach(*data);
  return data;
}

// Reads the file as a whole and leaves the rest to Parse, with the file path as the source for its
// messages.
std::shared_ptr<SkeletonData> SkeletonData::LoadFile(const std::filesystem::path& file, std::string& error) {
  std::string text;
  if (!ReadWholeFile(file, text)) {
    error = "cannot open " + file.string();
    return nullptr;
  }
  return Parse(text, file.string(), error);
}

// Lets the resource system load skeletons from .json files. A missing file and a failed parse both
// become a failed result with its text, not an exception.
void SkeletonData::RegisterResourceLoader() {
  Resources::RegisterLoader<SkeletonData>([](const ResourceRequest& request) {
    const auto kExtensions = {std::string_view(".json")};
    const auto file = request.FindFile(kExtensions);
    if (!file) return LoadResult<SkeletonData>::Fail(request.NotFoundMessage(kExtensions));
    std::string error;
    auto data = LoadFile(*file, error);
    if (!data) return LoadResult<SkeletonData>::Fail(std::move(error));
    return LoadResult<SkeletonData>::Ok(std::move(data));
  });
}

const BoneData* SkeletonData::FindBone(std::string_view name) const {
  const int i = FindBoneIndex(name);
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}
// A linear search that gives -1 for an unknown name. The parser calls it while the list is still
// growing, so it sees what has been read up to then. The index equals the bone's position in
// bones_, which FindBone uses directly.
int SkeletonData::FindBoneIndex(std::string_view name) const {
  for (const BoneData& b : bones_)
    if (b.name == name) return b.index;
  return -1;
}
const SlotData* SkeletonData::FindSlot(std::string_view name) const {
  const int i = FindSlotIndex(name);
  return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}
int SkeletonData::FindSlotIndex(std::string_view name) const {
  for (const SlotData& s : slots_)
    if (s.name == name) return s.index;
  return -1;
}
const Skin* SkeletonData::FindSkin(std::string_view name) const {
  for (const Skin& s : skins_)
    if (s.name == name) return &s;
  return nullptr;
}
const EventData* SkeletonData::FindEvent(std::string_view name) const {
  for (const EventData& e : events_)
    if (e.name == name) return &e;
  return nullptr;
}
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
  for (const Animation& a : animations_)
    if (a.name == name) return &a;
  return nullptr;
}

// Numbers each animatable property of the rig without gaps: three per bone, then two per slot.
// With 10 bones, the scale of bone 2 is 2 * 3 + 2 = 8 and the attachment of slot 1 is 30 + 2 + 1 =
// 33. The mask built in ReadAnimations is indexed by these numbers, so a new kind needs a wider
// stride here and a matching PropertyCount.
int SkeletonData::PropertyOf(TimelineKind kind, int target, int boneCount) {
  switch (kind) {
    case TimelineKind::Rotate:
      return target * 3;
    case TimelineKind::Translate:
      return target * 3 + 1;
    case TimelineKind::Scale:
      return target * 3 + 2;
    case TimelineKind::Color:
      return boneCount * 3 + target * 2;
    case TimelineKind::Attachment:
      return boneCount * 3 + target * 2 + 1;
  }
  return 0;
}

// Built once on first use and shared by all callers, so its address can be compared. Only the name
// is filled in, so it keys no property, and its mask is not sized to a rig as those of parsed
// animations are.
const Animation& SkeletonData::EmptyAnimation() {
  static const Animation empty = [] {
    Animation a;
    a.name = "<empty>";
    return a;
  }();
  return empty;
}

}  // namespace engine
