/*
 * Turns the typed objects of a tiled map into child game objects of one root and registers the
 * triggers and placed spawners made from them with the planet map. The constructor indexes the
 * objects of every layer by id, so a property of one object can point at another in any layer. Add
 * then tries an object as a trigger and after that as a spawner, both reading properties through
 * one Fields, which logs faults and remembers that there were some. Game objects are created only
 * after that reading succeeds, so a rejected object leaves nothing in the scene. The index holds
 * pointers into the map's layers, so the map must stay alive and unchanged meanwhile.
 */
#include "planet/PlanetMapObjects.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "actors/UnitTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/TiledMap.h"
#include "planet/BuildingSpawner.h"
#include "planet/ConquestEventTrigger.h"
#include "planet/EventTriggers.h"
#include "planet/PlacedSpawners.h"
#include "planet/PlanetMap.h"
#include "planet/TutorialStepEventTrigger.h"

namespace {

constexpr int kLayerCount = 32;

// The layer of the map's triggers: it meets the squad's bodies and nothing else, so a trigger acts
// when the squad reaches it, not when a monster or a bullet crosses it.
int MapTriggerLayer() {
  const int trigger = UnitLayer("MapTrigger");
  const int player = UnitLayer("Player");
  // When either layer is unknown the collision matrix stays untouched, and the caller leaves the
  // child on the layer it was created with.
  if (trigger < 0 || player < 0) return -1;
  // The collision matrix lives with its engine, so it is set for every map that is built.
  for (int layer = 0; layer < kLayerCount; ++layer)
    engine::Physics2D::IgnoreLayerCollision(trigger, layer, layer != player);
  return trigger;
}

// A polygon needs three corners, whatever its width and height; a rectangle needs both sides above
// zero. A point never has an area.
bool HasArea(const engine::TiledObject& object) {
  return !object.point && (object.polygon.size() >= 3 || (object.width > 0.0f && object.height > 0.0f));
}

// Where an object stands in the world: a point itself, a rectangle its centre, a polygon the mean of
// its corners.
engine::Vector3 CentreOf(const engine::TiledMap& map, const engine::TiledObject& object) {
  if (object.polygon.size() >= 3) {
    // Corners are offsets from the object's own position, so their mean is added to it: an object
    // at (100, 50) with corners (0, 0), (60, 0) and (0, 30) has the sum (60, 30) and stands at
    // pixel (120, 60).
    engine::Vector2 sum{0.0f, 0.0f};
    for (const engine::Vector2& p : object.polygon) sum = sum + p;
    const float n = static_cast<float>(object.polygon.size());
    return map.PixelToWorld(object.x + sum.x / n, object.y + sum.y / n);
  }
  // With zero width and height the halves vanish, which is how a point yields its own position.
  return map.PixelToWorld(object.x + object.width * 0.5f, object.y + object.height * 0.5f);
}

}  // namespace

// An object's custom properties, read with its kind's rules: what is missing or does not convert is
// reported once, naming the file and the object, and leaves the object out.
class PlanetMapObjects::Fields {
 public:
  Fields(const PlanetMapObjects& owner, const engine::TiledObject& object) : _owner(owner), _object(object) {}

  // Turns false at the first fault and stays so. Reading goes on after a fault, so one pass logs
  // all the faults of an object; callers check this before they create anything.
  bool ok() const { return _ok; }

  // An empty value counts as missing here, while Present accepts it and leaves the number readers
  // to reject it.
  std::string String(const char* name, bool required) {
    const engine::TiledProperties::Property* p = _object.properties.Find(name);
    if (p == nullptr || p->value.empty()) {
      if (required) Fail("needs the property \"" + std::string(name) + "\"");
      return {};
    }
    return p->value;
  }

  int Int(const char* name, int fallback, bool required = false) {
    const engine::TiledProperties::Property* p = Present(name, required);
    if (p == nullptr) return fallback;
    int value = 0;
    const auto [end, ec] = std::from_chars(p->value.data(), p->value.data() + p->value.size(), value);
    // The whole text must convert: "12" gives 12, while "12a" stops early and "3.0" stops at the
    // dot, so both fail, as does a number too large for an int. The fallback returned then only
    // lets reading continue, since the object is already marked as failed.
    if (ec != std::errc() || end != p->value.data() + p->value.size()) {
      NotOfType(name, "a whole number", p->value);
      return fallback;
    }
    return value;
  }

  float Float(const char* name, float fallback) {
    const engine::TiledProperties::Property* p = Present(name, false);
    if (p == nullptr) return fallback;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(p->value.data(), p->value.data() + p->value.size(), value);
    // from_chars also accepts "inf" and "nan", hence the finite check; a NaN radius would
    // otherwise pass the caller's test for negative values.
    if (ec != std::errc() || end != p->value.data() + p->value.size() || !std::isfinite(value)) {
      NotOfType(name, "a number", p->value);
      return fallback;
    }
    return value;
  }

  bool Bool(const char* name) {
    const engine::TiledProperties::Property* p = Present(name, false);
    if (p == nullptr) return false;
    // The comparison is case-sensitive, so "True" is a fault and not a synonym.
    if (p->value != "true" && p->value != "false") NotOfType(name, "true or false", p->value);
    return p->value == "true";
  }

  // The place of the object that the property points at; none when the property is absent.
  std::optional<engine::Vector3> Point(const char* name) {
    const engine::TiledProperties::Property* p = Present(name, false);
    if (p == nullptr) return std::nullopt;
    int id = 0;
    const auto [end, ec] = std::from_chars(p->value.data(), p->value.data() + p->value.size(), id);
    // Text that is not a whole number and an id that no object has both end up as the end
    // iterator, so they share one report. The caller's value_or also applies after such a fault,
    // but by then the object is already rejected.
    const auto found = ec == std::errc() && end == p->value.data() + p->value.size()
                           ? _owner._objects.find(id)
                           : _owner._objects.end();
    if (found == _owner._objects.end()) {
      Fail("points its property \"" + std::string(name) + "\" at no object of the map (\"" + p->value +
           "\")");
      return std::nullopt;
    }
    return CentreOf(_owner._map, *found->second);
  }

  void Fail(const std::string& what) {
    _ok = false;
    engine::Debug::LogError("@@ " + _owner._file + ": the object " + std::to_string(_object.id) + " \"" +
                            _object.name + "\" (" + _object.type + ") " + what + "; it is left out");
  }

 private:
  const engine::TiledProperties::Property* Present(const char* name, bool required) {
    const engine::TiledProperties::Property* p = _object.properties.Find(name);
    if (p == nullptr && required) Fail("needs the property \"" + std::string(name) + "\"");
    return p;
  }
  void NotOfType(const char* name, const char* kind, const std::string& value) {
    Fail("has \"" + value + "\" for its property \"" + std::string(name) + "\", which must be " + kind);
  }

  const PlanetMapObjects& _owner;
  const engine::TiledObject& _object;
  bool _ok = true;
};

PlanetMapObjects::PlanetMapObjects(engine::GameObject& root, const engine::TiledMap& map, std::string file,
                                   PlanetMap& planetMap)
    : _root(root), _map(map), _file(std::move(file)), _planetMap(planetMap) {
  // emplace keeps the first entry, so if an id occurs twice the earlier object is the one that
  // properties resolve to.
  for (const engine::TiledLayer& layer : map.layers()) {
    for (const engine::TiledObject& object : layer.objects) _objects.emplace(object.id, &object);
  }
}

// True means the type is known, even if the object was left out for a fault; false means neither
// method handles it. Sharing one Fields works because an unknown type is turned down before any
// property is read.
bool PlanetMapObjects::Add(const engine::TiledObject& object) {
  Fields fields(*this, object);
  return AddTrigger(object, fields) || AddSpawner(object, fields);
}

engine::GameObject& PlanetMapObjects::CreateChild(const engine::TiledObject& object) const {
  // An unnamed object takes its type as its name. The centre is set as a local position, so it
  // matches the map's world coordinates only while the root sits at the origin, unrotated and
  // unscaled.
  engine::GameObject* child =
      engine::GameObject::Create(object.name.empty() ? object.type : object.name, &_root.transform());
  child->transform().SetLocalPosition(CentreOf(_map, object));
  return *child;
}

// Works in two phases: the type picks the properties to read and a build function that captures
// them by value, then the child, its layer and its collider are made and build adds the component.
bool PlanetMapObjects::AddTrigger(const engine::TiledObject& object, Fields& fields) {
  // Each kind reads its fields into its component; the component is made only once they are read.
  using Build = std::function<BaseEventTrigger*(engine::GameObject&)>;
  const engine::Vector3 centre = CentreOf(_map, object);
  Build build;
  if (object.type == "CapsuleEventTrigger") {
    std::string key = fields.String("capsuleKey", true);
    const engine::Vector3 pos = fields.Point("pos").value_or(centre);
    build = [key, pos](engine::GameObject& at) {
      auto* trigger = at.AddComponent<CapsuleEventTrigger>();
      trigger->Set(key, pos);
      return trigger;
    };
  } else if (object.type == "SpawnEventTrigger") {
    std::string key = fields.String("spawnGroupKey", true);
    const engine::Vector3 pos = fields.Point("pos").value_or(centre);
    build = [key, pos](engine::GameObject& at) {
      auto* trigger = at.AddComponent<SpawnEventTrigger>();
      trigger->Set(key, pos);
      return trigger;
    };
  } else if (object.type == "PlanetEventTrigger") {
    std::string key = fields.String("eventKey", true);
    build = [key](engine::GameObject& at) {
      auto* trigger = at.AddComponent<PlanetEventTrigger>();
      trigger->SetEventKey(key);
      return trigger;
    };
  } else if (object.type == "PlanetTargetTrigger") {
    // The index is required, so the fallback 0 never reaches a component: without the property the
    // object is left out.
    const int index = fields.Int("index", 0, true);
    build = [index](engine::GameObject& at) {
      auto* trigger = at.AddComponent<PlanetTargetTrigger>();
      trigger->SetIndex(index);
      return trigger;
    };
  } else if (object.type == "TalkEventTrigger" || object.type == "ToastMessageEventTrigger") {
    std::string message = fields.String("messageKey", true);
    std::string icon = fields.String("iconName", false);
    const bool talk = object.type == "TalkEventTrigger";
    // The return type is spelled out because the two branches return different pointer types,
    // which a lambda cannot deduce.
    build = [message, icon, talk](engine::GameObject& at) -> BaseEventTrigger* {
      if (talk) {
        auto* trigger = at.AddComponent<TalkEventTrigger>();
        trigger->Set(message, icon);
        return trigger;
      }
      auto* trigger = at.AddComponent<ToastMessageEventTrigger>();
      trigger->Set(message, icon);
      return trigger;
    };
  } else if (object.type == "TutorialStepEventTrigger") {
    build = [](engine::GameObject& at) { return at.AddComponent<TutorialStepEventTrigger>(); };
  } else if (object.type == "CameraEventTrigger") {
    const engine::Vector3 target = fields.Point("targetPos").value_or(centre);
    const float speed = fields.Float("speed", 0.0f);
    build = [target, speed](engine::GameObject& at) {
      auto* trigger = at.AddComponent<CameraEventTrigger>();
      trigger->Set({target.x, target.y}, speed);
      return trigger;
    };
  } else if (object.type == "ConquestEventTrigger") {
    // The key is optional here: without it the trigger is still built, with an empty key.
    std::string key = fields.String("conquestKey", false);
    build = [key](engine::GameObject& at) {
      auto* trigger = at.AddComponent<ConquestEventTrigger>();
      trigger->ConquestKey = key;
      engine::GameObject* zone = engine::GameObject::Create("Zone", &at.transform());
      // The collider lookup relies on build running after the area collider has been added to the
      // same child.
      trigger->SetZone(zone, {}, at.GetComponent<engine::Collider2D>());
      return trigger;
    };
  } else {
    return false;
  }
  const bool loop = fields.Bool("isLoop");
  if (!HasArea(object)) fields.Fail("has no area: a trigger is a rectangle or a polygon");
  if (!fields.ok()) return true;

  engine::GameObject& child = CreateChild(object);
  if (const int layer = MapTriggerLayer(); layer >= 0) child.SetLayer(layer);
  engine::Collider2D* area = nullptr;
  if (object.polygon.size() >= 3) {
    // The child stands at the mean of the corners and collider points are relative to it: with the
    // centre at (4, 2), a corner at (1, 3) becomes (-3, 1).
    const engine::Vector3 origin = child.transform().localPosition();
    std::vector<engine::Vector2> points;
    for (const engine::Vector2& p : object.polygon) {
      const engine::Vector3 at = _map.PixelToWorld(object.x + p.x, object.y + p.y);
      points.push_back({at.x - origin.x, at.y - origin.y});
    }
    auto* polygon = child.AddComponent<engine::PolygonCollider2D>();
    polygon->SetPoints(std::move(points));
    area = polygon;
  } else {
    const engine::Vector3 topLeft = _map.PixelToWorld(object.x, object.y);
    const engine::Vector3 bottomRight = _map.PixelToWorld(object.x + object.width, object.y + object.height);
    auto* box = child.AddComponent<engine::BoxCollider2D>();
    // World y falls as pixel y grows, so the height is top minus bottom to stay positive: 5 and 2
    // give 3. No offset is needed, as the child already stands at the rectangle's centre.
    box->SetSize({bottomRight.x - topLeft.x, topLeft.y - bottomRight.y});
    area = box;
  }
  area->SetIsTrigger(true);
  BaseEventTrigger* trigger = build(child);
  trigger->SetIsLoop(loop);
  // Target triggers go into a list of their own. Both lists grow in the order of the Add calls, so
  // the caller must add objects in map order to keep the order the planet map expects.
  if (auto* target = dynamic_cast<PlanetTargetTrigger*>(trigger))
    _planetMap.AddTargetTrigger(target);
  else
    _planetMap.AddEventTrigger(trigger);
  return true;
}

// Unlike a trigger, a spawner needs no area, so a point will do.
bool PlanetMapObjects::AddSpawner(const engine::TiledObject& object, Fields& fields) {
  const bool capsule = object.type == "TriggerObjSpawner";
  if (!capsule && object.type != "BuildingSpawner" && object.type != "FixedSpawner" &&
      object.type != "FlexibleSpawner")
    return false;
  const std::string key = fields.String(capsule ? "capsuleKey" : "spawnGroupKey", true);
  const float radius = fields.Float("radius", 0.0f);
  const int lv = fields.Int("lv", 0);
  // Only a TriggerObjSpawner reads a grade; on the other kinds the property is ignored, even if it
  // is malformed.
  const int grade = capsule ? fields.Int("grade", 0) : 0;
  if (radius < 0.0f) fields.Fail("has a negative radius");
  if (!fields.ok()) return true;

  engine::GameObject& child = CreateChild(object);
  BaseSpawner* spawner = nullptr;
  if (capsule) {
    auto* drop = child.AddComponent<TriggerObjSpawner>();
    drop->SetGrade(grade);
    spawner = drop;
  } else if (object.type == "BuildingSpawner") {
    spawner = child.AddComponent<BuildingSpawner>();
  } else if (object.type == "FixedSpawner") {
    spawner = child.AddComponent<FixedSpawner>();
  } else {
    spawner = child.AddComponent<FlexibleSpawner>();
  }
  spawner->SetRadius(radius);
  spawner->SetLv(lv);
  // The key is only checked for being present and not empty; it travels with the spawner and is
  // not looked up here.
  _planetMap.AddPlacedSpawner(spawner, key);
  return true;
}
