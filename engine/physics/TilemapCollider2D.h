#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// What a tile map tells its collider: the cells that collide and the size of one cell. Cell (x, y)
// covers [x*w, (x+1)*w] x [y*h, (y+1)*h] in the object's local space (before the collider's offset).
// The renderer's tile map implements this on a component of the same object.
class ITilemapCellSource {
 public:
  virtual ~ITilemapCellSource() = default;
  virtual void GetColliderCells(std::vector<Vector2Int>& cells) const = 0;
  virtual Vector2 GetCellSize() const = 0;
};

// The collider of a tile map: one box per solid cell. It reads its cells from an ITilemapCellSource on
// the same object when enabled and on Refresh(), or takes them directly with SetCells.
class TilemapCollider2D final : public Collider2D {
 public:
  void SetCells(std::vector<Vector2Int> cells, Vector2 cellSize);
  // Re-reads the cells from the object's cell source (no-op without one).
  void Refresh();
  const std::vector<Vector2Int>& cells() const { return cells_; }
  Vector2 cellSize() const { return cellSize_; }

  // Nearest point over every cell; the point itself inside a cell; unchanged with no cells.
  Vector2 ClosestPoint(Vector2 worldPoint) const override;

 protected:
  void OnEnable() override;
  void BuildShapes(ShapeBuilder2D& builder, Vector2 scale) const override;

 private:
  bool PullFromSource();
  std::vector<Vector2Int> cells_;
  Vector2 cellSize_{1, 1};
};

}  // namespace engine
