/*
 * Checks which events a reactive list sends, in what order, and what state it is in when they
 * arrive. EventLog turns the separate event streams into one list of strings, so a test can
 * compare the order across streams with a single expectation. The remaining tests cover the change
 * counter, rejected indices, removal from inside an event and use after Dispose.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCollection.h"

namespace {

using engine::ReactiveCollection;

// Records every event of a collection as text, in arrival order.
struct EventLog {
  explicit EventLog(const engine::ReadOnlyReactiveCollection<std::string>& c) {
    c.ObserveAdd()
        .Subscribe([this](const auto& e) { Push("add " + std::to_string(e.Index) + " " + e.Value); })
        .AddTo(subs);
    c.ObserveRemove()
        .Subscribe([this](const auto& e) { Push("remove " + std::to_string(e.Index) + " " + e.Value); })
        .AddTo(subs);
    c.ObserveReplace()
        .Subscribe([this](const auto& e) {
          Push("replace " + std::to_string(e.Index) + " " + e.OldValue + ">" + e.NewValue);
        })
        .AddTo(subs);
    // Reset is the one stream here with a completion callback, so disposing the collection logs a
    // single "reset done" instead of one line per stream.
    c.ObserveReset().Subscribe([this] { Push("reset"); }, [this] { Push("reset done"); }).AddTo(subs);
    c.ObserveCountChanged().Subscribe([this](int n) { Push("count " + std::to_string(n)); }).AddTo(subs);
  }
  void Push(std::string s) { events.push_back(std::move(s)); }
  std::vector<std::string> events;
  // The callbacks capture this, so a log must stay where it was built. Being declared last, subs
  // is destroyed first and ends the subscriptions before events goes away.
  engine::CompositeDisposable subs;
};

TEST(ReactiveCollection, EventsAndTheirOrder) {
  ReactiveCollection<std::string> squad;
  squad.Add("pre");  // before anyone listens
  EventLog log(squad.AsReadOnly());
  EXPECT_TRUE(log.events.empty());  // nothing fires at subscription

  squad.Add("b");
  // The list is now a, pre, b, so the next call replaces b at index 2 and Remove("pre") reports
  // index 1. A replacement sends no count event because the size stays the same.
  squad.Insert(0, "a");
  squad.SetItem(2, "c");
  EXPECT_TRUE(squad.Remove("pre"));
  EXPECT_FALSE(squad.Remove("missing"));
  squad.RemoveAt(0);
  squad.Clear();
  squad.Clear();  // empty: reset only
  EXPECT_EQ(log.events, (std::vector<std::string>{"add 1 b", "count 2", "add 0 a", "count 3", "replace 2 b>c",
                                                  "remove 1 pre", "count 2", "remove 0 a", "count 1", "reset",
                                                  "count 0", "reset"}));
  EXPECT_EQ(squad.Count(), 0);
}

TEST(ReactiveCollection, EveryChangeOfTheItemsRaisesTheChangeCount) {
  ReactiveCollection<int> list;
  uint64_t seen = list.ChangeCount();
  // Compares with the count from the previous call and then moves the baseline, so a result covers
  // just the steps since the last check. Calling it twice in a row returns false the second time.
  const auto changed = [&] {
    const bool moved = list.ChangeCount() != seen;
    seen = list.ChangeCount();
    return moved;
  };
  list.Add(1);
  EXPECT_TRUE(changed());
  list.Insert(0, 2);
  EXPECT_TRUE(changed());
  list.SetItem(0, 3);
  EXPECT_TRUE(changed());
  EXPECT_FALSE(list.Remove(9));
  EXPECT_FALSE(changed());
  // The list holds 3, 1 here, because SetItem overwrote the 2 at index 0. Removing 3 leaves one
  // item for RemoveAt(0).
  EXPECT_TRUE(list.Remove(3));
  EXPECT_TRUE(changed());
  list.RemoveAt(0);
  EXPECT_TRUE(changed());
  EXPECT_FALSE(list.Contains(3));  // reads change nothing
  EXPECT_FALSE(changed());
  list.Add(4);
  list.Clear();
  EXPECT_TRUE(changed());
}

TEST(ReactiveCollection, IndexAccessAndBadIndices) {
  ReactiveCollection<std::string> list;
  list.Add("x");
  list.Add("y");
  EXPECT_EQ(list[1], "y");
  EXPECT_EQ(list.IndexOf("y"), 1);
  EXPECT_TRUE(list.Contains("x"));
  // Attached after the two Adds, so an entry in the log could only come from one of the rejected
  // calls below. They must throw before changing or reporting anything.
  EventLog log(list);
  EXPECT_THROW((void)list[2], std::out_of_range);
  EXPECT_THROW(list.RemoveAt(-1), std::out_of_range);
  EXPECT_THROW(list.Insert(3, "z"), std::out_of_range);
  EXPECT_THROW(list.SetItem(2, "z"), std::out_of_range);
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(list.Count(), 2);
}

TEST(ReactiveCollection, RemovingWhileWalkingBackwardsInsideAnEvent) {
  // The dead sweep pattern: a count observer removes more items while the collection reports.
  ReactiveCollection<std::string> alive;
  for (const char* n : {"a", "b", "c", "d"}) alive.Add(n);
  std::vector<int> counts;
  engine::Subscription s = alive.ObserveCountChanged().Subscribe([&](int n) {
    counts.push_back(n);
    if (n == 3) alive.RemoveAt(0);
  });
  // Removing d at index 3 reports count 3, and the observer then removes a, leaving b, c and
  // reporting 2. The step of 2 allows for that extra removal: i is now 1, which is c, and its
  // removal reports 1.
  for (int i = alive.Count() - 1; i >= 0; i -= 2) alive.RemoveAt(i);
  EXPECT_EQ(counts, (std::vector<int>{3, 2, 1}));
  ASSERT_EQ(alive.Count(), 1);
  EXPECT_EQ(alive[0], "b");
}

TEST(ReactiveCollection, DisposeCompletesAndListKeepsWorking) {
  ReactiveCollection<std::string> list;
  EventLog log(list);
  list.Dispose();
  list.Add("late");
  list.Clear();
  EXPECT_EQ(log.events, (std::vector<std::string>{"reset done"}));
  EXPECT_TRUE(list.IsDisposed());
  bool completedAtOnce = false;
  // A stream requested after Dispose completes during Subscribe, so a late observer is not left
  // waiting.
  engine::Subscription s = list.ObserveAdd().Subscribe([](const auto&) {}, [&] { completedAtOnce = true; });
  EXPECT_TRUE(completedAtOnce);
}

}  // namespace
