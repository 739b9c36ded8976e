#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <limits>

#include "actors/BaseUnitView.h"
#include "actors/UnitTemplates.h"
#include "app/ConstValue.h"
#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "planet/PlanetManager.h"
#include "tests/actors/ActorTestSupport.h"
#include "tests/actors/UnitTestSupport.h"

using namespace actorstest;

namespace {

// Counts the attack events that reach the view.
class RecordingView : public BaseUnitView {
 public:
  void Shoot(engine::TrackEntry& entry, const engine::Event& e) override {
    BaseUnitView::Shoot(entry, e);
    ++shots;
  }
  int shots = 0;
};

class UnitViewTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    planetManager = engine::GameObject::Create("PlanetManager")->AddComponent<PlanetManager>();
    planetManager->PlanetState = PlanetState::Play;
    navMesh = AddSquareNavMesh(20.0f);
  }
  void TearDown() override {
    for (auto& unit : units) {
      unit->Dispose();
      unit->Destroy();
    }
    units.clear();
    navMesh.Remove();
    ActorTest::TearDown();
  }
  RecordingView* MakeView(engine::Vector3 pos = {}) {
    engine::GameObject* root = engine::GameObject::Create("Unit");
    root->transform().SetPosition(pos);
    BuildUnitParts(*root, "Skeleton/shooter", 0.3f, 1.2f);
    return root->AddComponent<RecordingView>();
  }
  std::shared_ptr<TestUnitViewModel> MakeUnit(const std::string& key, ::Team team = ::Team::Enemy,
                                              std::shared_ptr<FakeWeapon> weapon = nullptr) {
    auto unit = MakeTestUnit(key, team);
    if (weapon) unit->SetWeaponForTest(weapon);
    units.push_back(unit);
    return unit;
  }
  static std::string CurrentAnimation(BaseUnitView& view) {
    const auto entry = view.UnitSkeleton()->animationState()->GetCurrent(0);
    return entry ? entry->animationName() : "";
  }

  PlanetManager* planetManager = nullptr;
  engine::NavMeshDataInstance navMesh;
  std::vector<std::shared_ptr<TestUnitViewModel>> units;
};

}  // namespace

TEST_F(UnitViewTest, RateOfFireSetsTheAttackSpeedAndRest) {
  // The rig's attack lasts 0.4 s.
  struct Case {
    float rate;
    float speed;
    int delay;
  };
  const float inf = std::numeric_limits<float>::infinity();
  for (const Case c : {Case{0.2f, 2.0f, 0}, Case{1.0f, 1.0f, 600}, Case{0.4f, 1.0f, 0}, Case{0.0f, 1.0f, 0},
                       Case{inf, 1.0f, 0}, Case{std::nanf(""), 1.0f, 0}}) {
    auto weapon = std::make_shared<FakeWeapon>();
    weapon->rateOfFire = c.rate;
    RecordingView* view = MakeView();
    view->Initialize(MakeUnit("Monster0001", ::Team::Enemy, weapon), nullptr);
    ASSERT_FLOAT_EQ(view->AtkDuration(), 0.4f);
    view->SetRateOfFire();
    EXPECT_FLOAT_EQ(view->AtkSpeed(), c.speed) << "rate " << c.rate;
    EXPECT_EQ(view->AtkDelay(), c.delay) << "rate " << c.rate;
  }
}

TEST_F(UnitViewTest, AttackLoopShootsAtTheRateOfFireAndAWeaponChangeRetimesIt) {
  auto weapon = std::make_shared<FakeWeapon>();
  weapon->rateOfFire = 0.2f;  // five cycles a second, the animation at double speed
  RecordingView* view = MakeView();
  const auto unit = MakeUnit("Monster0001", ::Team::Enemy, weapon);
  view->Initialize(unit, nullptr);
  unit->Attack();
  RunFrames(60);
  EXPECT_EQ(view->shots, 5);

  // A slower weapon: one 0.4 s animation and a 600 ms rest per second.
  weapon->rateOfFire = 1.0f;
  unit->OnChangeWeapon().Execute();
  RunFrames(12);  // the cycle under way ends at the old speed
  view->shots = 0;
  RunFrames(120);
  EXPECT_EQ(view->shots, 2);
  EXPECT_EQ(view->AtkDelay(), 600);

  // Idle during an attack animation lets it finish, then stands; dead stops the loop at once.
  unit->Idle();
  EXPECT_EQ(CurrentAnimation(*view).find("attack") != std::string::npos || CurrentAnimation(*view) == "idle",
            true);
  RunFrames(30);
  EXPECT_EQ(CurrentAnimation(*view), "idle");
  view->shots = 0;
  unit->Attack();
  unit->SetState(ActorState::Dead);
  EXPECT_EQ(CurrentAnimation(*view), "die");
  RunFrames(60);
  EXPECT_EQ(view->shots, 0);
  EXPECT_EQ(view->SortingGroup()->sortingLayerID(), ConstValue::Instance()->DefaultSortingLayer);
  EXPECT_EQ(view->SortingGroup()->sortingOrder(), 10);
}

TEST_F(UnitViewTest, IdleWhileWalkingSwitchesAtOnce) {
  RecordingView* view = MakeView();
  const auto unit = MakeUnit("Monster0001");
  view->Initialize(unit, nullptr);
  RunFrames(2);
  unit->Move({5.0f, 3.0f}, false);
  EXPECT_EQ(CurrentAnimation(*view), "move");
  unit->Idle();
  EXPECT_EQ(CurrentAnimation(*view), "idle");
}

TEST_F(UnitViewTest, SteeringOrders) {
  RecordingView* view = MakeView({1.0f, 1.0f, 0.0f});
  const auto unit = MakeUnit("Monster0001");
  view->Initialize(unit, nullptr);
  RunFrames(2);
  ASSERT_TRUE(view->NavMeshAgent()->isOnNavMesh());

  view->OnMoveDir(MoveData({5.0f, 3.0f}, 4.0f, false));
  EXPECT_NEAR(view->NavMeshAgent()->destination().x, 5.0f, 1e-4f);
  EXPECT_NEAR(view->NavMeshAgent()->destination().y, 3.0f, 1e-4f);
  EXPECT_FLOAT_EQ(view->UnitSkeleton()->animationState()->timeScale(), 0.8f);

  // A zero direction is not normalised: the destination is where the unit stands.
  const engine::Vector3 here = view->transform().position();
  view->OnMoveDir(MoveData({0.0f, 0.0f}, 4.0f, true));
  EXPECT_NEAR(view->NavMeshAgent()->destination().x, here.x, 1e-4f);
  EXPECT_NEAR(view->NavMeshAgent()->destination().y, here.y, 1e-4f);

  for (const auto [x, scale] : {std::pair{0.0f, -1.0f}, std::pair{-0.1f, 1.0f}, std::pair{2.0f, -1.0f}}) {
    view->UpdateDirection(x);
    EXPECT_EQ(view->GetDirectionX(), scale) << x;
  }
  // The view keeps the view model's position current.
  view->Warp({3.0f, -2.0f});
  RunFrames(2);
  EXPECT_NEAR(unit->Position().x, 3.0f, 0.05f);
  EXPECT_NEAR(unit->Position().y, -2.0f, 0.05f);
}

// The view model learns the transform's position at the bind, then after each frame in which it
// changed, and nothing once the view has let it go.
TEST_F(UnitViewTest, TheViewModelFollowsTheTransformWhileBound) {
  RecordingView* view = MakeView({1.0f, 2.0f, 0.0f});
  const auto unit = MakeUnit("Monster0001");
  view->Initialize(unit, nullptr);
  EXPECT_FLOAT_EQ(unit->Position().x, 1.0f);  // before any frame
  EXPECT_FLOAT_EQ(unit->Position().y, 2.0f);

  view->NavMeshAgent()->SetEnabled(false);  // only the test moves the unit from here on
  const struct {
    engine::Vector3 moveTo;
    engine::Vector2 told;
  } steps[] = {{{4.0f, -3.0f, 0.0f}, {4.0f, -3.0f}},
               {{4.0f, -3.0f, 1.0f}, {4.0f, -3.0f}},
               {{-2.5f, 0.5f, 1.0f}, {-2.5f, 0.5f}}};
  for (const auto& step : steps) {
    view->transform().SetPosition(step.moveTo);
    RunFrames(1);
    EXPECT_FLOAT_EQ(unit->Position().x, step.told.x) << step.moveTo.z;
    EXPECT_FLOAT_EQ(unit->Position().y, step.told.y) << step.moveTo.z;
    EXPECT_EQ(unit->RemainDistance(), 0.0f);  // standing off the mesh walks nowhere
  }

  view->Dispose();
  view->transform().SetPosition({6.0f, 6.0f, 0.0f});
  RunFrames(2);
  EXPECT_FLOAT_EQ(unit->Position().x, -2.5f);
  EXPECT_FLOAT_EQ(unit->Position().y, 0.5f);
}

TEST_F(UnitViewTest, TheShadowIsADarkEllipseAsWideAsTheUnit) {
  const RecordingView* view = MakeView();
  const engine::Transform* shadowObject = view->transform().Find("Shadow");
  ASSERT_NE(shadowObject, nullptr);
  const auto* shadow = shadowObject->gameObject().GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(shadow, nullptr);
  ASSERT_TRUE(shadow->sprite() && shadow->sprite()->texture()) << "a shadow drawn without its texture";
  const engine::Rect r = shadow->sprite()->rect();
  const engine::Texture& texture = *shadow->sprite()->texture();
  EXPECT_EQ(texture.GetPixel(static_cast<int>(r.x), static_cast<int>(r.y)).a, 0) << "round, not a box";
  // Drawn: 2.4 collider radii across and 0.9 high, so it shows under the feet.
  const engine::Vector3 scale = shadow->transform().lossyScale();
  EXPECT_NEAR(shadow->sprite()->size().x * scale.x, 0.72f, 1e-4f);
  EXPECT_NEAR(shadow->sprite()->size().y * scale.y, 0.27f, 1e-4f);
  EXPECT_LT(shadow->color().a, 0.5f);
}

TEST_F(UnitViewTest, FadeInKeepsTheUnitAndFadeOutUnbindsIt) {
  RecordingView* view = MakeView();
  const auto unit = MakeUnit("Monster0001");
  view->Initialize(unit, nullptr);
  const auto* shadow = view->transform().Find("Shadow")->gameObject().GetComponent<engine::SpriteRenderer>();
  const float shadowAlpha = shadow->color().a;
  view->NavMeshAgent()->SetRadius(0.05f);
  auto fadeIn = view->FadeView(0.5f, 0.0f, 1.0f);
  EXPECT_FALSE(unit->IsDisposed());
  EXPECT_FLOAT_EQ(shadow->color().a, 0.0f);
  RunFrames(31);
  EXPECT_TRUE(fadeIn.IsCompleted());
  EXPECT_FLOAT_EQ(view->NavMeshAgent()->radius(), 0.3f);
  EXPECT_FLOAT_EQ(view->UnitSkeleton()->skeleton()->color.a, 1.0f);
  EXPECT_FLOAT_EQ(shadow->color().a, shadowAlpha);
  EXPECT_FALSE(unit->IsDisposed());

  // The shadow keeps its own alpha until the body fades below it, then fades with the body.
  auto fadeOut = view->FadeView(0.5f, 1.0f, 0.0f);
  EXPECT_TRUE(unit->IsDisposed());
  EXPECT_FALSE(view->NavMeshAgent()->enabled());
  RunFrames(5);  // early in the fade (eased), the body is still well above the shadow's alpha
  EXPECT_GT(view->UnitSkeleton()->skeleton()->color.a, shadowAlpha);
  EXPECT_FLOAT_EQ(shadow->color().a, shadowAlpha);
  RunFrames(26);
  EXPECT_TRUE(fadeOut.IsCompleted());
  EXPECT_FLOAT_EQ(view->UnitSkeleton()->skeleton()->color.a, 0.0f);
  EXPECT_FLOAT_EQ(shadow->color().a, 0.0f);
}

// A fade's frames reach the body and the shadow through their own handles: a body destroyed while the
// unit fades leaves the shadow fading to its end.
TEST_F(UnitViewTest, AFadeGoesOnWithThePartsThatAreLeft) {
  RecordingView* view = MakeView();
  view->Initialize(MakeUnit("Monster0001"), nullptr);
  const auto* shadow = view->transform().Find("Shadow")->gameObject().GetComponent<engine::SpriteRenderer>();
  auto fade = view->FadeView(0.5f, 1.0f, 0.0f);
  RunFrames(5);
  engine::Object::Destroy(view->UnitSkeleton());
  RunFrames(26);
  EXPECT_TRUE(fade.IsCompleted());
  EXPECT_EQ(view->UnitSkeleton(), nullptr);
  EXPECT_FLOAT_EQ(shadow->color().a, 0.0f);
}

TEST_F(UnitViewTest, AReusedViewDropsTheEarlierOwnersFadeGlowAndCommands) {
  RecordingView* view = MakeView();
  const auto elite = MakeUnit("Monster0002");  // a Rare enemy
  view->Initialize(elite, nullptr);
  EXPECT_TRUE(view->IsEliteGlowing());
  RunFrames(10);
  const auto& block = view->UnitSkeleton()->propertyBlock();
  EXPECT_EQ(block.GetColor(engine::SkeletonComponent::kFillColor),
            ResourceManager::GetTextColor(GradeType::Rare));
  EXPECT_GE(block.GetFloat(engine::SkeletonComponent::kFillPhase), 0.3f);
  // A second bind of an elite does not run two glows.
  view->Initialize(elite, nullptr);
  EXPECT_TRUE(view->IsEliteGlowing());

  auto fade = view->FadeView(1.0f, 1.0f, 0.0f);
  RunFrames(10);
  // Taken again by a plain monster before the fade is over.
  const auto plain = MakeUnit("Monster0001");
  view->Initialize(plain, nullptr);
  EXPECT_FALSE(view->IsEliteGlowing());
  RunFrames(70);
  EXPECT_FLOAT_EQ(view->UnitSkeleton()->skeleton()->color.a, 1.0f);
  EXPECT_FLOAT_EQ(view->UnitSkeleton()->propertyBlock().GetFloat(engine::SkeletonComponent::kFillPhase),
                  0.0f);
  EXPECT_FALSE(plain->IsDisposed());

  // The earlier owner's warps no longer move the view.
  view->Warp({2.0f, 2.0f});
  elite->OnWarp().Execute({-6.0f, -6.0f});
  RunFrames(1);
  EXPECT_NEAR(view->transform().position().x, 2.0f, 0.05f);

  // An enemy of grade Normal does not glow; a squad unit of an elite grade neither.
  const auto squadUnit = MakeUnit("Unit0003", ::Team::Player);
  view->Initialize(squadUnit, nullptr);
  EXPECT_FALSE(view->IsEliteGlowing());
}

TEST_F(UnitViewTest, ASkillCastCostsManaOnlyWhenItStarts) {
  RecordingView* view = MakeView();
  const auto unit = MakeUnit("Monster0001");
  auto skill = std::make_shared<FakeSkill>();
  unit->SetSkillForTest(skill);
  view->Initialize(unit, nullptr);

  skill->available = false;
  unit->SetMpForTest(50.0f);
  unit->SkillAttack(engine::Vector2{});
  EXPECT_EQ(skill->casts, 0);
  EXPECT_FLOAT_EQ(unit->CurMp(), 50.0f);

  skill->available = true;
  unit->SetMpForTest(20.0f);
  unit->SkillAttack(engine::Vector2{});
  EXPECT_EQ(skill->casts, 1);
  EXPECT_FLOAT_EQ(unit->CurMp(), 0.0f);

  // The rig's skill animation has one "skill" event: the state's cast comes from it.
  unit->SetMpForTest(100.0f);
  unit->SkillAttack();
  EXPECT_EQ(CurrentAnimation(*view), "skill");
  RunFrames(60);
  EXPECT_EQ(skill->casts, 2);
  EXPECT_EQ(unit->State(), ActorState::Idle);
}
