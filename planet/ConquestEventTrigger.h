#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/rx/ReactiveProperty.h"
#include "planet/EventTriggers.h"

class ShooterView;
namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

// A zone that the squad captures by standing in it: the capture progress grows with the live
// shooters inside ("CONQUEST_BONUS": extra speed per shooter beyond the first, speed with none), and
// the zone is tinted green while a shooter is inside, red otherwise.
//
// Nothing arms a zone or gives it a capture time yet: it starts hidden with its area switched off and
// its routine waits until it is armed or disposed. No shipped map places one.
class ConquestEventTrigger : public BaseEventTrigger {
 public:
  static constexpr const char* kOutColor = "CF5E38";
  static constexpr const char* kInColor = "6CFF5C";

  void SetZone(engine::GameObject* zoneObj, std::vector<engine::SpriteRenderer*> zoneSpriteRenderers,
               engine::Collider2D* collider2D);
  void Init(engine::IObjectResolver& container) override;
  void EventAction() override;
  void EndAction() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void Dispose() override;

  std::string ConquestKey;
  const engine::ReadOnlyReactiveProperty<float>& Timer() const { return _timer.AsReadOnly(); }
  size_t ActorCount() const { return _actors.size(); }

 private:
  engine::Task<> ConquestAsync(engine::CancellationToken token);
  void Tint(const char* color);

  engine::Ref<engine::GameObject> _zoneObj;
  std::vector<engine::Ref<engine::SpriteRenderer>> _zoneSpriteRenderers;
  engine::Ref<engine::Collider2D> _collider2D;
  std::vector<engine::Ref<ShooterView>> _actors;
  float _conquestTime = 0.0f;
  std::optional<engine::CancellationTokenSource> _timerCts;
  engine::ReactiveProperty<float> _timer{0.0f};
};
