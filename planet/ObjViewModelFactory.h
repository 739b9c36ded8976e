#pragma once
#include "engine/di/IObjectResolver.h"
#include "engine/di/ResolverRef.h"

// The battle's factory of world objects (shuttles, boxes and the like). One per battle scope, made on
// its first use; it holds the scope's resolver, with which it injects what it makes.
class ObjViewModelFactory {
 public:
  explicit ObjViewModelFactory(engine::IObjectResolver& container) : _container(container.Handle()) {}

  // The scope's resolver for the current call; null once the scope is disposed.
  engine::IObjectResolver* Container() const { return _container.get(); }

 private:
  // The scope that made this factory owns it; the handle still covers a holder that keeps the
  // factory past the scope's disposal.
  const engine::ResolverRef _container;
};
