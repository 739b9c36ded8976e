/*
 * Files shape boxes into hashed grid cells and keeps the records that searches read. FindOrMake
 * and Forget change the key table, the per-level lists, the occupancy counts and their bit rows
 * together, so a cell in use is in all of them and a recycled one in none. A proxy carries its
 * level, cell and slot, which lets Remove and Move reach its entry directly; it must therefore
 * have been inserted first.
 */
#include "engine/physics/BroadPhase2D.h"

#include <algorithm>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

// A box 0.6 wide and 0.3 high outgrows sizes 0.25 and 0.5 and stops at 1, level 2; a lower corner
// of (2.3, -0.4) then names cell (2, -1).
BroadPhase2D::Place BroadPhase2D::PlaceOf(const b2AABB& box) {
  const float extent = std::max(box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y);
  int level = 0;
  float size = kBaseCell;
  while (level < kLevels && !(extent <= size)) {  // a box that is not finite fits no level
    size *= 2.0f;
    ++level;
  }
  if (level == kLevels) return {kOversized, 0};
  const float inv = kInverse[static_cast<size_t>(level)];
  const float x = box.lowerBound.x * inv, y = box.lowerBound.y * inv;
  // Written as a negated test so that a NaN corner fails it too: std::max can hide a NaN in y from
  // the extent test.
  if (!(std::fabs(x) < kMaxCoord && std::fabs(y) < kMaxCoord)) return {kOversized, 0};
  return {static_cast<uint8_t>(level), Key(level, FloorInRange(x), FloorInRange(y))};
}

void BroadPhase2D::Grow() {
  cellIndex_.Reset(cellIndex_.slotCount() == 0 ? 64 : cellIndex_.slotCount() * 2);
  for (size_t c = 0; c < cells_.size(); ++c) {
    if (!cells_[c].entries.empty())
      cellIndex_.Insert(cells_[c].key, static_cast<uint32_t>(c));  // free cells are not in the table
  }
}

uint32_t BroadPhase2D::FindOrMake(uint64_t key, uint8_t level) {
  if (const int32_t found = Find(key); found >= 0) return static_cast<uint32_t>(found);
  // Keeps the table at most half full: with 64 slots, the 33rd live cell makes it grow.
  if ((liveCells_ + 1) * 2 > cellIndex_.slotCount()) Grow();
  uint32_t cell;
  if (!freeCells_.empty()) {
    cell = freeCells_.back();
    freeCells_.pop_back();
  } else {
    cell = static_cast<uint32_t>(cells_.size());
    cells_.emplace_back();
  }
  cells_[cell].key = key;
  cells_[cell].level = level;
  cellIndex_.Insert(key, cell);
  ++liveCells_;
  if (levelCells_[level]++ == 0) levelMask_ |= 1u << level;
  std::vector<uint32_t>& list = levelList_[level];
  // The list stays sorted by index because Forget finds its cell by binary search.
  list.insert(std::lower_bound(list.begin(), list.end(), cell), cell);
  std::vector<uint32_t>& occupancy = occupancy_[level];
  if (occupancy.empty()) occupancy.assign(4096, 0u);
  const int32_t x = CellX(key), y = CellY(key);
  // Columns 1 and 65 share an entry, so the bit follows the count's step from zero and back, not a
  // single cell.
  if (occupancy[OccupancyIndex(x, y)]++ == 0) {
    occupiedRows_[level][static_cast<uint32_t>(y) & 63u] |= uint64_t{1} << (static_cast<uint32_t>(x) & 63u);
  }
  return cell;
}

// Takes an emptied cell out of the table and keeps its storage for the next new cell.
void BroadPhase2D::Forget(uint32_t cell) {
  cellIndex_.Erase(cells_[cell].key, cell, [this](uint32_t c) { return cells_[c].key; });
  --liveCells_;
  const uint8_t level = cells_[cell].level;
  if (--levelCells_[level] == 0) levelMask_ &= ~(1u << level);
  std::vector<uint32_t>& list = levelList_[level];
  list.erase(std::lower_bound(list.begin(), list.end(), cell));
  const int32_t x = CellX(cells_[cell].key), y = CellY(cells_[cell].key);
  if (--occupancy_[level][OccupancyIndex(x, y)] == 0) {
    occupiedRows_[level][static_cast<uint32_t>(y) & 63u] &=
        ~(uint64_t{1} << (static_cast<uint32_t>(x) & 63u));
  }
  freeCells_.push_back(cell);
}

void BroadPhase2D::Insert(ShapeProxy2D& p) {
  const Place place = PlaceOf(p.fat);
  p.gridLevel = place.level;
  std::vector<GridEntry2D>* entries = &oversized_;
  if (place.level != kOversized) {
    p.gridCell = FindOrMake(place.key, place.level);
    entries = &cells_[p.gridCell].entries;
  }
  p.gridSlot = static_cast<uint32_t>(entries->size());
  entries->push_back({p.fat, &p});
}

void BroadPhase2D::Remove(ShapeProxy2D& p) {
  const bool oversized = p.gridLevel == kOversized;
  std::vector<GridEntry2D>& entries = oversized ? oversized_ : cells_[p.gridCell].entries;
  // The last entry fills the gap, and its proxy must learn the new slot.
  if (p.gridSlot + 1 != entries.size()) {
    entries[p.gridSlot] = entries.back();
    entries[p.gridSlot].proxy->gridSlot = p.gridSlot;
  }
  entries.pop_back();
  if (!oversized && entries.empty()) Forget(p.gridCell);
}

void BroadPhase2D::Move(ShapeProxy2D& p) {
  const Place place = PlaceOf(p.fat);
  const bool same =
      place.level == p.gridLevel && (place.level == kOversized || cells_[p.gridCell].key == place.key);
  if (same) {
    (place.level == kOversized ? oversized_ : cells_[p.gridCell].entries)[p.gridSlot].box = p.fat;
    return;
  }
  // Remove reads the old level, cell and slot, which Insert overwrites, so it goes first.
  Remove(p);
  Insert(p);
}

}  // namespace engine
