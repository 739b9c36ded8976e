/*
 * Checks the value types and small services on which the rest of the engine stands: vectors,
 * rotations, rounding, random numbers, cancellation, time, curves, service shutdown and the inline
 * list. Most tests are plain TESTs on values and need no engine. The Clock ones use the fixture to
 * step frames, and the shutdown one builds an engine of its own. Where a rule is exact, the
 * expectation is exact, down to the float's bits or the generator's numbers.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Cancellation.h"
#include "engine/core/InlineFirst.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector2;

// Lengths up to and including 0.00001 count as zero here, while (3, 4) has length 5 and gives x =
// 3/5.
TEST(Values, NormalisingATinyVectorGivesZero) {
  EXPECT_EQ(Vector2(0.000005f, 0).normalized(), Vector2::zero());
  EXPECT_NEAR(Vector2(3, 4).normalized().x, 0.6f, 1e-6f);
  EXPECT_EQ(engine::Vector3(0, 0, 0.00001f).normalized(), engine::Vector3::zero());
}

// Signed angles grow counter-clockwise, so turning from +x to -y gives -90. DeltaAngle takes the
// short way round: 10 - 350 = -340, plus 360 is 20.
TEST(Values, AnglesAreDegrees) {
  EXPECT_NEAR(Vector2::Angle({1, 0}, {0, 1}), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
  EXPECT_NEAR(engine::Quaternion::LookRotation2D({-1, 0}).eulerAngles().z, 180.0f, 1e-3f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(350, 10), 20.0f, 1e-4f);
  const engine::Vector3 rotated = engine::Quaternion::Euler(0, 0, 90) * engine::Vector3(1, 0, 0);
  EXPECT_NEAR(rotated.y, 1.0f, 1e-5f);
}

// Euler angles are the product of a turn about y, one about x and one about z, whatever shortcut
// computes them: checked to the bit, for turns about z alone (signed zeros, tiny, huge and
// non-finite angles, and a sweep of float bit patterns) and for a -0 or non-zero x or y beside them.
TEST(Values, EulerAnglesAreTheProductOfTheirThreeTurnsToTheBit) {
  using engine::Quaternion;
  // Builds the reference from three separate turns, each from the sine and cosine of half its
  // angle. The order of the product matters: applied to a vector, z turns first, then x, then y.
  const auto turns = [](float xDeg, float yDeg, float zDeg) {
    const auto half = [](float deg) { return deg * engine::Mathf::Deg2Rad * 0.5f; };
    const Quaternion qx{std::sin(half(xDeg)), 0, 0, std::cos(half(xDeg))};
    const Quaternion qy{0, std::sin(half(yDeg)), 0, std::cos(half(yDeg))};
    const Quaternion qz{0, 0, std::sin(half(zDeg)), std::cos(half(zDeg))};
    return qy * qx * qz;
  };
  // Compares bit patterns, because == would take -0 and 0 for the same number.
  const auto sameBits = [](Quaternion a, Quaternion b) {
    const auto same = [](float u, float v) {
      return std::bit_cast<uint32_t>(u) == std::bit_cast<uint32_t>(v);
    };
    return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z) && same(a.w, b.w);
  };
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> angles = {0.0f,
                               -0.0f,
                               1e-45f,
                               -1e-45f,
                               1e-30f,
                               -90.0f,
                               90.0f,
                               180.0f,
                               -180.0f,
                               359.99f,
                               720.0f,
                               1e6f,
                               3e38f,
                               -3e38f,
                               inf,
                               -inf,
                               std::numeric_limits<float>::quiet_NaN()};
  // The step repeats one 16-bit value in both halves, as in 0x3f803f80, so 65536 patterns cover
  // every sign and exponent and end exactly on 0xffffffff. The counter has 64 bits because a
  // 32-bit one would wrap and never pass the limit.
  for (uint64_t bits = 0; bits <= 0xffffffffu; bits += 0x10001u)
    angles.push_back(std::bit_cast<float>(uint32_t(bits)));
  for (const float z : angles) {
    // The first pair is the turn about z alone; the others put a -0 or a real angle beside it,
    // where a shortcut for z alone could give different bits.
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, std::pair{-0.0f, 0.0f}, std::pair{0.0f, -0.0f},
                               std::pair{0.0f, 30.0f}, std::pair{-45.0f, 0.0f}}) {
      const Quaternion euler = Quaternion::Euler(x, y, z), product = turns(x, y, z);
      // An infinite or NaN angle has no sine, and the sign and payload of the resulting NaN are
      // not fixed, so only its being NaN is compared.
      if (std::isnan(product.z)) {
        EXPECT_TRUE(std::isnan(euler.z)) << z;
        continue;
      }
      EXPECT_TRUE(sameBits(euler, product))
          << x << " " << y << " " << z << " (bits " << std::hex << std::bit_cast<uint32_t>(z) << ")";
    }
  }
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The lowest int is written as a
// subtraction because 2147483648 does not fit an int literal.
TEST(Values, RoundingHalvesToEvenAndClampsOutOfRange) {
  EXPECT_EQ(engine::Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(engine::Mathf::RoundToInt(3.5f), 4);
  EXPECT_EQ(engine::Mathf::RoundToInt(-2.5f), -2);
  EXPECT_EQ(engine::Mathf::RoundToInt(NAN), 0);
  EXPECT_EQ(engine::Mathf::RoundToInt(1e20f), 2147483647);
  EXPECT_EQ(engine::Mathf::FloorToInt(-1e20f), -2147483647 - 1);
}

TEST(Random, SameSeedSameSequenceAndRangeSemantics) {
  engine::RandomGenerator a(42), b(42);
  // The published check values of PCG32 for seed 42 on stream 54: the generator is that one, exactly.
  for (const uint32_t expected :
       {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
    EXPECT_EQ(a.NextUInt(), expected);
  // Moves b past the six numbers already drawn from a, so that both stand at the same place in the
  // sequence.
  for (int i = 0; i < 6; ++i) b.NextUInt();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextUInt(), b.NextUInt());
  engine::RandomGenerator r(7);
  std::set<int> seen;
  // With so many draws, missing one of the three integers by chance is practically impossible.
  for (int i = 0; i < 20000; ++i) {
    const int v = r.Range(0, 3);
    seen.insert(v);
    const float f = r.Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    const float u = r.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    ASSERT_LE(r.insideUnitCircle().sqrMagnitude(), 1.0f);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "integer max is exclusive";
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  engine::Random::InitState(9);
  const int first = engine::Random::Range(0, 1000000);
  engine::Random::InitState(9);
  EXPECT_EQ(engine::Random::Range(0, 1000000), first);
}

// The linked source hooked itself onto the parent when it was created, before r1, so newest-first
// order reaches it last: 2, 1, then 3 through the link. 99 was disposed of and stays out.
TEST(Cancellation, CallbacksRunInsideCancelNewestFirstAndLinkedSourcesFollow) {
  engine::CancellationTokenSource parent;
  auto linked = engine::CancellationTokenSource::CreateLinkedTokenSource({parent.Token()});
  std::vector<int> order;
  auto r1 = parent.Token().Register([&] { order.push_back(1); });
  auto r2 = parent.Token().Register([&] { order.push_back(2); });
  auto r3 = linked.Token().Register([&] { order.push_back(3); });
  auto removed = parent.Token().Register([&] { order.push_back(99); });
  removed.Dispose();
  parent.Cancel();
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
  EXPECT_TRUE(linked.IsCancellationRequested());
  bool late = false;
  auto r4 = parent.Token().Register([&] { late = true; });
  EXPECT_TRUE(late) << "registering on a cancelled token runs at once";
  EXPECT_FALSE(engine::CancellationToken::None().CanBeCanceled());
}

// Records its runs; a hook lives in its owner, so the test owns it directly.
class RecordingHook final : public engine::CancellationHook {
 public:
  RecordingHook(std::vector<int>& out, int tag) : out_(out), tag_(tag) {}
  ~RecordingHook() = default;

 private:
  void OnCancellationRequested() override { out_.push_back(tag_); }
  // Shared with the plain callbacks, so one list shows how hooks and callbacks interleave.
  std::vector<int>& out_;
  int tag_;
};

TEST(Cancellation, HooksTakeTheirPlaceAmongCallbacksAndLeaveWithTheirSource) {
  std::vector<int> order;
  {
    engine::CancellationTokenSource cts;
    RecordingHook h1(order, 1), h3(order, 3), moved(order, 5), removed(order, 99);
    h1.Register(cts.Token());
    auto c2 = cts.Token().Register([&] { order.push_back(2); });
    moved.Register(cts.Token());
    h3.Register(cts.Token());
    auto c4 = cts.Token().Register([&] { order.push_back(4); });
    // The order was 1, 2, 5, 3, 4 and becomes 1, 2, 3, 4, 5, which newest first runs backwards.
    moved.Register(cts.Token());  // registering again makes it the newest
    removed.Register(cts.Token());
    removed.Unregister();
    cts.Cancel();
    EXPECT_EQ(order, (std::vector<int>{5, 4, 3, 2, 1}));
    // Cancelling lets go of the hook as it runs it, so it can be registered again.
    EXPECT_FALSE(h1.Registered());
    order.clear();
    h1.Register(cts.Token());
    EXPECT_EQ(order, (std::vector<int>{1})) << "a hook registered on a cancelled token runs at once";
    EXPECT_FALSE(h1.Registered());
  }
  order.clear();
  // Declared outside the block, so both hooks outlive the sources they register with.
  RecordingHook outlives(order, 7), disposed(order, 8);
  {
    engine::CancellationTokenSource gone;
    outlives.Register(gone.Token());
    engine::CancellationTokenSource cts;
    disposed.Register(cts.Token());
    // Disposing drops the hook without running it, and the Cancel that follows has nothing left to
    // call.
    cts.Dispose();
    EXPECT_FALSE(disposed.Registered());
    cts.Cancel();
    disposed.Register(cts.Token());
    EXPECT_FALSE(disposed.Registered()) << "a disposed source takes no hook";
  }
  EXPECT_FALSE(outlives.Registered()) << "a source that goes away lets go of its hooks";
  // Unregistering a hook that is no longer registered does nothing.
  outlives.Unregister();
  EXPECT_TRUE(order.empty());
}

class Clock : public wvtest::EngineTest {};

// Sixty frames make one second. At scale 0, scaled time stands still while unscaled time and the
// frame count go on. A negative scale is stored as 0.
TEST_F(Clock, ScaledAndUnscaledTimeAdvancePerFrame) {
  RunFrames(60);
  EXPECT_NEAR(engine::Time::time(), 1.0f, 1e-4f);
  engine::Time::SetTimeScale(0.0f);
  RunFrames(60);
  EXPECT_NEAR(engine::Time::time(), 1.0f, 1e-4f);
  EXPECT_NEAR(engine::Time::unscaledTime(), 2.0f, 1e-4f);
  EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
  EXPECT_EQ(engine::Time::frameCount(), 120);
  engine::Time::SetTimeScale(-3.0f);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  engine().RunFrame(5.0f);
  EXPECT_NEAR(engine::Time::unscaledDeltaTime(), engine::Time::maximumDeltaTime(), 1e-6f)
      << "long frames are clamped";
}

// One system per phase notes its name, so a single frame spells out the order of the phases. Count
// is the end marker, not a phase.
TEST_F(Clock, PhasesRunInTheirFixedOrder) {
  std::vector<std::string> seen;
  for (int p = 0; p < static_cast<int>(engine::LoopPhase::Count); ++p) {
    const auto phase = static_cast<engine::LoopPhase>(p);
    (void)engine().Loop().AddSystem(phase, 50,
                                    [&seen, phase] { seen.push_back(engine::LoopPhaseName(phase)); });
  }
  RunFrames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Time", "Input", "Physics", "Update", "Animation", "Navigation",
                                            "LateUpdate", "Render", "EndOfFrame"}));
}

}  // namespace

namespace {
TEST(Curves, LinearAndFlatTangentCurves) {
  const auto linear = engine::AnimationCurve::Linear(0, 0, 1, 1);
  EXPECT_NEAR(linear.Evaluate(0.25f), 0.25f, 1e-6f);
  // Outside its keys a curve holds the value of the nearest end.
  EXPECT_EQ(linear.Evaluate(-1.0f), 0.0f);
  EXPECT_EQ(linear.Evaluate(2.0f), 1.0f);
  // Flat tangents: the curve passes through its keys and overshoots between 0.5 and 1.
  const engine::AnimationCurve overshoot({{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 1, 0, 0}});
  // With flat tangents the point midway between two keys is their average: 0 and 2 give 1 at 0.25,
  // 2 and 1 give 1.5 at 0.75.
  EXPECT_NEAR(overshoot.Evaluate(0.5f), 2.0f, 1e-6f);
  EXPECT_NEAR(overshoot.Evaluate(0.25f), 1.0f, 1e-6f);
  EXPECT_GT(overshoot.Evaluate(0.75f), 1.0f);
}
}  // namespace

namespace {
// Counted in a global because the services are gone when the test looks.
int g_lateServiceDestroyed = 0;
struct LateService : engine::EngineService {
  ~LateService() override { ++g_lateServiceDestroyed; }
};
struct ReachingService : engine::EngineService {
  // A destructor that reaches for a service that is already gone makes it anew during shutdown.
  ~ReachingService() override { engine::Engine::Current().GetService<LateService>(); }
};

// Services go newest first: LateService is destroyed, then ReachingService's destructor makes
// another, which must be destroyed as well, so the count is 2. A teardown that walked a fixed list
// would miss the second one.
TEST(EngineShutdown, ServicesMadeDuringShutdownAreDestroyedToo) {
  g_lateServiceDestroyed = 0;
  {
    engine::Engine engine;
    engine.GetService<ReachingService>();
    engine.GetService<LateService>();  // newer, so destroyed first
  }
  EXPECT_EQ(g_lateServiceDestroyed, 2);
}
}  // namespace

// The list's first entries live inside it; outgrowing them keeps the order, and a copy holds its own
// entries in its own slots (a copy sharing the original's slots would be overwritten through it).
TEST(Values, InlineFirstVectorKeepsItsFirstEntriesAndCopiesIntoItsOwnSlots) {
  // True when the entries' address falls within the list object itself, meaning they are not on
  // the heap.
  const auto inside = [](const auto& list) {
    const auto* at = reinterpret_cast<const unsigned char*>(list.data());
    const auto* self = reinterpret_cast<const unsigned char*>(&list);
    return at >= self && at < self + sizeof(list);
  };
  engine::InlineFirstVector<int, 3> list;
  for (int i = 0; i < 3; ++i) list.push_back(i);
  EXPECT_TRUE(inside(list));
  engine::InlineFirstVector<int, 3> copy(list);
  EXPECT_TRUE(inside(copy));
  // Changing the original shows whether the copy has slots of its own; a shared one would read 7.
  list[0] = 7;
  EXPECT_EQ(copy[0], 0);
  // The fourth entry no longer fits the three inline slots, so all entries move out together and
  // stay contiguous.
  for (int i = 3; i < 10; ++i) list.push_back(i);
  EXPECT_FALSE(inside(list));
  EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{7, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Assigns ten entries over a copy that held three inline; clearing the original afterwards must
  // not touch them.
  copy = list;
  EXPECT_EQ(std::vector<int>(copy.begin(), copy.end()), std::vector<int>(list.begin(), list.end()));
  list.clear();
  EXPECT_EQ(copy.size(), 10u);
}
