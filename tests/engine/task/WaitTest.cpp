/*
 * Steps frames by hand to check when coroutine waits resume, what cancelling does to them, and
 * what becomes of them when the engine goes away. A test starts a task, which runs at once up to
 * its first suspension, then advances frames and compares recorded frames or an event log. Tasks
 * write to the test's locals by reference, so those are declared ahead of the task. Tables of wait
 * factories put several kinds of wait through the same checks, and the fixture asks for the
 * scheduler before the first frame.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/task/Tasks.h"
#include "tests/engine/task/Spawn.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::CancellationTokenSource;
using engine::LoopPhase;
using engine::Task;

class Waits : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::TaskScheduler::Current();  // its systems are in the loop before the first frame
  }
  engine::TaskScheduler& scheduler() { return engine::TaskScheduler::Current(); }
};

// Records the frame and phase in which a wait resumed.
struct Resumed {
  // Stays -1 if the wait never resumed; real frame counts start at 0, so the two can't be
  // confused.
  int64_t frame = -1;
  LoopPhase phase = LoopPhase::Count;
};

// The wait is made inside the coroutine body, so it starts in the engine that is current when the
// task runs. makeWait is held by value in the coroutine frame; out is a reference and has to
// outlive the task.
Task<> AwaitAndRecord(std::function<engine::Wait()> makeWait, Resumed& out) {
  co_await makeWait();
  out.frame = engine::Time::frameCount();
  out.phase = engine::Engine::Current().Loop().CurrentPhase();
}

struct TimingCase {
  const char* name;
  float step;
  float timeScale;
  // A factory and not a wait, because the table is built before the engine of its case exists.
  std::function<engine::Wait()> wait;
  int64_t expectedFrame;
};

// Waits started outside a frame (frame count 0, clock 0); each completes in the first Update pass where
// the elapsed amount reaches the target.
TEST_F(Waits, CompleteInTheFrameWhereTheirTimeIsReached) {
  // At 60 fps six steps make 100 ms, so 101 ms needs a seventh. At half speed a frame adds 1/120 s
  // of scaled time, which takes 12 frames, while unscaled and real-time delays still take 6. Zero
  // and negative delays end in the first pass, not at the await, hence frame 1.
  const std::vector<TimingCase> cases = {
      {"delay 100ms at 60fps", 1.0f / 60.0f, 1.0f, [] { return engine::Delay(100); }, 6},
      {"delay 101ms at 60fps", 1.0f / 60.0f, 1.0f, [] { return engine::Delay(101); }, 7},
      {"delay 100ms, steps of 0.02s (float sum below 0.1)", 0.02f, 1.0f, [] { return engine::Delay(100); },
       5},
      {"delay 100ms at half speed", 1.0f / 60.0f, 0.5f, [] { return engine::Delay(100); }, 12},
      {"delay 0ms", 1.0f / 60.0f, 1.0f, [] { return engine::Delay(0); }, 1},
      {"negative delay", 1.0f / 60.0f, 1.0f, [] { return engine::Delay(-5); }, 1},
      {"unscaled delay ignores half speed", 1.0f / 60.0f, 0.5f, [] { return engine::DelayUnscaled(100); }, 6},
      {"unscaled delay ignores time scale 0", 1.0f / 60.0f, 0.0f, [] { return engine::DelayUnscaled(100); },
       6},
      {"real-time delay ignores time scale 0", 1.0f / 60.0f, 0.0f, [] { return engine::DelayRealtime(100); },
       6},
      {"next frame", 1.0f / 60.0f, 1.0f, [] { return engine::NextFrame(); }, 1},
      {"three frames", 1.0f / 60.0f, 0.0f, [] { return engine::DelayFrame(3); }, 3},
      {"yield to update", 1.0f / 60.0f, 1.0f, [] { return engine::Yield(LoopPhase::Update); }, 1},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine fresh;  // the clock starts at 0 for each case
    engine::HeadlessDriver driver(fresh, c.step);
    engine::TaskScheduler::Current();
    engine::Time::SetTimeScale(c.timeScale);
    Resumed resumed;
    Task<> task = AwaitAndRecord(c.wait, resumed);
    // Two spare frames, so that a wait resuming slightly late is recorded with its real frame
    // instead of just counting as unfinished.
    driver.RunFrames(static_cast<int>(c.expectedFrame) + 2);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(resumed.frame, c.expectedFrame);
    EXPECT_EQ(resumed.phase, LoopPhase::Update);
  }
}

TEST_F(Waits, TimeScaleZeroHoldsAScaledDelayUntilTimeRunsAgain) {
  engine::Time::SetTimeScale(0.0f);
  Resumed resumed;
  Task<> task = AwaitAndRecord([] { return engine::Delay(100); }, resumed);
  // None of the 100 ms is used up in these 120 frames. Six frames at scale 1 then end the delay in
  // frame 120 + 6 = 126.
  RunFrames(120);
  EXPECT_FALSE(task.IsCompleted());
  engine::Time::SetTimeScale(1.0f);
  RunFrames(10);
  EXPECT_EQ(resumed.frame, 126);
}

// A component that logs its Update and LateUpdate and starts a routine from its first Update.
class Recorder : public engine::Behaviour {
 public:
  // Has to be set before the first frame, since Update and LateUpdate dereference it
  // unconditionally. The test owns the vector.
  std::vector<std::string>* log = nullptr;
  // May be empty. A coroutine lambda reads its captures through the closure object, so keeping the
  // closure here keeps them valid while the routine is suspended.
  std::function<Task<>(Recorder&)> routine;
  Task<> running;
  void Update() override {
    log->push_back("update " + std::to_string(engine::Time::frameCount()));
    // Without the Valid check the next Update would start a second routine and drop the one under
    // way.
    if (routine && !running.Valid()) running = routine(*this);
  }
  void LateUpdate() override { log->push_back("late " + std::to_string(engine::Time::frameCount())); }
};

TEST_F(Waits, YieldToLateUpdateRunsAfterComponentLateUpdate) {
  std::vector<std::string> log;
  auto* rec = engine::GameObject::Create("rec")->AddComponent<Recorder>();
  rec->log = &log;
  // Started from Update of frame 1, the first yield still meets that frame's LateUpdate. The
  // second is made inside that pass and so waits for frame 2. The yield to Update made late in
  // frame 2 resumes in frame 3, behind the component's own Update.
  rec->routine = [&log](Recorder&) -> Task<> {
    co_await engine::Yield(LoopPhase::LateUpdate);
    log.push_back("task late " + std::to_string(engine::Time::frameCount()));
    co_await engine::Yield(LoopPhase::LateUpdate);
    log.push_back("task late " + std::to_string(engine::Time::frameCount()));
    co_await engine::Yield(LoopPhase::Update);
    log.push_back("task update " + std::to_string(engine::Time::frameCount()));
  };
  RunFrames(3);
  const std::vector<std::string> expected = {"update 1",    "late 1",   "task late 1",   "update 2", "late 2",
                                             "task late 2", "update 3", "task update 3", "late 3"};
  EXPECT_EQ(log, expected);
}

TEST_F(Waits, WaitUntilAndWhileCheckAtOnceThenEachUpdate) {
  int polls = 0;
  bool open = true;
  Resumed resumed;
  Task<> ready = wvtest::Spawn([&]() -> Task<> {
    co_await engine::WaitUntil([&] { return open; });  // already true: no suspension
  });
  EXPECT_TRUE(ready.IsCompleted());

  open = false;
  Task<> until = wvtest::Spawn([&]() -> Task<> {
    co_await engine::WaitUntil([&] {
      ++polls;
      return open;
    });
    resumed.frame = engine::Time::frameCount();
  });
  Resumed whileResumed;
  Task<> whileClosed = wvtest::Spawn([&]() -> Task<> {
    co_await engine::WaitWhile([&] { return !open; });
    whileResumed.frame = engine::Time::frameCount();
  });
  // The await itself made the first poll, before a frame ran. Four frames add four more, and frame
  // 5, where the flag opens, adds the sixth; the spare frame after it must not poll again.
  EXPECT_EQ(polls, 1);
  RunFrames(4);
  EXPECT_EQ(polls, 5);
  EXPECT_FALSE(until.IsCompleted());
  // A component's Update (order 0) opens it; the task pass of the same frame sees it.
  auto* rec = engine::GameObject::Create("rec")->AddComponent<Recorder>();
  std::vector<std::string> log;
  rec->log = &log;
  rec->routine = [&](Recorder&) -> Task<> {
    open = true;
    // co_return is what makes this lambda a coroutine, as it has nothing to await.
    co_return;
  };
  RunFrames(2);
  EXPECT_EQ(resumed.frame, 5);
  EXPECT_EQ(whileResumed.frame, 5);
  EXPECT_EQ(polls, 6);
}

TEST_F(Waits, AThrowingPredicateFailsTheWaitingTask) {
  int calls = 0;
  Task<> task = wvtest::Spawn([&]() -> Task<> {
    // Call 1 happens at the await, calls 2 and 3 in frames 1 and 2. The throw therefore comes out
    // of a scheduler pass, yet it must end up in the waiting task and not escape from RunFrames.
    co_await engine::WaitUntil([&]() -> bool {
      if (++calls == 3) throw std::runtime_error("broken predicate");
      return false;
    });
  });
  RunFrames(3);
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_EQ(wvtest::AwaitFailure(task), "broken predicate");
}

// --- cancellation ---

struct Guard {
  // Marks the moment a coroutine's locals are destroyed, by unwinding or with a suspended frame.
  // The log has to outlive the coroutine holding the guard.
  std::vector<std::string>& log;
  ~Guard() { log.push_back("guard destroyed"); }
};

struct CancelCase {
  const char* name;
  std::function<engine::Wait(engine::CancellationToken)> wait;
  int framesBeforeCancel = 2;  // a yield is cancelled before its phase comes
};

const std::vector<CancelCase>& CancelCases() {
  // The delays and frame counts are far longer than the two frames run before cancelling, so they
  // are still pending then. The yield would be over in frame 1, hence its 0.
  static const std::vector<CancelCase> cases = {
      {"delay", [](engine::CancellationToken t) { return engine::Delay(10'000, t); }},
      {"unscaled delay", [](engine::CancellationToken t) { return engine::DelayUnscaled(10'000, t); }},
      {"real-time delay", [](engine::CancellationToken t) { return engine::DelayRealtime(10'000, t); }},
      {"frames", [](engine::CancellationToken t) { return engine::DelayFrame(500, t); }},
      {"yield to late update",
       [](engine::CancellationToken t) { return engine::Yield(LoopPhase::LateUpdate, t); }, 0},
      {"wait until", [](engine::CancellationToken t) { return engine::WaitUntil([] { return false; }, t); }},
  };
  return cases;
}

TEST_F(Waits, CancelResumesTheWaitSynchronouslyInsideCancel) {
  for (const CancelCase& c : CancelCases()) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    CancellationTokenSource cts;
    Task<> task = wvtest::Spawn([&]() -> Task<> {
      Guard guard{log};
      try {
        co_await c.wait(cts.Token());
        log.push_back("completed");
      } catch (const engine::OperationCanceled&) {
        log.push_back("canceled");
        // Rethrown so that the task ends as canceled; swallowing the exception would let it
        // complete normally.
        throw;
      }
    });
    RunFrames(c.framesBeforeCancel);
    log.push_back("cancel");
    cts.Cancel();
    log.push_back("after cancel");
    // Everything between "cancel" and "after cancel" happens on the stack of Cancel: the coroutine
    // resumes with the exception, rethrows it, and its guard dies before Cancel returns.
    const std::vector<std::string> expected = {"cancel", "canceled", "guard destroyed", "after cancel"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(task.IsCanceled());
    // The cases share one engine, so a wait left behind here would also be counted in the next
    // case.
    EXPECT_EQ(scheduler().PendingWaits(), 0u);
    RunFrames(2);  // nothing left to resume
  }
}

TEST_F(Waits, SuppressCancellationThrowReturnsWhetherTheWaitCompleted) {
  for (const CancelCase& c : CancelCases()) {
    SCOPED_TRACE(c.name);
    CancellationTokenSource cts;
    // An int and not a bool, so that -1 tells a wait that never resumed from one that returned
    // false (0) or true (1).
    int result = -1;
    Task<> task =
        wvtest::Spawn([&]() -> Task<> { result = co_await c.wait(cts.Token()).SuppressCancellationThrow(); });
    RunFrames(c.framesBeforeCancel);
    cts.Cancel();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
  }
  int completed = -1;
  Task<> task = wvtest::Spawn([&]() -> Task<> {
    CancellationTokenSource unused;
    completed = co_await engine::Delay(50, unused.Token()).SuppressCancellationThrow();
  });
  // 50 ms are exactly three frames of 1/60 s.
  RunFrames(3);
  EXPECT_EQ(completed, 1);
}

TEST_F(Waits, AnAlreadyCancelledTokenThrowsAtTheWaitWithoutSuspending) {
  CancellationTokenSource cts;
  cts.Cancel();
  bool reached = false;
  // The throw happens during the first run of the coroutine, so the task is already canceled when
  // Spawn returns, with no frame run.
  Task<> task = wvtest::Spawn([&]() -> Task<> {
    co_await engine::Delay(100, cts.Token());
    reached = true;
  });
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_FALSE(reached);
  EXPECT_EQ(scheduler().PendingWaits(), 0u);
}

TEST_F(Waits, CancellingOneOfManyDelaysKeepsTheOthersOnTime) {
  // Sized once and not resized afterwards, since the tasks hold references to the elements.
  std::vector<Resumed> resumed(6);
  std::vector<CancellationTokenSource> sources(6);
  std::vector<Task<>> tasks;
  for (int i = 0; i < 6; ++i) {
    // Captures nothing on purpose of lifetime: parameters are copied into the coroutine frame,
    // while captures would stay in this closure, a temporary that is gone after the statement.
    tasks.push_back([](int ms, engine::CancellationToken t, Resumed& r) -> Task<> {
      if (co_await engine::Delay(ms, t).SuppressCancellationThrow()) r.frame = engine::Time::frameCount();
    }(100 * (i + 1), sources[i].Token(), resumed[i]));
  }
  sources[0].Cancel();
  sources[3].Cancel();
  RunFrames(40);
  const std::vector<int64_t> frames = {resumed[0].frame, resumed[1].frame, resumed[2].frame,
                                       resumed[3].frame, resumed[4].frame, resumed[5].frame};
  // Delay i takes (i + 1) * 6 frames, so 200, 300, 500 and 600 ms end in frames 12, 18, 30 and 36.
  // The two cancelled ones keep their -1.
  EXPECT_EQ(frames, (std::vector<int64_t>{-1, 12, 18, -1, 30, 36}));
}

// A wait that falls due in the same pass as the one cancelling it is cancelled, not resumed twice.
TEST_F(Waits, CancelFromInsideATaskPassReachesWaitsOfTheSamePass) {
  const std::vector<CancelCase> cases = {
      {"delays due together", [](engine::CancellationToken t) { return engine::Delay(50, t); }},
      {"yields to one phase",
       [](engine::CancellationToken t) { return engine::Yield(LoopPhase::LateUpdate, t); }},
      {"frame waits", [](engine::CancellationToken t) { return engine::DelayFrame(2, t); }},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    CancellationTokenSource cts;
    auto first = [](const CancelCase& cc, CancellationTokenSource& other,
                    std::vector<std::string>& out) -> Task<> {
      // An empty token ties this wait to no source, so the Cancel below reaches just the second
      // task.
      co_await cc.wait({});
      out.push_back("first resumed");
      // Resumes the second task right here, before the next line. Its wait is due in the pass now
      // running, which must then not resume it again.
      other.Cancel();
      out.push_back("first after cancel");
    };
    auto second = [](const CancelCase& cc, CancellationTokenSource& own,
                     std::vector<std::string>& out) -> Task<> {
      const bool completed = co_await cc.wait(own.Token()).SuppressCancellationThrow();
      out.push_back(completed ? "second completed" : "second canceled");
    };
    // The order of these two starts matters: the first one started resumes first, and it has to do
    // so while the second is still pending.
    Task<> a = first(c, cts, log);
    Task<> b = second(c, cts, log);
    RunFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"first resumed", "second canceled", "first after cancel"}));
  }
}

// Frame waits resume by due frame, ties in the order they started, whether they were queued in the
// order they fall due or not, and however they end.
TEST_F(Waits, FrameWaitsResumeByDueFrameThenInTheOrderTheyStarted) {
  std::vector<std::string> log;
  std::vector<CancellationTokenSource> sources(4);
  // A negative framesAfter ends the task after its first wait; 0 or more adds a second wait, made
  // from inside the task pass.
  auto wait = [](std::string name, int frames, engine::CancellationToken token, int framesAfter,
                 std::vector<std::string>& out) -> Task<> {
    if (!co_await engine::DelayFrame(frames, token).SuppressCancellationThrow()) {
      out.push_back(name + " canceled@" + std::to_string(engine::Time::frameCount()));
      co_return;
    }
    out.push_back(name + "@" + std::to_string(engine::Time::frameCount()));
    if (framesAfter < 0) co_return;
    // Started inside the task pass: a 0-frame wait belongs to the next pass.
    co_await engine::DelayFrame(framesAfter);
    out.push_back(name + " again@" + std::to_string(engine::Time::frameCount()));
  };
  std::vector<Task<>> tasks;
  tasks.push_back(wait("a", 2, {}, 0, log));
  tasks.push_back(wait("c", 3, {}, -1, log));
  tasks.push_back(wait("f", 3, sources[0].Token(), -1, log));
  RunFrames(1);
  // frameCount is 1 from here on, so b, g and d are due in frame 2 beside a, and e in frame 3
  // beside c.
  tasks.push_back(wait("b", 1, {}, -1, log));  // due before the last one queued
  tasks.push_back(wait("g", 1, sources[1].Token(), -1, log));
  tasks.push_back(wait("d", 1, {}, -1, log));
  tasks.push_back(wait("e", 2, {}, -1, log));
  sources[0].Cancel();
  sources[1].Cancel();
  RunFrames(3);
  // The cancelled waits log at once, in frame 1. In frame 3 "a again" leads although it started
  // last: a 0-frame wait made in frame 2 is due ahead of c and e, which are due in 3.
  const std::vector<std::string> expected = {"f canceled@1", "g canceled@1", "a@2", "b@2",
                                             "d@2",          "a again@3",    "c@3", "e@3"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(scheduler().PendingWaits(), 0u);
}

// Waits and other callbacks on one token resume newest-registered first, and a wait that resumed and
// waits again registers anew, as the newest.
TEST_F(Waits, WaitsAndCallbacksOnOneTokenCancelNewestRegisteredFirst) {
  std::vector<std::string> log;
  CancellationTokenSource cts;
  // The source is passed by value and cancelling cts still ends the loop, so copies share one
  // state.
  auto loop = [](CancellationTokenSource source, std::vector<std::string>& out) -> Task<> {
    while (co_await engine::NextFrame(source.Token()).SuppressCancellationThrow()) {
    }
    out.push_back("frame loop");
  };
  auto delay = [](CancellationTokenSource source, std::vector<std::string>& out) -> Task<> {
    co_await engine::Delay(10'000, source.Token()).SuppressCancellationThrow();
    out.push_back("delay");
  };
  Task<> frames = loop(cts, log);
  auto first = cts.Token().Register([&] { log.push_back("first callback"); });
  Task<> delayed = delay(cts, log);
  auto second = cts.Token().Register([&] { log.push_back("second callback"); });
  RunFrames(1);  // the frame loop waits again, now after both callbacks
  cts.Cancel();
  // Oldest first, the registrations now stand as first callback, delay, second callback, frame
  // loop. The loop was the oldest until frame 1 made it wait again.
  EXPECT_EQ(log, (std::vector<std::string>{"frame loop", "second callback", "delay", "first callback"}));
}

// --- engine shutdown ---

TEST_F(Waits, EngineShutdownDestroysPendingFramesAndRunsTheirDestructors) {
  std::vector<std::string> log;
  // Declared outside the block so that this task outlives the engine it was started in.
  Task<> kept;
  {
    engine::Engine inner;
    engine::HeadlessDriver driver(inner);
    auto child = [](std::vector<std::string>& out) -> Task<> {
      Guard guard{out};
      co_await engine::Delay(100'000);
    };
    // The awaited task is a parameter and lives in the parent's frame, so destroying the parent
    // destroys the child too, without resuming the parent.
    auto parent = [](std::vector<std::string>& out, Task<> awaited) -> Task<> {
      Guard guard{out};
      co_await awaited;
      out.push_back("not reached");
    };
    parent(log, child(log)).Forget();
    wvtest::Spawn([&]() -> Task<> {
      Guard guard{log};
      co_await engine::WaitUntil([] { return false; });
    }).Forget();
    kept = wvtest::Spawn([&]() -> Task<> {
      Guard guard{log};
      co_await engine::NextFrame();
      co_await engine::Yield(LoopPhase::Render);
      co_await engine::Delay(100'000);
    });
    driver.RunFrames(3);
    // Counts the parent and the polling task. The child is owned by its parent and the last task
    // by kept, so neither is detached.
    EXPECT_EQ(engine::TaskScheduler::Current().DetachedTasks(), 2u);
  }
  // The forgotten chains went with the engine; the task still held here is ended when let go.
  EXPECT_EQ(log.size(), 3u);
  // Three guards went with the engine: parent, child and polling task. Dropping the handle
  // destroys the last suspended frame, and its guard logs the fourth entry.
  kept = Task<>();
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "not reached"), 0);
}

}  // namespace
