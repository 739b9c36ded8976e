// Cancellations that come from inside the machinery they cancel: a predicate cancelling its own wait,
// a source disposed by one of its own callbacks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/task/Tasks.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::Task;

class HostileCancel : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::TaskScheduler::Current();
  }
};

// How a wait ended: "done", "cancelled", or "" while it is still waiting.
Task<> Watch(std::function<engine::Wait()> makeWait, std::string& out) {
  try {
    co_await makeWait();
    out = "done";
  } catch (const engine::OperationCanceled&) {
    out = "cancelled";
  }
}
Task<> WatchQuietly(std::function<engine::Wait()> makeWait, std::string& out) {
  out = co_await makeWait().SuppressCancellationThrow() ? "done" : "cancelled";
}

struct PredicateCase {
  const char* name;
  int cancelOnCall;  // the predicate's call (1 = the check at the wait itself) that cancels
  bool quietly;      // SuppressCancellationThrow
  bool cancelOther;  // cancels a second wait queued after this one instead of its own
};

TEST_F(HostileCancel, APredicateThatCancelsAWaitResumesItOnceAsCancelled) {
  const std::vector<PredicateCase> cases = {
      {"own token at the first check", 1, false, false},
      {"own token in a later poll", 3, false, false},
      {"own token in a later poll, quietly", 3, true, false},
      {"own token at the first check, quietly", 1, true, false},
      {"the token of the next wait in the same pass", 3, false, true},
  };
  for (const PredicateCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto own = std::make_shared<CancellationTokenSource>();
    auto other = std::make_shared<CancellationTokenSource>();
    int calls = 0;
    std::string first, second;
    auto predicate = [&calls, &c, own, other] {
      if (++calls == c.cancelOnCall) (c.cancelOther ? other : own)->Cancel();
      return false;
    };
    const auto firstWait = [&] { return engine::WaitUntil(predicate, own->Token()); };
    Task<> a = c.quietly ? WatchQuietly(firstWait, first) : Watch(firstWait, first);
    Task<> b = Watch([&] { return engine::WaitUntil([] { return false; }, other->Token()); }, second);
    RunFrames(4);
    if (c.cancelOther) {
      EXPECT_EQ(second, "cancelled");
      EXPECT_EQ(first, "");
      own->Cancel();
    }
    EXPECT_EQ(first, "cancelled");
    EXPECT_TRUE(a.IsCompleted());
    if (!c.cancelOther) {
      other->Cancel();
    }
    EXPECT_TRUE(b.IsCompleted());
    RunFrames(2);
    EXPECT_EQ(engine::TaskScheduler::Current().PendingWaits(), 0u);
    EXPECT_EQ(first, "cancelled");
  }
}

// Who disposes the source in the middle of its Cancel().
enum class Disposer { CallbackRegisteredAfter, CallbackRegisteredBefore, FirstResumedWait };

struct DisposeCase {
  const char* name;
  Disposer disposer;
};

// Three delays wait on one source; something disposes the source in the middle of its Cancel(). Every
// wait still resumes cancelled, inside that Cancel(), and none later resumes as completed.
TEST_F(HostileCancel, DisposeInsideItsOwnCancelStillCancelsEveryWait) {
  const std::vector<DisposeCase> cases = {
      {"a callback registered after the waits (runs first)", Disposer::CallbackRegisteredAfter},
      {"a callback registered before the waits (runs last)", Disposer::CallbackRegisteredBefore},
      {"the continuation of the first wait to resume", Disposer::FirstResumedWait},
  };
  for (const DisposeCase& c : cases) {
    SCOPED_TRACE(c.name);
    CancellationTokenSource cts;
    engine::CancellationRegistration registration;
    const auto registerDisposer = [&] {
      registration = cts.Token().Register([cts]() mutable { cts.Dispose(); });
    };
    if (c.disposer == Disposer::CallbackRegisteredBefore) registerDisposer();
    std::vector<std::string> ends(3);
    std::vector<Task<>> tasks;
    for (size_t i = 0; i < 3; ++i) {
      // Callbacks run newest first, so the last wait started resumes first.
      const bool disposes = c.disposer == Disposer::FirstResumedWait && i == 2;
      tasks.push_back([](CancellationTokenSource source, std::string& out, bool disposeAfter) -> Task<> {
        const bool completed = co_await engine::Delay(100, source.Token()).SuppressCancellationThrow();
        out = completed ? "done" : "cancelled";
        if (!completed && disposeAfter) source.Dispose();
      }(cts, ends[i], disposes));
    }
    if (c.disposer == Disposer::CallbackRegisteredAfter) registerDisposer();
    RunFrames(1);
    cts.Cancel();
    EXPECT_EQ(ends, (std::vector<std::string>(3, "cancelled")));
    RunFrames(10);
    EXPECT_EQ(ends, (std::vector<std::string>(3, "cancelled")));
    EXPECT_TRUE(cts.IsDisposed());
    EXPECT_EQ(engine::TaskScheduler::Current().PendingWaits(), 0u);
  }
}

}  // namespace
