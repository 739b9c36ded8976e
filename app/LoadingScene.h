#pragma once
#include "engine/core/Component.h"
#include "engine/task/Task.h"

// The boot scene's controller: sets the process up and moves on to the title.
class LoadingScene : public engine::Behaviour {
 public:
  engine::Task<> LoadScene();

 protected:
  void Start() override;
};
