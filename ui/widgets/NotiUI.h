#pragma once
#include <any>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/task/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

// A coloured line of the battle, taken from the UI pool ("NotiUI"). Its template's "action" animation
// shows it and ends by calling OnEnd, which gives the notice back to the pool.
class NotiUI : public engine::Behaviour {
 public:
  // Shows the localised text of `str` in `color`; the layout group places the stacked notices while
  // they appear.
  virtual void OnEnter(const std::string& str, engine::Color color,
                       engine::VerticalLayoutGroup* verticalLayoutGroup);
  void OnEnd();
  bool OnMessage(std::string_view name, const std::any& argument) override;

  // Set by the template.
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Text> _text;

 protected:
  // Re-lays the group out every frame for the first 1.6 s of game time (at least once).
  engine::Task<> WaitAnimation(engine::Ref<engine::VerticalLayoutGroup> verticalLayoutGroup);
};

// A skill's notice: "<unit key>_<text>", with the unit's icon.
class NotiUI_Skill : public NotiUI {
 public:
  void OnEnter(const std::string& str, engine::Color color,
               engine::VerticalLayoutGroup* verticalLayoutGroup) override;

  engine::Ref<engine::Image> _unitImg;
};

// A merged unit's notice: "<unit key>_<stars>", with the unit's localised name, icon and star badge.
class NotiUI_Unit : public NotiUI {
 public:
  void OnEnter(const std::string& str, engine::Color color,
               engine::VerticalLayoutGroup* verticalLayoutGroup) override;

  engine::Ref<engine::Image> _unitImg;
  engine::Ref<engine::Image> _starImg;
};
