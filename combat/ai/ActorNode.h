#pragma once
#include "combat/ai/Node.h"

class IActorViewModel;
class IUnitViewModel;

// The base of leaves that work for one actor. A tree is owned by the view model that built it, so
// the leaf's pointer to that view model never outlives it. Used directly it always fails.
class ActorNode : public Node {
 public:
  explicit ActorNode(IActorViewModel* actorViewModel) : _actorViewModel(actorViewModel) {}
  bool Execute() override { return false; }

 protected:
  IActorViewModel* _actorViewModel;
};

// The base of leaves that work for a mobile unit. Used directly it always fails.
class UnitNode : public ActorNode {
 public:
  // The actor's kind never changes, so it is looked up once, when the tree is built (a tree is
  // built by its finished actor).
  explicit UnitNode(IActorViewModel* actorViewModel);
  bool Execute() override { return false; }

 protected:
  // The actor as a unit; null without an actor or for an actor that is not a mobile unit.
  IUnitViewModel* _unitViewModel() const { return _unit; }

 private:
  IUnitViewModel* _unit;
};
