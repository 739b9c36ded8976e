#pragma once
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"

namespace engine {

// One scope of the dependency-injection container. Made by ContainerBuilder::Build (a root) or by
// CreateScope (a child). Disposing it disposes its child scopes first (newest first), then its
// singletons in reverse order of creation (a singleton counts as created once its Inject returned),
// then lets go of its instances; afterwards nothing resolves from it. Disposed while a resolve of its
// tree of scopes runs (from a singleton's Inject), it resolves nothing from then on, but the release
// waits until the outermost resolve has returned. Destroying it disposes it at once.
class Container final : public IObjectResolver {
 public:
  ~Container() override;
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  std::unique_ptr<Container> CreateScope(const std::function<void(ContainerBuilder&)>& configure) override;
  void Dispose();
  bool IsDisposed() const { return disposed_; }
  Container* Parent() const { return parent_; }

 protected:
  Lookup Find(const detail::TypeKey& type) override;
  void FindAll(const detail::TypeKey& type, std::vector<void*>& out) override;

 private:
  friend class ContainerBuilder;
  struct Binding {
    detail::Registration* registration;
    detail::CastFn cast;
  };
  // Shared by a root and all its descendant scopes: how deep resolves are nested, and the scopes whose
  // release waits for the outermost one to return.
  struct ResolveState {
    int depth = 0;
    std::vector<Container*> pending;
  };
  class ResolveGuard;
  Container() = default;
  void MarkDisposed();
  // Disposes the children, destroys the singletons and lets go of the instances (once).
  void Release();
  void ReleaseNow();
  static std::unique_ptr<Container> Build(ContainerBuilder builder, Container* parent);
  // The registration's object as its own class: made on first use for singletons; null for a
  // destroyed engine object.
  void* Materialize(detail::Registration& registration);

  Container* parent_ = nullptr;
  std::vector<Container*> children_;
  std::vector<std::unique_ptr<detail::Registration>> registrations_;
  std::unordered_map<detail::TypeKey, std::vector<Binding>, detail::TypeKeyHash> bindings_;
  std::vector<detail::Registration*> created_;  // singletons in creation order
  std::shared_ptr<ResolveState> resolving_;
  bool disposed_ = false;
  bool released_ = false;
};

}  // namespace engine
