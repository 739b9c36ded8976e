#pragma once
#include <any>
#include <string_view>

#include "engine/core/Component.h"

// The toast shown when two units merge. Taken from the UI pool; the end event of its animation gives
// it back.
class MergeToastUI : public engine::Behaviour {
 public:
  void OnAnimationEnd();
  bool OnMessage(std::string_view name, const std::any& argument) override;
};
