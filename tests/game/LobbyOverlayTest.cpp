// The guide popups, the popover widgets and the lock overlays over the lobby of a player who has won the
// tutorial planet and recruited, through the game's own scenes, scopes and popup manager: what the player
// sees, how long each step takes, and the game's time given back at the player's battle speed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "popups/FocusPopup.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "popups/SoftMaskPopup.h"
#include "popups/TalkPopup.h"
#include "tables/TableContentData.h"
#include "tests/game/SceneFixture.h"
#include "ui/widgets/ContentLockBtn.h"
#include "ui/widgets/ToastUI.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataPlanet.h"

namespace {

class LobbyOverlayTest : public wvtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    DrawOffscreen();
    // A player past the lobby's first guide: nothing of the guide's own covers the lobby.
    WritePlayerSaves(13, Progress::Recruited);
    Boot();
    ASSERT_TRUE(RunUntilScene(2));
    RunFrames(10);
    // The player's battle speed step 1: the time that guide popups give back.
    UserDataManager::Instance()->GetUserData<UserDataPlanet>(UserDataType::Planet)->SetPlanetSpeed();
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  }
  // The mouse stands in for touch 0; a lifted touch is still counted in the frame it ends.
  void Mouse(bool down) {
    engine::InputSystem::Get().Queue(down ? engine::InputEvent::MouseDown({180, 100})
                                          : engine::InputEvent::MouseUp({180, 100}));
    RunFrames(down ? 1 : 2);
  }
  std::vector<std::string> results_;
};

TEST_F(LobbyOverlayTest, FocusShrinksOntoALobbyButtonInRealTimeAndPassesEachPressOn) {
  // A button that opens its popup without closing the others (a tab would close the focus too).
  auto* tab = Find("OptionButton")->GetComponent<engine::Button>();
  int pressed = 0;
  tab->onClick().AddListener([&pressed] { ++pressed; });
  auto model = std::make_shared<FocusPopupModel>();
  ASSERT_NE(model->Create({tab, 2, 0.5f}), nullptr);
  auto focus = std::make_shared<FocusPopupViewModel>(
      model, [this](bool ok) { results_.push_back(ok ? "true" : "false"); });
  ASSERT_NE(PopupManager::Instance()->AddPopup<FocusPopupView>(focus), nullptr);

  RunFrames(27);  // the delay passes in real time; the game's time runs until then
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  RunFrames(6);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  RunFrames(12);
  EXPECT_TRUE(focus->IsLock());  // not until the highlight has settled
  RunFrames(15);
  EXPECT_FALSE(focus->IsLock());
  EXPECT_TRUE(FrameMatches("guide_focus_lobby_button"));

  Click("FocusButton");
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(results_.empty());  // two presses asked for
  Click("FocusButton");
  EXPECT_EQ(pressed, 2);
  EXPECT_EQ(results_, std::vector<std::string>{"false"});
  EXPECT_FALSE(PopupManager::Instance()->IsAlreadyPopup<FocusPopupViewModel>());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.3f);
}

TEST_F(LobbyOverlayTest, FocusSkinsTheHighlightWithTheButtonsSpriteOrTheSquareForThePopupFrame) {
  for (const auto& [sprite, framed] :
       {std::pair{"ui_popup_27", "square"}, std::pair{"ui_btn_5", "ui_btn_5"}}) {
    auto* tab = Find("Tab3")->GetComponent<engine::Button>();
    tab->gameObject().GetComponent<engine::Image>()->SetSprite(ResourceManager::GetSprite(sprite));
    auto model = std::make_shared<FocusPopupModel>();
    ASSERT_NE(model->Create({tab}), nullptr);
    auto focus = std::make_shared<FocusPopupViewModel>(model);
    FocusPopupView* view = PopupManager::Instance()->AddPopup<FocusPopupView>(focus);
    ASSERT_NE(view, nullptr);
    const auto& skin = view->_focusBtn->gameObject().GetComponent<engine::Image>()->sprite();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->name(), framed);
    RunFrames(30);
    view->_focusBtn->onClick().Invoke();
    EXPECT_TRUE(focus->IsClose());
    RunFrames(1);
  }
}

TEST_F(LobbyOverlayTest, FocusWithoutATargetClosesAtOnceWithAWarning) {
  auto model = std::make_shared<FocusPopupModel>();
  ASSERT_NE(model->Create({static_cast<engine::Button*>(nullptr)}), nullptr);
  auto focus = std::make_shared<FocusPopupViewModel>(
      model, [this](bool ok) { results_.push_back(ok ? "true" : "false"); });
  ASSERT_NE(PopupManager::Instance()->AddPopup<FocusPopupView>(focus), nullptr);
  RunFrames(2);
  EXPECT_TRUE(focus->IsClose());
  EXPECT_FALSE(PopupManager::Instance()->IsAlreadyPopup<FocusPopupViewModel>());
  EXPECT_TRUE(Logged(engine::LogType::Warning, "without a target"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.3f);
}

TEST_F(LobbyOverlayTest, TalkTypesTwoFramesALetterAndAHeldPressDoesNotSkipIt) {
  Mouse(true);  // held from before the popup opened
  auto model = std::make_shared<TalkPopupModel>();
  ASSERT_NE(model->Create({std::string("Guide_Hi!!"), std::string("talk_09")}),
            nullptr);  // no row: typed as is
  auto talk = std::make_shared<TalkPopupViewModel>(
      model, [this](bool ok) { results_.push_back(ok ? "true" : "false"); });
  TalkPopupView* view = PopupManager::Instance()->AddPopup<TalkPopupView>(talk);
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(view->_talkText->text(), "G");
  RunFrames(8);
  EXPECT_EQ(view->_talkText->text(), "Guide");
  EXPECT_TRUE(FrameMatches("guide_talk_typing"));
  Mouse(false);
  Mouse(true);  // a new press: the rest shows at the next step
  EXPECT_EQ(view->_talkText->text(), "Guide_H");
  RunFrames(2);
  EXPECT_EQ(view->_talkText->text(), "Guide_Hi!!");
  // The skipping press, still held, already counts as the closing one: half a second of real time.
  EXPECT_TRUE(talk->IsLock());
  RunFrames(26);
  EXPECT_TRUE(results_.empty());
  RunFrames(4);
  EXPECT_EQ(results_, std::vector<std::string>{"true"});
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.3f);
}

TEST_F(LobbyOverlayTest, AnUntouchedLineTakesTwentyFramesForTenLettersAndAClosingFromOutsideRestartsTime) {
  auto model = std::make_shared<TalkPopupModel>();
  ASSERT_NE(model->Create({std::string("Guide_Hi!!"), std::string("talk_09")}), nullptr);
  auto talk = std::make_shared<TalkPopupViewModel>(model);
  TalkPopupView* view = PopupManager::Instance()->AddPopup<TalkPopupView>(talk);
  ASSERT_NE(view, nullptr);
  RunFrames(18);
  EXPECT_EQ(view->_talkText->text(), "Guide_Hi!!");
  RunFrames(300);
  EXPECT_TRUE(talk->IsLock());  // waits for a press as long as it takes
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  PopupManager::Instance()->CloseAll();  // as a scene change does
  EXPECT_TRUE(talk->IsClose());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.3f);
}

TEST_F(LobbyOverlayTest, SoftMaskShrinksItsIconForASecondAndClosesItselfASecondLater) {
  auto model = std::make_shared<SoftMaskPopupModel>();
  ASSERT_NE(model->Create({std::string("talk_09"), true}), nullptr);
  auto mask = std::make_shared<SoftMaskPopupViewModel>(
      model, [this](bool ok) { results_.push_back(ok ? "true" : "false"); });
  SoftMaskPopupView* view = PopupManager::Instance()->AddPopup<SoftMaskPopupView>(mask);
  ASSERT_NE(view, nullptr);
  const engine::Transform& icon = view->_iconImg->transform();
  EXPECT_FLOAT_EQ(icon.localScale().x, 20.0f);
  RunFrames(30);
  EXPECT_GT(icon.localScale().x, 10.0f);  // ease-in: slow at first
  RunFrames(30);
  EXPECT_FLOAT_EQ(icon.localScale().x, 1.0f);
  mask->Close(false);  // refused: still locked
  RunFrames(58);
  EXPECT_TRUE(results_.empty());
  RunFrames(4);
  EXPECT_EQ(results_, std::vector<std::string>{"true"});
  EXPECT_EQ(SoftMaskPopupModel().Create({std::string("talk_09")}), nullptr);  // both arguments required
}

TEST_F(LobbyOverlayTest, ALockOverlayLooksLikeItsButtonAndShowsOnlyWhileItsFeatureIsLocked) {
  auto profile = UserDataManager::Instance()->GetUserData<UserDataDefault>(UserDataType::Default);
  profile->UnLock(LockContentType::Recruit);
  ASSERT_TRUE(profile->IsLock(LockContentType::Ability));  // opens on the second planet
  engine::IObjectResolver* scope = engine::LifetimeScope::Application()->Resolver();
  ASSERT_NE(scope, nullptr);
  engine::GameObject* play = Find("PlayButton");
  for (const auto& [type, shown] :
       {std::pair{LockContentType::Recruit, false}, std::pair{LockContentType::Ability, true}}) {
    SCOPED_TRACE(static_cast<int>(type));
    engine::GameObject* overlay =
        engine::GameObject::Create(shown ? "LockedOverlay" : "OpenOverlay", &play->transform());
    overlay->AddComponent<engine::RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* lock = overlay->AddComponent<ContentLockBtn>();
    lock->_lockImg = overlay->AddComponent<engine::Image>();
    lock->_targetImg = play->GetComponent<engine::Image>();
    lock->_lockContentType = type;
    lock->_lockType = LockType::Lock;
    auto* button = overlay->AddComponent<engine::Button>();
    button->onClick().AddListener([lock] { lock->OnClickLock(); });
    scope->Inject(*lock);
    EXPECT_EQ(overlay->activeSelf(), shown);
    EXPECT_EQ(lock->_lockImg->sprite(), lock->_targetImg->sprite());
    ASSERT_NE(lock->ContentData(), nullptr);
    EXPECT_EQ(lock->ContentData()->lockContentType(), type);
  }
  Click("LockedOverlay");  // it takes the press meant for the button below
  const auto toasts =
      PopoverManager::Instance()->PopoverCanvas()->gameObject().GetComponentsInChildren<ToastUI>();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]->_toastText->text(), LocalizeManagerExtension::Localize("Common016"));
  EXPECT_EQ(ActiveScene(), 2);
}

TEST(TalkTypingTest, EachStepAddsOneCodePointAndKeepsTagsWhole) {
  const std::string line = "<color=#FF0000>Hi</color> 가<b>!</b> a<b";
  std::vector<std::string> steps;
  for (size_t end = 0; end < line.size();) {
    end = TalkPopupView::NextTypingEnd(line, end);
    steps.push_back(line.substr(0, end));
  }
  const std::vector<std::string> expected = {"<color=#FF0000>H",
                                             "<color=#FF0000>Hi</color>",
                                             "<color=#FF0000>Hi</color> ",
                                             "<color=#FF0000>Hi</color> 가",
                                             "<color=#FF0000>Hi</color> 가<b>!</b>",
                                             "<color=#FF0000>Hi</color> 가<b>!</b> ",
                                             "<color=#FF0000>Hi</color> 가<b>!</b> a",
                                             "<color=#FF0000>Hi</color> 가<b>!</b> a<",
                                             line};
  EXPECT_EQ(steps, expected);
}

TEST_F(LobbyOverlayTest, ToastAndNoticeOverTheLobby) {
  PopoverManager::Instance()->ShowToast("Not enough gems.", "Icon_Gem");
  PopoverManager::Instance()->ShowNoti("Unit0001_3", {1.0f, 0.85f, 0.3f, 1}, NotiType::Unit);
  RunFrames(40);
  EXPECT_TRUE(FrameMatches("popover_toast_notice"));
}

}  // namespace
