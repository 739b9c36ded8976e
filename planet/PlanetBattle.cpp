/*
 * Runs the economy of one planet battle: it charges for unit calls and capacity slots, keeps the
 * effects of taken artifacts with their uses, and fuses equal units after a delivery. StartPlanet
 * must come first, since it stores the scope from which later methods resolve the purse, the squad
 * and the unit manager. Artifact effects flow from the active list through UpdateArtifactStat into
 * buffs, capacity and price. AddUnit pays, delivers and then runs MergeUnitAsync, which repeats
 * MergeStepAsync until nothing is left to fuse. These coroutines share _stopKeys and _mergeTasks,
 * and test their token after waiting because the battle may have ended meanwhile.
 */
#include "planet/PlanetBattle.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "actors/ActorViewModel.h"
#include "actors/IActorView.h"
#include "actors/PlayerFactory.h"
#include "actors/UnitManager.h"
#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "combat/effects/EffectFactory.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/services/Haptics.h"
#include "engine/task/Waits.h"
#include "engine/tween/Ease.h"
#include "framework/Extensions.h"
#include "framework/Util.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetMap.h"
#include "popups/PopoverManager.h"
#include "tables/TableArtifactData.h"
#include "tables/TableArtifactGroupData.h"
#include "tables/TableArtifactStatData.h"
#include "tables/TableCostData.h"
#include "tables/TableDefineData.h"
#include "tables/TablePlanetData.h"
#include "tables/TablePlanetDftData.h"
#include "tables/TablePlanetRuleData.h"
#include "tables/TableStatData.h"
#include "tables/TableStatGroupData.h"
#include "tables/TableUnitData.h"
#include "tables/TableUpgradeData.h"
#include "tables/TableUpgradeGroupData.h"
#include "tables/generated/TableAccess_TableArtifact.h"
#include "tables/generated/TableAccess_TableArtifactGroup.h"
#include "tables/generated/TableAccess_TableArtifactStat.h"
#include "tables/generated/TableAccess_TableCost.h"
#include "tables/generated/TableAccess_TableDefine.h"
#include "tables/generated/TableAccess_TablePlanetDft.h"
#include "tables/generated/TableAccess_TablePlanetRule.h"
#include "tables/generated/TableAccess_TableStat.h"
#include "tables/generated/TableAccess_TableStatGroup.h"
#include "tables/generated/TableAccess_TableUnit.h"
#include "tables/generated/TableAccess_TableUpgradeGroup.h"
#include "ui/screens/InGameUI.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataPlanet.h"

namespace {

// An artifact's count of 0 stands for uses without end.
constexpr int kEndlessUses = 9999;

// The effect's argument as a number; nothing when it is not one.
std::optional<float> ParseSub(const std::string& sub) {
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(sub.data(), sub.data() + sub.size(), value);
  // The whole text must be a number: "1.5" gives 1.5, while "1.5x" stops early and gives nothing.
  // The finite test is needed because from_chars also accepts "inf" and "nan", which would spoil
  // every sum they enter.
  if (ec != std::errc() || end != sub.data() + sub.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The merge chain's pause before each step, in game time.
constexpr int kMergeStepDelayMs = 300;
// The flight of a merged unit's effect to the merge point, and the fade of the merged units.
constexpr float kMergeFlightSeconds = 0.25f;
constexpr float kMergeFadeSeconds = 0.4f;
// The first calls of a campaign planet land close together, away from units already there.
constexpr int kCloseLandingCalls = 4;
constexpr float kLandingJitter = 1.5f;
constexpr float kLandingMinDistance = 0.5f;

// The Define row's entry `index` as an integer; 0 when the row or the entry is missing.
int DefineInt(const char* key, size_t index) {
  const auto* row = Tamborel::Table::TableAccess::GetTableDefineData(key);
  return row != nullptr && index < row->val().size() ? Tamborel::Util::ToIntRound(row->val()[index]) : 0;
}

void Toast(const char* key) {
  if (PopoverManager* popover = PopoverManager::Instance())
    popover->ShowToast(LocalizeManagerExtension::Localize(key));
}

// The sound and haptic of a merge step's end; later steps have neither.
void PlayMergeFeedback(int step) {
  static constexpr struct {
    const char* sound;
    engine::HapticPreset haptic;
  } kFeedback[] = {{"Merge000", engine::HapticPreset::LightImpact},
                   {"Merge001", engine::HapticPreset::MediumImpact},
                   {"Merge002", engine::HapticPreset::HeavyImpact}};
  // Steps count from 1 and the table from 0, so step 1 plays "Merge000" and step 4 returns here.
  if (step < 1 || step > static_cast<int>(std::size(kFeedback))) return;
  SoundManager::OnPlay(kFeedback[step - 1].sound);
  HapticManager::Haptic(static_cast<int>(kFeedback[step - 1].haptic));
}

}  // namespace

PlanetBattle::PlanetBattle() = default;

PlanetBattle::~PlanetBattle() {
  // Suspended calls and chains still hold this object's address; cancelling makes them leave
  // before they touch a member again.
  _cts.Cancel();
}

engine::CancellationToken PlanetBattle::Token() {
  return _cts.Token();
}

int PlanetBattle::BaseCapacity() {
  return DefineInt("CAPACIT_DATA", 0);
}

int PlanetBattle::CapacityLimit() {
  return DefineInt("CAPACIT_DATA", 1);
}

int PlanetBattle::GetCost(int category, int level) {
  const auto* rows = Tamborel::Table::TableAccess::GetTableCostDictionary();
  if (rows == nullptr) return 0;
  const Tamborel::Table::TableCostData* last = nullptr;
  for (const auto& [key, row] : *rows) {
    if (row.category() != category) continue;
    if (row.level() == level) return row.cost();
    // Remembers the latest row of the category in table order, not the one with the highest level.
    // With levels 0, 1 and 2 costing 10, 20 and 30 in that order, level 5 costs 30, so prices stop
    // rising at the table's end.
    last = &row;
  }
  return last != nullptr ? last->cost() : 0;
}

// Resets the battle before any table lookup, so a missing row leaves an empty pool rather than the
// former one. The draw count and the keys of calls in flight are not reset here.
void PlanetBattle::StartPlanet(engine::IObjectResolver& container) {
  _container = container.Handle();
  _addCapacity = 0;
  _curCapacity.SetValue(0);
  _maxCapacity.SetValue(BaseCapacity() + _addCapacity);
  _unitCostLevel = 0;
  _capacityCostLevel = 0;
  _unitBuffDatas.clear();
  _enemyBuffDatas.clear();
  _activeArtifactDatas.clear();
  ClearStatistic();
  _inGameUI = container.TryResolve<InGameUI>();
  _unitCost.SetValue(GetCost(0, 0));
  _capacityCost.SetValue(GetCost(1, 0));
  _artifactPool.clear();
  // The scope registers its stage under the general table interface; a stage of another type gives
  // null here, and the rule, difficulty and group then stay null too.
  const auto* planet = dynamic_cast<const Tamborel::Table::TablePlanetData*>(
      container.TryResolve<Tamborel::Table::ITableData>());
  _planetRuleData = planet ? Tamborel::Table::TableAccess::GetTablePlanetRuleData(planet->Key()) : nullptr;
  const auto* difficulty =
      planet ? Tamborel::Table::TableAccess::GetTablePlanetDftData(planet->planetDifficulty()) : nullptr;
  const auto* group =
      difficulty ? Tamborel::Table::TableAccess::GetTableArtifactGroupData(difficulty->artifactGroup())
                 : nullptr;
  if (group == nullptr) return;
  for (const std::string& key : group->artifactList()) {
    if (const auto* artifact = Tamborel::Table::TableAccess::GetTableArtifactData(key))
      _artifactPool.push_back(artifact);
  }
}

void PlanetBattle::EndPlanet(bool /*success*/, bool /*nextPlanet*/) {
  if (PopoverManager::IsValid()) PopoverManager::Instance()->RemoveAllArtifact();
}

// Cancels the old source before replacing it: coroutines already running keep a token of the old
// one and stay cancelled, while a call made later gets a fresh token. Cancelled calls return
// without removing their own entries, so the merge and stop keys are emptied here.
void PlanetBattle::Dispose() {
  _cts.Cancel();
  _cts = engine::CancellationTokenSource();
  ClearStatistic();
  _artifactPool.clear();
  _activeArtifactDatas.clear();
  _mergeTasks.clear();
  _stopKeys.clear();
  if (PopoverManager::IsValid()) PopoverManager::Instance()->RemoveAllArtifact();
}

std::vector<const Tamborel::Table::TableArtifactData*> PlanetBattle::GetArtifactPool() const {
  std::vector<const Tamborel::Table::TableArtifactData*> offer = _artifactPool;
  Tamborel::ListExtensions::Shuffle(offer);
  // Keeps the last two of the shuffled copy: of five rows the first three are erased. A pool of
  // one or none is offered as it is.
  if (offer.size() > 2) offer.erase(offer.begin(), offer.end() - 2);
  return offer;
}

// Turns each effect row of the artifact into an entry of the active list, or adds uses to the
// entry that is there, and refreshes what its kind drives. Both refusals come before any change.
bool PlanetBattle::AddArtifact(const std::string& key) {
  const auto* artifact = Tamborel::Table::TableAccess::GetTableArtifactData(key);
  if (_artifactPool.empty() || artifact == nullptr) return false;
  // Endless uses are an ordinary large number that is spent like the others; taking such an
  // artifact twice gives 19998 less what was spent.
  const int uses = artifact->count() == 0 ? kEndlessUses : artifact->count();
  for (const std::string& statKey : artifact->statList()) {
    const auto* stat = Tamborel::Table::TableAccess::GetTableArtifactStatData(statKey);
    // CreateUnit effects are not kept in the active list, so GetArtifactValue and SpendArtifact
    // never meet them.
    if (stat == nullptr || stat->artifactStatType() == ArtifactStatType::CreateUnit) continue;
    const auto active = std::find_if(_activeArtifactDatas.begin(), _activeArtifactDatas.end(),
                                     [stat](const ActiveArtifact& a) { return a.stat == stat; });
    // Entries are matched by the address of their table row. One with 1 use left that gains 3 has
    // 4, and a used-up entry becomes active again in its old place.
    if (active != _activeArtifactDatas.end())
      active->remain += uses;
    else
      _activeArtifactDatas.push_back({stat, uses});
    UpdateArtifactStat(stat->artifactStatType());
  }
  // An artifact taken again (no longer in the pool) adds its effects, not a second icon.
  if (std::erase(_artifactPool, artifact) > 0 && PopoverManager::IsValid())
    PopoverManager::Instance()->AddArtifact(key);
  return true;
}

float PlanetBattle::GetArtifactValue(ArtifactStatType type) const {
  float sum = 0.0f;
  for (const ActiveArtifact& active : _activeArtifactDatas) {
    if (active.remain <= 0 || active.stat->artifactStatType() != type) continue;
    // Values of one kind add up and do not multiply: "0.1" and "0.2" give 0.3.
    if (const auto value = ParseSub(active.stat->sub())) sum += *value;
  }
  return sum;
}

// A used-up entry stays in the list at 0, where AddArtifact can refill it. Spending alone
// publishes nothing: prices, capacity and buffs change when UpdateArtifactStat runs for their
// kind.
void PlanetBattle::SpendArtifact(const std::vector<ArtifactStatType>& types) {
  for (ActiveArtifact& active : _activeArtifactDatas) {
    if (active.remain > 0 &&
        std::find(types.begin(), types.end(), active.stat->artifactStatType()) != types.end())
      active.remain -= 1;
  }
}

void PlanetBattle::UpdateArtifactStat(ArtifactStatType type) {
  // The buffs are emptied and built again from all active effects of the kind; adding to the old
  // map would count earlier effects twice at each refresh.
  if (type == ArtifactStatType::UnitStat) _unitBuffDatas.clear();
  if (type == ArtifactStatType::EnemyStat) _enemyBuffDatas.clear();
  if (type == ArtifactStatType::Capacity) {
    // A base of 10, 2 bought slots and an artifact value of 3 give 15. The artifact part is not
    // held to CapacityLimit, which bounds base and bought slots alone.
    _maxCapacity.SetValue(BaseCapacity() + _addCapacity +
                          Tamborel::Util::ToIntRound(GetArtifactValue(ArtifactStatType::Capacity)));
  }
  for (const ActiveArtifact& active : _activeArtifactDatas) {
    if (active.remain > 0 && active.stat->artifactStatType() == type) AddArtifactStat(*active.stat);
  }
  if (type == ArtifactStatType::UnitCost) {
    // The artifact value is a relative change of the table price: -0.2 on a price of 50 gives 0.8
    // * 50 = 40, and without artifacts the factor is 1.
    _unitCost.SetValue(Tamborel::Util::ToIntRound((GetArtifactValue(ArtifactStatType::UnitCost) + 1.0f) *
                                                  static_cast<float>(GetCost(0, _unitCostLevel))));
  }
  // The squad is told last, when the rebuilt buffs are complete.
  if (type == ArtifactStatType::UnitStat) {
    if (engine::IObjectResolver* container = _container.get()) {
      if (auto* squad = container->TryResolve<PlayerFactory>()) squad->UpdateBuff();
    }
  }
}

void PlanetBattle::AddArtifactStat(const Tamborel::Table::TableArtifactStatData& artifactStat) {
  const ArtifactStatType type = artifactStat.artifactStatType();
  if (type != ArtifactStatType::UnitStat && type != ArtifactStatType::EnemyStat) return;
  // For these two kinds `sub` is the key of a stat group, not a number as it is for the kinds
  // summed by GetArtifactValue.
  const auto* group = Tamborel::Table::TableAccess::GetTableStatGroupData(artifactStat.sub());
  if (group == nullptr) return;
  StatDataMap<StatType>& buffs = type == ArtifactStatType::UnitStat ? _unitBuffDatas : _enemyBuffDatas;
  for (const std::string& key : group->stats()) {
    if (const auto* stat = Tamborel::Table::TableAccess::GetTableStatData(key))
      AccumulateStat(buffs, stat->statType(), stat->addType(), stat->addValue());
  }
}

int PlanetBattle::ArtifactUses(const std::string& artifactStatKey) const {
  for (const ActiveArtifact& active : _activeArtifactDatas) {
    if (active.stat->Key() == artifactStatKey) return active.remain;
  }
  return 0;
}

float PlanetBattle::SellRate() const {
  // The artifacts add to the rate itself: 0.5 with an artifact value of 0.1 gives 0.6.
  const auto* row = Tamborel::Table::TableAccess::GetTableDefineData("SELL_RATE");
  return (row != nullptr && !row->val().empty() ? row->val().front() : 0.0f) +
         GetArtifactValue(ArtifactStatType::SellCost);
}

void PlanetBattle::StartGame() {
  engine::IObjectResolver* const container = _container.get();
  const auto* planets = container ? container->TryResolve<UserDataPlanet>() : nullptr;
  // Without saved planet data the battle runs at normal speed.
  engine::Time::SetTimeScale(planets ? planets->PlanetSpeedValue() : 1.0f);
}

void PlanetBattle::AddUnitCostLevel() {
  ++_unitCostLevel;
  // Sets the plain table price without artifacts; AddUnit follows it with UpdateArtifactStat,
  // which applies them.
  _unitCost.SetValue(GetCost(0, _unitCostLevel));
}

void PlanetBattle::AddCapacityCostLevel() {
  ++_capacityCostLevel;
  _capacityCost.SetValue(GetCost(1, _capacityCostLevel));
}

bool PlanetBattle::AddCapacity() {
  const int base = BaseCapacity();
  const int limit = CapacityLimit();
  // Compares bought slots only, so Capacity artifacts do not use up purchases. With base 10 and
  // limit 12 two slots can be bought; the second purchase returns false.
  if (base + _addCapacity >= limit) return false;
  engine::IObjectResolver* const container = _container.get();
  auto* planetItem = container ? container->TryResolve<PlanetItem>() : nullptr;
  if (planetItem == nullptr || !planetItem->UseCost(_capacityCost.Value())) {
    Toast("ToastResource000");
    // A short purse still returns true: the slot remains for sale, and the button must stay
    // usable.
    return true;
  }
  ++_addCapacity;
  AddCapacityCostLevel();
  // Publishes the new maximum, as raising _addCapacity alone does not change the property.
  UpdateArtifactStat(ArtifactStatType::Capacity);
  return base + _addCapacity < limit;
}

bool PlanetBattle::IsMerging(const std::string& key) const {
  return std::find(_mergeTasks.begin(), _mergeTasks.end(), key) != _mergeTasks.end();
}

// Checks everything that can refuse the call first and pays last, so a refusal costs nothing.
// After payment it holds the key, counts the unit, has the capsule delivered, and either runs the
// merge chain of the line or waits for the one running.
engine::Task<bool> PlanetBattle::AddUnit() {
  // Taken before the first wait, because Dispose replaces the source: a token fetched after a wait
  // could belong to the new source and would not show the cancellation.
  const engine::CancellationToken token = Token();
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) co_return false;
  if (!IsAvailableCapacity()) {
    Toast("ToastInGame006");
    co_return false;
  }
  const auto* items = container->TryResolve<UserDataItem>();
  const std::vector<std::string> keys = items ? items->GetPickShooterKeys() : std::vector<std::string>{};
  if (keys.empty()) co_return false;
  std::string pick = keys[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(keys.size())))];
  // The rule's entry replaces the random pick only if it is among the player's chosen shooters.
  // The count before this delivery is the index, so the first call reads entry 0; past the rule's
  // end the random pick stands.
  if (_planetRuleData != nullptr && _unitDrawCount >= 0 &&
      static_cast<size_t>(_unitDrawCount) < _planetRuleData->drawRule().size()) {
    const std::string& ruled = _planetRuleData->drawRule()[static_cast<size_t>(_unitDrawCount)];
    if (std::find(keys.begin(), keys.end(), ruled) != keys.end()) pick = ruled;
  }
  auto* planetItem = container->TryResolve<PlanetItem>();
  if (planetItem == nullptr || !planetItem->UseCost(_unitCost.Value())) {
    Toast("ToastResource000");
    co_return false;
  }
  _stopKeys.push_back(pick);
  // The call's hold on its key ends with it, however it ends (a cancelled call's planet is gone).
  const auto release = [this, &pick] {
    if (const auto held = std::find(_stopKeys.begin(), _stopKeys.end(), pick); held != _stopKeys.end())
      _stopKeys.erase(held);
  };
  // The slot is taken at payment, not at landing, so that another call made while the capsule is
  // under way sees the field as it will be.
  AddCapacity(1);
  AddUnitCostLevel();
  // The use that lowered this call's price is spent before the next price is computed. With a
  // table price of 60 and an effect of -0.5, a second use left gives 30, and none left gives 60.
  SpendArtifact({ArtifactStatType::UnitCost});
  UpdateArtifactStat(ArtifactStatType::UnitCost);

  const auto* map = container->TryResolve<PlanetMap>();
  const engine::Vector3 createPos = map ? map->CreatePos() : engine::Vector3{};
  ++_unitDrawCount;
  const auto* planet = dynamic_cast<const Tamborel::Table::TablePlanetData*>(
      container->TryResolve<Tamborel::Table::ITableData>());
  if (auto* unitManager = container->TryResolve<UnitManager>()) {
    const engine::Vector2 origin{createPos.x, createPos.y};
    // The manager may be destroyed during the delivery; this reference is tested afterwards in
    // place of the raw pointer.
    const engine::Ref<UnitManager> manager(unitManager);
    // The count was already raised, so this covers calls 1 to 4.
    if (planet != nullptr && planet->category() == 0 && _unitDrawCount <= kCloseLandingCalls) {
      const engine::Vector2 near = unitManager->GetNearPos(origin, kLandingJitter, kLandingMinDistance);
      co_await unitManager->CreateCapsuleUnit(pick, near, 0, 0.0f);
    } else {
      co_await unitManager->CreateCapsuleUnit(pick, origin, 0, kLandingJitter);
    }
    // Must come before any use of a member: after cancellation this object may no longer exist,
    // and even the release of the key would touch it. If only the manager is gone, the key has to
    // be released.
    if (token.IsCancellationRequested()) co_return false;
    if (!manager) {
      release();
      co_return false;
    }
  }
  // Resolved anew, since pointers obtained before the wait may be out of date.
  container = _container.get();
  auto* squad = container ? container->TryResolve<PlayerFactory>() : nullptr;
  if (squad != nullptr) {
    squad->ResetOrigin();
    // The squad's places are reset now and again one frame later; the weak pointer covers a squad
    // that goes away in between.
    const std::weak_ptr<ActorFactory> alive = squad->weak_from_this();
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) co_return false;
    if (const auto factory = std::static_pointer_cast<PlayerFactory>(alive.lock())) factory->ResetOrigin();
  }
  if (IsMerging(pick)) {
    // The running chain re-tests after each step, so it takes the new unit in.
    if (!co_await engine::WaitWhile([this, pick] { return IsMerging(pick); }, token)
             .SuppressCancellationThrow())
      co_return false;
  } else {
    // Entered before the chain starts, so that a call finishing its delivery meanwhile finds the
    // chain and waits instead of starting a second one on the same units.
    _mergeTasks.push_back(pick);
    co_await MergeUnitAsync(pick);
    // After cancellation the list must not be touched; otherwise erasing the key here lets the
    // waiting calls of the line go on.
    if (token.IsCancellationRequested()) co_return false;
    std::erase(_mergeTasks, pick);
  }
  release();
  co_return true;
}

const std::string& PlanetBattle::StopKey() const {
  static const std::string kNone;
  // The result is a reference into the list, good only until a call adds or releases a key; the
  // static string gives the empty case something lasting to refer to.
  return _stopKeys.empty() ? kNone : _stopKeys.back();
}

bool PlanetBattle::IsStopKey(const std::string& key) const {
  return !key.empty() && std::find(_stopKeys.begin(), _stopKeys.end(), key) != _stopKeys.end();
}

// The key is taken by value because the coroutine outlives the expression that called it, and its
// frame then keeps the key alive for the steps that refer to it.
engine::Task<> PlanetBattle::MergeUnitAsync(std::string key) {
  const engine::CancellationToken token = Token();
  const auto* group = Tamborel::Table::TableAccess::GetTableUpgradeGroupData(key);
  engine::IObjectResolver* container = _container.get();
  auto* squad = container ? container->TryResolve<PlayerFactory>() : nullptr;
  if (group == nullptr || squad == nullptr) co_return;
  const std::weak_ptr<ActorFactory> alive = squad->weak_from_this();
  // Gives the form that can be fused now, or 0 when there is none. It is asked again after each
  // step, since the unit just made may complete a set of the next form and newly landed units may
  // complete another.
  int step = squad->IsUpgradeOneStep(group);
  while (step != 0) {
    if (!co_await engine::Delay(kMergeStepDelayMs, token).SuppressCancellationThrow()) co_return;
    if (alive.expired()) co_return;
    if (!co_await MergeStepAsync(*group, step, key, token)) co_return;
    const auto factory = std::static_pointer_cast<PlayerFactory>(alive.lock());
    if (!factory) co_return;
    step = factory->IsUpgradeOneStep(group);
  }
}

// Fuses one set in a fixed order: effects fly to the first unit, the new unit appears there, the
// old ones finish fading and are removed. The result tells MergeUnitAsync whether to look for
// another step.
engine::Task<bool> PlanetBattle::MergeStepAsync(const Tamborel::Table::TableUpgradeGroupData& group, int step,
                                                const std::string& calledKey,
                                                engine::CancellationToken token) {
  engine::IObjectResolver* container = _container.get();
  auto* squad = container ? container->TryResolve<PlayerFactory>() : nullptr;
  if (squad == nullptr) co_return false;
  const std::weak_ptr<ActorFactory> alive = squad->weak_from_this();
  const std::vector<ActorViewRef> units = squad->GetUpgradeUnit(&group, step);
  // Forms count from 1 and the list from 0, so the form number is itself the index of the next
  // form: units of form 1 become entry 1. A step equal to the list's size is the last form.
  const size_t next = static_cast<size_t>(step);
  // Without a next form the step would consume units for nothing: the chain ends.
  if (units.empty() || next >= group.UpgradeDataList.size() || group.UpgradeDataList[next] == nullptr)
    co_return false;
  const auto positionOf = [](const ActorViewRef& unit) {
    const IActorView* view = unit.get();
    const ActorViewModelPtr viewModel = view ? view->ActorViewModel() : nullptr;
    const engine::Vector2 at = viewModel ? viewModel->Position() : engine::Vector2{};
    return engine::Vector3{at.x, at.y, 0.0f};
  };
  // Read once before any wait, so effects and new unit share one point even if the first unit goes
  // away.
  const engine::Vector3 mergePoint = positionOf(units.front());
  const int count = static_cast<int>(units.size());

  std::vector<engine::Task<>> flights;
  const std::string effect = "Fx_Merge_0" + std::to_string(step);
  // Starts at 1 because the first unit already stands at the merge point.
  for (size_t i = 1; i < units.size(); ++i) {
    if (units[i])
      flights.push_back(EffectFactory::ShootEffect(effect, positionOf(units[i]), mergePoint,
                                                   kMergeFlightSeconds, engine::Ease::OutSine));
  }
  std::vector<engine::Task<>> fades;
  for (const ActorViewRef& unit : units) {
    if (IActorView* view = unit.get()) fades.push_back(view->FadeView(kMergeFadeSeconds, 1.0f, 0.0f));
  }

  // The income is read before the use is spent, so an effect on its last use still pays. No wait
  // has happened yet in this step, so the container pointer still holds.
  if (auto* planetItem = container->TryResolve<PlanetItem>())
    planetItem->AddCost(Tamborel::Util::ToIntRound(GetArtifactValue(ArtifactStatType::MergeIncome)));
  SpendArtifact({ArtifactStatType::MergeIncome, ArtifactStatType::UnitCost});

  const auto* unitRow = Tamborel::Table::TableAccess::GetTableUnitData(calledKey);
  if (PopoverManager* popover = PopoverManager::Instance()) {
    popover->ShowNoti(calledKey + "_" + std::to_string(step),
                      ResourceManager::GetTextColor(unitRow ? unitRow->gradeType() : GradeType::Normal),
                      NotiType::Unit);
  }

  for (engine::Task<>& flight : flights) co_await flight;
  if (token.IsCancellationRequested()) co_return false;
  PlayMergeFeedback(step);

  container = _container.get();
  auto* unitManager = container ? container->TryResolve<UnitManager>() : nullptr;
  if (unitManager != nullptr)
    unitManager->CreateUnit(group.UpgradeDataList[next]->unit(), {mergePoint.x, mergePoint.y}, step, 0.0f);
  // The new unit replaces `count` old ones: three units fused change the used capacity by 1 - 3 =
  // -2. This happens before the old views are removed, so the freed slots can be bought into at
  // once.
  AddCapacity(1 - count);

  for (engine::Task<>& fade : fades) co_await fade;
  if (token.IsCancellationRequested()) co_return false;
  if (const auto factory = std::static_pointer_cast<PlayerFactory>(alive.lock())) {
    // Removal waits for the fades to end, and a unit that went away by itself is skipped.
    for (const ActorViewRef& unit : units) {
      if (unit) factory->RemoveActor(unit);
    }
  }
  // The frame's outcome is the result: true lets the chain continue, false means that the planet
  // ended during the wait.
  co_return co_await engine::NextFrame(token).SuppressCancellationThrow();
}
