/*
 * Checks the object pool's hand-out order, its refusal of double returns, its limit on idle items
 * and its use of an idle flag inside the item. The int tests pass hooks that count into a Counts,
 * so a hook that runs too often or at the wrong moment shows up in a number.
 */
#include "engine/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Counts {
  int created = 0, got = 0, released = 0;
  std::vector<int> destroyed;
};

// The hooks capture c by reference, so it has to outlive the pool; the tests declare it first.
// Items are numbered 1, 2, 3 in order of creation, which keeps them distinct.
engine::ObjectPool<int>::Settings MakeSettings(Counts& c, size_t maxSize) {
  engine::ObjectPool<int>::Settings s;
  s.create = [&c] { return ++c.created; };
  s.onGet = [&c](int&) { ++c.got; };
  s.onRelease = [&c](int&) { ++c.released; };
  s.onDestroy = [&c](int& i) { c.destroyed.push_back(i); };
  s.maxSize = maxSize;
  return s;
}

TEST(ObjectPool, HandsOutTheMostRecentlyReturnedFirst) {
  Counts c;
  engine::ObjectPool<int> pool(MakeSettings(c, 10));
  const int a = pool.Get();
  const int b = pool.Get();
  pool.Release(a);
  pool.Release(b);
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(c.created, 2);
  // Two hand-outs of new items and two of reused ones: onGet runs for both kinds, create only for
  // the first.
  EXPECT_EQ(c.got, 4);
  EXPECT_EQ(c.released, 2);
  EXPECT_EQ(pool.CountActive(), 2u);
}

TEST(ObjectPool, DoubleReturnIsRefusedBeforeAnyHook) {
  Counts c;
  engine::ObjectPool<int> pool(MakeSettings(c, 10));
  const int a = pool.Get();
  pool.Release(a);
  EXPECT_THROW(pool.Release(a), engine::InvalidOperation);
  EXPECT_EQ(c.released, 1);
  EXPECT_EQ(pool.CountInactive(), 1u);
}

TEST(ObjectPool, KeepsAtMostMaxSizeIdleAndDropsTheRest) {
  Counts c;
  engine::ObjectPool<int> pool(MakeSettings(c, 2));
  const int a = pool.Get(), b = pool.Get(), d = pool.Get();
  pool.Release(a);
  pool.Release(b);
  pool.Release(d);
  EXPECT_EQ(pool.CountInactive(), 2u);
  EXPECT_EQ(c.released, 3);  // the dropped one is released before it is dropped
  // Items 1 and 2 fill both idle places, so 3 is destroyed and leaves CountAll too. Clear then
  // destroys the other two, which makes three in total.
  EXPECT_EQ(c.destroyed, std::vector<int>{d});
  EXPECT_EQ(pool.CountAll(), 2u);
  pool.Clear();
  EXPECT_EQ(pool.CountAll(), 0u);
  EXPECT_EQ(c.destroyed.size(), 3u);
}

// Items that carry their own idle flag: the pool keeps it through hand-outs, returns, drops and Clear,
// and refuses a second return by it.
TEST(ObjectPool, KeepsTheItemsOwnIdleFlag) {
  struct Item {
    int id;
    bool idle = false;
    bool operator==(const Item& o) const { return id == o.id; }
  };
  // Owns the items for the whole test, so a and b can still be read after the pool drops them. The
  // unique_ptr keeps their addresses stable while the vector grows.
  std::vector<std::unique_ptr<Item>> items;
  engine::ObjectPool<Item*>::Settings s;
  s.create = [&items] {
    return items.emplace_back(std::make_unique<Item>(Item{static_cast<int>(items.size())})).get();
  };
  s.idleFlag = [](Item*& i) { return &i->idle; };
  s.maxSize = 1;
  engine::ObjectPool<Item*> pool(std::move(s));
  Item* a = pool.Get();
  Item* b = pool.Get();
  EXPECT_FALSE(a->idle);
  pool.Release(a);
  EXPECT_TRUE(a->idle);
  EXPECT_THROW(pool.Release(a), engine::InvalidOperation);
  pool.Release(b);  // beyond maxSize: dropped, not idle
  EXPECT_FALSE(b->idle);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_FALSE(a->idle);
  pool.Release(a);
  pool.Clear();
  EXPECT_FALSE(a->idle);
  pool.Release(a);  // a cleared item may be returned (adopted) again
  EXPECT_EQ(pool.CountInactive(), 1u);
}

}  // namespace
