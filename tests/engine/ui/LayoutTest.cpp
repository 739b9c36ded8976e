/*
 * Checks where rects end up: first from anchors, pivots and size deltas alone, then under grid,
 * vertical and horizontal layout groups. Layouts are brought up to date either by running a frame
 * or by calling Rebuild, after which sizes and positions are compared with values worked out by
 * hand. Rect sizes and anchored positions are in canvas units, while world corners are screen
 * pixels, half as large. Corners are used as 0 for the lower left, 1 for the upper left and 2 for
 * the upper right.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UITest.h"

namespace {
using engine::GridLayoutGroup;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

class RectLayoutTest : public wvtest::UITest {};

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(RectLayoutTest, OverlayCanvasIsTheReferenceScaledToTheScreen) {
  ExpectNear(Root().rect().size(), {1080, 1920});
  // The 540x960 screen is half the 1080x1920 reference in both directions.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  const auto corners = Root().GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 0, 1e-3f);
  EXPECT_NEAR(corners[0].y, 0, 1e-3f);
  EXPECT_NEAR(corners[2].x, 540, 1e-3f);
  EXPECT_NEAR(corners[2].y, 960, 1e-3f);
}

TEST_F(RectLayoutTest, AnchorsPlaceAndStretch) {
  // The size is the anchor span plus sizeDelta: stretched both ways, 1080 - 40 = 1040 by 1920 - 80
  // = 1840, which leaves margins of 20 and 40 units, or 10 and 20 pixels. In the top-left case the
  // pivot is the upper-left corner at (10, 1900), so the bottom is at 1850 units, or 925 pixels.
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vector2 size, worldBottomLeft;  // canvas world space is screen pixels: half the canvas units
  } cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {200, 100}, {220, 455}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {100, 50}, {5, 925}},
      {"stretch both with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {1040, 1840}, {10, 20}},
      {"stretch across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 200}, {980, 200}, {25, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = Element(c.name, Root());
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    ExpectNear(rt->rect().size(), c.size);
    const auto corners = rt->GetWorldCorners();
    ExpectNear(Vector2(corners[0]), c.worldBottomLeft);
  }
}

TEST_F(RectLayoutTest, StretchedChildFollowsItsParentsResize) {
  RectTransform* panel = Element("panel", Root(), {400, 400});
  RectTransform* fill = Element("fill", *panel);
  fill->SetAnchorMin({0, 0});
  fill->SetAnchorMax({1, 1});
  fill->SetSizeDelta({-20, -20});
  fill->SetAnchoredPosition({5, 0});
  panel->SetSizeDelta({600, 200});
  // The delta of -20 is kept while the parent changes, so the size becomes 600 - 20 by 200 - 20.
  ExpectNear(fill->rect().size(), {580, 180});
  EXPECT_EQ(fill->anchoredPosition(), Vector2(5, 0));
  fill->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  ExpectNear(fill->rect().size(), {300, 180});
  // The anchors still span the parent's 600, so a width of 300 is stored as 300 - 600 = -300. The
  // other axis keeps its -20.
  ExpectNear(fill->sizeDelta(), {-300, -20});
}

TEST_F(RectLayoutTest, MoveThroughTheTransformShowsInAnchoredPosition) {
  RectTransform* rt = Element("moved", Root());
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetAnchoredPosition({100, 100});
  const Vector3 local = rt->transform().localPosition();
  rt->transform().SetLocalPosition(local + Vector3{0, 50, 0});
  // The anchored position is derived again from the moved transform: 100 + 50 = 150, with no frame
  // run in between.
  EXPECT_EQ(rt->anchoredPosition(), Vector2(100, 150));
  // and it stays where the move put it through later syncs
  RunFrames(1);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(100, 150));
  EXPECT_NEAR(rt->transform().localPosition().y, local.y + 50, 1e-3f);
}

class GridTest : public wvtest::UITest {
 protected:
  GridLayoutGroup* MakeGrid(int cells, Vector2 size = {500, 500}) {
    RectTransform* rt = Element("grid", Root(), size);
    grid = rt->gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    // The order is left, right, top, bottom, so cell 0 of a grid filled from the upper left starts
    // at (20, 10). Columns repeat every 100 + 10 = 110 units and rows every 50 + 5 = 55.
    grid->SetPadding({20, 20, 10, 10});
    // The cells are appended, so a test that makes a second grid has to clear the list first.
    // Their 7x7 size differs from the cell size to show that the grid sets it.
    for (int i = 0; i < cells; ++i) items.push_back(Element("cell" + std::to_string(i), *rt, {7, 7}));
    return grid;
  }
  // The top-left corner of a cell relative to the grid's top-left corner, y down.
  Vector2 CellTopLeft(int i) {
    const auto g = grid->rectTransform().GetWorldCorners();
    const auto c = items[i]->GetWorldCorners();
    // world units are half canvas units
    return {(c[1].x - g[1].x) * 2, (g[1].y - c[1].y) * 2};
  }
  GridLayoutGroup* grid = nullptr;
  std::vector<RectTransform*> items;
};

TEST_F(GridTest, ConstraintsAndStartCorners) {
  struct Case {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    int cell;
    Vector2 topLeft;
  } cases[] = {
      // 500 wide: (500 - 40 + 10) / 110 = 4 columns fit
      {"flexible fills rows",
       GridLayoutGroup::Constraint::Flexible,
       0,
       GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Axis::Horizontal,
       5,
       {130, 65}},
      {"three columns",
       GridLayoutGroup::Constraint::FixedColumnCount,
       3,
       GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Axis::Horizontal,
       4,
       {130, 65}},
      {"two rows, column first",
       GridLayoutGroup::Constraint::FixedRowCount,
       2,
       GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Axis::Vertical,
       3,
       {130, 65}},
      {"three columns from the upper right",
       GridLayoutGroup::Constraint::FixedColumnCount,
       3,
       GridLayoutGroup::Corner::UpperRight,
       GridLayoutGroup::Axis::Horizontal,
       0,
       {240, 10}},
      {"three columns from the lower left",
       GridLayoutGroup::Constraint::FixedColumnCount,
       3,
       GridLayoutGroup::Corner::LowerLeft,
       GridLayoutGroup::Axis::Horizontal,
       0,
       {20, 120}},
  };
  // Cells 5, 4 and 3 of the first three cases all fall in column 1, row 1: (20 + 110, 10 + 55).
  // From the upper right, cell 0 takes the third column at 20 + 220 = 240. From the lower left,
  // seven cells in three columns make three rows, so cell 0 is at 10 + 110 = 120.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    items.clear();
    MakeGrid(7);
    grid->SetConstraint(c.constraint);
    // A count of 0 marks the flexible case, which has no constraint count to set.
    if (c.count) grid->SetConstraintCount(c.count);
    grid->SetStartCorner(c.corner);
    grid->SetStartAxis(c.axis);
    RunFrames(1);
    ExpectNear(items[c.cell]->rect().size(), {100, 50});
    ExpectNear(CellTopLeft(c.cell), c.topLeft);
    // The grid goes together with its cells, so the next case starts from an empty canvas and the
    // old pointers must not be used again.
    engine::Object::DestroyImmediate(&grid->gameObject());
  }
}

TEST_F(GridTest, RebuildsWhenChildrenChangeAndCentresWithAlignment) {
  MakeGrid(3);
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
  RunFrames(1);
  // three cells need 320 of the 460 inside the padding: 70 to spare on each side
  ExpectNear(CellTopLeft(0), {90, 10});
  items[0]->gameObject().SetActive(false);
  RunFrames(1);
  // The inactive cell gives up its slot. The two left need 210 of the 460, so 125 are spare on
  // each side, and cell 1 starts at 20 + 125.
  ExpectNear(CellTopLeft(1), {145, 10});
  items.push_back(Element("late", grid->rectTransform(), {1, 1}));
  RunFrames(1);
  // With three active cells the row starts at 90 again, and the new one takes the third slot: 90 +
  // 220.
  ExpectNear(CellTopLeft(3), {310, 10});
  ExpectNear(grid->preferredSize(), {40 + 320, 20 + 50});
}

TEST_F(RectLayoutTest, VerticalLayoutControlsAndExpands) {
  RectTransform* column = Element("column", Root(), {300, 400});
  auto* layout = column->gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout->SetPadding({10, 10, 20, 20});
  layout->SetSpacing(10);
  RectTransform* a = Element("a", *column, {100, 50});
  RectTransform* b = Element("b", *column, {100, 100});

  layout->SetChildControlWidth(true);
  layout->SetChildForceExpandWidth(true);
  layout->SetChildControlHeight(true);
  layout->SetChildForceExpandHeight(false);
  layout->Rebuild();
  ExpectNear(a->rect().size(), {280, 50});
  ExpectNear(b->rect().size(), {280, 100});
  // b's top edge: padding 20, a's 50 and the spacing
  EXPECT_NEAR(b->anchoredPosition().y, -(20 + 50 + 10) - 50, 1e-3f);

  layout->SetChildForceExpandHeight(true);
  layout->Rebuild();
  // 400 - 40 - 10 = 350 high for 150 of preferred heights: 100 more each
  ExpectNear(a->rect().size(), {280, 150});
  ExpectNear(b->rect().size(), {280, 200});
}

// The outer layout has to size the rows before the inner ones divide them; the other way round,
// the items would be fitted into rows still 10x10. Two rows share the height of 300, which gives
// 150 each.
TEST_F(RectLayoutTest, NestedLayoutsRebuildParentFirstInOneFrame) {
  RectTransform* column = Element("column", Root(), {400, 300});
  auto* outer = column->gameObject().AddComponent<engine::VerticalLayoutGroup>();
  outer->SetChildControlWidth(true);
  outer->SetChildControlHeight(true);
  RectTransform* rows[2];
  for (int r = 0; r < 2; ++r) {
    rows[r] = Element("row" + std::to_string(r), *column, {10, 10});
    auto* inner = rows[r]->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    inner->SetChildControlWidth(true);
    inner->SetChildControlHeight(true);
    inner->SetSpacing(20);
    for (int i = 0; i < 3; ++i) Element("item", *rows[r], {30, 30});
  }
  RunFrames(1);
  ExpectNear(rows[1]->rect().size(), {400, 150});
  // each row's three items share its 400 width less two gaps of 20
  RectTransform* item = rows[1]->transform().GetChild(2)->gameObject().GetComponent<RectTransform>();
  ExpectNear(item->rect().size(), {120, 150});
  // The third item starts after two items and two gaps, 2 * (120 + 20) = 280, and its pivot is
  // half its width further on.
  EXPECT_NEAR(item->anchoredPosition().x, 280 + 60, 1e-3f);

  column->SetSizeDelta({400, 500});
  RunFrames(1);
  ExpectNear(item->rect().size(), {120, 250});
}

TEST_F(GridTest, CellsArePlacedInsideTheGridsOwnRectAfterAResize) {
  // The grid's pivot at its lower right puts its rect's origin away from (0, 0), so a cell placed
  // against the wrong rect lands elsewhere; the local positions are read before anything syncs them.
  MakeGrid(6);
  grid->rectTransform().SetPivot({1, 0});
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  items[4]->SetPivot({1, 1});
  struct Step {
    Vector2 gridSize;
    Vector2 cell4Local;  // the grid's top-left corner (-w, h) plus cell 4's slot (130, 65), pivot top-right
  } steps[] = {{{500, 500}, {-500 + 230, 500 - 65}}, {{800, 300}, {-800 + 230, 300 - 65}}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.gridSize.x);
    grid->rectTransform().SetSizeDelta(step.gridSize);
    grid->Rebuild();
    // This check stays first, because the calls after it may sync the transforms. For the 500 wide
    // grid, the top-right pivot of cell 4 is at -500 + 130 + 100 = -270 and 500 - 65 = 435.
    ExpectNear(Vector2(items[4]->transform().localPosition()), step.cell4Local);
    ExpectNear(items[4]->anchoredPosition(), {130 + 100, -65});
    ExpectNear(CellTopLeft(4), {130, 65});
    ExpectNear(CellTopLeft(0), {20, 10});
  }
}

TEST_F(GridTest, PlacementReplacesAMoveMadeThroughTheTransform) {
  MakeGrid(2);
  grid->Rebuild();
  const Vector3 slot = items[1]->transform().localPosition();
  const Vector2 anchored = items[1]->anchoredPosition();
  items[1]->transform().SetLocalPosition(slot + Vector3{30, -40, 0});
  // The grid is marked dirty by hand, so the rebuild does not depend on the move having been
  // noticed.
  grid->SetLayoutDirty();
  grid->Rebuild();
  ExpectNear(Vector2(items[1]->transform().localPosition()), Vector2(slot));
  ExpectNear(items[1]->anchoredPosition(), anchored);
  // The frame's sync must not bring the overwritten move back.
  RunFrames(1);
  ExpectNear(items[1]->anchoredPosition(), anchored);

  // The same through SetPlacement on an element with no layout over it.
  RectTransform* free = Element("free", Root());
  free->transform().SetLocalPosition({300, 300, 2});
  free->SetPlacement({0, 0}, {0, 0}, {50, 50}, {10, 20});
  // the canvas rect's lower-left corner is (-540, -960)
  EXPECT_EQ(free->transform().localPosition(), Vector3(-530, -940, 2));
  EXPECT_EQ(free->anchoredPosition(), Vector2(10, 20));
}

}  // namespace
