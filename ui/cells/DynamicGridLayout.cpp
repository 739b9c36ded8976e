/*
 * Derives a grid's padding, spacing and cell size from its own rect, once shortly after start and
 * again whenever the aspect ratio is set.
 */
#include "ui/cells/DynamicGridLayout.h"

#include <algorithm>

#include "engine/task/Tasks.h"
#include "engine/ui/RectTransform.h"
#include "framework/Util.h"

void DynamicGridLayout::SetDynamicGrid() {
  const engine::Rect rect = rectTransform().rect();
  const bool alongHeight = _aspectMode == engine::AspectMode::HeightControlsWidth;
  const float base = alongHeight ? rect.height : rect.width;
  // At least one cell across: a count of 0 would divide by nothing.
  const int count = std::max(1, _cnt);
  const float spacing = base * _spacingRate;
  const float pad = base * _paddingRate;
  // With a width of 400, 4 cells and the default rates, spacing is 8 and pad 10, so side is (400 -
  // 20 - 24) / 4 = 89; an aspect ratio of 1.5 makes the cell 89 by 133.5.
  const float side =
      (base - 2.0f * pad - spacing * static_cast<float>(count - 1)) / static_cast<float>(count);
  const int padding = Tamborel::Util::ToIntRound(pad);
  // Starts from the present padding, so the edges of the other axis keep their values.
  engine::RectOffset offset = padding_;
  if (alongHeight) {
    offset.top = offset.bottom = padding;
    SetCellSize({side * _aspectRatio, side});
  } else {
    offset.left = offset.right = padding;
    SetCellSize({side, side * _aspectRatio});
  }
  SetPadding(offset);
  SetSpacing({spacing, spacing});
}

void DynamicGridLayout::SetAspectRatio(float aspectRatio) {
  _aspectRatio = aspectRatio;
  SetDynamicGrid();
}

void DynamicGridLayout::Start() {
  GridLayoutGroup::Start();
  SetDynamicGridAsync().Forget();
}

engine::Task<> DynamicGridLayout::SetDynamicGridAsync() {
  // The grid can be destroyed during the wait, so it is reached through a Ref that is tested
  // afterwards.
  const engine::Ref<DynamicGridLayout> self(this);
  if (!co_await engine::DelayFrame(2, destroyCancellationToken()).SuppressCancellationThrow()) co_return;
  if (self) self->SetDynamicGrid();
}
