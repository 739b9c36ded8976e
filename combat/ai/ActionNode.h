#pragma once
#include <functional>

#include "combat/ai/Node.h"

// A leaf that runs its action (when it has one) and then answers its result function, which is
// read after the action so that it can report on what the action did.
class ActionNode : public Node {
 public:
  ActionNode(std::function<void()> action, std::function<bool()> actionResult)
      : _action(std::move(action)), _actionResult(std::move(actionResult)) {}
  bool Execute() override {
    if (_action) _action();
    return _actionResult && _actionResult();
  }

 private:
  std::function<void()> _action;
  std::function<bool()> _actionResult;
};
