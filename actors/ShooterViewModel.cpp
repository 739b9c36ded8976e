/*
 * Prices and sells a squad shooter, and builds the behaviour-tree branches it fights and rests by.
 * The price starts from the unit key, goes through the Upgrade row to the merge line that holds
 * it, and is scaled by the battle's sell rate. Battle services are looked up through the stored
 * container handle at the moment of use, so each lookup has to cope with an empty handle or an
 * unregistered service. The tree nodes capture this view model by raw pointer and read its ammo,
 * target and origin when they run, so they must not outlive it.
 */
#include "actors/ShooterViewModel.h"

#include <set>

#include "actors/PlayerFactory.h"
#include "app/LocalizeManager.h"
#include "combat/IWeapon.h"
#include "combat/ai/ActionNode.h"
#include "combat/ai/BehaviourActions.h"
#include "combat/ai/CompositeNode.h"
#include "combat/ai/ConditionNode.h"
#include "combat/ai/Decorator.h"
#include "combat/ai/TargetActions.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "framework/Util.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetItem.h"
#include "popups/PopoverManager.h"
#include "tables/TableUnitData.h"
#include "tables/TableUpgradeData.h"
#include "tables/TableUpgradeGroupData.h"
#include "tables/TableWeaponData.h"
#include "tables/generated/TableAccess_TableUpgrade.h"
#include "tables/generated/TableAccess_TableUpgradeGroup.h"
#include "ui/screens/InGameUI.h"

namespace {

using Tamborel::Table::TableUpgradeData;
using Tamborel::Table::TableUpgradeGroupData;

// Scans the whole table, because rows are keyed by upgrade key and not by unit key. The result
// points into the table itself and is not the caller's to free; null means no table or no row for
// the unit.
const TableUpgradeData* FindUpgrade(const std::string& unitKey) {
  const auto* rows = Tamborel::Table::TableAccess::GetTableUpgradeDictionary();
  if (rows == nullptr) return nullptr;
  for (const auto& [key, row] : *rows) {
    if (row.unit() == unitKey) return &row;
  }
  return nullptr;
}

// The merge line that holds the Upgrade row, and the row's position in it.
const TableUpgradeGroupData* FindGroup(const TableUpgradeData& upgrade, int& position) {
  const auto* groups = Tamborel::Table::TableAccess::GetTableUpgradeGroupDictionary();
  if (groups == nullptr) return nullptr;
  for (const auto& [key, group] : *groups) {
    const auto& list = group.upgradeList();
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] == upgrade.Key()) {
        // Written only on a match, so a caller's starting value survives a failed search.
        position = static_cast<int>(i);
        return &group;
      }
    }
  }
  return nullptr;
}

// A squad unit without a merge line has no price; that is a content fault, reported once per key when
// the first such unit is made.
void ReportMissingUpgrade(const std::string& unitKey) {
  // The set is static and outlives each view model, which keeps the report to one per key for the
  // whole run.
  static std::set<std::string> reported;
  if (!reported.insert(unitKey).second) return;
  engine::Debug::LogError("Shooter \"" + unitKey +
                          "\": no Upgrade row or UpgradeGroup holds it; it sells for 0");
}

}  // namespace

ShooterViewModel::ShooterViewModel(std::shared_ptr<ShooterModel> unit,
                                   std::weak_ptr<IActorFactory> actorFactory)
    : PlayerViewModel(unit, std::move(actorFactory)) {
  // The unit's own row key is only the fallback: a non-empty roster key replaces it on the next
  // line. IsStopped compares this value, while prices are looked up with Key().
  OriginKey = unit->UnitData() ? unit->UnitData()->Key() : std::string();
  if (const std::string baseForm = unit->RosterKey(); !baseForm.empty()) OriginKey = baseForm;
  const std::string key = unit->UnitData() ? unit->UnitData()->Key() : std::string();
  // Keys that contain "AI" skip the check, so such a unit without a merge line is not reported.
  if (!key.empty() && key.find("AI") == std::string::npos) {
    int position = 0;
    const TableUpgradeData* upgrade = FindUpgrade(key);
    if (upgrade == nullptr || FindGroup(*upgrade, position) == nullptr) ReportMissingUpgrade(key);
  }
}

void ShooterViewModel::Inject(engine::IObjectResolver& container) {
  // Stored as a handle and not as a reference, so that later lookups can test whether the scope is
  // still there.
  _container = container.Handle();
  PlayerViewModel::Inject(container);
}

// Works from the tables on each call and caches nothing, so a changed sell rate shows at once. For
// example, with a group cost of 10, step costs of 3 and 4 below the unit and a rate of 0.5, the
// unit at position 2 sells for 10 * 3 * 4 * 0.5 = 60. At position 0 the group cost alone is
// scaled.
int ShooterViewModel::GetSellCost() {
  const PlanetBattle* battle = _container ? _container.get()->TryResolve<PlanetBattle>() : nullptr;
  const TableUpgradeData* upgrade = FindUpgrade(Key());
  int position = 0;
  const TableUpgradeGroupData* group = upgrade ? FindGroup(*upgrade, position) : nullptr;
  if (group == nullptr) return 0;
  int cost = group->cost();
  if (position >= 1) {
    int product = 1;
    const auto& list = group->upgradeList();
    // Runs over the steps before the unit's position; the unit's own step cost is left out. A step
    // without a row counts as 1, so it leaves the product unchanged.
    for (int i = 0; i <= position - 1; ++i) {
      if (i >= static_cast<int>(list.size())) break;
      const auto* step = Tamborel::Table::TableAccess::GetTableUpgradeData(list[i]);
      product *= step ? step->cost() : 1;
    }
    cost = group->cost() * product;
  }
  // Without a battle the rate is 0, and so is the price.
  const float rate = battle ? battle->SellRate() : 0.0f;
  return Tamborel::Util::ToIntRound(rate * static_cast<float>(cost));
}

// Matches on the base form, so a merged unit is held as well when its base form is the stopped
// key. Without a battle nothing is stopped.
bool ShooterViewModel::IsStopped() const {
  const PlanetBattle* battle = _container ? _container.get()->TryResolve<PlanetBattle>() : nullptr;
  return battle != nullptr && battle->IsStopKey(OriginKey);
}

void ShooterViewModel::ActiveSellFrame(bool active) {
  InGameUI* inGameUI = _container ? _container.get()->TryResolve<InGameUI>() : nullptr;
  // The price is worked out for hiding the frame as well as for showing it.
  if (inGameUI) inGameUI->ActiveSellFrame(active, GetSellCost());
}

bool ShooterViewModel::Sell(const ActorViewRef& view) {
  // The leading :: is needed because the member function PlayerFactory hides the class of the same
  // name here.
  const std::shared_ptr<::PlayerFactory> factory = PlayerFactory();
  // With one living unit left the sale is refused with a toast; two is the smallest squad that can
  // sell. A missing factory takes the same path.
  if (!factory || factory->AliveActorCount() < 2) {
    if (PopoverManager* popover = PopoverManager::Instance())
      popover->ShowToast(LocalizeManagerExtension::Localize("ToastInGame005"));
    return false;
  }
  // The item store, the battle and the price are all fetched into locals before the removal, since
  // each of them is reached through this object.
  PlanetItem* item = _container ? _container.get()->TryResolve<PlanetItem>() : nullptr;
  PlanetBattle* battle = _container ? _container.get()->TryResolve<PlanetBattle>() : nullptr;
  const int price = GetSellCost();
  if (item) item->AddCost(price);
  // The factory destroys this view model: nothing of it is read after this call.
  factory->RemoveActor(view);
  // These steps follow the removal and use the local battle pointer alone. A refused sale returns
  // earlier and leaves the capacity and the artifact untouched.
  if (battle) {
    battle->AddCapacity(-1);
    battle->SpendArtifact({ArtifactStatType::SellCost});
    battle->UpdateArtifactStat(ArtifactStatType::SellCost);
  }
  return true;
}

void ShooterViewModel::Reload() {
  const WeaponPtr weapon = Weapon();
  // The swap needs a picked weapon that reports itself removable; a default weapon skips it. It
  // comes before the base reload, which then runs with the model's own weapon already requested.
  if (weapon && weapon->WeaponData() && !IsDefaultWeapon(weapon->WeaponData()->Key()) && weapon->IsRemove()) {
    ChangeWeapon(Model().WeaponKey());
  }
  PlayerViewModel::Reload();
}

NodePtr ShooterViewModel::ControlNode() {
  const std::shared_ptr<::PlayerFactory> factory = PlayerFactory();
  if (!factory) return PlayerViewModel::ControlNode();
  // The factory receives raw pointers to this view model and its model, so the node depends on
  // both staying alive.
  return factory->CreateControlNode(this, &GetPlayerModel());
}

// The passive step and the enemy search come first in the sequence, ahead of any choice of action.
// The selector's order is the priority: skill, reload on empty ammo, attack, then closing in on
// the target.
NodePtr ShooterViewModel::BattleNode() {
  auto reload = std::make_unique<SequenceNode>(
      MakeNodes(std::make_unique<ConditionNode>([this] { return IsEmptyAmmo(); }),
                std::make_unique<ActionNode>([this] { Reload(); }, [] { return true; })));
  auto choice =
      std::make_unique<SelectorNode>(MakeNodes(std::make_unique<ActorSkillAction>(this), std::move(reload),
                                               AttackNode(), std::make_unique<MoveClosetAction>(this)));
  return std::make_unique<SequenceNode>(MakeNodes(
      std::make_unique<PassiveAction>(this), std::make_unique<FindEnemyAction>(this), std::move(choice)));
}

NodePtr ShooterViewModel::AttackNode() {
  auto attack = std::make_unique<SequenceNode>(
      MakeNodes(std::make_unique<WeaponDistCondition>(this),
                std::make_unique<ActionNode>([this] { Attack(); }, [] { return true; })));
  // The guard reads the target afresh at each evaluation and keeps it alive in a local shared
  // pointer while testing its state. A missing or dead target, or an empty weapon, blocks the
  // attack before the distance is tested.
  return std::make_unique<Decorator>(std::move(attack), [this] {
    const ActorViewModelPtr target = Target();
    return target && target->State() != ActorState::Dead && !IsEmptyAmmo();
  });
}

// Ammo is topped up before anything else: a partly used weapon fails the full-ammo test and falls
// through to Reload. With full ammo the unit walks home if the centre condition holds, and
// otherwise stands still.
NodePtr ShooterViewModel::IdleNode() {
  auto goHome = std::make_unique<SequenceNode>(MakeNodes(std::make_unique<CenterIdleCondition>(this),
                                                         std::make_unique<ActionNode>(
                                                             [this] {
                                                               // Read when the action runs and not when the tree is
                                                               // built, so an origin moved after a drop is
                                                               // followed.
                                                               const engine::Vector2 origin = Origin();
                                                               MoveTarget({origin.x, origin.y, 0.0f}, true);
                                                             },
                                                             [] { return true; })));
  auto stand = std::make_unique<ActionNode>([this] { Control({}); }, [] { return true; });
  auto full = std::make_unique<SequenceNode>(
      MakeNodes(std::make_unique<ConditionNode>([this] { return IsFullAmmo(); }),
                std::make_unique<SelectorNode>(MakeNodes(std::move(goHome), std::move(stand)))));
  return std::make_unique<SelectorNode>(
      MakeNodes(std::move(full), std::make_unique<ActionNode>([this] { Reload(); }, [] { return true; })));
}
