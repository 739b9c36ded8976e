/*
 * Builds the engine's shared parts, drives each frame through the loop's phases and tears
 * everything down again. The newest engine becomes current and its destructor restores the one
 * before, so nested engines must be destroyed in reverse order of creation. Service slot numbers
 * come from one counter shared by every engine, while each engine holds its own instances.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Callbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
size_t g_nextSlot = 0;
}  // namespace

size_t Engine::NextSlot() {
  return g_nextSlot++;
}

Engine::Engine() : objects_(std::make_unique<ObjectRegistry>()), previous_(g_current) {
  g_current = this;
  // Made after g_current is set, so code run by this constructor can already reach the engine
  // through Current().
  scenes_ = std::make_unique<SceneManager>();
  loop_.AddSystem(LoopPhase::Update, 0, [this] { objects_->RunStartsAndUpdates(); });
  loop_.AddSystem(LoopPhase::LateUpdate, 0, [this] { objects_->RunLateUpdates(); });
  loop_.AddSystem(LoopPhase::EndOfFrame, 0, [this] { objects_->RunDeferredDestroys(time_.time); });
  loop_.AddSystem(LoopPhase::EndOfFrame, 100, [this] { scenes_->RunEndOfFrame(); });
}

Engine::~Engine() {
  quitting_ = true;
  scenes_->DestroyAll();
  // Deferred destroys queued by OnDestroy callbacks above target objects that are gone already.
  objects_->RunDeferredDestroys(1e300);
  // Newest first. A destructor that reaches for a service made anew appends it, and it goes next.
  while (!owned_.empty()) {
    std::unique_ptr<EngineService> service = std::move(owned_.back());
    owned_.pop_back();
    const auto slot = std::find(services_.begin(), services_.end(), service.get());
    // Cleared before the destructor runs: a lookup from inside it finds no service instead of one
    // half destroyed.
    if (slot != services_.end()) *slot = nullptr;
    service.reset();
  }
  scenes_.reset();
  objects_.reset();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) {
    std::fputs("fatal: no engine is running\n", stderr);
    std::abort();
  }
  return *g_current;
}

bool Engine::HasCurrent() {
  return g_current != nullptr;
}

void Engine::Store(size_t slot, std::unique_ptr<EngineService> service) {
  // Slots may fill out of order: storing slot 3 in a list of one grows it to four, leaving 1 and 2
  // null.
  if (slot >= services_.size()) services_.resize(slot + 1, nullptr);
  services_[slot] = service.get();
  owned_.push_back(std::move(service));
}

void Engine::RunFrame(float unscaledSeconds, double realSeconds) {
  const PlayerLoop::FrameScope frame(loop_);
  loop_.RunPhase(LoopPhase::Time);  // systems that must see the previous frame's clock
  time_.BeginFrame(unscaledSeconds, realSeconds);
  for (int p = static_cast<int>(LoopPhase::Input); p < static_cast<int>(LoopPhase::Count); ++p) {
    loop_.RunPhase(static_cast<LoopPhase>(p));
  }
}

namespace {
// Calls one application hook on every component of the loaded scenes; one that throws is reported.
template <class Fn>
void SendApplicationEvent(SceneManager& scenes, const char* hook, Fn&& fn) {
  // Handles are collected before any hook runs, since a hook may destroy components or change the
  // hierarchy; those gone by their turn are skipped. Inactive objects are included.
  std::vector<Ref<Component>> all;
  scenes.ForEachRoot([&](GameObject& root) {
    for (Component* c : root.GetComponentsInChildren<Component>(true)) all.emplace_back(c);
  });
  for (auto& c : all) {
    if (Component* comp = c.get()) detail::InvokeCallback(hook, *comp, [&] { fn(*comp); });
  }
}
}  // namespace

void Engine::SetApplicationPause(bool paused) {
  SendApplicationEvent(*scenes_, "OnApplicationPause",
                       [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SetApplicationFocus(bool focused) {
  SendApplicationEvent(*scenes_, "OnApplicationFocus",
                       [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::Quit() {
  if (quitRequested_) return;
  // Set before the hooks run, so a Quit called from OnApplicationQuit returns at once.
  quitRequested_ = true;
  SendApplicationEvent(*scenes_, "OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
