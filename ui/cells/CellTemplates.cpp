#include "ui/cells/CellTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Templates.h"
#include "engine/res/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimatorBindings.h"
#include "ui/cells/BaseItemCell.h"
#include "ui/cells/DrawItemCell.h"
#include "ui/cells/DrawRateCell.h"
#include "ui/cells/PlanetItemCell.h"
#include "ui/cells/RewardItemCell.h"

namespace {

engine::RectTransform* Child(engine::Transform& parent, const char* name, engine::Vector2 anchorMin,
                             engine::Vector2 anchorMax) {
  engine::GameObject* object = engine::GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetPlacement(anchorMin, anchorMax, {0, 0}, {0, 0});
  return rect;
}

engine::Text* Label(engine::Transform& parent, const char* name, int fontSize, engine::TextAnchor alignment,
                    engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  auto* text = Child(parent, name, anchorMin, anchorMax)->gameObject().AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(alignment);
  text->SetRaycastTarget(false);
  return text;
}

// The parts every item cell has: the grade background (which takes the tap), the icon inset in it
// and the count in the lower right corner.
template <class View>
View* BuildItemCell(engine::GameObject& root, engine::Vector2 size = {200, 200}) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(size);
  auto* bg = root.AddComponent<engine::Image>();
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(bg);
  View* view = root.AddComponent<View>();
  view->_bgImg = bg;
  auto* icon = Child(root.transform(), "Icon", {0.16f, 0.16f}, {0.84f, 0.84f})
                   ->gameObject()
                   .AddComponent<engine::Image>();
  icon->SetRaycastTarget(false);
  view->_itemImg = icon;
  view->_cntText =
      Label(root.transform(), "Count", 34, engine::TextAnchor::LowerRight, {0.06f, 0.04f}, {0.92f, 0.4f});
  const engine::Ref<View> self(view);
  button->onClick().AddListener([self] {
    if (View* cell = self.get()) cell->OnClickCell();
  });
  return view;
}

void BuildDrawItemCell(engine::GameObject& root) {
  auto* view = BuildItemCell<DrawItemCellView>(root, {200, 260});
  // The grade's glow behind the card; the animator's grade states colour it.
  auto* glow = Child(root.transform(), "Glow", {-0.06f, -0.05f}, {1.06f, 1.05f})
                   ->gameObject()
                   .AddComponent<engine::Image>();
  glow->SetRaycastTarget(false);
  glow->transform().SetAsFirstSibling();
  engine::RectTransform* reward = Child(root.transform(), "Reward", {0, 0.8f}, {1, 1});
  reward->gameObject().AddComponent<engine::Image>()->SetColor({0.85f, 0.2f, 0.25f, 0.95f});
  view->_rewardText =
      Label(reward->transform(), "Text", 28, engine::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
  engine::RectTransform* effect = Child(root.transform(), "Effect", {0, 0}, {1, 1});
  auto* effectImage = effect->gameObject().AddComponent<engine::Image>();
  effectImage->SetColor({1.0f, 0.95f, 0.6f, 0.25f});
  effectImage->SetRaycastTarget(false);
  view->_effectObj = &effect->gameObject();
  engine::RectTransform* convert = Child(root.transform(), "Convert", {0, -0.22f}, {1, -0.02f});
  view->_convertText =
      Label(convert->transform(), "Text", 30, engine::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetController(
      engine::Resources::Load<engine::AnimatorController>(CellTemplates::kDrawItemCellController));
  view->_animator = animator;
}

void BuildDrawRateCell(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900, 260});
  root.AddComponent<engine::Image>()->SetColor({0.16f, 0.19f, 0.25f, 0.95f});
  auto* view = root.AddComponent<DrawRateCellView>();
  view->_rateText =
      Label(root.transform(), "Rate", 40, engine::TextAnchor::MiddleLeft, {0.03f, 0}, {0.25f, 1});
  auto* grid =
      Child(root.transform(), "Grid", {0.26f, 0}, {1, 1})->gameObject().AddComponent<DynamicGridLayout>();
  grid->_cnt = 5;
  grid->SetChildAlignment(engine::TextAnchor::MiddleLeft);
  view->_dynamicGridLayout = grid;
}

}  // namespace

namespace CellTemplates {

void Register() {
  // The draw card's controller and its colour curves.
  engine::RegisterAnimationLoaders();
  engine::RegisterUIAnimatorBindings();
  engine::Templates::Register(kBaseItemCell,
                              [](engine::GameObject& root) { BuildItemCell<BaseItemCellView>(root); });
  engine::Templates::Register(kPlanetItemCell,
                              [](engine::GameObject& root) { BuildItemCell<PlanetItemCellView>(root); });
  engine::Templates::Register(kDrawItemCell, BuildDrawItemCell);
  engine::Templates::Register(kDrawRateCell, BuildDrawRateCell);
}

RewardItemCellView* BuildRewardItemCell(engine::GameObject& root) {
  auto* view = BuildItemCell<RewardItemCellView>(root);
  view->_nameText =
      Label(root.transform(), "Name", 36, engine::TextAnchor::UpperCenter, {-0.5f, -0.35f}, {1.5f, -0.05f});
  return view;
}

}  // namespace CellTemplates
