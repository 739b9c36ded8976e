#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A world-space bar or circle taken from the world-space UI pool ("WorldUI_ProgressBar",
// "WorldUI_ProgressCircle"): a dark back and a filled image in front.
class WorldUIProgress : public engine::Behaviour {
 public:
  void SetFillAmount(float amount);
  void SetColor(engine::Color color);
  void SetPosition(engine::Vector3 pos);
  float FillAmount() const;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Image> _fill;
};

// The squad's hit-point bar with the merge step as stars beside it ("WorldUI_ProgressBar_Star").
class WorldUIProgressStar : public WorldUIProgress {
 public:
  void SetStar(int star);
  int Star() const { return _star; }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Text> _stars;
  int _star = 0;
};

// Registers the three pooled progress views.
void RegisterWorldUIProgressTemplates();
