#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

class Canvas;
class Graphics2D;
class Material;
class RectTransform;
class Sprite;
class Texture;

// Maps local points of one element to device pixels. Interface transforms are affine (overlays, and
// world canvases under the orthographic camera), so three points fix the mapping.
struct LocalToDevice {
  Vector2 origin, axisX, axisY;
  Vector2 operator()(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
};

// What a graphic needs while it draws.
struct UIDrawContext {
  Graphics2D* graphics = nullptr;
  Canvas* canvas = nullptr;
  float alpha = 1.0f;  // the combined canvas-group alpha
};

// Something drawn on a canvas inside its rect transform, and (when it is a raycast target) something the
// pointer can hit. The drawn colour is color() times the tint set by a control's state. While it is
// enabled and a raycast target it is on the interface system's list of targets, which is all the
// pointer's raycast looks at; a subclass that overrides OnEnable/OnDisable calls the base.
class Graphic : public Behaviour {
 public:
  ~Graphic() override;
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // A control's state colour, multiplied with color() (buttons set it).
  Color tintColor() const { return tint_; }
  void SetTintColor(Color c) { tint_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v);
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

  RectTransform& rectTransform() const;
  // The nearest enabled canvas above (or on) this object.
  Canvas* canvas() const;
  // Whether a screen point lies inside the rect (masks and groups are checked by the raycaster).
  virtual bool Raycast(Vector2 screenPoint) const;
  // The size a layout gives this element when it controls child size (default: the current size).
  virtual Vector2 preferredSize() const;

  // Draws this graphic (the canvas calls it in hierarchy order).
  virtual void Draw(const UIDrawContext& context) = 0;

  bool LocalMapping(const UIDrawContext& context, LocalToDevice& out) const;
  // White 1x1, for graphics without a sprite.
  static const std::shared_ptr<Texture>& WhiteTexture();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
  std::shared_ptr<Material> material_;

 private:
  friend class UISystem;
  void LeaveRaycastTargets();
  size_t raycastSlot_ = 0;  // this graphic's place in the interface system's target list while on it
};

// A sprite (or a plain colour without one) stretched over the rect, or partly filled.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial360: Bottom 0, Right 1, Top 2, Left 3.
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int v) { fillOrigin_ = v; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }
  // Sizes the rect to the sprite's pixels (at 100 sprite pixels per unit, one pixel per canvas unit).
  void SetNativeSize();

  void Draw(const UIDrawContext& context) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
};

// Clips its children (and the pointer) to its rect. With showMaskGraphic off, the graphic on the mask's
// own object is not drawn.
class Mask : public Behaviour {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
