#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/InlineFirst.h"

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
  bool HasFloat(std::string_view name) const { return FindIn<float>(floats_, name) != nullptr; }
  bool HasColor(std::string_view name) const { return FindIn<Color>(colors_, name) != nullptr; }
  bool isEmpty() const { return floats_.empty() && colors_.empty(); }
  void Clear() {
    floats_.clear();
    colors_.clear();
  }

 private:
  // A block names a handful of values and an animated one is written every frame: a short list
  // searched in order costs a length test and one comparison, where a tree walked string comparisons.
  // The first float lives in the block itself (a renderer's glow phase), so a write reaches it without
  // following a pointer out of the renderer.
  template <class T>
  struct Entry {
    std::string name;
    T value;
  };

  template <class T, class List>
  static const T* FindIn(const List& entries, std::string_view name) {
    for (const auto& entry : entries) {
      if (entry.name == name) return &entry.value;
    }
    return nullptr;
  }
  template <class List, class T>
  static void Set(List& entries, std::string_view name, T value) {
    for (auto& entry : entries) {
      if (entry.name == name) {
        entry.value = value;
        return;
      }
    }
    entries.push_back(Entry<T>{std::string(name), value});
  }

  InlineFirstVector<Entry<float>, 1> floats_;
  std::vector<Entry<Color>> colors_;
};

}  // namespace engine
