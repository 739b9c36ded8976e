/*
 * Checks how dependency-injection scopes are built, chained and torn down along with their game
 * objects. The components and scopes defined here append what happens to them to a log reached
 * through gLog, and tests compare it with an expected order. The fixture points gLog at its own
 * vector before a test body starts, so these types need the fixture in place when they are
 * injected or configured. The last two tests use no scope and build a container directly, to see
 * how destroyed objects are handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/di/LifetimeScope.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::ContainerBuilder;
using engine::GameObject;
using engine::IObjectResolver;
using engine::LifetimeScope;
using engine::LifetimeScopeKind;

std::vector<std::string>* gLog = nullptr;

struct Manager : engine::Behaviour, engine::IInjectable {
  void Inject(IObjectResolver& r) override { gLog->push_back("inject " + gameObject().name()); }
};

// Records each injection with the name of its object; resolves the manager to show the scope chain.
struct SceneView : engine::Behaviour, engine::IInjectable {
  void Inject(IObjectResolver& r) override {
    gLog->push_back("inject " + gameObject().name() + (r.TryResolve<Manager>() ? " (manager)" : ""));
  }
};

// The manager pointer must be set before the object is activated, because Configure dereferences
// it.
struct AppScope : LifetimeScope {
  AppScope() : LifetimeScope(LifetimeScopeKind::Application) {}
  Manager* manager = nullptr;
  void Configure(ContainerBuilder& b) override {
    b.RegisterInstance(*manager);
    // Injects the manager once the container exists; this is the source of the "inject app" entry
    // in the first test.
    b.RegisterBuildCallback([this](IObjectResolver& r) { r.Inject(*manager); });
  }
};

struct SceneScope : LifetimeScope {
  void Configure(ContainerBuilder& b) override {
    gLog->push_back("configure " + gameObject().name());
    b.RegisterBuildCallback([](IObjectResolver&) { gLog->push_back("scene build callback"); });
  }
  void OnDestroy() override {
    gLog->push_back("scene scope destroyed");
    LifetimeScope::OnDestroy();
  }
};

class LifetimeScopes : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gLog = &log;
  }
  // The base teardown goes first, while gLog still points at the log, because a scope destroyed
  // during it writes its OnDestroy entry there.
  void TearDown() override {
    EngineTest::TearDown();
    gLog = nullptr;
  }
  // A scene whose objects exist before its scope awakes: the scope's object is made inactive,
  // given its objects, then activated.
  void RegisterScene(int index, const std::string& name) {
    // The name is captured by value since the loader runs later, in LoadScene, when the reference
    // parameter may no longer be valid.
    engine::Engine::Current().Scenes().RegisterScene(index, name, [name](engine::Scene) {
      GameObject* ui = GameObject::Create(name + " ui");
      ui->AddComponent<SceneView>();
      GameObject* hidden = GameObject::Create(name + " hidden", &ui->transform());
      hidden->AddComponent<SceneView>();
      hidden->SetActive(false);  // inactive objects are injected too
      GameObject::Create(name + " leaf", &ui->transform())->AddComponent<SceneView>();
      GameObject* scopeObject = GameObject::Create(name + " scope");
      scopeObject->SetActive(false);
      // Lists just the top object; "hidden" and "leaf" are reached as its children. The list has
      // to be set while the scope object is inactive, as activation builds the scope.
      scopeObject->AddComponent<SceneScope>()->SetAutoInjectGameObjects({ui});
      scopeObject->SetActive(true);
    });
  }
  std::vector<std::string> log;
};

TEST_F(LifetimeScopes, ApplicationScopeSurvivesLoadsAndParentsEachSceneScope) {
  GameObject* app = GameObject::Create("app");
  app->SetActive(false);
  auto* scope = app->AddComponent<AppScope>();
  scope->manager = app->AddComponent<Manager>();
  app->SetActive(true);
  ASSERT_EQ(LifetimeScope::Application(), scope);
  EXPECT_EQ(log, (std::vector<std::string>{"inject app"}));

  RegisterScene(0, "lobby");
  RegisterScene(1, "battle");
  log.clear();
  engine::Engine::Current().Scenes().LoadScene(0);
  // Fixes the order: Configure, then build callbacks, then the listed objects, parent before
  // children. The "(manager)" suffix shows that a lookup in the scene's container falls through to
  // the application's.
  EXPECT_EQ(log, (std::vector<std::string>{"configure lobby scope", "scene build callback",
                                           "inject lobby ui (manager)", "inject lobby hidden (manager)",
                                           "inject lobby leaf (manager)"}));
  auto* lobbyScope = engine::FindObjectOfType<SceneScope>();
  ASSERT_NE(lobbyScope, nullptr);
  auto* lobbyContainer = static_cast<engine::Container*>(lobbyScope->Resolver());
  EXPECT_EQ(lobbyContainer->Parent(), scope->Resolver());

  log.clear();
  engine::Engine::Current().Scenes().LoadScene(1);
  // Guards the two indexed reads below.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "scene scope destroyed");  // the lobby's scope goes with its scene
  EXPECT_EQ(log[1], "configure battle scope");
  EXPECT_EQ(LifetimeScope::Application(), scope);  // kept across the load
  EXPECT_NE(engine::FindObjectOfType<SceneScope>()->Resolver()->TryResolve<Manager>(), nullptr);
}

TEST_F(LifetimeScopes, SceneScopeWithoutApplicationIsARootAndSecondApplicationIsRefused) {
  RegisterScene(0, "title");
  engine::Engine::Current().Scenes().LoadScene(0);
  auto* title = engine::FindObjectOfType<SceneScope>();
  ASSERT_TRUE(title->IsBuilt());
  EXPECT_EQ(static_cast<engine::Container*>(title->Resolver())->Parent(), nullptr);

  // Each pass gives the scope its own manager and activates it. The first becomes the application
  // scope; the second leaves that in place and logs an error naming its object.
  for (const char* name : {"first app", "second app"}) {
    GameObject* app = GameObject::Create(name);
    app->SetActive(false);
    auto* scope = app->AddComponent<AppScope>();
    scope->manager = app->AddComponent<Manager>();
    app->SetActive(true);
  }
  EXPECT_EQ(LifetimeScope::Application()->gameObject().name(), "first app");
  EXPECT_TRUE(Logged(engine::LogType::Error, "second app"));
}

TEST_F(LifetimeScopes, AFailingBuildIsReportedNotThrown) {
  // Nothing registers Manager here, so Resolve throws inside the build callback.
  struct Broken : LifetimeScope {
    void Configure(ContainerBuilder& b) override {
      b.RegisterBuildCallback([](IObjectResolver& r) { (void)r.Resolve<Manager>(); });
    }
  };
  GameObject* object = GameObject::Create("broken");
  // The object is already active, so the scope builds within AddComponent, and an exception that
  // got out would surface on this line.
  auto* scope = object->AddComponent<Broken>();
  EXPECT_FALSE(scope->IsBuilt());
  EXPECT_TRUE(Logged(engine::LogType::Error, "Manager"));
}

}  // namespace

namespace {

TEST_F(LifetimeScopes, ADestroyedRegisteredObjectResolvesAsMissing) {
  GameObject* object = GameObject::Create("manager");
  Manager* manager = object->AddComponent<Manager>();
  ContainerBuilder builder;
  // Registered under both the interface and its own type, so that the single lookup and the
  // ResolveAll below can each find it.
  builder.RegisterInstance(*manager).As<engine::IInjectable>().AsSelf();
  auto root = builder.Build();
  EXPECT_EQ(root->TryResolve<Manager>(), manager);
  engine::Object::DestroyImmediate(object);
  EXPECT_EQ(root->TryResolve<Manager>(), nullptr);
  // The destroyed object is left out of the list, not returned as a null entry.
  EXPECT_TRUE(root->ResolveAll<engine::IInjectable>().empty());
  // Caught by hand so that the message can be checked: it has to say the object was destroyed.
  try {
    (void)root->Resolve<Manager>();
    FAIL() << "no error";
  } catch (const engine::ResolveError& e) {
    EXPECT_NE(std::string(e.what()).find("destroyed"), std::string::npos) << e.what();
  }
}

TEST_F(LifetimeScopes, InjectionSkipsComponentsDestroyedByAnEarlierOne) {
  struct Destroyer : engine::Behaviour, engine::IInjectable {
    GameObject* victim = nullptr;
    void Inject(IObjectResolver&) override {
      gLog->push_back("inject destroyer");
      // Runs while InjectGameObject is still working through the hierarchy. The root is injected
      // before its child, so the victim's SceneView is gone when its turn comes; otherwise the log
      // would also hold "inject victim".
      engine::Object::DestroyImmediate(victim);
    }
  };
  GameObject* root = GameObject::Create("root");
  auto* destroyer = root->AddComponent<Destroyer>();
  destroyer->victim = GameObject::Create("victim", &root->transform());
  destroyer->victim->AddComponent<SceneView>();
  ContainerBuilder builder;
  auto container = builder.Build();
  container->InjectGameObject(*root);
  EXPECT_EQ(log, (std::vector<std::string>{"inject destroyer"}));
}

}  // namespace
