// The battle screen in the battle scene as a player meets it: its speed steps, its power bars and its
// reaction to the application losing focus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"
#include "popups/OptionsPopup.h"
#include "popups/PopupManager.h"
#include "tests/game/SceneFixture.h"
#include "userdata/UserDataDefault.h"

namespace {

// Opens whatever template stands at a popup path, with the base view.
class PathPopup final : public BasePopupViewModel {
 public:
  explicit PathPopup(const std::string& path) : BasePopupViewModel(std::make_shared<BasePopupModel>(), {}) {
    SetView<BasePopupView>(path);
  }
};

class BattleScreenTest : public wvtest::SceneFixture {
 protected:
  // A player who has reached stage 1-3 (the speed button's) plays stage 1-1 and closes its start popup.
  void StartPlanet() {
    WritePlayerSaves(13, Progress::Recruited, std::nullopt, 1, 2);
    Boot();
    ASSERT_TRUE(RunUntilScene(2));
    RunFrames(3);
    Click("PlayButton");
    ASSERT_TRUE(RunUntilScene(3));
    ASSERT_TRUE(ClickWhenShown("StartButton"));
    RunFrames(2);
  }
  std::vector<float> SpeedAlphas() {
    std::vector<float> alphas;
    for (int i = 0; i < 3; ++i)
      alphas.push_back(Find("Speed" + std::to_string(i))->GetComponent<engine::Image>()->color().a);
    return alphas;
  }
  float Fill(const std::string& bar) {
    for (engine::Image* image : Find(bar)->GetComponentsInChildren<engine::Image>()) {
      if (image->gameObject().name() == "Fill") return image->fillAmount();
    }
    return -1.0f;
  }
};

// Step 0 lights the first image only, step 1 the first two, and the time scale follows; past the
// allowed maximum the step wraps to 0.
TEST_F(BattleScreenTest, SpeedStepsLightTheirImagesAndSetTheTimeScale) {
  StartPlanet();
  EXPECT_EQ(SpeedAlphas(), (std::vector<float>{1, 0, 0}));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  Click("SpeedBtn");
  EXPECT_EQ(SpeedAlphas(), (std::vector<float>{1, 1, 0}));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.3f);
  Click("SpeedBtn");
  EXPECT_EQ(SpeedAlphas(), (std::vector<float>{1, 0, 0}));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Before any unit is called the squad's power, and so its full mark, is 0: the bar shows full, not
// empty. The units called in the build phase raise the mark with them.
TEST_F(BattleScreenTest, APowerBarWithoutAFullMarkShowsFull) {
  StartPlanet();
  EXPECT_FLOAT_EQ(Fill("PlayerPower"), 1.0f);
  EXPECT_EQ(Find("PlayerPower")->GetComponentInChildren<engine::Text>()->text(), "0");
  EXPECT_FLOAT_EQ(Fill("EnemyPower"), 1.0f);
  Click("UnitBtn");
  ASSERT_TRUE(
      RunUntil([this] { return Find("PlayerPower")->GetComponentInChildren<engine::Text>()->text() != "0"; },
               60 * 10));
  EXPECT_FLOAT_EQ(Fill("PlayerPower"), 1.0f);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The game loses focus while the artifact choice holds it: no options popup opens over the choice.
// Without that popup, losing focus pauses the game behind the options popup.
TEST_F(BattleScreenTest, LosingFocusWithTheArtifactChoiceOpenOpensNoOptionsPopup) {
  StartPlanet();
  PopupManager* popups = PopupManager::Instance();
  auto choice = std::make_shared<PathPopup>("ArtifactSelectPopup");
  ASSERT_NE(popups->AddPopup<BasePopupView>(choice), nullptr);
  engine().SetApplicationFocus(false);
  RunFrames(2);
  EXPECT_FALSE(popups->IsAlreadyPopup<OptionsPopupViewModel>());
  engine().SetApplicationFocus(true);
  choice->SetLock(false);
  choice->Close(false);
  RunFrames(10);
  ASSERT_FALSE(popups->IsAlreadyPopupPath("ArtifactSelectPopup"));

  engine().SetApplicationFocus(false);
  RunFrames(2);
  EXPECT_TRUE(popups->IsAlreadyPopup<OptionsPopupViewModel>());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}

}  // namespace
