#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace skeletontest {

// A small rig: root -> arm (rotated setup, length 2) -> hand; one slot per bone; two skins; a 1 s
// "attack" with events at 0, 0.25 (twice-named keys) and 1.0; a 0.5 s looping "walk"; "pose" keys
// the hand's colour and attachment.
inline const char* kRigJson = R"({
  "name": "testrig",
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "y": 0, "rotation": 90},
    {"name": "hand", "parent": "arm", "x": 2, "y": 0},
    {"name": "gun_point", "parent": "hand", "x": 0.5, "y": 0}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "hand", "bone": "hand", "color": "ff0000ff", "attachment": "gun"}
  ],
  "skins": {
    "default": {"body": {"body": {"type": "box", "width": 1, "height": 2}}},
    "gun01": {"hand": {"gun": {"type": "circle", "radius": 0.25}}},
    "gun02": {"hand": {"gun": {"type": "box", "width": 0.8, "height": 0.2}, "alt": {"type": "line", "x2": 1, "width": 0.1}}}
  },
  "events": {"shoot": {"int": 7, "float": 1.5, "string": "bang"}, "skill": {}},
  "animations": {
    "attack": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
      "events": [{"time": 0, "name": "shoot"}, {"time": 0.25, "name": "shoot", "int": 2}, {"time": 1.0, "name": "skill"}]
    },
    "walk": {
      "duration": 0.5,
      "bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 1, "y": 0}]}},
      "events": [{"time": 0.1, "name": "shoot"}]
    },
    "lift": {
      "bones": {"hand": {"translate": [{"time": 0, "x": 0, "y": 1}]}}
    },
    "pose": {
      "slots": {"hand": {"color": [{"time": 0, "color": "00ff00"}], "attachment": [{"time": 0, "name": "alt"}]}}
    }
  }
})";

inline std::shared_ptr<engine::SkeletonData> LoadRig() {
  std::string error;
  auto data = engine::SkeletonData::Parse(kRigJson, "testrig.json", error);
  EXPECT_TRUE(data) << error;
  return data;
}

}  // namespace skeletontest
