#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"

namespace engine {

class SceneManager;
class ObjectRegistry;

// Base of the per-engine state of a module (the task scheduler, the physics world, ...).
class EngineService {
 public:
  virtual ~EngineService() = default;
};

// One running engine: the clock, the player loop, the scenes and every module's service.
// Exactly one engine is current at a time; tests make a fresh one per test.
//
// Shutdown order: every scene's objects are destroyed first (their OnDestroy may still use services),
// then services in reverse order of creation, then the scenes and the loop.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  TimeState& TimeData() { return time_; }
  PlayerLoop& Loop() { return loop_; }
  SceneManager& Scenes() { return *scenes_; }
  ObjectRegistry& Objects() { return *objects_; }

  // Runs one whole frame that lasted `unscaledSeconds` (`realSeconds` of wall time; the headless
  // driver passes the same value for both).
  void RunFrame(float unscaledSeconds, double realSeconds);
  void RunFrame(float seconds) { RunFrame(seconds, seconds); }

  // Application events, sent to every component of the loaded scenes.
  void SetApplicationPause(bool paused);
  void SetApplicationFocus(bool focused);
  // Sends OnApplicationQuit and asks the driver to stop after this frame.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  bool IsQuitting() const { return quitting_; }

  // The module state of type T, created on first use (T needs a default constructor).
  template <class T>
  T& GetService() {
    const size_t slot = SlotOf<T>();
    if (slot < services_.size() && services_[slot]) return static_cast<T&>(*services_[slot]);
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    Store(slot, std::move(owned));
    return ref;
  }
  // The module state of type T when it exists.
  template <class T>
  T* FindService() {
    const size_t slot = SlotOf<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
  }

 private:
  static size_t NextSlot();
  template <class T>
  static size_t SlotOf() {
    static const size_t slot = NextSlot();
    return slot;
  }
  void Store(size_t slot, std::unique_ptr<EngineService> service);

  TimeState time_;
  PlayerLoop loop_;
  std::unique_ptr<ObjectRegistry> objects_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<EngineService*> services_;               // by slot
  std::vector<std::unique_ptr<EngineService>> owned_;  // in creation order
  bool quitRequested_ = false;
  bool quitting_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
