/*
 * Keeps the one list of draw layers and translates between a layer's name, its id and its place in
 * the list. The list and the id counter are function-local statics, built on first use and shared
 * by all callers. Layers are only appended, so a layer's place, like its id, stays fixed once
 * given.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace engine {
namespace {
struct LayerEntry {
  std::string name;
  int id;
};
// Draw order; ids are assigned once and never reused, so stored ids stay valid when layers are added.
std::vector<LayerEntry>& Layers() {
  static std::vector<LayerEntry> layers{{"Default", 0}, {"Character", 1}, {"UI", 2}};
  return layers;
}
// Starts after the built-in ids 0 to 2, so the first added layer gets 3.
int& NextId() {
  static int next = 3;
  return next;
}
}  // namespace

int SortingLayer::NameToID(std::string_view name) {
  for (const auto& l : Layers()) {
    if (l.name == name) return l.id;
  }
  return 0;
}

std::string SortingLayer::IDToName(int id) {
  for (const auto& l : Layers()) {
    if (l.id == id) return l.name;
  }
  return {};
}

int SortingLayer::GetLayerValueFromID(int id) {
  const auto& layers = Layers();
  for (size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].id == id) return static_cast<int>(i);
  }
  // Recurses once at most: id 0 is built in and no layer is removed.
  return GetLayerValueFromID(0);
}

bool SortingLayer::IsValid(int id) {
  const auto& layers = Layers();
  return std::any_of(layers.begin(), layers.end(), [id](const LayerEntry& l) { return l.id == id; });
}

int SortingLayer::Add(std::string name) {
  for (const auto& l : Layers()) {
    if (l.name == name) return l.id;
  }
  const int id = NextId()++;
  Layers().push_back({std::move(name), id});
  return id;
}

std::vector<std::string> SortingLayer::Names() {
  std::vector<std::string> names;
  for (const auto& l : Layers()) names.push_back(l.name);
  return names;
}

}  // namespace engine
