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
