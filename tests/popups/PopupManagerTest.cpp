// The popup manager with the game's own popups: the stack, closing, the wait list, refused views and
// arguments, item cells from the UI pool, and toasts.
#include <gtest/gtest.h>

#include "app/ItemDrawResult.h"
#include "app/PoolManager.h"
#include "app/PoolTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/LifetimeScope.h"
#include "engine/ui/Canvas.h"
#include "popups/BaseItemListPopup.h"
#include "popups/DrawItemListPopup.h"
#include "popups/OkCancelPopup.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "popups/PopupTemplates.h"
#include "popups/ShopPopup.h"
#include "popups/UnlockItemPopup.h"
#include "tests/support/EngineTest.h"
#include "ui/widgets/ToastUI.h"

namespace {

class PopupManagerTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterPoolTemplates();
    RegisterPopupTemplates();
    manager_ = PopupManager::Instance();
    manager_->Initialize();
    engine::ContainerBuilder builder;
    builder.RegisterInstance(*manager_);
    container_ = builder.Build();
    manager_->SetResolver(*container_);
  }

  // A confirmation popup whose onComplete results are recorded.
  std::shared_ptr<OkCancelPopupViewModel> Confirm(const std::string& title) {
    auto model = std::make_shared<OkCancelPopupModel>();
    EXPECT_NE(model->Create({title, std::string("text"), true}), nullptr);
    return std::make_shared<OkCancelPopupViewModel>(
        model, [this, title](bool ok) { results_.push_back(title + (ok ? ":ok" : ":cancel")); });
  }
  std::shared_ptr<ShopPopupViewModel> Shop() {
    auto model = std::make_shared<ShopPopupModel>();
    EXPECT_NE(model->Create({false}), nullptr);
    return std::make_shared<ShopPopupViewModel>(model);
  }
  template <class View>
  std::vector<View*> Shown() {
    return manager_->Canvas()->gameObject().GetComponentsInChildren<View>();
  }

  PopupManager* manager_ = nullptr;
  std::unique_ptr<engine::Container> container_;
  std::vector<std::string> results_;
};

TEST_F(PopupManagerTest, ClosingOnePopupKeepsTheOthersOnTheStack) {
  OkCancelPopupView* a = manager_->AddPopup<OkCancelPopupView>(Confirm("A"));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(manager_->AddPopup<ShopPopupView>(Shop()), nullptr);
  EXPECT_EQ(a->transform().parent(), &manager_->Canvas()->transform());
  a->CloseButton()->Click();
  a->CloseButton()->Click();  // a second close of a closed popup reports nothing
  EXPECT_EQ(results_, std::vector<std::string>{"A:cancel"});
  EXPECT_FALSE(manager_->IsAlreadyPopup<OkCancelPopupViewModel>());
  EXPECT_TRUE(manager_->IsAlreadyPopup<ShopPopupViewModel>());
  RunFrames(1);
  EXPECT_TRUE(Shown<OkCancelPopupView>().empty());
  EXPECT_EQ(Shown<ShopPopupView>().size(), 1u);
}

TEST_F(PopupManagerTest, LockedPopupIgnoresClosesAndCloseAllStillTakesItOffTheStack) {
  const auto locked = Confirm("L");
  OkCancelPopupView* view = manager_->AddPopup<OkCancelPopupView>(locked);
  locked->SetLock(true);
  locked->Close(true);
  view->_okButton->Click();
  EXPECT_TRUE(results_.empty());

  manager_->AddPopup<ShopPopupView>(Shop());
  manager_->CloseAll();
  EXPECT_FALSE(manager_->IsAlreadyPopup<OkCancelPopupViewModel>());
  EXPECT_FALSE(manager_->IsAlreadyPopup<ShopPopupViewModel>());
  RunFrames(1);
  EXPECT_EQ(Shown<OkCancelPopupView>().size(), 1u);  // still shown while locked
  EXPECT_TRUE(Shown<ShopPopupView>().empty());

  locked->SetLock(false);
  locked->Close();  // the flag stored while locked was not kept
  EXPECT_EQ(results_, std::vector<std::string>{"L:cancel"});
  RunFrames(1);
  EXPECT_TRUE(Shown<OkCancelPopupView>().empty());
}

TEST_F(PopupManagerTest, WaitListShowsOnePopupAfterAnother) {
  const auto first = Confirm("1");
  manager_->AddWaitPopup(first, false);
  manager_->AddWaitPopup(first, false);  // queued once
  manager_->AddWaitPopup(Confirm("2"), false);
  EXPECT_TRUE(Shown<OkCancelPopupView>().empty());  // nothing until the list is played

  bool drained = false;
  auto drain = [](PopupManager* m, bool* done) -> engine::Task<> {
    co_await m->TryWaitPopup();
    *done = true;
  };
  drain(manager_, &drained).Forget();
  RunFrames(1);
  ASSERT_EQ(Shown<OkCancelPopupView>().size(), 1u);
  manager_->AddWaitPopup(Confirm("3"), false);  // queued while the list plays: shown by this run
  Shown<OkCancelPopupView>()[0]->_okButton->Click();
  RunFrames(1);
  EXPECT_TRUE(Shown<OkCancelPopupView>().empty());  // the next one a frame after the close
  RunFrames(1);
  ASSERT_EQ(Shown<OkCancelPopupView>().size(), 1u);
  Shown<OkCancelPopupView>()[0]->CloseButton()->Click();
  RunFrames(3);
  ASSERT_EQ(Shown<OkCancelPopupView>().size(), 1u);
  Shown<OkCancelPopupView>()[0]->_okButton->Click();
  RunFrames(3);
  EXPECT_TRUE(drained);
  EXPECT_EQ(results_, (std::vector<std::string>{"1:ok", "2:cancel", "3:ok"}));
}

// The application scope of the game, holding the popup manager.
struct AppScope : engine::LifetimeScope {
  AppScope() : LifetimeScope(engine::LifetimeScopeKind::Application) {}
  void Configure(engine::ContainerBuilder& builder) override {
    builder.RegisterInstance(*PopupManager::Instance());
  }
};

TEST_F(PopupManagerTest, AfterTheInjectingScopeIsGoneTheApplicationScopeInjectsViews) {
  engine::GameObject::Create("App")->AddComponent<AppScope>();
  ASSERT_NE(engine::LifetimeScope::Application(), nullptr);
  // The scene scope that injected the manager is disposed and freed before the next scene's injects it.
  container_.reset();

  ClearLog();
  const auto popup = Confirm("after");
  OkCancelPopupView* view = manager_->AddPopup<OkCancelPopupView>(popup);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Errors().empty());
  EXPECT_FALSE(popup->IsLock());  // injected, so it can be closed
  view->_okButton->Click();
  EXPECT_EQ(results_, std::vector<std::string>{"after:ok"});
}

TEST_F(PopupManagerTest, WrongViewOrArgumentsOpenNothing) {
  EXPECT_EQ(manager_->AddPopup<ShopPopupView>(Confirm("A")), nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "Add popup view is not a ShopPopupView"));
  EXPECT_FALSE(manager_->IsAlreadyPopup<OkCancelPopupViewModel>());
  RunFrames(1);
  EXPECT_TRUE(Shown<OkCancelPopupView>().empty());

  const PopupArgs bad[] = {{},
                           {std::string("t"), std::string("d")},
                           {std::string("t"), 5, true},
                           {std::string("t"), std::string("d"), true, 1}};
  for (const PopupArgs& args : bad) EXPECT_EQ(OkCancelPopupModel().Create(args), nullptr);
  EXPECT_EQ(UnlockItemPopupModel().Create({std::string("not an item")}), nullptr);
}

TEST_F(PopupManagerTest, BlockersComeInFrontOfThePopups) {
  OkCancelPopupView* view = manager_->AddPopup<OkCancelPopupView>(Confirm("A"));
  engine::Transform& canvas = manager_->Canvas()->transform();
  for (const bool visible : {true, false}) {
    manager_->SetBlock(visible);
    engine::Transform* block = canvas.GetChild(canvas.childCount() - 1);
    EXPECT_EQ(block->gameObject().name(), "Block");
    EXPECT_EQ(block->gameObject().activeSelf(), visible);
  }
  manager_->SetInvisibleBlock(true);
  EXPECT_EQ(canvas.GetChild(canvas.childCount() - 1)->gameObject().name(), "InvisibleBlock");
  EXPECT_LT(view->transform().GetSiblingIndex(), canvas.childCount() - 1);
}

class PooledPopupTest : public PopupManagerTest {
 protected:
  void SetUp() override {
    PopupManagerTest::SetUp();
    PoolManager::Instance()->Initialize().Forget();
    RunFrames(10);
    ASSERT_TRUE(PoolManager::UIPool()->HasKey("BaseItemCell"));
  }
};

TEST_F(PooledPopupTest, ItemListShowsCellsFourFramesApartAndGivesThemBack) {
  const std::vector<Tamborel::Table::ItemData> items(3, Tamborel::Table::ItemData(nullptr, 2));
  auto model = std::make_shared<BaseItemListPopupModel>();
  ASSERT_NE(model->Create({ItemDrawResult(items)}), nullptr);
  auto popup = std::make_shared<BaseItemListPopupViewModel>(model);
  ASSERT_NE(manager_->AddPopup<BaseItemListPopupView>(popup), nullptr);
  Pool& pool = *PoolManager::UIPool();
  const size_t taken = pool.ActiveCount();
  EXPECT_EQ(taken, 1u);  // the first cell at once
  RunFrames(4);
  EXPECT_EQ(pool.ActiveCount(), 2u);
  RunFrames(4);
  EXPECT_EQ(pool.ActiveCount(), 3u);
  popup->Close(false);  // still locked: the last cell's four frames have not passed
  EXPECT_FALSE(popup->IsClose());
  RunFrames(4);
  popup->Close(false);
  EXPECT_TRUE(popup->IsClose());
  EXPECT_EQ(pool.ActiveCount(), 0u);
  EXPECT_EQ(pool.IdleCount("BaseItemCell"), 3u);
}

TEST_F(PooledPopupTest, DrawResultShowsTheListSetAfterQueuing) {
  using Tamborel::Table::ItemData;
  const std::vector<ItemData> special{ItemData(nullptr, 1)};
  auto model = std::make_shared<DrawItemListPopupModel>();
  ASSERT_NE(model->Create({ItemDrawResult({ItemData(nullptr, 1)}), GradeType::Epic, std::any(), special}),
            nullptr);
  EXPECT_EQ(model->Grade, GradeType::Epic);
  EXPECT_FALSE(model->BonusList.has_value());
  EXPECT_EQ(model->SpecialList->size(), 1u);
  EXPECT_EQ(DrawItemListPopupModel().Create({ItemDrawResult(), 4, nullptr, nullptr}),
            nullptr);  // not a grade

  auto popup = std::make_shared<DrawItemListPopupViewModel>(model);
  manager_->AddWaitPopup(popup, false);
  popup->SetDrawResult(std::vector<ItemData>(2, ItemData(nullptr, 3)));
  manager_->TryWaitPopup().Forget();
  RunFrames(10);
  EXPECT_EQ(PoolManager::UIPool()->ActiveCount(), 2u);
}

TEST_F(PooledPopupTest, ToastsRunOnRealTimeAndGoBackToThePool) {
  engine::Time::SetTimeScale(0);  // toasts play while the game is paused
  PopoverManager::Instance()->ShowToast("Not enough gems.", "");
  PopoverManager::Instance()->ShowToast("With icon", "icon_gem");
  const auto toasts =
      PopoverManager::Instance()->PopoverCanvas()->gameObject().GetComponentsInChildren<ToastUI>();
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_EQ(toasts[0]->_toastText->text(), "Not enough gems.");
  EXPECT_EQ(dynamic_cast<ToastUI_Icon*>(toasts[0]), nullptr);
  EXPECT_NE(dynamic_cast<ToastUI_Icon*>(toasts[1]), nullptr);
  RunFrames(60 * 4);
  EXPECT_EQ(PoolManager::UIPool()->ActiveCount(), 2u);
  RunFrames(60);
  EXPECT_EQ(PoolManager::UIPool()->ActiveCount(), 0u);
  EXPECT_EQ(PoolManager::UIPool()->IdleCount("ToastUI"), 1u);
}

}  // namespace
