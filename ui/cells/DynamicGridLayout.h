#pragma once
#include "engine/task/Task.h"
#include "engine/ui/LayoutGroup.h"

// A grid that sizes its cells, spacing and padding from its own rect: `_cnt` cells across the
// controlled axis (the height with HeightControlsWidth, else the width), spacing and padding as
// shares of that length, and the other side of a cell as `_aspectRatio` times the computed one.
class DynamicGridLayout : public engine::GridLayoutGroup {
 public:
  float _spacingRate = 0.02f;
  float _paddingRate = 0.025f;
  engine::AspectMode _aspectMode = engine::AspectMode::None;
  int _cnt = 1;
  float _aspectRatio = 1.0f;

  // Recomputes padding (of the controlled axis), spacing and cell size from the current rect.
  void SetDynamicGrid();
  void SetAspectRatio(float aspectRatio);
  // Recomputes at once (while a layout is being edited).
  void Preview() { SetDynamicGrid(); }

 protected:
  // Recomputes two frames after starting, once the rect has its final size.
  void Start() override;

 private:
  engine::Task<> SetDynamicGridAsync();
};
