/*
 * Pins down the delivery rules of properties, commands, subjects and the handles that own their
 * subscriptions. A property sends its current value on Subscribe and then its changes, while
 * commands and subjects send nothing until they are fired. Much of the weight lies on re-entrancy:
 * observers that subscribe, unsubscribe, set a value or dispose the source while a notification
 * round is running. Tests record what observers hear as an ordered log, so a repeated, missing or
 * misplaced call shows up. A subscription lasts until its handle or group ends it or the source
 * completes, and the lifetime tests check each way out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

namespace {

using engine::CompositeDisposable;
using engine::ReactiveCommand;
using engine::ReactiveProperty;
using engine::Subscription;

TEST(ReactiveProperty, SubscribeSendsCurrentThenOnlyDistinctChanges) {
  ReactiveProperty<int> level(3);
  std::vector<int> seen;
  Subscription sub = level.Subscribe([&](int v) { seen.push_back(v); });
  level.SetValue(3);  // equal: no notification
  level.SetValue(4);
  level.SetValue(4);
  // Forcing skips the equality check, which accounts for the second 4 in the log. The plain
  // SetValue(4) before it adds nothing.
  level.SetValueAndForceNotify(4);
  level.SetValue(5);
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 4, 5}));
  EXPECT_EQ(level.Value(), 5);
}

TEST(ReactiveProperty, EqualityIsExactForVectorsAndNanIsNotAChange) {
  ReactiveProperty<engine::Vector2> position;
  int vectorCalls = 0;
  Subscription a = position.Subscribe([&] { ++vectorCalls; });
  position.SetValue({0.000001f, 0.0f});  // the engine's approximate == would call this equal
  // One call comes from the initial value at Subscribe and one from the tiny move.
  EXPECT_EQ(vectorCalls, 2);

  ReactiveProperty<float> mana(NAN);
  int floatCalls = 0;
  Subscription b = mana.Subscribe([&] { ++floatCalls; });
  // NaN compares unequal to itself, so a plain == test would report a change on each assignment.
  // The single call counted below is the initial one.
  mana.SetValue(NAN);
  EXPECT_EQ(floatCalls, 1);
}

TEST(ReactiveProperty, DisposeCompletesDropsAndKeepsValue) {
  ReactiveProperty<int> power(1);
  std::vector<std::string> events;
  Subscription sub = power.Subscribe([&](int v) { events.push_back("next " + std::to_string(v)); },
                                     [&] { events.push_back("done"); });
  power.Dispose();
  power.SetValue(7);  // silently stored
  EXPECT_TRUE(power.IsDisposed());
  EXPECT_EQ(power.Value(), 7);
  // A subscriber arriving after Dispose gets the completion but not the stored 7, and its handle
  // is inactive from the start.
  Subscription late =
      power.Subscribe([&](int) { events.push_back("late next"); }, [&] { events.push_back("late done"); });
  EXPECT_FALSE(late.IsActive());
  EXPECT_EQ(events, (std::vector<std::string>{"next 1", "done", "late done"}));
}

TEST(ReactiveProperty, ReadOnlyViewAndWhere) {
  ReactiveProperty<int> hp(10);
  const engine::ReadOnlyReactiveProperty<int>& view = hp.AsReadOnly();
  std::vector<int> low;
  // The filter also applies to the value sent at Subscribe, so the initial 10 is dropped along
  // with 8 and 6.
  Subscription sub = view.Where([](int v) { return v < 5; }).Subscribe([&](int v) { low.push_back(v); });
  for (int v : {8, 4, 6, 2}) hp.SetValue(v);
  EXPECT_EQ(low, (std::vector<int>{4, 2}));
  EXPECT_EQ(view.Value(), 2);
}

// Every re-entrant change of the observer list inside a notification, on one fixture.
TEST(ReactiveProperty, ReentrancyInsideNotification) {
  // One scenario: act runs inside observer b when it first sees 1, and expected is the whole log.
  // The log opens with the initial a0, b0, c0 and ends with the round for 2, which shows who is
  // still subscribed.
  struct Case {
    // The handles are passed by reference so that a case can end one by index (0 is a, 1 is b, 2
    // is c) or append a new one that outlives the callback.
    const char* name;
    // What the second of three observers does when it sees the value 1.
    std::function<void(ReactiveProperty<int>&, std::vector<Subscription>&, std::vector<std::string>&)> act;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"unsubscribe self",
       [](auto&, auto& subs, auto&) { subs[1].Dispose(); },
       {"a0", "b0", "c0", "a1", "b1", "c1", "a2", "c2"}},
      {"unsubscribe a later observer",
       [](auto&, auto& subs, auto&) { subs[2].Dispose(); },
       {"a0", "b0", "c0", "a1", "b1", "a2", "b2"}},
      {"subscribe a new observer",
       [](auto& p, auto& subs, auto& log) {
         // The newcomer receives the current 1 inside Subscribe, which puts n1 ahead of c1. The
         // running round must not send it 1 again, and from the next round it comes last.
         subs.push_back(p.Subscribe([&log](int v) { log.push_back("n" + std::to_string(v)); }));
       },
       {"a0", "b0", "c0", "a1", "b1", "n1", "c1", "a2", "b2", "c2", "n2"}},
      {"dispose the source",
       [](auto& p, auto&, auto& log) { p.Dispose(); },
       {"a0", "b0", "c0", "a1", "b1", "done a", "done b", "done c"}},
      // The nested round reaches everyone; the rest of the outer round does not repeat 5 to c.
      {"set the value again",
       [](auto& p, auto&, auto&) { p.SetValue(5); },
       {"a0", "b0", "c0", "a1", "b1", "a5", "b5", "c5", "a2", "b2", "c2"}},
      {"force the same value again",
       [](auto& p, auto&, auto&) { p.SetValueAndForceNotify(1); },
       {"a0", "b0", "c0", "a1", "b1", "a1", "b1", "c1", "a2", "b2", "c2"}},
      {"subscribe a new observer, then set the value again",
       [](auto& p, auto& subs, auto& log) {
         subs.push_back(p.Subscribe([&log](int v) { log.push_back("n" + std::to_string(v)); }));
         // The nested round for 5 includes the observer added a line earlier. When the outer round
         // resumes, neither c nor n is given the outdated 1 or a second 5.
         p.SetValue(5);
       },
       {"a0", "b0", "c0", "a1", "b1", "n1", "a5", "b5", "c5", "n5", "a2", "b2", "c2", "n2"}},
      {"subscribe a new observer whose first call sets the value",
       [](auto& p, auto& subs, auto& log) {
         subs.push_back(p.Subscribe([&log, &p](int v) {
           log.push_back("n" + std::to_string(v));
           // Sets the value from within the newcomer's first call, before its Subscribe has
           // returned. It must still hear 7, once and after a, b and c, as the expected n7 shows.
           if (v == 1) p.SetValue(7);
         }));
       },
       {"a0", "b0", "c0", "a1", "b1", "n1", "a7", "b7", "c7", "n7", "a2", "b2", "c2", "n2"}},
      {"set the value again twice, nested",
       [](auto& p, auto& subs, auto& log) {
         subs.push_back(p.Subscribe([&log, &p](int v) {
           log.push_back("n" + std::to_string(v));
           // Adds a third level: the round for 1 contains the round for 5, which contains the
           // round for 6. Since n is last in the list, the others have had 5 by then, and after 6
           // nothing older is sent.
           if (v == 5) p.SetValue(6);
         }));
         p.SetValue(5);
       },
       {"a0", "b0", "c0", "a1", "b1", "n1", "a5", "b5", "c5", "n5", "a6", "b6", "c6", "n6", "a2", "b2", "c2",
        "n2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReactiveProperty<int> p(0);
    std::vector<std::string> log;
    // Declared after p and log, so the handles are destroyed first and the observers end while
    // both still exist.
    std::vector<Subscription> subs;
    // Three observers plus at most one added by a case stay below 8, so a push_back in the middle
    // of a round doesn't move the stored handles.
    subs.reserve(8);
    bool acted = false;
    for (const char* tag : {"a", "b", "c"}) {
      // Copied into a string that the callbacks capture by value, because the loop variable is
      // gone when they run.
      const std::string t = tag;
      subs.push_back(p.Subscribe(
          [&, t](int v) {
            log.push_back(t + std::to_string(v));
            if (t == "b" && v == 1 && !acted) {
              // Must be set before act runs. The case that forces 1 again brings b back here with
              // v == 1, and without the flag it would recurse without end.
              acted = true;
              c.act(p, subs, log);
            }
          },
          [&log, t] { log.push_back("done " + t); }));
    }
    p.SetValue(1);
    p.SetValue(2);
    EXPECT_EQ(log, c.expected);
  }
}

// Observer 1 opens a view that subscribes to the gold; observer 2 clamps it; a third just shows it.
// Every observer ends on the clamped value, and none sees a value twice.
TEST(ReactiveProperty, ObserversAddedOrReachedDuringANestedChangeEndOnTheLatestValue) {
  ReactiveProperty<int> gold(0);
  std::vector<int> view, third;
  std::vector<Subscription> subs;
  Subscription opener = gold.Subscribe([&](int v) {
    // The initial call with 0 does not open the view, and the empty check keeps later calls from
    // opening another.
    if (v > 0 && subs.empty()) subs.push_back(gold.Subscribe([&](int g) { view.push_back(g); }));
  });
  Subscription clamp = gold.Subscribe([&](int v) {
    if (v > 100) gold.SetValue(100);
  });
  Subscription shown = gold.Subscribe([&](int v) { third.push_back(v); });
  // The opener subscribes the view, which receives 250 at once. The clamp then sets 100, and that
  // nested round reaches both the third observer and the view. Back in the outer round the third
  // observer is not sent 250, so it goes straight from 0 to 100.
  gold.SetValue(250);
  EXPECT_EQ(gold.Value(), 100);
  EXPECT_EQ(view, (std::vector<int>{250, 100}));
  EXPECT_EQ(third, (std::vector<int>{0, 100}));
  gold.SetValue(30);
  EXPECT_EQ(view.back(), 30);
  EXPECT_EQ(third.back(), 30);
}

TEST(ReactiveProperty, DestroyingTheSourceInsideItsNotificationIsSafe) {
  auto owned = std::make_unique<ReactiveProperty<int>>(0);
  int calls = 0;
  Subscription a = owned->Subscribe([&](int v) {
    ++calls;
    // Destroys the property while its own SetValue is still on the stack, so the notification loop
    // must not touch the property once this callback returns.
    if (v == 1) owned.reset();
  });
  Subscription b = owned->Subscribe([&] { ++calls; });
  owned->SetValue(1);
  EXPECT_EQ(calls, 3);  // two initial values, then the first observer; the dropped list stops the round
  a.Dispose();          // after the source is gone
  b.Dispose();
}

TEST(ReactiveCommand, ExecuteSubscribeDispose) {
  ReactiveCommand<> onPlay;
  ReactiveCommand<std::pair<bool, bool>> onClear;
  int plays = 0;
  std::vector<std::pair<bool, bool>> clears;
  Subscription a = onPlay.Subscribe([&] { ++plays; });
  Subscription b = onClear.Subscribe([&](const std::pair<bool, bool>& r) { clears.push_back(r); });
  EXPECT_EQ(plays, 0);  // commands send nothing at subscription
  onPlay.Execute();
  onClear.Execute({true, false});
  onPlay.Dispose();
  onPlay.Execute();  // ignored once disposed
  EXPECT_TRUE(onPlay.IsDisposed());
  EXPECT_FALSE(onClear.IsDisposed());
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(clears, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST(Subject, OnNextCompletesAndWhere) {
  engine::Subject<int> feed;
  std::vector<std::string> log;
  // The filtered stream is a temporary that is gone after this statement, so the subscription has
  // to keep what it needs from it, including the predicate.
  Subscription s =
      feed.Where([](int v) { return v % 2 == 0; })
          .Subscribe([&](int v) { log.push_back(std::to_string(v)); }, [&] { log.push_back("done"); });
  EXPECT_TRUE(feed.HasObservers());
  for (int v = 1; v <= 4; ++v) feed.OnNext(v);
  feed.OnCompleted();
  // 6 would pass the filter, so its absence from the log is due to the completion.
  feed.OnNext(6);
  EXPECT_FALSE(feed.HasObservers());
  EXPECT_EQ(log, (std::vector<std::string>{"2", "4", "done"}));
}

TEST(Subscription, LifetimeForms) {
  ReactiveCommand<int> cmd;
  std::vector<int> kept, dropped, detached;
  Subscription stored = cmd.Subscribe([&](int v) { kept.push_back(v); });
  {
    Subscription scoped = cmd.Subscribe([&](int v) { dropped.push_back(v); });
  }  // ends with its scope
  // Without Detach the returned temporary handle would end the subscription at the end of this
  // statement, just as the scoped one ended with its block.
  cmd.Subscribe([&](int v) { detached.push_back(v); }).Detach();
  cmd.Execute(1);
  // Moving hands over the subscription without ending it: kept still hears 2, and disposing the
  // new handle is what stops 3.
  Subscription moved = std::move(stored);
  EXPECT_FALSE(stored.IsActive());  // NOLINT: the moved-from handle is empty
  cmd.Execute(2);
  moved.Dispose();
  moved.Dispose();  // twice is harmless
  cmd.Execute(3);
  EXPECT_EQ(kept, (std::vector<int>{1, 2}));
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(detached, (std::vector<int>{1, 2, 3}));
}

TEST(CompositeDisposable, ClearStaysUsableDisposeEndsLateAdds) {
  ReactiveCommand<int> cmd;
  int calls = 0;
  CompositeDisposable group;
  cmd.Subscribe([&] { ++calls; }).AddTo(group);
  cmd.Subscribe([&] { ++calls; }).AddTo(group);
  cmd.Execute(0);
  EXPECT_EQ(calls, 2);
  // Clear ends the subscriptions held so far but leaves the group open. Dispose below also ends
  // whatever is added later.
  group.Clear();
  cmd.Execute(0);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(group.IsDisposed());
  cmd.Subscribe([&] { ++calls; }).AddTo(group);  // usable after Clear
  cmd.Execute(0);
  EXPECT_EQ(calls, 3);
  group.Dispose();
  cmd.Subscribe([&] { ++calls; }).AddTo(group);  // ended at once
  EXPECT_EQ(group.Count(), 0u);
  cmd.Execute(0);
  EXPECT_EQ(calls, 3);
}

TEST(CompositeDisposable, DisposedByOneOfItsOwnSubscriptions) {
  ReactiveCommand<> onPlay;
  ReactiveProperty<int> level(0);
  CompositeDisposable group;
  std::vector<int> levels;
  level.Subscribe([&](int v) { levels.push_back(v); }).AddTo(group);
  // The callback disposes the group that owns its own subscription, so the handle is ended while
  // its callback is running. The level observer goes with it, which is why levels keeps just the
  // initial 0.
  onPlay.Subscribe([&] { group.Dispose(); }).AddTo(group);
  onPlay.Execute();
  level.SetValue(1);
  onPlay.Execute();
  EXPECT_EQ(levels, (std::vector<int>{0}));
  EXPECT_TRUE(group.IsDisposed());
}

}  // namespace

// Observers leave a long list out of order, some from inside a notification: each callback ends when
// its subscription does, the rest keep their order, and later subscribers come after them.
TEST(Subject, RemovalsOutOfOrderKeepTheRestInOrderAndEndEachCallbackAtOnce) {
  engine::Subject<int> feed;
  std::vector<int> heard;
  std::vector<Subscription> subs;
  std::vector<std::weak_ptr<int>> alive;
  const auto subscribe = [&](int name) {
    // The callback becomes the sole owner of the token once this lambda returns. An expired weak
    // pointer in alive therefore proves that the callback itself was destroyed, not merely
    // skipped.
    auto token = std::make_shared<int>(name);
    alive.push_back(token);
    subs.push_back(feed.Subscribe([&heard, token](int) { heard.push_back(*token); }));
  };
  for (int name = 0; name < 12; ++name) subscribe(name);

  for (const int gone : {3, 0, 7, 4, 11, 5, 9}) {
    subs[static_cast<size_t>(gone)].Dispose();
    // No round is running here, so the callback must be gone as soon as Dispose returns.
    EXPECT_TRUE(alive[static_cast<size_t>(gone)].expired()) << gone;
  }
  feed.OnNext(0);
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 6, 8, 10}));

  // One observer ends another, and itself, in the middle of a round; one joins during it.
  Subscription ender = feed.Subscribe([&](int) {
    // Observer 8 sits earlier in the list and has already heard this round, so 8 still appears in
    // the first result below and is missing from the second.
    subs[8].Dispose();
    subscribe(12);
  });
  // Name 13 is stored at index 12, and the 12 added during the round follows at index 13. From
  // here on names and positions in subs no longer match.
  subscribe(13);
  heard.clear();
  feed.OnNext(0);
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 6, 8, 10, 13}));
  EXPECT_TRUE(alive[8].expired());
  // Ended before the next round, since another call would subscribe a second 12. It is also not in
  // subs, so the loop below would not end it.
  ender.Dispose();
  heard.clear();
  feed.OnNext(0);
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 6, 10, 13, 12}));

  // Several of these handles were disposed earlier, and the repeated call has no effect on them.
  for (Subscription& s : subs) s.Dispose();
  EXPECT_FALSE(feed.HasObservers());
  for (const auto& token : alive) EXPECT_TRUE(token.expired());
  // A subject whose list has emptied accepts new observers, since it was never completed.
  subscribe(14);
  heard.clear();
  feed.OnNext(0);
  EXPECT_EQ(heard, (std::vector<int>{14}));
}
