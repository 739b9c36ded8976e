#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Tile.h"

namespace engine {

// A grid of tiles in the plane of its transform. Cell (x, y) covers local [x, x+1) * cellSize by
// [y, y+1) * cellSize; its sprite is drawn with its pivot at the cell's anchor (the centre by default).
// Each cell has its own colour on top of the tile's and the map's colour.
//
// The map is the cell source of a physics tile-map collider on the same object: every occupied cell
// is solid, and the collider is refreshed whenever tiles are set or removed.
class Tilemap : public Renderer, public ITilemapCellSource {
 public:
  using ListenerId = uint64_t;

  Vector3 cellSize() const { return cellSize_; }
  void SetCellSize(Vector3 size);
  Vector3 tileAnchor() const { return tileAnchor_; }
  void SetTileAnchor(Vector3 a) { tileAnchor_ = a; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

  // A null tile removes the cell.
  void SetTile(Vector3Int cell, std::shared_ptr<Tile> tile);
  std::shared_ptr<Tile> GetTile(Vector3Int cell) const;
  bool HasTile(Vector3Int cell) const { return cells_.count(Key(cell)) > 0; }
  void ClearAllTiles();
  int tileCount() const { return static_cast<int>(cells_.size()); }
  // Occupied cells, by row from the top, then by column.
  std::vector<Vector3Int> GetUsedCells() const;

  // The colour of one cell (white when never set); nothing for an empty cell.
  void SetColor(Vector3Int cell, Color c);
  Color GetColor(Vector3Int cell) const;

  Vector3Int WorldToCell(Vector3 world) const;
  // The cell's corner at its smallest local x and y.
  Vector3 CellToWorld(Vector3Int cell) const;
  Vector3 GetCellCenterWorld(Vector3Int cell) const;
  // The cell's area in world x/y (ignoring rotation of the map).
  Rect GetCellWorldRect(Vector3Int cell) const;

  // The collider's cells: every occupied cell.
  void GetColliderCells(std::vector<Vector2Int>& cells) const override;
  Vector2 GetCellSize() const override { return {cellSize_.x, cellSize_.y}; }

  ListenerId AddTilesChangedListener(std::function<void()> listener);
  void RemoveTilesChangedListener(ListenerId id);

  Bounds bounds() const override;
  void Draw(Graphics2D& g, const Camera& camera) override;

 private:
  struct CellKey {
    int negY, x, z;  // top rows first, so lower rows draw over the ones above
    bool operator<(const CellKey& o) const {
      if (negY != o.negY) return negY < o.negY;
      if (x != o.x) return x < o.x;
      return z < o.z;
    }
  };
  struct Cell {
    std::shared_ptr<Tile> tile;
    Color color = Color::white();
  };
  static CellKey Key(Vector3Int c) { return {-c.y, c.x, c.z}; }
  static Vector3Int CellOf(const CellKey& k) { return {k.x, -k.negY, k.z}; }
  void NotifyChanged();

  std::map<CellKey, Cell> cells_;
  std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
  ListenerId nextListener_ = 1;
  Vector3 cellSize_{1, 1, 0};
  Vector3 tileAnchor_{0.5f, 0.5f, 0};
  Color color_ = Color::white();
};

}  // namespace engine
