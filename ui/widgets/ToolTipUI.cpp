#include "ui/widgets/ToolTipUI.h"

#include "app/PoolManager.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/rx/FrameStreams.h"
#include "engine/ui/Canvas.h"
#include "popups/PopoverManager.h"

void ToolTipUI::ShowTooltip(const std::string& str, engine::RectTransform* targetRect) {
  engine::Canvas* canvas = PopoverManager::IsValid() ? PopoverManager::Instance()->PopoverCanvas() : nullptr;
  engine::RectTransform* canvasRect = canvas ? engine::RectTransform::Of(canvas->gameObject()) : nullptr;
  engine::RectTransform* self = engine::RectTransform::Of(gameObject());
  if (targetRect == nullptr || canvasRect == nullptr || self == nullptr) return;
  // The popover canvas is an overlay: the target's world position is its screen point.
  const engine::Vector3 world = targetRect->transform().position();
  const engine::Vector2 screen{world.x, world.y};
  engine::Vector2 local;
  if (!engine::ScreenPointToLocalPointInRectangle(*canvasRect, screen, local)) return;

  self->SetPivot({screen.x > static_cast<float>(engine::Screen::width()) * 0.5f ? 1.0f : 0.0f,
                  screen.y > static_cast<float>(engine::Screen::height()) * 0.5f ? 1.0f : 0.0f});
  self->SetAnchoredPosition(local);
  if (engine::Text* text = _tooltipText.get()) text->SetText(str);

  _disposables.Clear();
  // Presses of the frame that opened it came before it; the watch starts with the next frame.
  engine::EveryUpdate()
      .Subscribe([this](int64_t) {
        if (engine::Input::GetMouseButtonDown(0) || engine::Input::touchCount() > 0) Dispose();
      })
      .AddTo(_disposables);
}

void ToolTipUI::Dispose() {
  _disposables.Clear();
  if (Pool* pool = PoolManager::UIPool()) pool->Release(this);
}
