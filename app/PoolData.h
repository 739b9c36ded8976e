#pragma once
#include <cstdint>
#include <string>
#include <utility>

// One entry of a pool's spawn list: a registered template (its name is the key of the template's pool)
// and the initial capacity of the template's idle list.
struct PoolData {
  std::string Component;  // the template's name
  int32_t Preload = 0;
  bool IsComponent = false;  // carried by the scene data; read by nothing
  bool IsEquals = false;     // carried by the scene data; read by nothing

  PoolData() = default;
  PoolData(std::string component, int32_t preloadAmount)
      : Component(std::move(component)), Preload(preloadAmount) {}

  // The key of the template's pool; empty when no template is set.
  const std::string& Name() const { return Component; }
};
