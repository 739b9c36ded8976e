#include "engine/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Counts {
  int created = 0, got = 0, released = 0;
  std::vector<int> destroyed;
};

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
  EXPECT_EQ(c.destroyed, std::vector<int>{d});
  EXPECT_EQ(pool.CountAll(), 2u);
  pool.Clear();
  EXPECT_EQ(pool.CountAll(), 0u);
  EXPECT_EQ(c.destroyed.size(), 3u);
}

}  // namespace
