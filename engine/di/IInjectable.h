#pragma once

namespace engine {

class IObjectResolver;

// Implemented by everything that receives dependency injection. There is no reflection: Inject is the
// one entry point, and it calls the class's own injection method (resolving what that method needs).
class IInjectable {
 public:
  virtual ~IInjectable() = default;
  virtual void Inject(IObjectResolver& resolver) = 0;
};

}  // namespace engine
