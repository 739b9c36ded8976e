/*
 * Tests small interface and effect components by calling their handlers directly and then running
 * frames for whatever takes time. The fixture prepares sprites, options and sound, because buttons
 * play a click sound and sequence objects look up a sprite by name. Clicks are counted by a
 * listener and sounds by the effect channel's counter, so the two can be compared. The last test
 * adds the object pool, whose objects are reused between runs.
 */
#include <gtest/gtest.h>

#include "app/ConstValue.h"
#include "app/CustomButton.h"
#include "app/PoolManager.h"
#include "app/ResourceManager.h"
#include "app/SmallComponents.h"
#include "app/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"
#include "userdata/UserDataOption.h"

namespace {

class SmallComponentsTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* rm = engine::GameObject::Create("Resources")->AddComponent<ResourceManager>();
    rm->LoadSceneData();
    rm->Initialize().Forget();
    option = std::make_shared<UserDataOption>();
    option->InitData();
    // The sound manager takes the option object, so InitData must have filled it first. The frames
    // after this let the resource indexing, started without waiting, finish.
    SoundManager::Instance()->Initialize(option);
    RunFrames(5);
  }
  CustomButton* MakeButton(bool anim) {
    engine::GameObject* o = engine::GameObject::Create("Button");
    o->AddComponent<engine::RectTransform>();
    auto* button = o->AddComponent<CustomButton>();
    button->Anim = anim;
    button->onClick().AddListener([this] { ++clicks; });
    return button;
  }
  // Hands the event straight to the button, with no hit test or event system between. Button 0 is
  // the one that counts as a click.
  static void Click(CustomButton& b, int pointerButton = 0) {
    engine::PointerEventData e;
    e.button = pointerButton;
    b.OnPointerClick(e);
  }
  int Sounds() const { return SoundManager::Instance()->OneShotSource()->oneShotCount(); }

  std::shared_ptr<UserDataOption> option;
  int clicks = 0;
};

TEST_F(SmallComponentsTest, ConstValueBonusFallsBackToTheLastStreak) {
  // The instance is shared by the whole process, so it is dropped before and after the test.
  ConstValue::ResetInstance();
  const ConstValue* value = ConstValue::Instance();
  ASSERT_NE(value, nullptr);
  for (const auto& [streak, bonus] :
       std::vector<std::pair<int, int>>{{1, 1}, {5, 100}, {0, 100}, {-3, 100}, {9, 100}})
    EXPECT_EQ(value->Bonus(streak), bonus) << streak;
  ConstValue::ResetInstance();
}

TEST_F(SmallComponentsTest, AnimatedButtonPlaysTheSoundForEachClickAndFiresOnce) {
  CustomButton* b = MakeButton(true);
  Click(*b);
  Click(*b);
  EXPECT_EQ(Sounds(), 2);
  // An animated button fires after its animation: both clicks sound at once, yet the listener runs
  // a single time within the 8 frames. The plain button fires immediately, which brings the count
  // from 1 to 2.
  EXPECT_EQ(clicks, 0);
  RunFrames(8);
  EXPECT_EQ(clicks, 1);
  CustomButton* plain = MakeButton(false);
  const int before = Sounds();
  Click(*plain);
  Click(*plain, 1);  // another pointer button: nothing, not even the sound
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Sounds(), before + 1);
}

TEST_F(SmallComponentsTest, DisabledLookSwitchesOnceAndRestoresEachTextsColour) {
  CustomButton* b = MakeButton(false);
  auto* text = engine::GameObject::Create("Label", &b->transform())->AddComponent<engine::Text>();
  text->SetColor({0.2f, 0.4f, 0.6f, 1});
  b->Texts = {text};
  // Remembers the text's present colour for the way back. It must run after Texts is set and
  // before the first Disabled.
  b->FindColor();
  b->SetState(CustomButton::SelectionState::Disabled);
  // Red serves as a marker: a second greying would overwrite it, and a red channel still at 1
  // shows that none happened.
  text->SetColor(engine::Color::red());
  b->SetState(CustomButton::SelectionState::Disabled);  // already grey: nothing changes
  EXPECT_EQ(text->color().r, 1.0f);
  b->SetState(CustomButton::SelectionState::Normal);
  EXPECT_FLOAT_EQ(text->color().b, 0.6f);
  EXPECT_TRUE(b->IsActivated());
}

TEST_F(SmallComponentsTest, RecordAndSequenceObjects) {
  auto* record = engine::GameObject::Create("Record")->AddComponent<RecordUnit>();
  record->_unitIcon =
      engine::GameObject::Create("UnitIcon", &record->transform())->AddComponent<engine::Image>();
  record->_gunIcon =
      engine::GameObject::Create("GunIcon", &record->transform())->AddComponent<engine::Image>();
  // An icon whose sprite is not found is hidden rather than shown blank.
  record->Initialize("NoSuchUnit", "NoSuchGun");
  EXPECT_FALSE(record->_unitIcon->gameObject().activeSelf());
  auto* seq = engine::GameObject::Create("Seq")->AddComponent<SequenceObj>();
  int got = -1;
  seq->Initialize("coin_icon", {1, 2, 0}, {5, 5, 0}, 7, [&](int n) { got = n; });
  EXPECT_EQ(got, 7);
  EXPECT_EQ(seq->transform().position(), engine::Vector3(1, 2, 0));
}

TEST_F(SmallComponentsTest, AJumpGatheredMidwayAndStartedAgainEndsOnlyOnItsNewRun) {
  engine::Templates::Register("JumpThing",
                              [](engine::GameObject& root) { root.AddComponent<SequenceObjJump>(); });
  PoolManager::Instance()->Initialize().Forget();
  RunFrames(10);
  Pool& objects = *PoolManager::ObjPool();
  objects.Create(PoolData("JumpThing", 1));
  SequenceObjJump* jump = objects.Get<SequenceObjJump>("JumpThing");
  ASSERT_NE(jump, nullptr);
  std::vector<int> ends;
  jump->_duration = 1.0f;
  jump->Initialize("coin_icon", {0, 0, 0}, {4, 0, 0}, 1, [&](int n) { ends.push_back(n); });
  RunFrames(30);
  PoolManager::Instance()->ReleaseAll();  // a planet's teardown gathers it mid-jump
  ASSERT_EQ(objects.Get<SequenceObjJump>("JumpThing"), jump);
  jump->Initialize("coin_icon", {0, 0, 0}, {-4, 0, 0}, 2, [&](int n) { ends.push_back(n); });
  // At 60 frames a second the first jump would end 60 frames after its start, which is 30 frames
  // into this run. After 45 frames the second jump is still under way; 30 more make 75, past its
  // one second.
  RunFrames(45);  // the first jump belongs to nobody now: it must neither answer nor end this run
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(objects.IsTaken(jump->gameObject()));
  RunFrames(30);
  EXPECT_EQ(ends, std::vector<int>{2});
  EXPECT_FALSE(objects.IsTaken(jump->gameObject()));
  // Templates are registered globally, so they are cleared for the tests that follow.
  engine::Templates::Clear();
}

}  // namespace
