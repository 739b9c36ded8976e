#include "popups/PopupTemplates.h"

#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "popups/BaseItemListPopup.h"
#include "popups/DrawItemListPopup.h"
#include "popups/FocusPopup.h"
#include "popups/OkCancelPopup.h"
#include "popups/OptionsPopup.h"
#include "popups/PausePopup.h"
#include "popups/PlanetStartPopup.h"
#include "popups/PopupFactory.h"
#include "popups/ResultPopup.h"
#include "popups/RevivePopup.h"
#include "popups/ShopPopup.h"
#include "popups/SoftMaskPopup.h"
#include "popups/TalkPopup.h"
#include "popups/UnlockItemPopup.h"
#include "ui/widgets/ToastUI.h"

namespace {

const engine::Color kPanel{0.13f, 0.15f, 0.2f, 0.97f};
const engine::Color kOk{0.25f, 0.6f, 0.35f, 1.0f};
const engine::Color kClose{0.55f, 0.25f, 0.25f, 1.0f};

engine::RectTransform* Child(engine::Transform& parent, const char* name, engine::Vector2 anchorMin,
                             engine::Vector2 anchorMax, engine::Vector2 size = {0, 0},
                             engine::Vector2 position = {0, 0}) {
  engine::GameObject* object = engine::GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetPlacement(anchorMin, anchorMax, size, position);
  return rect;
}

engine::Text* Label(engine::Transform& parent, const char* name, int fontSize, engine::Vector2 anchorMin,
                    engine::Vector2 anchorMax) {
  auto* text = Child(parent, name, anchorMin, anchorMax)->gameObject().AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  return text;
}

engine::Button* MakeButton(engine::Transform& parent, const char* name, const char* caption,
                           engine::Color color, engine::Vector2 anchor, engine::Text** label = nullptr) {
  engine::RectTransform* rect = Child(parent, name, anchor, anchor, {300, 110});
  auto* image = rect->gameObject().AddComponent<engine::Image>();
  image->SetColor(color);
  auto* button = rect->gameObject().AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  engine::Text* text = Label(rect->transform(), "Label", 40, {0, 0}, {1, 1});
  text->SetText(caption);
  if (label) *label = text;
  return button;
}

template <class View, class Bind>
void RegisterPopup(const std::string& path, Bind bind) {
  engine::Templates::Register(PopupFactory::kTemplateFolder + path, [bind](engine::GameObject& root) {
    const PopupPanel panel = BuildPopupPanel(root);
    View* view = root.AddComponent<View>();
    bind(*view, panel);
  });
}

void RegisterToast(const char* name, bool withIcon) {
  engine::Templates::Register(name, [withIcon](engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({860, ToastUI::kHeight});
    root.AddComponent<engine::Image>()->SetColor({0.08f, 0.08f, 0.1f, 0.88f});
    auto* group = root.AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    engine::Text* text = Label(root.transform(), "Text", 38, {withIcon ? 0.16f : 0.04f, 0}, {0.96f, 1});
    ToastUI* toast = nullptr;
    if (withIcon) {
      auto* iconToast = root.AddComponent<ToastUI_Icon>();
      engine::RectTransform* icon = Child(root.transform(), "Icon", {0.08f, 0.5f}, {0.08f, 0.5f}, {90, 90});
      iconToast->_iconImg = icon->gameObject().AddComponent<engine::Image>();
      toast = iconToast;
    } else {
      toast = root.AddComponent<ToastUI>();
    }
    toast->_canvsGroup = group;
    toast->_toastText = text;
    toast->_mainRect = rect;
  });
}

}  // namespace

PopupPanel BuildPopupPanel(engine::GameObject& root) {
  auto* rootRect = root.AddComponent<engine::RectTransform>();
  rootRect->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
  // The dimmed back catches the touches meant for what lies below.
  root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.55f});

  PopupPanel panel;
  engine::RectTransform* body = Child(root.transform(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 1100});
  body->gameObject().AddComponent<engine::Image>()->SetColor(kPanel);
  engine::Transform& frame = body->transform();
  panel.title = Label(frame, "Title", 56, {0.05f, 0.86f}, {0.95f, 0.97f});
  panel.desc = Label(frame, "Desc", 40, {0.05f, 0.66f}, {0.95f, 0.85f});
  engine::RectTransform* gridRect = Child(frame, "Grid", {0.05f, 0.18f}, {0.95f, 0.64f});
  panel.grid = gridRect->gameObject().AddComponent<engine::GridLayoutGroup>();
  panel.grid->SetCellSize({240, 120});
  panel.grid->SetSpacing({20, 20});
  panel.grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
  panel.okButton = MakeButton(frame, "OkButton", "OK", kOk, {0.7f, 0.08f}, &panel.okLabel);
  panel.closeButton = MakeButton(frame, "CloseButton", "Close", kClose, {0.3f, 0.08f});
  return panel;
}

void RegisterPopupTemplates() {
  RegisterPopup<OkCancelPopupView>("OkCancelPopup", &OkCancelPopupView::Bind);
  RegisterPopup<ShopPopupView>("ShopPopup", &ShopPopupView::Bind);
  RegisterPopup<BaseItemListPopupView>("ItemListPopup/BaseItemListPopup", &BaseItemListPopupView::Bind);
  RegisterPopup<DrawItemListPopupView>("ItemListPopup/DrawItemListPopup", &DrawItemListPopupView::Bind);
  RegisterPopup<UnlockItemPopupView>("UnlockItemPopup", &UnlockItemPopupView::Bind);
  RegisterPopup<PlanetStartPopupView>("PlanetStartPopup", &PlanetStartPopupView::Bind);
  RegisterPopup<RevivePopupView>("RevivePopup", &RevivePopupView::Bind);
  RegisterPopup<PausePopupView>("PausePopup", &PausePopupView::Bind);
  RegisterPopup<ResultPopupView>("ResultPopup", &ResultPopupView::Bind);
  RegisterPopup<OptionsPopupView>("OptionsPopup", &OptionsPopupView::Bind);
  FocusPopupView::RegisterTemplate();
  SoftMaskPopupView::RegisterTemplate();
  TalkPopupView::RegisterTemplate();
  RegisterToast("ToastUI", false);
  RegisterToast("ToastUI_Icon", true);
}
