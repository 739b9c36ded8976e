#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/task/Task.h"
#include "framework/Enums.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine
class DynamicGridLayout;

// The lobby's tab bar: Recruit, Unit, Battle, Ability and Shop, each opening its popup over the lobby
// (Battle returns to the lobby itself). Locked tabs carry a lock mark and do not react; red dots show
// when something can be done behind a tab. Several popups may hide the bar at once: it shows again only
// when every hide has been matched by a show.
class TabUI : public engine::Behaviour, public engine::IInjectable {
 public:
  static constexpr int kTabCount = 5;
  // The bar's height along the bottom of the 1080 x 1920 reference screen.
  static constexpr float kBarHeight = 220;
  static constexpr int kBattleTab = 2;
  static constexpr const char* kSelectedSprite = "ui_lobby_02_19";
  static constexpr const char* kIdleSprite = "ui_lobby_02_14";
  // The DrawCost balance from which the Recruit tab's dot shows.
  static constexpr int kDrawCostRedDot = 10;

  // Scene data: the tabs in order (each with its icon image), the four red dots (Recruit, Unit,
  // Ability, Shop), the four lock marks in the same order, the bar's group and its layout.
  struct SceneObjects {
    std::vector<engine::Button*> tabBtn;
    std::vector<engine::Image*> tabImg;
    std::vector<engine::GameObject*> redDotObjList;
    std::array<engine::GameObject*, 4> lockObj{};
    engine::CanvasGroup* canvasGroup = nullptr;
    DynamicGridLayout* dynamicGridLayout = nullptr;
  };
  void SetSceneObjects(const SceneObjects& objects);

  void Inject(engine::IObjectResolver& resolver) override { Initialize(resolver); }
  void Initialize(engine::IObjectResolver& container);

  engine::Button* RecruitBtn() const { return Tab(0); }
  engine::Button* UnitBtn() const { return Tab(1); }
  engine::Button* BattleBtn() const { return Tab(2); }
  engine::Button* AbilityBtn() const { return Tab(3); }
  engine::Button* ShopBtn() const { return Tab(4); }
  engine::Image* TabImg(int index) const;

  void UpdateButton();
  void UpdateRedDot();
  void DrawRedDot();
  void UnitRedDot();
  void AbilityRedDot();
  void ShopRedDot();

  void OnClickDraw();
  void OnClickUnit();
  void OnClockHome();
  void OnClickAbility();
  void OnClickShop();

  void SetTab(int index);
  int SelectedTab() const { return _selectedTab; }
  void ShowTab(bool show, bool forceHide, bool interactive);
  void SetInteractive(bool interactive);
  int HideCount() const { return _hideCnt; }

  // Unlocks Recruit, Unit or Ability with the unlock animation; completes when its popup has closed.
  engine::Task<> UnlockAsync(LockContentType content);

 private:
  engine::Button* Tab(int index) const;
  void SetRedDot(int index, bool shown);
  // Plays the tab sound, selects the tab and closes every popup.
  void SelectTab(int index);
  static engine::Task<> SettleAfterFrames(engine::Ref<TabUI> self);
  static engine::Task<> ContinueGuideAfterFrames(engine::Ref<TabUI> self);

  std::vector<engine::Ref<engine::Button>> _tabBtn;
  std::vector<engine::Ref<engine::Image>> _tabImg;
  std::vector<engine::Ref<engine::GameObject>> _redDotObjList;
  std::array<engine::Ref<engine::GameObject>, 4> _lockObj;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<DynamicGridLayout> _dynamicGridLayout;
  engine::ResolverRef _container;
  int _hideCnt = 0;
  int _selectedTab = kBattleTab;
};
