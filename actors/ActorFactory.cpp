#include "actors/ActorFactory.h"

#include <cstdint>
#include <utility>

#include "actors/IActorViewModel.h"
#include "actors/UnitManager.h"
#include "app/TimeManager.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Canvas.h"

namespace {
// The tree loop's step, in milliseconds of game time: every tree ticks once per step.
constexpr int kTreeStepMs = 100;
// A step is cut into slots, and each unit's tree ticks in its own slot: a frame carries about one
// slot's share of the trees instead of every tree at once.
constexpr int kTreeSlots = 6;
// Delay's rule: a time is met one microsecond early, so that summed float frame steps do not make it
// a frame late.
constexpr double kDueSlackMs = 0.001;

// The view's own share (empty for a gone view); a caller that may see the view rebound keeps a copy.
const ActorViewModelPtr& ViewModelOf(const ActorViewRef& view) {
  static const ActorViewModelPtr kNone;
  return view ? view->ActorViewModel() : kNone;
}
}  // namespace

ActorFactory::ActorFactory(engine::ResolverRef container) : _container(std::move(container)) {
  if (engine::IObjectResolver* const resolver = _container.get()) {
    _worldUICanvas = resolver->TryResolve<engine::Canvas>();
    _unitManager = resolver->TryResolve<UnitManager>();
  }
}

ActorFactory::~ActorFactory() {
  // A running loop resumes inside Cancel; with the source already gone it leaves without touching
  // the rest of this object.
  if (_btCts) {
    engine::CancellationTokenSource cts = *_btCts;
    _btCts.reset();
    TimeManager::StopTimer(cts);
  }
}

engine::Transform* ActorFactory::WorldUICanvas() const {
  engine::Canvas* canvas = _worldUICanvas.get();
  return canvas ? &canvas->transform() : nullptr;
}

bool ActorFactory::IsPaused() const {
  const UnitManager* unitManager = _unitManager.get();
  return unitManager != nullptr && unitManager->IsPause();
}

ActorViewRef ActorFactory::Create(const std::string& /*key*/, engine::Vector2 /*pos*/) {
  ++_id;
  return nullptr;
}

engine::Vector2 ActorFactory::GetCenterPos() {
  engine::Vector2 sum;
  int count = 0;
  for (const ActorViewRef& view : _actorView) {
    const ActorViewModelPtr viewModel = ViewModelOf(view);
    if (!viewModel || viewModel->State() == ActorState::Dead) continue;
    const engine::Vector2 pos = viewModel->Position();
    sum.x += pos.x;
    sum.y += pos.y;
    ++count;
  }
  if (count == 0) return {};
  return {sum.x / static_cast<float>(count), sum.y / static_cast<float>(count)};
}

void ActorFactory::ExecuteBt() {
  if (_btCts) {
    // A second loop would tick every tree twice per step.
    return;
  }
  _btCts = TimeManager::GetCancellationTokenSource();
  RunBt(_btCts->Token()).Forget();
}

void ActorFactory::StopBt() {
  if (!_btCts) return;
  // Forgotten before it is cancelled: the loop resumes inside the cancel and must find itself
  // stopped already.
  engine::CancellationTokenSource cts = *_btCts;
  _btCts.reset();
  TimeManager::StopTimer(cts);
  for (int i = 0; i < _actorView.Count(); ++i) {
    if (const ActorViewModelPtr viewModel = ViewModelOf(_actorView[i])) viewModel->Idle();
  }
}

void ActorFactory::StopFactory() {
  StopBt();
  for (int i = _actorView.Count() - 1; i >= 0; --i) {
    if (i >= _actorView.Count()) continue;
    const ActorViewRef view = _actorView[i];
    if (view) view->Dispose();
    _stoppedViews.push_back(view);
    _actorView.RemoveAt(i);
  }
}

bool ActorFactory::AddActiveActor(const ActorViewModelPtr& actorViewModel) {
  if (actorViewModel &&
      std::find(_activeActor.begin(), _activeActor.end(), actorViewModel) == _activeActor.end()) {
    _activeActor.push_back(actorViewModel);
  }
  return !_activeActor.empty();
}

bool ActorFactory::RemoveActiveActor(const ActorViewModelPtr& actorViewModel) {
  const auto it = std::find(_activeActor.begin(), _activeActor.end(), actorViewModel);
  if (it != _activeActor.end()) _activeActor.erase(it);
  UpdatePower();
  return _activeActor.empty();
}

ActorViewModelPtr ActorFactory::ShareTarget() const {
  for (const ActorViewRef& view : _actorView) {
    const ActorViewModelPtr viewModel = ViewModelOf(view);
    if (!viewModel) continue;
    if (ActorViewModelPtr target = viewModel->Target()) return target;
  }
  return nullptr;
}

void ActorFactory::UpdatePower() {
  int sum = 0;
  for (const ActorViewModelPtr& viewModel : _activeActor) {
    if (!viewModel || viewModel->State() == ActorState::Dead) continue;
    sum += viewModel->Power().Value();
  }
  Power().SetValue(sum);
}

void ActorFactory::RemoveActor(int index) {
  if (index >= 0 && index < _actorView.Count()) _actorView.RemoveAt(index);
}

void ActorFactory::Dead(const ActorViewRef& deadView) {
  if (!_deadActor.Contains(deadView)) _deadActor.Add(deadView);
}

engine::ReactiveProperty<int>& ActorFactory::Power() {
  if (!_power) _power = std::make_unique<engine::ReactiveProperty<int>>(0);
  return *_power;
}

std::span<const IActorFactory::SearchRow> ActorFactory::SearchRows() const {
  // Every search of a frame reads the same list: its positions are gathered once, not once a search.
  const uint64_t writes = IActorViewModel::SearchPositionWrites();
  if (_searchRowsVersion != _actorView.ChangeCount() || _searchRowsWrites != writes) {
    _searchRows.resize(static_cast<size_t>(_actorView.Count()));
    for (int i = 0; i < _actorView.Count(); ++i) {
      const IActorViewModel* candidate = ViewModelOf(_actorView[i]).get();
      _searchRows[static_cast<size_t>(i)] = {
          candidate ? candidate->SearchFields().position : engine::Vector2(), candidate};
    }
    _searchRowsVersion = _actorView.ChangeCount();
    _searchRowsWrites = writes;
  }
  return _searchRows;
}

size_t ActorFactory::TreeSlotTable::Home(const IActorViewModel* key) const {
  // View models are blocks of one size class, so their addresses differ little in their low bits: a
  // multiplicative hash takes the table's index from the product's top bits, where every bit of the
  // address counts.
  const uint64_t h = reinterpret_cast<uintptr_t>(key) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h >> _shift);
}

size_t ActorFactory::TreeSlotTable::IndexOf(const IActorViewModel* key) const {
  const size_t mask = _entries.size() - 1;
  size_t i = Home(key);
  while (_entries[i].key != nullptr && _entries[i].key != key) i = (i + 1) & mask;
  return i;
}

std::pair<int, bool> ActorFactory::TreeSlotTable::FindOrAdd(const IActorViewModel* key, int slot) {
  if (const Entry& kept = _entries[IndexOf(key)]; kept.key != nullptr) return {kept.slot, false};
  Add(key, slot);
  return {slot, true};
}

void ActorFactory::TreeSlotTable::Add(const IActorViewModel* key, int slot) {
  if ((_count + 1) * 2 > _entries.size()) Grow();
  _entries[IndexOf(key)] = {key, slot};
  ++_count;
}

int ActorFactory::TreeSlotTable::Find(const IActorViewModel* key) const {
  const Entry& kept = _entries[IndexOf(key)];
  return kept.key != nullptr ? kept.slot : -1;
}

void ActorFactory::TreeSlotTable::Erase(const IActorViewModel* key) {
  if (key == nullptr) return;
  const size_t mask = _entries.size() - 1;
  size_t hole = IndexOf(key);
  if (_entries[hole].key == nullptr) return;
  // The entries after the hole up to the next empty one move back into it, unless that would put an
  // entry before its home, so that every entry stays reachable from its home.
  for (size_t next = (hole + 1) & mask; _entries[next].key != nullptr; next = (next + 1) & mask) {
    const size_t home = Home(_entries[next].key);
    const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (stays) continue;
    _entries[hole] = _entries[next];
    hole = next;
  }
  _entries[hole] = Entry{};
  --_count;
}

void ActorFactory::TreeSlotTable::Clear() {
  if (_count == 0) return;
  for (Entry& entry : _entries) entry = Entry{};
  _count = 0;
}

void ActorFactory::TreeSlotTable::Grow() {
  std::vector<Entry> old(_entries.size() * 2);
  old.swap(_entries);
  --_shift;
  for (const Entry& entry : old) {
    if (entry.key != nullptr) _entries[IndexOf(entry.key)] = entry;
  }
}

int ActorFactory::TreeSlotOf(const ActorViewModelPtr& viewModel) {
  const auto [slot, added] = _treeSlots.FindOrAdd(viewModel.get(), _nextTreeSlot);
  if (added) _nextTreeSlot = (_nextTreeSlot + 1) % kTreeSlots;
  return slot;
}

void ActorFactory::ForgetTreeSlots() {
  // Units leave the living list by several ways; the slots of those gone are dropped once they
  // outnumber the living.
  if (_treeSlots.Count() <= 2 * static_cast<size_t>(_actorView.Count()) + 16) return;
  TreeSlotTable kept;
  for (const ActorViewRef& view : _actorView) {
    const ActorViewModelPtr viewModel = ViewModelOf(view);
    if (!viewModel) continue;
    if (const int slot = _treeSlots.Find(viewModel.get()); slot >= 0) kept.FindOrAdd(viewModel.get(), slot);
  }
  _treeSlots = std::move(kept);
}

void ActorFactory::TickTreeSlot(int slot, const engine::CancellationToken& token) {
  // Backwards, so that removal by index stays correct.
  for (int i = _actorView.Count() - 1; i >= 0; --i) {
    if (i >= _actorView.Count()) continue;
    const ActorViewModelPtr& bound = ViewModelOf(_actorView[i]);
    // The search copy of the state: every living unit passes here each slot, and State() is virtual.
    if (!bound || bound->SearchFields().state != ActorState::Dead) continue;
    // Copies: the removal below lets go of the view and its view model.
    const ActorViewRef view = _actorView[i];
    const ActorViewModelPtr viewModel = bound;
    Dead(view);
    RemoveActiveActor(viewModel);
    RemoveActor(i);
    _treeSlots.Erase(viewModel.get());
  }
  if (_actorView.Count() > 0 && !_activeActor.empty() && !token.IsCancellationRequested()) {
    // The count is read again at every step: views added during the pass are ticked too when their
    // slot is this one.
    for (int i = 0; i < _actorView.Count(); ++i) {
      const ActorViewModelPtr& bound = ViewModelOf(_actorView[i]);
      if (!bound || TreeSlotOf(bound) != slot) continue;
      // A tree may release or rebind its own view: the tick holds the actor.
      const ActorViewModelPtr viewModel = bound;
      viewModel->BT_Play();
    }
  }
  ForgetTreeSlots();
}

engine::Task<> ActorFactory::RunBt(engine::CancellationToken token) {
  // Game time since the current step began, and the step's next slot to tick. Slot s is due
  // s / kTreeSlots of a step after the step's start; slot 0 ticks as the step starts.
  double elapsedMs = 0.0;
  int nextSlot = 0;
  while (!token.IsCancellationRequested()) {
    const bool stepEnded = elapsedMs >= kTreeStepMs - kDueSlackMs;
    // Every slot due by now, in order: a frame longer than a slot catches up, and the slots of a
    // step that ended tick before the next step's first.
    while (
        nextSlot < kTreeSlots && !token.IsCancellationRequested() &&
        (stepEnded || elapsedMs >= static_cast<double>(kTreeStepMs) * nextSlot / kTreeSlots - kDueSlackMs)) {
      if (!IsPaused()) TickTreeSlot(nextSlot, token);
      ++nextSlot;
    }
    if (stepEnded) {
      // The next step starts now, as a wait of one step from here would: a frame longer than a step
      // ticks each tree once, not once per step it spans.
      elapsedMs = 0.0;
      nextSlot = 0;
      continue;
    }
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) break;
    elapsedMs += static_cast<double>(engine::Time::deltaTime()) * 1000.0;
  }
  // Only this loop's own source is stopped: a loop started after this one was cancelled keeps
  // running.
  if (_btCts && _btCts->Token() == token) StopBt();
}

engine::Task<bool> ActorFactory::FadeOut(ActorViewRef view, float duration) {
  if (!view) co_return false;
  const std::weak_ptr<ActorFactory> self = weak_from_this();
  const uint32_t generation = view->Generation();
  co_await view->FadeView(duration, 1.0f, 0.0f);
  co_return !self.expired() && view && view->Generation() == generation;
}

void ActorFactory::DestroyAndRelease(const ActorViewRef& view) {
  if (!view) return;
  view->Destroy();
  ReleaseView(view);
}

void ActorFactory::Dispose() {
  StopBt();
  for (int i = _actorView.Count() - 1; i >= 0; --i) DestroyAndRelease(_actorView[i]);
  _actorView.Dispose();
  for (int i = _deadActor.Count() - 1; i >= 0; --i) DestroyAndRelease(_deadActor[i]);
  _deadActor.Dispose();
  for (auto it = _stoppedViews.rbegin(); it != _stoppedViews.rend(); ++it) DestroyAndRelease(*it);
  if (_power) {
    _power->Dispose();
    _power.reset();
  }
  _actorView.Clear();
  _deadActor.Clear();
  _stoppedViews.clear();
  _activeActor.clear();
  _treeSlots.Clear();
}
