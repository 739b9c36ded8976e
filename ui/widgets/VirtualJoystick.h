#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/di/IInjectable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

class PlanetManager;

// The battle's on-screen stick: pressing inside its area and dragging gives a direction of length up
// to 1 (the knob's offset over the area's radius); releasing returns it to (0, 0).
class VirtualJoystick : public engine::Behaviour,
                        public engine::IInjectable,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler,
                        public engine::IPointerUpHandler {
 public:
  // Changes while the player drags; (0, 0) at rest.
  engine::ReactiveProperty<engine::Vector2> Direction{engine::Vector2{0, 0}};

  // Scene data: the knob that follows the finger.
  void SetKnob(engine::RectTransform* knob) { _knob = knob; }

  // The battle scope hands over the planet manager.
  void Inject(engine::IObjectResolver& resolver) override;
  PlanetManager* GetPlanetManager() const { return _planetManager.get(); }

  void OnPointerDown(engine::PointerEventData& e) override {
    _dragging = true;
    OnDrag(e);
  }
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override {
    _dragging = false;
    Release();
  }
  // The release without a pointer event (the escape boarding lets go of the stick this way).
  void Release();

 protected:
  // In a window the arrow keys steer as well, while no finger or mouse holds the stick.
  void Update() override;

 private:
  engine::Ref<PlanetManager> _planetManager;
  engine::Ref<engine::RectTransform> _knob;
  bool _dragging = false;
  bool _keyed = false;
};
