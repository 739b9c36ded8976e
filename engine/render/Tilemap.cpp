/*
 * Keeps tiles in an ordered map whose keys sort the top row first, and that order serves drawing
 * and the list of used cells alike. Edits that change the cell size or which cells are occupied go
 * through NotifyChanged, which refreshes the collider on the same object and then calls the
 * listeners; colour changes do not. Cell and world positions convert through the transform, and
 * Draw turns each cell's anchor into a device rectangle for its sprite.
 */
#include "engine/render/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics2D.h"

namespace engine {

// A zero or negative x or y becomes 1, which keeps the divisions in WorldToCell valid; z is stored
// as given.
void Tilemap::SetCellSize(Vector3 size) {
  cellSize_ = {size.x > 0.0f ? size.x : 1.0f, size.y > 0.0f ? size.y : 1.0f, size.z};
  NotifyChanged();
}

// No entry keeps a null tile: null erases the entry together with its colour, and Draw
// dereferences tiles relying on this.
void Tilemap::SetTile(Vector3Int cell, std::shared_ptr<Tile> tile) {
  if (!tile) {
    if (cells_.erase(Key(cell)) > 0) NotifyChanged();
    return;
  }
  auto& c = cells_[Key(cell)];
  const bool added = !c.tile;
  c.tile = std::move(tile);
  // Replacing a tile keeps the cell's colour and notifies nobody, since the set of occupied cells
  // is unchanged.
  if (added) NotifyChanged();
}

std::shared_ptr<Tile> Tilemap::GetTile(Vector3Int cell) const {
  const auto it = cells_.find(Key(cell));
  return it != cells_.end() ? it->second.tile : nullptr;
}

void Tilemap::ClearAllTiles() {
  if (cells_.empty()) return;
  cells_.clear();
  NotifyChanged();
}

std::vector<Vector3Int> Tilemap::GetUsedCells() const {
  std::vector<Vector3Int> out;
  out.reserve(cells_.size());
  for (const auto& [k, c] : cells_) out.push_back(CellOf(k));
  return out;
}

void Tilemap::SetColor(Vector3Int cell, Color c) {
  if (auto it = cells_.find(Key(cell)); it != cells_.end()) it->second.color = c;
}

Color Tilemap::GetColor(Vector3Int cell) const {
  const auto it = cells_.find(Key(cell));
  return it != cells_.end() ? it->second.color : Color::white();
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
  const Vector3 local = transform().InverseTransformPoint(world);
  // Flooring rather than truncating puts local x -0.5, at cell width 1, in cell -1 instead of 0.
  return {Mathf::FloorToInt(local.x / cellSize_.x), Mathf::FloorToInt(local.y / cellSize_.y), 0};
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
  return transform().TransformPoint({cell.x * cellSize_.x, cell.y * cellSize_.y, 0.0f});
}

Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const {
  return transform().TransformPoint(
      {(cell.x + tileAnchor_.x) * cellSize_.x, (cell.y + tileAnchor_.y) * cellSize_.y, 0.0f});
}

Rect Tilemap::GetCellWorldRect(Vector3Int cell) const {
  const Vector3 a = CellToWorld(cell);
  const Vector3 b = CellToWorld({cell.x + 1, cell.y + 1, cell.z});
  // A negative scale swaps the two corners, so the smaller and larger value are picked per axis.
  return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

Tilemap::ListenerId Tilemap::AddTilesChangedListener(std::function<void()> listener) {
  const ListenerId id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Tilemap::RemoveTilesChangedListener(ListenerId id) {
  listeners_.erase(
      std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
      listeners_.end());
}

// Listeners run after the collider's refresh. As the loop walks a copy, a listener removed during
// the round is still called in it.
void Tilemap::NotifyChanged() {
  if (auto* collider = GetComponent<TilemapCollider2D>()) collider->Refresh();
  const auto listeners = listeners_;  // a listener may remove itself
  for (const auto& [id, fn] : listeners) fn();
}

void Tilemap::GetColliderCells(std::vector<Vector2Int>& cells) const {
  cells.clear();
  cells.reserve(cells_.size());
  for (const auto& [k, c] : cells_) {
    const Vector3Int cell = CellOf(k);
    cells.push_back({cell.x, cell.y});
  }
}

Bounds Tilemap::bounds() const {
  if (cells_.empty()) return {};
  Bounds b;
  bool first = true;
  for (const auto& [k, c] : cells_) {
    const Rect r = GetCellWorldRect(CellOf(k));
    if (first) {
      b = Bounds({r.center().x, r.center().y, 0}, {r.width, r.height, 0.01f});
      first = false;
    }
    b.Encapsulate(Vector3{r.xMin(), r.yMin(), 0});
    b.Encapsulate(Vector3{r.xMax(), r.yMax(), 0});
  }
  return b;
}

void Tilemap::Draw(Graphics2D& g, const Camera& camera) {
  const float ppu = 1.0f / camera.worldUnitsPerPixel();
  const Vector3 scale = transform().lossyScale();
  const float angle = -(transform().eulerAngles().z - camera.transform().eulerAngles().z);
  const Rect view = camera.worldViewRect();
  const float margin = std::max(cellSize_.x, cellSize_.y) * 2.0f;
  const MaterialPropertyBlock* block = propertyBlock().isEmpty() ? nullptr : &propertyBlock();
  for (const auto& [k, cell] : cells_) {
    const Sprite* sprite = cell.tile->sprite.get();
    if (!sprite || !sprite->texture()) continue;
    const Vector3Int c = CellOf(k);
    const Vector3 centre = GetCellCenterWorld(c);
    // Culling tests only the anchor point; the margin of two cells leaves room for sprites that
    // reach beyond their own cell.
    if (centre.x < view.xMin() - margin || centre.x > view.xMax() + margin ||
        centre.y < view.yMin() - margin || centre.y > view.yMax() + margin) {
      continue;
    }
    const Vector2 size = sprite->size();
    const float w = size.x * Mathf::Abs(scale.x) * ppu, h = size.y * Mathf::Abs(scale.y) * ppu;
    // Device y runs downwards, so the pivot is flipped: pivot y 0.25 on a sprite 40 pixels high
    // lies 30 pixels below its top.
    const Vector2 pivotPx{sprite->pivot().x * w, (1.0f - sprite->pivot().y) * h};
    const Vector2 at = camera.WorldToDevicePoint(centre);
    Rect dst(at.x - pivotPx.x, at.y - pivotPx.y, w, h);
    if (angle == 0.0f) {
      // Edges on whole pixels, rounded alike on both sides of a seam, so neighbouring tiles meet
      // without a gap of background between them.
      const float left = std::round(dst.x), top = std::round(dst.y);
      // With w = 10.4, a tile at 0.3 gets edges 0 and 11 and its neighbour at 10.7 gets 11 and 21:
      // widths vary, the seam is shared.
      dst = Rect(left, top, std::round(dst.x + w) - left, std::round(dst.y + h) - top);
    }
    g.DrawSprite(*sprite, dst, pivotPx, angle, false, false, cell.tile->color * cell.color * color_,
                 sharedMaterial().get(), block);
  }
}

}  // namespace engine
