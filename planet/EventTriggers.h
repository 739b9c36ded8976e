#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/physics/Collider2D.h"
#include "engine/task/Task.h"

class BasePlanetEventAction;

// A zone of a map that does one thing when a body enters its trigger area (any body whose layer meets
// the zone's): it fires once, then either removes its object (not looping) or re-arms two frames
// after its effect ended (looping). The map has the planet's scope inject its triggers when it starts
// and holds them by handle, since a fired trigger may have removed itself.
class BaseEventTrigger : public engine::Behaviour,
                         public engine::IInjectable,
                         public engine::ITriggerHandler2D {
 public:
  void Inject(engine::IObjectResolver& container) override { Init(container); }
  virtual void Init(engine::IObjectResolver& container);
  virtual void EventAction() { EndAction(); }
  // Removes the object, or re-arms it two frames later when it loops.
  virtual void EndAction();
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  virtual void Dispose() {}

  void SetIsLoop(bool isLoop) { _isLoop = isLoop; }
  bool IsLoop() const { return _isLoop; }
  bool EventTriggered() const { return _eventTriggered; }

 protected:
  engine::IObjectResolver* Container() const { return _container.get(); }

 private:
  engine::Task<> RearmAsync();

  bool _isLoop = false;
  // The planet's scope; empty once it is disposed.
  engine::ResolverRef _container;
  bool _eventTriggered = false;
};

// A trigger that acts with one row key at one point of the map.
class KeyAtPointEventTrigger : public BaseEventTrigger {
 public:
  void Set(std::string key, engine::Vector3 pos) {
    _key = std::move(key);
    _pos = pos;
  }

 protected:
  const std::string& Key() const { return _key; }
  engine::Vector3 Pos() const { return _pos; }

 private:
  std::string _key;
  engine::Vector3 _pos;
};

// Drops a support capsule of its CapsuleGroup at its point.
class CapsuleEventTrigger : public KeyAtPointEventTrigger {
 public:
  void EventAction() override;
};

// Spawns a monster group at its point.
class SpawnEventTrigger : public KeyAtPointEventTrigger {
 public:
  void EventAction() override;
};

// Runs one action of a planet event at the trigger's place and waits for its run to end.
class PlanetEventTrigger : public BaseEventTrigger {
 public:
  void SetEventKey(std::string eventKey) { _eventKey = std::move(eventKey); }
  // Reports an event key that has no PlanetEvent row.
  void Init(engine::IObjectResolver& container) override;
  void EventAction() override;
  void Dispose() override;

 private:
  static engine::Task<> RunAsync(engine::Ref<PlanetEventTrigger> self,
                                 std::shared_ptr<BasePlanetEventAction> action, engine::Vector2 pos,
                                 engine::CancellationToken token);

  std::string _eventKey;
  // The run going on; disposed with the trigger, which ends the run.
  std::shared_ptr<BasePlanetEventAction> _action;
};

// A numbered point of the map; reaching it only ends its firing.
class PlanetTargetTrigger : public BaseEventTrigger {
 public:
  void SetIndex(int index) { _index = index; }
  int Index() const { return _index; }

 private:
  int _index = 0;
};

// A trigger that shows one text line with an icon.
class MessageEventTrigger : public BaseEventTrigger {
 public:
  void Set(std::string messageKey, std::string iconName) {
    _messageKey = std::move(messageKey);
    _iconName = std::move(iconName);
  }

 protected:
  const std::string& MessageKey() const { return _messageKey; }
  const std::string& IconName() const { return _iconName; }

 private:
  std::string _messageKey;
  std::string _iconName;
};

// Opens the talk popup with its line and portrait.
class TalkEventTrigger : public MessageEventTrigger {
 public:
  void EventAction() override;
};

// Shows a toast of its localised line with its icon.
class ToastMessageEventTrigger : public MessageEventTrigger {
 public:
  void EventAction() override;
};

// A camera move that moves nothing: its firing only ends.
class CameraEventTrigger : public BaseEventTrigger {
 public:
  void Set(engine::Vector2 targetPos, float speed) {
    _targetPos = targetPos;
    _speed = speed;
  }

 private:
  engine::Vector2 _targetPos;
  float _speed = 0.0f;
};
