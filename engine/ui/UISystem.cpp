#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The device-space box of a rect transform, for clipping.
bool DeviceBox(Canvas& canvas, RectTransform& rt, Rect& out) {
  const auto corners = rt.GetWorldCorners();
  Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (const auto& c : corners) {
    Vector2 d;
    if (!canvas.WorldToDevice(c, d)) return false;
    mn = Vector2::Min(mn, d);
    mx = Vector2::Max(mx, d);
  }
  out = Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
  return true;
}

// A nested canvas that sorts on its own is drawn (and hit) as its own root, not inside its parent.
bool SeparateCanvas(const GameObject& o, const Canvas* drawing) {
  auto* c = o.GetComponent<Canvas>();
  return c && c != drawing && c->isActiveAndEnabled() && c->overrideSorting();
}

void DrawTree(GameObject& o, Canvas& canvas, Graphics2D& g, float parentAlpha) {
  if (!o.activeInHierarchy() || SeparateCanvas(o, &canvas)) return;
  float alpha = parentAlpha;
  if (auto* group = o.GetComponent<CanvasGroup>(); group && group->enabled()) {
    alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
  }
  if (auto* rt = o.GetComponent<RectTransform>()) rt->Sync();
  const Mask* mask = o.GetComponent<Mask>();
  const bool masking = mask && mask->isActiveAndEnabled();
  const UIDrawContext context{&g, &canvas, alpha};
  if (!masking || mask->showMaskGraphic()) {
    for (const auto& comp : o.components()) {
      if (auto* graphic = dynamic_cast<Graphic*>(comp.get()); graphic && graphic->isActiveAndEnabled()) {
        graphic->Draw(context);
      }
    }
  }
  bool clipped = false;
  if (masking) {
    Rect box;
    if (auto* rt = o.GetComponent<RectTransform>(); rt && DeviceBox(canvas, *rt, box)) {
      g.PushClip(box);
      clipped = true;
    }
  }
  for (const auto& child : o.childObjects()) DrawTree(*child, canvas, g, alpha);
  if (clipped) g.PopClip();
}

// The canvas whose raycast a graphic belongs to: the nearest enabled canvas that sorts on its own, else
// the outermost enabled canvas (null off any canvas).
Canvas* OwningCanvas(const GameObject& o) {
  Canvas* owner = nullptr;
  for (const GameObject* p = &o; p; p = p->parentObject()) {
    if (auto* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
      owner = c;
      if (c->overrideSorting()) break;
    }
  }
  return owner;
}

// Whether the masks above a graphic's object (up to and with its canvas's object; a mask does not clip
// the graphics on its own object) let the point through.
bool InsideMasks(const GameObject& o, Canvas& canvas, Vector2 screen) {
  const GameObject* const top = &canvas.gameObject();
  if (&o == top) return true;
  bool converted = false;
  Vector3 world;
  for (const GameObject* p = o.parentObject(); p; p = p->parentObject()) {
    const Mask* mask = p->GetComponent<Mask>();
    RectTransform* rt = p->GetComponent<RectTransform>();
    if (mask && rt && mask->isActiveAndEnabled()) {
      if (!converted && !canvas.ScreenToWorld(screen, world)) return false;
      converted = true;
      const Vector3 local = rt->transform().InverseTransformPoint(world);
      const Rect r = rt->rect();
      if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) return false;
    }
    if (p == top) break;
  }
  return true;
}

// Where a graphic comes in its canvas's drawing order: the sibling indices from the canvas's object
// down to the graphic's object, then the graphic's place among that object's components.
struct DrawPosition {
  std::vector<int> path;
  int component = 0;

  bool operator<(const DrawPosition& other) const {
    // An object draws before its children: a path that is a prefix of another comes first.
    if (path != other.path) return path < other.path;
    return component < other.component;
  }
};

DrawPosition PositionIn(const Graphic& g, const Canvas& canvas) {
  DrawPosition pos;
  const GameObject& o = g.gameObject();
  for (const GameObject* p = &o; p && p != &canvas.gameObject(); p = p->parentObject()) {
    pos.path.push_back(p->transform().GetSiblingIndex());
  }
  std::reverse(pos.path.begin(), pos.path.end());
  int index = 0;
  for (const auto& comp : o.components()) {
    if (comp.get() == &g) break;
    ++index;
  }
  pos.component = index;
  return pos;
}

// The alpha of the groups above a separately sorted canvas.
float AncestorAlpha(const GameObject& o) {
  const GameObject* p = o.parentObject();
  return p ? CanvasGroup::CombinedAlpha(*p) : 1.0f;
}

}  // namespace

UISystem::UISystem() {
  system_ = Engine::Current().Loop().AddSystem(LoopPhase::Render, kRenderOrder, [this] { UpdateLayout(); });
  overlay_ = RenderSystem::Get().AddOverlay(kOverlayOrder, [this](Graphics2D& g) { Draw(g); });
}

UISystem::~UISystem() {
  if (!Engine::HasCurrent()) return;
  Engine::Current().Loop().RemoveSystem(system_);
  if (auto* rs = Engine::Current().FindService<RenderSystem>()) rs->RemoveOverlay(overlay_);
}

void UISystem::Register(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UISystem::Unregister(Canvas* c) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}
void UISystem::Register(LayoutGroup* g) {
  if (std::find(layouts_.begin(), layouts_.end(), g) == layouts_.end()) layouts_.push_back(g);
}
void UISystem::Unregister(LayoutGroup* g) {
  layouts_.erase(std::remove(layouts_.begin(), layouts_.end(), g), layouts_.end());
}

std::vector<Canvas*> UISystem::SortedCanvases() {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_) {
    if (c->isActiveAndEnabled() && (c->isRootCanvas() || c->overrideSorting())) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
    const bool aw = a->rootCanvas()->renderMode() == Canvas::RenderMode::WorldSpace;
    const bool bw = b->rootCanvas()->renderMode() == Canvas::RenderMode::WorldSpace;
    if (aw != bw) return aw;
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->enableSequence() < b->enableSequence();
  });
  return roots;
}

void UISystem::UpdateLayout() {
  for (Canvas* c : canvases_) {
    if (c->isActiveAndEnabled()) c->FitToScreen();
  }
  LayoutGroup::RebuildDirty(layouts_);
}

void UISystem::Draw(Graphics2D& graphics) {
  for (Canvas* c : SortedCanvases()) DrawTree(c->gameObject(), *c, graphics, AncestorAlpha(c->gameObject()));
}

void UISystem::AddRaycastTarget(Graphic* g) {
  if (g->raycastSlot_ < targets_.size() && targets_[g->raycastSlot_] == g) return;
  g->raycastSlot_ = targets_.size();
  targets_.push_back(g);
}

void UISystem::RemoveRaycastTarget(Graphic* g) {
  const size_t slot = g->raycastSlot_;
  if (slot >= targets_.size() || targets_[slot] != g) return;
  targets_[slot] = targets_.back();
  targets_[slot]->raycastSlot_ = slot;
  targets_.pop_back();
}

void UISystem::Raycast(Vector2 screenPoint, std::vector<Graphic*>& hits) {
  hits.clear();
  struct Hit {
    Graphic* graphic;
    size_t canvasRank;
    DrawPosition position;
  };
  std::vector<Hit> found;
  std::vector<Canvas*> sorted;
  // The cheap point-in-rect test first: almost every target misses, and only hits pay for their canvas,
  // groups, masks and drawing position.
  for (Graphic* g : targets_) {
    if (!g->Raycast(screenPoint)) continue;
    const GameObject& o = g->gameObject();
    Canvas* owner = OwningCanvas(o);
    if (!owner || !CanvasGroup::CombinedBlocksRaycasts(o) || !InsideMasks(o, *owner, screenPoint)) continue;
    if (sorted.empty()) sorted = SortedCanvases();
    const auto rank = std::find(sorted.begin(), sorted.end(), owner);
    if (rank == sorted.end()) continue;
    found.push_back({g, static_cast<size_t>(rank - sorted.begin()), PositionIn(*g, *owner)});
  }
  // Topmost first: the last drawn canvas, and inside it the last drawn graphic.
  std::sort(found.begin(), found.end(), [](const Hit& a, const Hit& b) {
    if (a.canvasRank != b.canvasRank) return a.canvasRank > b.canvasRank;
    return b.position < a.position;
  });
  hits.reserve(found.size());
  for (const Hit& h : found) hits.push_back(h.graphic);
}

}  // namespace engine
