// The squad's characters on the lobby floor, in the running lobby: their rigs, skins and lit material,
// their walking speed by depth, their speech bubble, their drop into the "die" pose, and a walkable
// polygon that misses the target rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Text.h"
#include "tables/TableLocalizeData.h"
#include "tables/TableUnitData.h"
#include "tables/generated/TableAccess_TableLocalize.h"
#include "tables/generated/TableAccess_TableUnit.h"
#include "tests/game/SceneFixture.h"
#include "ui/widgets/LobbyShooter.h"

namespace {

namespace TableAccess = Tamborel::Table::TableAccess;

// The tests pick one character of the running lobby and steer it from outside, by placing it,
// asking for new targets, pressing it or setting its state, then compare its rig, position, speech
// bubble and state with the tables. The body and the bubble are reached through shooter_, which
// SetUp has to find first. Targets differ from call to call, so a test that needs a certain kind
// of target retries up to a fixed number of attempts.
class LobbyShooterTest : public wvtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    WritePlayerSaves(13, Progress::MidGame);
    Boot();
    ASSERT_TRUE(RunUntilScene(2));
    RunFrames(2);
    shooter_ = Find("Shooter1")->GetComponent<LobbyShooter>();
    ASSERT_NE(shooter_, nullptr);
  }
  engine::SkeletonComponent& Body() { return *shooter_->GetComponent<engine::SkeletonComponent>(); }
  void PlaceAt(float x, float y) { shooter_->transform().SetLocalPosition({x, y, 0}); }
  engine::GameObject& Bubble() { return shooter_->TalkText()->transform().parent()->gameObject(); }
  // The English lines whose keys hold `fragment`.
  static std::vector<std::string> Lines(const char* fragment) {
    std::vector<std::string> lines;
    for (const auto& [key, row] : *TableAccess::GetTableLocalizeDictionary()) {
      // The fragment may stand anywhere in the key, so one fragment gathers a whole family of
      // lines. The shown text is compared with that family because which line comes up isn't
      // fixed.
      if (key.find(fragment) != std::string::npos) lines.push_back(LocalizeManagerExtension::Localize(key));
    }
    return lines;
  }
  static bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  LobbyShooter* shooter_ = nullptr;
};

TEST_F(LobbyShooterTest, EachCharacterWearsItsUnitsRigAndSkinUnderTheLobbysLight) {
  const auto* unit = TableAccess::GetTableUnitData(shooter_->UnitKey());
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(Body().skeletonData(), ResourceManager::GetSkeleton(unit->skeleton()));
  ASSERT_NE(Body().skeleton(), nullptr);
  EXPECT_EQ(Body().skeleton()->skin()->name, "default");
  EXPECT_EQ(Body().drawMaterial().name(), "Sprites-Default_Lit");
  // Only a colour other than plain white is asked for, so the exact tint of the light may change
  // without breaking this.
  EXPECT_NE(Body().drawMaterial().color(), engine::Color::white());
  // Initialised again as another unit: the old routine stops and the new rig is worn.
  shooter_->Initialize("Unit0006");
  EXPECT_EQ(Body().skeletonData(),
            ResourceManager::GetSkeleton(TableAccess::GetTableUnitData("Unit0006")->skeleton()));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(LobbyShooterTest, TheNearestWalkFastestAndTheFarthestSlowest) {
  // The floor's curve gives 1.0 at the front edge (y -5) and 0.55 at the back (y 0).
  struct Case {
    float y;
    float speed;
  };
  // The back speed is about 0.709: 0.25 / 0.7 is 0.357, times 0.8 plus 0.6 is 0.886, times 0.8.
  // The front speed is the same formula with that share at 1: (0.6 + 0.8) x 0.8 = 1.12.
  for (const Case c : {Case{-5.0f, 1.12f}, Case{0.0f, (0.6f + 0.8f * (0.25f / 0.7f)) * 0.8f}}) {
    int measured = 0;
    for (int attempt = 0; attempt < 20 && measured < 3; ++attempt) {
      // Placed again on every attempt, because walking changes y and with it the speed to be
      // measured.
      PlaceAt(0.5f, c.y);
      const engine::Vector2 target = shooter_->TargetPos();
      const engine::Vector2 start = shooter_->Position();
      // A target this near could cut the measured step short, so another is asked for and the
      // attempt is given up.
      if ((target - start).magnitude() < 0.5f) {
        shooter_->GetTargetPos();
        continue;
      }
      RunFrames(1);
      // A frame in which the character stands or lies down says nothing about its walking speed
      // and isn't counted.
      if (shooter_->State() != ActorState::Move) continue;
      const float moved = (shooter_->Position() - start).magnitude();
      // One frame's distance times 60 gives units per second: at 1.12 the character moves about
      // 0.0187 a frame.
      EXPECT_NEAR(moved * 60.0f, c.speed, 0.02f) << "y " << c.y;
      ++measured;
    }
    // Without at least one sample the loop would have compared nothing and the test would pass
    // empty.
    EXPECT_GT(measured, 0) << "y " << c.y;
  }
}

TEST_F(LobbyShooterTest, APressShowsALineForThreeSecondsMirroredOnTheLeftWithReadableText) {
  for (const float x : {-2.0f, 2.0f}) {
    PlaceAt(x, -2.5f);
    RunFrames(1);
    Click("Shooter1");
    ASSERT_TRUE(Bubble().activeSelf()) << x;
    const std::string line = shooter_->TalkText()->text();
    // The character may be walking or standing when pressed, and each state has its own lines, so
    // either family will do.
    EXPECT_TRUE(Holds(Lines("TalkMove"), line) || Holds(Lines("TalkIdle"), line)) << "[" << line << "] " << x;
    RunFrames(1);
    const engine::Vector3 bubbleScale = Bubble().transform().localScale();
    const engine::Vector3 textScale = shooter_->TalkText()->transform().localScale();
    EXPECT_EQ(bubbleScale.x < 0, x < 0) << x;
    // The text is a child of the bubble and is mirrored along with it. Its own -1 cancels the
    // bubble's negative scale, so the letters read the right way round on both sides.
    EXPECT_EQ(textScale.x, x < 0 ? -1.0f : 1.0f) << x;
    // A second press while it is up changes nothing.
    Click("Shooter1");
    EXPECT_EQ(shooter_->TalkText()->text(), line);
    RunFrames(3 * 60);
    EXPECT_FALSE(Bubble().activeSelf()) << x;
  }
}

TEST_F(LobbyShooterTest, ANewTargetWithinOneUnitDropsTheCharacterUntilALaterOneIsFarther) {
  PlaceAt(0, -2.5f);
  // GetTargetPos also changes the state when the new target is too near. No frames run in between,
  // so the character stays at its place while targets are drawn, and the cap keeps the loop from
  // running for ever.
  for (int attempt = 0; attempt < 2000 && shooter_->State() != ActorState::Dead; ++attempt)
    shooter_->GetTargetPos();
  ASSERT_EQ(shooter_->State(), ActorState::Dead);
  Click("Shooter1");
  EXPECT_TRUE(Holds(Lines("TalkDead"), shooter_->TalkText()->text())) << shooter_->TalkText()->text();
  // Idle cannot raise it; walking can.
  shooter_->SetAnim(ActorState::Idle);
  EXPECT_EQ(shooter_->State(), ActorState::Dead);
  shooter_->SetAnim(ActorState::Move);
  EXPECT_EQ(shooter_->State(), ActorState::Move);
}

TEST_F(LobbyShooterTest, AWalkablePolygonOutsideTheTargetRectangleIsGivenUpWithAWarning) {
  auto* walkable = Find("Stage")->GetComponent<engine::PolygonCollider2D>();
  ASSERT_NE(walkable, nullptr);
  // A triangle around (20, 20), far from the floor, so that no point drawn for a target can lie
  // inside it.
  walkable->SetPoints({{20, 20}, {21, 20}, {21, 21}});
  PlaceAt(1.0f, -1.0f);
  const engine::Vector2 target = shooter_->GetTargetPos();
  // With no usable point the character's own place is returned, so it has nowhere to walk to.
  EXPECT_EQ(target, (engine::Vector2{1.0f, -1.0f}));
  EXPECT_TRUE(Logged(engine::LogType::Warning, "misses the floor"));
}

}  // namespace
