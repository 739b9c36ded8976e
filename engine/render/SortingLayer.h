#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named draw layers. A renderer names its layer by id (stable) or by name; layers draw in the order of
// their value (position in the list), and inside a layer by sorting order.
// Built-in, in draw order: "Default" (id 0), "Character", "UI"; the game may add more.
class SortingLayer {
 public:
  // Id of the layer of that name; 0 ("Default") for an unknown name.
  static int NameToID(std::string_view name);
  // Name of the layer of that id; "" for an unknown id.
  static std::string IDToName(int id);
  // Position in draw order; unknown ids draw like "Default".
  static int GetLayerValueFromID(int id);
  static int GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }
  static bool IsValid(int id);
  // Appends a layer drawn above every existing one and returns its id (the existing id for a known name).
  static int Add(std::string name);
  // Names in draw order.
  static std::vector<std::string> Names();
};

}  // namespace engine
