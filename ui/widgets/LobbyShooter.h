#pragma once
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "framework/Enums.h"

namespace engine {
class PolygonCollider2D;
class SkeletonComponent;
class Text;
}  // namespace engine

// One squad character strolling about the lobby floor in the unit's own rig and skin: it walks to a
// random point of the walkable polygon, idles, sometimes drops into its "die" pose and stays there,
// grows and shrinks with its depth, faces the way it walks, and says a line in a speech bubble when
// pressed. Positions are in the floor's stage space (the polygon's and the scale curve's units).
// Everything follows scaled time, so a guide that holds the game time holds the squad too.
class LobbyShooter : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  // How close (straight-line, stage units) a new target may lie before the character drops.
  static constexpr float kDeadDist = 1.0f;
  // Seconds a line stays up.
  static constexpr float kTalkTime = 3.0f;
  // Random points tried before the target search gives up on a polygon that misses its rectangle.
  static constexpr int kMaxTargetAttempts = 64;

  struct SceneObjects {
    engine::SkeletonComponent* unitSkeleton = nullptr;
    engine::SkeletonComponent* weaponSkeleton = nullptr;
    engine::AnimationCurve scaleCurve;
    engine::Text* talkText = nullptr;  // its parent object is the bubble
    engine::PolygonCollider2D* walkable = nullptr;
  };
  void SetSceneObjects(SceneObjects objects);

  // (Re)starts the character as the unit `key`: its rig, lit materials and skin, a random place and a
  // first target.
  void Initialize(const std::string& key);
  const std::string& UnitKey() const { return _unitKey; }

  // A random point of the walkable polygon (the current position when none is found).
  engine::Vector2 GetTargetPos();
  void SetAnim(ActorState state);
  // 1 on the right half of the floor, -1 on the left.
  float GetDir() const;
  void OnPointerDown(engine::PointerEventData& eventData) override;

  ActorState State() const { return _actorState; }
  engine::Vector2 Position() const;
  engine::Vector2 TargetPos() const { return _targetPos; }
  engine::Text* TalkText() const { return _talkText.get(); }

 protected:
  void Update() override;

 private:
  void SetPosition(engine::Vector2 position);
  void UseLitMaterials(engine::SkeletonComponent& skeleton);

  engine::Ref<engine::SkeletonComponent> _unitSkeletonAnimation;
  engine::Ref<engine::SkeletonComponent> _weaponSkeletonAnimation;
  engine::AnimationCurve _scaleCurve;
  engine::Ref<engine::Text> _talkText;
  engine::Ref<engine::PolygonCollider2D> _polygonCollider2D;

  std::string _unitKey;
  ActorState _actorState = ActorState::Idle;
  engine::Vector2 _targetPos;
  float _talkTimer = 0;
  float _dirTimer = 0;
  float _dirTime = 0;
  // Whether the per-frame routine runs: from Initialize on.
  bool _running = false;
  // The character's own draws (seeded from the engine's source at each Initialize), so that how long
  // the squad strolled in the lobby changes nothing of what the seed gives a battle.
  engine::RandomGenerator _random;
};
