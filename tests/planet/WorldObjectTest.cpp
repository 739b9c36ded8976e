// World objects on the tutorial planet's field, through the planet manager's scope: drops that hop out
// and take themselves, skill, unit and weapon pickups, support capsules and what ends them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "actors/IActorView.h"
#include "actors/PlayerFactory.h"
#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/ResourceManager.h"
#include "app/TutorialProcessor.h"
#include "app/Util.h"
#include "combat/ISkill.h"
#include "combat/IWeapon.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderResources.h"
#include "engine/render/RenderSystem.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "engine/services/Haptics.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "framework/EnumTable.h"
#include "planet/BaseObjView.h"
#include "planet/BattleTemplates.h"
#include "planet/ObjViewModelFactory.h"
#include "planet/ObjViews.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "planet/SupportCapsule.h"
#include "popups/FocusPopup.h"
#include "popups/PlanetStartPopup.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "popups/PopupTemplates.h"
#include "popups/ResultPopup.h"
#include "tables/TableCapsuleData.h"
#include "tables/TableDropItemData.h"
#include "tables/TablePlanetData.h"
#include "tables/TableWeaponData.h"
#include "tables/generated/TableAccess_TableCapsule.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "tests/actors/ActorTestSupport.h"
#include "tests/actors/BattleField.h"
#include "tests/actors/UnitTestSupport.h"
#include "tests/support/golden/GoldenImage.h"
#include "ui/widgets/EscapeUI.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataPlanet.h"

namespace {

namespace TableAccess = Tamborel::Table::TableAccess;

// Notes the frame of every heavy impact.
// The children of a pool object, in sibling order.
std::vector<engine::Transform*> Children(const engine::Transform& parent) {
  std::vector<engine::Transform*> children;
  for (int i = 0; i < parent.childCount(); ++i) children.push_back(parent.GetChild(i));
  return children;
}

class ImpactLog final : public engine::HapticsProvider {
 public:
  explicit ImpactLog(std::vector<int>& frames) : _frames(frames) {}
  void Play(engine::HapticPreset preset) override {
    if (preset == engine::HapticPreset::HeavyImpact) _frames.push_back(engine::Time::frameCount());
  }

 private:
  std::vector<int>& _frames;
};

class WorldObjectTest : public actorstest::ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    engine::RegisterRenderResourceLoaders();
    engine::RegisterAnimationLoaders();
    RegisterBattleTemplates();
    RegisterPopupTemplates();
    actorstest::CreateRegisteredPools({PoolManager::Kind::Unit, PoolManager::Kind::Projectile,
                                       PoolManager::Kind::Obj, PoolManager::Kind::WorldUI,
                                       PoolManager::Kind::Effect, PoolManager::Kind::UI});
    PopupManager::Instance()->Initialize();
    auto* resources = engine::GameObject::Create("Resources")->AddComponent<ResourceManager>();
    resources->LoadSceneData();
    resources->Initialize().Forget();
    engine::HapticsService::Current().SetProvider(std::make_unique<ImpactLog>(impacts));

    const auto* planet = TableAccess::GetTablePlanetData("Planet0000");
    ASSERT_NE(planet, nullptr);
    const auto mesh = engine::Resources::Load<engine::TextAsset>("Map/NavMesh/" + planet->prefab());
    ASSERT_TRUE(mesh);
    std::string error;
    navMesh = engine::NavMesh::AddNavMeshData(engine::NavMeshData::FromJson(mesh->text(), &error));

    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, -1.0f, -10.0f});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(4.0f);
    camera->SetBackgroundColor(engine::Color(0.62f, 0.66f, 0.55f, 1.0f));
    engine::GameObject::Create("CameraManager")
        ->AddComponent<CameraManager>()
        ->SetCameras(nullptr, nullptr, nullptr, camera);

    field.Create();
    // A bare map with the one thing a planet needs to be played: where the squad lands.
    field.map->AddPlayerSpawnPos({0.0f, 0.0f, 0.0f});
    engine::ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<Tamborel::Table::TablePlanetData>(*planet))
        .As<Tamborel::Table::ITableData>()
        .AsSelf();
    field.Register(builder);
    builder.RegisterInstance(*PopupManager::Instance());
    auto profile = std::make_shared<UserDataDefault>();
    profile->InitData();
    auto planets = std::make_shared<UserDataPlanet>();
    planets->InitData();
    builder.RegisterInstance(profile);
    builder.RegisterInstance(planets);
    container = field.Build(builder, squad);
    field.planetManager->SetPlanetMap(field.map);
    field.planetManager->EndCreate();
    RunFrames(2);
    // The planet's game starts when its start popup closes.
    for (auto* popup :
         PopupManager::Instance()->Canvas()->gameObject().GetComponentsInChildren<PlanetStartPopupView>())
      popup->_startButton->Click();
    RunFrames(30);
    factory = &container->Resolve<ObjViewModelFactory>();
    planetItem = field.planetManager->GetPlanetItem();
    ASSERT_NE(planetItem, nullptr);
  }
  void TearDown() override {
    factory->Dispose();
    engine::Templates::Clear();
    ActorTest::TearDown();
  }

  // Stops the game's time, lets the frame settle and compares it with the golden image.
  bool FrozenFrameMatchesGolden(const char* name) {
    engine::Time::SetTimeScale(0);
    RunFrames(2);
    const auto frame = engine::RenderSystem::Get().device().ReadPixels();
    engine::Time::SetTimeScale(1);
    return frame && wvtest::MatchesGolden(*frame, name);
  }

  // The capsules of the world-object pool that are on the field.
  std::vector<SupportCapsule*> CapsulesOnTheField() const {
    std::vector<SupportCapsule*> capsules;
    for (engine::Transform* child : Children(PoolManager::ObjPool()->transform())) {
      auto* capsule = child->gameObject().GetComponent<SupportCapsule>();
      if (capsule && child->gameObject().activeSelf()) capsules.push_back(capsule);
    }
    return capsules;
  }

  // A squad shooter standing at pos.
  ActorViewModelPtr Shooter(engine::Vector2 pos) {
    const ActorViewRef view = squad->Create("Unit0001", pos);
    EXPECT_TRUE(view);
    return view ? view->ActorViewModel() : nullptr;
  }

  std::vector<int> impacts;
  engine::NavMeshDataInstance navMesh;
  engine::Camera* camera = nullptr;
  actorstest::BattleField field;
  std::shared_ptr<PlayerFactory> squad;
  std::unique_ptr<engine::Container> container;
  ObjViewModelFactory* factory = nullptr;
  PlanetItem* planetItem = nullptr;
};

// A drop of a coin and a capsule item: the coin counts towards the planet's rewards as it falls, the
// capsule item only once picked up (never for a mission). Each object takes itself about 1.37 s after
// it appears (its hop, then 0.7 s), the second 100 ms after the first, reports its pick-up once and
// sends its icon flying to the currency counter.
TEST_F(WorldObjectTest, DropsHopOutAndTakeThemselvesOnce) {
  PopoverManager* popover = PopoverManager::Instance();
  popover->FlowTarget = engine::GameObject::Create("CostText", &popover->PopoverCanvas()->transform())
                            ->AddComponent<engine::RectTransform>();
  for (const bool mission : {false, true}) {
    SCOPED_TRACE(mission ? "mission" : "kill");
    std::vector<std::tuple<std::string, int, engine::Vector2>> got;
    const auto subscription =
        planetItem->OnItemGet().Subscribe([&](const auto& item) { got.push_back(item); });
    const size_t dropsBefore = planetItem->DropItems().size();
    const auto* drop = TableAccess::GetTableDropItemData("Drop_Event0001");
    ASSERT_NE(drop, nullptr);
    planetItem->DropItemAsync(drop, 2, {1.0f, 0.0f, 0.0f}, mission).Forget();
    ASSERT_EQ(planetItem->DropItems().size(), dropsBefore + 1);
    EXPECT_EQ(planetItem->DropItems().back().TableItemData->Key(), "Coin");
    EXPECT_EQ(factory->ObjViews().size(), 1u);
    RunFrames(7);
    EXPECT_EQ(factory->ObjViews().size(), 2u) << "the second object follows 100 ms later";

    RunFrames(70);  // about 1.3 s
    EXPECT_TRUE(got.empty());
    for (const auto& view : factory->ObjViews()) {
      ASSERT_TRUE(view);
      const engine::Vector3 p = view->transform().position();
      EXPECT_LE(engine::Vector2(p.x - 1.0f, p.y).magnitude(), 2.2f) << "landed near the drop point";
    }
    const size_t widgets = PoolManager::UIPool()->ActiveCount();
    RunFrames(10);  // about 1.45 s
    EXPECT_EQ(PoolManager::UIPool()->ActiveCount(), widgets + 1) << "the coin's icon is on its way";
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(std::get<0>(got[0]), "Coin");
    EXPECT_EQ(std::get<1>(got[0]), 50);
    RunFrames(60);
    ASSERT_EQ(got.size(), 2u) << "each object reports once";
    EXPECT_EQ(std::get<0>(got[1]), "Item_Box0001");
    EXPECT_TRUE(factory->ObjViews().empty());
    EXPECT_EQ(planetItem->DropItems().size(), dropsBefore + (mission ? 1 : 2));
  }
}

// A skill pickup hops out (1 s), waits 2 s, then the global unit casts its skill once where it lies.
TEST_F(WorldObjectTest, ASkillPickupCastsItsSkillOnceWhereItLands) {
  std::vector<std::string> casts;
  std::vector<engine::Vector3> places;
  const auto onGet = [&](IObjViewModel& viewModel, engine::Vector3 at) {
    const SkillPtr& skill = dynamic_cast<SkillObjViewModel&>(viewModel).Skill();
    casts.push_back(skill && skill->SkillData() ? skill->SkillData()->Key() : "none");
    places.push_back(at);
  };
  const engine::Ref<BaseObjView> view = factory->Create("Skill_Grenade", {0.0f, 1.0f, 0.0f}, ItemType::Skill,
                                                        GradeType::Rare, Team::Player, onGet);
  ASSERT_TRUE(view);
  EXPECT_NE(view->DropEffect(), nullptr) << "a rare pickup shows its drop effect";
  RunFrames(60 * 3 - 8);
  EXPECT_TRUE(casts.empty());
  RunFrames(20);
  EXPECT_EQ(casts, std::vector<std::string>{"Skill_Grenade"});
  ASSERT_EQ(places.size(), 1u);
  engine::NavMeshHit hit;
  EXPECT_TRUE(engine::NavMesh::SamplePosition(places[0], hit, 0.05f, engine::NavMesh::AllAreas));
  RunFrames(120);
  EXPECT_EQ(casts.size(), 1u);
}

// The landing of a content capsule: 0.2 s of fall with its particles and the pod hidden, the landing
// animation with the thud at the "attack" event's time x 0.4, 0.4 s of settling, one frame, then the
// content; a 1 s fade later the capsule is back in its pool.
TEST_F(WorldObjectTest, ACapsuleFallsLandsWithAThudSettlesAndFades) {
  const auto* row = TableAccess::GetTableCapsuleData("Capsule0002");
  ASSERT_NE(row, nullptr);
  const int start = engine::Time::frameCount();
  factory->SpawnCapsule(row, {1.0f, -1.0f, 0.0f}, "Capsule", 0);
  const std::vector<SupportCapsule*> capsules = CapsulesOnTheField();
  ASSERT_EQ(capsules.size(), 1u);
  SupportCapsule* capsule = capsules.front();
  const float impactTime = capsule->ImpactTime();
  EXPECT_FLOAT_EQ(impactTime, 0.5f * 0.4f);
  EXPECT_TRUE(capsule->Skill()) << "the support skill exists from the start";

  int podShown = -1, contentPlaced = -1, back = -1;
  bool fxDuringFall = true;
  for (int frame = 1; frame <= 150 && back < 0; ++frame) {
    RunFrames(1);
    const bool podVisible = capsule->CapsuleSkeleton()->gameObject().activeSelf();
    if (podShown < 0 && podVisible) podShown = frame;
    if (podShown < 0) fxDuringFall = fxDuringFall && capsule->FxDrop()->gameObject().activeSelf();
    if (contentPlaced < 0 && !factory->ObjViews().empty()) contentPlaced = frame;
    if (!capsule->gameObject().activeSelf()) back = frame;
  }
  (void)start;
  const auto frames = [](float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); };
  EXPECT_TRUE(fxDuringFall);
  EXPECT_NEAR(podShown, frames(0.2f), 1);
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_NEAR(impacts[0] - start, frames(0.2f + impactTime), 2);
  EXPECT_NEAR(contentPlaced, frames(0.2f + impactTime + 0.4f) + 1, 2);
  EXPECT_NEAR(back - contentPlaced, frames(1.0f), 2);
  EXPECT_FALSE(capsule->Skill());
  // A weapon capsule that does not open leaves its weapon lying on the field.
  ASSERT_EQ(factory->ObjViews().size(), 1u);
  EXPECT_NE(dynamic_cast<WeaponObjViewModel*>(factory->ObjViews().front()->ObjViewModel()), nullptr);
}

// An opening unit capsule makes the global unit take its content the moment it has landed: the squad
// gains the unit at the capsule's spot, carrying the id given to the capsule.
TEST_F(WorldObjectTest, AnOpenedCapsulePassesItsIdToTheUnitItMakes) {
  const auto* row = TableAccess::GetTableCapsuleData("Capsule0004");
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->open());
  const size_t squadBefore = squad->ActorViews().Count();
  factory->SpawnCapsule(row, {-1.0f, -2.0f, 0.0f}, "Capsule", 4242);
  RunFrames(60);
  ASSERT_EQ(squad->ActorViews().Count(), squadBefore + 1);
  const ActorViewModelPtr unit = squad->ActorViews()[squad->ActorViews().Count() - 1]->ActorViewModel();
  EXPECT_EQ(unit->Key(), "Unit0002");
  EXPECT_EQ(unit->ID(), 4242);
  EXPECT_LE((unit->Position() - engine::Vector2{-1.0f, -2.0f}).magnitude(), 0.01f);
  EXPECT_TRUE(factory->ObjViews().empty()) << "the content was taken";
}

// An opening coin capsule's content is earned like a coin dropped and picked up: booked for the win
// and reported once.
TEST_F(WorldObjectTest, AnOpenedCoinCapsuleEarnsItsCoin) {
  const auto* row = TableAccess::GetTableCapsuleData("Capsule0003");
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->open());
  std::vector<std::string> got;
  const auto subscription =
      planetItem->OnItemGet().Subscribe([&](const auto& item) { got.push_back(std::get<0>(item)); });
  const size_t dropsBefore = planetItem->DropItems().size();
  factory->SpawnCapsule(row, {-1.0f, -2.0f, 0.0f}, "Capsule", 0);
  RunFrames(60);
  ASSERT_EQ(planetItem->DropItems().size(), dropsBefore + 1);
  EXPECT_EQ(planetItem->DropItems().back().TableItemData->Key(), "Coin");
  EXPECT_EQ(planetItem->DropItems().back().Cnt, 1);
  EXPECT_EQ(got, std::vector<std::string>{"Coin"});
  EXPECT_TRUE(factory->ObjViews().empty()) << "the content was taken";
}

// At exactly the origin a capsule lands near the centre of the camera's view, on the navigation mesh;
// any other point is used as it is, even (0, 0, 1).
TEST_F(WorldObjectTest, ACapsuleAtTheOriginLandsNearTheViewsCentreOnTheMesh) {
  const auto* row = TableAccess::GetTableCapsuleData("Capsule0001");
  ASSERT_NE(row, nullptr);
  for (const engine::Vector3 asked : {engine::Vector3{0, 0, 0}, engine::Vector3{0, 0, 1}}) {
    factory->SpawnCapsule(row, asked, "Capsule", 0);
    const std::vector<SupportCapsule*> capsules = CapsulesOnTheField();
    ASSERT_EQ(capsules.size(), 1u);
    const engine::Vector3 at = capsules.front()->transform().position();
    if (asked.z == 0.0f) {
      const engine::Vector3 centre = camera->transform().position();
      // The central tenth of a view 8 units high is 0.8 units across, before the snap.
      EXPECT_LE(engine::Vector2(at.x - centre.x, at.y - centre.y).magnitude(), 0.8f);
      engine::NavMeshHit hit;
      EXPECT_TRUE(engine::NavMesh::SamplePosition(at, hit, 0.05f, 1));
    } else {
      EXPECT_EQ(at, asked);
    }
    factory->Dispose();
    EXPECT_TRUE(CapsulesOnTheField().empty()) << "a capsule still landing leaves with the planet";
  }
}

// Dispose gives every live object back, newest first (each item shows its pickup burst as it goes),
// and leaves the list empty; an object made afterwards starts a new list.
TEST_F(WorldObjectTest, DisposeReleasesNewestFirst) {
  for (int i = 0; i < 3; ++i)
    factory->Create("Coin", {static_cast<float>(i), 0.0f, 0.0f}, ItemType::Item, GradeType::Normal,
                    Team::Player, nullptr);
  EXPECT_FALSE(factory->Create("Coin", {}, ItemType::Resource, GradeType::Normal, Team::Player, nullptr))
      << "a resource makes no world object";
  ASSERT_EQ(factory->ObjViews().size(), 3u);
  const std::vector<engine::Ref<BaseObjView>> views = factory->ObjViews();
  factory->Dispose();
  EXPECT_TRUE(factory->ObjViews().empty());
  for (const auto& view : views) EXPECT_FALSE(view->gameObject().activeSelf());
  std::vector<float> bursts;
  for (engine::Transform* child : Children(PoolManager::EffectPool()->transform())) {
    if (child->gameObject().name() == "Fx_ObjGet" && child->gameObject().activeSelf())
      bursts.push_back(child->position().x);
  }
  EXPECT_EQ(bursts, (std::vector<float>{2.0f, 1.0f, 0.0f}));
  factory->Create("Coin", {}, ItemType::Item, GradeType::Normal, Team::Player, nullptr);
  EXPECT_EQ(factory->ObjViews().size(), 1u);
}

// Unit and weapon pickups that no capsule opened are taken by a squad shooter that walks over them
// once they have arrived. A shooter holding a weapon other than its own takes no other one: that
// weapon stays on the field.
TEST_F(WorldObjectTest, UnitAndWeaponPickupsAreTakenByASquadShooterWalkingOverThem) {
  struct Case {
    ItemType kind;
    const char* key;
  };
  for (const Case c : {Case{ItemType::Weapon, "Weapon0003"}, Case{ItemType::Unit, "Unit0002"}}) {
    SCOPED_TRACE(c.key);
    int taken = 0;
    const engine::Vector3 at{2.0f, -3.0f, 0.0f};
    const engine::Ref<BaseObjView> view = factory->Create(c.key, at, c.kind, GradeType::Unique, Team::Player,
                                                          [&](IObjViewModel&, engine::Vector3) { ++taken; });
    ASSERT_TRUE(view);
    RunFrames(30);
    EXPECT_EQ(taken, 0) << "nothing takes it before someone walks over it";
    const size_t squadBefore = squad->ActorViews().Count();
    const ActorViewModelPtr shooter = Shooter({at.x, at.y});
    ASSERT_TRUE(shooter);
    RunFrames(3);
    EXPECT_EQ(taken, 1);
    if (c.kind == ItemType::Weapon) {
      ASSERT_TRUE(shooter->Weapon());
      EXPECT_EQ(shooter->Weapon()->WeaponData()->Key(), "Weapon0003");
      EXPECT_TRUE(factory->ObjViews().empty());
      ASSERT_TRUE(factory->Create("Weapon0002", at, ItemType::Weapon, GradeType::Rare, Team::Player,
                                  [&](IObjViewModel&, engine::Vector3) { ++taken; }));
      RunFrames(30);
      EXPECT_EQ(taken, 1) << "refused";
      EXPECT_EQ(shooter->Weapon()->WeaponData()->Key(), "Weapon0003");
      EXPECT_EQ(factory->ObjViews().size(), 1u) << "the refused weapon stays";
      factory->Dispose();
    } else {
      EXPECT_EQ(squad->ActorViews().Count(), squadBefore + 2) << "the walker and the new unit";
    }
    EXPECT_TRUE(factory->ObjViews().empty());
    shooter->Damage(1000000);
    RunFrames(1);
  }
}

// The routines of world objects belong to the planet and to one taking of their object: a planet's
// end stops the drops still to come and sends landing capsules back at once, and an object gathered by
// a pool-wide release and handed out again is not taken by its old hop.
TEST_F(WorldObjectTest, HopsCapsulesAndDropsEndWithThePlanetAndWithTheirTaking) {
  int got = 0;
  const auto subscription = planetItem->OnItemGet().Subscribe([&](const auto&) { ++got; });
  planetItem->DropItemAsync(TableAccess::GetTableDropItemData("Drop_Event0001"), 2, {1.0f, 0.0f, 0.0f})
      .Forget();
  factory->SpawnCapsule(TableAccess::GetTableCapsuleData("Capsule0004"), {-1.0f, -2.0f, 0.0f}, "Capsule", 1);
  const size_t squadBefore = squad->ActorViews().Count();
  RunFrames(3);
  factory->Dispose();
  planetItem->Dispose();
  EXPECT_TRUE(CapsulesOnTheField().empty());
  RunFrames(200);
  EXPECT_EQ(got, 0);
  EXPECT_TRUE(factory->ObjViews().empty()) << "the second drop never came";
  EXPECT_EQ(squad->ActorViews().Count(), squadBefore) << "the capsule delivered nothing";

  // A fresh item, gathered half-way through its hop and handed out again to a new item: the new one
  // takes itself on its own time only.
  int first = 0, second = 0;
  factory->Create("Coin", {0.0f, 0.0f, 0.0f}, ItemType::Item, GradeType::Normal, Team::Player,
                  [&](IObjViewModel&, engine::Vector3) { ++first; });
  RunFrames(20);
  PoolManager::Instance()->ReleaseAll();
  factory->Dispose();
  factory->Create("Coin", {0.0f, 0.0f, 0.0f}, ItemType::Item, GradeType::Normal, Team::Player,
                  [&](IObjViewModel&, engine::Vector3) { ++second; });
  RunFrames(70);
  EXPECT_EQ(first + second, 0);
  RunFrames(20);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// A content capsule landing among drops of every grade, seen from above.
TEST_F(WorldObjectTest, ACapsuleLandingAmongDropsMatchesTheGoldenImage) {
  ASSERT_TRUE(actorstest::RenderTheFieldOffscreen(720, 600));
  camera = engine::Camera::main();
  camera->transform().SetPosition({0.0f, -1.0f, -10.0f});
  camera->SetOrthographicSize(3.0f);
  const struct {
    const char* key;
    ItemType kind;
    GradeType grade;
    engine::Vector3 at;
  } pickups[] = {
      {"Weapon0003", ItemType::Weapon, GradeType::Legend, {-2.4f, 0.2f, 0}},
      {"Unit0003", ItemType::Unit, GradeType::Unique, {2.3f, 0.0f, 0}},
      {"Weapon0001", ItemType::Weapon, GradeType::Rare, {-2.0f, -2.4f, 0}},
      {"Unit0001", ItemType::Unit, GradeType::Normal, {2.0f, -2.6f, 0}},
  };
  for (const auto& p : pickups)
    ASSERT_TRUE(factory->Create(p.key, p.at, p.kind, p.grade, Team::Player, nullptr));
  factory->SpawnCapsule(TableAccess::GetTableCapsuleData("Capsule0001"), {0.0f, -1.2f, 0.0f}, "Capsule", 0);
  // The pod has just struck the ground: squashed, dust thrown up, the drops glowing around it.
  RunFrames(26);
  EXPECT_TRUE(FrozenFrameMatchesGolden("planet_capsule_among_drops"));
}

// The escape shuttle called by the planet: with the row's landing at 8 s and boarding 5 s later, the
// marker shows until the 1.5 s arrival must start, the shuttle comes down, lands with its path line to
// the squad and boards the squad by itself at 13 s; the squad walks in, the shuttle leaves and the
// planet ends once, as a success.
TEST_F(WorldObjectTest, TheCalledShuttleMarksLandsAndBoardsTheSquadByItself) {
  PlanetManager* manager = field.planetManager;
  ASSERT_EQ(manager->PlanetState, PlanetState::Play);
  const float start = engine::Time::time();
  manager->CallEscape();
  EXPECT_EQ(manager->PlanetState, PlanetState::Escape);
  EscapeObjView* shuttle = manager->EscapeShuttle();
  ASSERT_NE(shuttle, nullptr);
  manager->CallEscape();
  EXPECT_EQ(factory->ObjViews().size(), 1u) << "a second call does nothing";
  EXPECT_FLOAT_EQ(shuttle->ArrivalLength(), 1.5f);
  EXPECT_EQ(shuttle->MarkerDelay(), 6500);

  const struct Phase {
    float at;
    bool marker, shuttleShown, zone, line;
    PlanetState state;
  } phases[] = {
      {0.5f, true, false, false, false, PlanetState::Escape},
      {6.3f, true, false, false, false, PlanetState::Escape},
      {6.7f, false, true, false, false, PlanetState::Escape},
      {8.3f, false, true, true, true, PlanetState::Escape},
      {12.8f, false, true, true, true, PlanetState::Escape},
      {13.2f, false, true, false, false, PlanetState::Boarding},
  };
  for (const Phase& phase : phases) {
    RunFrames(static_cast<int>((phase.at - (engine::Time::time() - start)) * 60.0f));
    SCOPED_TRACE(phase.at);
    ASSERT_EQ(manager->EscapeShuttle(), shuttle);
    EXPECT_EQ(shuttle->MarkerSkeleton()->gameObject().activeSelf(), phase.marker);
    EXPECT_EQ(shuttle->ShuttleSkeleton()->gameObject().activeSelf(), phase.shuttleShown);
    EXPECT_EQ(shuttle->Collider()->enabled(), phase.zone);
    EXPECT_EQ(shuttle->PathLine()->enabled(), phase.line);
    EXPECT_EQ(manager->PlanetState, phase.state);
  }
  // The squad walks in and fades, the departure camera frames the shuttle as it leaves.
  RunFrames(60 * 8);
  EXPECT_EQ(manager->EscapeShuttle(), nullptr);
  EXPECT_TRUE(factory->ObjViews().empty());
  EXPECT_EQ(manager->PlanetState, PlanetState::End);
  RunFrames(60 * 3);
  const auto results =
      PopupManager::Instance()->Canvas()->gameObject().GetComponentsInChildren<ResultPopupView>();
  ASSERT_EQ(results.size(), 1u) << "the planet ends once";
}

// The boarding zone counts the squad's shooters: the first one in raises the escape command, the
// last one out lowers it; other units change nothing. Boarding by hand stops the automatic boarding,
// and a planet let go while the shuttle departs leaves the departure behind without a report.
TEST_F(WorldObjectTest, TheBoardingZoneCountsShootersAndTheFirstBoardingWins) {
  std::vector<bool> raised;
  const auto subscription =
      field.planetManager->OnActiveEscape().Subscribe([&](bool active) { raised.push_back(active); });
  int taken = 0;
  const engine::Vector3 at{3.0f, -6.0f, 0.0f};
  const engine::Ref<BaseObjView> view =
      factory->Create("SHUTTLE_DATA", at, ItemType::None, GradeType::None, Team::Player,
                      [&](IObjViewModel&, engine::Vector3) { ++taken; });
  auto* shuttle = dynamic_cast<EscapeObjView*>(view.get());
  ASSERT_NE(shuttle, nullptr);
  RunFrames(static_cast<int>(8.2f * 60.0f));
  ASSERT_TRUE(shuttle->Collider()->enabled());
  // The path line runs from the shuttle to the squad's centre.
  const engine::LineRenderer* line = shuttle->PathLine();
  ASSERT_GE(line->positionCount(), 2);
  const engine::Vector2 centre = squad->GetCenterPos();
  EXPECT_NEAR(line->GetPosition(0).x, at.x, 0.5f);
  EXPECT_NEAR(line->GetPosition(0).y, at.y, 0.5f);
  EXPECT_NEAR(line->GetPosition(line->positionCount() - 1).x, centre.x, 0.5f);
  EXPECT_NEAR(line->GetPosition(line->positionCount() - 1).y, centre.y, 0.5f);
  raised.clear();

  const ActorViewRef citizen = squad->Create("Citizen0001", {at.x, at.y});
  RunFrames(3);
  EXPECT_TRUE(raised.empty()) << "not a shooter";
  const ActorViewModelPtr first = Shooter({at.x + 0.3f, at.y});
  const ActorViewModelPtr second = Shooter({at.x - 0.3f, at.y});
  RunFrames(3);
  EXPECT_EQ(raised, (std::vector<bool>{true, true}));
  EXPECT_EQ(shuttle->UnitsInZone().size(), 2u);
  first->Damage(1000000);
  RunFrames(3);
  EXPECT_EQ(raised, (std::vector<bool>{true, true})) << "one shooter still stands in it";

  // Boarding by hand at 9 s (twice): the shuttle leaves once, and the automatic boarding of 13 s
  // never comes.
  shuttle->Escape();
  shuttle->Escape();
  RunFrames(60 * 10);
  EXPECT_EQ(taken, 1);
  EXPECT_TRUE(factory->ObjViews().empty());

  // A departure under way when the planet is let go: nothing reports it afterwards.
  taken = 0;
  const engine::Ref<BaseObjView> next =
      factory->Create("SHUTTLE_DATA", at, ItemType::None, GradeType::None, Team::Player,
                      [&](IObjViewModel&, engine::Vector3) { ++taken; });
  ASSERT_TRUE(next);
  RunFrames(static_cast<int>(8.2f * 60.0f));
  dynamic_cast<EscapeObjView*>(next.get())->Escape();
  RunFrames(2);
  field.planetManager->Dispose().Forget();
  RunFrames(60 * 10);
  EXPECT_EQ(taken, 0);
}

// A landing time shorter than the shuttle's arrival comes down at once instead of waiting a negative
// time; rows without the entry count as 0.
TEST_F(WorldObjectTest, ALandingShorterThanTheArrivalStartsItAtOnce) {
  for (const char* key : {"CONQUEST_BONUS", "SELL_RATE"}) {
    SCOPED_TRACE(key);
    const engine::Ref<BaseObjView> view =
        factory->Create(key, {0.0f, -2.0f, 0.0f}, ItemType::None, GradeType::None, Team::Player, nullptr);
    auto* shuttle = dynamic_cast<EscapeObjView*>(view.get());
    ASSERT_NE(shuttle, nullptr);
    EXPECT_EQ(shuttle->MarkerDelay(), 0);
    RunFrames(2);
    EXPECT_TRUE(shuttle->ShuttleSkeleton()->gameObject().activeSelf());
    factory->Dispose();
  }
}

// The escape shuttle landed a little way from the squad, its path line running to them.
TEST_F(WorldObjectTest, TheLandedShuttleWithItsPathLineMatchesTheGoldenImage) {
  ASSERT_TRUE(actorstest::RenderTheFieldOffscreen(720, 600));
  camera = engine::Camera::main();
  ASSERT_TRUE(Shooter({-2.0f, 0.5f}));
  ASSERT_TRUE(Shooter({-1.2f, 0.9f}));
  const engine::Vector2 centre = squad->GetCenterPos();
  const engine::Vector3 at{centre.x + 2.5f, centre.y - 2.0f, 0.0f};
  camera->transform().SetPosition({centre.x + 1.25f, centre.y - 1.0f, -10.0f});
  camera->SetOrthographicSize(3.5f);
  ASSERT_TRUE(factory->Create("SHUTTLE_DATA", at, ItemType::None, GradeType::None, Team::Player, nullptr));
  RunFrames(static_cast<int>(8.5f * 60.0f));
  EXPECT_TRUE(FrozenFrameMatchesGolden("planet_shuttle_landed"));
}

// The escape button follows the planet's escape command: shown while shooters stand in the zone,
// hidden when the last one has left, and its press boards the squad. In the tutorial its appearance
// opens one focus popup on it (a second raise while shown opens none), and the tutorial's step waits
// for that popup; outside the tutorial no popup opens.
TEST_F(WorldObjectTest, TheEscapeButtonFollowsTheZoneAndPointsTheTutorialAtIt) {
  for (const bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial);
    auto processor = std::make_shared<TutorialProcessor>();
    const auto scope = container->CreateScope([&](engine::ContainerBuilder& builder) {
      if (tutorial) builder.RegisterInstance(processor);
    });
    auto* button = engine::GameObject::Create("EscapeButton")->AddComponent<engine::Button>();
    auto* escapeUI = engine::GameObject::Create("EscapeUI")->AddComponent<EscapeUI>();
    escapeUI->SetButton(button);
    scope->Inject(*escapeUI);
    EXPECT_FALSE(escapeUI->IsShown());

    engine::ReactiveCommand<bool>& zone = field.planetManager->OnActiveEscape();
    zone.Execute(true);
    zone.Execute(true);
    RunFrames(2);
    EXPECT_TRUE(escapeUI->IsShown());
    // Guides open over the popover canvas.
    const auto focus = PopupManager::Instance()->gameObject().GetComponentsInChildren<FocusPopupView>();
    EXPECT_EQ(focus.size(), tutorial ? 1u : 0u);
    EXPECT_EQ(processor->CurrentStep(), 0) << "the step waits for the focus popup";
    zone.Execute(false);
    EXPECT_FALSE(escapeUI->IsShown());
    zone.Execute(true);
    for (FocusPopupView* popup : focus) popup->gameObject().SetActive(false);

    field.planetManager->PlanetState = PlanetState::Play;
    button->Click();
    EXPECT_EQ(field.planetManager->PlanetState, PlanetState::Boarding);
    field.planetManager->PlanetState = PlanetState::Play;
    engine::Object::Destroy(&escapeUI->gameObject());
    engine::Object::Destroy(&button->gameObject());
    RunFrames(1);
  }
}

// Who may take an object: every bit of the taker's side must be one of the object's; no side always
// may. How a grade shows: its drop effect and the tint of the taking effect (none past Legend).
using WorldObjectRulesTest = actorstest::ActorTest;

TEST_F(WorldObjectRulesTest, SidesThatMayTakeAndHowGradesShow) {
  struct Side {
    Team object, taker;
    bool available;
  };
  for (const Side c : {Side{Team::Player, Team::Player, true}, Side{Team::Enemy, Team::Player, false},
                       Side{Team::Player, Team::None, true}, Side{Team::Enemy, Team::None, true},
                       Side{Team::Player | Team::Neutral, Team::Player, true},
                       Side{Team::Player, Team::Player | Team::Enemy, false}}) {
    const ItemObjViewModel viewModel(std::make_unique<ItemObjModel>("Coin", c.object, GradeType::Normal),
                                     nullptr);
    EXPECT_EQ(viewModel.IsAvailable(c.taker), c.available)
        << static_cast<int>(c.object) << " taken by " << static_cast<int>(c.taker);
  }
  struct Grade {
    GradeType grade;
    const char* dropEffect;
    bool tinted;
  };
  for (const Grade c :
       {Grade{GradeType::Normal, "Fx_ObjDrop_04", true}, Grade{GradeType::Rare, "Fx_ObjDrop_03", true},
        Grade{GradeType::Unique, "Fx_ObjDrop_02", true}, Grade{GradeType::Legend, "Fx_ObjDrop_01", true},
        Grade{GradeType::Epic, "Fx_ObjDrop_04", false}, Grade{GradeType::Plus, "Fx_ObjDrop_04", false},
        Grade{GradeType::None, "Fx_ObjDrop_04", false}}) {
    EXPECT_STREQ(ObjGradeLookOf(c.grade).dropEffect, c.dropEffect);
    EXPECT_EQ(ObjGradeLookOf(c.grade).color.has_value(), c.tinted);
  }
  EXPECT_EQ(*ObjGradeLookOf(GradeType::Legend).color, Util::ToHexColor("FFFF47"));
}

}  // namespace
