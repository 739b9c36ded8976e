#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Cancellation.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/task/Task.h"
#include "planet/ObjViewModel.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

// The scene side of a world object: binds to its view model when the factory hands it one.
class IObjView {
 public:
  virtual ~IObjView() = default;
  virtual IObjViewModel* ObjViewModel() const = 0;
  virtual void Initialize(std::shared_ptr<IObjViewModel> viewModel) = 0;
  virtual void StartMagnet(engine::Transform* magnet, float power) = 0;
  virtual void StopMagnet() = 0;
  virtual void Dispose() = 0;
};

// A world object taken from the world-object pool. Initialize starts its arrival (ActiveAsync); the
// collider, off in every template, comes on when the arrival has ended. Dispose ends it: the arrival
// and the magnet stop, the view model goes, the drop effect goes back to its pool. Both routines also
// stop when the object is switched off (given back to its pool, possibly by a pool-wide release) or
// destroyed, so none of them outlives the taking it was started for.
class BaseObjView : public engine::Behaviour, public IObjView, public engine::ITriggerHandler2D {
 public:
  IObjViewModel* ObjViewModel() const override { return _viewModel.get(); }
  // The view model for a caller that must keep it alive across a take (the take removes the view).
  const std::shared_ptr<IObjViewModel>& ViewModelPtr() const { return _viewModel; }
  void Initialize(std::shared_ptr<IObjViewModel> viewModel) override;
  void StartMagnet(engine::Transform* magnet, float power) override;
  void StopMagnet() override;
  void Dispose() override;

  // The template's parts: the picture and the trigger collider.
  void SetParts(engine::SpriteRenderer* objSprite, engine::Collider2D* collider);
  engine::SpriteRenderer* ObjSprite() const { return _objSprite.get(); }
  engine::Collider2D* Collider() const { return _collider.get(); }
  engine::GameObject* DropEffect() const { return _dropEffect.get(); }
  // Whether the arrival routine is still running.
  bool IsActivating() const { return _activating; }

  // Puts the grade's drop effect under the object (the last one goes first).
  void CreateEffect();
  void ReleaseEffect();
  // Plays the effect row once at the object's position.
  void Effect(const std::string& key, std::optional<engine::Color> color);

 protected:
  // The kind's arrival; the base waits one frame. A cancelled arrival ends quietly.
  virtual engine::Task<> ActiveAsync(engine::CancellationToken token);
  void OnDisable() override;
  void OnDestroy() override;

  // Set once boarding has begun (the shuttle); it stops the magnet.
  bool _complete = false;

 private:
  engine::Task<> ActivateAsync(engine::CancellationToken token);
  engine::Task<> MagnetAsync(engine::Ref<engine::Transform> magnet, float power,
                             engine::CancellationToken token);
  void StopActivation();

  std::shared_ptr<IObjViewModel> _viewModel;
  engine::Ref<engine::SpriteRenderer> _objSprite;
  engine::Ref<engine::Collider2D> _collider;
  engine::Ref<engine::GameObject> _dropEffect;
  std::optional<engine::CancellationTokenSource> _cts;
  std::optional<engine::CancellationTokenSource> _magnetCts;
  bool _activating = false;
};
