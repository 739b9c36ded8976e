#pragma once
#include <memory>
#include <string>

#include "actors/PlayerView.h"
#include "engine/ui/EventSystem.h"

class PlanetMap;
class ShooterViewModel;

// The shooter's view: star hit-point bar, reload circle with its animation, attack animations by aim
// angle, the whole view mirrored (body and weapon together), fire from the weapon's muzzle, and the
// pick-up, drag, drop and sale of the unit while a wave is prepared.
class ShooterView : public PlayerView {
 public:
  static constexpr const char* ATTACK_DOWN = "attack_down";
  static constexpr const char* ATTACK_UP = "attack_up";

  void Inject(engine::IObjectResolver& container) override;
  std::shared_ptr<ShooterViewModel> ShooterActorViewModel() const;

  // Dresses the body in the rig that the unit's row names before the player view binds it.
  void Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) override;
  void Destroy() override;
  engine::Vector2 CheckMoveDir(engine::Vector2 dir, float speed) override;
  void UpdateDirection(float x) override;
  float GetDirectionX() const override;
  void Shoot(engine::TrackEntry& trackEntry, const engine::Event& e) override;
  engine::Vector3 GetShootBonePos() const override;
  void CreateHpUI() override;
  void Reload(float rTime) override;
  std::string GetAnimationKey(float angle) override;

  // The three pointer handlers (PickCircle and the tutorial's finger call them).
  void OnPress();
  void OnDragged(const engine::PointerEventData& eventData);
  // Without pointer data (the origin reset, a destroy) the unit is dropped where it is and never sold.
  void OnRelease(const engine::PointerEventData* eventData);
  void UpdateOrigin();
  bool IsPick() const { return _isPick; }

 private:
  engine::Task<> ResetOriginNextFrame();

  engine::Ref<PlanetMap> _planetMap;
  bool _isPick = false;
};

// The touch area of a shooter (a child with its own collider): it forwards press, drag and release.
class PickCircle : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
 public:
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  ShooterView* Shooter() const { return _shooterView.get(); }

 protected:
  void Awake() override;

 private:
  engine::Ref<ShooterView> _shooterView;
};

// Registers the shooter's pooled view ("Shooter").
void RegisterShooterTemplate();
// The layer of the shooters' pick circles: a touch target that projectiles pass through.
int PickCircleLayer();
