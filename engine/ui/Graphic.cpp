/*
 * Draws coloured or textured rectangles on a canvas, whole or partly filled, and answers whether a
 * screen point hits them. Drawing goes from the local rect through a mapping fitted to the canvas
 * to device pixels, and ends as one indexed triangle list. Hit testing runs the other way, from
 * screen through world to local space. The target list in UISystem is kept in step with both the
 * enabled state and the raycast flag.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// rectTransform() dereferences its lookup unchecked, so the component has to exist before any
// other method runs.
void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Graphic::OnEnable() {
  if (raycastTarget_) UISystem::Get().AddRaycastTarget(this);
}

// Off the target list; without an engine (shutting down) there is no list left to leave.
void Graphic::LeaveRaycastTargets() {
  if (!Engine::HasCurrent()) return;
  if (auto* ui = Engine::Current().FindService<UISystem>()) ui->RemoveRaycastTarget(this);
}

void Graphic::OnDisable() {
  LeaveRaycastTargets();
}

// Teardown disables first; this only guards a graphic freed without that (the engine shutting down).
Graphic::~Graphic() {
  LeaveRaycastTargets();
}

void Graphic::SetRaycastTarget(bool v) {
  // An unchanged value stops here, so an enabled graphic is not added to the list twice.
  if (v == raycastTarget_) return;
  raycastTarget_ = v;
  // While disabled only the flag changes; OnEnable reads it later and joins the list then.
  if (!isActiveAndEnabled()) return;
  if (v) {
    UISystem::Get().AddRaycastTarget(this);
  } else {
    LeaveRaycastTargets();
  }
}

RectTransform& Graphic::rectTransform() const {
  return *GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  // A disabled canvas does not end the walk: the search goes on to the ancestors above it, and
  // gives null past the root.
  for (const GameObject* o = &gameObject(); o; o = o->parentObject()) {
    if (auto* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  const Canvas* c = canvas();
  Vector3 world;
  if (!c || !c->ScreenToWorld(screenPoint, world)) return false;
  RectTransform& rt = rectTransform();
  // Sync comes before both the transform and the rect are read; keep that order.
  rt.Sync();
  const Vector3 local = transform().InverseTransformPoint(world);
  const Rect r = rt.rect();
  // The bounds are inclusive, so a point on an edge shared by two rects hits both.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 Graphic::preferredSize() const {
  return rectTransform().rect().size();
}

bool Graphic::LocalMapping(const UIDrawContext& context, LocalToDevice& out) const {
  if (!context.canvas) return false;
  const Transform& t = transform();
  Vector2 o, x, y;
  // Subtracting the mapped origin turns the two unit points into axes. If (0,0) lands on (100,50)
  // and (1,0) on (102,50), axisX is (2,0) and local (10,0) maps to (120,50).
  if (!context.canvas->WorldToDevice(t.TransformPoint({0, 0, 0}), o) ||
      !context.canvas->WorldToDevice(t.TransformPoint({1, 0, 0}), x) ||
      !context.canvas->WorldToDevice(t.TransformPoint({0, 1, 0}), y)) {
    return false;
  }
  out = {o, x - o, y - o};
  return true;
}

const std::shared_ptr<Texture>& Graphic::WhiteTexture() {
  static const std::shared_ptr<Texture> white = [] {
    auto t = Texture::Create(1, 1, "ui-white");
    t->SetPixel(0, 0, Color32(255, 255, 255, 255));
    return t;
  }();
  return white;
}

void Image::SetFillAmount(float v) {
  fillAmount_ = Mathf::Clamp01(v);
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  const float perUnit = sprite_->pixelsPerUnit() > 0 ? sprite_->pixelsPerUnit() : 100.0f;
  // A sprite 200 pixels wide at 50 pixels per unit gives k = 2 and a width of 400.
  const float k = 100.0f / perUnit;
  RectTransform& rt = rectTransform();
  // With both anchors at one point the size delta is the whole size, not an addition to a
  // stretched span.
  rt.SetAnchorMax(rt.anchorMin());
  rt.SetSizeDelta({sprite_->rect().width * k, sprite_->rect().height * k});
}

namespace {
// A point of the rect given in normalised coordinates (0..1 from the bottom-left).
struct Corner {
  float u, v;
};

// The point where a ray from the centre of the unit square at `degrees` clockwise from up meets its edge.
Corner EdgePoint(float degrees) {
  const float rad = degrees * Mathf::Deg2Rad;
  const float dx = std::sin(rad), dy = std::cos(rad);
  // The larger component reaches the edge first. At 45 degrees both are 0.707, so t is 0.707 and
  // the point is the corner (1,1). That component is never below 0.707, so the division cannot hit
  // zero.
  const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}
}  // namespace

void Image::Draw(const UIDrawContext& context) {
  if (type_ == Type::Filled && fillAmount_ <= 0.0f) return;
  LocalToDevice map;
  if (!LocalMapping(context, map)) return;
  const Rect r = rectTransform().rect();

  const Texture* texture = WhiteTexture().get();
  Rect src{0, 0, 1, 1};
  if (sprite_ && sprite_->texture()) {
    texture = sprite_->texture().get();
    src = sprite_->rect();
  }
  Color c = color_ * tint_;
  BlendMode blend = BlendMode::Alpha;
  if (material_) {
    c = c * material_->color();
    if (material_->shader() == "UI/GreyScale") texture = texture->Greyscale().get();
    if (material_->shader() == "Sprites/Additive") blend = BlendMode::Additive;
  }
  c.a *= context.alpha;
  if (c.a <= 0.0f) return;
  const Color32 vc(c);
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());

  auto vertex = [&](Corner k) {
    Vertex v;
    v.position = map({r.x + r.width * k.u, r.y + r.height * k.v});
    v.color = vc;
    // v is flipped because the source rect counts rows from the top of the texture. Taking uv from
    // the same corner as the position crops a partial fill instead of squeezing the picture.
    v.uv = {(src.x + src.width * k.u) / tw, (src.y + src.height * (1.0f - k.v)) / th};
    return v;
  };

  std::vector<Vertex> vertices;
  std::vector<int> indices;
  auto quad = [&](Corner lo, Corner hi) {
    vertices = {vertex({lo.u, hi.v}), vertex({hi.u, hi.v}), vertex({hi.u, lo.v}), vertex({lo.u, lo.v})};
    indices = {0, 1, 2, 0, 2, 3};
  };

  const float f = type_ == Type::Filled ? fillAmount_ : 1.0f;
  if (type_ == Type::Simple || f >= 1.0f) {
    quad({0, 0}, {1, 1});
  } else if (fillMethod_ == FillMethod::Horizontal) {
    // Origin 1 keeps the right part: a fill of 0.25 spans u from 0.75 to 1. Other values fill from
    // the left.
    if (fillOrigin_ == 1) {
      quad({1 - f, 0}, {1, 1});
    } else {
      quad({0, 0}, {f, 1});
    }
  } else if (fillMethod_ == FillMethod::Vertical) {
    if (fillOrigin_ == 1) {
      quad({0, 1 - f}, {1, 1});
    } else {
      quad({0, 0}, {1, f});
    }
  } else {
    // A fan from the centre over the swept angle, with the square's corners inside the sweep added so
    // the edges stay straight.
    static constexpr float kStart[4] = {180.0f, 90.0f, 0.0f, 270.0f};  // bottom, right, top, left
    const float start = kStart[std::clamp(fillOrigin_, 0, 3)];
    const float sweep = 360.0f * f * (fillClockwise_ ? 1.0f : -1.0f);
    std::vector<float> angles{start};
    // Listing the corner angles over two turns each way covers any start plus a sweep in either
    // direction. Start 180 with a clockwise half fill sweeps to 360 and picks up 225 and 315.
    for (float corner = 45.0f; corner < 720.0f + 45.0f; corner += 90.0f) {
      for (float a : {corner, corner - 720.0f}) {
        const float rel = a - start;
        if (sweep > 0 ? (rel > 0 && rel < sweep) : (rel < 0 && rel > sweep)) angles.push_back(a);
      }
    }
    angles.push_back(start + sweep);
    // Corners were collected out of order; the fan needs them in sweep direction.
    std::sort(angles.begin(), angles.end(), [&](float a, float b) { return sweep > 0 ? a < b : a > b; });
    vertices.push_back(vertex({0.5f, 0.5f}));
    for (float a : angles) vertices.push_back(vertex(EdgePoint(a)));
    // Vertex 0 is the centre. The fan is left open, since a full fill has already been drawn as a
    // quad.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
      indices.insert(indices.end(), {0, i, i + 1});
    }
  }
  context.graphics->DrawTriangles(texture, vertices, indices, blend);
}

}  // namespace engine
