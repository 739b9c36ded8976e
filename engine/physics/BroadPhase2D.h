#pragma once
// Private to engine/physics: the broad phase of one layer.
#include <box2d/b2_collision.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/KeyIndex.h"

namespace engine {

struct ShapeProxy2D;

// A shape's box as its cell holds it: the box is kept inline, so a search reads a cell's boxes in a row
// and touches a shape only when its box overlaps.
struct GridEntry2D {
  b2AABB box;
  ShapeProxy2D* proxy;
};

// Loose grids of doubling cell sizes. A box lives in exactly one cell of one level: the level whose
// cells are at least as large as the box's longer side (the smallest such), the cell that holds the
// box's lower corner; the box thus lies inside that cell and its right and upper neighbours, and a
// search looks at the cells from one left and below its own lower corner to its upper corner. Cells are
// hashed by level and coordinates, so the field has no bounds to fit; a cell is made when first used
// and recycled (with its storage) once empty. Boxes larger than the top level's cells, beyond the
// coordinates a cell can name, or not finite at all live in a list that every search reads.
// Insert, move and remove take constant time; nothing depends on addresses.
class BroadPhase2D {
 public:
  static constexpr int kLevels = 15;
  static constexpr float kBaseCell = 0.25f;  // the smallest cells; the top level's are 4,096 units
  static constexpr uint8_t kOversized = kLevels;

  // Places `p` by its `fat` box.
  void Insert(ShapeProxy2D& p);
  void Remove(ShapeProxy2D& p);
  // Follows a change of `p.fat`: in place when the box stays in its cell.
  void Move(ShapeProxy2D& p);

  // Calls `visit(entry)` for every box overlapping `box` (touching counts), until it returns false.
  // The order is fixed for a given history of inserts, moves and removes.
  template <typename Visit>
  void Query(const b2AABB& box, Visit&& visit) const;

 private:
  struct Cell {
    uint64_t key = 0;
    uint8_t level = 0;
    std::vector<GridEntry2D> entries;
  };
  struct Place {
    uint8_t level;
    uint64_t key;
  };
  static Place PlaceOf(const b2AABB& box);
  static uint64_t Key(int level, int32_t x, int32_t y) {
    return (uint64_t{static_cast<uint32_t>(level)} << 60) |
           (uint64_t{static_cast<uint32_t>(x) & kCoordMask} << 30) | (static_cast<uint32_t>(y) & kCoordMask);
  }
  static constexpr uint32_t kCoordMask = (1u << 30) - 1;
  // Cell coordinates stay within +-2^28, so a search's one cell below stays inside the key's bits.
  static constexpr float kMaxCoord = 268435456.0f;
  // 1 / the cell size of each level.
  static constexpr std::array<float, kLevels> kInverse = [] {
    std::array<float, kLevels> inv{};
    float size = 0.25f;  // kBaseCell
    for (float& each : inv) {
      each = 1.0f / size;
      size *= 2.0f;
    }
    return inv;
  }();

  // The cell of `key`, or -1.
  int32_t Find(uint64_t key) const {
    return cellIndex_.Find(key, [this](uint32_t cell) { return cells_[cell].key; });
  }
  // Where a cell counts in its level's occupancy map: cells 64 apart share an entry, so the map of a
  // field of up to 64 x 64 cells tells every empty cell without a hash lookup.
  static size_t OccupancyIndex(int32_t x, int32_t y) {
    return (static_cast<size_t>(static_cast<uint32_t>(y) & 63u) << 6) | (static_cast<uint32_t>(x) & 63u);
  }
  static int32_t CellX(uint64_t key) {
    return static_cast<int32_t>(static_cast<uint32_t>(key >> 30) << 2) >> 2;
  }
  static int32_t CellY(uint64_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key) << 2) >> 2; }
  // floor(v) for a v known to lie within +-kMaxCoord (without the library call std::floor makes here).
  static int32_t FloorInRange(float v) {
    const auto truncated = static_cast<int32_t>(v);
    return truncated - (v < static_cast<float>(truncated) ? 1 : 0);
  }
  uint32_t FindOrMake(uint64_t key, uint8_t level);
  void Forget(uint32_t cell);
  void Grow();
  // Box2D's box overlap test (touching counts), the same arithmetic with its four comparisons taken
  // together: whether a cell's next box overlaps a search follows no pattern a branch predictor could
  // learn, so one branch a box costs less than up to four.
  static bool BoxesOverlap(const b2AABB& a, const b2AABB& b) {
    using Float4 = float __attribute__((vector_size(16)));
    const Float4 from{b.lowerBound.x, b.lowerBound.y, a.lowerBound.x, a.lowerBound.y};
    const Float4 to{a.upperBound.x, a.upperBound.y, b.upperBound.x, b.upperBound.y};
    const auto apart = (from - to) > Float4{0.0f, 0.0f, 0.0f, 0.0f};
    return (apart[0] | apart[1] | apart[2] | apart[3]) == 0;
  }
  template <typename Visit>
  static bool VisitEntries(const std::vector<GridEntry2D>& entries, const b2AABB& box, Visit& visit) {
    for (const GridEntry2D& e : entries) {
      if (BoxesOverlap(e.box, box) && !visit(e)) return false;
    }
    return true;
  }

  std::vector<Cell> cells_;
  std::vector<uint32_t> freeCells_;
  KeyIndex cellIndex_;  // the cells in use by key
  size_t liveCells_ = 0;
  std::array<uint32_t, kLevels> levelCells_{};  // cells in use per level
  // Per level: its cells in use, by index. A search wider than a level's cells reads these (the top
  // levels hold a cell or a few among hundreds), in the order of the cells' storage.
  std::array<std::vector<uint32_t>, kLevels> levelList_;
  // Per level in use: how many cells in use fall on each entry of the occupancy map (4,096 entries).
  std::array<std::vector<uint32_t>, kLevels> occupancy_;
  // The same map as bits, a row of 64 entries a word: bit x of row y is set while entry (x, y) counts
  // any cell.
  std::array<std::array<uint64_t, 64>, kLevels> occupiedRows_{};
  uint32_t levelMask_ = 0;  // the levels with any cell in use
  std::vector<GridEntry2D> oversized_;
};

template <typename Visit>
void BroadPhase2D::Query(const b2AABB& box, Visit&& visit) const {
  if (!oversized_.empty() && !VisitEntries(oversized_, box, visit)) return;
  for (uint32_t levels = levelMask_; levels != 0; levels &= levels - 1) {
    const int level = std::countr_zero(levels);
    const float inv = kInverse[static_cast<size_t>(level)];
    const float lx = box.lowerBound.x * inv, ly = box.lowerBound.y * inv;
    const float ux = box.upperBound.x * inv, uy = box.upperBound.y * inv;
    // A search wider than the cells in use (or beyond the coordinates) reads those cells instead.
    const bool inRange = lx >= -kMaxCoord && ly >= -kMaxCoord && ux <= kMaxCoord && uy <= kMaxCoord;
    if (!inRange || (ux - lx + 3.0f) * (uy - ly + 3.0f) > 2.0f * static_cast<float>(levelCells_[level])) {
      for (const uint32_t cell : levelList_[static_cast<size_t>(level)]) {
        if (!VisitEntries(cells_[cell].entries, box, visit)) return;
      }
      continue;
    }
    const int32_t x0 = FloorInRange(lx) - 1, x1 = FloorInRange(ux);
    const int32_t y0 = FloorInRange(ly) - 1, y1 = FloorInRange(uy);
    const int32_t width = x1 - x0 + 1;
    if (width < 64) {
      // Each row's occupied entries at once: a search reads only the cells that may be in use.
      const uint64_t* rows = occupiedRows_[static_cast<size_t>(level)].data();
      const uint64_t window = (uint64_t{1} << width) - 1;
      const int turn = static_cast<int>(static_cast<uint32_t>(x0) & 63u);
      for (int32_t y = y0; y <= y1; ++y) {
        for (uint64_t row = std::rotr(rows[static_cast<uint32_t>(y) & 63u], turn) & window; row != 0;
             row &= row - 1) {
          const int32_t cell = Find(Key(level, x0 + std::countr_zero(row), y));
          if (cell >= 0 && !VisitEntries(cells_[static_cast<size_t>(cell)].entries, box, visit)) return;
        }
      }
      continue;
    }
    const uint32_t* occupied = occupancy_[static_cast<size_t>(level)].data();
    for (int32_t y = y0; y <= y1; ++y) {
      for (int32_t x = x0; x <= x1; ++x) {
        if (occupied[OccupancyIndex(x, y)] == 0) continue;
        const int32_t cell = Find(Key(level, x, y));
        if (cell >= 0 && !VisitEntries(cells_[static_cast<size_t>(cell)].entries, box, visit)) return;
      }
    }
  }
}

}  // namespace engine
