#include "engine/di/Container.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

ContainerBuilder::~ContainerBuilder() = default;

void ContainerBuilder::RegisterBuildCallback(std::function<void(IObjectResolver&)> callback) {
  buildCallbacks_.push_back(std::move(callback));
}

std::unique_ptr<Container> ContainerBuilder::Build() {
  return Container::Build(std::move(*this), nullptr);
}

std::unique_ptr<Container> Container::Build(ContainerBuilder builder, Container* parent) {
  std::unique_ptr<Container> container(new Container());
  container->parent_ = parent;
  container->resolving_ = parent ? parent->resolving_ : std::make_shared<ResolveState>();
  container->registrations_ = std::move(builder.registrations_);
  for (const auto& r : container->registrations_) {
    if (!r->explicitKeys) r->keys = {{r->implType, r->selfCast}};
    for (const auto& [key, cast] : r->keys) container->bindings_[key].push_back(Binding{r.get(), cast});
  }
  if (parent) parent->children_.push_back(container.get());
  // The container exists (and is linked) before its callbacks run: they resolve from it.
  for (const auto& callback : builder.buildCallbacks_) callback(*container);
  return container;
}

std::unique_ptr<Container> Container::CreateScope(const std::function<void(ContainerBuilder&)>& configure) {
  if (disposed_) throw ResolveError("cannot create a child scope of a disposed scope");
  ContainerBuilder builder;
  if (configure) configure(builder);
  return Build(std::move(builder), this);
}

// Counts one resolve of the tree; the outermost one to return releases the scopes disposed meanwhile.
class Container::ResolveGuard {
 public:
  // By reference: the scope being resolved from (which shares the state) outlives its resolve.
  explicit ResolveGuard(ResolveState& state) : state_(&state) { ++state_->depth; }
  ~ResolveGuard() {
    if (--state_->depth > 0) return;
    while (!state_->pending.empty()) {
      Container* const scope = state_->pending.front();
      state_->pending.erase(state_->pending.begin());
      scope->Release();
    }
  }
  ResolveGuard(const ResolveGuard&) = delete;
  ResolveGuard& operator=(const ResolveGuard&) = delete;

 private:
  ResolveState* state_;
};

Container::~Container() {
  ReleaseNow();
}

void Container::Dispose() {
  if (disposed_) return;
  MarkDisposed();
  if (resolving_->depth > 0) {
    // A singleton's Inject is disposing a scope of the tree being resolved from: the registration and
    // the objects in use must outlive that resolve.
    resolving_->pending.push_back(this);
    return;
  }
  Release();
}

void Container::MarkDisposed() {
  disposed_ = true;
  EndHandles();
  for (Container* child : children_) child->MarkDisposed();
}

void Container::ReleaseNow() {
  if (!disposed_) MarkDisposed();
  std::erase(resolving_->pending, this);
  Release();
}

void Container::Release() {
  if (released_) return;
  released_ = true;
  while (!children_.empty()) children_.back()->ReleaseNow();  // each removes itself
  while (!created_.empty()) {
    detail::Registration* const r = created_.back();
    created_.pop_back();
    void* const object = std::exchange(r->instance, nullptr);
    // Nothing may escape: a release can run from the end of a resolve, while an exception unwinds.
    try {
      r->destroy(object, r->owned);
    } catch (...) {
      Debug::LogException("disposing a " + detail::TypeName(*r->implType.info) + " of a scope failed");
    }
  }
  bindings_.clear();
  registrations_.clear();  // lets go of shared instances
  if (parent_) {
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
      if (*it == this) {
        siblings.erase(it);
        break;
      }
    }
    parent_ = nullptr;
  }
}

void* Container::Materialize(detail::Registration& r) {
  if (!r.create) {
    if (r.tracksLife && !r.life) return nullptr;
    return r.instance;
  }
  if (r.instance) return r.instance;
  if (r.creating) {
    throw ResolveError("circular dependency while making " + detail::TypeName(*r.implType.info));
  }
  r.creating = true;
  try {
    r.instance = r.create(*this, r.owned);
  } catch (...) {
    r.creating = false;
    throw;
  }
  r.creating = false;
  // Injected after it is stored, so that what it resolves may resolve it back. It counts as created
  // once injected: what its Inject made is older, and so is disposed after it.
  if (r.inject) {
    try {
      r.inject(r.instance, *this);
    } catch (...) {
      created_.push_back(&r);
      throw;
    }
  }
  created_.push_back(&r);
  return r.instance;
}

IObjectResolver::Lookup Container::Find(const detail::TypeKey& type) {
  if (disposed_) return {nullptr, Status::Disposed};
  const ResolveGuard guard(*resolving_);
  for (Container* scope = this; scope; scope = scope->parent_) {
    const auto it = scope->bindings_.find(type);
    if (it == scope->bindings_.end()) continue;
    const Binding binding = it->second.back();
    void* const self = scope->Materialize(*binding.registration);
    // Disposing a scope disposes its children, so this scope reads as disposed when any scope on the
    // way was disposed by the Inject of what was just made: what it made goes with the scope.
    if (disposed_) return {nullptr, Status::Disposed};
    if (!self) return {nullptr, Status::Destroyed};
    return {binding.cast(self), Status::Found};
  }
  return {nullptr, Status::Missing};
}

void Container::FindAll(const detail::TypeKey& type, std::vector<void*>& out) {
  if (disposed_) return;
  const ResolveGuard guard(*resolving_);
  for (Container* scope = this; scope; scope = scope->parent_) {
    const auto it = scope->bindings_.find(type);
    if (it == scope->bindings_.end()) continue;
    // Copy: making a singleton may not add bindings, but keep the walk independent of the map anyway.
    const std::vector<Binding> bindings = it->second;
    const size_t first = out.size();
    for (const Binding& binding : bindings) {
      void* const self = scope->Materialize(*binding.registration);
      if (disposed_) {
        out.resize(first);
        return;
      }
      if (self) out.push_back(binding.cast(self));
    }
    return;
  }
}

}  // namespace engine
