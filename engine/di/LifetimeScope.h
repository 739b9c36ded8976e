#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"

namespace engine {

enum class LifetimeScopeKind {
  // The process-wide root: built first, then its object is kept across scene loads. One at a time.
  Application,
  // A scene's scope: a child of the application scope (a root when there is none), disposed with its
  // object, so with its scene.
  Scene,
};

// A container scope as a component. It builds when it awakes: Configure fills the builder, the
// container is built (its build callbacks run in registration order), then the objects given to
// SetAutoInjectGameObjects are injected, each with its whole tree, in the order given. Add the scope
// once the objects it registers exist (last in the scene builder, or on an inactive object that is
// activated at the end, or inside a template, whose Awakes wait until the tree is built).
// A derived class that overrides Awake or OnDestroy must call these.
class LifetimeScope : public Component {
 public:
  // Null until built (and after a failed build or disposal).
  IObjectResolver* Resolver() const {
    return container_ && !container_->IsDisposed() ? container_.get() : nullptr;
  }
  bool IsBuilt() const { return Resolver() != nullptr; }
  LifetimeScopeKind Kind() const { return kind_; }

  // The objects injected right after the build. Set before the scope awakes.
  void SetAutoInjectGameObjects(std::vector<Ref<GameObject>> objects) { autoInject_ = std::move(objects); }

  // The live, built application scope, or null.
  static LifetimeScope* Application();

 protected:
  explicit LifetimeScope(LifetimeScopeKind kind = LifetimeScopeKind::Scene) : kind_(kind) {}
  ~LifetimeScope() override;

  virtual void Configure(ContainerBuilder& builder) {}

  void Awake() override;
  void OnDestroy() override;

 private:
  void Build();

  LifetimeScopeKind kind_;
  std::unique_ptr<Container> container_;
  std::vector<Ref<GameObject>> autoInject_;
};

// Per-engine record of the application scope.
class LifetimeScopeService final : public EngineService {
 public:
  Ref<LifetimeScope> application;
};

}  // namespace engine
