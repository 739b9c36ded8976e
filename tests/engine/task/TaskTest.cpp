/*
 * Checks how tasks start, deliver values, fail, cancel and combine, with time moved on by
 * RunFrames. A task runs at once up to its first wait, so what a test sees before RunFrames is the
 * eager part, and what follows comes from the scheduler. Completion sources and cancelled tokens
 * need no frame, since they resume their waiters inside the call. Exceptions that no awaiting task
 * receives go to a handler that the fixture replaces with one that collects their messages.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/task/Tasks.h"
#include "tests/engine/task/Spawn.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::CancellationTokenSource;
using engine::Task;

class Tasks : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::TaskScheduler::Current();
    // The handler captures this fixture, so it must not stay installed after the test; the one it
    // replaces is kept for TearDown.
    previous_ = engine::SetUnobservedExceptionHandler([this](std::exception_ptr e) {
      try {
        // An exception_ptr can't be read directly, so it is thrown again to get at its message.
        std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        unobserved_.push_back(ex.what());
      }
    });
  }
  void TearDown() override {
    // The engine is torn down first, while the collecting handler is still in place, so failures
    // reported during teardown don't reach the previous handler.
    EngineTest::TearDown();
    engine::SetUnobservedExceptionHandler(std::move(previous_));
  }
  std::vector<std::string> unobserved_;

 private:
  engine::UnobservedExceptionHandler previous_;
};

Task<int> ValueAfter(int ms, int value) {
  co_await engine::Delay(ms);
  co_return value;
}

// The message is taken by value so that the coroutine's frame owns it. A reference to the caller's
// temporary would dangle once the delay suspends.
Task<> ThrowAfter(int ms, std::string message) {
  co_await engine::Delay(ms);
  throw std::runtime_error(message);
}

Task<> TwoFrames() {
  co_await engine::DelayFrame(2);
}

Task<> CanceledAfter(int ms) {
  co_await engine::Delay(ms);
  throw engine::OperationCanceled();
}

TEST_F(Tasks, RunEagerlyUntilTheFirstWaitAndDeliverTheirValue) {
  std::vector<std::string> log;
  // This lambda is a named local that outlives its task, so its captures stay valid after the wait
  // and it can be called without Spawn.
  auto outer = [&]() -> Task<int> {
    log.push_back("start");
    const int v = co_await ValueAfter(50, 7);
    log.push_back("resumed " + std::to_string(engine::Time::frameCount()));
    co_return v * 6;
  };
  Task<int> task = outer();
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  int result = 0;
  wvtest::Spawn([&]() -> Task<> { result = co_await task; }).Forget();
  RunFrames(3);
  EXPECT_EQ(result, 42);
  // The expected frame counts fit steps of about 16.7 ms: 50 ms ends on frame 3, and 100 ms takes
  // 6 frames.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "resumed 3"}));
  EXPECT_EQ(wvtest::AwaitFailure(task), "a task can be awaited only once");
}

TEST_F(Tasks, AnExceptionReachesTheAwaitingTask) {
  std::string caught;
  Task<> outer = wvtest::Spawn([&]() -> Task<> {
    try {
      co_await ThrowAfter(20, "boom");
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  });
  RunFrames(2);
  EXPECT_EQ(caught, "boom");
  EXPECT_TRUE(outer.IsCompleted());
  EXPECT_FALSE(outer.IsFaulted());
  // The awaiting task caught the exception, so it counts as observed and must not be reported a
  // second time.
  EXPECT_TRUE(unobserved_.empty());
}

TEST_F(Tasks, ForgottenOrDroppedTasksReportExceptionsButNotCancellation) {
  ThrowAfter(20, "forgotten").Forget();
  { Task<> dropped = ThrowAfter(20, "dropped while running"); }
  // The handle is held while the task fails, so nothing is reported until the assignment of an
  // empty task below drops it. That is why its message comes last in the expected list.
  Task<> finished = ThrowAfter(0, "finished, never awaited");
  CanceledAfter(20).Forget();
  CancellationTokenSource cts;
  // Calling a temporary lambda is fine here because it captures nothing: the token is a parameter
  // and lives in the coroutine's frame.
  [](engine::CancellationToken t) -> Task<> { co_await engine::Delay(1000, t); }(cts.Token()).Forget();
  RunFrames(3);
  cts.Cancel();
  finished = Task<>();
  EXPECT_EQ(unobserved_,
            (std::vector<std::string>{"forgotten", "dropped while running", "finished, never awaited"}));
  EXPECT_EQ(engine::TaskScheduler::Current().LiveTasks(), 0u);
}

TEST_F(Tasks, TheDefaultHandlerLogsAnError) {
  // An empty handler brings back the default one, which logs.
  engine::SetUnobservedExceptionHandler({});
  ThrowAfter(0, "lost failure").Forget();
  RunFrames(1);
  EXPECT_TRUE(Logged(engine::LogType::Error, "lost failure"));
  ClearLog();
  CanceledAfter(0).Forget();
  RunFrames(1);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(Tasks, ADroppedTaskKeepsRunningDetached) {
  bool finished = false;
  {
    Task<> dropped = wvtest::Spawn([&]() -> Task<> {
      co_await engine::DelayFrame(2);
      finished = true;
    });
  }
  EXPECT_EQ(engine::TaskScheduler::Current().DetachedTasks(), 1u);
  RunFrames(2);
  EXPECT_TRUE(finished);
  EXPECT_EQ(engine::TaskScheduler::Current().LiveTasks(), 0u);
}

TEST_F(Tasks, SuppressCancellationThrowOnATask) {
  // Starts as true, so a false afterwards must have come from the await.
  bool completed = true;
  Task<> t =
      wvtest::Spawn([&]() -> Task<> { completed = co_await CanceledAfter(10).SuppressCancellationThrow(); });
  RunFrames(1);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.IsFaulted());
}

TEST_F(Tasks, WhenAllCompletesWithTheLastAndRethrowsTheFirstFailure) {
  int64_t doneFrame = -1;
  Task<> all = wvtest::Spawn([&]() -> Task<> {
    co_await engine::WhenAll(ValueAfter(100, 1), TwoFrames(), ValueAfter(50, 2));
    doneFrame = engine::Time::frameCount();
  });
  RunFrames(8);
  EXPECT_EQ(doneFrame, 6);

  std::string caught;
  Task<> failing = wvtest::Spawn([&]() -> Task<> {
    std::vector<Task<>> tasks;
    tasks.push_back(ThrowAfter(100, "late"));
    tasks.push_back(ThrowAfter(20, "early"));
    tasks.push_back(CanceledAfter(20));
    try {
      co_await engine::WhenAll(std::move(tasks));
    } catch (const std::runtime_error& e) {
      caught = e.what() + std::string(" at ") + std::to_string(engine::Time::frameCount());
    }
  });
  RunFrames(8);
  EXPECT_EQ(caught, "late at 14");  // the first in order, once all had finished
  // "early" failed sooner but stands second in the vector, so WhenAll rethrows "late" and hands
  // this one to the handler. The cancelled third task is not reported.
  EXPECT_EQ(unobserved_, std::vector<std::string>{"early"});
  // With nothing to wait for, the task is complete on return, before any frame runs.
  Task<> none = engine::WhenAll(std::vector<Task<>>{});
  EXPECT_TRUE(none.IsCompleted());
}

TEST_F(Tasks, WhenAnyGivesTheIndexOfTheFirstToFinish) {
  int index = -1;
  int64_t frame = -1;
  Task<> any = wvtest::Spawn([&]() -> Task<> {
    index = co_await engine::WhenAny(ValueAfter(100, 1), ValueAfter(30, 2), ValueAfter(60, 3));
    frame = engine::Time::frameCount();
  });
  RunFrames(3);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(frame, 2);
  // Nine frames have now run, enough for the slowest loser, whose 100 ms take six.
  RunFrames(6);  // the losers finish quietly
  EXPECT_EQ(engine::TaskScheduler::Current().DetachedTasks(), 0u);

  // Already finished ones: the lowest index wins without waiting.
  Task<int> ready = engine::WhenAny(ValueAfter(100, 1), ValueAfter(0, 2) /* due next pass */,
                                    []() -> Task<> { co_return; }());
  ASSERT_TRUE(ready.IsCompleted());
  int readyIndex = -1;
  wvtest::Spawn([&]() -> Task<> { readyIndex = co_await ready; }).Forget();
  // Index 2 wins because its coroutine finished during the call itself, while even a delay of 0 ms
  // waits for the next pass.
  EXPECT_EQ(readyIndex, 2);

  std::string caught;
  Task<> failing = wvtest::Spawn([&]() -> Task<> {
    try {
      co_await engine::WhenAny(ThrowAfter(20, "first"), ThrowAfter(40, "second"));
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  });
  RunFrames(4);
  EXPECT_EQ(caught, "first");
  // The loser still runs to its end after WhenAny has thrown, and its own failure goes to the
  // handler.
  EXPECT_EQ(unobserved_, std::vector<std::string>{"second"});
}

TEST_F(Tasks, CompletionSourceResumesEveryWaiterInsideSet) {
  engine::TaskCompletionSource<int> tcs;
  std::vector<std::string> log;
  auto waiter = [&](std::string name) -> Task<> {
    const int v = co_await tcs.Wait();
    log.push_back(name + " " + std::to_string(v));
  };
  Task<> a = waiter("a");
  Task<> b = waiter("b");
  log.push_back("set");
  // Both waiters run to their end inside this call, in the order they began to wait, so their
  // lines come before "after set".
  EXPECT_TRUE(tcs.SetResult(5));
  log.push_back("after set");
  // The first outcome stands: later attempts return false and leave the 5 that the late waiter
  // still receives.
  EXPECT_FALSE(tcs.SetResult(6));
  EXPECT_FALSE(tcs.SetCanceled());
  Task<> late = waiter("late");  // completed already: no suspension
  EXPECT_EQ(log, (std::vector<std::string>{"set", "a 5", "b 5", "after set", "late 5"}));
}

TEST_F(Tasks, CompletionSourceFailuresAndCancellation) {
  engine::TaskCompletionSource<> failed;
  std::string caught;
  Task<> a = wvtest::Spawn([&]() -> Task<> {
    try {
      co_await failed.Wait();
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  });
  failed.SetException(std::make_exception_ptr(std::runtime_error("load failed")));
  EXPECT_EQ(caught, "load failed");

  engine::TaskCompletionSource<> canceled;
  // The -1 tells a wait that never resumed from one that resumed as cancelled, which gives 0.
  int completed = -1;
  Task<> b =
      wvtest::Spawn([&]() -> Task<> { completed = co_await canceled.Wait().SuppressCancellationThrow(); });
  canceled.SetCanceled();
  EXPECT_EQ(completed, 0);

  // The waiter's own token ends its wait (synchronously) while the source stays pending.
  engine::TaskCompletionSource<> pending;
  CancellationTokenSource cts;
  Task<> c = wvtest::Spawn([&]() -> Task<> { co_await pending.Wait(cts.Token()); });
  // Cancelling ends this one wait and no more, so the source can still accept its result below.
  cts.Cancel();
  EXPECT_TRUE(c.IsCanceled());
  EXPECT_TRUE(pending.SetResult());  // no waiter left to resume
}

}  // namespace
