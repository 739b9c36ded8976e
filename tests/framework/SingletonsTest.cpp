#include "framework/Singletons.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "tests/support/EngineTest.h"

// At global scope like the game's managers, whose holder objects bear the plain class name.
class PlacedManager : public Tamborel::MonoSingleton<PlacedManager> {};
class SurvivingManager : public Tamborel::MonoSingletonDontDestory<SurvivingManager> {};
class CreatedManager : public Tamborel::MonoSingletonWithCreateDontDestory<CreatedManager> {};
class CreatedSceneManager : public Tamborel::MonoSingletonWithCreate<CreatedSceneManager> {};

namespace {

using engine::GameObject;

// Scene 0 and 1 are empty; scene 2 holds a placed SurvivingManager.
class SingletonsTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto& scenes = engine().Scenes();
    scenes.RegisterScene(0, "first", [](engine::Scene) {});
    scenes.RegisterScene(1, "second", [](engine::Scene) {});
    scenes.RegisterScene(2, "withCopy",
                         [](engine::Scene) { GameObject::Create("copy")->AddComponent<SurvivingManager>(); });
    scenes.LoadScene(0);
  }
};

TEST_F(SingletonsTest, MonoSingletonSearchesButNeverCreates) {
  EXPECT_EQ(PlacedManager::Instance(), nullptr);
  EXPECT_FALSE(PlacedManager::IsValid());
  EXPECT_EQ(engine().Scenes().GetActiveScene().rootCount(), 0);

  // An inactive holder is not found; once active it is, even before it ever registered.
  GameObject* holder = GameObject::Create("holder");
  holder->SetActive(false);
  PlacedManager* placed = holder->AddComponent<PlacedManager>();
  EXPECT_FALSE(PlacedManager::IsValid());
  holder->SetActive(true);
  EXPECT_TRUE(PlacedManager::IsValid());
  EXPECT_EQ(PlacedManager::Instance(), placed);

  // A second copy neither replaces the first nor is destroyed; destroying it empties the registration
  // and the next call finds the first one again.
  PlacedManager* second = GameObject::Create("second")->AddComponent<PlacedManager>();
  EXPECT_EQ(PlacedManager::Instance(), placed);
  GameObject::DestroyImmediate(&second->gameObject());
  EXPECT_EQ(PlacedManager::Instance(), placed);

  // The scene-placed manager dies with its scene.
  engine().Scenes().LoadScene(1);
  EXPECT_EQ(PlacedManager::Instance(), nullptr);
}

TEST_F(SingletonsTest, CreatingBaseMakesOneNamedObjectThatSurvivesLoads) {
  EXPECT_FALSE(CreatedManager::IsValid());  // reads the registration only
  EXPECT_EQ(engine().Scenes().GetActiveScene().rootCount(), 0);
  EXPECT_TRUE(engine().Scenes().persistentScene().GetRootGameObjects().empty());

  CreatedManager* manager = CreatedManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject().name(), "Singleton of CreatedManager");
  EXPECT_EQ(CreatedManager::Instance(), manager);
  EXPECT_TRUE(CreatedManager::IsValid());
  EXPECT_EQ(engine().Scenes().persistentScene().rootCount(), 1);

  engine().Scenes().LoadScene(1);
  EXPECT_EQ(CreatedManager::Instance(), manager);

  // Quitting empties the registration; the next call finds the surviving object instead of making a
  // second one.
  engine().Quit();
  EXPECT_FALSE(CreatedManager::IsValid());
  EXPECT_EQ(CreatedManager::Instance(), manager);
  EXPECT_EQ(engine().Scenes().persistentScene().rootCount(), 1);
}

TEST_F(SingletonsTest, CreatingBaseWithoutSurvivalDiesWithItsScene) {
  CreatedSceneManager* manager = CreatedSceneManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject().name(), "Singleton of CreatedSceneManager");
  EXPECT_EQ(engine().Scenes().GetActiveScene().rootCount(), 1);
  engine().Scenes().LoadScene(1);
  EXPECT_FALSE(CreatedSceneManager::IsValid());
  CreatedSceneManager* again = CreatedSceneManager::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(engine().Scenes().GetActiveScene().rootCount(), 1);
}

TEST_F(SingletonsTest, SecondSurvivingCopyStaysInItsSceneAndItsDeathEmptiesTheRegistration) {
  SurvivingManager* first = GameObject::Create("first")->AddComponent<SurvivingManager>();
  EXPECT_EQ(SurvivingManager::Instance(), first);
  EXPECT_EQ(engine().Scenes().persistentScene().rootCount(), 1);

  engine().Scenes().LoadScene(2);  // places a second copy, which stays in scene 2
  EXPECT_EQ(SurvivingManager::Instance(), first);
  EXPECT_EQ(engine().Scenes().GetActiveScene().rootCount(), 1);
  EXPECT_EQ(engine().Scenes().persistentScene().rootCount(), 1);

  engine().Scenes().LoadScene(1);  // the copy is destroyed with its scene
  EXPECT_EQ(engine().Scenes().GetActiveScene().rootCount(), 0);
  EXPECT_EQ(SurvivingManager::Instance(), first);  // found again by search
  engine().Quit();
  EXPECT_EQ(SurvivingManager::Instance(), first);
}

struct Theme : Tamborel::ScriptableObjectSingleton<Theme> {
  int created = 0;
  void OnCreated() override { ++created; }
};

TEST_F(SingletonsTest, AssetSingletonLogsWhileMissingAndInitialisesOnce) {
  Theme::ResetInstance();
  Theme::SetLoader(nullptr);
  EXPECT_EQ(Theme::Instance(), nullptr);
  EXPECT_EQ(Theme::Instance(), nullptr);
  EXPECT_EQ(Errors(), (std::vector<std::string>(2, "ScriptableObjectSingleton Is Null // Name + Theme")));

  std::vector<std::string> requested;
  Theme::SetLoader([&](const std::string& name) {
    requested.push_back(name);
    return std::make_shared<Theme>();
  });
  EXPECT_TRUE(Theme::IsValid());
  Theme* theme = Theme::Instance();
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(Theme::Instance(), theme);
  EXPECT_EQ(theme->created, 1);
  EXPECT_EQ(requested, (std::vector<std::string>{"Theme", "Theme"}));  // IsValid loads but keeps nothing
  Theme::ResetInstance();
  Theme::SetLoader(nullptr);
}

struct Counter : Tamborel::Singleton<Counter> {
  int value = 0;
};
struct Registered : Tamborel::SingletonDontCreate<Registered> {};

TEST(PlainSingletons, ClearAndFirstConstructionRules) {
  EXPECT_FALSE(Counter::IsValid());
  const std::shared_ptr<Counter> first = Counter::Instance();
  first->value = 3;
  EXPECT_EQ(Counter::Instance(), first);
  Counter other;
  other.Clear();  // on any instance: clears the type's registration
  EXPECT_FALSE(Counter::IsValid());
  EXPECT_NE(Counter::Instance(), first);
  EXPECT_EQ(first->value, 3);  // the old instance lives on with its holder
  Counter::Instance()->Clear();

  EXPECT_EQ(Registered::Instance(), nullptr);
  {
    Registered a;
    Registered b;
    EXPECT_EQ(Registered::Instance(), &a);
    b.Clear();
    EXPECT_FALSE(Registered::IsValid());
    Registered c;
    EXPECT_EQ(Registered::Instance(), &c);
  }
  EXPECT_EQ(Registered::Instance(), nullptr);  // a destroyed instance unregistered itself
}

}  // namespace
