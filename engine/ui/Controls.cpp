/*
 * Turns pointer events, polled keys and calls from code into control state, tints and events.
 * Selectable keeps hover and press flags, and RefreshState reduces them to one state and tints the
 * target graphic when that state changes. Slider passes new values through Set, which clamps,
 * moves the rects and then notifies; pointer positions reach it as a fraction from 0 to 1.
 * InputField edits in Update while it is focused and still the event system's selected object. Its
 * text is stored as UTF-8 bytes while the caret and the limit count code points, so edits convert
 * between the two.
 */
#include "engine/ui/Controls.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// --- Selectable ----------------------------------------------------------------------------------------

void Selectable::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  // A graphic assigned before Awake is kept; otherwise the one on this object is tinted.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  RefreshState(true);
}

void Selectable::OnDisable() {
  // A disabled component gets no pointer events, so an exit or release would not reach it; the
  // flags are dropped here instead.
  hovered_ = pressed_ = false;
  // Makes the next RefreshState apply its tint even if the state equals the last one shown, since
  // the tint is reset to white below.
  shownOnce_ = false;
  if (Graphic* g = targetGraphic()) g->SetTintColor(Color::white());
}

void Selectable::Update() {
  // Polled each frame because a change in a canvas group above or in the event system's selection
  // does not call this control.
  RefreshState(false);
}

void Selectable::SetInteractable(bool v) {
  interactable_ = v;
  if (!v) pressed_ = false;
  RefreshState(false);
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::CombinedInteractable(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* g) {
  targetGraphic_ = g;
  shownOnce_ = false;
  RefreshState(true);
}

// The order of the tests is the priority: a control that is both selected and hovered reports
// Selected, and a press outranks both. A press also outlasts the pointer leaving, as OnPointerExit
// clears only the hover flag.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (auto* es = Engine::Current().FindService<EventSystem>();
      es && es->currentSelectedGameObject() == &gameObject()) {
    return SelectionState::Selected;
  }
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
  const SelectionState s = currentSelectionState();
  if (shownOnce_ && s == shown_) return;
  shown_ = s;
  shownOnce_ = true;
  DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  // The tint switches at once whatever `instant` says; the flag is there for overrides that
  // animate.
  Graphic* g = targetGraphic();
  if (!g) return;
  switch (state) {
    case SelectionState::Normal:
      g->SetTintColor(colors_.normalColor);
      break;
    case SelectionState::Highlighted:
      g->SetTintColor(colors_.highlightedColor);
      break;
    case SelectionState::Pressed:
      g->SetTintColor(colors_.pressedColor);
      break;
    case SelectionState::Selected:
      g->SetTintColor(colors_.selectedColor);
      break;
    case SelectionState::Disabled:
      g->SetTintColor(colors_.disabledColor);
      break;
  }
}

void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  RefreshState(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  RefreshState(false);
}
void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != 0 || !IsInteractable()) return;
  pressed_ = true;
  RefreshState(false);
}
void Selectable::OnPointerUp(PointerEventData& e) {
  // Interactability is not tested here, so a control that became non-interactable through a group
  // during the press still drops its pressed flag.
  if (e.button != 0) return;
  pressed_ = false;
  RefreshState(false);
}

// --- Button --------------------------------------------------------------------------------------------

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != 0) return;
  Click();
}

void Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick_.Invoke();
}

// --- Slider --------------------------------------------------------------------------------------------

void Slider::SetMinValue(float v) {
  min_ = v;
  // Setting the value again pulls it into the new range and raises the event if it moved: with
  // value 2 and max 10, a new min of 5 gives 5.
  Set(value_, true);
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
  whole_ = v;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  // An empty range has no meaningful fraction and would divide by zero, so it counts as the left
  // end.
  if (Mathf::Approximately(min_, max_)) return 0.0f;
  return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float v) {
  SetValue(Mathf::Lerp(min_, max_, v));
}

void Slider::Set(float v, bool notify) {
  // The bounds are ordered first because std::clamp-style limits need low before high; min 10 and
  // max 0 still clamp to 0..10.
  float clamped = Mathf::Clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (whole_) clamped = std::round(clamped);
  const bool changed = clamped != value_;
  value_ = clamped;
  // Runs even when the value is unchanged, because a new bound moves the fraction: value 5 in
  // 0..10 shows at 0.5, but at 0.25 once max is 20. It comes before the event, so listeners see
  // value and visuals in agreement.
  UpdateVisuals();
  if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::SetFillRect(RectTransform* r) {
  fill_ = r;
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
  handle_ = r;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  if (RectTransform* f = fill_.get()) {
    // Only the horizontal anchors are driven; the vertical ones keep their layout. At a fraction
    // of 0.25 the fill spans 0 to 0.25 of its parent, and both handle anchors sit at 0.25.
    f->SetAnchorMin({0, f->anchorMin().y});
    f->SetAnchorMax({n, f->anchorMax().y});
  }
  if (RectTransform* h = handle_.get()) {
    h->SetAnchorMin({n, h->anchorMin().y});
    h->SetAnchorMax({n, h->anchorMax().y});
  }
}

RectTransform* Slider::DragArea() const {
  // Anchors are fractions of the parent rect, so the pointer is measured against the parent. The
  // handle itself would not do, as it moves with the value.
  if (RectTransform* h = handle_.get(); h && h->parentRect()) return h->parentRect();
  if (RectTransform* f = fill_.get(); f && f->parentRect()) return f->parentRect();
  return GetComponent<RectTransform>();
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
  RectTransform* area = DragArea();
  if (!area) return;
  Canvas* canvas = nullptr;
  // Finds the nearest enabled canvas at or above the area; its render mode decides how screen
  // points become world points.
  for (GameObject* o = &area->gameObject(); o && !canvas; o = o->parentObject()) {
    if (auto* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) canvas = c;
  }
  Vector3 world;
  if (!canvas || !canvas->ScreenToWorld(e.position, world)) return;
  area->GetWorldCorners();  // places the area before reading it
  const Vector3 local = area->transform().InverseTransformPoint(world);
  const Rect r = area->rect();
  if (r.width <= 0) return;
  // Measured from the left edge, so the pivot does not matter: with xMin -100, width 200 and local
  // x 50 the fraction is 150 / 200 = 0.75. Pointers beyond the ends give 0 or 1.
  SetNormalizedValue(Mathf::Clamp01((local.x - r.xMin()) / r.width));
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // The value jumps to the pressed point at once, without waiting for the drag threshold.
  if (e.button == 0 && IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button == 0 && IsInteractable()) UpdateFromPointer(e);
}

// --- InputField ----------------------------------------------------------------------------------------

namespace {
// Byte index where the given code point starts, found by stepping over continuation bytes
// (10xxxxxx). In "aéb" (4 bytes) code point 2 starts at byte 3. Counts past the end give the size,
// and zero or less gives 0.
size_t ByteOffset(const std::string& s, int codePoints) {
  size_t i = 0;
  for (int n = 0; i < s.size() && n < codePoints; ++n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}
int CodePoints(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = g;
}

void InputField::SetTextComponent(Text* t) {
  textComponent_ = t;
  ShowText();
}

void InputField::SetText(std::string t) {
  // Cutting comes before the comparison, so with limit 3 and text "abc", setting "abcd" changes
  // nothing and raises no event. The cut falls on a code point boundary. A limit of 0 means
  // unlimited.
  if (limit_ > 0 && CodePoints(t) > limit_) t.resize(ByteOffset(t, limit_));
  if (t == text_) return;
  text_ = std::move(t);
  caret_ = CodePoints(text_);
  Changed(true);
}

void InputField::SetTextWithoutNotify(std::string t) {
  text_ = std::move(t);
  caret_ = CodePoints(text_);
  Changed(false);
}

void InputField::SetCaretPosition(int p) {
  caret_ = std::clamp(p, 0, CodePoints(text_));
}

void InputField::Changed(bool notify) {
  ShowText();
  if (notify) onValueChanged_.Invoke(text_);
}

void InputField::ShowText() {
  if (Text* t = textComponent_.get()) {
    // Rich text is turned off so that typed markup shows as plain characters.
    t->SetSupportRichText(false);
    t->SetText(text_);
  }
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // Counted even when the field is already focused, so Update can tell that a submit listener
  // asked for the focus again.
  ++activations_;
  focused_ = true;
  caret_ = CodePoints(text_);
  EventSystem::Get().SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  EndEdit();
  auto* es = Engine::Current().FindService<EventSystem>();
  // Checked after EndEdit because an onEndEdit listener may have selected another object, whose
  // selection must stay.
  if (es && es->currentSelectedGameObject() == &gameObject()) es->SetSelectedGameObject(nullptr);
}

void InputField::EndEdit() {
  // Cleared before the event, so a listener that calls DeactivateInputField returns early and the
  // end is raised once.
  focused_ = false;
  onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button == 0) ActivateInputField();
}

void InputField::OnDisable() {
  // Must end the edit here, since a disabled field no longer gets the Update that would notice the
  // lost focus.
  if (focused_) DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  auto* es = Engine::Current().FindService<EventSystem>();
  if (!es || es->currentSelectedGameObject() != &gameObject() || !IsInteractable()) {
    EndEdit();  // focus went elsewhere
    return;
  }
  std::string edited = text_;
  int caret = std::clamp(caret_, 0, CodePoints(edited));
  for (char c : Input::inputString()) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;  // control characters come as keys
    // Only the first byte of a character is tested against the limit; continuation bytes of one
    // already admitted must still go in. The rest of the frame's input is dropped.
    if (limit_ > 0 && (static_cast<unsigned char>(c) & 0xC0) != 0x80 && CodePoints(edited) >= limit_) break;
    const size_t at = ByteOffset(edited, caret);
    edited.insert(at, 1, c);
    // The caret moves past a character once its last byte is in.
    const size_t next = at + 1;
    if (next >= edited.size() || (static_cast<unsigned char>(edited[next]) & 0xC0) != 0x80) ++caret;
  }
  if (Input::GetKeyDown(KeyCode::Backspace) && caret > 0) {
    // Erases a whole code point: in "aé" with the caret at 2 the range is bytes 1 to 3, both bytes
    // of the last character.
    const size_t from = ByteOffset(edited, caret - 1), to = ByteOffset(edited, caret);
    edited.erase(from, to - from);
    --caret;
  }
  if (Input::GetKeyDown(KeyCode::Delete) && caret < CodePoints(edited)) {
    const size_t from = ByteOffset(edited, caret), to = ByteOffset(edited, caret + 1);
    edited.erase(from, to - from);
  }
  if (Input::GetKeyDown(KeyCode::LeftArrow)) caret = std::max(0, caret - 1);
  if (Input::GetKeyDown(KeyCode::RightArrow)) caret = std::min(CodePoints(edited), caret + 1);
  if (Input::GetKeyDown(KeyCode::Home)) caret = 0;
  if (Input::GetKeyDown(KeyCode::End)) caret = CodePoints(edited);
  caret_ = caret;
  // Compared once after all edits, so a frame with several keystrokes raises one change event, and
  // one that ends with the same text raises none.
  if (edited != text_) {
    text_ = std::move(edited);
    Changed(true);
  }
  if (Input::GetKeyDown(KeyCode::Return)) {
    const uint64_t activations = activations_;
    onSubmit_.Invoke(text_);
    // An unchanged count means no listener reactivated the field, so submitting ends the edit.
    if (activations_ == activations) DeactivateInputField();
  } else if (Input::GetKeyDown(KeyCode::Escape)) {
    DeactivateInputField();
  }
}

}  // namespace engine
