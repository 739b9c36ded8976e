#pragma once
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

class Bone;
class SkeletonComponent;

// A bone of a skeleton component, to keep across frames: get() gives the bone with its pose brought up
// to date, or null once the component is gone or rebuilt (a new data asset, Initialize(true)).
class BoneRef {
 public:
  BoneRef() = default;
  Bone* get() const;
  explicit operator bool() const { return get() != nullptr; }
  SkeletonComponent* component() const { return component_.get(); }

 private:
  friend class SkeletonComponent;
  Ref<SkeletonComponent> component_;
  int index_ = -1;
  uint64_t generation_ = 0;
};

}  // namespace engine
