#include <gtest/gtest.h>

#include <utility>

#include "actors/ActorFactory.h"
#include "actors/UnitManager.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "engine/core/Templates.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "tests/actors/ActorTestSupport.h"

using namespace actorstest;

namespace {

// A pooled view: every bind and every destroy raises its generation; a fade disposes the binding
// and waits its duration, and a new bind ends a running fade.
class TestView : public engine::Behaviour, public IActorView {
 public:
  void Initialize(ActorViewModelPtr actorViewModel, engine::Transform*) override {
    ++_generation;
    if (_fadeCts) _fadeCts->Cancel();
    _actorViewModel = std::move(actorViewModel);
  }
  void Revive() override {}
  engine::Task<> FadeView(float duration, float, float endAlpha) override {
    Dispose();
    engine::CancellationTokenSource cts;
    _fadeCts = cts;
    co_await engine::Delay(static_cast<int>(duration * 1000.0f), cts.Token()).SuppressCancellationThrow();
    alpha = endAlpha;
  }
  void Dispose() override {
    if (_actorViewModel) _actorViewModel->Dispose();
  }
  void Destroy() override {
    ++_generation;
    Dispose();
    if (_actorViewModel) _actorViewModel->Destroy();
    _actorViewModel = nullptr;
  }
  uint32_t Generation() const override { return _generation; }
  float alpha = 1.0f;

 private:
  std::optional<engine::CancellationTokenSource> _fadeCts;
  uint32_t _generation = 0;
};

// A factory like the monster factory: dead views fade out and then go back to the pool.
class TestFactory : public ActorFactory {
 public:
  explicit TestFactory(engine::ResolverRef container) : ActorFactory(std::move(container)) {}

  ActorViewRef Create(const std::string& key, engine::Vector2 pos) override {
    ActorFactory::Create(key, pos);
    ActorViewRef view = TakeView("TestView", {pos.x, pos.y, 0.0f});
    if (!view) return nullptr;
    auto actor = MakeActor(::Team::Enemy, 100, weak_from_this());
    actors.push_back(actor);
    actor.viewModel->SetPosition(pos);
    view->Initialize(actor.viewModel, nullptr);
    AddLivingView(view);
    if (active) AddActiveActor(actor.viewModel);
    return view;
  }
  // Like the monster factory: the loop stops when the last active actor leaves.
  bool RemoveActiveActor(const ActorViewModelPtr& viewModel) override {
    const bool empty = ActorFactory::RemoveActiveActor(viewModel);
    if (empty && stopWhenEmpty) StopBt();
    return empty;
  }
  void RemoveActor(int index) override {
    ActorFactory::RemoveActor(index);
    if (onRemoveActor) onRemoveActor();
  }
  bool stopWhenEmpty = false;
  std::function<void()> onRemoveActor;

  void Dead(const ActorViewRef& deadView) override {
    ActorFactory::Dead(deadView);
    FadeAndRelease(deadView).Forget();
  }
  bool active = true;
  float fadeTime = 1.0f;
  std::vector<TestActor> actors;

 private:
  engine::Task<> FadeAndRelease(ActorViewRef view) {
    if (!co_await FadeOut(view, fadeTime)) co_return;
    view->Destroy();
    ReleaseView(view);
  }
};

std::shared_ptr<TestViewModel> TestViewModelOf(const ActorViewRef& view) {
  return std::dynamic_pointer_cast<TestViewModel>(view->ActorViewModel());
}

class ActorFactoryTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    engine::Templates::Register("TestView", [](engine::GameObject& root) { root.AddComponent<TestView>(); });
    PoolManager::UnitPool()->Create(PoolData("TestView", 0));
    unitManager = engine::GameObject::Create("UnitManager")->AddComponent<UnitManager>();
    engine::ContainerBuilder builder;
    builder.RegisterInstance(*unitManager);
    container = builder.Build();
  }
  void TearDown() override {
    for (auto& factory : factories) factory->Dispose();
    factories.clear();
    container.reset();
    engine::Templates::Clear();
    ActorTest::TearDown();
  }
  std::shared_ptr<TestFactory> MakeFactory() {
    factories.push_back(std::make_shared<TestFactory>(container->Handle()));
    return factories.back();
  }
  static size_t Idle() { return PoolManager::UnitPool()->IdleCount("TestView"); }
  // One step of the tree loop is 100 ms: six frames of 1/60 s.
  void RunSteps(int steps) { RunFrames(6 * steps); }

  UnitManager* unitManager = nullptr;
  std::unique_ptr<engine::Container> container;
  std::vector<std::shared_ptr<TestFactory>> factories;
};

}  // namespace

TEST_F(ActorFactoryTest, LoopSweepsTheDeadAndTicksTheLiving) {
  auto factory = MakeFactory();
  const ActorViewRef a = factory->Create("A", {0.0f, 0.0f});
  const ActorViewRef b = factory->Create("B", {4.0f, 2.0f});
  const ActorViewRef c = factory->Create("C", {8.0f, 8.0f});
  EXPECT_EQ(factory->ID(), 4);
  factory->ExecuteBt();  // the first pass runs at once
  EXPECT_EQ(TestViewModelOf(a)->ticks, 1);
  RunSteps(1);
  EXPECT_EQ(TestViewModelOf(a)->ticks, 2);

  // Two deaths within one step leave in the same pass; the survivors keep being ticked.
  TestViewModelOf(a)->Damage(1000);
  TestViewModelOf(c)->Damage(1000);
  EXPECT_EQ(factory->GetCenterPos(), engine::Vector2(4.0f, 2.0f));
  RunSteps(1);
  EXPECT_EQ(factory->AliveActorCount(), 1);
  EXPECT_EQ(factory->DeadActorCount(), 2);
  EXPECT_EQ(factory->ActorViews()[0], b);
  // B ticks in the step's second slot: a sixth of a step after A each time.
  EXPECT_EQ(TestViewModelOf(b)->ticks, 2);
  EXPECT_EQ(TestViewModelOf(a)->ticks, 2);

  // Faded out, they go back to the pool, which hands them to later actors.
  RunSteps(11);
  EXPECT_EQ(Idle(), 2u);
  const ActorViewRef reused = factory->Create("D", {0.0f, 0.0f});
  EXPECT_EQ(Idle(), 1u);
  EXPECT_TRUE(reused == a || reused == c);
  EXPECT_NE(TestViewModelOf(reused), nullptr);
}

// Each tree ticks once per 100 ms of game time, but the units share the ticks out over the step's
// frames, so no frame carries every tree; a frame longer than a step ticks each tree once.
TEST_F(ActorFactoryTest, TreesTickEvery100MsInFramesOfTheirOwn) {
  struct Case {
    const char* name;
    float step;
    int frames;
    int ticksEach;    // by every unit over the run
    int mostInFrame;  // trees ticked in one frame, at most
  };
  const Case cases[] = {
      {"60 frames a second", 1.0f / 60.0f, 60, 10, 2},
      {"30 frames a second", 1.0f / 30.0f, 30, 10, 4},
      {"20 frames a second", 1.0f / 20.0f, 20, 10, 6},
      {"frames of 250 ms", 0.25f, 4, 4, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto factory = MakeFactory();
    for (int i = 0; i < 12; ++i) factory->Create("U", {static_cast<float>(i), 0.0f});
    factory->ExecuteBt();
    const auto ticks = [&] {
      std::vector<int> now;
      for (const TestActor& actor : factory->actors) now.push_back(actor.viewModel->ticks);
      return now;
    };
    std::vector<int> before = ticks();
    driver().SetStep(c.step);
    int mostInFrame = 0;
    for (int frame = 0; frame < c.frames; ++frame) {
      RunFrames(1);
      const std::vector<int> after = ticks();
      int inFrame = 0;
      for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_LE(after[i] - before[i], 1) << "unit " << i << " ticked twice in frame " << frame;
        inFrame += after[i] - before[i];
      }
      mostInFrame = std::max(mostInFrame, inFrame);
      before = after;
    }
    // The first tick came at the start; one step of the run's length more per unit.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], c.ticksEach + (i % 6 == 0 ? 1 : 0)) << i;
    EXPECT_EQ(mostInFrame, c.mostInFrame);
  }
}

// Units that die move the later ones down the list, and newcomers join at its end: every unit keeps
// the slot it was first given (the frame of the step its tree ticks in), and newcomers take the next
// slots in turn.
TEST_F(ActorFactoryTest, UnitsKeepTheirSlotsWhileOthersDieAndJoin) {
  auto factory = MakeFactory();
  for (int i = 0; i < 12; ++i) factory->Create("U", {static_cast<float>(i), 0.0f});
  factory->ExecuteBt();
  RunSteps(1);
  factory->actors[2].viewModel->Damage(1000);
  factory->actors[7].viewModel->Damage(1000);
  RunSteps(1);  // both swept from the living list
  for (int i = 0; i < 3; ++i) factory->Create("N", {static_cast<float>(i), 1.0f});
  RunSteps(1);

  // Which units tick in each frame of one step, from the frame that ticks unit 0.
  while (true) {
    const int before = factory->actors[0].viewModel->ticks;
    RunFrames(1);
    if (factory->actors[0].viewModel->ticks != before) break;
  }
  std::vector<int> ticks;
  for (const TestActor& actor : factory->actors) ticks.push_back(actor.viewModel->ticks);
  std::vector<std::vector<size_t>> frames;
  for (int frame = 0; frame < 6; ++frame) {
    RunFrames(1);
    std::vector<size_t>& ticked = frames.emplace_back();
    for (size_t i = 0; i < factory->actors.size(); ++i) {
      const int now = factory->actors[i].viewModel->ticks;
      if (now != ticks[i]) ticked.push_back(i);
      ticks[i] = now;
    }
  }
  // Slot 0 was ticked just before; the others follow, then slot 0 again. Units 12 to 14 joined.
  const std::vector<std::vector<size_t>> expected = {
      {1, 13}, {8, 14}, {3, 9}, {4, 10}, {5, 11}, {0, 6, 12},
  };
  EXPECT_EQ(frames, expected);
}

// The same for a crowd large enough that the slot table grows and its entries collide: after every
// third unit died and newcomers joined, every survivor still ticks in the frame of the step it ticked
// in before, once a step.
TEST_F(ActorFactoryTest, ACrowdKeepsItsSlotsThroughDeathsAndNewcomers) {
  auto factory = MakeFactory();
  constexpr int kCrowd = 300;
  for (int i = 0; i < kCrowd; ++i)
    factory->Create("U", {static_cast<float>(i % 20), static_cast<float>(i / 20)});
  factory->ExecuteBt();
  RunSteps(1);
  // The frame of the next step (0 to 5) in which each unit ticks; -1 if it did not, -2 if twice.
  const auto frameOfEach = [&] {
    std::vector<int> ticks;
    for (const TestActor& actor : factory->actors) ticks.push_back(actor.viewModel->ticks);
    std::vector<int> frame(ticks.size(), -1);
    for (int f = 0; f < 6; ++f) {
      RunFrames(1);
      for (size_t i = 0; i < ticks.size(); ++i) {
        const int now = factory->actors[i].viewModel->ticks;
        if (now != ticks[i]) frame[i] = frame[i] == -1 ? f : -2;
        ticks[i] = now;
      }
    }
    return frame;
  };
  const std::vector<int> before = frameOfEach();
  for (int i = 0; i < kCrowd; i += 3) factory->actors[static_cast<size_t>(i)].viewModel->Damage(1000);
  RunSteps(1);
  for (int i = 0; i < 60; ++i) factory->Create("N", {static_cast<float>(i), 30.0f});
  RunSteps(1);
  const std::vector<int> after = frameOfEach();
  EXPECT_EQ(factory->AliveActorCount(), kCrowd - kCrowd / 3 + 60);
  for (int i = 0; i < kCrowd; ++i) {
    if (i % 3 == 0) continue;
    EXPECT_GE(before[static_cast<size_t>(i)], 0) << i;
    EXPECT_EQ(after[static_cast<size_t>(i)], before[static_cast<size_t>(i)]) << i;
  }
}

TEST_F(ActorFactoryTest, PauseHoldsTheSweepAndAnEmptyActiveListHoldsTheTicks) {
  auto factory = MakeFactory();
  factory->active = false;
  const ActorViewRef a = factory->Create("A", {});
  const ActorViewRef b = factory->Create("B", {});
  factory->ExecuteBt();
  RunSteps(2);
  EXPECT_EQ(TestViewModelOf(a)->ticks, 0);  // nobody is active: no tree runs

  unitManager->SetIsPause(true);
  TestViewModelOf(b)->Damage(1000);
  RunSteps(3);
  EXPECT_EQ(factory->AliveActorCount(), 2);  // paused: the dead stay among the living
  unitManager->SetIsPause(false);
  RunSteps(1);
  EXPECT_EQ(factory->AliveActorCount(), 1);
  EXPECT_EQ(factory->DeadActorCount(), 1);
}

TEST_F(ActorFactoryTest, PowerShareTargetAndActiveList) {
  auto factory = MakeFactory();
  factory->Create("A", {});
  factory->Create("B", {});
  factory->actors[0].model->Power().SetValue(30);
  factory->actors[1].model->Power().SetValue(12);
  factory->UpdatePower();
  EXPECT_EQ(factory->Power().Value(), 42);
  factory->actors[0].viewModel->Damage(1000);
  factory->UpdatePower();  // the dead count 0 even before the sweep
  EXPECT_EQ(factory->Power().Value(), 12);

  // The first actor in creation order with a target shares it.
  auto near = MakeActor(::Team::Player);
  auto far = MakeActor(::Team::Player);
  EXPECT_EQ(factory->ShareTarget(), nullptr);
  factory->actors[1].viewModel->SetTarget(near.viewModel);
  factory->actors[0].viewModel->SetTarget(far.viewModel);
  EXPECT_EQ(factory->ShareTarget(), far.viewModel);

  // Removing an actor that is not listed still recomputes the power.
  factory->actors[1].model->Power().SetValue(20);
  EXPECT_FALSE(factory->RemoveActiveActor(near.viewModel));
  EXPECT_EQ(factory->Power().Value(), 20);
  EXPECT_TRUE(factory->AddActiveActor(factory->actors[1].viewModel));
  EXPECT_TRUE(factory->RemoveActiveActor(factory->actors[0].viewModel) == false);
  near.viewModel->Dispose();
  far.viewModel->Dispose();
}

TEST_F(ActorFactoryTest, ClosingStepStopsOnlyItsOwnLoop) {
  auto factory = MakeFactory();
  factory->active = false;
  factory->stopWhenEmpty = true;
  factory->Create("A", {});
  factory->Create("B", {});
  factory->AddActiveActor(factory->actors[1].viewModel);
  factory->ExecuteBt();
  // B dies: its sweep stops the loop; in the same pass A becomes active and starts a new loop.
  factory->onRemoveActor = [&] {
    factory->onRemoveActor = nullptr;
    factory->AddActiveActor(factory->actors[0].viewModel);
    factory->ExecuteBt();
  };
  factory->actors[1].viewModel->Damage(1000);
  RunSteps(1);
  const int ticks = factory->actors[0].viewModel->ticks;
  RunSteps(3);
  EXPECT_TRUE(factory->IsRunning());
  EXPECT_EQ(factory->actors[0].viewModel->ticks, ticks + 3);
}

TEST_F(ActorFactoryTest, StopFactoryLeavesNoDisposedViewAmongTheLiving) {
  auto factory = MakeFactory();
  const ActorViewRef a = factory->Create("A", {});
  const ActorViewRef b = factory->Create("B", {});
  factory->ExecuteBt();
  RunSteps(1);
  factory->StopFactory();
  EXPECT_FALSE(factory->IsRunning());
  EXPECT_EQ(factory->AliveActorCount(), 0);
  EXPECT_EQ(factory->GetCenterPos(), engine::Vector2());
  EXPECT_TRUE(TestViewModelOf(a)->IsDisposed());
  // The disposed views still go back to the pool with the factory.
  factory->Dispose();
  EXPECT_EQ(Idle(), 2u);
  EXPECT_EQ(factory->Power().Value(), 0);
}

TEST_F(ActorFactoryTest, AStaleFadeLeavesAReusedViewToItsNewOwner) {
  auto first = MakeFactory();
  auto second = MakeFactory();
  const ActorViewRef view = first->Create("A", {});
  first->ExecuteBt();
  TestViewModelOf(view)->Damage(1000);
  RunSteps(1);  // swept: the fade starts
  ASSERT_EQ(first->DeadActorCount(), 1);

  // The first factory goes away mid-fade and its view is taken by the second one.
  first->Dispose();
  const ActorViewRef again = second->Create("B", {});
  ASSERT_EQ(again, view);
  const auto newOwner = TestViewModelOf(again);

  RunSteps(12);  // the first fade's time is over
  EXPECT_FALSE(newOwner->IsDisposed());
  EXPECT_EQ(again->ActorViewModel(), newOwner);
  EXPECT_EQ(Idle(), 0u);
}

TEST_F(ActorFactoryTest, UnitManagerFadeTimeFollowsTheMonsterCount) {
  struct Case {
    int count;
    float fade;
  };
  for (const Case c :
       {Case{151, 3.0f}, Case{150, 4.0f}, Case{101, 4.0f}, Case{100, 5.0f}, Case{51, 5.0f}, Case{50, 7.0f}}) {
    unitManager->SetMonsterCount(c.count);
    EXPECT_EQ(unitManager->FadeTime, c.fade) << c.count;
  }
  unitManager->SetMonsterCount(200);
  unitManager->StartPlanet({}).Forget();
  EXPECT_EQ(unitManager->MonsterCount(), 0);
  EXPECT_EQ(unitManager->FadeTime, 7.0f);
  for (int i = 0; i < 1000; ++i) {
    const int value = unitManager->GetRandom();
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 9999);
  }
}
