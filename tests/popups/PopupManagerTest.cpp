// The popup manager with the game's own popups: the stack, closing, the wait list, refused views and
// arguments, item cells from the UI pool, and toasts.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ItemDrawResult.h"
#include "app/PoolManager.h"
#include "app/PoolTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/LifetimeScope.h"
#include "engine/ui/Canvas.h"
#include "popups/BaseItemListPopup.h"
#include "popups/DrawItemListPopup.h"
#include "popups/OkCancelPopup.h"
#include "popups/PlainPopupView.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "popups/PopupTemplates.h"
#include "popups/ShopPopup.h"
#include "popups/UnlockItemPopup.h"
#include "tests/support/EngineTest.h"
#include "ui/widgets/ToastUI.h"

namespace {

// Drives the popup manager with real popup templates and checks what stays listed, what stays on
// the canvas and what each popup reports when it closes. A test builds a model, wraps it in a view
// model and hands that to the manager, which returns the view whose buttons the test then clicks.
// Results arrive through the confirmation's callback in one shared list, so the order of its
// entries is the order of closing. The manager's list changes at once, while a closed view leaves
// the canvas only after a frame has run. The later tests build on the same set-up with the pools
// filled, because item cells and toasts are taken from the UI pool.
class PopupManagerTest : public wvtest::EngineTest {
 protected:
  // Templates are registered before the manager is initialised, and the resolver is set last,
  // because views are injected from it when they open. The container holds nothing but the
  // manager, so a popup that needs battle or user data objects cannot get them here.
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
    // Create has to accept the arguments before the view model is built on the model, since a
    // popup with refused arguments does not open. The optional fourth argument is left out. A
    // failed check is only recorded with EXPECT, as the ASSERT macros cannot be used in a function
    // that returns a value.
    auto model = std::make_shared<OkCancelPopupModel>();
    EXPECT_NE(model->Create({title, std::string("text"), true}), nullptr);
    // The title is captured by value because the callback runs long after this call has returned.
    // Closing Confirm("1") with true records "1:ok", and closing it with false records "1:cancel".
    return std::make_shared<OkCancelPopupViewModel>(
        model, [this, title](bool ok) { results_.push_back(title + (ok ? ":ok" : ":cancel")); });
  }
  // Built without a completion callback, so closing a shop adds no entry to the results. Tests
  // that mix both kinds can therefore compare the list with the confirmations alone.
  std::shared_ptr<ShopPopupViewModel> Shop() {
    auto model = std::make_shared<ShopPopupModel>();
    EXPECT_NE(model->Create({false}), nullptr);
    return std::make_shared<ShopPopupViewModel>(model);
  }
  template <class View>
  std::vector<View*> Shown() {
    // Reads the canvas hierarchy and not the manager's list. Right after a close the two differ,
    // which is why tests run a frame before they expect an empty result here, but ask
    // IsAlreadyPopup without waiting.
    return manager_->Canvas()->gameObject().GetComponentsInChildren<View>();
  }

  PopupManager* manager_ = nullptr;
  // The manager is given a reference to this container, not ownership, so it has to live as long
  // as popups are to be injected from it. One test frees it early on purpose.
  std::unique_ptr<engine::Container> container_;
  std::vector<std::string> results_;
};

TEST_F(PopupManagerTest, ClosingOnePopupKeepsTheOthersOnTheStack) {
  // A is opened first and the shop over it, so the close below takes a popup out from under the
  // top one.
  OkCancelPopupView* a = manager_->AddPopup<OkCancelPopupView>(Confirm("A"));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(manager_->AddPopup<ShopPopupView>(Shop()), nullptr);
  EXPECT_EQ(a->transform().parent(), &manager_->Canvas()->transform());
  a->CloseButton()->Click();
  a->CloseButton()->Click();  // a second close of a closed popup reports nothing
  // The close button reports false, hence "cancel". A single entry shows that the callback ran for
  // the first click only.
  EXPECT_EQ(results_, std::vector<std::string>{"A:cancel"});
  EXPECT_FALSE(manager_->IsAlreadyPopup<OkCancelPopupViewModel>());
  EXPECT_TRUE(manager_->IsAlreadyPopup<ShopPopupViewModel>());
  // The list has already dropped A at this point; the frame lets its view leave the canvas as
  // well.
  RunFrames(1);
  EXPECT_TRUE(Shown<OkCancelPopupView>().empty());
  EXPECT_EQ(Shown<ShopPopupView>().size(), 1u);
}

TEST_F(PopupManagerTest, LockedPopupIgnoresClosesAndCloseAllClosesItWithTheRest) {
  const auto locked = Confirm("L");
  OkCancelPopupView* view = manager_->AddPopup<OkCancelPopupView>(locked);
  locked->SetLock(true);
  // Four ways to close are tried against the lock: the view model, the popup's own button, the
  // manager by pointer and the manager's close of the top. The true passed here matters later,
  // because the forced close has to report cancel and not this earlier ok.
  locked->Close(true);
  view->_okButton->Click();
  manager_->ClosePopup(locked.get());
  EXPECT_FALSE(manager_->ClosePopup());
  EXPECT_TRUE(results_.empty());
  EXPECT_TRUE(manager_->IsAlreadyPopup<OkCancelPopupViewModel>());

  manager_->AddPopup<ShopPopupView>(Shop());
  // A popup off the stack must not stay on screen unlisted (over the next scene): the locked one goes
  // too, and the flag stored while locked was not kept.
  manager_->CloseAll();
  EXPECT_FALSE(manager_->IsAlreadyPopup<OkCancelPopupViewModel>());
  EXPECT_FALSE(manager_->IsAlreadyPopup<ShopPopupViewModel>());
  EXPECT_EQ(results_, std::vector<std::string>{"L:cancel"});
  RunFrames(1);
  EXPECT_TRUE(Shown<OkCancelPopupView>().empty());
  EXPECT_TRUE(Shown<ShopPopupView>().empty());
}

TEST_F(PopupManagerTest, WaitListShowsOnePopupAfterAnother) {
  // Kept in a variable because the list recognises a duplicate by the popup object itself. Another
  // Confirm call makes a new object and gets its own place, even with the same title.
  const auto first = Confirm("1");
  manager_->AddWaitPopup(first, false);
  manager_->AddWaitPopup(first, false);  // queued once
  manager_->AddWaitPopup(Confirm("2"), false);
  EXPECT_TRUE(Shown<OkCancelPopupView>().empty());  // nothing until the list is played

  bool drained = false;
  auto drain = [](PopupManager* m, bool* done) -> engine::Task<> {
    // Everything the coroutine needs comes in as parameters, which are copied into its frame, so
    // it does not depend on captures of the lambda. The flag it points to must still outlive the
    // run.
    co_await m->TryWaitPopup();
    *done = true;
  };
  drain(manager_, &drained).Forget();
  RunFrames(1);
  ASSERT_EQ(Shown<OkCancelPopupView>().size(), 1u);
  // Added while popup 1 is on screen, so the run has to look at the list again after each close
  // and not work from a copy taken at its start.
  manager_->AddWaitPopup(Confirm("3"), false);  // queued while the list plays: shown by this run
  Shown<OkCancelPopupView>()[0]->_okButton->Click();
  RunFrames(1);
  EXPECT_TRUE(Shown<OkCancelPopupView>().empty());  // the next one a frame after the close
  RunFrames(1);
  ASSERT_EQ(Shown<OkCancelPopupView>().size(), 1u);
  Shown<OkCancelPopupView>()[0]->CloseButton()->Click();
  // The handover checked above takes two frames, one for the old view to go and one for the next
  // to open. Three frames leave one to spare.
  RunFrames(3);
  ASSERT_EQ(Shown<OkCancelPopupView>().size(), 1u);
  Shown<OkCancelPopupView>()[0]->_okButton->Click();
  RunFrames(3);
  EXPECT_TRUE(drained);
  EXPECT_EQ(results_, (std::vector<std::string>{"1:ok", "2:cancel", "3:ok"}));
}

TEST_F(PopupManagerTest, ASecondRunOfTheWaitListWaitsForTheFirstInsteadOfReopeningItsPopups) {
  manager_->AddWaitPopup(Confirm("1"), false);
  manager_->AddWaitPopup(Confirm("2"), false);
  int ended = 0;
  auto drain = [](PopupManager* m, int* done) -> engine::Task<> {
    co_await m->TryWaitPopup();
    ++*done;
  };
  drain(manager_, &ended).Forget();
  // Both runs are active before a frame has passed. If the second one opened popups itself, two
  // confirmations would be on the canvas at the check below, or popup 1 would report twice.
  drain(manager_, &ended).Forget();  // a grant's list popup closing while a purchase plays the list
  RunFrames(1);
  ASSERT_EQ(Shown<OkCancelPopupView>().size(), 1u);
  Shown<OkCancelPopupView>()[0]->_okButton->Click();
  RunFrames(3);
  ASSERT_EQ(Shown<OkCancelPopupView>().size(), 1u);
  Shown<OkCancelPopupView>()[0]->_okButton->Click();
  RunFrames(3);
  EXPECT_TRUE(Shown<OkCancelPopupView>().empty());
  EXPECT_EQ(results_, (std::vector<std::string>{"1:ok", "2:ok"}));
  // The waiting run has to finish too, although it showed nothing itself; otherwise its caller
  // would hang after the list has emptied.
  EXPECT_EQ(ended, 2);
}

// A queued popup whose template the content does not have.
class MissingViewPopup final : public BasePopupViewModel {
 public:
  // Create is never called on this model, so no arguments have been refused and the popup can be
  // queued. It fails only when a run tries to open it.
  MissingViewPopup() : BasePopupViewModel(std::make_shared<OkCancelPopupModel>(), {}) {
    // The view class is a real one and just the path has no template, so it is the lookup of the
    // template that fails and not the check of the view's type.
    SetView<OkCancelPopupView>("NoSuchPopup");
  }
};

TEST_F(PopupManagerTest, APopupThatCannotOpenEndsTheRunWithoutShowingTheEarlierOnesAgain) {
  manager_->AddWaitPopup(Confirm("1"), false);
  manager_->AddWaitPopup(std::make_shared<MissingViewPopup>(), false);
  manager_->AddWaitPopup(Confirm("2"), false);
  std::string error;
  // The exception is caught inside the coroutine, around the co_await, because the task is started
  // with Forget and no caller awaits it. The text is copied out so that the test can compare it
  // afterwards.
  auto run = [](PopupManager* m, std::string* failure) -> engine::Task<> {
    try {
      co_await m->TryWaitPopup();
    } catch (const std::exception& e) {
      *failure = e.what();
    }
  };
  run(manager_, &error).Forget();
  RunFrames(1);
  ASSERT_EQ(Shown<OkCancelPopupView>().size(), 1u);
  Shown<OkCancelPopupView>()[0]->_okButton->Click();
  RunFrames(3);  // the missing one ends the run with an error
  EXPECT_EQ(error, "cannot open the queued popup \"NoSuchPopup\"");
  EXPECT_TRUE(Shown<OkCancelPopupView>().empty());
  // The failed entry and popup 1 must both be off the list by now. Had the failed run put its
  // entries back, this one would show popup 1 again or stop at the missing template a second time.
  manager_->TryWaitPopup().Forget();  // the next run goes on after it
  RunFrames(1);
  ASSERT_EQ(Shown<OkCancelPopupView>().size(), 1u);
  Shown<OkCancelPopupView>()[0]->_okButton->Click();
  RunFrames(3);
  EXPECT_EQ(results_, (std::vector<std::string>{"1:ok", "2:ok"}));
}

// The application scope of the game, holding the popup manager.
struct AppScope : engine::LifetimeScope {
  // The Application kind is what makes this scope the one returned by
  // LifetimeScope::Application(), which the manager turns to once the resolver it was given is
  // gone.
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

  // Clears the log so that the error check below covers just the opening that follows.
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
  // The view model names the confirmation's view while the caller asks for the shop's. The
  // mismatch must give null and leave nothing listed, and any object made on the way must be gone
  // a frame later.
  EXPECT_EQ(manager_->AddPopup<ShopPopupView>(Confirm("A")), nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "Add popup view is not a ShopPopupView"));
  EXPECT_FALSE(manager_->IsAlreadyPopup<OkCancelPopupViewModel>());
  RunFrames(1);
  EXPECT_TRUE(Shown<OkCancelPopupView>().empty());

  // In order: no arguments, the third one missing, an int where the text belongs, and an int as
  // the optional fourth. The last shows that 1 is not converted to a bool.
  const PopupArgs bad[] = {{},
                           {std::string("t"), std::string("d")},
                           {std::string("t"), 5, true},
                           {std::string("t"), std::string("d"), true, 1}};
  for (const PopupArgs& args : bad) EXPECT_EQ(OkCancelPopupModel().Create(args), nullptr);
  EXPECT_EQ(UnlockItemPopupModel().Create({std::string("not an item")}), nullptr);
}

TEST_F(PopupManagerTest, BlockersCoverThePopupsAndTheOverlays) {
  manager_->AddPopup<OkCancelPopupView>(Confirm("A"));
  // SetOver moves the popup canvas between orders 101 and 1000. The blocker's canvas has to stay
  // above it and above the popover canvas in both positions, so each visibility is tested under
  // each order.
  for (const bool over : {false, true}) {
    manager_->SetOver(over);
    EXPECT_EQ(manager_->Canvas()->sortingOrder(), over ? 1000 : 101);
    for (const bool visible : {true, false}) {
      manager_->SetBlock(visible);
      engine::RectTransform* block = nullptr;
      // The search has to include inactive objects, because a hidden blocker stays in the
      // hierarchy and would not be found otherwise in the pass with visible false.
      for (engine::RectTransform* rect :
           manager_->gameObject().GetComponentsInChildren<engine::RectTransform>(true))
        if (rect->gameObject().name() == "Block") block = rect;
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(block->gameObject().activeSelf(), visible);
      engine::Transform& layer = *block->transform().parent();
      // Being the last child puts the blocker after its siblings within its own layer; the sorting
      // orders checked next place that layer over the other canvases.
      EXPECT_EQ(block->transform().GetSiblingIndex(), layer.childCount() - 1);
      const int order = layer.gameObject().GetComponent<engine::Canvas>()->sortingOrder();
      EXPECT_GT(order, manager_->Canvas()->sortingOrder());
      EXPECT_GT(order, manager_->PopoverCanvas()->sortingOrder());
    }
  }
  // This is a separate object from "Block", and BottomPosition() is how the test reaches it.
  manager_->SetInvisibleBlock(true);
  EXPECT_TRUE(manager_->BottomPosition()->gameObject().activeSelf());
  EXPECT_EQ(manager_->BottomPosition()->gameObject().name(), "InvisibleBlock");
  EXPECT_EQ(manager_->BottomPosition()->transform().parent(),
            manager_->gameObject().transform().Find("BlockCanvas"));
}

TEST_F(PopupManagerTest, ClosingTheTopOrAKindKeepsTheOthersInOrderAndLeavesLockedOnesListed) {
  // The view models are kept because the test locks, unlocks and closes particular ones later. The
  // stack from bottom to top is A, shop, B.
  const auto a = Confirm("A");
  const auto b = Confirm("B");
  const auto shop = Shop();
  manager_->AddPopup<OkCancelPopupView>(a);
  manager_->AddPopup<ShopPopupView>(shop);
  manager_->AddPopup<OkCancelPopupView>(b);
  b->SetLock(true);
  EXPECT_FALSE(manager_->ClosePopup());            // the locked top stays
  // Closing by kind picks the topmost popup of that kind and stops there. With B locked it must
  // not go on to A, which is unlocked further down.
  manager_->ClosePopup<OkCancelPopupViewModel>();  // the topmost confirmation is locked: nothing
  EXPECT_TRUE(results_.empty());
  b->SetLock(false);
  manager_->ClosePopup<OkCancelPopupViewModel>();  // B, the topmost one; A and the shop stay
  EXPECT_EQ(results_, std::vector<std::string>{"B:cancel"});
  EXPECT_TRUE(manager_->IsAlreadyPopup<OkCancelPopupViewModel>());
  EXPECT_TRUE(manager_->ClosePopup());  // the shop, now on top
  EXPECT_FALSE(manager_->IsAlreadyPopup<ShopPopupViewModel>());
  // A null pointer is passed just before A is closed by its own pointer. Whatever either call
  // does, A may report only once, which the exact list below checks.
  manager_->ClosePopup(nullptr);
  manager_->ClosePopup(a.get());
  EXPECT_EQ(results_, (std::vector<std::string>{"B:cancel", "A:cancel"}));
  EXPECT_FALSE(manager_->ClosePopup());  // empty
  RunFrames(1);
  // Asking for the base view class covers confirmations and shops in one search.
  EXPECT_TRUE(Shown<BasePopupView>().empty());
}

TEST_F(PopupManagerTest, WaitingForOneKindShowsOnlyThatOneAndNeverOpensAQueuedPopupTwice) {
  const auto first = Confirm("1");
  const auto shop = Shop();
  manager_->AddWaitPopup(first, false);
  manager_->AddWaitPopup(shop, false);
  bool done = false;
  // Takes the task by value and moves it into the co_await, so the coroutine owns it until it
  // ends. One helper can then follow both the waits for a single kind and the full run.
  auto waitFor = [](engine::Task<> task, bool* end) -> engine::Task<> {
    co_await std::move(task);
    *end = true;
  };
  waitFor(manager_->TryWaitPopup<UnlockItemPopupViewModel>(), &done).Forget();
  // Checked without running a frame: with no match in the list the wait must complete inside the
  // call itself.
  EXPECT_TRUE(done);  // none of that kind queued: at once, the list untouched

  done = false;
  // The shop is second in the list, so this has to take it out of order and leave the confirmation
  // queued.
  waitFor(manager_->TryWaitPopup<ShopPopupViewModel>(), &done).Forget();
  RunFrames(1);
  EXPECT_TRUE(manager_->IsAlreadyPopup<ShopPopupViewModel>());
  EXPECT_FALSE(manager_->IsAlreadyPopup<OkCancelPopupViewModel>());
  // A whole run started meanwhile waits for the shop, then shows what is left: the confirmation once.
  bool drained = false;
  // Starts while the shop is still open. It must neither open the confirmation beside it nor show
  // the shop again, although the shop was queued when the first wait began.
  waitFor(manager_->TryWaitPopup(), &drained).Forget();
  Shown<ShopPopupView>()[0]->CloseButton()->Click();
  RunFrames(3);
  EXPECT_TRUE(done);
  ASSERT_EQ(Shown<OkCancelPopupView>().size(), 1u);
  EXPECT_TRUE(Shown<ShopPopupView>().empty());
  Shown<OkCancelPopupView>()[0]->_okButton->Click();
  RunFrames(3);
  EXPECT_TRUE(drained);
  EXPECT_EQ(results_, std::vector<std::string>{"1:ok"});
  EXPECT_TRUE(Shown<BasePopupView>().empty());
}

// A model that counts its disposals.
class CountedModel final : public OkCancelPopupModel {
 public:
  // Replaces the base disposal, so the counter is the only effect and each call that reaches the
  // model is visible.
  void Dispose() override { ++disposed; }
  int disposed = 0;
};

TEST_F(PopupManagerTest, ARefusedViewLeavesNothingAndAClosedPopupIsNotDisposedAgain) {
  EXPECT_EQ(manager_->AddPopup<ShopPopupView>(Confirm("A")), nullptr);
  RunFrames(1);
  // Searches beyond the popup canvas, so a refused view left under another parent would be found
  // too. The frame before it gives the destruction time to take effect.
  EXPECT_EQ(engine::FindObjectOfType<OkCancelPopupView>(), nullptr);  // the object made for it is gone

  auto model = std::make_shared<CountedModel>();
  ASSERT_NE(model->Create({std::string("t"), std::string("d"), true}), nullptr);
  auto popup = std::make_shared<OkCancelPopupViewModel>(model);
  OkCancelPopupView* view = manager_->AddPopup<OkCancelPopupView>(popup);
  ASSERT_NE(view, nullptr);
  view->CloseButton()->Click();
  // The click has already closed the popup and disposed its model. Two more closes and a direct
  // Dispose must stop before the model, or the count would be more than 1.
  popup->Close();
  popup->Close(true);
  popup->Dispose();
  EXPECT_EQ(model->disposed, 1);
}

TEST_F(PopupManagerTest, APopupWhoseArgumentsWereRefusedDoesNotOpenAndSaysWhichAndWhere) {
  struct Case {
    PopupArgs args;
    // Part of the logged text. Argument positions count from zero: in {"t", 5, true} the 5 is
    // argument 1.
    const char* error;
  };
  const Case cases[] = {
      {{}, "OkCancelPopupModel: argument 0 is missing"},
      {{std::string("t"), 5, true}, "OkCancelPopupModel: argument 1 is not a"},
      {{std::string("t"), std::string("d"), true, 1}, "OkCancelPopupModel: argument 3 is not a bool"},
  };
  for (const Case& c : cases) {
    ClearLog();
    auto model = std::make_shared<OkCancelPopupModel>();
    EXPECT_EQ(model->Create(c.args), nullptr);
    // An opener that did not look at the result opens nothing all the same.
    const auto popup = std::make_shared<OkCancelPopupViewModel>(model);
    EXPECT_EQ(manager_->AddPopup<OkCancelPopupView>(popup), nullptr);
    manager_->AddWaitPopup(popup, false);
    // Two messages are expected for each case: the model names the argument it refused, and the
    // manager names the popup that was not opened. The log is cleared at the top of the loop so
    // that no earlier case can satisfy them.
    EXPECT_TRUE(Logged(engine::LogType::Error, c.error)) << c.error;
    EXPECT_TRUE(Logged(engine::LogType::Error, "Popup \"OkCancelPopup\" not opened"));
  }
  EXPECT_FALSE(manager_->IsAlreadyPopup<OkCancelPopupViewModel>());
  RunFrames(1);
  EXPECT_TRUE(Shown<BasePopupView>().empty());
}

// Opens the template at any path with the base view class.
class PathPopup final : public BasePopupViewModel {
 public:
  // Declaring the base view class lets the type check accept the view of whichever template the
  // path leads to. Views with a class of their own and plain frames can therefore go through one
  // loop.
  explicit PathPopup(const std::string& path) : BasePopupViewModel(std::make_shared<BasePopupModel>(), {}) {
    SetView<BasePopupView>(path);
  }
};

TEST_F(PopupManagerTest, EveryPopupPathOpensItsViewOrAFrameWithACloseButton) {
  // A complete list: a template added or removed without a change here fails the comparison below.
  // Paths include the folder, such as "ItemListPopup/DrawItemListPopup".
  const std::vector<std::string> expected = {"AbilityListPopup",
                                             "AbilityPopup",
                                             "AbilityProductionPopup",
                                             "ArtifactSelectPopup",
                                             "ItemListPopup/BaseItemListPopup",
                                             "CoinRewardPopup",
                                             "ItemListPopup/DrawItemListPopup",
                                             "DrawRatePopup",
                                             "EnergyPurchasePopup",
                                             "FocusPopup",
                                             "InventoryPopup",
                                             "ItemDrawPopup",
                                             "ItemRewardPopup",
                                             "LevelUpPopup",
                                             "MarketListPopup",
                                             "MarketPurchasePopup",
                                             "MasterLevelPopup",
                                             "OkCancelPopup",
                                             "OptionsPopup",
                                             "PackagePopup",
                                             "PatrolPopup",
                                             "PausePopup",
                                             "ItemListPopup/PlanetItemListPopup",
                                             "PlanetRewardPopup",
                                             "PlanetStartPopup",
                                             "PrivilegePopup",
                                             "ResultPopup",
                                             "RevivePopup",
                                             "ShopPopup",
                                             "SkillInfoPopup",
                                             "SoftMaskPopup",
                                             "SquadPopup",
                                             "StatisticListPopup",
                                             "TalkPopup",
                                             "ItemListPopup/TextItemListPopup",
                                             "UnitInfoPopup",
                                             "UnitListPopup",
                                             "UnlockContentPopup",
                                             "UnlockItemPopup"};
  std::vector<std::string> paths = PopupTemplatePaths();
  std::vector<std::string> sorted = expected;
  // Both sides are sorted because only the set of paths matters, not the order of registration.
  std::sort(paths.begin(), paths.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(paths, sorted);
  for (const std::string& path : expected) {
    BasePopupView* view = manager_->AddPopup<BasePopupView>(std::make_shared<PathPopup>(path));
    ASSERT_NE(view, nullptr) << path;
    // Every frame of a popup still to come closes by its button (the built ones by their own means).
    if (dynamic_cast<PlainPopupView*>(view) != nullptr) EXPECT_NE(view->CloseButton(), nullptr) << path;
    // CloseAll also takes popups that are locked or offer no close button, so the loop can leave
    // each one the same way. The frame after it clears the canvas before the next path is tried.
    manager_->CloseAll();
    RunFrames(1);
    EXPECT_TRUE(Shown<BasePopupView>().empty()) << path;
  }
  const auto plain = std::make_shared<PathPopup>("StatisticListPopup");
  manager_->AddPopup<BasePopupView>(plain)->CloseButton()->Click();
  EXPECT_TRUE(plain->IsClose());
}

// Adds filled pools to the popup set-up, for popups and toasts that take their cells and widgets
// from the UI pool.
class PooledPopupTest : public PopupManagerTest {
 protected:
  void SetUp() override {
    PopupManagerTest::SetUp();
    // Filling the pools is asynchronous and is not awaited here, so frames are run until it has
    // finished. The key check then stops a test early, before it could fail on a missing cell.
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
  // Counted from the opening, cells appear at frames 0, 4 and 8, and the lock ends four frames
  // after the last one, at frame 12. The steps below stop at each of these points.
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
  // No frame is run after the close, so the cells must go back within the close itself.
  EXPECT_EQ(pool.ActiveCount(), 0u);
  EXPECT_EQ(pool.IdleCount("BaseItemCell"), 3u);
}

TEST_F(PooledPopupTest, AListClosingAfterItsCellsWereGatheredLeavesThemToTheirNewOwner) {
  // Opens a list with a single item and returns its view model. One cell is enough here, because
  // the pool then hands the same instance to the next list.
  const auto list = [this] {
    auto model = std::make_shared<BaseItemListPopupModel>();
    EXPECT_NE(model->Create({ItemDrawResult({Tamborel::Table::ItemData(nullptr, 1)})}), nullptr);
    auto popup = std::make_shared<BaseItemListPopupViewModel>(model);
    EXPECT_NE(manager_->AddPopup<BaseItemListPopupView>(popup), nullptr);
    return popup;
  };
  Pool& pool = *PoolManager::UIPool();
  const auto first = list();
  // The only cell's four frames and one more, so the list is unlocked and can be closed later.
  RunFrames(5);
  PoolManager::Instance()->ReleaseAll();  // a planet's teardown gathers the open list's cell
  const auto second = list();             // and the next list takes it again
  RunFrames(5);
  ASSERT_EQ(pool.ActiveCount(), 1u);
  // The first list still remembers the cell that the second one now shows. It may give back only
  // what it still holds, or the second list would lose its cell while open.
  first->Close(false);
  EXPECT_EQ(pool.ActiveCount(), 1u);  // still the second list's
  second->Close(false);
  EXPECT_EQ(pool.ActiveCount(), 0u);
}

TEST_F(PooledPopupTest, DrawResultShowsTheListSetAfterQueuing) {
  using Tamborel::Table::ItemData;
  const std::vector<ItemData> special{ItemData(nullptr, 1)};
  auto model = std::make_shared<DrawItemListPopupModel>();
  // The third and fourth arguments are optional lists. An empty std::any leaves BonusList without
  // a value, while the one-item vector ends up in SpecialList.
  ASSERT_NE(model->Create({ItemDrawResult({ItemData(nullptr, 1)}), GradeType::Epic, std::any(), special}),
            nullptr);
  EXPECT_EQ(model->Grade, GradeType::Epic);
  EXPECT_FALSE(model->BonusList.has_value());
  EXPECT_EQ(model->SpecialList->size(), 1u);
  EXPECT_EQ(DrawItemListPopupModel().Create({ItemDrawResult(), 4, nullptr, nullptr}),
            nullptr);  // not a grade

  auto popup = std::make_shared<DrawItemListPopupViewModel>(model);
  manager_->AddWaitPopup(popup, false);
  // The model was created with one item and gets two after it has been queued. Two active cells at
  // the end show that the list is read when the popup opens and not when it joins the queue.
  popup->SetDrawResult(std::vector<ItemData>(2, ItemData(nullptr, 3)));
  manager_->TryWaitPopup().Forget();
  RunFrames(10);
  EXPECT_EQ(PoolManager::UIPool()->ActiveCount(), 2u);
}

TEST_F(PooledPopupTest, ToastsRunOnRealTimeAndGoBackToThePool) {
  engine::Time::SetTimeScale(0);  // toasts play while the game is paused
  PopoverManager::Instance()->ShowToast("Not enough gems.", "");
  PopoverManager::Instance()->ShowToast("With icon", "icon_gem");
  // ToastUI_Icon derives from ToastUI, so one search finds both kinds and the casts below tell
  // them apart.
  const auto toasts =
      PopoverManager::Instance()->PopoverCanvas()->gameObject().GetComponentsInChildren<ToastUI>();
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_EQ(toasts[0]->_toastText->text(), "Not enough gems.");
  EXPECT_EQ(dynamic_cast<ToastUI_Icon*>(toasts[0]), nullptr);
  EXPECT_NE(dynamic_cast<ToastUI_Icon*>(toasts[1]), nullptr);
  // At 60 frames a second this is 4 s, when both toasts must still be showing; one second later
  // both must be back. A time of 4.5 s falls between the two checks.
  RunFrames(60 * 4);
  EXPECT_EQ(PoolManager::UIPool()->ActiveCount(), 2u);
  RunFrames(60);
  EXPECT_EQ(PoolManager::UIPool()->ActiveCount(), 0u);
  // The idle count is kept for each template, so the toast with the icon is not included in this
  // one.
  EXPECT_EQ(PoolManager::UIPool()->IdleCount("ToastUI"), 1u);
}

TEST_F(PooledPopupTest, AToastGatheredMidwayAndShownAgainRunsItsWholeTime) {
  Pool& pool = *PoolManager::UIPool();
  PopoverManager::Instance()->ShowToast("first", "");
  RunFrames(60 * 2);
  // The toast goes back to the pool after 2 s while the wait of its first showing is still
  // pending. That wait has to notice that the instance has been released and taken again.
  PoolManager::Instance()->ReleaseAll();  // a planet's teardown gathers the showing toast
  PopoverManager::Instance()->ShowToast("second", "");
  const auto toasts =
      PopoverManager::Instance()->PopoverCanvas()->gameObject().GetComponentsInChildren<ToastUI>();
  ASSERT_EQ(toasts.size(), 1u);  // the same instance, taken again
  // The first showing would have ended 2.5 s into the second one and taken the toast back.
  RunFrames(60 * 4);
  // Asks about this very instance 4 s into its second showing, well past the moment when the first
  // showing's wait would have ended.
  EXPECT_TRUE(pool.IsTaken(toasts[0]->gameObject()));
  EXPECT_EQ(toasts[0]->_toastText->text(), "second");
  RunFrames(60);
  EXPECT_EQ(pool.ActiveCount(), 0u);
}

}  // namespace
