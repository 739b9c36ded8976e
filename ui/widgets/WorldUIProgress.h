#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A world-space bar (hit points, mana) or reload circle taken from the world-space UI pool as
// "WorldUI_ProgressBar", "WorldUI_ProgressBar_Star" or "WorldUI_ProgressCircle".
class WorldUIProgress : public engine::Behaviour {
 public:
  // 0..1; values outside are clamped by the image.
  void SetFillAmount(float amount);
  void SetColor(engine::Color color);
  void SetPosition(engine::Vector3 pos);
  float FillAmount() const;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Image> _fill;
};

// A squad unit's bar with its star badge.
class WorldUIProgressStar : public WorldUIProgress {
 public:
  void SetStar(int star);
  int Star() const { return _star; }

  // Set by the template: the badge.
  engine::Ref<engine::Image> StarImg;

 protected:
  void Awake() override;

 private:
  int _star = 0;
};

// Registers the three pooled progress widgets (a dark track with a coloured fill).
void RegisterWorldUIProgressTemplates();
