/*
 * Shows one unit with its level, stars, power and prices, lets the player level it up or star it
 * up, and opens a second popup for its skill. Bind builds the controls in code and wires the
 * buttons. On injection SetData reads the tables and the player's data and fills the controls; a
 * successful level-up or star-up calls it again, so the figures shown come from that one method.
 * The two frames share one place, and OnClickTab keeps one of them shown. The skill popup is a
 * simple view of the table row handed to it.
 */
#include "popups/UnitInfoPopup.h"

#include "app/LocalizeManager.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/ui/Canvas.h"
#include "framework/Util.h"
#include "popups/GuideSteps.h"
#include "popups/PopupManager.h"
#include "popups/PopupParts.h"
#include "tables/TableExpData.h"
#include "tables/TableGrowthData.h"
#include "tables/TableItemData.h"
#include "tables/TableStarUpData.h"
#include "tables/TableUnitStatData.h"
#include "tables/TableUpgradeGroupData.h"
#include "tables/generated/TableAccess_TableExp.h"
#include "tables/generated/TableAccess_TableGrowth.h"
#include "tables/generated/TableAccess_TableStarUp.h"
#include "tables/generated/TableAccess_TableUnitStat.h"
#include "tables/generated/TableAccess_TableUpgradeGroup.h"
#include "ui/cells/UnitPower.h"
#include "ui/screens/TabUI.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"

namespace {

using namespace Tamborel::Table;

// Both kinds of step are priced in the same Exp table; the category tells them apart.
constexpr int kLevelUpCategory = 0;
constexpr int kStarUpCategory = 1;
// The marks drawn in a row, not the number of star-up steps, which comes from the unit's Growth
// row.
constexpr int kStarCount = 5;

// Scans the rows for the price of the step that leaves curLv. Null means the table is missing or
// holds no such row, and callers must treat it as a step without a price. The returned row stays
// in the table's dictionary.
const TableExpData* FindExp(int category, int curLv) {
  const auto* rows = TableAccess::GetTableExpDictionary();
  if (rows == nullptr) return nullptr;
  for (const auto& [key, row] : *rows)
    if (row.category() == category && row.curLv() == curLv) return &row;
  return nullptr;
}

// A skill's Item row carries the skill's key, not the unit's: the unit names its skill in its UnitStat
// row. Matching the unit key itself would find no row, leaving the skill icon blank and its button dead.
const TableItemData* SkillItemRow(const std::string& unitKey) {
  const TableUnitStatData* stat = TableAccess::GetTableUnitStatData(unitKey);
  // A unit without a stat row or without a skill gives null, which leaves a default sprite on the
  // button and makes a click do nothing.
  if (stat == nullptr || stat->skill().empty()) return nullptr;
  return UnitPower::FirstItemRow(stat->skill(), ItemType::Skill);
}

// With 120 coins against a price of 100 the text is white, and with 80 it is red.
std::string Colored(const std::string& text, bool covered) {
  return std::string("<color=#") + (covered ? "FFFFFF" : "FF0000") + ">" + text + "</color>";
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.get()) target->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* target = text.get()) target->SetText(value);
}

// Hides the panel around a text. Bind therefore gives each price a panel of its own; a text placed
// directly in the frame would take the whole frame with it.
void ShowParent(const engine::Ref<engine::Text>& text, bool shown) {
  if (engine::Text* target = text.get())
    if (engine::Transform* parent = target->transform().parent()) parent->gameObject().SetActive(shown);
}

// Adds a child whose corners are given as fractions of its parent. A colour adds an image that
// ignores presses, so a caller that makes a button of the area has to turn them on again.
engine::RectTransform* Area(engine::Transform& parent, const char* name, engine::Vector2 min,
                            engine::Vector2 max, std::optional<engine::Color> color = std::nullopt) {
  engine::GameObject* object = engine::GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetPlacement(min, max, {0, 0}, {0, 0});
  if (color) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(*color);
    image->SetRaycastTarget(false);
  }
  return rect;
}

engine::GameObject* Dot(engine::Transform& parent) {
  engine::RectTransform* dot =
      Area(parent, "RedDot", {0.88f, 0.7f}, {0.98f, 0.98f}, engine::Color{0.9f, 0.15f, 0.15f, 1});
  return &dot->gameObject();
}

// A row of star marks between x0 and x1 of `parent`.
std::vector<engine::Ref<engine::GameObject>> Stars(engine::Transform& parent, const char* name, float x0,
                                                   float x1, float y0, float y1) {
  engine::RectTransform* row = Area(parent, name, {x0, y0}, {x1, y1});
  std::vector<engine::Ref<engine::GameObject>> stars;
  // Five marks take 0.2 of the row each, less a gap of 0.02 on both sides: the mark at index 1
  // runs from 0.22 to 0.38.
  const float step = 1.0f / kStarCount;
  for (int i = 0; i < kStarCount; ++i) {
    const float left = step * static_cast<float>(i);
    stars.emplace_back(&Area(row->transform(), "Star", {left + 0.02f, 0}, {left + step - 0.02f, 1},
                             engine::Color{1.0f, 0.82f, 0.2f, 1})
                            ->gameObject());
  }
  return stars;
}

// Keeps a copy of the Ref in the listener and looks the view up at each click, so a click after
// the view is gone does nothing.
template <class F>
void OnClick(engine::Button* button, const engine::Ref<UnitInfoPopupView>& self, F action) {
  button->onClick().AddListener([self, action] {
    if (UnitInfoPopupView* view = self.get()) action(*view);
  });
}

}  // namespace

IPopupModel* UnitInfoPopupModel::Create(const PopupArgs& args) {
  return ReadArg(args, 0, ShooterKey) ? this : nullptr;
}

UnitInfoPopupViewModel::UnitInfoPopupViewModel(std::shared_ptr<UnitInfoPopupModel> model,
                                               std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<UnitInfoPopupView>("UnitInfoPopup");
}

// Lays out the popup under the panel's body and stores references to the parts that change later.
// It knows neither the unit nor the player's data, so SetData has to fill those in.
void UnitInfoPopupView::Bind(UnitInfoPopupView& view, const PopupPanel& panel) {
  using popupparts::Text;
  engine::Transform& body = panel.body->transform();
  panel.grid->gameObject().SetActive(false);
  panel.okButton->gameObject().SetActive(false);
  view.SetCloseButton(panel.closeButton);
  view._nameText = panel.title;
  panel.desc->rectTransform().SetPlacement({0.05f, 0.8f}, {0.95f, 0.86f}, {0, 0}, {0, 0});
  panel.desc->SetFontSize(32);
  view._descText = panel.desc;
  const engine::Ref<UnitInfoPopupView> self(&view);

  // The portrait on the left, the figures on the right.
  engine::RectTransform* portrait =
      Area(body, "Portrait", {0.05f, 0.52f}, {0.45f, 0.79f}, engine::Color{0.2f, 0.24f, 0.32f, 1});
  auto* unit = Area(portrait->transform(), "Unit", {0.1f, 0.16f}, {0.9f, 0.9f})
                   ->gameObject()
                   .AddComponent<engine::Image>();
  unit->SetRaycastTarget(false);
  view._unitImg = unit;
  auto* icon = Area(portrait->transform(), "Icon", {0.02f, 0.78f}, {0.2f, 0.98f})
                   ->gameObject()
                   .AddComponent<engine::Image>();
  icon->SetRaycastTarget(false);
  view._iconImg = icon;
  view._levelText = Text(portrait->transform(), "Level", 34, {0.22f, 0.84f}, {0.98f, 0.98f});
  engine::RectTransform* curStars = Area(portrait->transform(), "CurStars", {0.1f, 0.02f}, {0.9f, 0.14f});
  view._curStarObjs = Stars(curStars->transform(), "Row", 0, 1, 0, 1);
  view._powerText = Text(body, "Power", 48, {0.5f, 0.72f}, {0.95f, 0.79f});
  view._hpText = Text(body, "Hp", 36, {0.5f, 0.66f}, {0.95f, 0.71f});
  view._dpmText = Text(body, "Atk", 36, {0.5f, 0.61f}, {0.95f, 0.66f});
  view._costText = Text(body, "Cost", 32, {0.5f, 0.56f}, {0.95f, 0.61f});
  engine::Button* skill =
      popupparts::Button(body, "SkillButton", "", popupparts::kNeutral, {0.86f, 0.53f}, {90, 90});
  // The button's own image doubles as the skill icon, so SetData changes the button's look when it
  // sets the sprite.
  view._skillImg = skill->gameObject().GetComponent<engine::Image>();
  OnClick(skill, self, [](UnitInfoPopupView& v) { v.OnClickSkill(); });

  // Level-up: the two prices and the button.
  engine::RectTransform* upgrade =
      Area(body, "UpgradeFrame", {0.05f, 0.16f}, {0.95f, 0.43f}, engine::Color{0.17f, 0.2f, 0.27f, 1});
  // This frame and the star-up frame cover the same area, 0.05 to 0.95 across and 0.16 to 0.43 up,
  // so only one may be shown at a time.
  view._upgradeFrame = &upgrade->gameObject();
  engine::Transform& up = upgrade->transform();
  view._levelNumText = Text(up, "LevelNum", 64, {0.05f, 0.55f}, {0.3f, 0.95f});
  view._costMainText =
      Text(Area(up, "CoinPanel", {0.32f, 0.6f}, {0.95f, 0.92f})->transform(), "Text", 38, {0, 0}, {1, 1});
  view._costSubText =
      Text(Area(up, "PromotePanel", {0.32f, 0.32f}, {0.95f, 0.6f})->transform(), "Text", 38, {0, 0}, {1, 1});
  view._promoteObj =
      &Area(up, "Promote", {0.05f, 0.35f}, {0.3f, 0.5f}, engine::Color{0.6f, 0.4f, 0.9f, 1})->gameObject();
  // SetData hides the button through its parent, so this panel must hold nothing but the button.
  engine::RectTransform* buttonPanel = Area(up, "ButtonPanel", {0.3f, 0.04f}, {0.7f, 0.3f});
  // The caption changes with the step (level-up or promotion), so it is no fixed localised label.
  engine::RectTransform* upgradeRect =
      Area(buttonPanel->transform(), "UpgradeBtn", {0, 0}, {1, 1}, popupparts::kGo);
  auto* upgradeImage = upgradeRect->gameObject().GetComponent<engine::Image>();
  // Area turned presses off for its image; the button needs them back to be clicked.
  upgradeImage->SetRaycastTarget(true);
  auto* upgradeButton = upgradeRect->gameObject().AddComponent<engine::Button>();
  upgradeButton->SetTargetGraphic(upgradeImage);
  view._btnText = Text(upgradeRect->transform(), "Label", 40, {0, 0}, {1, 1});
  view._upgradeBtnRedDotObj = Dot(upgradeButton->transform());
  view.UpgradeBtn = upgradeButton;
  OnClick(upgradeButton, self, [](UnitInfoPopupView& v) { v.OnClickUpgrade(); });

  // Star-up: the stars before and after the next step, its description and the copies.
  engine::RectTransform* starUp =
      Area(body, "StarUpFrame", {0.05f, 0.16f}, {0.95f, 0.43f}, engine::Color{0.17f, 0.2f, 0.27f, 1});
  view._starUpFrame = &starUp->gameObject();
  // UpFrame and MaxFrame fill the same space, and SetData shows one or the other by whether a step
  // is left.
  engine::RectTransform* upFrame = Area(starUp->transform(), "UpFrame", {0, 0}, {1, 1});
  view._upFrame = &upFrame->gameObject();
  engine::RectTransform* prev = Area(upFrame->transform(), "PrevStars", {0.05f, 0.72f}, {0.45f, 0.92f});
  view._prevStarObjs = Stars(prev->transform(), "Row", 0, 1, 0, 1);
  view._nextStarObjs = Stars(upFrame->transform(), "NextStars", 0.55f, 0.95f, 0.72f, 0.92f);
  view._starUpText = Text(upFrame->transform(), "Desc", 32, {0.05f, 0.45f}, {0.95f, 0.7f});
  view._starText = Text(upFrame->transform(), "Copies", 40, {0.05f, 0.3f}, {0.95f, 0.45f});
  engine::Button* starButton = popupparts::Button(upFrame->transform(), "StarUpBtn", "PopupSquadInfo004",
                                                  popupparts::kGo, {0.5f, 0.15f}, {400, 100});
  view._starUpBtnRedDotObj = Dot(starButton->transform());
  OnClick(starButton, self, [](UnitInfoPopupView& v) { v.OnClickStarUp(); });
  engine::RectTransform* maxFrame = Area(starUp->transform(), "MaxFrame", {0, 0}, {1, 1});
  popupparts::Localized(*Text(maxFrame->transform(), "Text", 44, {0, 0}, {1, 1}), "PopupSquadInfo005");
  view._maxFrame = &maxFrame->gameObject();

  // The two tabs.
  const auto tab = [&](const char* name, float x, int index, engine::Ref<engine::Image>& image,
                       engine::Ref<engine::GameObject>& active, engine::Ref<engine::GameObject>& dot) {
    engine::Button* button =
        popupparts::Button(body, name, index == 0 ? "PopupSquadInfo000" : "PopupSquadInfo001",
                           popupparts::kNeutral, {x, 0.475f}, {420, 90});
    image = button->gameObject().GetComponent<engine::Image>();
    // The tab's sprite carries its colour (selected or not).
    image->SetColor({1, 1, 1, 1});
    active = &Area(button->transform(), "Active", {0, 0}, {1, 0.08f}, engine::Color{1.0f, 0.85f, 0.3f, 1})
                  ->gameObject();
    dot = Dot(button->transform());
    // The index is captured by value because the listener outlives this call.
    OnClick(button, self, [index](UnitInfoPopupView& v) { v.OnClickTab(index); });
  };
  tab("UpgradeTab", 0.27f, 0, view._upgradeTabImg, view._upgradeActiveObj, view._upgradeRedDotObj);
  tab("StarUpTab", 0.73f, 1, view._starUpTabImg, view._starUpActiveObj, view._starUpRedDotObj);

  // Both anchors are the same, so this is a point with no size, near the middle of the portrait,
  // which spans 0.05 to 0.45 across. The level-up effect takes its position.
  view._effectRoot = Area(body, "EffectRoot", {0.25f, 0.65f}, {0.25f, 0.65f});
}

// Returns a reference, so the fallback for a missing view model has to be a static string; a local
// one would be gone on return.
const std::string& UnitInfoPopupView::Key() const {
  static const std::string none;
  const auto* viewModel = ViewModelAs<UnitInfoPopupViewModel>();
  return viewModel != nullptr ? viewModel->ShooterKey() : none;
}

// Opens the level-up side and lifts the lock. The figures need the container, so they wait for
// InjectViewModel.
void UnitInfoPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  Show(_upgradeActiveObj, true);
  Show(_upgradeFrame, true);
  Show(_starUpActiveObj, false);
  Show(_starUpFrame, false);
  if (_viewModel) _viewModel->SetLock(false);
}

// The base call comes first because SetData reads _container, which this class does not set
// itself. OnClickTab follows to give both tabs their sprites and positions, which SetData leaves
// alone.
void UnitInfoPopupView::InjectViewModel(engine::IObjectResolver& container) {
  BasePopupView::InjectViewModel(container);
  SetTab(false, false, true);
  SetData();
  OnClickTab(0);
  // The level-up guide's second half: the talk, then the level-up button; the guide is done once the
  // focus closes.
  auto* profile = container.TryResolve<UserDataDefault>();
  PopupManager* popups = PopupManager::From(&container);
  if (profile == nullptr || popups == nullptr || profile->CurGuideType() != NewGuideType::UnitLevelUp) return;
  // The callback runs later, so it keeps a handle and resolves the profile again instead of
  // holding on to the container or the profile pointer.
  const engine::ResolverRef scope = container.Handle();
  GuideSteps::TalkThenFocus(
      *popups, "TutorialOutgame006", UpgradeBtn,
      [scope] {
        engine::IObjectResolver* resolver = scope.get();
        if (auto* guided = resolver != nullptr ? resolver->TryResolve<UserDataDefault>() : nullptr)
          guided->CompleteNewGuide(NewGuideType::UnitLevelUp);
      },
      destroyCancellationToken());
}

void UnitInfoPopupView::OnExit() {
  // A star-up spends copies, not coins: the unit tab's dot is looked at again.
  engine::IObjectResolver* const container = _container.get();
  if (TabUI* tabs = container != nullptr ? container->TryResolve<TabUI>() : nullptr) tabs->UnitRedDot();
  SetTab(true, false, true);
  BasePopupView::OnExit();
}

// Fills the popup from the tables and the player's data, starting over each time, so it can be
// called again after a change. Without the roster or the profile it leaves the display as it was.
void UnitInfoPopupView::SetData() {
  engine::IObjectResolver* container = _container.get();
  auto* roster = container != nullptr ? container->TryResolve<UserDataItem>() : nullptr;
  auto* profile = container != nullptr ? container->TryResolve<UserDataDefault>() : nullptr;
  if (roster == nullptr || profile == nullptr) return;
  const std::string& key = Key();

  // Without an item row the name, description and portrait keep what they had, while the rest is
  // still filled in.
  if (const TableItemData* row = UnitPower::FirstItemRow(key)) {
    const auto sprite = ResourceManager::GetSprite(row->icon());
    if (engine::Image* icon = _iconImg.get()) icon->SetSprite(sprite);
    if (engine::Image* unit = _unitImg.get()) unit->SetSprite(sprite);
    SetText(_nameText, LocalizeManagerExtension::Localize(row->name()));
    SetText(_descText, LocalizeManagerExtension::Localize(row->desc()));
  }
  // A unit with no entry in the roster counts as level 0, star 0 and no copies, so its figures can
  // still be shown.
  const ShooterData* shooter = roster->GetShooterData(key);
  const int level = shooter != nullptr ? shooter->Level() : 0;
  const int star = shooter != nullptr ? shooter->UpgradeLevel() : 0;
  const int copies = shooter != nullptr ? shooter->Count() : 0;
  // Levels are stored from 0 and shown from 1: a stored 4 reads as "Lv 5".
  SetText(_levelText, "Lv " + std::to_string(level + 1));
  SetText(_levelNumText, std::to_string(level + 1));

  const TableItemData* skill = SkillItemRow(key);
  if (engine::Image* image = _skillImg.get())
    image->SetSprite(
        ResourceManager::GetSprite(skill != nullptr && !skill->icon().empty() ? skill->icon() : "ui_btn_5"));

  const TableExpData* levelRow = FindExp(kLevelUpCategory, level);
  const TableExpData* starRow = FindExp(kStarUpCategory, star);
  // A step that also has a second cost is a promotion, which changes the caption and shows the
  // second price and its mark.
  const bool promotion = levelRow != nullptr && levelRow->costSub() > 0;
  SetText(_btnText,
          LocalizeManagerExtension::Localize(promotion ? "PopupSquadInfo003" : "PopupSquadInfo002"));
  // The button goes when the row's main cost is 0; a missing row leaves it in place.
  if (engine::Button* button = UpgradeBtn.get())
    if (engine::Transform* panel = button->transform().parent())
      panel->gameObject().SetActive(levelRow == nullptr || levelRow->costMain() != 0);
  const auto balance = [profile](ResourceType type) {
    const auto* value = profile->GetResource(type);
    return value != nullptr ? value->Value() : 0;
  };
  const int coins = balance(ResourceType::Coin);
  const int promote = balance(ResourceType::PromoteCost);
  ShowParent(_costMainText, levelRow != nullptr && levelRow->costMain() > 0);
  SetText(_costMainText, levelRow == nullptr
                             ? std::string()
                             : Colored(std::to_string(coins) + "/" + std::to_string(levelRow->costMain()),
                                       coins >= levelRow->costMain()));
  ShowParent(_costSubText, promotion);
  Show(_promoteObj, promotion);
  SetText(_costSubText, levelRow == nullptr
                            ? std::string()
                            : Colored(std::to_string(promote) + "/" + std::to_string(levelRow->costSub()),
                                      promote >= levelRow->costSub()));
  const TableGrowthData* growth = TableAccess::GetTableGrowthData(key);
  // A unit without growth data has 0 steps, so it is shown as being at the maximum.
  const int steps = growth != nullptr ? static_cast<int>(growth->starUps().size()) : 0;
  if (starRow != nullptr) {
    // Only a unit in the roster can be marked as short of copies; one without an entry shows a
    // white 0. With 3 copies against a price of 10, the 3 takes the warning colour.
    const bool short_ = shooter != nullptr && copies < starRow->costMain();
    SetText(_starText, std::string("<color=#") + (short_ ? "FF215D" : "FFFFFF") + ">" +
                           std::to_string(copies) + "</color><size=70%>/</size>" +
                           std::to_string(starRow->costMain()));
  } else {
    // Without the step's price there is nothing to count copies against; below the last step that is
    // a content fault.
    if (star < steps)
      engine::Debug::LogWarning("UnitInfoPopup: no star-up price for " + key + " at star level " +
                                std::to_string(star));
    SetText(_starText, std::string());
  }

  const StatDataMap<StatType> modifiers = UnitPower::GrowthModifiers(key, level, star);
  // The star level is also the index of the next step, so star 0 reads entry 0. The test against
  // steps keeps the index in range; at the maximum the old text stays, but its frame is hidden.
  if (growth != nullptr && star < steps) {
    if (const TableStarUpData* next = TableAccess::GetTableStarUpData(growth->starUps()[star]))
      SetText(_starUpText, LocalizeManagerExtension::Localize(next->desc()));
  }
  const UnitPower::Figures figures = UnitPower::Compute(key, modifiers);
  SetText(_hpText, LocalizeManagerExtension::Localize("StatUnit001") + " " +
                       Tamborel::Util::FormatN0(Tamborel::Util::ToIntRound(figures.hp)));
  SetText(_dpmText, LocalizeManagerExtension::Localize("StatUnit000") + " " +
                        Tamborel::Util::FormatN0(Tamborel::Util::ToIntRound(figures.atk)));
  // The power is raised to at least 0 before the cast, because a negative int turned into uint64_t
  // becomes a huge number: -1 would give 18446744073709551615.
  SetText(_powerText,
          LocalizeManagerExtension::FormatNumber(static_cast<uint64_t>(std::max(figures.power, 0))));
  const TableUpgradeGroupData* price = TableAccess::GetTableUpgradeGroupData(key);
  SetText(_costText, LocalizeManagerExtension::Localize("Common033") + ": " +
                         (price != nullptr ? std::to_string(price->cost()) : std::string("-")));

  // One answer drives two dots each: the one on the tab and the one on the button inside its
  // frame.
  const bool canLevel = roster->IsAvailableLevelUp(key);
  const bool canStar = roster->IsAvailableUpgrade(key);
  Show(_upgradeRedDotObj, canLevel);
  Show(_upgradeBtnRedDotObj, canLevel);
  Show(_starUpRedDotObj, canStar);
  Show(_starUpBtnRedDotObj, canStar);
  Show(_upFrame, star < steps);
  Show(_maxFrame, star >= steps);
  UpdateStar(star);
}

// Stars are counted from 0 as well, so mark 0 is shown even at star 0. At star 2 the current rows
// show 3 marks and the next row 4; a value past the last mark simply shows the full row.
void UnitInfoPopupView::UpdateStar(int star) {
  const auto show = [](std::vector<engine::Ref<engine::GameObject>>& stars, int last) {
    for (size_t i = 0; i < stars.size(); ++i) Show(stars[i], static_cast<int>(i) <= last);
  };
  show(_curStarObjs, star);
  show(_prevStarObjs, star);
  show(_nextStarObjs, star + 1);
}

// Sets both tabs fully on each click, so pressing the open tab again changes nothing. The position
// is set, not added to, so the shift of -70 does not build up.
void UnitInfoPopupView::OnClickTab(int index) {
  Show(_upgradeActiveObj, index == 0);
  Show(_upgradeFrame, index == 0);
  Show(_starUpActiveObj, index == 1);
  Show(_starUpFrame, index == 1);
  const auto look = [](const engine::Ref<engine::Image>& tab, bool selected) {
    engine::Image* image = tab.get();
    if (image == nullptr) return;
    image->SetSprite(ResourceManager::GetSprite(selected ? "ui_btn_9" : "ui_btn_13"));
    image->rectTransform().SetAnchoredPosition(selected ? engine::Vector2{0, -70} : engine::Vector2{0, 0});
  };
  look(_upgradeTabImg, index == 0);
  look(_starUpTabImg, index == 1);
}

void UnitInfoPopupView::OnClickUpgrade() {
  engine::IObjectResolver* container = _container.get();
  auto* roster = container != nullptr ? container->TryResolve<UserDataItem>() : nullptr;
  if (roster == nullptr || !roster->LevelUp(Key())) return;
  // Comes before the effect lookups, since those may return early and the new level must show all
  // the same.
  SetData();
  PopupManager* popups = PopupManager::From(container);
  Pool* pool = PoolManager::UIPool();
  engine::Canvas* canvas = popups != nullptr ? popups->Canvas() : nullptr;
  engine::RectTransform* root = _effectRoot.get();
  if (pool == nullptr || canvas == nullptr) return;
  // The effect hangs under the popups' canvas rather than in this view, so its place has to be
  // copied from _effectRoot.
  if (auto* effect = pool->Get<AutoRelease>("Fx_LevelUP", &canvas->transform(), {})) {
    if (root != nullptr) effect->transform().SetPosition(root->transform().position());
    effect->StartRelease();
  }
}

void UnitInfoPopupView::OnClickStarUp() {
  engine::IObjectResolver* container = _container.get();
  auto* roster = container != nullptr ? container->TryResolve<UserDataItem>() : nullptr;
  if (roster != nullptr && roster->UpgradeLevel(Key())) SetData();
}

// Looks the row up in the same way as SetData did for the icon, so the popup opened matches the
// picture pressed.
void UnitInfoPopupView::OnClickSkill() {
  const TableItemData* skill = SkillItemRow(Key());
  PopupManager* popups = PopupManager::From(_container.get());
  if (skill == nullptr || popups == nullptr) return;
  auto model = std::make_shared<SkillInfoPopupModel>();
  if (model->Create({skill}) == nullptr) return;
  popups->AddPopup<SkillInfoPopupView>(std::make_shared<SkillInfoPopupViewModel>(std::move(model)));
}

// --- skill info ---

IPopupModel* SkillInfoPopupModel::Create(const PopupArgs& args) {
  return ReadArg(args, 0, SkillItemData) ? this : nullptr;
}

SkillInfoPopupViewModel::SkillInfoPopupViewModel(std::shared_ptr<SkillInfoPopupModel> model,
                                                 std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<SkillInfoPopupView>("SkillInfoPopup");
}

// Reuses the shared panel's title and description and adds just the icon. The description ends at
// 0.55, below the icon, which begins at 0.58.
void SkillInfoPopupView::Bind(SkillInfoPopupView& view, const PopupPanel& panel) {
  panel.grid->gameObject().SetActive(false);
  panel.okButton->gameObject().SetActive(false);
  view.SetCloseButton(panel.closeButton);
  view._nameText = panel.title;
  panel.desc->rectTransform().SetPlacement({0.05f, 0.25f}, {0.95f, 0.55f}, {0, 0}, {0, 0});
  view._descText = panel.desc;
  auto* icon = Area(panel.body->transform(), "Icon", {0.4f, 0.58f}, {0.6f, 0.82f})
                   ->gameObject()
                   .AddComponent<engine::Image>();
  icon->SetRaycastTarget(false);
  view._iconImg = icon;
}

// Needs no container, because the table row came with the model, so everything is filled here.
// With a null row the texts stay as they were, but the lock is still lifted and the popup can be
// closed.
void SkillInfoPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  const auto* viewModel = ViewModelAs<SkillInfoPopupViewModel>();
  if (const TableItemData* row = viewModel != nullptr ? viewModel->SkillItemData() : nullptr) {
    if (engine::Image* icon = _iconImg.get()) icon->SetSprite(ResourceManager::GetSprite(row->icon()));
    SetText(_nameText, LocalizeManagerExtension::Localize(row->name()));
    SetText(_descText, LocalizeManagerExtension::Localize(row->desc()));
  }
  if (_viewModel) _viewModel->SetLock(false);
}
