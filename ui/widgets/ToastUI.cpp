#include "ui/widgets/ToastUI.h"

#include "app/PoolManager.h"
#include "app/ResourceManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

void ToastUI::Show(const std::string& toastText, engine::VerticalLayoutGroup* verticalLayoutGroup) {
  engine::CanvasGroup* group = _canvsGroup.get();
  engine::RectTransform* rect = _mainRect.get();
  if (group == nullptr || rect == nullptr) return;
  // A pooled toast gathered while showing (the pools' ReleaseAll) keeps its old sequence running; that
  // one would fight this showing and hand the toast back before its time.
  engine::Tweens::KillTarget(this);
  if (engine::Text* text = _toastText.get()) text->SetText(toastText);
  const float width = rect->sizeDelta().x;
  rect->SetSizeDelta({width, 0});
  group->SetAlpha(0);

  engine::Ref<engine::VerticalLayoutGroup> layout = verticalLayoutGroup;
  engine::Tween grow = engine::TweenSizeDelta(*rect, {width, kHeight}, 0.5f);
  // The toasts above move up smoothly while this one grows.
  grow.OnUpdate([layout] {
    if (layout) layout->Rebuild();
  });
  engine::Sequence sequence = engine::Tweens::Sequence();
  sequence.Append(engine::TweenFade(*group, 1, 0.5f))
      .Join(grow)
      .AppendInterval(3)
      .Append(engine::TweenFade(*group, 0, 1))
      .Join(engine::TweenSizeDelta(*rect, {width, 0}, 1));
  engine::Ref<ToastUI> self = this;
  sequence.SetUpdate(true).SetTarget(this).OnComplete([self] {
    if (!self) return;
    if (engine::CanvasGroup* g = self->_canvsGroup.get()) g->SetAlpha(0);
    if (Pool* pool = PoolManager::UIPool()) pool->Release(self.get());
  });
}

void ToastUI_Icon::SetIcon(const std::string& icon) {
  if (engine::Image* image = _iconImg.get()) image->SetSprite(ResourceManager::GetSprite(icon));
}
