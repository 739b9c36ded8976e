/*
 * Registers two small scenes and loads the first, then checks when an asynchronous load swaps them
 * and what lookups by type find.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;

class Marker : public engine::Behaviour {};

class Scenes : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Title is registered but not loaded, so its Marker exists only once that scene has been
    // activated.
    auto& s = engine().Scenes();
    s.RegisterScene(0, "Boot", [](engine::Scene) { GameObject::Create("boot-object"); });
    s.RegisterScene(1, "Title",
                    [](engine::Scene) { GameObject::Create("title-object")->AddComponent<Marker>(); });
    s.LoadScene(0);
  }
};

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  GameObject* keep = GameObject::Create("keep");
  keep->DontDestroyOnLoad();
  // front() needs a root object, which Boot's builder has supplied. The Ref shows later whether it
  // died.
  engine::Ref<GameObject> bootObject(engine().Scenes().GetActiveScene().GetRootGameObjects().front());
  engine::Ref<GameObject> kept(keep);

  auto op = engine().Scenes().LoadSceneAsync(1);
  ASSERT_TRUE(op);
  op->SetAllowSceneActivation(false);
  bool completed = false;
  op->OnCompleted([&] { completed = true; });
  // Enough frames to show that the load is held at 0.9 and not just slow.
  RunFrames(10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(bootObject);
  EXPECT_EQ(engine().Scenes().GetActiveScene().name(), "Boot");

  op->SetAllowSceneActivation(true);
  // One frame finishes the held load: swap, callback and progress together.
  RunFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_FALSE(bootObject) << "the previous scene's objects go on activation";
  EXPECT_TRUE(kept) << "objects marked to survive loads stay";
  EXPECT_EQ(engine().Scenes().GetActiveScene().buildIndex(), 1);
  EXPECT_NE(engine::FindObjectOfType<Marker>(), nullptr);
}

TEST_F(Scenes, FindObjectOfTypeSkipsInactiveObjectsAndUnknownScenesAreReported) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Marker>();
  a->SetActive(false);
  EXPECT_EQ(engine::FindObjectOfType<Marker>(), nullptr);
  a->SetActive(true);
  EXPECT_NE(engine::FindObjectOfType<Marker>(), nullptr);
  // Index 7 was never registered, so there is no operation to return, only a logged error.
  EXPECT_EQ(engine().Scenes().LoadSceneAsync(7), nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "build index 7"));
}

}  // namespace
