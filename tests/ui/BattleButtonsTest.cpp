#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/ui/Controls.h"
#include "planet/PlanetManager.h"
#include "tests/support/EngineTest.h"
#include "ui/screens/InGameUI.h"
#include "ui/widgets/EscapeUI.h"

using BattleButtonsTest = wvtest::EngineTest;

// The battle screen and its escape button stay between planets, past the planet scope that
// injected them: a press after that scope is gone must not reach into it.
TEST_F(BattleButtonsTest, APressAfterThePlanetScopeIsGoneDoesNothing) {
  auto* planetManager = engine::GameObject::Create("PlanetManager")->AddComponent<PlanetManager>();
  planetManager->PlanetState = PlanetState::Play;
  auto* escapeButton = engine::GameObject::Create("EscapeButton")->AddComponent<engine::Button>();
  auto* escapeUI = engine::GameObject::Create("EscapeUI")->AddComponent<EscapeUI>();
  escapeUI->SetButton(escapeButton);
  auto* pauseButton = engine::GameObject::Create("PauseButton")->AddComponent<engine::Button>();
  auto* inGameUI = engine::GameObject::Create("InGameUI")->AddComponent<InGameUI>();
  InGameUI::SceneObjects objects;
  objects.pauseButton = pauseButton;
  inGameUI->SetSceneObjects(objects);

  {
    engine::ContainerBuilder builder;
    builder.RegisterInstance(*planetManager);
    const auto scope = builder.Build();
    scope->Inject(*escapeUI);
    scope->Inject(*inGameUI);
    escapeUI->SetEscapeBtn(true);
    ASSERT_TRUE(escapeUI->IsShown());
    // While the scope lives the button boards the squad.
    escapeButton->Click();
    EXPECT_EQ(planetManager->PlanetState, PlanetState::Boarding);
    planetManager->PlanetState = PlanetState::Play;
  }

  escapeButton->Click();
  pauseButton->Click();
  EXPECT_EQ(planetManager->PlanetState, PlanetState::Play);
}
