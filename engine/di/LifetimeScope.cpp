/*
 * Ties a container's life to a component: waking builds it and destruction disposes it. An
 * application scope records itself in an engine service, where scene scopes look up their parent,
 * so it has to be built before them.
 */
#include "engine/di/LifetimeScope.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

LifetimeScope* LifetimeScope::Application() {
  if (!Engine::HasCurrent()) return nullptr;
  auto* service = Engine::Current().FindService<LifetimeScopeService>();
  LifetimeScope* const scope = service ? service->application.get() : nullptr;
  return scope && scope->IsBuilt() ? scope : nullptr;
}

LifetimeScope::~LifetimeScope() = default;

void LifetimeScope::Awake() {
  if (kind_ == LifetimeScopeKind::Application) {
    // The check comes before Build, so a rejected duplicate runs no Configure and leaves the
    // recorded scope alone.
    if (LifetimeScope* existing = Application(); existing && existing != this) {
      Debug::LogError("a second application scope (" + gameObject().name() +
                      ") was not built: " + existing->gameObject().name() + " is the application scope");
      return;
    }
  }
  Build();
  // Recorded only after building, so a scope without a container never becomes a parent.
  if (kind_ == LifetimeScopeKind::Application && container_) {
    Engine::Current().GetService<LifetimeScopeService>().application = Ref<LifetimeScope>(this);
    gameObject().DontDestroyOnLoad();
  }
}

void LifetimeScope::Build() {
  // A disposed container still counts here, so a scope is not built again after disposal.
  if (container_) return;
  LifetimeScope* const parentScope = kind_ == LifetimeScopeKind::Scene ? Application() : nullptr;
  Container* const parent = parentScope ? static_cast<Container*>(parentScope->Resolver()) : nullptr;
  try {
    if (parent) {
      container_ = parent->CreateScope([this](ContainerBuilder& builder) { Configure(builder); });
    } else {
      ContainerBuilder builder;
      Configure(builder);
      container_ = builder.Build();
    }
    for (const Ref<GameObject>& object : autoInject_) {
      if (GameObject* alive = object.get()) container_->InjectGameObject(*alive);
    }
  } catch (const std::exception& e) {
    // The same as any failure while an object awakes: reported, and the scene goes on.
    Debug::LogError("building the scope " + gameObject().name() + " failed: " + e.what());
  }
}

void LifetimeScope::OnDestroy() {
  // The container is disposed but not reset, so Resolver() returns null through IsDisposed().
  if (container_) container_->Dispose();
}

}  // namespace engine
