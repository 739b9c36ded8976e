/*
 * Drives engine frames by hand and checks when the per-frame streams emit and when they end.
 * RunFrames supplies the clock: EveryUpdate and ObserveEveryValueChanged report as frames run,
 * after the component updates of that frame. The later tests tie subscriptions to a component with
 * AddTo and destroy its object, so the order of Destroy, RunFrames and Execute decides what may
 * still arrive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/ReactiveCommand.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Subscription;

class FrameStreams : public wvtest::EngineTest {};

TEST_F(FrameStreams, EveryUpdateOncePerFrameAfterComponentUpdates) {
  struct Counter : engine::Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
  };
  // The observer reads the counter inside the stream callback. Seeing 1 on the first frame, not 0,
  // shows that Update ran before the stream emitted.
  auto* counter = GameObject::Create("counter")->AddComponent<Counter>();
  std::vector<int> updatesSeen;
  Subscription s = engine::EveryUpdate().Subscribe([&] { updatesSeen.push_back(counter->updates); });
  EXPECT_TRUE(updatesSeen.empty());
  RunFrames(3);
  EXPECT_EQ(updatesSeen, (std::vector<int>{1, 2, 3}));
  s.Dispose();
  RunFrames(1);
  EXPECT_EQ(updatesSeen.size(), 3u);
}

TEST_F(FrameStreams, ObserveEveryValueChangedEmitsAtOnceThenOnChangeAndCompletesOnDestroy) {
  GameObject* unit = GameObject::Create("unit");
  std::vector<float> xs;
  bool completed = false;
  Subscription s =
      engine::ObserveEveryValueChanged(unit->transform(), [](engine::Transform& t) {
        return t.position();
      }).Subscribe([&](const engine::Vector3& p) { xs.push_back(p.x); }, [&] { completed = true; });
  // Unlike EveryUpdate, this stream sends the current value during Subscribe, before a frame has
  // run.
  EXPECT_EQ(xs, (std::vector<float>{0.0f}));
  RunFrames(2);  // unchanged
  unit->transform().SetPosition({1.0f, 0.0f, 0.0f});
  unit->transform().SetPosition({2.0f, 0.0f, 0.0f});  // sampled once per frame: only the last counts
  RunFrames(1);
  // Near 2.0 adjacent floats lie about 2.4e-7 apart, so adding 1e-6 gives a different float. A
  // tolerant comparison would miss the move.
  unit->transform().SetPosition({2.0f + 1e-6f, 0.0f, 0.0f});  // tiny moves are changes too
  RunFrames(1);
  EXPECT_EQ(xs, (std::vector<float>{0.0f, 2.0f, 2.0f + 1e-6f}));
  engine::Object::Destroy(unit);
  RunFrames(2);
  EXPECT_TRUE(completed);
}

TEST_F(FrameStreams, AddToEndsWithTheComponent) {
  struct View : engine::Behaviour {};
  engine::ReactiveCommand<int> onHit;
  GameObject* object = GameObject::Create("view");
  View* view = object->AddComponent<View>();
  std::vector<int> hits;
  onHit.Subscribe([&](int d) { hits.push_back(d); }).AddTo(*view);
  int frames = 0;
  engine::EveryUpdate().Subscribe([&] { ++frames; }).AddTo(*view);
  onHit.Execute(5);
  RunFrames(1);
  engine::Object::Destroy(object);
  // Destroy is deferred, so this frame still reaches the observer and brings frames to 2. The two
  // frames run later add nothing.
  RunFrames(1);  // destroyed at the end of this frame
  onHit.Execute(7);
  RunFrames(2);
  EXPECT_EQ(hits, (std::vector<int>{5}));
  EXPECT_EQ(frames, 2);
  EXPECT_FALSE(onHit.HasObservers());
}

TEST_F(FrameStreams, AddToAnAlreadyDestroyedComponentEndsAtOnce) {
  struct View : engine::Behaviour {
    engine::ReactiveCommand<>* command = nullptr;
    int* calls = nullptr;
    void OnDestroy() override {
      // The subscription is made while the component is already being destroyed, so AddTo has to
      // end it on the spot. The lambda copies the calls pointer instead of capturing this, so it
      // doesn't depend on the component.
      command->Subscribe([c = calls] { ++*c; }).AddTo(*this);
    }
  };
  engine::ReactiveCommand<> command;
  int calls = 0;
  GameObject* object = GameObject::Create("view");
  View* view = object->AddComponent<View>();
  view->command = &command;
  view->calls = &calls;
  engine::Object::DestroyImmediate(object);
  command.Execute();
  EXPECT_EQ(calls, 0);
}

}  // namespace
