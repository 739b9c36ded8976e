#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class RectTransform;
struct Rect;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Which point of a box content sits at.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// How a box keeps its aspect ratio: the side that controls the other, or fitting into / enveloping
// the parent.
enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

// Places the active children that have a rect transform inside this rect. A layout is rebuilt before
// drawing whenever its children (which, their order, their activity, their sizes) or its own size
// changed, or when marked dirty; Rebuild() (or the axis steps) applies it at once. Parents rebuild before
// the layouts nested in them, so a nested layout sees the size its parent gave it in the same frame.
// The size a layout asks of a child it controls is the child's preferred size: a nested layout's own
// preferred size, a graphic's preferredSize(), else the child's current size.
class LayoutGroup : public Behaviour {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset p) {
    padding_ = p;
    SetLayoutDirty();
  }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) {
    childAlignment_ = a;
    SetLayoutDirty();
  }

  void SetLayoutDirty() { dirty_ = true; }
  // Both axes now.
  void Rebuild();
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  // The size this layout needs for its children at their preferred sizes, padding included.
  virtual Vector2 preferredSize() const = 0;

  RectTransform& rectTransform() const;
  // The children this layout places.
  std::vector<RectTransform*> rectChildren() const;

  // Rebuilds the layouts whose inputs changed, parents first.
  static void RebuildDirty(const std::vector<LayoutGroup*>& layouts);
  // Rebuilds the layout on `root` and every layout below it now.
  static void ForceRebuildLayoutImmediate(RectTransform& root);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Awake() override;

  // Placement helpers shared by the layouts. Positions are measured from the top-left of the rect.
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float AlignmentOnAxis(int axis) const;
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  static Vector2 PreferredSizeOf(const RectTransform& child);
  // RectTransform::SetPlacement for a child of this layout, with this layout's rect (`own`) already
  // known: a pass over many children then looks it up once instead of once per child.
  static void PlaceChild(RectTransform& child, const Rect& own, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 sizeDelta, Vector2 anchoredPosition);
  // The work of Rebuild: the input and placement steps of both axes.
  virtual void Apply();

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;

 private:
  uint64_t Signature() const;
  int Depth() const;
  bool dirty_ = true;
  uint64_t signature_ = 0;
};

// Children in a row (horizontal) or a column (vertical), with spacing; sizes are set when the layout
// controls them, and extra space goes to children (or between them) when it forces expansion.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) {
    spacing_ = s;
    SetLayoutDirty();
  }
  bool childControlWidth() const { return control_[0]; }
  void SetChildControlWidth(bool v) { Set(control_[0], v); }
  bool childControlHeight() const { return control_[1]; }
  void SetChildControlHeight(bool v) { Set(control_[1], v); }
  bool childForceExpandWidth() const { return expand_[0]; }
  void SetChildForceExpandWidth(bool v) { Set(expand_[0], v); }
  bool childForceExpandHeight() const { return expand_[1]; }
  void SetChildForceExpandHeight(bool v) { Set(expand_[1], v); }
  bool reverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool v) { Set(reverse_, v); }

  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
  Vector2 preferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  void Set(bool& field, bool v) {
    field = v;
    SetLayoutDirty();
  }
  struct Item {
    float min, preferred, flexible;
  };
  Item ItemAlong(const RectTransform& child, int axis) const;
  float TotalPreferred(const std::vector<RectTransform*>& children, int axis) const;
  void SetChildrenAlongAxis(int axis);

  bool vertical_;
  float spacing_ = 0.0f;
  bool control_[2] = {false, false};
  bool expand_[2] = {true, true};
  bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Children in cells of one size, filled row by row (or column by column) from a start corner.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 v) {
    cellSize_ = v;
    SetLayoutDirty();
  }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 v) {
    spacing_ = v;
    SetLayoutDirty();
  }
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner c) {
    startCorner_ = c;
    SetLayoutDirty();
  }
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis a) {
    startAxis_ = a;
    SetLayoutDirty();
  }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint c) {
    constraint_ = c;
    SetLayoutDirty();
  }
  int constraintCount() const { return constraintCount_; }
  // At least 1.
  void SetConstraintCount(int n) {
    constraintCount_ = n < 1 ? 1 : n;
    SetLayoutDirty();
  }

  // A grid places both axes in one pass.
  void SetLayoutHorizontal() override { SetCells(); }
  void SetLayoutVertical() override { SetCells(); }
  Vector2 preferredSize() const override;

 protected:
  void Apply() override;

 private:
  void SetCells();

  Vector2 cellSize_{100, 100};
  Vector2 spacing_;
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine
