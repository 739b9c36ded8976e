#pragma once
#include <vector>

#include "actors/IActorFactory.h"
#include "combat/ai/ActorNode.h"

class ActorViewModel;

// The finders: every candidate in detection range is offered to CheckTarget; the nearest one that a
// unit can reach (in weapon range, or with a free spot at weapon range around it) becomes the target,
// and blocked candidates are used only when nothing is reachable. TargetCnt counts the entries that
// the choice was made from. While the unit manager is not active the finders clear the target and fail.
class FindTargetAction : public ActorNode {
 public:
  // `farSideFirst`: whether a candidate's ring of spots is first probed beyond the candidate or on the
  // searcher's side, where a free spot usually is for this finder's searchers (it changes how soon the
  // answer is found, never the answer).
  FindTargetAction(IActorViewModel* actorViewModel, bool farSideFirst);
  void CheckTarget(const ActorViewRef& targetView);
  // The common ending of both finders.
  bool Execute() override;

 protected:
  // Clears both lists; false (target cleared) while target finding is off.
  bool BeginSearch();
  // The factory of the searching actor (its own side), as BeginSearch read it.
  const IActorFactory* OwnFactory() const { return _search.factory; }
  // CheckTarget as the searches' loops call it: the distance test that every candidate takes is
  // inlined there (defined beside them).
  inline void Offer(const ActorViewRef& targetView);
  // Offer for every living view of `factory`, in its order; the distance test that most of them fail
  // reads the factory's search rows instead of each view and actor.
  void OfferAll(const IActorFactory& factory);

 private:
  // Whether some spot on the ring of `ring` around the candidate is free for a body of `radius`.
  // Answers are kept for the rest of the tick, so a pack of monsters asking about the same target
  // costs one ring search per target and body size, not one per monster.
  bool HasFreeSpot(const IActorViewModel* candidate, engine::Vector2 candidatePos, float ring, float radius);
  // The rest of CheckTarget for a candidate in detection range (at squared distance d2).
  void Consider(const ActorViewRef& targetView, const IActorViewModel& candidate, float d2);

  struct Search {
    engine::Vector2 own;
    int team = 0;
    // The factory the actor belongs to: its own side, whatever its team (a helper of no team is
    // still one of the squad).
    const IActorFactory* factory = nullptr;
    float detectRange = 0.0f;
    WeaponPtr weapon;
    float atkDist = 0.0f;
    float rowAtkDist = 0.0f;
    float radius = 0.0f;
  };

  std::vector<ActorViewRef> _enemiesView;
  std::vector<ActorViewRef> _exViews;
  // The actor's kind, looked up once when the tree is built: the actor (for its factory), and
  // whether it is a mobile unit (only units need room at weapon range).
  const ActorViewModel* _actor;
  bool _isUnit;
  bool _farSideFirst;
  // The actor's side of the running search (BeginSearch fills it).
  Search _search;
};

// The squad's side looking for enemies: every active spawner's views, then the active buildings.
// A monster's ring is first probed beyond it: the crowd it stands in lies on the squad's side.
class FindEnemyAction : public FindTargetAction {
 public:
  explicit FindEnemyAction(IActorViewModel* actorViewModel)
      : FindTargetAction(actorViewModel, /*farSideFirst=*/true) {}
  bool Execute() override;
};

// Monsters and buildings looking for the squad: every squad view, then the AI helpers that have a side.
// A squad unit's ring is first probed on the searcher's side: the rest of the squad stands behind it.
class FindPlayerAction : public FindTargetAction {
 public:
  explicit FindPlayerAction(IActorViewModel* actorViewModel)
      : FindTargetAction(actorViewModel, /*farSideFirst=*/false) {}
  bool Execute() override;
};

// True when the edges of the two bodies are within the weapon row's range (before modifiers).
class WeaponDistCondition : public ActorNode {
 public:
  using ActorNode::ActorNode;
  bool Execute() override;
};

// Walks to the free spot at weapon range nearest to the unit, or straight at the target without one.
class MoveClosetAction : public UnitNode {
 public:
  using UnitNode::UnitNode;
  bool Execute() override;
};

// A monster without a target takes the first target that any monster of its spawner holds.
class ShareTargetAction : public UnitNode {
 public:
  explicit ShareTargetAction(IActorViewModel* actorViewModel);
  bool Execute() override;

 private:
  ActorViewModel* _unitActor;  // the unit as an actor (for its factory); null for other kinds
};
