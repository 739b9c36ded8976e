#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/ReactiveCommand.h"

// A trigger area of a map: the beginning of every contact with its collider, whatever enters,
// executes OnActiveCommand (the map switches the units on with it).
class ActiveTrigger : public engine::Behaviour, public engine::ITriggerHandler2D {
 public:
  engine::ReactiveCommand<engine::Unit>& OnActiveCommand() { return _onActiveCommand; }
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void OnDestroy() override { _onActiveCommand.Dispose(); }

  engine::ReactiveCommand<engine::Unit> _onActiveCommand;
};
