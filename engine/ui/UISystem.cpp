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

bool InsideMasks(const std::vector<RectTransform*>& masks, Canvas& canvas, Vector2 screen) {
  Vector3 world;
  if (!canvas.ScreenToWorld(screen, world)) return false;
  for (RectTransform* m : masks) {
    const Vector3 local = m->transform().InverseTransformPoint(world);
    const Rect r = m->rect();
    if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) return false;
  }
  return true;
}

void RaycastTree(GameObject& o, Canvas& canvas, Vector2 screen, bool blocks,
                 std::vector<RectTransform*>& masks, std::vector<Graphic*>& hits) {
  if (!o.activeInHierarchy() || SeparateCanvas(o, &canvas)) return;
  if (auto* group = o.GetComponent<CanvasGroup>(); group && group->enabled()) {
    blocks = group->ignoreParentGroups() ? group->blocksRaycasts() : blocks && group->blocksRaycasts();
  }
  if (blocks) {
    for (const auto& comp : o.components()) {
      auto* graphic = dynamic_cast<Graphic*>(comp.get());
      if (graphic && graphic->isActiveAndEnabled() && graphic->raycastTarget() && graphic->Raycast(screen) &&
          InsideMasks(masks, canvas, screen)) {
        hits.push_back(graphic);
      }
    }
  }
  const Mask* mask = o.GetComponent<Mask>();
  const bool masking = mask && mask->isActiveAndEnabled() && o.GetComponent<RectTransform>();
  if (masking) masks.push_back(o.GetComponent<RectTransform>());
  for (const auto& child : o.childObjects()) RaycastTree(*child, canvas, screen, blocks, masks, hits);
  if (masking) masks.pop_back();
}

// Whether the groups above a separately sorted canvas let the pointer through.
bool AncestorsBlock(const GameObject& o) {
  const GameObject* p = o.parentObject();
  return !p || CanvasGroup::CombinedBlocksRaycasts(*p);
}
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

void UISystem::Raycast(Vector2 screenPoint, std::vector<Graphic*>& hits) {
  hits.clear();
  const auto sorted = SortedCanvases();
  std::vector<RectTransform*> masks;
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
    Canvas* c = *it;
    scratch_.clear();
    masks.clear();
    RaycastTree(c->gameObject(), *c, screenPoint, AncestorsBlock(c->gameObject()), masks, scratch_);
    hits.insert(hits.end(), scratch_.rbegin(), scratch_.rend());
  }
}

}  // namespace engine
