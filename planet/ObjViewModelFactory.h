#pragma once

namespace engine {
class IObjectResolver;
}

// The battle's factory of world objects (shuttles, boxes and the like). One per battle scope, made on
// its first use; it holds the scope's resolver, with which it injects what it makes.
class ObjViewModelFactory {
 public:
  explicit ObjViewModelFactory(engine::IObjectResolver& container) : _container(&container) {}

  engine::IObjectResolver& Container() const { return *_container; }

 private:
  // The scope that made this factory owns it, so the resolver outlives it.
  engine::IObjectResolver* _container;
};
