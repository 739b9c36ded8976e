#pragma once
#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

class IObjectResolver;

namespace detail {
// Shared by a resolver and every handle to it; outlives the resolver while handles exist.
struct ResolverLife {
  IObjectResolver* resolver = nullptr;
};
}  // namespace detail

// A weak handle to a resolver: tests false once its scope is disposed or destroyed. This is how
// anything but the scope's owner keeps the resolver that injected it past the current call.
class ResolverRef {
 public:
  ResolverRef() = default;
  ResolverRef(std::nullptr_t) {}  // NOLINT

  // The resolver, or null once its scope was disposed.
  IObjectResolver* get() const { return life_ ? life_->resolver : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const ResolverRef& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  friend class IObjectResolver;
  explicit ResolverRef(std::shared_ptr<const detail::ResolverLife> life) : life_(std::move(life)) {}
  std::shared_ptr<const detail::ResolverLife> life_;
};

}  // namespace engine
