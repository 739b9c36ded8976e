// The battle's popups on the real popup manager and templates: what each closes with, what it holds
// while open (time, units, camera, tab bar) and what it gives back, and the result popup's animation
// lock with its stand-in for events that never come.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "app/LocalizeManager.h"
#include "app/PoolManager.h"
#include "app/PoolTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetManager.h"
#include "popups/ArtifactSelectPopup.h"
#include "popups/OkCancelPopup.h"
#include "popups/OptionsPopup.h"
#include "popups/PausePopup.h"
#include "popups/PlanetStartPopup.h"
#include "popups/PopupManager.h"
#include "popups/PopupTemplates.h"
#include "popups/ResultPopup.h"
#include "popups/RevivePopup.h"
#include "tables/TableArtifactData.h"
#include "tables/TablePlanetData.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "tests/support/EngineTest.h"
#include "ui/cells/ArtifactSelectCell.h"
#include "ui/screens/TabUI.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataOption.h"
#include "userdata/UserDataPlanet.h"

namespace {

class PlanetPopupsTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterAnimationLoaders();
    RegisterPoolTemplates();
    RegisterPopupTemplates();
    PoolManager::Instance();
    manager_ = PopupManager::Instance();
    manager_->Initialize();
    option_->InitData();
    planet_->InitData();
    profile_->InitData();
  }

  // The scope popups are injected from: the lobby's (no battle objects) or the battle's.
  void Scope(bool battle) {
    engine::ContainerBuilder builder;
    builder.RegisterInstance(*manager_);
    builder.RegisterInstance(option_);
    builder.RegisterInstance(planet_);
    builder.RegisterInstance(profile_);
    if (battle) {
      planetManager_ = engine::GameObject::Create("PlanetManager")->AddComponent<PlanetManager>();
      planetManager_->PlanetState = PlanetState::Play;
      unitManager_ = engine::GameObject::Create("UnitManager")->AddComponent<UnitManager>();
      camera_ = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
      builder.RegisterInstance(*planetManager_);
      builder.RegisterInstance(*unitManager_);
      builder.RegisterInstance(*camera_);
      // The first stage of planet 2, whose artifact pool holds three.
      builder
          .RegisterInstance(std::make_shared<Tamborel::Table::TablePlanetData>(
              *Tamborel::Table::TableAccess::GetTablePlanetData("Planet2000")))
          .As<Tamborel::Table::ITableData>()
          .AsSelf();
      builder.RegisterInstance(battle_);
    } else {
      tabUI_ = engine::GameObject::Create("TabUI")->AddComponent<TabUI>();
      builder.RegisterInstance(*tabUI_);
    }
    container_ = builder.Build();
    manager_->SetResolver(*container_);
  }

  template <class View, class ViewModel, class Model>
  View* Open(const PopupArgs& args = {}) {
    auto model = std::make_shared<Model>();
    EXPECT_NE(model->Create(args), nullptr);
    return manager_->AddPopup<View>(
        std::make_shared<ViewModel>(model, [this](bool result) { results_.push_back(result); }));
  }
  template <class View>
  std::vector<View*> Shown() {
    return manager_->Canvas()->gameObject().GetComponentsInChildren<View>();
  }
  static engine::Button* ButtonNamed(engine::Component& view, const std::string& name) {
    for (engine::Button* button : view.gameObject().GetComponentsInChildren<engine::Button>(true)) {
      if (button->gameObject().name() == name) return button;
    }
    return nullptr;
  }

  PopupManager* manager_ = nullptr;
  std::shared_ptr<UserDataOption> option_ = std::make_shared<UserDataOption>();
  std::shared_ptr<UserDataPlanet> planet_ = std::make_shared<UserDataPlanet>();
  std::shared_ptr<UserDataDefault> profile_ = std::make_shared<UserDataDefault>();
  PlanetManager* planetManager_ = nullptr;
  UnitManager* unitManager_ = nullptr;
  CameraManager* camera_ = nullptr;
  std::shared_ptr<PlanetBattle> battle_ = std::make_shared<PlanetBattle>();
  TabUI* tabUI_ = nullptr;
  std::unique_ptr<engine::Container> container_;
  std::vector<bool> results_;
};

// In the lobby the options popup has no resume or quit and closes with false; in battle it pauses the
// units and the camera while open, resume gives false and quit ends the planet and gives true.
TEST_F(PlanetPopupsTest, OptionsPopupInTheLobbyAndInBattle) {
  struct Case {
    bool battle;
    const char* button;
    bool result;
  };
  for (const Case& c : std::vector<Case>{
           {false, "CloseButton", false}, {true, "ResumeButton", false}, {true, "QuitButton", true}}) {
    results_.clear();
    Scope(c.battle);
    auto* view = Open<OptionsPopupView, OptionsPopupViewModel, OptionsPopupModel>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_resumeBtn->gameObject().activeSelf(), c.battle);
    EXPECT_EQ(view->_quitObj->activeSelf(), c.battle);
    if (c.battle) {
      EXPECT_TRUE(unitManager_->IsPause());
      EXPECT_TRUE(camera_->IsStop);
    } else {
      EXPECT_EQ(tabUI_->HideCount(), 1);
    }
    ButtonNamed(*view, c.button)->Click();
    EXPECT_EQ(results_, std::vector<bool>{c.result}) << c.button;
    if (c.battle) {
      EXPECT_FALSE(unitManager_->IsPause());
      EXPECT_FALSE(camera_->IsStop);
      EXPECT_EQ(planetManager_->PlanetState == PlanetState::End, c.result) << "quit ends the planet";
    } else {
      EXPECT_EQ(tabUI_->HideCount(), 0);
    }
    RunFrames(1);
  }
}

// The artifact choice of a player still in the tutorial: two cards and no reroll button, though a reroll
// is left; it cannot be closed, and holds the units and the camera until the pick, which the battle takes.
TEST_F(PlanetPopupsTest, ArtifactChoiceOffersNoRerollBeforeTheTutorialIsDone) {
  PoolManager::Instance()->Initialize().Forget();
  RunFrames(10);
  Scope(true);
  battle_->StartPlanet(*container_);
  ASSERT_FALSE(profile_->TutorialComplete());
  auto* view = Open<ArtifactSelectPopupView, ArtifactSelectPopupViewModel, ArtifactSelectPopupModel>();
  ASSERT_NE(view, nullptr);
  auto* viewModel = dynamic_cast<ArtifactSelectPopupViewModel*>(view->ViewModel());
  ASSERT_EQ(viewModel->Offer().size(), 2u);
  EXPECT_EQ(view->gameObject().GetComponentsInChildren<ArtifactSelectCellView>().size(), 2u);
  EXPECT_EQ(viewModel->RerollCnt(), 1);
  EXPECT_FALSE(view->_rerollBtn->gameObject().activeSelf());
  EXPECT_EQ(view->_rerollText->text(), "Reroll(1)");
  EXPECT_TRUE(unitManager_->IsPause());
  EXPECT_TRUE(camera_->IsStop);
  EXPECT_FALSE(manager_->ClosePopup());
  EXPECT_FALSE(ButtonNamed(*view, "CloseButton")->gameObject().activeSelf()) << "only a pick closes it";

  const std::string picked = viewModel->Offer().front()->Key();
  viewModel->OnClickCell(picked);
  EXPECT_EQ(results_, std::vector<bool>{true});
  EXPECT_FALSE(unitManager_->IsPause());
  EXPECT_FALSE(camera_->IsStop);
  EXPECT_EQ(battle_->GetArtifactPool().size(), 2u) << picked << " left the pool";
  RunFrames(1);
  EXPECT_TRUE(Shown<ArtifactSelectPopupView>().empty());
}

// The music button flips music and sound effects together, and its marks follow.
TEST_F(PlanetPopupsTest, MusicButtonSwitchesMusicAndEffectsTogether) {
  Scope(false);
  auto* view = Open<OptionsPopupView, OptionsPopupViewModel, OptionsPopupModel>();
  ASSERT_NE(view, nullptr);
  const bool was = option_->Bgm().Value();
  for (const bool on : {!was, was}) {
    view->_bgmBtn->Click();
    EXPECT_EQ(option_->Bgm().Value(), on);
    EXPECT_EQ(option_->Sfx().Value(), on);
    EXPECT_EQ(view->_bgmOnObj->activeSelf(), on);
    EXPECT_EQ(view->_bgmOffObj->activeSelf(), !on);
  }
}

// Revive: its button gives true, the other closing false. Pause: time stands still while it is open;
// its close gives the battle speed's time scale back and leaves the planet alone, its exit ends it.
TEST_F(PlanetPopupsTest, ReviveAndPausePopupsCloseWithTheirResults) {
  struct Case {
    bool pause;
    const char* button;
    bool result;
    PlanetState planetAfter;
  };
  for (const Case& c : std::vector<Case>{{false, "ReviveButton", true, PlanetState::Play},
                                         {false, "GiveUpButton", false, PlanetState::Play},
                                         {true, "ResumeButton", false, PlanetState::Play},
                                         {true, "ExitButton", true, PlanetState::End}}) {
    results_.clear();
    Scope(true);
    engine::Component* view = nullptr;
    if (c.pause) {
      view = Open<PausePopupView, PausePopupViewModel, PausePopupModel>();
      EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    } else {
      view = Open<RevivePopupView, RevivePopupViewModel, RevivePopupModel>();
    }
    ASSERT_NE(view, nullptr);
    ButtonNamed(*view, c.button)->Click();
    EXPECT_EQ(results_, std::vector<bool>{c.result}) << c.button;
    EXPECT_EQ(planetManager_->PlanetState, c.planetAfter) << c.button;
    if (c.pause) EXPECT_EQ(engine::Time::timeScale(), planet_->PlanetSpeedValue());
    RunFrames(1);
  }
}

// Each stage's start popup names its planet and shows the whole description above its button.
TEST_F(PlanetPopupsTest, StartPopupShowsEveryStagesNameAndWholeDescription) {
  Scope(true);
  const auto* planets = Tamborel::Table::TableAccess::GetTablePlanetDictionary();
  ASSERT_NE(planets, nullptr);
  size_t stages = 0;
  for (const auto& [key, row] : *planets) {
    ++stages;
    auto* view =
        Open<PlanetStartPopupView, PlanetStartPopupViewModel, PlanetStartPopupModel>({row.category(), key});
    ASSERT_NE(view, nullptr) << key;
    RunFrames(1);
    const std::string description = LocalizeManagerExtension::Localize(row.desc());
    EXPECT_NE(description, row.desc()) << key;
    EXPECT_EQ(view->_descText->text(), description);
    EXPECT_FALSE(view->_titleText->text().empty()) << key;
    engine::Text& desc = *view->_descText;
    EXPECT_LE(desc.preferredHeight(), desc.rectTransform().rect().height) << key << ": " << description;
    const auto descCorners = desc.rectTransform().GetWorldCorners();
    const auto buttonCorners = view->_startButton->GetComponent<engine::RectTransform>()->GetWorldCorners();
    EXPECT_GT(std::min(descCorners[0].y, descCorners[1].y), std::max(buttonCorners[0].y, buttonCorners[1].y))
        << key;
    view->OnClickBtn();
    RunFrames(30);
  }
  EXPECT_EQ(results_, std::vector<bool>(stages, true));
}

// Three arguments hide the gem counter; a fourth true shows the balance, which follows it.
TEST_F(PlanetPopupsTest, ConfirmationShowsTheGemBalanceOnlyWhenAsked) {
  Scope(false);
  for (const bool gem : {false, true}) {
    PopupArgs args{std::string("OkCancelTitle000"), std::string("OkCancelDesc000"), true};
    if (gem) args.emplace_back(true);
    auto* view = Open<OkCancelPopupView, OkCancelPopupViewModel, OkCancelPopupModel>(args);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->ViewModel()->IsLock());
    EXPECT_EQ(view->_gemObj->activeSelf(), gem);
    if (gem) {
      profile_->AddResource(ResourceType::Gem, 1234 - profile_->GetResource(ResourceType::Gem)->Value());
      EXPECT_EQ(view->_gemText->text(), "1,234");
    }
    view->_okButton->Click();
  }
  EXPECT_EQ(results_, (std::vector<bool>{true, true}));
}

// The result popup takes no choice before its opening has played, one choice after it, and closes
// with that choice when the exit has played; the best wave is never below the wave reached.
TEST_F(PlanetPopupsTest, ResultPopupTakesOneChoiceAfterItsOpening) {
  Scope(true);
  const auto* stage = Tamborel::Table::TableAccess::GetTablePlanetData("Planet1001");
  auto* view = Open<ResultPopupView, ResultPopupViewModel, ResultPopupModel>(
      {stage, false, std::vector<Tamborel::Table::ItemData>{}});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->_titleText->text(), "DEFEAT");
  EXPECT_EQ(view->_missionText->text(), "PLANET 1 - 2");
  EXPECT_EQ(view->_maxWaveText->text(), "Best wave " + std::to_string(planet_->CurPlanetWave()));
  EXPECT_TRUE(camera_->IsStop);
  view->_retryBtn->Click();
  EXPECT_TRUE(view->ViewModel()->IsLock()) << "locked until the opening has played";
  RunFrames(30);
  ASSERT_FALSE(view->ViewModel()->IsLock());
  EXPECT_TRUE(profile_->CurGuideType() == NewGuideType::Ability) << "a lost planet starts the ability guide";
  view->_retryBtn->Click();
  view->_exitBtn->Click();  // the exit is playing: the choice stays
  RunFrames(30);
  EXPECT_EQ(results_, std::vector<bool>{true});
  EXPECT_FALSE(camera_->IsStop);
  EXPECT_TRUE(Shown<ResultPopupView>().empty());
}

// Without its animation events the popup still unlocks, and still closes, after the limit.
TEST_F(PlanetPopupsTest, ResultPopupWithoutAnimationEventsGoesOnAfterTheLimit) {
  Scope(true);
  auto* view = Open<ResultPopupView, ResultPopupViewModel, ResultPopupModel>({nullptr, true, nullptr});
  ASSERT_NE(view, nullptr);
  view->_animator->SetSpeed(0.0f);  // its clips never reach their events
  const int limitFrames = ResultPopupView::kAnimationLimitMs * 60 / 1000;
  RunFrames(limitFrames - 10);
  EXPECT_TRUE(view->ViewModel()->IsLock());
  RunFrames(20);
  ASSERT_FALSE(view->ViewModel()->IsLock());
  EXPECT_TRUE(Logged(engine::LogType::Warning, "opening animation sent no event"));
  view->_exitBtn->Click();
  RunFrames(limitFrames + 10);
  EXPECT_EQ(results_, std::vector<bool>{false});
  EXPECT_TRUE(Logged(engine::LogType::Warning, "exit animation sent no event"));
}

}  // namespace
