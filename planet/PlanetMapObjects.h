#pragma once
#include <map>
#include <string>

class PlanetMap;
namespace engine {
class GameObject;
class TiledMap;
struct TiledObject;
}  // namespace engine

// The map triggers and placed spawners among the objects of a map file, each built as a child of the
// map's root and listed on its PlanetMap. An object's class names its kind; its fields are the object's
// custom properties, so a designer places and edits them in the map editor:
//
// Triggers, on a rectangle or polygon (the area that the squad enters; only the squad's bodies count),
// each with the bool "isLoop" (re-arms after firing; false when absent):
//   "CapsuleEventTrigger"      "capsuleKey" (CapsuleGroup key), "pos" (object: where the capsule lands)
//   "SpawnEventTrigger"        "spawnGroupKey" (SpawnGroup key), "pos" (object: where they come out)
//   "PlanetEventTrigger"       "eventKey" (PlanetEvent key)
//   "PlanetTargetTrigger"      "index" (int)
//   "TalkEventTrigger"         "messageKey" (localisation key), "iconName" (sprite name)
//   "ToastMessageEventTrigger" "messageKey", "iconName"
//   "TutorialStepEventTrigger" none
//   "CameraEventTrigger"       "targetPos" (object), "speed" (float); optional, nothing reads them
//   "ConquestEventTrigger"     "conquestKey"; optional
// A "pos" that is absent stands for the centre of the trigger's own area.
//
// Placed spawners, on a point (or the centre of a shape), with "radius" (float, map cells) and "lv"
// (int):
//   "BuildingSpawner", "FixedSpawner", "FlexibleSpawner"  "spawnGroupKey" (SpawnGroup key)
//   "TriggerObjSpawner"  "capsuleKey" (CapsuleGroup key; "lv" is the drop chance in percent), "grade"
//
// A property that a kind requires and that is missing, empty or not of its type, or a trigger without
// an area, is reported with the file and the object, and the object is left out.
class PlanetMapObjects {
 public:
  PlanetMapObjects(engine::GameObject& root, const engine::TiledMap& map, std::string file,
                   PlanetMap& planetMap);

  // Builds the object when its class is a trigger or spawner kind; false for other classes.
  bool Add(const engine::TiledObject& object);

 private:
  class Fields;

  bool AddTrigger(const engine::TiledObject& object, Fields& fields);
  bool AddSpawner(const engine::TiledObject& object, Fields& fields);
  engine::GameObject& CreateChild(const engine::TiledObject& object) const;

  engine::GameObject& _root;
  const engine::TiledMap& _map;
  std::string _file;
  PlanetMap& _planetMap;
  // Every object of the file by id, for properties that point at another object.
  std::map<int, const engine::TiledObject*> _objects;
};
