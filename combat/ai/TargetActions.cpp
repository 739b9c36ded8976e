#include "combat/ai/TargetActions.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "actors/ActorViewModel.h"
#include "actors/IUnitViewModel.h"
#include "actors/PlayerFactory.h"
#include "actors/UnitManager.h"
#include "app/Util.h"
#include "combat/ISkill.h"
#include "combat/IWeapon.h"
#include "engine/core/Time.h"
#include "tables/TableWeaponData.h"

namespace {

float SquaredDistance(engine::Vector2 a, engine::Vector2 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy;
}

float RowAtkDist(const IWeapon& weapon) {
  const auto* row = weapon.WeaponData();
  return row ? row->atkDist() : 0.0f;
}

bool IsNoPosition(engine::Vector2 point) {
  return point.x == 0.0f && point.y == 0.0f;
}

// Ring searches of the current tree step: (candidate, ring, body radius) -> a free spot exists. The
// trees tick once per step, spread over its frames, and an answer holds for the step: the crowd
// moves a few centimetres in it.
struct RingKey {
  const IActorViewModel* candidate;
  float ring;
  float radius;
  bool operator==(const RingKey& o) const {
    return candidate == o.candidate && ring == o.ring && radius == o.radius;
  }
};
struct RingKeyHash {
  // The floats' bits mixed in directly: the library's float hash runs a byte hash for every lookup.
  // -0 and +0 compare equal, so both hash as +0.
  static uint64_t Bits(float f) { return f == 0.0f ? 0u : std::bit_cast<uint32_t>(f); }
  size_t operator()(const RingKey& k) const {
    // The table takes the low bits, and the candidates' addresses share theirs (actors of one kind
    // are blocks of one size class), as a pack's searchers share the ring and the radius: every bit
    // of the key is folded into the low ones, or the keys of a step pile up in a few long runs.
    uint64_t h = reinterpret_cast<uintptr_t>(k.candidate) ^ (Bits(k.ring) << 32 | Bits(k.radius));
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return static_cast<size_t>(h ^ (h >> 31));
  }
};
constexpr float kRingAnswerSeconds = 0.1f;
// A few hundred answers a step, each looked up a few times: an open table of slots kept between
// steps, so that an answer costs no allocation.
class RingAnswers {
 public:
  // The answer kept for `key`, or null.
  const bool* Find(const RingKey& key) const {
    const Slot& slot = _slots[SlotOf(key)];
    return slot.used ? &slot.free : nullptr;
  }
  void Add(const RingKey& key, bool free) {
    if ((_count + 1) * 2 > _slots.size()) Grow();
    Slot& slot = _slots[SlotOf(key)];
    if (!slot.used) ++_count;
    slot = {key, true, free};
  }
  void Clear() {
    if (_count == 0) return;
    for (Slot& slot : _slots) slot.used = false;
    _count = 0;
  }

 private:
  struct Slot {
    RingKey key{nullptr, 0.0f, 0.0f};
    bool used = false;
    bool free = false;
  };
  // The slot holding `key`, or the empty one where it belongs (the table is never full).
  size_t SlotOf(const RingKey& key) const {
    const size_t mask = _slots.size() - 1;
    size_t i = RingKeyHash{}(key)&mask;
    while (_slots[i].used && !(_slots[i].key == key)) i = (i + 1) & mask;
    return i;
  }
  void Grow() {
    std::vector<Slot> old(_slots.size() * 2);
    old.swap(_slots);
    _count = 0;
    for (const Slot& slot : old) {
      if (slot.used) Add(slot.key, slot.free);
    }
  }

  std::vector<Slot> _slots = std::vector<Slot>(512);  // a power of two
  size_t _count = 0;
};
struct RingCache {
  float since = -1.0f;  // game time of the oldest answer
  RingAnswers answers;
};
RingCache& TickRingCache() {
  static RingCache cache;
  return cache;
}

}  // namespace

FindTargetAction::FindTargetAction(IActorViewModel* actorViewModel, bool farSideFirst)
    : ActorNode(actorViewModel),
      _actor(dynamic_cast<const ActorViewModel*>(actorViewModel)),
      _isUnit(dynamic_cast<IUnitViewModel*>(actorViewModel) != nullptr),
      _farSideFirst(farSideFirst) {}

bool FindTargetAction::BeginSearch() {
  _enemiesView.clear();
  _exViews.clear();
  const UnitManager* unitManager = UnitManager::Instance();
  if (unitManager == nullptr || !unitManager->IsActive()) {
    _actorViewModel->SetTarget(nullptr);
    return false;
  }
  // What every candidate of this search is compared with, read once.
  _search.own = _actorViewModel->Position();
  _search.team = static_cast<int>(_actorViewModel->Team());
  _search.factory = _actor ? _actor->OwnerFactory().get() : nullptr;
  _search.detectRange = _actorViewModel->GetStat(StatType::DetectRange);
  _search.weapon = _actorViewModel->Weapon();
  _search.atkDist = _search.weapon ? _search.weapon->AtkDist() : 0.0f;
  _search.rowAtkDist = _search.weapon ? RowAtkDist(*_search.weapon) : 0.0f;
  _search.radius = _actorViewModel->Radius();
  return true;
}

bool FindTargetAction::HasFreeSpot(const IActorViewModel* candidate, engine::Vector2 candidatePos, float ring,
                                   float radius) {
  RingCache& cache = TickRingCache();
  const float now = engine::Time::time();
  // A new engine's clock starts again below the answers' time.
  if (cache.since < 0.0f || now < cache.since || now - cache.since >= kRingAnswerSeconds - 1e-6f) {
    cache.since = now;
    cache.answers.Clear();
  }
  const RingKey key{candidate, ring, radius};
  if (const bool* known = cache.answers.Find(key)) return *known;
  const bool free =
      Util::HasAvailablePosition(_actorViewModel->Position(), candidatePos, ring, radius,
                                 _farSideFirst ? Util::RingStart::FarSide : Util::RingStart::NearSide);
  cache.answers.Add(key, free);
  return free;
}

// Every candidate of a search passes here, most of them out of range, so this part is inlined in the
// searches' loops and only a candidate in range goes on to Consider.
inline void FindTargetAction::Offer(const ActorViewRef& targetView) {
  // Read through the view's own share and the candidate's search fields: the cheapest test (the
  // distance) goes first and nothing is copied or called virtually per candidate. The handle is
  // resolved once.
  const IActorView* view = targetView.get();
  if (view == nullptr) return;
  const IActorViewModel* candidate = view->ActorViewModel().get();
  if (candidate == nullptr) return;
  const ActorSearchFields& fields = candidate->SearchFields();
  const float d2 = SquaredDistance(_search.own, fields.position);
  if (d2 > _search.detectRange) return;
  Consider(targetView, *candidate, d2);
}

void FindTargetAction::OfferAll(const IActorFactory& factory) {
  const engine::ReadOnlyReactiveCollection<ActorViewRef>& views = factory.ActorViews();
  const std::span<const IActorFactory::SearchRow> rows = factory.SearchRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    // A row holds the position the candidate still has, so out of range there is out of range now.
    // The rest, and a view unbound when the rows were made, are offered as they are now.
    const IActorFactory::SearchRow& row = rows[i];
    if (row.candidate != nullptr && SquaredDistance(_search.own, row.position) > _search.detectRange)
      continue;
    Offer(views[static_cast<int>(i)]);
  }
}

void FindTargetAction::Consider(const ActorViewRef& targetView, const IActorViewModel& candidate, float d2) {
  const ActorSearchFields& fields = candidate.SearchFields();
  if (fields.state == ActorState::Dead) return;
  // A view of the actor's own side can reach a search list (a squad collider in the active area);
  // it is never a target.
  const int team = static_cast<int>(fields.team);
  if ((team & _search.team) != 0 || team == _search.team) return;
  if (_isUnit) {
    if (!_search.weapon) return;
    if (d2 > _search.atkDist) {
      const float ring = std::min(_search.rowAtkDist, std::sqrt(d2));
      if (!HasFreeSpot(&candidate, fields.position, ring, _search.radius)) {
        _exViews.push_back(targetView);
        return;
      }
    }
  }
  _enemiesView.push_back(targetView);
}

void FindTargetAction::CheckTarget(const ActorViewRef& targetView) {
  Offer(targetView);
}

bool FindTargetAction::Execute() {
  _search.weapon.reset();  // no leaf holds anything of its actor between ticks
  if (_enemiesView.empty() && !_exViews.empty())
    _enemiesView.insert(_enemiesView.end(), _exViews.begin(), _exViews.end());
  _actorViewModel->SetTargetCnt(static_cast<int>(_enemiesView.size()));
  const engine::Vector2 own = _actorViewModel->Position();
  ActorViewModelPtr best;
  float bestD2 = 0.0f;
  for (const ActorViewRef& view : _enemiesView) {
    if (!view) continue;
    const ActorViewModelPtr& candidate = view->ActorViewModel();
    if (!candidate) continue;
    const float d2 = SquaredDistance(own, candidate->SearchFields().position);
    if (!best || d2 < bestD2) {
      best = candidate;
      bestD2 = d2;
    }
  }
  if (best) {
    _actorViewModel->SetTarget(std::move(best));
    return true;
  }
  _actorViewModel->SetTarget(nullptr);
  const SkillPtr skill = _actorViewModel->Skill();
  return (skill && skill->IsPlaying()) || _actorViewModel->State() == ActorState::Skill;
}

bool FindEnemyAction::Execute() {
  if (!BeginSearch()) return false;
  const UnitManager* unitManager = UnitManager::Instance();
  for (const std::shared_ptr<IActorFactory>& factory : unitManager->ActiveFactories) {
    if (!factory || factory.get() == OwnFactory()) continue;
    OfferAll(*factory);
  }
  for (const ActorViewRef& view : unitManager->ActiveBuildings) Offer(view);
  return FindTargetAction::Execute();
}

bool FindPlayerAction::Execute() {
  if (!BeginSearch()) return false;
  const UnitManager* unitManager = UnitManager::Instance();
  const std::shared_ptr<IActorFactory>& squad = unitManager->PlayerFactory;
  if (squad) {
    OfferAll(*squad);
    if (const auto* playerFactory = dynamic_cast<const ::PlayerFactory*>(squad.get())) {
      for (const ActorViewRef& view : playerFactory->ActorAIView()) {
        const IActorViewModel* helper = view ? view->ActorViewModel().get() : nullptr;
        if (helper != nullptr && helper->SearchFields().team != ::Team::None) Offer(view);
      }
    }
  }
  return FindTargetAction::Execute();
}

bool WeaponDistCondition::Execute() {
  const WeaponPtr weapon = _actorViewModel->Weapon();
  const ActorViewModelPtr target = _actorViewModel->Target();
  if (!weapon || !target) return false;
  const float reach = RowAtkDist(*weapon) + _actorViewModel->Radius() + target->Radius();
  return SquaredDistance(_actorViewModel->Position(), target->Position()) <= reach * reach;
}

bool MoveClosetAction::Execute() {
  IUnitViewModel* unit = _unitViewModel();
  if (unit == nullptr) return false;
  const ActorViewModelPtr target = unit->Target();
  const WeaponPtr weapon = unit->Weapon();
  if (!target || !weapon) return false;
  const engine::Vector2 own = unit->Position();
  const engine::Vector2 pos = target->Position();
  const float ring = std::min(RowAtkDist(*weapon), std::sqrt(SquaredDistance(own, pos)));
  engine::Vector2 point = Util::FindClosestAvailablePosition(own, pos, ring, unit->Radius());
  if (IsNoPosition(point)) point = pos;
  unit->Move(point, false);
  return true;
}

ShareTargetAction::ShareTargetAction(IActorViewModel* actorViewModel)
    : UnitNode(actorViewModel),
      _unitActor(_unitViewModel() ? dynamic_cast<ActorViewModel*>(_unitViewModel()) : nullptr) {}

bool ShareTargetAction::Execute() {
  ActorViewModel* unit = _unitActor;
  if (unit == nullptr || unit->Target()) return true;
  if (const std::shared_ptr<IActorFactory> factory = unit->OwnerFactory())
    unit->SetTarget(factory->ShareTarget());
  return true;
}
