/*
 * Sizes and positions the active children of a rect in a row, a column or a grid. RebuildDirty
 * goes through the enabled layouts from the root down and rebuilds those that are marked dirty or
 * whose signature, a hash of their inputs, has changed. A rebuild works out sizes along each axis
 * and places children from the top-left corner. Preferred sizes travel the opposite way, as a
 * layout asks its children, including nested layouts, how much room they want.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
// Multiplying after each xor makes the result depend on order, so swapping two children changes
// the signature. Overflow just wraps, as the type is unsigned.
uint64_t Mix(uint64_t h, uint64_t v) {
  return (h ^ v) * 1099511628211ull;
}
// The exact bit pattern is hashed, so even the smallest change in a size counts as a change.
uint64_t Bits(float f) {
  uint32_t b;
  static_assert(sizeof b == sizeof f);
  __builtin_memcpy(&b, &f, sizeof b);
  return b;
}
}  // namespace

void LayoutGroup::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void LayoutGroup::OnEnable() {
  UISystem::Get().Register(this);
  // Children may have changed while the layout was disabled and being skipped, so it starts out
  // dirty.
  SetLayoutDirty();
}

void LayoutGroup::OnDisable() {
  if (auto* ui = Engine::Current().FindService<UISystem>()) ui->Unregister(this);
}

RectTransform& LayoutGroup::rectTransform() const {
  return *GetComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  const auto& children = gameObject().childObjects();
  out.reserve(children.size());
  for (const auto& child : children) {
    // Inactive children take up neither a slot nor spacing.
    if (!child->activeInHierarchy()) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

// Padding, spacing and the other settings are not hashed; their setters mark the layout dirty
// instead.
uint64_t LayoutGroup::Signature() const {
  // Everything a placement depends on: this rect's size and which children there are, in which order,
  // with which sizes (children the layout does not size keep theirs and are placed by them).
  uint64_t h = 1469598103934665603ull;
  const Vector2 size = rectTransform().rect().size();
  h = Mix(Mix(h, Bits(size.x)), Bits(size.y));
  for (const auto& child : gameObject().childObjects()) {
    h = Mix(h, static_cast<uint64_t>(child->GetInstanceID()));
    h = Mix(h, child->activeInHierarchy() ? 1 : 2);
    if (auto* rt = child->GetComponent<RectTransform>()) {
      const Vector2 s = rt->sizeDelta();
      h = Mix(Mix(Mix(h, Bits(s.x)), Bits(s.y)), rt->version());
    }
  }
  return h;
}

int LayoutGroup::Depth() const {
  int d = 0;
  for (const GameObject* o = gameObject().parentObject(); o; o = o->parentObject()) ++d;
  return d;
}

// The horizontal steps finish first, so a vertical step can rely on the widths already set.
void LayoutGroup::Apply() {
  CalculateLayoutInputHorizontal();
  SetLayoutHorizontal();
  CalculateLayoutInputVertical();
  SetLayoutVertical();
}

void LayoutGroup::Rebuild() {
  Apply();
  dirty_ = false;
  // Taken after placement, because placing children alters the sizes and versions that are hashed.
  // An earlier signature would make the layout look changed again on the next pass.
  signature_ = Signature();
}

void LayoutGroup::RebuildDirty(const std::vector<LayoutGroup*>& layouts) {
  std::vector<std::pair<int, LayoutGroup*>> ordered;
  ordered.reserve(layouts.size());
  for (LayoutGroup* g : layouts) {
    if (g->isActiveAndEnabled()) ordered.emplace_back(g->Depth(), g);
  }
  // Layouts at the same depth keep the order in which they were passed in.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, g] : ordered) {
    // The signature is computed here, not before the loop, so it sees sizes that a parent layout
    // set a moment ago.
    if (g->dirty_ || g->Signature() != g->signature_) g->Rebuild();
  }
}

void LayoutGroup::ForceRebuildLayoutImmediate(RectTransform& root) {
  std::vector<LayoutGroup*> groups;
  root.gameObject().GetComponentsInChildren(groups);
  for (LayoutGroup* g : groups) {
    // Neither the dirty flag nor the signature is consulted; disabled layouts are still left
    // alone.
    if (g->isActiveAndEnabled()) g->Rebuild();
  }
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment_);
  // Relies on TextAnchor listing three columns per row. MiddleRight is 5: 5 % 3 = 2 gives 1.0
  // across, 5 / 3 = 1 gives 0.5 down.
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding +
                         static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float available = rectTransform().rect().size()[axis];
  // With width 300, padding 10 left and 20 right, and content 170, the surplus is 100, so centred
  // content starts at 10 + 50 = 60. A negative surplus lets centred content overflow on both
  // sides.
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  Vector2 size2 = child.sizeDelta();
  size2[axis] = size;
  Vector2 at = child.anchoredPosition();
  const Vector2 pivot = child.pivot();
  // Positions count downwards from the top while y points up, hence the negation. With pos 20,
  // size 40 and a centred pivot, x becomes 40 and y becomes -40. The other axis keeps its size
  // delta and position.
  at[axis] = axis == 0 ? pos + size * pivot.x : -pos - size * (1.0f - pivot.y);
  child.SetPlacement({0, 1}, {0, 1}, size2, at);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  // The child's anchors go to the top-left first, so its size delta is its size.
  const float size = child.rect().size()[axis];
  SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::PlaceChild(RectTransform& child, const Rect& own, Vector2 anchorMin, Vector2 anchorMax,
                             Vector2 sizeDelta, Vector2 anchoredPosition) {
  child.PlaceWithin(&own, anchorMin, anchorMax, sizeDelta, anchoredPosition);
}

Vector2 LayoutGroup::PreferredSizeOf(const RectTransform& child) {
  const GameObject& o = child.gameObject();
  // A nested layout is asked before a graphic on the same object, so a panel with a background is
  // measured by its contents.
  if (auto* g = o.GetComponent<LayoutGroup>(); g && g->isActiveAndEnabled()) return g->preferredSize();
  if (auto* graphic = o.GetComponent<Graphic>(); graphic && graphic->isActiveAndEnabled()) {
    return graphic->preferredSize();
  }
  return child.rect().size();
}

// --- horizontal and vertical ---------------------------------------------------------------------------

HorizontalOrVerticalLayoutGroup::Item HorizontalOrVerticalLayoutGroup::ItemAlong(const RectTransform& child,
                                                                                 int axis) const {
  Item item;
  if (control_[axis]) {
    // A controlled child may shrink to nothing when room is short. An uncontrolled one has equal
    // minimum and preferred sizes, so its slot never gets smaller than the child.
    item.min = 0.0f;
    item.preferred = PreferredSizeOf(child)[axis];
    item.flexible = 0.0f;
  } else {
    item.min = item.preferred = child.rect().size()[axis];
    item.flexible = 0.0f;
  }
  // Equal weights of 1 split the spare room evenly.
  if (expand_[axis]) item.flexible = std::max(item.flexible, 1.0f);
  return item;
}

float HorizontalOrVerticalLayoutGroup::TotalPreferred(const std::vector<RectTransform*>& children,
                                                      int axis) const {
  const bool alongMain = (axis == 1) == vertical_;
  float total = 0.0f;
  for (const RectTransform* c : children) {
    const float p = ItemAlong(*c, axis).preferred;
    // Sizes add up along the main axis, while across it the largest child decides. Three children
    // 50 wide with spacing 10 and padding 5 per side need 180 in a row, but 60 in a column.
    total = alongMain ? total + p : std::max(total, p);
  }
  // The empty test matters: size() - 1 would wrap around for an unsigned zero.
  if (alongMain && !children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);
  return total + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
}

Vector2 HorizontalOrVerticalLayoutGroup::preferredSize() const {
  const auto children = rectChildren();
  return {TotalPreferred(children, 0), TotalPreferred(children, 1)};
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  auto children = rectChildren();
  // Only this local list is reversed; the hierarchy keeps its order.
  if (reverse_) std::reverse(children.begin(), children.end());
  const float size = rectTransform().rect().size()[axis];
  const bool alongMain = (axis == 1) == vertical_;
  const float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float alignment = AlignmentOnAxis(axis);

  // Across the main axis each child is placed on its own. With 100 inside the padding and a
  // controlled child preferring 60, it gets 60, or 100 when expansion is forced.
  if (!alongMain) {
    const float inner = size - pad;
    for (RectTransform* c : children) {
      const Item item = ItemAlong(*c, axis);
      const float required =
          std::clamp(inner, item.min, item.flexible > 0 ? std::max(inner, item.preferred) : item.preferred);
      const float start = StartOffset(axis, required);
      if (control_[axis]) {
        SetChildAlongAxis(*c, axis, start, required);
      } else {
        // The child keeps its size and is aligned within its slot.
        const float offset = (required - c->rect().size()[axis]) * alignment;
        SetChildAlongAxis(*c, axis, start + offset);
      }
    }
    return;
  }

  // Padding is included from the start, so the totals compare directly with the full rect size.
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
  for (RectTransform* c : children) {
    const Item item = ItemAlong(*c, axis);
    totalMin += item.min;
    totalPreferred += item.preferred;
    totalFlexible += item.flexible;
  }
  if (!children.empty()) {
    const float gaps = spacing_ * static_cast<float>(children.size() - 1);
    totalMin += gaps;
    totalPreferred += gaps;
  }
  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float flexibleMultiplier = 0.0f;
  const float surplus = size - totalPreferred;
  if (surplus > 0) {
    if (totalFlexible == 0) {
      // Nobody takes the surplus, so the children are aligned as one block. StartOffset adds the
      // padding itself, which is why it is removed here.
      pos = StartOffset(axis, totalPreferred - pad);
    } else {
      // A surplus of 90 over three children of weight 1 gives each 30 more.
      flexibleMultiplier = surplus / totalFlexible;
    }
  }
  float minMaxLerp = 0.0f;
  // Short of room, all children move from preferred towards minimum by the same fraction. Two
  // controlled children preferring 100 each in a width of 150, without padding or spacing, give
  // 0.75 and 75 each. Equal totals would divide by zero and need no blending.
  if (totalMin != totalPreferred)
    minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));

  for (RectTransform* c : children) {
    const Item item = ItemAlong(*c, axis);
    const float childSize =
        Mathf::Lerp(item.min, item.preferred, minMaxLerp) + item.flexible * flexibleMultiplier;
    if (control_[axis]) {
      SetChildAlongAxis(*c, axis, pos, childSize);
    } else {
      const float offset = (childSize - c->rect().size()[axis]) * alignment;
      SetChildAlongAxis(*c, axis, pos + offset);
    }
    // Advances by the slot, not the child's own size, so an uncontrolled child in an expanded slot
    // keeps the room around it.
    pos += childSize + spacing_;
  }
}

// --- grid ----------------------------------------------------------------------------------------------

Vector2 GridLayoutGroup::preferredSize() const {
  const int n = static_cast<int>(rectChildren().size());
  int columns, rows;
  if (constraint_ == Constraint::FixedColumnCount) {
    columns = constraintCount_;
    // Rounds up to whole rows: 7 children in 3 columns need 3. The small subtraction keeps float
    // error from adding a row when the division is exact.
    rows = static_cast<int>(std::ceil(n / static_cast<float>(constraintCount_) - 0.001f));
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
    columns = static_cast<int>(std::ceil(n / static_cast<float>(constraintCount_) - 0.001f));
  } else {
    // Without a constraint the width asks for a roughly square grid, 4 columns for 10 children,
    // while the rows follow from how many cells fit the current width.
    columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    const float width = rectTransform().rect().width;
    const float step = cellSize_.x + spacing_.x;
    const int fit = step <= 0
                        ? INT_MAX
                        : std::max(1, static_cast<int>(std::floor(
                                          (width - padding_.horizontal() + spacing_.x + 0.001f) / step)));
    rows = static_cast<int>(std::ceil(n / static_cast<float>(fit)));
  }
  // Each cell is counted with its spacing, then the gap after the last one is taken off.
  return {padding_.horizontal() + (cellSize_.x + spacing_.x) * columns - spacing_.x,
          padding_.vertical() + (cellSize_.y + spacing_.y) * rows - spacing_.y};
}

// SetCells handles both axes, so the base sequence would place every child twice.
void GridLayoutGroup::Apply() {
  CalculateLayoutInputHorizontal();
  CalculateLayoutInputVertical();
  SetCells();
}

void GridLayoutGroup::SetCells() {
  const auto children = rectChildren();
  const int n = static_cast<int>(children.size());
  // Beyond saving work, this keeps the clamps to n below valid, as their upper bound must not be
  // under 1.
  if (n == 0) return;
  const Rect own = rectTransform().rect();
  const Vector2 size = own.size();
  int countX = 1, countY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    countX = constraintCount_;
    if (n > countX) countY = n / countX + (n % countX > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRowCount) {
    countY = constraintCount_;
    if (n > countY) countX = n / countY + (n % countY > 0 ? 1 : 0);
  } else {
    const float stepX = cellSize_.x + spacing_.x, stepY = cellSize_.y + spacing_.y;
    // The last cell needs no gap after it, so one spacing is added to the width first: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 stops float error from
    // losing that third column, and at least one column is kept however narrow the rect.
    countX = stepX <= 0 ? INT_MAX
                        : std::max(1, static_cast<int>(std::floor(
                                          (size.x - padding_.horizontal() + spacing_.x + 0.001f) / stepX)));
    countY = stepY <= 0 ? INT_MAX
                        : std::max(1, static_cast<int>(std::floor(
                                          (size.y - padding_.vertical() + spacing_.y + 0.001f) / stepY)));
  }
  // Relies on the order of the Corner values: odd ones are on the right, the last two at the
  // bottom.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis_ == Axis::Horizontal) {
    perMainAxis = countX;
    // Counts the columns in use, not those that would fit, so that alignment works on the occupied
    // block. Two children where five fit give 2.
    actualX = std::clamp(countX, 1, n);
    actualY = std::clamp(countY, 1, (n + perMainAxis - 1) / perMainAxis);
  } else {
    perMainAxis = countY;
    actualY = std::clamp(countY, 1, n);
    actualX = std::clamp(countX, 1, (n + perMainAxis - 1) / perMainAxis);
  }
  const Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                         actualY * cellSize_.y + (actualY - 1) * spacing_.y};
  const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int x, y;
    if (startAxis_ == Axis::Horizontal) {
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Mirrors within the occupied block: with 3 columns, index 0 goes to column 2. A partly filled
    // last row then has its gap on the left.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    RectTransform& c = *children[i];
    const Vector2 pivot = c.pivot();
    const float px = start.x + (cellSize_.x + spacing_.x) * x;
    const float py = start.y + (cellSize_.y + spacing_.y) * y;
    // Same pivot arithmetic as SetChildAlongAxis, for both axes at once. The child's own size is
    // replaced by the cell size.
    PlaceChild(c, own, {0, 1}, {0, 1}, cellSize_,
               {px + cellSize_.x * pivot.x, -py - cellSize_.y * (1.0f - pivot.y)});
  }
}

}  // namespace engine
