#pragma once
#include <functional>

#include "combat/ai/Node.h"

// A leaf that answers its condition. Subclasses that override Execute leave the condition empty.
class ConditionNode : public Node {
 public:
  explicit ConditionNode(std::function<bool()> condition) : _condition(std::move(condition)) {}
  bool Execute() override { return _condition && _condition(); }

 protected:
  std::function<bool()> _condition;
};
