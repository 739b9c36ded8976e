/*
 * Runs the recruiting page, from paying for a draw to rolling and granting its items, together
 * with the guide that teaches it. InjectViewModel hands the resolver to the view model, subscribes
 * the texts to the user data and calls ResetDrawBtn, which gives each button the table row it will
 * draw. A press travels from DrawButton through OnClickDraw to OnDrawItem, which takes the payment
 * and then calls Reward. The completion leads back to ResetDrawBtn, so prices and red dots match
 * the new balances. Payments, adverts and guide steps can outlast the popup, so they hold handles
 * and look them up again after waiting.
 */
#include "popups/ItemDrawPopup.h"

#include <vector>

#include "app/AdsManager.h"
#include "app/ItemProcessor.h"
#include "app/LocalizeManager.h"
#include "app/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Waits.h"
#include "engine/ui/RectTransform.h"
#include "popups/DrawItemListPopup.h"
#include "popups/DrawRatePopup.h"
#include "popups/MarketListPopup.h"
#include "popups/PopupManager.h"
#include "popups/PopupParts.h"
#include "popups/PopupTemplates.h"
#include "popups/UnlockItemPopup.h"
#include "tables/TableDefineData.h"
#include "tables/TableDrawItemData.h"
#include "tables/TableDrawRuleData.h"
#include "tables/TableDropItemData.h"
#include "tables/generated/TableAccess_TableDefine.h"
#include "tables/generated/TableAccess_TableDrawItem.h"
#include "tables/generated/TableAccess_TableDrawRule.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableItemKeys.h"
#include "ui/screens/LobbyGuide.h"
#include "ui/screens/TabUI.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataShop.h"

using Tamborel::Table::TableDrawItemData;
using Tamborel::Table::TableDrawRuleData;
namespace TableAccess = Tamborel::Table::TableAccess;

namespace {

// The draw-point balance from which the draw-point draw shows its red dot.
constexpr int kDrawCostRedDot = 10;
// Added to a category to reach its substitutes: the fallback for a row of category 1 with index 2
// is the row of category 101 with index 2.
constexpr int kFallbackCategoryOffset = 100;
constexpr float kGuideFocusDelay = 0.5f;
// The index of the draw button the recruiting guide has the player press.
constexpr int kGuideButton = 1;

// The rows of `category`, in table order.
std::vector<const TableDrawItemData*> CategoryRows(int category) {
  // The pointers lead into the table itself, not to copies, so buttons and pending payments can
  // keep them after this vector is gone.
  std::vector<const TableDrawItemData*> rows;
  const auto* table = TableAccess::GetTableDrawItemDictionary();
  if (table == nullptr) return rows;
  for (const auto& [key, row] : *table) {
    if (row.category() == category) rows.push_back(&row);
  }
  return rows;
}

// The row a player who cannot pay for `row` draws instead: the first of the fallback category at the
// same index that can draw; null when there is none.
const TableDrawItemData* FallbackRow(const TableDrawItemData& row) {
  // Index pairs the two rows, not their position in the table, so a gap in the fallback category
  // does not shift the others.
  for (const TableDrawItemData* other : CategoryRows(row.category() + kFallbackCategoryOffset)) {
    if (other->index() == row.index() && other->IsDrawable()) return other;
  }
  return nullptr;
}

// The guaranteed-draw rule of `level`: null when no row has it or its drop cannot roll.
const TableDrawRuleData* RuleRow(int level) {
  const auto* table = TableAccess::GetTableDrawRuleDictionary();
  if (table == nullptr) return nullptr;
  for (const auto& [key, row] : *table) {
    // The first row with the level decides: if it cannot roll, the search stops with null instead
    // of trying later rows.
    if (row.level() == level) return row.IsRollable() ? &row : nullptr;
  }
  return nullptr;
}

// Whether the rule gives the `count`-th drawn item: always at its maxCnt, one chance in two between
// minCnt and maxCnt.
bool RuleApplies(const TableDrawRuleData& rule, int count) {
  // With minCnt 5 and maxCnt 10, counts 1 to 4 never get the rule, 5 to 9 get it on a random value
  // of 50 or more, and 10 gets it without a random roll. From 11 on it no longer applies.
  if (count == rule.maxCnt()) return true;
  return count >= rule.minCnt() && count <= rule.maxCnt() && engine::Random::Range(0, 100) >= 50;
}

// An empty or expired handle is skipped, so subscriptions can call this after the text has been
// destroyed.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* shown = text.get()) shown->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.get()) target->SetActive(shown);
}

// The button must have a child named "Label" that carries a Text; neither lookup is checked. It is
// meant for buttons made by ButtonWithCaption.
engine::Text* Caption(engine::Button& button) {
  return button.transform().Find("Label")->gameObject().GetComponent<engine::Text>();
}

// The listener holds a handle to the view instead of a plain pointer, so a press that arrives
// after the view is gone does nothing.
template <class F>
void OnClick(engine::Button* button, const engine::Ref<ItemDrawPopupView>& self, F action) {
  button->onClick().AddListener([self, action] {
    if (ItemDrawPopupView* view = self.get()) action(*view);
  });
}

// Gems may fall short: UseGem then offers the shop first and answers once that has closed.
engine::Task<> PayGemsAndDraw(std::shared_ptr<ItemDrawPopupViewModel> viewModel, const TableDrawItemData* row,
                              UserDataDefault* defaults, std::function<void()> done) {
  // The parameters are taken by value because the coroutine goes on after its caller has returned.
  // Reward runs only when the gems were paid, while done runs either way, as the balance may have
  // changed in the shop.
  if (co_await defaults->UseGem(row->drawCost())) viewModel->Reward(*row);
  done();
}

// The wait also ends when the popup manager is gone, otherwise the guide would hang after the
// lobby closes. A popup that has not opened yet counts as closed, so callers must first give it
// time to appear.
template <class ViewModel>
engine::Wait WhileOpen(engine::ResolverRef container) {
  return engine::WaitUntil([container] {
    PopupManager* popups = PopupManager::From(container.get());
    return popups == nullptr || !popups->IsAlreadyPopup<ViewModel>();
  });
}

// The manager is looked up again after the wait, since the scope may have ended during those two
// frames.
engine::Task<> BlockInputFor2Frames(engine::ResolverRef container) {
  if (PopupManager* popups = PopupManager::From(container.get())) popups->SetInvisibleBlock(true);
  co_await engine::DelayFrame(2);
  if (PopupManager* popups = PopupManager::From(container.get())) popups->SetInvisibleBlock(false);
}

}  // namespace

// Null tells the caller that the category argument is missing or unreadable, so no popup should be
// built from this model.
IPopupModel* ItemDrawPopupModel::Create(const PopupArgs& args) {
  return ReadArg(args, 0, DrawCategory) ? this : nullptr;
}

// The base is initialised first and gets a copy of the pointer; only then is the model moved into
// the typed member. Both share one model.
ItemDrawPopupViewModel::ItemDrawPopupViewModel(std::shared_ptr<ItemDrawPopupModel> model,
                                               std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<ItemDrawPopupView>("ItemDrawPopup");
}

void ItemDrawPopupViewModel::OnDrawItem(const TableDrawItemData& row, std::function<void()> onComplete) {
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) return;
  UserDataShop* shop = container->TryResolve<UserDataShop>();
  UserDataDefault* profile = container->TryResolve<UserDataDefault>();
  // Checked before any payment, so a row without draws left costs nothing.
  if (shop == nullptr || profile == nullptr || !shop->IsAvailableDraw(row.Key())) return;
  const auto done = [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  };
  // The payment may finish frames later, after the popup has gone: the draw then still happens, and
  // the popup's part of the completion is skipped by its own handle.
  const auto self = std::static_pointer_cast<ItemDrawPopupViewModel>(shared_from_this());
  // The callbacks below may run after this method has returned, so they carry the row's address.
  // That relies on table rows staying in place for the life of the process.
  const TableDrawItemData* const drawRow = &row;
  UserDataDefault& defaults = *profile;
  // Gem and None finish through callbacks, perhaps frames later. Any other resource is paid and
  // drawn before this method returns.
  switch (row.drawResource()) {
    case ResourceType::Gem:
      PayGemsAndDraw(self, drawRow, &defaults, done).Forget();
      break;
    case ResourceType::None: {
      AdsManager* ads = AdsManager::Instance();
      if (ads == nullptr) return;
      // The reward depends on the advert having been watched, but done runs in both cases so the
      // buttons are refreshed.
      ads->ShowRewardedAd([self, drawRow, done](bool watched) {
        if (watched) self->Reward(*drawRow);
        done();
      });
      break;
    }
    default:
      // A failed payment leaves without calling done: nothing was spent, so the buttons already
      // show the right state.
      if (!defaults.UseResource(row.drawResource(), row.drawCost())) return;
      Reward(row);
      done();
      break;
  }
}

// Stores a handle rather than the reference, which lets later calls notice that the scope has
// ended. It has to run before the first draw, because OnDrawItem returns at once without it.
void ItemDrawPopupViewModel::Inject(engine::IObjectResolver& container) {
  _container = container.Handle();
}

bool ItemDrawPopupViewModel::Reward(const TableDrawItemData& row) {
  engine::IObjectResolver* container = _container.get();
  UserDataShop* shop = container != nullptr ? container->TryResolve<UserDataShop>() : nullptr;
  // The drop is looked up before anything is changed, so a row that cannot draw ends here with a
  // warning and untouched user data.
  const auto* drop = row.IsDrawable() ? TableAccess::GetTableDropItemData(row.dropItem()) : nullptr;
  if (shop == nullptr || drop == nullptr) {
    engine::Debug::LogWarning("ItemDrawPopup: the draw \"" + row.Key() + "\" cannot draw; nothing granted");
    return false;
  }
  // The items, the rule level and the draw count belong to one draw and are changed inside one
  // call. The lambda captures locals by reference, so it must have finished by the time
  // SaveTogether returns.
  UserDataManager::SaveTogether([&] {
    // A local running count, because the shop is told of the draw only after the loop. With
    // DrawCount at 8 and a drawCnt of 3, the rolls are judged as numbers 9, 10 and 11.
    int count = shop->DrawCount();
    const TableDrawRuleData* rule = RuleRow(shop->DrawRuleLevel());
    ItemProcessor processor(*container);
    for (int i = 0; i < row.drawCnt(); ++i) {
      ++count;
      std::vector<Tamborel::Table::ItemData> rolled;
      if (rule != nullptr && RuleApplies(*rule, count)) {
        // The drop is used without a null check, which relies on RuleRow handing out only rules
        // that pass IsRollable.
        rolled = TableAccess::GetTableDropItemData(rule->dropItem())->GetDropItem(1);
        shop->AddDrawRuleLevel();
        // Read again at once so that the next roll of the same draw is judged by the new level. If
        // a rule with maxCnt 10 is used on roll 10, roll 11 already falls under its successor.
        // When there is no next rule, the remaining rolls use the row's own drop.
        rule = RuleRow(shop->DrawRuleLevel());
      } else {
        rolled = drop->GetDropItem(1);
      }
      for (const Tamborel::Table::ItemData& item : rolled) {
        // Entries without a table row have no key to grant and are skipped.
        if (item.TableItemData != nullptr) processor.AddItemData(item.TableItemData->Key(), item.Cnt);
      }
    }
    shop->Draw(row.Key());
    // Comes after the loop so that a draw of several items ends in one result, not one per roll.
    processor.PopupEnd(true);
  });
  return true;
}

// Called again on each refresh: it replaces the row, texts and handler of the previous call. A row
// without a resource shows a fixed caption in place of a price.
void DrawButton::Initialize(const TableDrawItemData& row,
                            std::function<void(const TableDrawItemData&)> onClick) {
  _drawItemData = &row;
  SetText(_countText, "X" + std::to_string(row.drawCnt()));
  SetText(_costText, row.drawResource() != ResourceType::None
                         ? LocalizeManagerExtension::Localize(row.drawResource(), row.drawCost())
                         : LocalizeManagerExtension::Localize("Common036"));
  _onClick = std::move(onClick);
}

void DrawButton::OnClick() {
  if (_onClick && _drawItemData != nullptr) _onClick(*_drawItemData);
}

// Fills the shared panel template for this popup: parts it does not need are hidden, the
// description becomes the countdown, and the rest is added to the body. It sets up layout and
// listeners only; rows and balances come later in InjectViewModel.
void ItemDrawPopupView::Bind(ItemDrawPopupView& view, const PopupPanel& panel) {
  using popupparts::Text;
  engine::Transform& body = panel.body->transform();
  const engine::Ref<ItemDrawPopupView> self(&view);
  panel.title->SetText(LocalizeManagerExtension::Localize("ItemDrawPopup001"));
  panel.grid->gameObject().SetActive(false);
  panel.okButton->gameObject().SetActive(false);
  // The popup is the Recruit tab's page: the tab bar leaves it.
  panel.closeButton->gameObject().SetActive(false);

  panel.desc->rectTransform().SetPlacement({0.05f, 0.8f}, {0.95f, 0.85f}, {0, 0}, {0, 0});
  panel.desc->SetFontSize(36);
  view._timeText = panel.desc;
  view._drawCostText = Text(body, "DrawCost", 40, {0.05f, 0.74f}, {0.48f, 0.79f});
  view._gemCostText = Text(body, "Gem", 40, {0.52f, 0.74f}, {0.95f, 0.79f});

  // The reward meter: its count, pressed to claim.
  engine::Button* reward = popupparts::ButtonWithCaption(body, "RewardButton", "", popupparts::kNeutral,
                                                         {0.5f, 0.66f}, {600, 100});
  view._rewardText = Caption(*reward);
  view._rewardRedDotObj = popupparts::RedDot(reward->transform(), {0.93f, 0.68f}, {0.99f, 0.96f});
  OnClick(reward, self, [](ItemDrawPopupView& v) { v.OnClickReward(); });

  for (int i = 0; i < kButtonCount; ++i) {
    // Stacks the buttons downwards: with three of them the anchors are 0.5, 0.36 and 0.22.
    const float y = 0.5f - 0.14f * static_cast<float>(i);
    const std::string name = "DrawButton" + std::to_string(i);
    engine::Button* button =
        popupparts::ButtonWithCaption(body, name.c_str(), "", popupparts::kGo, {0.5f, y}, {700, 130});
    auto* drawButton = button->gameObject().AddComponent<DrawButton>();
    drawButton->Btn = button;
    drawButton->_countText = Caption(*button);
    drawButton->_countText->rectTransform().SetPlacement({0.04f, 0}, {0.4f, 1}, {0, 0}, {0, 0});
    drawButton->_costText = Text(button->transform(), "Cost", 40, {0.4f, 0}, {0.96f, 1});
    const engine::Ref<DrawButton> target(drawButton);
    // Added once per button here. Refreshes go through Initialize, which changes what the press
    // does without adding another listener.
    button->onClick().AddListener([target] {
      if (DrawButton* pressed = target.get()) pressed->OnClick();
    });
    view._drawButtons[static_cast<size_t>(i)] = drawButton;
  }
  // The red dots have fixed places, the advert's on the first button and the draw-point one on the
  // last, so table order must keep those rows there. Both need the loop above to have filled
  // _drawButtons.
  view._adRedDotObj = popupparts::RedDot(view._drawButtons[0]->transform(), {0.94f, 0.7f}, {0.99f, 0.96f});
  view._drawRedDotObj =
      popupparts::RedDot(view._drawButtons[kButtonCount - 1]->transform(), {0.94f, 0.7f}, {0.99f, 0.96f});

  OnClick(popupparts::Button(body, "MarketButton", "ItemDrawPopup003", popupparts::kNeutral, {0.2f, 0.08f},
                             {260, 100}),
          self, [](ItemDrawPopupView& v) { v.OnClickMarket(); });
  OnClick(popupparts::Button(body, "PreviewButton", "ItemDrawPopup004", popupparts::kNeutral, {0.5f, 0.08f},
                             {260, 100}),
          self, [](ItemDrawPopupView& v) { v.OnClickPreview(); });
  OnClick(popupparts::Button(body, "GemButton", "ItemDrawPopup005", popupparts::kNeutral, {0.8f, 0.08f},
                             {260, 100}),
          self, [](ItemDrawPopupView& v) { v.OnClickGem(); });
}

// Null when no view model is set or it is of another type; callers check before using it.
ItemDrawPopupViewModel* ItemDrawPopupView::DrawViewModel() const {
  return dynamic_cast<ItemDrawPopupViewModel*>(_viewModel.get());
}

void ItemDrawPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  LeaveTabBarUncovered();
  const std::string format = LocalizeManagerExtension::Localize("ItemDrawPopup002");
  const engine::Ref<engine::Text> time = _timeText;
  TimeManager::Instance()
      ->RemainDay()
      .Subscribe([time, format](int64_t remain) {
        SetText(time,
                LocalizeManagerExtension::Format(format, {LocalizeManagerExtension::LocalizeHMS(remain)}));
      })
      .AddTo(_disposables);
  if (_viewModel) _viewModel->SetLock(false);
}

void ItemDrawPopupView::InjectViewModel(engine::IObjectResolver& container) {
  BasePopupView::InjectViewModel(container);
  // Goes before the early return and the buttons, since drawing resolves its services through the
  // view model's own handle.
  if (ItemDrawPopupViewModel* viewModel = DrawViewModel()) viewModel->Inject(container);
  // Outside a game scope (no player) the popup shows its frame only.
  UserDataDefault* const profile = container.TryResolve<UserDataDefault>();
  UserDataShop* const shopData = container.TryResolve<UserDataShop>();
  if (profile == nullptr || shopData == nullptr) return;
  UserDataDefault& defaults = *profile;
  UserDataShop& shop = *shopData;
  const auto follow = [this](const engine::ReadOnlyReactiveProperty<int32_t>* balance,
                             const engine::Ref<engine::Text>& text) {
    if (balance == nullptr) return;
    balance
        ->Subscribe([text](int32_t value) {
          // Negative balances are shown as 0; cast directly to the unsigned type, -1 would become
          // a number of twenty digits.
          SetText(text, LocalizeManagerExtension::FormatNumber(static_cast<uint64_t>(std::max(0, value))));
        })
        .AddTo(_disposables);
  };
  follow(defaults.GetResource(ResourceType::DrawCost), _drawCostText);
  follow(defaults.GetResource(ResourceType::Gem), _gemCostText);
  const auto* meterRow = TableAccess::GetTableDefineData(Tamborel::Table::TableItemKeys::DRAW_REWARD_DATA);
  // Without the table row the meter still shows, with 0 as its target.
  const int threshold = meterRow != nullptr ? meterRow->IntValue() : 0;
  const engine::Ref<engine::Text> rewardText = _rewardText;
  shop.DrawReward()
      .Subscribe([rewardText, threshold](int32_t meter) {
        SetText(rewardText, LocalizeManagerExtension::Format(
                                "{0}/{1}", {std::to_string(meter), std::to_string(threshold)}));
      })
      .AddTo(_disposables);
  ResetDrawBtn();
  Show(_rewardRedDotObj, shop.IsAvailableReward());
  if (defaults.CurGuideType() == NewGuideType::UnitDraw)
    RunGuide(engine::Ref<ItemDrawPopupView>(this)).Forget();
}

void ItemDrawPopupView::ResetDrawBtn() {
  engine::IObjectResolver* container = _container.get();
  const ItemDrawPopupViewModel* viewModel = DrawViewModel();
  UserDataShop* const shopData = container != nullptr ? container->TryResolve<UserDataShop>() : nullptr;
  const UserDataDefault* const profile =
      container != nullptr ? container->TryResolve<UserDataDefault>() : nullptr;
  if (viewModel == nullptr || shopData == nullptr || profile == nullptr) return;
  UserDataShop& shop = *shopData;
  const UserDataDefault& defaults = *profile;
  // The n-th row in table order goes to the n-th button. Rows beyond kButtonCount get no button,
  // and buttons beyond the rows are hidden.
  const std::vector<const TableDrawItemData*> rows = CategoryRows(viewModel->DrawCategory());
  const engine::Ref<ItemDrawPopupView> self(this);
  for (size_t i = 0; i < _drawButtons.size(); ++i) {
    DrawButton* button = _drawButtons[i].get();
    if (button == nullptr) continue;
    if (i >= rows.size()) {
      button->gameObject().SetActive(false);
      continue;
    }
    const TableDrawItemData* row = rows[i];
    button->gameObject().SetActive(shop.IsAvailableDraw(row->Key()));
    // Visibility was decided by the button's own row; only what it draws is exchanged here.
    // Without a fallback the unaffordable row stays, so a gem row can still lead to the shop when
    // pressed.
    if (row->drawResource() != ResourceType::None &&
        !defaults.CheckResource(row->drawResource(), row->drawCost())) {
      if (const TableDrawItemData* fallback = FallbackRow(*row)) row = fallback;
    }
    button->Initialize(*row, [self](const TableDrawItemData& pressed) {
      if (ItemDrawPopupView* view = self.get()) view->OnClickDraw(pressed);
    });
  }
  Show(_adRedDotObj, shop.IsAvailableAD());
  Show(_drawRedDotObj, defaults.CheckResource(ResourceType::DrawCost, kDrawCostRedDot));
  if (auto* tab = container->TryResolve<TabUI>()) tab->DrawRedDot();
}

void ItemDrawPopupView::OnClickDraw(const TableDrawItemData& row) {
  ItemDrawPopupViewModel* viewModel = DrawViewModel();
  if (viewModel == nullptr) return;
  const engine::Ref<ItemDrawPopupView> self(this);
  // The completion may come after the popup has closed, so it reaches the view through the handle.
  viewModel->OnDrawItem(row, [self] {
    if (ItemDrawPopupView* view = self.get()) view->ResetDrawBtn();
  });
}

void ItemDrawPopupView::OnClickMarket() {
  PopupManager* popups = PopupManager::From(_container.get());
  if (popups == nullptr) return;
  popups->AddPopup<MarketListPopupView>(
      std::make_shared<MarketListPopupViewModel>(std::make_shared<MarketListPopupModel>()));
}

void ItemDrawPopupView::OnClickPreview() {
  const ItemDrawPopupViewModel* viewModel = DrawViewModel();
  PopupManager* popups = PopupManager::From(_container.get());
  if (viewModel == nullptr || popups == nullptr) return;
  const std::vector<const TableDrawItemData*> rows = CategoryRows(viewModel->DrawCategory());
  if (rows.empty()) return;
  auto model = std::make_shared<DrawRatePopupModel>();
  // The rates shown are those of the first row's drop, whichever button the player has in mind. If
  // the model rejects the argument, no popup opens.
  if (model->Create({rows.front()->dropItem()}) == nullptr) return;
  popups->AddPopup<DrawRatePopupView>(std::make_shared<DrawRatePopupViewModel>(std::move(model)));
}

void ItemDrawPopupView::OnClickReward() {
  engine::IObjectResolver* container = _container.get();
  UserDataShop* shop = container != nullptr ? container->TryResolve<UserDataShop>() : nullptr;
  // When nothing could be claimed, there is nothing to refresh. After a claim the meter's text
  // needs no update here, as it follows the shop through its subscription.
  if (shop == nullptr || !shop->GetDrawReward()) return;
  Show(_rewardRedDotObj, shop->IsAvailableReward());
  if (auto* tab = container->TryResolve<TabUI>()) tab->DrawRedDot();
}

void ItemDrawPopupView::OnClickGem() {
  engine::IObjectResolver* container = _container.get();
  if (auto* tab = container != nullptr ? container->TryResolve<TabUI>() : nullptr) tab->OnClickShop();
}

void ItemDrawPopupView::OnExit() {
  // Ends the subscriptions to the time, the balances and the meter, which would otherwise go on
  // after the popup has left.
  _disposables.Clear();
  BasePopupView::OnExit();
}

// Static, with the handle passed by value, so that the coroutine does not depend on the view
// staying alive. After each wait the scope and the view are checked again before use.
engine::Task<> ItemDrawPopupView::RunGuide(engine::Ref<ItemDrawPopupView> self) {
  engine::ResolverRef handle = self ? self->_container : engine::ResolverRef();
  PopupManager* popups = PopupManager::From(handle.get());
  if (popups == nullptr) co_return;
  popups->SetInvisibleBlock(true);
  co_await engine::DelayFrame(2);
  // Lifted before the check of the view: the block belongs to the manager and must not remain when
  // the popup closed during the two frames.
  if (PopupManager* still = PopupManager::From(handle.get())) still->SetInvisibleBlock(false);
  if (handle.get() == nullptr || !self) co_return;
  co_await LobbyGuide::TalkAsync(*handle.get(), "TutorialOutgame001");
  if (handle.get() == nullptr || !self) co_return;
  DrawButton* button = self->_drawButtons[kGuideButton].get();
  co_await LobbyGuide::FocusAsync(*handle.get(), button != nullptr ? button->Btn.get() : nullptr,
                                  kGuideFocusDelay);
  OnTutorialTask(handle).Forget();
}

// Takes the container alone because these steps go on beyond this popup. The order follows the
// player: the draw result, then any unlock popup, then the talk and the battle tab.
engine::Task<> ItemDrawPopupView::OnTutorialTask(engine::ResolverRef container) {
  co_await engine::DelayFrame(2);
  co_await WhileOpen<DrawItemListPopupViewModel>(container);
  // Gives an unlock popup two frames to open after the result has closed; without them WhileOpen
  // could find none and end too early.
  co_await engine::DelayFrame(2);
  co_await WhileOpen<UnlockItemPopupViewModel>(container);
  co_await BlockInputFor2Frames(container);
  if (container.get() == nullptr) co_return;
  co_await LobbyGuide::TalkAsync(*container.get(), "TutorialOutgame002");
  co_await BlockInputFor2Frames(container);
  engine::IObjectResolver* resolver = container.get();
  TabUI* tab = resolver != nullptr ? resolver->TryResolve<TabUI>() : nullptr;
  if (tab == nullptr) co_return;
  // No wait: pressing the battle tab carries the guide on from there.
  LobbyGuide::FocusAsync(*resolver, tab->BattleBtn(), kGuideFocusDelay).Forget();
}
