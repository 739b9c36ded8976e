#pragma once
#include <functional>

#include "combat/ai/Node.h"

// Runs its child only while the condition holds; otherwise fails without running it.
class Decorator : public Node {
 public:
  Decorator(NodePtr childNode, std::function<bool()> condition)
      : _childNode(std::move(childNode)), _condition(std::move(condition)) {}
  bool Execute() override { return _condition && _condition() && _childNode && _childNode->Execute(); }

 private:
  NodePtr _childNode;
  std::function<bool()> _condition;
};
