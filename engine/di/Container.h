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
// singletons in reverse order of creation, then lets go of its instances; afterwards nothing resolves
// from it. Destroying it disposes it.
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
  Container() = default;
  static std::unique_ptr<Container> Build(ContainerBuilder builder, Container* parent);
  // The registration's object as its own class: made on first use for singletons; null for a
  // destroyed engine object.
  void* Materialize(detail::Registration& registration);

  Container* parent_ = nullptr;
  std::vector<Container*> children_;
  std::vector<std::unique_ptr<detail::Registration>> registrations_;
  std::unordered_map<detail::TypeKey, std::vector<Binding>, detail::TypeKeyHash> bindings_;
  std::vector<detail::Registration*> created_;  // singletons in creation order
  bool disposed_ = false;
};

}  // namespace engine
