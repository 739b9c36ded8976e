#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

// Immutable description of a rig, read from our JSON format (docs/engine/skeleton.md). Many skeletons
// and animation states share one SkeletonData through a shared_ptr.

struct BoneData {
  std::string name;
  int index = 0;
  int parent = -1;  // index of a bone defined earlier, -1 for a root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float length = 0;
};

enum class AttachmentType { Circle, Box, Polygon, Line, Sprite };

// A shape drawn in its bone's space. Which fields matter depends on the type.
struct Attachment {
  std::string name;
  AttachmentType type = AttachmentType::Box;
  Color color = Color::white();
  float x = 0, y = 0, rotation = 0;  // placement in the bone (not used by Polygon and Line)
  float radius = 0;                  // Circle
  float width = 0, height = 0;       // Box and Sprite; Line: stroke width
  std::vector<Vector2> points;       // Polygon: the outline; Line: the two ends
  std::string sprite;                // Sprite: resource path of the image
};

struct SlotData {
  std::string name;
  int index = 0;
  int bone = 0;
  Color color = Color::white();
  std::string attachment;  // setup attachment name, empty for none
};

// Attachments by slot, then by attachment name.
struct Skin {
  std::string name;
  std::vector<std::unordered_map<std::string, Attachment>> attachments;  // one map per slot
  const Attachment* Find(int slot, std::string_view attachmentName) const;
};

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

// One firing of a named event inside an animation.
struct Event {
  const EventData* data = nullptr;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  const std::string& name() const { return data->name; }
};

enum class TimelineKind : uint8_t { Rotate, Translate, Scale, Color, Attachment };

// Keys of one property; values are laid out per kind (1 float for Rotate, 2 for Translate and Scale,
// 4 for Color; Attachment uses names).
struct Timeline {
  TimelineKind kind = TimelineKind::Rotate;
  int target = 0;  // bone index, or slot index for Color and Attachment
  std::vector<float> times;
  std::vector<float> values;
  std::vector<uint8_t> stepped;    // per key: hold the value until the next key
  std::vector<std::string> names;  // Attachment
  std::vector<uint8_t> hasName;    // Attachment: 0 hides the slot's attachment
};

class SkeletonData;

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<Timeline> timelines;
  std::vector<Event> events;  // sorted by time
  // Property ids this animation keys (see SkeletonData::PropertyCount), once each, and as a mask.
  std::vector<int> keyedProperties;
  std::vector<uint8_t> keyedMask;
  bool Keys(int property) const {
    return static_cast<size_t>(property) < keyedMask.size() && keyedMask[static_cast<size_t>(property)] != 0;
  }
};

class SkeletonData {
 public:
  // Parses a rig. On bad data gives null and sets `error` to a message naming `source` and the place.
  static std::shared_ptr<SkeletonData> Parse(std::string_view jsonText, std::string_view source,
                                             std::string& error);
  static std::shared_ptr<SkeletonData> LoadFile(const std::filesystem::path& file, std::string& error);
  // Makes SkeletonData loadable with Resources::Load<SkeletonData>("Skeleton/name") (".json" files).
  static void RegisterResourceLoader();

  const std::string& name() const { return name_; }
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<Skin>& skins() const { return skins_; }
  const std::vector<EventData>& events() const { return events_; }
  const std::vector<Animation>& animations() const { return animations_; }

  const BoneData* FindBone(std::string_view name) const;
  int FindBoneIndex(std::string_view name) const;
  const SlotData* FindSlot(std::string_view name) const;
  int FindSlotIndex(std::string_view name) const;
  const Skin* FindSkin(std::string_view name) const;
  const Skin* defaultSkin() const { return FindSkin("default"); }
  const EventData* FindEvent(std::string_view name) const;
  const Animation* FindAnimation(std::string_view name) const;

  // Animated properties are numbered: bone b has rotate 3b, translate 3b+1, scale 3b+2; slot s has
  // colour 3B+2s and attachment 3B+2s+1, B being the bone count.
  int PropertyCount() const { return static_cast<int>(bones_.size() * 3 + slots_.size() * 2); }
  static int PropertyOf(TimelineKind kind, int target, int boneCount);

  // The animation with no timelines that the empty-animation calls play.
  static const Animation& EmptyAnimation();

  // How far from the rig's origin any pose of its animations can reach (every bone and every
  // attachment of every skin), in skeleton units: what a test for "off screen" pads its position by.
  float poseReach() const { return poseReach_; }

 private:
  friend class SkeletonDataParser;
  std::string name_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<Skin> skins_;
  std::vector<EventData> events_;
  std::vector<Animation> animations_;
  float poseReach_ = 0;
};

}  // namespace engine
