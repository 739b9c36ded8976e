#include "popups/PopoverManager.h"

#include "app/PoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/ToastUI.h"

namespace {

// Above the popups.
constexpr int kSortingOrder = 1200;

}  // namespace

void PopoverManager::Awake() {
  MonoSingletonWithCreateDontDestory<PopoverManager>::Awake();
  engine::GameObject* canvasObject = engine::GameObject::Create("PopoverCanvas", &transform());
  canvasObject->AddComponent<engine::RectTransform>();
  _popoverCanvas = canvasObject->AddComponent<engine::Canvas>();
  _popoverCanvas->SetSortingOrder(kSortingOrder);

  // Toasts stack downwards from the upper third of the screen.
  engine::GameObject* toasts = engine::GameObject::Create("ToastLayout", &canvasObject->transform());
  toasts->AddComponent<engine::RectTransform>()->SetPlacement({0.1f, 0.3f}, {0.9f, 0.75f}, {0, 0}, {0, 0});
  _toastLayoutGroup = toasts->AddComponent<engine::VerticalLayoutGroup>();
  _toastLayoutGroup->SetChildAlignment(engine::TextAnchor::UpperCenter);
  _toastLayoutGroup->SetSpacing(10);
  _toastLayoutGroup->SetChildControlHeight(false);
  _toastLayoutGroup->SetChildForceExpandHeight(false);
}

engine::Canvas* PopoverManager::PopoverCanvas() const {
  return _popoverCanvas.get();
}

void PopoverManager::ShowToast(const std::string& toastMessage, const std::string& icon) {
  Pool* pool = PoolManager::UIPool();
  engine::VerticalLayoutGroup* layout = _toastLayoutGroup.get();
  if (pool == nullptr || layout == nullptr) return;
  engine::Transform* parent = &layout->transform();
  if (icon.empty()) {
    if (ToastUI* toast = pool->Get<ToastUI>("ToastUI", parent, {})) toast->Show(toastMessage, layout);
    return;
  }
  if (ToastUI_Icon* toast = pool->Get<ToastUI_Icon>("ToastUI_Icon", parent, {})) {
    toast->SetIcon(icon);
    toast->Show(toastMessage, layout);
  }
}
