#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace engine {

// Named float and colour values that override a material's for one renderer, without touching the
// shared material (the elite glow sets "_FillPhase" and "_FillColor" per unit this way).
class MaterialPropertyBlock {
 public:
  // A value already named is changed in place: no key is built and nothing is allocated.
  void SetFloat(std::string_view name, float value) { Set(floats_, name, value); }
  void SetColor(std::string_view name, Color value) { Set(colors_, name, value); }
  // 0 / clear when not set.
  float GetFloat(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  bool HasFloat(std::string_view name) const { return floats_.find(std::string(name)) != floats_.end(); }
  bool HasColor(std::string_view name) const { return colors_.find(std::string(name)) != colors_.end(); }
  bool isEmpty() const { return floats_.empty() && colors_.empty(); }
  void Clear() {
    floats_.clear();
    colors_.clear();
  }

 private:
  template <class Map, class T>
  static void Set(Map& map, std::string_view name, T value) {
    if (const auto it = map.find(name); it != map.end()) {
      it->second = value;
    } else {
      map.emplace(std::string(name), value);
    }
  }

  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
