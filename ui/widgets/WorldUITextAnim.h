#pragma once
#include <string_view>

#include "engine/anim/Animator.h"
#include "ui/widgets/WorldUIText.h"

// A world text with an animator ("WorldUI_TextAnim"); it returns itself to the world-space UI pool when
// its animation reports its end, reset to the state "idle".
class WorldUITextAnim : public WorldUIText {
 public:
  void Play(std::string_view animKey);
  void OnEnd() override;
  bool OnMessage(std::string_view name, const std::any& argument) override;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Animator> _animator;
};
