// What a player sees: the title as its bar reaches its end, and the lobby of a player who has just
// finished the tutorial. Drawn headless with the software renderer at a third of the reference size.
#include <gtest/gtest.h>

#include "app/TitleScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "tests/game/SceneFixture.h"
#include "tests/support/golden/GoldenImage.h"

namespace {

class SceneGoldenTest : public wvtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    std::string error;
    auto device = engine::SdlRenderDevice::CreateOffscreen(360, 640, &error);
    ASSERT_TRUE(device) << error;
    engine::RenderSystem::Get().SetDevice(std::move(device));
  }
  ::testing::AssertionResult FrameMatches(const std::string& golden) {
    RunFrames(1);
    const auto frame = engine::RenderSystem::Get().device().ReadPixels();
    if (!frame) return ::testing::AssertionFailure() << "no frame";
    return wvtest::MatchesGolden(*frame, golden);
  }
};

TEST_F(SceneGoldenTest, TitleAtTheEndOfItsBar) {
  Boot();
  ASSERT_TRUE(RunUntil([&] {
    engine::GameObject* title = Find("TitleScene");
    return title && title->GetComponent<TitleScene>()->LoadingRate() >= 0.9f;
  }));
  EXPECT_TRUE(FrameMatches("scene_title_end"));
}

TEST_F(SceneGoldenTest, LobbyOfANewPlayer) {
  WritePlayerSaves();
  Boot();
  ASSERT_TRUE(RunUntilScene(2));
  RunFrames(10);
  EXPECT_TRUE(FrameMatches("scene_lobby_new_player"));
}

}  // namespace
