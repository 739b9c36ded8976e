#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/UnitFactory.h"
#include "combat/ai/Node.h"
#include "engine/core/Vector3.h"
#include "engine/rx/CompositeDisposable.h"

class PlayerModel;
class PlayerViewModel;
namespace Tamborel::Table {
class TableUpgradeGroupData;
}  // namespace Tamborel::Table

// The squad's factory, one per battle scope: it makes every player-side unit. Squad units live in the
// base lists (alive, dead, active), get the squad buffs, count for power and can be revived; AI
// helpers (keys containing "AI") live in their own list with their own 100 ms loop, get no buffs and
// fade back to the pool when they die.
//
// Order rules: the AI loop sweeps its dead from the last helper to the first, then ticks the rest in
// creation order; StopFactory disposes the squad (base) and then the helpers from the last to the first;
// Dispose destroys and releases everything once (the views StopFactory disposed included). Like every
// factory it is a shared object: make it with std::make_shared (the battle scope's container does).
class PlayerFactory : public UnitFactory {
 public:
  explicit PlayerFactory(engine::ResolverRef container);
  explicit PlayerFactory(engine::IObjectResolver& container);
  ~PlayerFactory() override;

  ActorViewRef Create(const Tamborel::Table::TableUnitData* unitData, engine::Vector2 pos) override;
  using UnitFactory::Create;

  const engine::ReadOnlyReactiveCollection<ActorViewRef>& ActorAIView() const { return _actorAIView; }
  void UpdateBuff();
  engine::Vector2 GetCenterPos() override;
  ActorViewRef GetPlayer(const std::string& key) const;
  int GetPlayerCount(const std::string& key) const;
  std::vector<ActorViewModelPtr> GetPlayerList() const;
  void RemoveActor(int index) override;
  // Takes a living squad unit out of play: destroyed and back to the pool.
  void RemoveActor(const ActorViewRef& actorView);
  void RemoveAIActor(const ActorViewRef& actorView) { _actorAIView.Remove(actorView); }
  virtual void DeadAI(const ActorViewRef& deadView);

  std::vector<ActorViewRef> GetUpgradeUnit(const Tamborel::Table::TableUpgradeGroupData* group,
                                           int step) const;
  void UpgradeActor(const Tamborel::Table::TableUpgradeGroupData* group, int step);
  int IsUpgradeStep(const Tamborel::Table::TableUpgradeGroupData* group) const;
  int IsUpgradeOneStep(const Tamborel::Table::TableUpgradeGroupData* group) const;

  void ReviveAll();
  void ReviveActor(const ActorViewRef& reviveView);
  void ResetDeadActor();

  void ExecuteBt() override;
  void StopBt() override;
  void StopAIBt();
  void StopFactory() override;
  void ClearAI();
  void Dispose() override;

  // --- steering and group orders ---
  // The heading and the speed of a squad unit steered by a direction.
  std::pair<engine::Vector2, float> CheckMoveDir(engine::Vector2 curPos, engine::Vector2 direction,
                                                 float speed);
  float CalculateSpeed(engine::Vector2 moveDir, engine::Vector2 centerDir, float speed) const;
  engine::Vector2 CalculateCenterPull(engine::Vector2 centerDir) const;
  // The lateral pull measures the offset against the direction of centerDir itself, so it is always
  // (0, 0); it is kept so that the steering adds the same three terms.
  engine::Vector2 CalculateSidePull(engine::Vector2 centerDir, float speed) const;
  NodePtr CreateControlNode(PlayerViewModel* playerViewModel, PlayerModel* playerModel);
  NodePtr CreateAINode(PlayerViewModel* playerViewModel, PlayerModel* playerModel, float radius);
  void MoveTarget(engine::Vector3 pos);
  engine::Task<> EscapeUnit(engine::Vector3 pos);
  engine::Task<> MoveFadeUnit(ActorViewRef unit, engine::Vector3 pos, float fadeStart, float fadeEnd);
  engine::Task<> AppearUnit(engine::Vector3 pos);
  // Ends a raised escape time scale (an abandoned escape, the planet's end); nothing when none runs.
  void EndEscape();
  bool IsEscaping() const { return _escapeCts.has_value(); }
  void ResetOrigin();
  void WarpOrigin();

 private:
  engine::Task<> RunAIBt(engine::CancellationToken token);
  engine::Task<> FadeAndReleaseAI(ActorViewRef deadView);
  // The living squad units and then the living helpers that walk with the group (no turrets).
  std::vector<ActorViewRef> GroupMembers() const;
  // Squad units (not helpers) whose key equals key.
  int GetPlayerCountInSquad(const std::string& key) const;
  void DestroyAndReleaseView(const ActorViewRef& view);

  float _maxSpeed = 10.0f;
  float _centerForce = 0.5f;
  float _sideForceMax = 5.0f;
  float _sideForce = 1.2f;
  engine::ReactiveCollection<ActorViewRef> _actorAIView;
  std::vector<ActorViewRef> _deadAIActor;
  std::optional<engine::CancellationTokenSource> _aiBtCts;
  engine::Vector3 _lastPos;
  std::optional<engine::CancellationTokenSource> _escapeCts;
  // The squad units' power subscriptions; a new group after Dispose.
  std::unique_ptr<engine::CompositeDisposable> _disposable;
  engine::CompositeDisposable _deadCountSubscription;
};
