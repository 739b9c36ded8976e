/*
 * Checks the static helpers of Util and EaseUtil: weighted random maps, curves and circles, colour
 * texts, and the search for a free spot on a ring around a target. The plain cases compare with
 * values worked out by hand, and those on the engine fixture also use logs, seeded random numbers
 * and colliders. The ring cases place bodies, run a frame and then ask. Two of them take
 * Util::IsAvailablePosition as the reference and probe each spot with it, so the single-spot
 * answer has a test of its own that the ring tests lean on.
 */
#include "app/Util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "app/DebugLogger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "tests/support/EngineTest.h"

namespace {

// The draw is passed in as `value`, so the maps can be checked at chosen points without a random
// generator.
TEST(UtilRandom, WeightedMapsPinTheirCutPoints) {
  struct Case {
    double value;
    int min, max, expected;
  };
  // Up to 0.9 the rows fit a straight line from 0 to 50: 0.5 * 50 / 0.9 is 27.7, cut to 27. The
  // upper half of the range is left to the last tenth of the draws, where 0.999 reaches 95. With
  // min equal to max the result is that one value.
  const Case custom[] = {{0.5, 0, 100, 27}, {0.999, 0, 100, 95}, {0.0, 0, 100, 0}, {0.45, 0, 100, 25},
                         {0.9, 0, 100, 50}, {0.3, 7, 7, 7},      {0.999, 7, 7, 7}};
  for (const Case& c : custom)
    EXPECT_EQ(Util::GetCustomWeightedRandom(c.value, c.min, c.max), c.expected) << c.value;
  // The last argument is an exponent on the draw: 0.5 squared is 0.25, and a quarter of 0 to 100
  // is 25.
  EXPECT_EQ(Util::GetSmoothWeightedRandom(0.5, 0, 100, 2.0), 25);
  // A range past 32 bits wraps as the game's arithmetic did, without undefined behaviour.
  EXPECT_NO_FATAL_FAILURE(
      Util::GetCustomWeightedRandom(0.999, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

TEST(UtilGeometry, CurvesCirclesAndCoefficients) {
  EXPECT_FLOAT_EQ(Util::BinomialCoefficient(5, 2), 10.0f);
  EXPECT_FLOAT_EQ(Util::BinomialCoefficient(4, 0), 1.0f);
  // Choosing more items than there are gives 0.
  EXPECT_FLOAT_EQ(Util::BinomialCoefficient(2, 3), 0.0f);
  // A quadratic curve at t = 0.5 weighs its points 0.25, 0.5 and 0.25: x = 0.5 * 1 + 0.25 * 2 = 1
  // and y = 0.5 * 2 = 1.
  EXPECT_EQ(Util::GetBezier({0, 0}, {1, 2}, {2, 0}, 0.5f), engine::Vector2(1, 1));
  // The form with an index begins at another angle than the list form below: index 0 of four lies
  // at 135 degrees here but at 45 degrees in the list. An index must not be carried from one form
  // to the other.
  EXPECT_EQ(Util::GetDistributedPointsOnCircle({0, 0, 0}, 1, 4, 0),
            engine::Vector2(-0.70710677f, 0.70710677f));
  EXPECT_EQ(Util::GetDistributedPointsOnCircle({0, 0, 0}, 1, 3, 0), engine::Vector2(0, 1));
  const auto four = Util::GetDistributedPointsOnCircle({0, 0, 0}, 1, 4);
  ASSERT_EQ(four.size(), 4u);
  EXPECT_EQ(four[0], engine::Vector2(0.70710677f, 0.70710677f));
  EXPECT_EQ(four[3], engine::Vector2(0.70710677f, -0.70710677f));
  // Three points begin at 0 degrees, so the second is at 120 degrees, while four points begin half
  // a step on, at 45 degrees.
  const auto three = Util::GetDistributedPointsOnCircle({0, 0, 0}, 1, 3);
  EXPECT_EQ(three[1], engine::Vector2(-0.5f, 0.8660254f));
  EXPECT_TRUE(Util::GetDistributedPointsOnCircle({0, 0, 0}, 1, 0).empty());
  EXPECT_FLOAT_EQ(EaseUtil::EaseInCubic(0.5f), 0.125f);
  EXPECT_FLOAT_EQ(EaseUtil::EaseOutCubic(0.5f), 0.875f);
}

TEST(UtilGeometry, NumberOfPointsMeasuresTheTurnAndTheSpacingInOneUnit) {
  // Spots of radius 0.5 around a circle of 2 sit 0.25 rad apart: 26 fit around 2π.
  EXPECT_EQ(Util::GetNumberOfPoints(2, 0.5f), 26);
  // The count is rounded up: 2π * 10 / 0.5 is 125.7, which gives 126.
  EXPECT_EQ(Util::GetNumberOfPoints(10, 0.5f), 126);
  EXPECT_EQ(Util::GetNumberOfPoints(0, 0.5f), 0);
  EXPECT_EQ(Util::GetNumberOfPoints(2, 0), 0);
  // The quotient of these two does not fit a float whichever way they are divided, and such input
  // counts as no points.
  EXPECT_EQ(Util::GetNumberOfPoints(1e30f, 1e-30f), 0);
}

TEST(UtilColour, HexTextsAndTags) {
  const engine::Color white = Util::ToHexColor("");
  EXPECT_EQ(white.r + white.g + white.b + white.a, 4.0f);
  // The leading # may be present or missing. Eight digits carry alpha in the last pair, 0x80 =
  // 128, and six digits leave alpha at 1.
  const engine::Color half = Util::ToHexColor("#FF000080");
  EXPECT_FLOAT_EQ(half.r, 1.0f);
  EXPECT_FLOAT_EQ(half.a, 128.0f / 255.0f);
  const engine::Color orange = Util::ToHexColor("ff8800");
  EXPECT_FLOAT_EQ(orange.g, 136.0f / 255.0f);
  EXPECT_FLOAT_EQ(orange.a, 1.0f);
  EXPECT_EQ(Util::ApplyColor("Hi", engine::Color::red()), "<color=#FF0000>Hi</color>");
}

class UtilEngineTest : public wvtest::EngineTest {};

TEST_F(UtilEngineTest, NonHexColourGivesAWarningAndAVisibleColourInsteadOfThrowing) {
  // These cover a non-hex letter, a # with no digits, too many digits, and a sign that common
  // number parsers would accept.
  for (const char* bad : {"zzzzzz", "#", "12345678901", "+12"}) {
    const engine::Color c = Util::ToHexColor(bad);
    EXPECT_EQ(c.r + c.g + c.b, 2.0f) << bad;  // magenta
  }
  EXPECT_TRUE(Logged(engine::LogType::Warning, "not a hexadecimal colour"));
}

TEST_F(UtilEngineTest, SeededRandomPointsStayOnAndInsideTheirCircles) {
  for (int i = 0; i < 100; ++i) {
    const engine::Vector2 on = Util::GetRandomPointOnCircle({1, 2, 0}, 3);
    EXPECT_NEAR((on - engine::Vector2(1, 2)).magnitude(), 3.0f, 1e-4f);
    // The length is drawn from 0 up to the difference of the arguments, 5 - 2 = 3. The small
    // margin allows for float rounding in the magnitude.
    const engine::Vector2 offset = Util::GetRandomPos(5, 2);
    EXPECT_LE(offset.magnitude(), 3.0f + 1e-4f);
  }
  // The same seed gives the same draws, in the stated order (angle first, then length).
  engine::Random::InitState(7);
  const engine::Vector2 first = Util::GetRandomPos(5, 2);
  engine::Random::InitState(7);
  const float angle = engine::Random::Range(0.0f, 360.0f) * 0.017453292f;
  const float length = engine::Random::Range(0.0f, 3.0f);
  // The comparison is exact, so the expected point repeats the same float steps, including the
  // rounded factor from degrees to radians.
  EXPECT_EQ(first, engine::Vector2(length * std::cos(angle), length * std::sin(angle)));
}

TEST_F(UtilEngineTest, ClosestFreeSpotSkipsTakenCandidatesAndIgnoresTheAsker) {
  auto addBlocker = [](engine::Vector3 at) {
    engine::GameObject* o = engine::GameObject::Create("Blocker");
    o->transform().SetPosition(at);
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
  };
  addBlocker({0, 0, 0});  // the target itself does not count
  addBlocker({5, 0, 0});  // the asker does not count either
  EXPECT_TRUE(Util::IsAvailablePosition({5, 0}, {0, 0}, 0.5f));
  addBlocker({2, 0.2f, 0});  // the candidates nearest to the asker are taken
  RunFrames(1);
  // Distance 2 and radius 0.5 give 26 candidates about 0.24 rad apart. Blocker and probe touch
  // within 0.4 + 0.5 = 0.9, which takes the candidate at angle 0, one step to either side and two
  // steps up. The nearest free one is two steps down, near (1.77, -0.93).
  const engine::Vector2 spot = Util::FindClosestAvailablePosition({5, 0}, {0, 0}, 2, 0.5f);
  EXPECT_GT(spot.x, 1.5f);
  EXPECT_GT(std::abs(spot.y), 0.3f);
  EXPECT_NEAR(spot.magnitude(), 2.0f, 1e-4f);
  // A radius of 0 gives no candidates, and the search then falls back to the target position.
  EXPECT_EQ(Util::FindClosestAvailablePosition({5, 0}, {0, 0}, 2, 0), engine::Vector2(0, 0));
}

TEST_F(UtilEngineTest, ASpotIsTakenByAnyOtherBodyHoweverManyBodiesAreExcused) {
  auto addBody = [](engine::Vector2 at) {
    engine::GameObject* o = engine::GameObject::Create("Body");
    o->transform().SetPosition({at.x, at.y, 0});
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
    return o;
  };
  // The asker stands on the probe's edge with several bodies, and one more stands on the spot:
  // bodies the answer ignores, found before or after the one that takes the spot (made first,
  // between or last).
  const engine::Vector2 asker{0.4f, 0.0f};
  for (int blockerAt = 0; blockerAt <= 5; ++blockerAt) {
    std::vector<engine::GameObject*> bodies;
    for (int k = 0; k <= 5; ++k) {
      // Exactly blockerAt bodies are in the vector at this moment, so the blocker's index is
      // blockerAt, which the code below relies on. It lies about 0.41 from the spot, within the
      // reach of 0.2 + 0.5.
      if (k == blockerAt) bodies.push_back(addBody({-0.4f, 0.1f}));
      bodies.push_back(addBody(k < 4 ? asker : engine::Vector2{0, 0}));
    }
    RunFrames(1);
    EXPECT_FALSE(Util::IsAvailablePosition(asker, {0, 0}, 0.5f)) << "blocker made " << blockerAt;
    // Only the blocker goes, so the answer can turn to free only because of it.
    engine::Object::DestroyImmediate(bodies[static_cast<size_t>(blockerAt)]);
    RunFrames(1);
    EXPECT_TRUE(Util::IsAvailablePosition(asker, {0, 0}, 0.5f)) << "blocker made " << blockerAt;
    for (engine::GameObject* body : bodies) {
      // The blocker is already destroyed but its entry is still in the vector, so it has to be
      // left out here. The rest must go, or they would crowd the next pass.
      if (body != bodies[static_cast<size_t>(blockerAt)]) engine::Object::DestroyImmediate(body);
    }
  }
}

TEST_F(UtilEngineTest, ClosestFreeSpotOnACrowdedRingIsTheNearestFreeOneInRingOrder) {
  // Bodies take the near side of the ring, many more spots than the first few tries.
  for (int k = -6; k <= 6; ++k) {
    // Neighbours are about 0.3 apart on the ring and have radius 0.3, so they overlap and leave no
    // gap over 0.9 rad on either side of the asker's direction.
    const float a = static_cast<float>(k) * 0.15f;
    engine::GameObject* o = engine::GameObject::Create("Blocker");
    o->transform().SetPosition({2.0f * std::cos(a), 2.0f * std::sin(a), 0});
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
  }
  RunFrames(1);
  const engine::Vector2 asker{5, 0};
  const float dist = 2.0f;
  const float radius = 0.2f;
  // The answer of probing every spot in order of distance, the earlier spot on a tie.
  const int32_t n = Util::GetNumberOfPoints(dist, radius);
  ASSERT_GT(n, 20);
  std::vector<std::pair<float, engine::Vector2>> spots;
  for (int32_t i = 0; i < n; ++i) {
    // The angle is built in degrees and then converted, as the exact comparison at the end needs
    // the same rounding as the search.
    const float a = 360.0f / static_cast<float>(n) * static_cast<float>(i) * 0.017453292f;
    const engine::Vector2 at{dist * std::cos(a), dist * std::sin(a)};
    spots.emplace_back((at - asker).sqrMagnitude(), at);
  }
  // Spots mirrored about the x axis can be equally far from the asker. A stable sort keeps the
  // lower index first, which is the tie rule being checked.
  std::stable_sort(spots.begin(), spots.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  engine::Vector2 expected{0, 0};
  int taken = 0;
  for (const auto& [d, at] : spots) {
    if (Util::IsAvailablePosition(asker, at, radius)) {
      expected = at;
      break;
    }
    ++taken;
  }
  // Guards the set-up: if few spots were taken, a search that looks only at the nearest handful
  // would pass as well.
  ASSERT_GT(taken, 8);
  EXPECT_EQ(Util::FindClosestAvailablePosition(asker, {0, 0}, dist, radius), expected);
}

TEST_F(UtilEngineTest, RingSearchesAgreeWithAProbeOfEverySpot) {
  // A crowd of circles of several sizes, boxes (one turned), bodies on the asker and on ring spots,
  // and bodies whose edges just touch or just miss a spot's circle, asked about from both sides of
  // the ring: whatever order the searches probe in, the answer is the one of probing every spot.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coord(-3.0f, 3.0f);
  std::uniform_real_distribution<float> size(0.05f, 0.6f);
  const engine::Vector2 asker{2.5f, 0.5f};
  const float dist = 1.5f;
  const float radius = 0.3f;
  const int32_t n = Util::GetNumberOfPoints(dist, radius);
  const auto spotAt = [&](int32_t i) {
    const float a = 360.0f / static_cast<float>(n) * static_cast<float>(i) * 0.017453292f;
    return engine::Vector2{dist * std::cos(a), dist * std::sin(a)};
  };
  auto addCircle = [](engine::Vector2 at, float r) {
    engine::GameObject* o = engine::GameObject::Create("Circle");
    o->transform().SetPosition({at.x, at.y, 0});
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(r);
  };
  // Bodies of earlier rounds are not removed, so the ring gets fuller from round to round.
  for (int round = 0; round < 6; ++round) {
    for (int k = 0; k < 8; ++k) addCircle({coord(rng), coord(rng)}, size(rng));
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->transform().SetPosition({coord(rng), coord(rng), 0});
    box->transform().SetRotation(engine::Quaternion::Euler(0, 0, 30.0f * static_cast<float>(round)));
    box->AddComponent<engine::BoxCollider2D>()->SetSize({size(rng) * 2, size(rng)});
    addCircle(asker, 0.3f);
    const engine::Vector2 on = spotAt(round * 3);
    addCircle(on, 0.25f);
    // Edges a hair inside and a hair outside two spots' circles.
    const engine::Vector2 s1 = spotAt(round * 3 + 5);
    const engine::Vector2 s2 = spotAt(round * 3 + 9);
    // Two circles touch when their centres are radius + 0.1 apart. This one is 1e-4 nearer and
    // overlaps the spot; the next is 1e-4 farther and misses it.
    addCircle({s1.x + radius + 0.1f - 1e-4f, s1.y}, 0.1f);
    addCircle({s2.x, s2.y + radius + 0.1f + 1e-4f}, 0.1f);
    RunFrames(1);
    for (const engine::Vector2 me : {asker, engine::Vector2{-4.0f, 0.0f}}) {
      std::vector<std::pair<float, engine::Vector2>> spots;
      bool anyFree = false;
      for (int32_t i = 0; i < n; ++i) {
        const engine::Vector2 at = spotAt(i);
        spots.emplace_back((at - me).sqrMagnitude(), at);
        anyFree = anyFree || Util::IsAvailablePosition(me, at, radius);
      }
      std::stable_sort(spots.begin(), spots.end(),
                       [](const auto& x, const auto& y) { return x.first < y.first; });
      // Stays at the target when no spot is free, which is what the search must return in that
      // case.
      engine::Vector2 nearest{0, 0};
      for (const auto& [d, at] : spots) {
        if (Util::IsAvailablePosition(me, at, radius)) {
          nearest = at;
          break;
        }
      }
      // The start side may change only the order of probing, so both have to give the same yes or
      // no.
      for (const Util::RingStart start : {Util::RingStart::FarSide, Util::RingStart::NearSide})
        EXPECT_EQ(Util::HasAvailablePosition(me, {0, 0}, dist, radius, start), anyFree) << "round " << round;
      EXPECT_EQ(Util::FindClosestAvailablePosition(me, {0, 0}, dist, radius), nearest) << "round " << round;
    }
  }
}

#ifdef DEV
// Built only with DEV defined. Both macros join title and message in the same form and differ in
// the log type.
TEST_F(UtilEngineTest, DebugLoggerFormatsTitleAndMessage) {
  DEBUG_LOG_DEV("Pool", "ready");
  DEBUG_LOG_ERROR_DEV("Shop", "refused");
  EXPECT_TRUE(Logged(engine::LogType::Log, "@@ Pool : ready"));
  EXPECT_TRUE(Logged(engine::LogType::Error, "@@ Shop : refused"));
}
#endif

}  // namespace
