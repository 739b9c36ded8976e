/*
 * Keeps the lobby's tab row in step with the player's data and turns a press on a tab into a
 * popup. SetSceneObjects stores the widgets and binds the presses; Initialize then stores the
 * resolver, applies locks and red dots, and selects the battle tab three frames later. A press
 * goes through SelectTab, which restyles the row and closes the open popups before the handler
 * adds its own. Tabs, lock marks and red dots are indexed separately. Coroutines and callbacks
 * hold a Ref to the bar and test it again after each wait, since the bar may be gone by then.
 */
#include "ui/screens/TabUI.h"

#include <any>

#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "popups/AbilityPopup.h"
#include "popups/PlainPopup.h"
#include "popups/PopupManager.h"
#include "popups/ShopPopup.h"
#include "popups/UnlockContentPopup.h"
#include "ui/cells/DynamicGridLayout.h"
#include "ui/screens/LobbyGuide.h"
#include "ui/screens/MainUI.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataShop.h"

namespace {

// The lockable tabs, in the order of their lock marks and red dots.
constexpr LockContentType kLockTabs[] = {LockContentType::Recruit, LockContentType::Unit,
                                         LockContentType::Ability, LockContentType::Shop};
// Bar position of each entry in kLockTabs. Battle, at position 2, has no lock, so the numbers skip
// it: Ability is entry 2 here, uses _lockObj[2], but is tab 3.
constexpr int kLockTabIndex[] = {0, 1, 3, 4};

}  // namespace

// Null entries are stored too, so that a missing widget does not shift the index of those after
// it.
void TabUI::SetSceneObjects(const SceneObjects& objects) {
  _tabBtn.clear();
  for (engine::Button* button : objects.tabBtn) _tabBtn.emplace_back(button);
  _tabImg.clear();
  for (engine::Image* image : objects.tabImg) _tabImg.emplace_back(image);
  _redDotObjList.clear();
  for (engine::GameObject* dot : objects.redDotObjList) _redDotObjList.emplace_back(dot);
  for (size_t i = 0; i < _lockObj.size(); ++i) _lockObj[i] = objects.lockObj[i];
  _canvasGroup = objects.canvasGroup;
  _dynamicGridLayout = objects.dynamicGridLayout;

  // Indexed by tab position, so the order must match tabBtn; entry 2 is the battle tab.
  void (TabUI::*const actions[kTabCount])() = {&TabUI::OnClickDraw, &TabUI::OnClickUnit, &TabUI::OnClockHome,
                                               &TabUI::OnClickAbility, &TabUI::OnClickShop};
  const engine::Ref<TabUI> self(this);
  for (int i = 0; i < kTabCount; ++i) {
    if (engine::Button* button = Tab(i)) {
      const auto action = actions[i];
      Util::SetBtnAction(button, [self, action] {
        if (TabUI* tab = self.get()) (tab->*action)();
      });
    }
  }
}

// Needs the scene objects in place: run earlier, UpdateButton would find no buttons or lock marks
// to change.
void TabUI::Initialize(engine::IObjectResolver& container) {
  _container = container.Handle();
  UserDataDefault& defaults = container.Resolve<UserDataDefault>();
  const engine::Ref<TabUI> self(this);
  // Only the Unit and Ability dots follow the coin balance. The Recruit dot depends on DrawCost
  // instead and changes when DrawRedDot is called.
  if (const auto* coin = defaults.GetResource(ResourceType::Coin)) {
    coin->Subscribe([self](int32_t) {
          if (TabUI* tab = self.get()) {
            tab->UnitRedDot();
            tab->AbilityRedDot();
          }
        })
        .AddTo(*this);
  }
  UpdateButton();
  UpdateRedDot();
  SettleAfterFrames(self).Forget();
}

engine::Task<> TabUI::SettleAfterFrames(engine::Ref<TabUI> self) {
  co_await engine::DelayFrame(3);
  TabUI* tab = self.get();
  if (tab == nullptr) co_return;
  // The tabs keep the places the layout gave them; the selected tab's scale would upset it otherwise.
  if (DynamicGridLayout* layout = tab->_dynamicGridLayout.get()) layout->SetEnabled(false);
  // SetTab changes sibling order as well as scale, so it comes after the layout is switched off.
  tab->SetTab(kBattleTab);
}

// Gives null both for an index out of range and for an empty slot, so callers need a single test.
engine::Button* TabUI::Tab(int index) const {
  return index >= 0 && index < static_cast<int>(_tabBtn.size()) ? _tabBtn[index].get() : nullptr;
}

engine::Image* TabUI::TabImg(int index) const {
  return index >= 0 && index < static_cast<int>(_tabImg.size()) ? _tabImg[index].get() : nullptr;
}

void TabUI::UpdateButton() {
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) return;
  const UserDataDefault& defaults = container->Resolve<UserDataDefault>();
  for (size_t i = 0; i < std::size(kLockTabs); ++i) {
    const bool locked = defaults.IsLock(kLockTabs[i]);
    if (engine::GameObject* lock = _lockObj[i].get()) lock->SetActive(locked);
    if (engine::Button* button = Tab(kLockTabIndex[i])) button->SetInteractable(!locked);
  }
}

// Takes a dot index, not a tab index: Ability is dot 2 but tab 3.
void TabUI::SetRedDot(int index, bool shown) {
  if (index < 0 || index >= static_cast<int>(_redDotObjList.size())) return;
  if (engine::GameObject* dot = _redDotObjList[index].get()) dot->SetActive(shown);
}

void TabUI::UpdateRedDot() {
  DrawRedDot();
  UnitRedDot();
  AbilityRedDot();
  ShopRedDot();
}

void TabUI::DrawRedDot() {
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) return;
  const UserDataDefault& defaults = container->Resolve<UserDataDefault>();
  bool shown = false;
  if (!defaults.IsLock(LockContentType::Recruit)) {
    // The shop data is optional: without it, the DrawCost balance alone decides.
    UserDataShop* shop = container->TryResolve<UserDataShop>();
    shown = (shop && (shop->IsAvailableReward() || shop->IsAvailableAD())) ||
            defaults.CheckResource(ResourceType::DrawCost, kDrawCostRedDot);
  }
  SetRedDot(0, shown);
}

void TabUI::UnitRedDot() {
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) return;
  const bool locked = container->Resolve<UserDataDefault>().IsLock(LockContentType::Unit);
  const UserDataItem* items = container->TryResolve<UserDataItem>();
  SetRedDot(1, !locked && items && items->IsRedDotUnit());
}

void TabUI::AbilityRedDot() {
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) return;
  const UserDataDefault& defaults = container->Resolve<UserDataDefault>();
  SetRedDot(2, !defaults.IsLock(LockContentType::Ability) && defaults.IsAbilityRedDot());
}

void TabUI::ShopRedDot() {
  SetRedDot(3, false);
}

// Handlers call this before adding their popup; in the reverse order, CloseAll would close the new
// popup as well.
void TabUI::SelectTab(int index) {
  SoundManager::OnPlay("Button000");
  SetTab(index);
  PopupManager::From(_container.get())->CloseAll();
}

void TabUI::OnClickDraw() {
  SelectTab(0);
  PopupManager::From(_container.get())
      ->AddPopup<PlainPopupView>(std::make_shared<PlainPopupViewModel>("ItemDrawPopup"));
}

void TabUI::OnClickUnit() {
  SelectTab(1);
  PopupManager::From(_container.get())
      ->AddPopup<PlainPopupView>(std::make_shared<PlainPopupViewModel>("UnitListPopup"));
}

void TabUI::OnClockHome() {
  SelectTab(kBattleTab);
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) return;
  const NewGuideType guide = container->Resolve<UserDataDefault>().CurGuideType();
  if (guide != NewGuideType::Ability && guide != NewGuideType::UnitDraw) return;
  // Blocks input for the two frames until ContinueGuideAfterFrames lifts the block.
  PopupManager::From(container)->SetInvisibleBlock(true);
  ContinueGuideAfterFrames(engine::Ref<TabUI>(this)).Forget();
}

engine::Task<> TabUI::ContinueGuideAfterFrames(engine::Ref<TabUI> self) {
  co_await engine::DelayFrame(2);
  engine::IObjectResolver* container = self ? self->_container.get() : nullptr;
  if (container == nullptr) co_return;
  // Lifted before the guide is tested, so that the early exits below do not leave the screen
  // blocked.
  PopupManager::From(container)->SetInvisibleBlock(false);
  // The guide that is current now: the popups closed by the tab may have moved it on.
  const NewGuideType guide = container->Resolve<UserDataDefault>().CurGuideType();
  if (guide != NewGuideType::Ability && guide != NewGuideType::UnitDraw) co_return;
  // UnitDraw plays a talk before the focus; Ability goes straight to the focus.
  if (guide == NewGuideType::UnitDraw) {
    co_await LobbyGuide::TalkAsync(*container, "TutorialOutgame003");
    // Fetched again because the bar or its scope may have gone during the talk, leaving the
    // earlier pointer dangling.
    container = self ? self->_container.get() : nullptr;
    if (container == nullptr) co_return;
  }
  // The focus's click presses the start button, which pays and starts the current stage.
  MainUI* mainUI = container->TryResolve<MainUI>();
  if (mainUI == nullptr) co_return;
  co_await LobbyGuide::FocusAsync(*container, mainUI->StartBtn());
  container = self ? self->_container.get() : nullptr;
  // Completes the guide read before the waits, even if the current one has changed since, and only
  // once the focus has finished.
  if (container != nullptr) container->Resolve<UserDataDefault>().CompleteNewGuide(guide);
}

void TabUI::OnClickAbility() {
  SelectTab(3);
  PopupManager::From(_container.get())
      ->AddPopup<AbilityListPopupView>(
          std::make_shared<AbilityListPopupViewModel>(std::make_shared<AbilityListPopupModel>()));
}

void TabUI::OnClickShop() {
  SelectTab(4);
  auto model = std::make_shared<ShopPopupModel>();
  // Without a model no popup opens, but by now the Shop tab is selected and the other popups are
  // closed.
  if (model->Create({std::any(true)}) == nullptr) return;
  const engine::Ref<TabUI> self(this);
  PopupManager::From(_container.get())
      ->AddPopup<ShopPopupView>(std::make_shared<ShopPopupViewModel>(std::move(model), [self](bool) {
        if (TabUI* tab = self.get()) tab->ShopRedDot();
      }));
}

void TabUI::SetTab(int index) {
  const auto selected = ResourceManager::GetSprite(kSelectedSprite);
  const auto idle = ResourceManager::GetSprite(kIdleSprite);
  _selectedTab = index;
  // Every tab is rewritten, which resets the previously selected one without having to remember
  // it. With index 1, tab 1 gets scale 1.2 and the rest 1.0.
  for (int i = 0; i < static_cast<int>(_tabBtn.size()); ++i) {
    engine::Button* button = Tab(i);
    if (button == nullptr) continue;
    const bool isSelected = i == index;
    if (auto* image = dynamic_cast<engine::Image*>(button->targetGraphic()))
      image->SetSprite(isSelected ? selected : idle);
    // Changes only the sibling order; tab indices come from _tabBtn and stay valid.
    if (isSelected) button->transform().SetAsLastSibling();
    const float scale = isSelected ? 1.2f : 1.0f;
    button->transform().SetLocalScale({scale, scale, scale});
  }
}

// Counts hides against shows: two hides give 2, one show leaves 1 and the bar stays hidden, the
// second show gives 0 and it appears. Each show must match an earlier hide, because a surplus one
// leaves -1 and the next hide then reaches only 0, which still counts as visible. forceHide
// applies to this call alone, though the count still moves. With interactive false only the alpha
// changes, and input stays as it was.
void TabUI::ShowTab(bool show, bool forceHide, bool interactive) {
  _hideCnt += show ? -1 : 1;
  const bool visible = _hideCnt <= 0 && !forceHide;
  if (interactive) SetInteractive(visible);
  if (engine::CanvasGroup* group = _canvasGroup.get()) group->SetAlpha(visible ? 1.0f : 0.0f);
}

// Separate from the alpha, because a fully transparent canvas group can still receive clicks.
void TabUI::SetInteractive(bool interactive) {
  if (engine::CanvasGroup* group = _canvasGroup.get()) {
    group->SetInteractable(interactive);
    group->SetBlocksRaycasts(interactive);
  }
}

engine::Task<> TabUI::UnlockAsync(LockContentType content) {
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) co_return;
  UserDataDefault& defaults = container->Resolve<UserDataDefault>();
  // Content already unlocked returns at once, so the animation does not play again.
  if (!defaults.IsLock(content)) co_return;
  // Saved and shown on the buttons before the wait, so the unlock holds even if the bar is
  // destroyed during the animation.
  defaults.UnLock(content);
  UpdateButton();
  const engine::Ref<TabUI> self(this);
  const char* key = content == LockContentType::Recruit   ? "UIMain000"
                    : content == LockContentType::Unit    ? "UIMain001"
                    : content == LockContentType::Ability ? "UIMain003"
                                                          : "";
  // Any other content, Shop included, gets -1, for which TabImg returns null.
  const int tab = content == LockContentType::Recruit   ? 0
                  : content == LockContentType::Unit    ? 1
                  : content == LockContentType::Ability ? 3
                                                        : -1;
  co_await UnlockContentPopup::PlayAsync(*container, key, TabImg(tab), destroyCancellationToken());
  // The dots stay off while a tab is locked, so they are worked out again once the popup has
  // closed.
  if (TabUI* alive = self.get()) alive->UpdateRedDot();
}
