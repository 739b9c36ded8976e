#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

// A 30 x 30 floor with a 10 x 10 hole in the middle (10..20 on both axes).
const char* const kFloorWithHole = R"({
  "name": "floor", "cellSize": 0.3, "agentRadius": 0.5,
  "polygons": [ { "outer": [[0,0],[30,0],[30,30],[0,30]],
                  "holes": [ [[10,10],[10,20],[20,20],[20,10]] ] } ]
})";
// The same outline without the hole, for flying agents.
const char* const kAir = R"({
  "name": "floor_air", "agentTypeID": 1, "cellSize": 0.3,
  "polygons": [ { "outer": [[0,0],[30,0],[30,30],[0,30]], "area": "Walkable" } ]
})";

bool InHole(Vector3 p) {
  return p.x > 10.0f && p.x < 20.0f && p.y > 10.0f && p.y < 20.0f;
}

class Navigation : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    floor = NavMeshData::FromJson(kFloorWithHole, &error);
    ASSERT_TRUE(floor) << error;
  }
  NavMeshAgent* Agent(const char* name, Vector3 at, int type = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->SetAgentTypeID(type);
    return a;
  }
  std::shared_ptr<const NavMeshData> floor;
};

TEST_F(Navigation, PathsGoRoundTheHoleAndSamplingSnapsToItsEdge) {
  NavMesh::AddNavMeshData(floor);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({5, 15, 0}, {25, 15, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners().size(), 3u);
  float length = 0.0f;
  for (size_t i = 0; i < path.corners().size(); ++i) {
    EXPECT_FALSE(InHole(path.corners()[i]));
    if (i == 0) continue;
    length += Vector3::Distance(path.corners()[i - 1], path.corners()[i]);
    // No segment crosses the hole: its midpoint lies outside too.
    EXPECT_FALSE(InHole((path.corners()[i - 1] + path.corners()[i]) * 0.5f));
  }
  EXPECT_GT(length, 21.0f);
  EXPECT_NEAR(path.corners().back().x, 25.0f, 0.3f);

  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({15, 15, 0}, hit, 2.0f, NavMesh::AllAreas));  // inside the hole
  ASSERT_TRUE(NavMesh::SamplePosition({10.2f, 15, 0}, hit, 2.0f, NavMesh::WalkableMask()));
  EXPECT_LT(hit.position.x, 10.0f - 0.2f);  // the edge, less the agent radius
  EXPECT_GT(hit.position.x, 9.0f);
  EXPECT_NEAR(hit.position.y, 15.0f, 0.1f);
  EXPECT_EQ(hit.position.z, 0.0f);
  EXPECT_EQ(hit.mask, NavMesh::WalkableMask());
  EXPECT_FALSE(NavMesh::SamplePosition({10.2f, 15, 0}, hit, 2.0f, 1 << 1));          // "Not Walkable" only
  EXPECT_FALSE(NavMesh::SamplePosition({-5, 15, 0}, hit, 2.0f, NavMesh::AllAreas));  // too far

  ASSERT_TRUE(NavMesh::Raycast({5, 15, 0}, {25, 15, 0}, hit, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.x, 9.5f, 0.4f);
  EXPECT_FALSE(NavMesh::Raycast({5, 5, 0}, {25, 5, 0}, hit, NavMesh::AllAreas));
  EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
  EXPECT_EQ(NavMesh::WalkableMask(), 1);
  EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
}

TEST_F(Navigation, MalformedSourcesAreRefusedWithAMessage) {
  for (const char* bad :
       {"not json", "[]", R"({"polygons": 3})", R"({"polygons": [{"outer": [[0,0],[1,1]]}]})",
        R"({"polygons": [{"outer": [[0,0],[1,"a"],[1,1]]}]})",
        R"({"polygons": [{"outer": [[0,0],[5,0],[5,5]], "area": "Lava"}]})",
        R"({"cellSize": 0.05, "polygons": [{"outer": [[0,0],[1000,0],[1000,1000]]}]})",
        R"({"cellSize": 0, "polygons": [{"outer": [[0,0],[5,0],[5,5]]}]})",
        // A span no grid size can count (it overflows float, then int).
        R"({"polygons": [{"outer": [[-3e38,-3e38],[3e38,-3e38],[3e38,3e38]]}]})",
        R"({"polygons": [{"outer": [[-1e30,0],[1e30,0],[0,1e30]]}]})",
        R"({"agentTypeID": 4294967296, "polygons": [{"outer": [[0,0],[5,0],[5,5]]}]})",
        R"({"polygons": [{"outer": [[0,0],[0.5,0],[0.5,0.5]]}]})",
        // Agent sizes whose cell counts do not fit an int.
        R"({"agentHeight": 1e9, "polygons": [{"outer": [[0,0],[5,0],[5,5]]}]})",
        R"({"agentClimb": 1e9, "polygons": [{"outer": [[0,0],[5,0],[5,5]]}]})",
        R"({"agentRadius": 1e9, "polygons": [{"outer": [[0,0],[5,0],[5,5]]}]})",
        R"({"agentHeight": 1e999, "polygons": []})"}) {
    std::string error;
    EXPECT_FALSE(NavMeshData::FromJson(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST_F(Navigation, DataComesAndGoesWhileAgentsExist) {
  NavMeshAgent* ground = Agent("ground", {5, 5, 3});
  NavMeshAgent* flyer = Agent("flyer", {15, 15, 0}, 1);  // over the hole: only the air mesh holds it
  EXPECT_FALSE(ground->isOnNavMesh());
  const NavMeshDataInstance g = NavMesh::AddNavMeshData(floor);
  const NavMeshDataInstance air = NavMesh::AddNavMeshData(NavMeshData::FromJson(kAir));
  EXPECT_EQ(NavMesh::dataCount(), 2);
  EXPECT_TRUE(ground->isOnNavMesh());
  EXPECT_TRUE(flyer->isOnNavMesh());
  EXPECT_EQ(ground->transform().position().z, 3.0f);  // z is left alone
  ASSERT_TRUE(ground->SetDestination({25, 5, 0}));
  RunFrames(30);
  const Vector3 midway = ground->transform().position();
  EXPECT_GT(midway.x, 5.5f);
  NavMesh::RemoveNavMeshData(g);
  EXPECT_FALSE(g.valid());
  EXPECT_TRUE(air.valid());
  EXPECT_FALSE(ground->isOnNavMesh());
  EXPECT_TRUE(flyer->isOnNavMesh());
  RunFrames(10);
  EXPECT_EQ(ground->transform().position().x, midway.x);  // off the mesh it stays put
  EXPECT_FALSE(ground->SetDestination({25, 5, 0}));
  NavMesh::AddNavMeshData(floor);  // back on: the agent attaches again and carries on
  EXPECT_TRUE(ground->isOnNavMesh());
  ASSERT_TRUE(ground->SetDestination({25, 5, 0}));
  EXPECT_TRUE(RunUntil([&] { return !ground->pathPending() && !ground->hasPath(); }, 900));
  EXPECT_NEAR(ground->transform().position().x, 25.0f, 0.3f);
  EXPECT_LT(ground->remainingDistance(), 0.3f);
  NavMesh::RemoveAllNavMeshData();
  EXPECT_EQ(NavMesh::dataCount(), 0);
  EXPECT_FALSE(flyer->isOnNavMesh());
}

// Agents leaving and joining reuse the crowd's free slots out of the order they registered in; every agent
// on the mesh still walks, whichever slot it holds, and one that left stays where it was.
TEST_F(Navigation, AgentsWalkWhicheverCrowdSlotTheyTake) {
  NavMesh::AddNavMeshData(floor);
  NavMeshAgent* const agents[] = {Agent("a", {2, 3, 0}), Agent("b", {2, 7, 0}), Agent("c", {2, 11, 0}),
                                  Agent("d", {2, 15, 0})};
  // The two highest slots free up, then come back in the other order; the lowest leaves for good.
  agents[2]->SetEnabled(false);
  agents[3]->SetEnabled(false);
  agents[3]->SetEnabled(true);
  agents[2]->SetEnabled(true);
  agents[0]->SetEnabled(false);
  const Vector3 leftAt = agents[0]->transform().position();
  for (NavMeshAgent* a : agents) {
    a->SetStoppingDistance(0.3f);
    if (a->isActiveAndEnabled()) ASSERT_TRUE(a->SetDestination({8, a->transform().position().y, 0}));
  }
  RunFrames(240);
  EXPECT_EQ(agents[0]->transform().position(), leftAt);
  for (NavMeshAgent* a : {agents[1], agents[2], agents[3]}) {
    EXPECT_FALSE(a->hasPath()) << a->gameObject().name();
    EXPECT_GT(a->transform().position().x, 7.5f) << a->gameObject().name();
  }
}

TEST_F(Navigation, AgentWalksRoundTheHoleToItsDestination) {
  NavMesh::AddNavMeshData(floor);
  NavMeshAgent* a = Agent("a", {5, 15, 0});
  a->SetSpeed(6.0f);
  a->SetStoppingDistance(0.5f);
  ASSERT_TRUE(a->SetDestination({25, 15, 0}));
  RunFrames(1);
  EXPECT_FALSE(a->pathPending());
  EXPECT_TRUE(a->hasPath());
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_GT(a->remainingDistance(), 20.0f);
  EXPECT_GE(a->path().corners().size(), 3u);
  bool everInHole = false;
  // Round the hole the walk is longer than the straight line, which stands in for it only far out.
  constexpr float kExactWithin = 4.0f;
  int exactFrames = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        everInHole = everInHole || InHole(a->transform().position());
        const float exact = a->remainingDistance();
        const float within = a->RemainingDistanceWithin(kExactWithin);
        if (exact <= kExactWithin) {
          EXPECT_EQ(within, exact);
          ++exactFrames;
        } else {
          EXPECT_GT(within, kExactWithin);
          EXPECT_LE(within, exact + 1e-3f);
        }
        return !a->hasPath();
      },
      900));
  EXPECT_GT(exactFrames, 10);
  EXPECT_FALSE(everInHole);
  EXPECT_LT(Vector3::Distance(a->transform().position(), {25, 15, 0}), 0.6f);
  EXPECT_EQ(a->transform().rotation().w, 1.0f);  // never rotated
}

TEST_F(Navigation, LowerPriorityValueKeepsItsLineWhenCrossing) {
  NavMesh::AddNavMeshData(floor);
  // Head-on along y = 5 (below the hole): the priority-1 agent should barely leave the line.
  NavMeshAgent* boss = Agent("boss", {2, 5, 0});
  NavMeshAgent* crowd = Agent("crowd", {28, 5, 0});
  boss->SetAvoidancePriority(1);
  crowd->SetAvoidancePriority(90);
  ASSERT_TRUE(boss->SetDestination({28, 5, 0}));
  ASSERT_TRUE(crowd->SetDestination({2, 5, 0}));
  float bossOff = 0.0f, crowdOff = 0.0f, closest = 1e9f;
  for (int i = 0; i < 600; ++i) {
    RunFrames(1);
    bossOff = std::max(bossOff, std::fabs(boss->transform().position().y - 5.0f));
    crowdOff = std::max(crowdOff, std::fabs(crowd->transform().position().y - 5.0f));
    closest =
        std::min(closest, Vector3::Distance(boss->transform().position(), crowd->transform().position()));
  }
  EXPECT_LT(bossOff, 0.35f);
  EXPECT_GT(crowdOff, 0.6f);
  EXPECT_GT(closest, 0.7f);  // they did not walk through each other
  EXPECT_GT(boss->transform().position().x, 27.0f);
  EXPECT_LT(crowd->transform().position().x, 3.0f);
}

// Two agents of equal priority crossing head-on steer round each other where the player can see them;
// far outside the detail area they only keep their distance, and still get past each other.
TEST_F(Navigation, AgentsDodgeOnlyInsideTheDetailArea) {
  struct Case {
    const char* name;
    std::optional<Rect> area;
    bool dodge;
  };
  const Case cases[] = {
      {"no area: everywhere", std::nullopt, true},
      {"the area covers the crossing", Rect(0, 0, 30, 10), true},
      {"the crossing lies within the margin", Rect(0, 5.0f + NavMesh::kDetailMargin - 0.5f, 30, 10), true},
      {"the area is far away", Rect(0, 22, 30, 8), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    NavMesh::AddNavMeshData(floor);
    NavMesh::SetDetailAreaSource([area = c.area] { return area; });
    // A little off each other's line, as walkers always are.
    NavMeshAgent* left = Agent("left", {2, 5.1f, 0});
    NavMeshAgent* right = Agent("right", {28, 4.9f, 0});
    ASSERT_TRUE(left->SetDestination({28, 5.1f, 0}));
    ASSERT_TRUE(right->SetDestination({2, 4.9f, 0}));
    float closest = 1e9f;
    bool dodged = false;
    for (int i = 0; i < 600; ++i) {
      RunFrames(1);
      dodged = dodged || left->avoiding() || right->avoiding();
      closest =
          std::min(closest, Vector3::Distance(left->transform().position(), right->transform().position()));
    }
    EXPECT_EQ(dodged, c.dodge);
    EXPECT_GT(closest, 0.5f) << "they did not walk through each other";
    EXPECT_GT(left->transform().position().x, 27.0f);
    EXPECT_LT(right->transform().position().x, 3.0f);
  }
}

TEST_F(Navigation, FarAgentsWalkRoundTheHoleAsFastAsSeenOnes) {
  // Far from the area an agent is updated less often and coasts in between: it must still keep to the
  // mesh round the corners, arrive, and take about as long as one in view.
  int framesSeen = 0;
  for (const std::optional<Rect> area : {std::optional<Rect>{}, std::optional<Rect>{Rect(200, 200, 5, 5)}}) {
    SCOPED_TRACE(area ? "far" : "seen");
    TearDown();
    SetUp();
    NavMesh::AddNavMeshData(floor);
    NavMesh::SetDetailAreaSource([area] { return area; });
    NavMeshAgent* a = Agent("a", {5, 15, 0});
    a->SetSpeed(6.0f);
    a->SetStoppingDistance(0.5f);
    ASSERT_TRUE(a->SetDestination({25, 15, 0}));
    RunFrames(1);  // the path is found
    int frames = 0;
    bool everInHole = false;
    ASSERT_TRUE(RunUntil(
        [&] {
          ++frames;
          everInHole = everInHole || InHole(a->transform().position());
          return !a->hasPath();
        },
        900));
    EXPECT_FALSE(everInHole);
    EXPECT_LT(Vector3::Distance(a->transform().position(), {25, 15, 0}), 0.6f);
    if (!area)
      framesSeen = frames;
    else
      EXPECT_NEAR(frames, framesSeen, framesSeen / 20 + 2);
  }
}

// An agent at rest is not shoved by walkers pressing past: they steer round it and keep out of it. One
// stopped mid-walk still slows down first, and walks on when asked.
TEST_F(Navigation, AgentsAtRestHoldTheirGround) {
  NavMesh::AddNavMeshData(floor);
  NavMeshAgent* idle = Agent("idle", {15, 5, 0});
  NavMeshAgent* biter = Agent("biter", {10, 25, 0});
  ASSERT_TRUE(biter->SetDestination({28, 25, 0}));
  RunFrames(60);
  biter->SetIsStopped(true);
  const float stoppedAt = biter->transform().position().x;
  RunFrames(60);
  const Vector3 held = biter->transform().position();
  EXPECT_GT(held.x, stoppedAt + 0.2f) << "it slows down, it does not freeze";
  // A walker at each of them, a little off the line (its end far enough from them that keeping its
  // distance does not hold it off); the one at the idle agent walks its line and does not dodge at all.
  NavMeshAgent* const walkers[] = {Agent("past idle", {2, 5.1f, 0}), Agent("at the biter", {28, 24.9f, 0})};
  walkers[0]->SetAvoidancePriority(1);
  ASSERT_TRUE(walkers[0]->SetDestination({28, 5.1f, 0}));
  ASSERT_TRUE(walkers[1]->SetDestination({held.x - 8.0f, 24.9f, 0}));
  const Vector3 idleAt = idle->transform().position();
  float closest = 1e9f;
  for (int i = 0; i < 900; ++i) {
    RunFrames(1);
    for (NavMeshAgent* w : walkers) {
      for (NavMeshAgent* still : {idle, biter})
        closest =
            std::min(closest, Vector3::Distance(w->transform().position(), still->transform().position()));
    }
  }
  EXPECT_EQ(idle->transform().position(), idleAt);
  EXPECT_EQ(biter->transform().position(), held);
  EXPECT_GT(closest, 0.8f) << "the walkers kept out of them";
  for (NavMeshAgent* w : walkers) EXPECT_FALSE(w->hasPath()) << w->gameObject().name() << " got past";
  biter->SetIsStopped(false);
  ASSERT_TRUE(RunUntil([&] { return !biter->hasPath(); }, 900));
  EXPECT_GT(biter->transform().position().x, 27.0f);
}

TEST_F(Navigation, WarpAndMoveStayOnTheSurface) {
  NavMesh::AddNavMeshData(floor);
  NavMeshAgent* a = Agent("a", {5, 5, 0});
  ASSERT_TRUE(a->Warp({25, 25, 0}));
  EXPECT_NEAR(a->transform().position().x, 25.0f, 0.01f);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_FALSE(a->Warp({15, 15, 0}));  // the middle of the hole is more than 2 from any walkable point
  EXPECT_FALSE(a->isOnNavMesh());
  ASSERT_TRUE(a->Warp({5, 15, 0}));
  a->Move({2, 0, 0});
  EXPECT_NEAR(a->transform().position().x, 7.0f, 0.01f);
  a->Move({10, 0, 0});  // into the hole: stopped at its eroded edge
  EXPECT_NEAR(a->transform().position().x, 9.5f, 0.35f);
  RunFrames(5);  // no destination: it stays
  EXPECT_NEAR(a->transform().position().x, 9.5f, 0.35f);
  // Moving the transform by hand re-places the agent there.
  a->transform().SetPosition({5, 25, 0});
  RunFrames(1);
  EXPECT_NEAR(a->nextPosition().y, 25.0f, 0.01f);
}

TEST_F(Navigation, StoppedAgentHoldsAndObstaclesSwitchOnAndOff) {
  NavMesh::AddNavMeshData(floor);
  NavMeshAgent* a = Agent("a", {2, 5, 0});
  ASSERT_TRUE(a->SetDestination({28, 5, 0}));
  a->SetIsStopped(true);
  RunFrames(30);
  EXPECT_LT(a->transform().position().x, 2.3f);
  EXPECT_TRUE(a->hasPath());
  GameObject* rock = GameObject::Create("rock");
  rock->transform().SetPosition({15, 5, 0});
  auto* obstacle = rock->AddComponent<NavMeshObstacle>();
  obstacle->SetRadius(1.0f);
  a->SetIsStopped(false);
  float off = 0.0f;
  RunUntil(
      [&] {
        off = std::max(off, std::fabs(a->transform().position().y - 5.0f));
        return !a->hasPath();
      },
      900);
  EXPECT_GT(off, 0.8f);  // went round the rock
  obstacle->SetEnabled(false);
  ASSERT_TRUE(a->SetDestination({2, 5, 0}));
  off = 0.0f;
  RunUntil(
      [&] {
        off = std::max(off, std::fabs(a->transform().position().y - 5.0f));
        return !a->hasPath();
      },
      900);
  EXPECT_LT(off, 0.3f);  // straight through where the rock was
  a->ResetPath();
  EXPECT_FALSE(a->hasPath());
}

TEST_F(Navigation, AWideSampleFindsWhatANarrowerOneFindsNearby) {
  // Two islands whose corners face each other across a gap of about 2 m: round them, the nearest mesh point
  // can lie outside a small box about the probe while a farther one lies inside it. Wherever the 2 m search
  // finds a point well inside its reach, a 5 m search must find the very same point.
  const auto islands = NavMeshData::FromJson(R"({
    "name": "islands", "cellSize": 0.3, "agentRadius": 0.5,
    "polygons": [ { "outer": [[0,0],[10,0],[10,10],[0,10]] },
                  { "outer": [[10.2,4],[20,4],[20,14],[10.2,14]] } ]
  })");
  ASSERT_TRUE(islands);
  NavMesh::AddNavMeshData(islands);
  int compared = 0;
  for (float x = 8.0f; x <= 12.5f; x += 0.05f) {
    for (float y = 3.0f; y <= 11.0f; y += 0.05f) {
      NavMeshHit near, wide;
      if (!NavMesh::SamplePosition({x, y, 0}, near, 2.0f, NavMesh::AllAreas) || near.distance >= 1.9f)
        continue;
      ++compared;
      ASSERT_TRUE(NavMesh::SamplePosition({x, y, 0}, wide, 5.0f, NavMesh::AllAreas)) << x << ", " << y;
      ASSERT_EQ(wide.position.x, near.position.x) << x << ", " << y;
      ASSERT_EQ(wide.position.y, near.position.y) << x << ", " << y;
    }
  }
  EXPECT_GT(compared, 1000);
}

TEST_F(Navigation, ReAimingAtTheSamePointKeepsItsSnap) {
  // Inside the hole, 0.5 m from its left edge: the target snaps to that edge, however often it is asked
  // for and whatever happened to the path in between; a point far off the map fails every time.
  NavMesh::AddNavMeshData(floor);
  NavMeshAgent* a = Agent("a", {5, 15, 0});
  ASSERT_TRUE(a->SetDestination({9.8f, 15, 0}));
  const Vector3 snapped = a->destination();
  EXPECT_NEAR(snapped.x, 9.3f, 0.02f);
  RunFrames(3);
  for (int step = 0; step < 3; ++step) {
    if (step == 1) a->ResetPath();
    ASSERT_TRUE(a->SetDestination({9.8f, 15, 0})) << step;
    EXPECT_EQ(a->destination().x, snapped.x) << step;
    EXPECT_EQ(a->destination().y, snapped.y) << step;
    EXPECT_TRUE(a->pathPending() || a->hasPath()) << step;
    RunFrames(1);
  }
  for (int step = 0; step < 2; ++step) EXPECT_FALSE(a->SetDestination({-10, 15, 0})) << step;
  EXPECT_FALSE(a->hasPath());
  ASSERT_TRUE(a->SetDestination({9.8f, 15, 0}));
  EXPECT_EQ(a->destination().x, snapped.x);
  EXPECT_TRUE(RunUntil([&] { return !a->pathPending() && !a->hasPath(); }, 600));
  EXPECT_NEAR(a->transform().position().x, 9.3f, 0.1f);
}

TEST_F(Navigation, WalkableEdgesSitWhereTheAgentFits) {
  // The agent radius is two 0.3 cells. The map's outer rim loses its last cell first (a drop off the map
  // is a ledge); a hole takes every cell whose centre lies inside it, here the ones straddling 10 and 20.
  // Probes from just outside each edge.
  NavMesh::AddNavMeshData(floor);
  struct Case {
    const char* edge;
    Vector3 from, expected;
  } cases[] = {
      {"outer left", {-0.5f, 5, 0}, {0.9f, 5, 0}},   {"outer right", {30.5f, 5, 0}, {29.1f, 5, 0}},
      {"outer bottom", {5, -0.5f, 0}, {5, 0.9f, 0}}, {"outer top", {5, 30.5f, 0}, {5, 29.1f, 0}},
      {"hole left", {10.2f, 15, 0}, {9.3f, 15, 0}},  {"hole top", {15, 19.8f, 0}, {15, 20.7f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edge);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(c.from, hit, 2.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.02f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.02f);
  }
}

}  // namespace
