#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/nav/NavMesh.h"

namespace engine {

namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Ear clipping of a simple polygon of either winding; index triples, counter-clockwise (y up).
std::vector<int> Triangulate(const std::vector<Vector2>& pts) {
  std::vector<int> out;
  const int n = static_cast<int>(pts.size());
  if (n < 3) return out;
  float area2 = 0.0f;
  for (int i = 0; i < n; ++i) area2 += Cross({0, 0}, pts[i], pts[(i + 1) % n]);
  std::vector<int> idx(n);
  for (int i = 0; i < n; ++i) idx[i] = area2 >= 0.0f ? i : n - 1 - i;
  while (idx.size() > 3) {
    const int m = static_cast<int>(idx.size());
    bool clipped = false;
    for (int i = 0; i < m && !clipped; ++i) {
      const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      const Vector2 a = pts[ia], b = pts[ib], c = pts[ic];
      if (Cross(a, b, c) <= 0.0f) continue;
      bool empty = true;
      for (int k = 0; k < m && empty; ++k) {
        const int ik = idx[k];
        if (ik == ia || ik == ib || ik == ic) continue;
        const Vector2 p = pts[ik];
        if (Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f) empty = false;
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + i);
      clipped = true;
    }
    if (!clipped) {
      // Only flat corners or a self-intersecting rest: drop the flattest corner and go on.
      int flattest = 0;
      float best = std::numeric_limits<float>::max();
      for (int i = 0; i < m; ++i) {
        const float c = std::fabs(Cross(pts[idx[(i + m - 1) % m]], pts[idx[i]], pts[idx[(i + 1) % m]]));
        if (c < best) {
          best = c;
          flattest = i;
        }
      }
      idx.erase(idx.begin() + flattest);
    }
  }
  out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

// Recast owns these through its own allocators; this frees whatever was made on every path.
struct RecastParts {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
  }
};

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool Finite(Vector2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

constexpr int kMaxGridCells = 4096;  // per side: bad input must not ask for gigabytes

// Every source vertex lies on y = 0, so each column of the heightfield holds at most one span and all
// spans share one top. On such a field Recast's three span filters reduce to one rule: a walkable span
// with a 4-neighbour column that is empty (or off the grid) is a ledge, and becomes unwalkable; nothing
// is low-hanging (no span lies below another) and nothing is too low (the space above is open). This
// applies that rule with a look at each column and its four neighbours and returns true, or returns
// false, changing nothing, when the field is not of that shape (then the caller runs Recast's filters).
bool FilterSingleLayerLedges(rcHeightfield& hf, int walkableHeight) {
  // Recast's filters measure the open space above a span up to this height.
  constexpr int kOpenTop = 0xffff;
  const int w = hf.width, h = hf.height;
  int top = -1;
  for (int i = 0; i < w * h; ++i) {
    const rcSpan* sp = hf.spans[i];
    if (!sp) continue;
    if (sp->next || (top >= 0 && static_cast<int>(sp->smax) != top)) return false;
    top = static_cast<int>(sp->smax);
  }
  if (top < 0 || kOpenTop - top <= walkableHeight) return false;
  // Marking as we go is safe: the rule looks at which columns hold a span, not at their areas.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      rcSpan* sp = hf.spans[x + y * w];
      if (!sp || sp->area == RC_NULL_AREA) continue;
      const bool ledge = x == 0 || y == 0 || x == w - 1 || y == h - 1 || !hf.spans[x - 1 + y * w] ||
                         !hf.spans[x + 1 + y * w] || !hf.spans[x + (y - 1) * w] || !hf.spans[x + (y + 1) * w];
      if (ledge) sp->area = RC_NULL_AREA;
    }
  }
  return true;
}

}  // namespace

std::shared_ptr<const NavMeshData> NavMeshData::Build(const Source& source, std::string* error) {
  const NavMeshBuildSettings& s = source.settings;
  if (!(s.cellSize >= 0.05f) || !(s.cellHeight >= 0.01f) || !(s.agentRadius >= 0.0f) ||
      !(s.agentHeight > 0.0f) || !(s.agentClimb >= 0.0f) ||
      !std::isfinite(s.cellSize + s.cellHeight + s.agentRadius + s.agentHeight + s.agentClimb)) {
    Fail(error, "navigation build settings out of range");
    return nullptr;
  }
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 hi{-lo.x, -lo.y};
  auto ringOk = [&](const std::vector<Vector2>& ring, const char* what) {
    if (ring.size() < 3) return Fail(error, std::string(what) + " needs at least 3 points");
    for (const Vector2 p : ring) {
      if (!Finite(p)) return Fail(error, std::string(what) + " has a point that is not a number");
    }
    return true;
  };
  for (const Polygon& poly : source.polygons) {
    if (!ringOk(poly.outer, "an outer polygon")) return nullptr;
    if (poly.area < 1 || poly.area > 15) {
      Fail(error, "polygon area must be 1..15");
      return nullptr;
    }
    const int base = static_cast<int>(verts.size() / 3);
    for (const Vector2 p : poly.outer) {
      verts.insert(verts.end(), {p.x, 0.0f, p.y});
      lo = Vector2::Min(lo, p);
      hi = Vector2::Max(hi, p);
    }
    const std::vector<int> t = Triangulate(poly.outer);
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      // Counter-clockwise in (x, y) is clockwise seen from +Y in (x, z): reverse so the normal points up.
      tris.insert(tris.end(), {base + t[i], base + t[i + 2], base + t[i + 1]});
      areas.push_back(static_cast<unsigned char>(poly.area));
    }
    for (const auto& hole : poly.holes) {
      if (!ringOk(hole, "a hole")) return nullptr;
    }
  }
  for (const auto& ob : source.obstacles) {
    if (!ringOk(ob, "an obstacle")) return nullptr;
  }
  if (tris.empty()) {
    Fail(error, "navigation source has no walkable polygon");
    return nullptr;
  }

  // The agent's sizes become cell counts (ints): counted in double and held to the grid's own limit
  // first, so that a huge agent is refused instead of overflowing the conversion.
  const struct {
    const char* key;
    double cells;
  } agentCells[] = {{"agentHeight", std::ceil(static_cast<double>(s.agentHeight) / s.cellHeight)},
                    {"agentClimb", std::floor(static_cast<double>(s.agentClimb) / s.cellHeight)},
                    {"agentRadius", std::ceil(static_cast<double>(s.agentRadius) / s.cellSize)}};
  for (const auto& a : agentCells) {
    if (!(a.cells <= kMaxGridCells)) {
      Fail(error, std::string("\"") + a.key + "\" is more than " + std::to_string(kMaxGridCells) +
                      " cells: navigation build settings out of range");
      return nullptr;
    }
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = 45.0f;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  const float margin = 2.0f * cfg.cs;
  // Counted in double first: a span near the float range overflows to infinity in float, and the grid
  // size Recast computes from it overflows int (a negative size that passes the check below).
  const double cellsX = (static_cast<double>(hi.x) - lo.x + 2.0 * margin) / cfg.cs;
  const double cellsY = (static_cast<double>(hi.y) - lo.y + 2.0 * margin) / cfg.cs;
  if (!(cellsX <= kMaxGridCells) || !(cellsY <= kMaxGridCells)) {
    Fail(error, "navigation area too large for its cell size");
    return nullptr;
  }
  cfg.bmin[0] = lo.x - margin;
  cfg.bmin[1] = -1.0f;  // a flat map still needs some height
  cfg.bmin[2] = lo.y - margin;
  cfg.bmax[0] = hi.x + margin;
  cfg.bmax[1] = 1.0f;
  cfg.bmax[2] = hi.y + margin;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width > kMaxGridCells || cfg.height > kMaxGridCells) {
    Fail(error, "navigation area too large for its cell size");
    return nullptr;
  }

  rcContext ctx(false);
  RecastParts r;
  r.solid = rcAllocHeightfield();
  if (!r.solid ||
      !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
      !rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                            static_cast<int>(areas.size()), *r.solid, cfg.walkableClimb)) {
    Fail(error, "rasterising the walkable area failed");
    return nullptr;
  }
  if (!FilterSingleLayerLedges(*r.solid, cfg.walkableHeight)) {
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);
  }
  r.chf = rcAllocCompactHeightfield();
  if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf)) {
    Fail(error, "building the compact heightfield failed");
    return nullptr;
  }
  // Holes and obstacles are cut before erosion so agents keep their radius away from them too.
  // Concave outlines are cut triangle by triangle (the marking works on convex shapes).
  auto cut = [&](const std::vector<Vector2>& ring) {
    const std::vector<int> t = Triangulate(ring);
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      const float tri[9] = {ring[t[i]].x,     0.0f, ring[t[i]].y,    ring[t[i + 1]].x, 0.0f, ring[t[i + 1]].y,
                            ring[t[i + 2]].x, 0.0f, ring[t[i + 2]].y};
      rcMarkConvexPolyArea(&ctx, tri, 3, -1.0f, 1.0f, RC_NULL_AREA, *r.chf);
    }
  };
  for (const Polygon& poly : source.polygons) {
    for (const auto& hole : poly.holes) cut(hole);
  }
  for (const auto& ob : source.obstacles) cut(ob);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf) || !rcBuildDistanceField(&ctx, *r.chf) ||
      !rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    Fail(error, "building regions failed");
    return nullptr;
  }
  r.cset = rcAllocContourSet();
  r.pmesh = rcAllocPolyMesh();
  if (!r.cset || !r.pmesh ||
      !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset) ||
      !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh)) {
    Fail(error, "building the polygon mesh failed");
    return nullptr;
  }
  if (r.pmesh->npolys == 0) {
    Fail(error, "nothing walkable remains after the agent radius");
    return nullptr;
  }
  if (r.pmesh->nverts >= 0xffff) {
    Fail(error, "navigation mesh has too many vertices for one tile");
    return nullptr;
  }
  // Detour's default filter needs non-zero flags: each polygon's flag is its area's bit (build id minus
  // one), so an area mask is also an include-flags mask.
  for (int i = 0; i < r.pmesh->npolys; ++i) {
    const unsigned char area = r.pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : r.pmesh->areas[i];
    r.pmesh->areas[i] = area;
    r.pmesh->flags[i] = static_cast<unsigned short>(1u << (area - 1));
  }
  dtNavMeshCreateParams params{};
  params.verts = r.pmesh->verts;
  params.vertCount = r.pmesh->nverts;
  params.polys = r.pmesh->polys;
  params.polyAreas = r.pmesh->areas;
  params.polyFlags = r.pmesh->flags;
  params.polyCount = r.pmesh->npolys;
  params.nvp = r.pmesh->nvp;
  // No height detail: the map is flat, so a detail mesh sampled from the heightfield adds no vertex
  // and only re-triangulates each polygon; Detour fans the polygons itself when none is given, and every
  // query here works in the plane.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, r.pmesh->bmin);
  rcVcopy(params.bmax, r.pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* navData = nullptr;
  int navSize = 0;
  if (!dtCreateNavMeshData(&params, &navData, &navSize)) {
    Fail(error, "creating the navigation tile failed");
    return nullptr;
  }
  auto data = std::make_shared<NavMeshData>();
  data->tile_.assign(navData, navData + navSize);
  dtFree(navData);
  data->name_ = source.name;
  data->agentTypeID_ = s.agentTypeID;
  data->polygonCount_ = r.pmesh->npolys;
  data->bounds_.SetMinMax({lo.x, lo.y, 0.0f}, {hi.x, hi.y, 0.0f});
  return data;
}

std::shared_ptr<const NavMeshData> NavMeshData::FromJson(std::string_view text, std::string* error) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Fail(error, "navigation source is not a JSON object");
    return nullptr;
  }
  Source source;
  bool ok = true;
  auto number = [&](const char* key, float& into) {
    if (!j.contains(key)) return;
    if (!j[key].is_number()) {
      ok = Fail(error, std::string("\"") + key + "\" must be a number");
      return;
    }
    into = j[key].get<float>();
  };
  auto ring = [&](const nlohmann::json& arr, std::vector<Vector2>& out) {
    if (!arr.is_array()) return Fail(error, "a ring must be an array of [x, y] points");
    for (const auto& p : arr) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
        return Fail(error, "a point must be [x, y]");
      }
      out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return true;
  };
  if (j.contains("name") && j["name"].is_string()) source.name = j["name"].get<std::string>();
  if (j.contains("agentTypeID")) {
    const nlohmann::json& id = j["agentTypeID"];
    // Range-checked as int64 so that a larger number is refused rather than wrapped to another id.
    if (!id.is_number_integer() || (id.is_number_unsigned() && id.get<uint64_t>() > INT32_MAX) ||
        id.get<int64_t>() < INT32_MIN || id.get<int64_t>() > INT32_MAX) {
      Fail(error, "\"agentTypeID\" must be an integer");
      return nullptr;
    }
    source.settings.agentTypeID = j["agentTypeID"].get<int>();
  }
  number("agentRadius", source.settings.agentRadius);
  number("agentHeight", source.settings.agentHeight);
  number("agentClimb", source.settings.agentClimb);
  number("cellSize", source.settings.cellSize);
  number("cellHeight", source.settings.cellHeight);
  if (!ok) return nullptr;
  if (!j.contains("polygons") || !j["polygons"].is_array()) {
    Fail(error, "\"polygons\" must be an array");
    return nullptr;
  }
  for (const auto& pj : j["polygons"]) {
    Polygon poly;
    if (!pj.is_object() || !pj.contains("outer") || !ring(pj["outer"], poly.outer)) {
      if (error && error->empty()) *error = "a polygon needs an \"outer\" ring";
      return nullptr;
    }
    if (pj.contains("holes")) {
      if (!pj["holes"].is_array()) {
        Fail(error, "\"holes\" must be an array of rings");
        return nullptr;
      }
      for (const auto& hj : pj["holes"]) {
        poly.holes.emplace_back();
        if (!ring(hj, poly.holes.back())) return nullptr;
      }
    }
    if (pj.contains("area")) {
      const int area = pj["area"].is_string() ? NavMesh::GetAreaFromName(pj["area"].get<std::string>()) : -1;
      if (area < 0 || area == 1) {
        Fail(error, "unknown or unwalkable area name");
        return nullptr;
      }
      // Recast keeps 0 for "no area", so build ids are the area index plus one.
      poly.area = area + 1;
    }
    source.polygons.push_back(std::move(poly));
  }
  if (j.contains("obstacles")) {
    if (!j["obstacles"].is_array()) {
      Fail(error, "\"obstacles\" must be an array of rings");
      return nullptr;
    }
    for (const auto& oj : j["obstacles"]) {
      source.obstacles.emplace_back();
      if (!ring(oj, source.obstacles.back())) return nullptr;
    }
  }
  return Build(source, error);
}

}  // namespace engine
