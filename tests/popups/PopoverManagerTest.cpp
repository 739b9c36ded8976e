// The popover manager with the game's own widget views and rows: notices, merge toasts, artifact icons,
// tooltips, the tutorial finger and flying icons, through the real UI pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LocalizeManager.h"
#include "app/PoolManager.h"
#include "app/PoolTemplates.h"
#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/task/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "popups/PopoverManager.h"
#include "popups/PopupTemplates.h"
#include "tests/support/EngineTest.h"
#include "ui/widgets/ArtifactUI.h"
#include "ui/widgets/FlowImage.h"
#include "ui/widgets/MergeToastUI.h"
#include "ui/widgets/NotiUI.h"
#include "ui/widgets/ToolTipUI.h"
#include "ui/widgets/TutorialFinger.h"

namespace {

std::string SpriteName(const engine::Ref<engine::Image>& image) {
  return image && image->sprite() ? image->sprite()->name() : "";
}

class PopoverManagerTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::EventSystem::Get();
    RegisterPoolTemplates();
    RegisterPopupTemplates();
    auto* resources = engine::GameObject::Create("Resources")->AddComponent<ResourceManager>();
    resources->LoadSceneData();
    resources->Initialize().Forget();
    PoolManager::Instance()->Initialize().Forget();
    RunFrames(10);
    popover_ = PopoverManager::Instance();
    pool_ = PoolManager::UIPool();
    ASSERT_NE(pool_, nullptr);
  }
  template <class T>
  std::vector<T*> Shown() {
    return popover_->PopoverCanvas()->gameObject().GetComponentsInChildren<T>();
  }
  // An element of the popover canvas whose world position (a screen point) is `at`.
  engine::RectTransform* Target(engine::Vector2 at) {
    engine::GameObject* object =
        engine::GameObject::Create("Target", &popover_->PopoverCanvas()->transform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({40, 40});
    object->transform().SetPosition({at.x, at.y, 0});
    return rect;
  }
  void Press(engine::Vector2 at) {
    engine::InputSystem& input = engine::InputSystem::Get();
    input.Schedule(0, engine::InputEvent::MouseMove(at));
    input.Schedule(1, engine::InputEvent::MouseDown(at));
    input.Schedule(2, engine::InputEvent::MouseUp(at));
    RunFrames(3);
  }

  PopoverManager* popover_ = nullptr;
  Pool* pool_ = nullptr;
};

TEST_F(PopoverManagerTest, EachNoticeKindTakesItsOwnTemplateAndShowsItsRows) {
  const engine::Color red{1, 0, 0, 1};
  struct Case {
    NotiType type;
    std::string message, text, unitSprite, starSprite;
  };
  const std::vector<Case> cases = {
      {NotiType::None, "Unit_Name_0001", LocalizeManagerExtension::Localize("Unit_Name_0001"), "", ""},
      {NotiType::Skill, "Unit0002_Grenade!", "Grenade!", "Icon_Unit0002", ""},
      {NotiType::Skill, "Stranger_Hello", "Hello", "astronaut_00", ""},  // no unit row matches
      {NotiType::Unit, "Unit0001_3", LocalizeManagerExtension::Localize("Unit_Name_0001"), "Icon_Unit0001",
       ResourceManager::StarName(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    popover_->ShowNoti(c.message, red, c.type);
    const std::vector<NotiUI*> shown = Shown<NotiUI>();
    ASSERT_EQ(shown.size(), 1u);
    const NotiUI* noti = shown[0];
    EXPECT_EQ(noti->gameObject().name(), c.type == NotiType::Skill  ? "NotiUI_Skill"
                                         : c.type == NotiType::Unit ? "NotiUI_Unit"
                                                                    : "NotiUI");
    EXPECT_EQ(noti->_text->text(), c.text);
    EXPECT_EQ(noti->_text->color(), red);
    if (const auto* skill = dynamic_cast<const NotiUI_Skill*>(noti))
      EXPECT_EQ(SpriteName(skill->_unitImg), c.unitSprite);
    if (const auto* unit = dynamic_cast<const NotiUI_Unit*>(noti)) {
      EXPECT_EQ(SpriteName(unit->_unitImg), c.unitSprite);
      EXPECT_EQ(SpriteName(unit->_starImg), c.starSprite);
    }
    // The template's animation plays out in game time and hands the notice back, reset to "idle".
    RunFrames(60 * 3);
    EXPECT_TRUE(Shown<NotiUI>().empty());
    EXPECT_EQ(pool_->ActiveCount(), 0u);
    EXPECT_TRUE(noti->_animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  }
  EXPECT_TRUE(Warnings().empty()) << Warnings().front();
}

TEST_F(PopoverManagerTest, AMalformedNoticeShowsNothingAndSaysSo) {
  const std::vector<std::pair<std::string, NotiType>> cases = {{"Unit0001", NotiType::Unit},
                                                               {"Unit0001_three", NotiType::Unit},
                                                               {"Nobody_3", NotiType::Unit},
                                                               {"Unit0001", NotiType::Skill}};
  for (const auto& [message, type] : cases) {
    SCOPED_TRACE(message);
    ClearLog();
    popover_->ShowNoti(message, engine::Color::white(), type);
    EXPECT_TRUE(Shown<NotiUI>().empty());
    EXPECT_EQ(pool_->ActiveCount(), 0u);
    EXPECT_TRUE(Logged(engine::LogType::Warning, message.substr(0, 6)));
  }
}

TEST_F(PopoverManagerTest, MergeToastShowsTheBaseFormAndItsWeaponUntilItsAnimationEnds) {
  popover_->ShowMergeToast("Unit0101");  // a promoted Ranger
  std::vector<MergeToastUI*> shown = Shown<MergeToastUI>();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(SpriteName(shown[0]->_unitImg), "Icon_Unit0001");
  EXPECT_EQ(SpriteName(shown[0]->_weaponImg), "Icon_Weapon0001");
  RunFrames(60 * 2);
  EXPECT_TRUE(Shown<MergeToastUI>().empty());

  popover_->ShowMergeToast("NoSuchUnit");
  EXPECT_TRUE(Shown<MergeToastUI>().empty());
  EXPECT_TRUE(Logged(engine::LogType::Warning, "NoSuchUnit"));
}

TEST_F(PopoverManagerTest, ArtifactIconsShowOncePerKeyAndComeBackAfterTheirBattle) {
  popover_->AddArtifact("Artifact0001");
  popover_->AddArtifact("Artifact0001");  // shown already: kept, not a second icon
  popover_->AddArtifact("Artifact0002");
  popover_->RemoveArtifact("Artifact0009");
  EXPECT_EQ(popover_->ArtifactCount(), 2u);
  std::vector<ArtifactUI*> icons = Shown<ArtifactUI>();
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(SpriteName(icons[0]->_iconImg), "Icon_Artifact0001");

  // A tap on the icon explains it in a tooltip at the icon.
  icons[0]->gameObject().GetComponent<engine::Button>()->Click();
  const std::vector<ToolTipUI*> tips = Shown<ToolTipUI>();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0]->_tooltipText->text(), LocalizeManagerExtension::Localize("Artifact_Name_0001") + "\n" +
                                               LocalizeManagerExtension::Localize("Artifact_Desc_0001"));
  tips[0]->Dispose();

  popover_->RemoveAllArtifact();
  EXPECT_EQ(popover_->ArtifactCount(), 0u);
  EXPECT_EQ(pool_->ActiveCount(), 0u);
  popover_->AddArtifact("Artifact0001");  // the next battle
  EXPECT_EQ(Shown<ArtifactUI>().size(), 1u);

  // Gathered with the pools while still listed: the key shows again, and the list gives back only its own.
  PoolManager::Instance()->ReleaseAll();
  popover_->AddArtifact("Artifact0001");
  ASSERT_EQ(Shown<ArtifactUI>().size(), 1u);
  EXPECT_EQ(popover_->ArtifactCount(), 1u);
  ArtifactUI* untapped = engine::GameObject::Create("Loose")->AddComponent<ArtifactUI>();
  untapped->OnClickArtifact();  // before Initialize: nothing
  EXPECT_TRUE(Shown<ToolTipUI>().empty());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PopoverManagerTest, TooltipOpensTowardTheScreensCentreAndClosesAtTheNextPress) {
  const float w = static_cast<float>(engine::Screen::width()),
              h = static_cast<float>(engine::Screen::height());
  struct Case {
    engine::Vector2 at, pivot;
  };
  const std::vector<Case> cases = {{{w * 0.2f, h * 0.2f}, {0, 0}},
                                   {{w * 0.8f, h * 0.8f}, {1, 1}},
                                   {{w * 0.8f, h * 0.3f}, {1, 0}},
                                   {{w * 0.3f, h * 0.9f}, {0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    engine::RectTransform* target = Target(c.at);
    popover_->ShowTooltip("Boost", target);
    const std::vector<ToolTipUI*> tips = Shown<ToolTipUI>();
    ASSERT_EQ(tips.size(), 1u);
    auto* rect = tips[0]->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->pivot(), c.pivot);
    EXPECT_NEAR(rect->transform().position().x, c.at.x, 0.5f);
    EXPECT_NEAR(rect->transform().position().y, c.at.y, 0.5f);
    EXPECT_EQ(tips[0]->_tooltipText->text(), "Boost");
    RunFrames(2);
    EXPECT_EQ(Shown<ToolTipUI>().size(), 1u);  // open until a press
    Press({w * 0.5f, h * 0.5f});
    EXPECT_TRUE(Shown<ToolTipUI>().empty());
    engine::Object::Destroy(&target->gameObject());
  }
  popover_->ShowTooltip("no target", nullptr);
  RunFrames(1);
  Press({w * 0.5f, h * 0.5f});  // a tooltip without a place stays in the pool's hands, unwatched
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PopoverManagerTest, TutorialFingerEndsOnceAtTheReleaseAndStopsItsHint) {
  int ended = 0;
  popover_->TutorialFinger({300, 400, 0}, {600, 1200, 0}, nullptr, [&ended] { ++ended; });
  const std::vector<TutorialFinger*> fingers = Shown<TutorialFinger>();
  ASSERT_EQ(fingers.size(), 1u);
  engine::Transform& hand = fingers[0]->_moveRect->transform();
  RunFrames(60);  // the hint moves the hand toward the end point
  EXPECT_GT(hand.position().y, 400.0f);
  EXPECT_GT(engine::Tweens::ActiveCount(), 0);
  const engine::Vector2 at{300, 400};  // where the finger was placed, over the unit
  Press(at);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(Shown<TutorialFinger>().empty());
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);  // the endless hint ended with its finger
  Press(at);
  EXPECT_EQ(ended, 1);
}

TEST_F(PopoverManagerTest, FlowIconFliesAtMostMaxIconsTwoFramesApart) {
  const auto icon = ResourceManager::GetSprite("Icon_Coin");
  engine::RectTransform* target = Target({900, 1700});
  bool done = false;
  auto fly = [&](int count, int max, float speed) -> engine::Task<> {
    co_await engine::NextFrame();  // as the game does, from inside a frame
    co_await popover_->FlowIcon(icon, {100, 100, 0}, target, count, speed, FlowType::Direct, max);
    done = true;
  };
  fly(50, 30, 0.0f).Forget();  // speed 0: each waits where it starts
  RunFrames(1);
  EXPECT_EQ(Shown<FlowImage>().size(), 1u);
  RunFrames(2);
  EXPECT_EQ(Shown<FlowImage>().size(), 2u);
  RunFrames(100);
  const std::vector<FlowImage*> icons = Shown<FlowImage>();
  ASSERT_EQ(icons.size(), 30u);
  EXPECT_EQ(SpriteName(icons[0]->_iconImg), "Icon_Coin");
  EXPECT_FALSE(done);
  // Gathered by a planet's teardown: the moves end with their icons, and so does the flight.
  PoolManager::Instance()->ReleaseAll();
  RunFrames(2);
  EXPECT_TRUE(done);

  // A speed that covers the whole way in one frame: each icon is back the frame after it set off.
  done = false;
  fly(50, 30, 60.0f).Forget();
  RunFrames(10);
  EXPECT_LE(Shown<FlowImage>().size(), 2u);
  RunFrames(52);
  EXPECT_TRUE(Shown<FlowImage>().empty());
  RunFrames(1);
  EXPECT_TRUE(done);

  done = false;
  fly(0, 30, 1.5f).Forget();
  RunFrames(1);
  EXPECT_FALSE(done);
  RunFrames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(pool_->ActiveCount(), 0u);
}

TEST_F(PopoverManagerTest, CurvedFlightBowsUpwardAndHoldsStillWithTheGameTime) {
  engine::RectTransform* target = Target({400, 0});
  FlowImage* image = pool_->Get<FlowImage>("FlowImage", &popover_->PopoverCanvas()->transform(), {0, 0, 0});
  ASSERT_NE(image, nullptr);
  image->MoveCurve(target, 1.5f, 300).Forget();  // a fortieth of the way each frame
  RunFrames(19);                                 // the first step ran at the call: t = 0.5
  EXPECT_NEAR(image->transform().position().x, 200.0f, 0.01f);
  EXPECT_NEAR(image->transform().position().y, 150.0f, 0.01f);
  engine::Time::SetTimeScale(0);
  RunFrames(30);
  EXPECT_NEAR(image->transform().position().x, 200.0f, 0.01f);
  engine::Time::SetTimeScale(1);
  target->transform().SetPosition({0, 800, 0});  // the curve keeps to where the target was
  RunFrames(20);
  EXPECT_NEAR(image->transform().position().x, 400.0f, 0.01f);
  EXPECT_NEAR(image->transform().position().y, 0.0f, 0.01f);
  EXPECT_TRUE(pool_->IsTaken(image->gameObject()));
  RunFrames(1);
  EXPECT_FALSE(pool_->IsTaken(image->gameObject()));
}

}  // namespace
