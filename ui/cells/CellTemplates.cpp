/*
 * Builds the object trees of the UI cells in code and wires their parts to the view components. A
 * builder sizes the root, lays out the children by anchors given as fractions of their parent, and
 * stores the parts in the view's public fields, through which the view later draws its data.
 * Register ties template names to builders, while the builders that return their view can also be
 * called directly to place a cell inside another template. Sprites are not set here; only layout,
 * colours, fixed captions and click wiring are.
 */
#include "ui/cells/CellTemplates.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Templates.h"
#include "engine/res/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimatorBindings.h"
#include "popups/PopupParts.h"
#include "ui/cells/AbilityCell.h"
#include "ui/cells/ArtifactSelectCell.h"
#include "ui/cells/BaseItemCell.h"
#include "ui/cells/BattleInfoCell.h"
#include "ui/cells/DrawItemCell.h"
#include "ui/cells/DrawRateCell.h"
#include "ui/cells/MonthlyCardCell.h"
#include "ui/cells/PlanetItemCell.h"
#include "ui/cells/ProductItemCell.h"
#include "ui/cells/QuestCell.h"
#include "ui/cells/RewardItemCell.h"
#include "ui/cells/ShopGemCell.h"
#include "ui/cells/StatisticCell.h"
#include "ui/cells/UnitCell.h"

namespace {

// Makes a text child spanning the given anchors and returns it without any string. Raycasts are
// turned off so that the text does not take the tap meant for the button beneath it; a label that
// should react to taps needs them turned on again.
engine::Text* Label(engine::Transform& parent, const char* name, int fontSize, engine::TextAnchor alignment,
                    engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  auto* text = engine::RectTransform::CreateChild(parent, name, anchorMin, anchorMax)
                   ->gameObject()
                   .AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(alignment);
  text->SetRaycastTarget(false);
  return text;
}

// The parts every item cell has: the grade background (which takes the tap), the icon inset in it
// and the count in the lower right corner.
template <class View>
View* BuildItemCell(engine::GameObject& root, engine::Vector2 size = {200, 200}) {
  // A cell built into a template keeps the place its host gave it; a second rect would replace it.
  if (root.GetComponent<engine::RectTransform>() == nullptr)
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(size);
  // The image comes before the button because it is the button's target graphic. View must have
  // _bgImg, _itemImg, _cntText and OnClickCell, as BaseItemCellView and the classes derived from
  // it do.
  auto* bg = root.AddComponent<engine::Image>();
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(bg);
  View* view = root.AddComponent<View>();
  view->_bgImg = bg;
  // The inset leaves the icon 68 percent of each side: 136 by 136 in a cell of 200 by 200, with
  // the grade background showing as a frame around it.
  auto* icon = engine::RectTransform::CreateChild(root.transform(), "Icon", {0.16f, 0.16f}, {0.84f, 0.84f})
                   ->gameObject()
                   .AddComponent<engine::Image>();
  icon->SetRaycastTarget(false);
  view->_itemImg = icon;
  view->_cntText =
      Label(root.transform(), "Count", 34, engine::TextAnchor::LowerRight, {0.06f, 0.04f}, {0.92f, 0.4f});
  const engine::Ref<View> self(view);
  // The listener holds a Ref and resolves it on each click; when it yields no view, the click does
  // nothing. A raw pointer would not notice that the view is gone.
  button->onClick().AddListener([self] {
    if (View* cell = self.get()) cell->OnClickCell();
  });
  return view;
}

// Extends the common item cell with the parts of a draw result. BuildItemCell has already wired
// background, icon, count and tap, so only the glow, the two banners, the effect and the animator
// are added here.
void BuildDrawItemCell(engine::GameObject& root) {
  auto* view = BuildItemCell<DrawItemCellView>(root, {200, 260});
  // The grade's glow behind the card; the animator's grade states colour it.
  auto* glow = engine::RectTransform::CreateChild(root.transform(), "Glow", {-0.06f, -0.05f}, {1.06f, 1.05f})
                   ->gameObject()
                   .AddComponent<engine::Image>();
  glow->SetRaycastTarget(false);
  // The glow is created after the icon and the count, so it has to be moved to the front of the
  // child order to lie beneath them.
  glow->transform().SetAsFirstSibling();
  engine::RectTransform* reward =
      engine::RectTransform::CreateChild(root.transform(), "Reward", {0, 0.8f}, {1, 1});
  reward->gameObject().AddComponent<engine::Image>()->SetColor({0.85f, 0.2f, 0.25f, 0.95f});
  view->_rewardText =
      Label(reward->transform(), "Text", 28, engine::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
  // The effect spans the whole card and would cover the button, so it takes no raycasts. The view
  // gets the game object, not the image, to switch it as a whole.
  engine::RectTransform* effect =
      engine::RectTransform::CreateChild(root.transform(), "Effect", {0, 0}, {1, 1});
  auto* effectImage = effect->gameObject().AddComponent<engine::Image>();
  effectImage->SetColor({1.0f, 0.95f, 0.6f, 0.25f});
  effectImage->SetRaycastTarget(false);
  view->_effectObj = &effect->gameObject();
  // The conversion banner lies on the card's lower edge, as the bonus banner on its upper one: below
  // the card it would sit under the next row of the result grid.
  engine::RectTransform* convert =
      engine::RectTransform::CreateChild(root.transform(), "Convert", {0, 0}, {1, 0.22f});
  // The banner's height is 22 percent of the card, about 57 of its 260 units. It lies over the
  // button and so lets taps through.
  auto* convertBanner = convert->gameObject().AddComponent<engine::Image>();
  convertBanner->SetColor({0.08f, 0.06f, 0.16f, 0.85f});
  convertBanner->SetRaycastTarget(false);
  view->_convertText =
      Label(convert->transform(), "Text", 30, engine::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
  // The controller is loaded while the cell is being built, so the loaders that Register sets up
  // have to be in place before a draw cell is created.
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetController(
      engine::Resources::Load<engine::AnimatorController>(CellTemplates::kDrawItemCellController));
  view->_animator = animator;
}

// Lays out a row with the rate on the left and a grid for its items on the right. At the width of
// 900 the label runs from 27 to 225 and the grid starts at 234, so the two do not overlap. The
// cell has no button.
void BuildDrawRateCell(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900, 260});
  root.AddComponent<engine::Image>()->SetColor({0.16f, 0.19f, 0.25f, 0.95f});
  auto* view = root.AddComponent<DrawRateCellView>();
  view->_rateText =
      Label(root.transform(), "Rate", 40, engine::TextAnchor::MiddleLeft, {0.03f, 0}, {0.25f, 1});
  auto* grid = engine::RectTransform::CreateChild(root.transform(), "Grid", {0.26f, 0}, {1, 1})
                   ->gameObject()
                   .AddComponent<DynamicGridLayout>();
  // The grid is created empty: only its _cnt and alignment are set here, and it is handed to the
  // view as the place for the row's cells.
  grid->_cnt = 5;
  grid->SetChildAlignment(engine::TextAnchor::MiddleLeft);
  view->_dynamicGridLayout = grid;
}

// The squad card: the portrait (grade background, picture, level, stars, red dot) inside the
// rectangle that wobbles, the selection frame around it and the power figure below.
void BuildUnitCostCell(engine::GameObject& root) {
  // The root is larger than the portrait: Anim takes the upper 82 percent, and the strip below it
  // holds the power figure. At a height of 300 the figure ends at 48 and the portrait begins at
  // 54.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({220, 300});
  auto* hit = root.AddComponent<engine::Image>();
  // A fully transparent image gives the button something to be hit on, as the visible parts lie in
  // children that take no raycasts. Without it the card would have no surface of its own for the
  // tap.
  hit->SetColor({0, 0, 0, 0});
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(hit);
  auto* card = root.AddComponent<UnitCostCellView>();
  card->Btn = button;
  // Selection and portrait are both children of Anim, so they move together when the view animates
  // this rectangle; the power figure hangs on the root and stays still.
  engine::RectTransform* anim =
      engine::RectTransform::CreateChild(root.transform(), "Anim", {0, 0.18f}, {1, 1});
  card->_animRect = anim;
  // Created before the portrait, so it lies beneath it, and it reaches past Anim's edges by 5
  // percent sideways and 4 percent up and down. Only that margin shows as a frame: 11 units on
  // each side at a width of 220.
  auto* selection =
      engine::RectTransform::CreateChild(anim->transform(), "Selection", {-0.05f, -0.04f}, {1.05f, 1.04f})
          ->gameObject()
          .AddComponent<engine::Image>();
  selection->SetColor({1.0f, 0.85f, 0.3f, 1.0f});
  selection->SetRaycastTarget(false);
  card->_uiEffect = selection;
  engine::RectTransform* portraitRect =
      engine::RectTransform::CreateChild(anim->transform(), "UnitCell", {0, 0}, {1, 1});
  // The portrait is a cell view of its own inside the card's template. It was not taken from the
  // pool, so disposing it only unbinds it, and the card can bind the same portrait again.
  auto* portrait = portraitRect->gameObject().AddComponent<UnitCellView>();
  auto* bg = portraitRect->gameObject().AddComponent<engine::Image>();
  bg->SetRaycastTarget(false);
  portrait->_bgImg = bg;
  auto* picture =
      engine::RectTransform::CreateChild(portraitRect->transform(), "Unit", {0.1f, 0.16f}, {0.9f, 0.86f})
          ->gameObject()
          .AddComponent<engine::Image>();
  picture->SetRaycastTarget(false);
  portrait->_unitImg = picture;
  portrait->_lvText = Label(portraitRect->transform(), "Level", 30, engine::TextAnchor::UpperLeft,
                            {0.06f, 0.82f}, {0.9f, 0.98f});
  // Five stars in a row, each 0.14 wide with a gap of 0.02. The last one, i = 4, spans 0.74 to
  // 0.88. They are stored from left to right, so the index in _starImgs is the star's place.
  for (int i = 0; i < 5; ++i) {
    const float left = 0.1f + 0.16f * static_cast<float>(i);
    auto* star = engine::RectTransform::CreateChild(portraitRect->transform(), "Star", {left, 0.02f},
                                                    {left + 0.14f, 0.14f})
                     ->gameObject()
                     .AddComponent<engine::Image>();
    star->SetColor({1.0f, 0.82f, 0.2f, 1.0f});
    star->SetRaycastTarget(false);
    portrait->_starImgs.emplace_back(&star->gameObject());
  }
  portrait->_redDotObj = popupparts::RedDot(portraitRect->transform(), {0.84f, 0.86f}, {0.98f, 0.98f});
  card->_unitCellView = portrait;
  card->_costText =
      Label(root.transform(), "Power", 28, engine::TextAnchor::MiddleCenter, {-0.1f, 0}, {1.1f, 0.16f});
  const engine::Ref<UnitCostCellView> self(card);
  // The tap belongs to the card, not to the nested portrait, which gets no button here.
  button->onClick().AddListener([self] {
    if (UnitCostCellView* view = self.get()) view->OnClickCell();
  });
}

// One unit's line of figures: its picture on the left, then a row per figure (damage dealt, healing
// done, damage taken), each with its caption, a bar filled by the unit's share of the best figure, and
// the figure itself.
void BuildStatisticCell(engine::GameObject& root) {
  // The picture column takes the left 16 percent; the three lines share the rest from 0.18 on,
  // each a third of the height. The cell only displays figures, so its images take no raycasts and
  // it has no button.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900, 170});
  auto* back = root.AddComponent<engine::Image>();
  back->SetColor({0.09f, 0.1f, 0.14f, 0.9f});
  back->SetRaycastTarget(false);
  auto* view = root.AddComponent<StatisticCellView>();
  auto* frame = engine::RectTransform::CreateChild(root.transform(), "Frame", {0.01f, 0.06f}, {0.16f, 0.94f})
                    ->gameObject()
                    .AddComponent<engine::Image>();
  frame->SetColor({0.22f, 0.25f, 0.33f, 1.0f});
  frame->SetRaycastTarget(false);
  auto* picture =
      engine::RectTransform::CreateChild(frame->transform(), "Unit", {0.06f, 0.06f}, {0.94f, 0.94f})
          ->gameObject()
          .AddComponent<engine::Image>();
  picture->SetRaycastTarget(false);
  view->_unitImg = picture;
  // Describes one line: its object name, the key of its caption, the bar's colour, and the two
  // view fields that the loop has to fill.
  struct Figure {
    const char* name;
    const char* caption;
    engine::Color color;
    engine::Ref<engine::Text>* text;
    engine::Ref<engine::Image>* fill;
  };
  // The last two entries point at fields of the view, so the loop can assign them without knowing
  // which figure it builds. A fourth figure would need another entry, another pair of fields, and
  // a new loop bound and divisor below.
  const Figure figures[] = {
      {"Damage", "Statistic_Damage", {0.93f, 0.38f, 0.26f, 1.0f}, &view->_dmgText, &view->_dmgFillImg},
      {"Heal", "Statistic_Heal", {0.36f, 0.8f, 0.42f, 1.0f}, &view->_healText, &view->_healFillImg},
      {"Tank", "Statistic_Tank", {0.32f, 0.56f, 0.95f, 1.0f}, &view->_tankText, &view->_tankFillImg},
  };
  for (int i = 0; i < 3; ++i) {
    const Figure& figure = figures[i];
    const float top = 1.0f - static_cast<float>(i) / 3.0f;
    const float bottom = top - 1.0f / 3.0f;
    engine::RectTransform* line =
        engine::RectTransform::CreateChild(root.transform(), figure.name, {0.18f, bottom}, {0.99f, top});
    popupparts::Localized(
        *Label(line->transform(), "Caption", 28, engine::TextAnchor::MiddleLeft, {0, 0}, {0.2f, 1}),
        figure.caption);
    auto* track = engine::RectTransform::CreateChild(line->transform(), "Bar", {0.21f, 0.22f}, {0.8f, 0.78f})
                      ->gameObject()
                      .AddComponent<engine::Image>();
    track->SetColor({0.2f, 0.22f, 0.28f, 1.0f});
    track->SetRaycastTarget(false);
    auto* fill = engine::RectTransform::CreateChild(track->transform(), "Fill", {0, 0}, {1, 1})
                     ->gameObject()
                     .AddComponent<engine::Image>();
    fill->SetColor(figure.color);
    // A filled image shows only the part given by its fill amount, so the view can set a share
    // between 0 and 1 without resizing the rectangle. Starting at 0 keeps the bar empty until a
    // share is set.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    fill->SetRaycastTarget(false);
    *figure.fill = fill;
    *figure.text =
        Label(line->transform(), "Figure", 30, engine::TextAnchor::MiddleRight, {0.81f, 0}, {1, 1});
  }
}

// A button over the whole of `root` that runs the view's OnClickCell.
template <class View>
void ClickCell(engine::GameObject& root, View* view, engine::Graphic* target) {
  // The click area is the object passed as root, which need not be the cell's own root: the
  // monthly card passes its price plate. View and target graphic must exist before the call. The
  // view needs no particular base class, just a public OnClickCell.
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(target);
  const engine::Ref<View> self(view);
  button->onClick().AddListener([self] {
    if (View* cell = self.get()) cell->OnClickCell();
  });
}

// The whole cell is one button, and the price plate only looks like one. Icon, reward text and
// price let raycasts through, so a tap on the plate reaches the background as well.
void BuildShopGemCell(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({420, 360});
  auto* bg = root.AddComponent<engine::Image>();
  bg->SetColor({0.18f, 0.24f, 0.36f, 1});
  auto* view = root.AddComponent<ShopGemCellView>();
  auto* icon = engine::RectTransform::CreateChild(root.transform(), "Icon", {0.3f, 0.38f}, {0.7f, 0.9f})
                   ->gameObject()
                   .AddComponent<engine::Image>();
  icon->SetRaycastTarget(false);
  view->_iconImg = icon;
  view->_rewardText =
      Label(root.transform(), "Reward", 44, engine::TextAnchor::MiddleCenter, {0, 0.24f}, {1, 0.38f});
  engine::RectTransform* price =
      engine::RectTransform::CreateChild(root.transform(), "Price", {0.1f, 0.04f}, {0.9f, 0.22f});
  auto* priceBg = price->gameObject().AddComponent<engine::Image>();
  priceBg->SetColor({0.25f, 0.6f, 0.35f, 1});
  priceBg->SetRaycastTarget(false);
  view->_costText = Label(price->transform(), "Text", 38, engine::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
  ClickCell(root, view, bg);
}

// One quest as a row: the reward on the left, the goal and its progress bar, the claim button on the
// right.
void BuildQuestCell(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({880, 190});
  root.AddComponent<engine::Image>()->SetColor({0.17f, 0.2f, 0.28f, 1});
  auto* view = root.AddComponent<QuestCellView>();
  // Both anchors are the same point, so the reward keeps a fixed size of 160 by 160 instead of
  // stretching with the row. In a row of 880 by 190 that point lies at 88, 95.
  engine::RectTransform* reward =
      engine::RectTransform::CreateChild(root.transform(), "Reward", {0.1f, 0.5f}, {0.1f, 0.5f}, {160, 160});
  // BuildItemCell finds the rectangle already there and keeps it, ignoring its own default of 200
  // by 200. The reward also brings its own button, so tapping it shows the item's tooltip and does
  // not claim.
  view->_itemCellView = BuildItemCell<BaseItemCellView>(reward->gameObject());
  view->_titleText =
      Label(root.transform(), "Title", 36, engine::TextAnchor::MiddleLeft, {0.21f, 0.52f}, {0.7f, 0.92f});
  engine::RectTransform* bar =
      engine::RectTransform::CreateChild(root.transform(), "Progress", {0.21f, 0.14f}, {0.7f, 0.42f});
  auto* barBg = bar->gameObject().AddComponent<engine::Image>();
  barBg->SetColor({0.07f, 0.08f, 0.12f, 1});
  barBg->SetRaycastTarget(false);
  // The fill spans the whole bar, and its visible part is set by the fill amount. The progress
  // text is created after it and so stays readable on top.
  auto* fill = engine::RectTransform::CreateChild(bar->transform(), "Fill", {0, 0}, {1, 1})
                   ->gameObject()
                   .AddComponent<engine::Image>();
  fill->SetColor({0.35f, 0.75f, 0.4f, 1});
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill->SetRaycastTarget(false);
  view->_progressImg = fill;
  view->_progressText = Label(bar->transform(), "Text", 30, engine::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
  engine::RectTransform* claim =
      engine::RectTransform::CreateChild(root.transform(), "Claim", {0.73f, 0.22f}, {0.97f, 0.78f});
  auto* claimImg = claim->gameObject().AddComponent<engine::Image>();
  claimImg->SetColor({0.25f, 0.6f, 0.35f, 1});
  auto* button = claim->gameObject().AddComponent<engine::Button>();
  button->SetTargetGraphic(claimImg);
  // Button, image and caption are stored separately, so the view can change the claim button's
  // state, look and wording independently.
  view->_btn = button;
  view->_btnImg = claimImg;
  view->_btnText = Label(claim->transform(), "Text", 36, engine::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
  view->_redDotObj = popupparts::RedDot(claim->transform(), {0.86f, 0.76f}, {1.0f, 1.02f});
  const engine::Ref<QuestCellView> self(view);
  // Wired by hand because ClickCell would run OnClickCell, while a quest reacts through
  // OnClickClaim. The row around the button has no click handler.
  button->onClick().AddListener([self] {
    if (QuestCellView* cell = self.get()) cell->OnClickClaim();
  });
}

// The artifact card: the grade background (which takes the tap), the icon at the top, the name and
// the description below it.
void BuildArtifactSelectCell(engine::GameObject& root) {
  // The areas are stacked without overlap. At the height of 540 the description spans about 27 to
  // 184, the name 194 to 270 and the icon 281 to 497. A long description has only its own area to
  // grow in.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({420, 540});
  auto* bg = root.AddComponent<engine::Image>();
  auto* view = root.AddComponent<ArtifactSelectCellView>();
  view->_bgImg = bg;
  auto* icon = engine::RectTransform::CreateChild(root.transform(), "Icon", {0.25f, 0.52f}, {0.75f, 0.92f})
                   ->gameObject()
                   .AddComponent<engine::Image>();
  icon->SetRaycastTarget(false);
  view->_iconImg = icon;
  view->_artifactNameText =
      Label(root.transform(), "Name", 44, engine::TextAnchor::MiddleCenter, {0.04f, 0.36f}, {0.96f, 0.5f});
  view->_artifactDescText =
      Label(root.transform(), "Desc", 32, engine::TextAnchor::UpperCenter, {0.07f, 0.05f}, {0.93f, 0.34f});
  ClickCell(root, view, bg);
}

}  // namespace

namespace CellTemplates {

// The battle's squad cell: the shooter on its grade background with its name and price, a counter
// badge per form of its line along the top, and the step marks along the bottom.
void BuildBattleInfoCell(engine::GameObject& root) {
  // The view is added before the parts it refers to, and its two lists are filled by the loops
  // below. UpdateCount relies on their order and on each counter's place under its badge.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({170, 230});
  auto* bg = root.AddComponent<engine::Image>();
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(bg);
  auto* view = root.AddComponent<BattleInfoCellView>();
  view->_bgImg = bg;
  // Makes an image child that lets taps through to the root's button. It is used for the pictures
  // and the step marks.
  const auto image = [](engine::Transform& parent, const char* name, engine::Vector2 min,
                        engine::Vector2 max) {
    auto* made = engine::RectTransform::CreateChild(parent, name, min, max)
                     ->gameObject()
                     .AddComponent<engine::Image>();
    made->SetRaycastTarget(false);
    return made;
  };
  view->_unitImg = image(root.transform(), "Unit", {0.14f, 0.3f}, {0.86f, 0.86f});
  view->_skillImg = image(root.transform(), "Skill", {0.04f, 0.3f}, {0.3f, 0.48f});
  view->_nameText =
      Label(root.transform(), "Name", 24, engine::TextAnchor::MiddleCenter, {0.0f, 0.16f}, {1.0f, 0.3f});
  engine::RectTransform* price =
      engine::RectTransform::CreateChild(root.transform(), "Price", {0.1f, 0.01f}, {0.9f, 0.15f});
  price->gameObject().AddComponent<engine::Image>()->SetColor({0.05f, 0.06f, 0.1f, 0.85f});
  view->_costText = Label(price->transform(), "Cost", 28, engine::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
  // Sets the number of both counters and step marks. UpdateCount matches counter j with form j of
  // the upgrade line; a form beyond the third would have no badge, and a badge without a form
  // stays hidden.
  constexpr int kForms = 3;
  for (int j = 0; j < kForms; ++j) {
    // The badges are 0.3 wide with gaps of 0.03: they start at 0.02, 0.35 and 0.68, and the last
    // one ends at 0.98.
    const float left = 0.02f + 0.33f * static_cast<float>(j);
    engine::RectTransform* badge = engine::RectTransform::CreateChild(
        root.transform(), ("Count" + std::to_string(j)).c_str(), {left, 0.86f}, {left + 0.3f, 1.0f});
    badge->gameObject().AddComponent<engine::Image>()->SetColor(
        j == 0   ? engine::Color{0.35f, 0.65f, 1.0f, 1.0f}
        : j == 1 ? engine::Color{0.75f, 0.35f, 1.0f, 1.0f}
                 : engine::Color{1.0f, 0.8f, 0.25f, 1.0f});
    // The text has to be a direct child of the badge, because the view finds the badge as the
    // text's parent and switches that. Another object in between would leave the coloured badge
    // standing.
    view->_countText.push_back(
        Label(badge->transform(), "Text", 24, engine::TextAnchor::MiddleCenter, {0, 0}, {1, 1}));
    // Hidden from the start, as UpdateCount shows a badge only for a form with units on the field.
    badge->gameObject().SetActive(false);
  }
  for (int i = 0; i < kForms; ++i) {
    // The marks start at 0.62, 0.74 and 0.86, each 0.1 wide, and are stored in the order in which
    // the view lights them.
    const float left = 0.62f + 0.12f * static_cast<float>(i);
    engine::Image* mark =
        image(root.transform(), ("Step" + std::to_string(i)).c_str(), {left, 0.33f}, {left + 0.1f, 0.41f});
    mark->SetColor({1.0f, 0.85f, 0.3f, 1.0f});
    view->_upgradeObjs.push_back(&mark->gameObject());
    mark->gameObject().SetActive(false);
  }
  const engine::Ref<BattleInfoCellView> self(view);
  button->onClick().AddListener([self] {
    if (BattleInfoCellView* cell = self.get()) cell->OnClickCell();
  });
}

// Has to run before a cell is requested by its template name. It only stores the builders; a tree
// is built when a template is used.
void Register() {
  // The draw card's controller and its colour curves.
  engine::RegisterAnimationLoaders();
  engine::RegisterUIAnimatorBindings();
  // The lambda picks the view type for the shared builder and leaves the size at its default of
  // 200 by 200.
  engine::Templates::Register(kBaseItemCell,
                              [](engine::GameObject& root) { BuildItemCell<BaseItemCellView>(root); });
  engine::Templates::Register(kPlanetItemCell,
                              [](engine::GameObject& root) { BuildItemCell<PlanetItemCellView>(root); });
  engine::Templates::Register(kDrawItemCell, BuildDrawItemCell);
  engine::Templates::Register(kDrawRateCell, BuildDrawRateCell);
  engine::Templates::Register(kUnitCostCell, BuildUnitCostCell);
  engine::Templates::Register(kProductItemCell, [](engine::GameObject& root) { BuildProductItemCell(root); });
  engine::Templates::Register(kShopGemCell, BuildShopGemCell);
  engine::Templates::Register(kQuestCell, BuildQuestCell);
  engine::Templates::Register(kAbilityCell, [](engine::GameObject& root) { BuildAbilityCell(root); });
  engine::Templates::Register(kStatisticCell, BuildStatisticCell);
  engine::Templates::Register(kArtifactSelectCell, BuildArtifactSelectCell);
  engine::Templates::Register(kBattleInfoCell, BuildBattleInfoCell);
}

// For a host that builds an item cell into its own template. When the root already has a
// rectangle, its placement is kept; otherwise the cell gets the default size.
BaseItemCellView* BuildBaseItemCell(engine::GameObject& root) {
  return BuildItemCell<BaseItemCellView>(root);
}

// The name hangs outside the cell's rectangle: at 200 by 200 it is 400 wide and runs from 10 to 70
// units below the lower edge. A host has to leave that room, or names run into what lies beneath.
RewardItemCellView* BuildRewardItemCell(engine::GameObject& root) {
  auto* view = BuildItemCell<RewardItemCellView>(root);
  view->_nameText =
      Label(root.transform(), "Name", 36, engine::TextAnchor::UpperCenter, {-0.5f, -0.35f}, {1.5f, -0.05f});
  return view;
}

ProductItemCellView* BuildProductItemCell(engine::GameObject& root) {
  // The cell is taller than the common one, so the icon's anchors change to keep it nearly square:
  // 68 percent of 200 is 136 wide, and 50 percent of 270 is 135 high. With the usual anchors it
  // would be stretched and reach into the price.
  auto* view = BuildItemCell<ProductItemCellView>(root, {200, 270});
  // The icon keeps the square top; the price sits below it.
  view->_itemImg->rectTransform().SetPlacement({0.16f, 0.38f}, {0.84f, 0.88f}, {0, 0}, {0, 0});
  // The count sits on its own backing, which goes with it when nothing is left.
  engine::RectTransform* countBg =
      engine::RectTransform::CreateChild(root.transform(), "CountBg", {0.55f, 0.3f}, {0.98f, 0.44f});
  auto* countImage = countBg->gameObject().AddComponent<engine::Image>();
  countImage->SetColor({0, 0, 0, 0.6f});
  countImage->SetRaycastTarget(false);
  engine::Text* count = view->_cntText.get();
  // The count made by BuildItemCell moves onto the backing. Passing false drops its old world
  // position, and the placement set next stretches it over the new parent. Size and alignment are
  // set anew because they were chosen for the corner of a plain item cell.
  count->transform().SetParent(&countBg->transform(), false);
  count->rectTransform().SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
  count->SetFontSize(30);
  count->SetAlignment(engine::TextAnchor::MiddleCenter);
  engine::RectTransform* price =
      engine::RectTransform::CreateChild(root.transform(), "Price", {0.04f, 0.03f}, {0.96f, 0.27f});
  auto* priceBg = price->gameObject().AddComponent<engine::Image>();
  priceBg->SetColor({0.12f, 0.14f, 0.2f, 0.95f});
  priceBg->SetRaycastTarget(false);
  view->_costText = Label(price->transform(), "Text", 30, engine::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
  // Created last, so it lies over icon, count and price and dims them all. It takes no raycasts,
  // so taps still reach the cell's button, and OnClickCell has to decide what they do.
  engine::RectTransform* cover =
      engine::RectTransform::CreateChild(root.transform(), "SoldOut", {0, 0}, {1, 1});
  auto* coverImage = cover->gameObject().AddComponent<engine::Image>();
  coverImage->SetColor({0.05f, 0.05f, 0.07f, 0.72f});
  coverImage->SetRaycastTarget(false);
  popupparts::Localized(
      *Label(cover->transform(), "Text", 34, engine::TextAnchor::MiddleCenter, {0, 0.3f}, {1, 0.7f}),
      "Popup_SoldOut");
  // The caption is a child of the cover, so switching this one object shows or hides both.
  view->_disableObj = &cover->gameObject();
  return view;
}

// Works for a registered template and for a place in a host's template alike: a rectangle already
// on the root is kept, and only a bare root gets 220 by 275.
AbilityCellView* BuildAbilityCell(engine::GameObject& root) {
  if (root.GetComponent<engine::RectTransform>() == nullptr)
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({220, 275});
  auto* bg = root.AddComponent<engine::Image>();
  auto* view = root.AddComponent<AbilityCellView>();
  view->_bgImg = bg;
  // What a learnt ability shows; an ability not learnt yet is its empty grade background.
  engine::RectTransform* inner =
      engine::RectTransform::CreateChild(root.transform(), "Inner", {0, 0}, {1, 1});
  // Background and button stay on the root, outside this object. Hiding it leaves the cell
  // tappable, so the view itself has to check whether there are details to open.
  view->_innerObj = &inner->gameObject();
  auto* icon = engine::RectTransform::CreateChild(inner->transform(), "Icon", {0.15f, 0.3f}, {0.85f, 0.86f})
                   ->gameObject()
                   .AddComponent<engine::Image>();
  icon->SetRaycastTarget(false);
  view->_iconImg = icon;
  view->_lvText =
      Label(inner->transform(), "Level", 30, engine::TextAnchor::UpperLeft, {0.06f, 0.86f}, {0.94f, 0.98f});
  view->_nameText =
      Label(inner->transform(), "Name", 30, engine::TextAnchor::MiddleCenter, {0, 0.04f}, {1, 0.28f});
  ClickCell(root, view, bg);
  return view;
}

// Has no default size, unlike the other cells built here: the host is expected to place the root,
// and a rectangle added here is left as created.
MonthlyCardCellView* BuildMonthlyCardCell(engine::GameObject& root) {
  auto* rect = root.GetComponent<engine::RectTransform>();
  if (rect == nullptr) rect = root.AddComponent<engine::RectTransform>();
  auto* bg = root.AddComponent<engine::Image>();
  bg->SetColor({0.16f, 0.19f, 0.27f, 1});
  auto* view = root.AddComponent<MonthlyCardCellView>();
  auto* icon = engine::RectTransform::CreateChild(root.transform(), "Icon", {0.04f, 0.45f}, {0.24f, 0.92f})
                   ->gameObject()
                   .AddComponent<engine::Image>();
  icon->SetRaycastTarget(false);
  view->_activeIconImg = icon;
  view->_activeText =
      Label(root.transform(), "State", 36, engine::TextAnchor::MiddleCenter, {0.02f, 0.3f}, {0.26f, 0.44f});
  // Three dots side by side, each 0.04 wide with gaps of 0.02, starting at 0.07, 0.13 and 0.19.
  // They are stored from left to right and centred under the state text, which spans 0.02 to 0.26
  // like the column they belong to.
  for (int i = 0; i < 3; ++i) {
    const float x = 0.07f + 0.06f * static_cast<float>(i);
    auto* dot = engine::RectTransform::CreateChild(root.transform(), "Dot", {x, 0.12f}, {x + 0.04f, 0.24f})
                    ->gameObject()
                    .AddComponent<engine::Image>();
    dot->SetRaycastTarget(false);
    view->_activeDotImg.emplace_back(dot);
  }
  view->_instantReceiveText =
      Label(root.transform(), "Instant", 34, engine::TextAnchor::MiddleLeft, {0.3f, 0.66f}, {0.98f, 0.9f});
  view->_dailyReceiveText =
      Label(root.transform(), "Daily", 34, engine::TextAnchor::MiddleLeft, {0.3f, 0.4f}, {0.98f, 0.64f});
  view->_timeText =
      Label(root.transform(), "Time", 32, engine::TextAnchor::MiddleLeft, {0.3f, 0.08f}, {0.64f, 0.36f});
  engine::RectTransform* price =
      engine::RectTransform::CreateChild(root.transform(), "Price", {0.66f, 0.08f}, {0.96f, 0.36f});
  auto* priceBg = price->gameObject().AddComponent<engine::Image>();
  priceBg->SetColor({0.25f, 0.6f, 0.35f, 1});
  view->_costText = Label(price->transform(), "Text", 36, engine::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
  // Only the price plate gets the button, with its own image as the target. The rest of the card
  // has no click handler, so a tap on the icon or the texts does not run OnClickCell.
  ClickCell(price->gameObject(), view, priceBg);
  return view;
}

}  // namespace CellTemplates
