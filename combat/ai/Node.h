#pragma once
#include <memory>
#include <vector>

// A behaviour-tree node. A tick walks down from the root; every node answers success (true) or
// failure (false), with no "running" answer and no memory between ticks in the composites.
class Node {
 public:
  virtual ~Node() = default;
  virtual bool Execute() = 0;
};

using NodePtr = std::unique_ptr<Node>;
using NodeList = std::vector<NodePtr>;

// A child list from any number of nodes, in order (an initializer list cannot move unique pointers).
template <class... Nodes>
NodeList MakeNodes(Nodes&&... nodes) {
  NodeList list;
  list.reserve(sizeof...(nodes));
  (list.push_back(std::forward<Nodes>(nodes)), ...);
  return list;
}
