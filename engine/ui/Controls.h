#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class RectTransform;
class Text;

// Colours a control's target graphic takes in each state (multiplied with the graphic's own colour).
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the controls: interactable (combined with the canvas groups above), a target graphic tinted
// by state, and the pointer states that drive it.
class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // Interactable here and in every canvas group above.
  bool IsInteractable() const;
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* g);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; }
  SelectionState currentSelectionState() const;

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Shows a state (tints the target graphic); controls with their own look override it.
  virtual void DoStateTransition(SelectionState state, bool instant);
  void RefreshState(bool instant);

 private:
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  bool hovered_ = false;
  bool pressed_ = false;
  SelectionState shown_ = SelectionState::Normal;
  bool shownOnce_ = false;
};

// A control that raises onClick when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<>& onClick() { return onClick_; }
  void OnPointerClick(PointerEventData& e) override;
  // A click from code: raises onClick when the button is active and interactable.
  void Click();

 private:
  UIEvent<> onClick_;
};

// A value between min and max (whole numbers optionally) set by dragging along the fill area, with a fill
// rect and a handle that show it (left to right).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  float minValue() const { return min_; }
  void SetMinValue(float v);
  float maxValue() const { return max_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool v);
  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  UIEvent<float>& onValueChanged() { return onValueChanged_; }

  // The fill stretches from the left of its parent to the value; the handle sits at the value.
  void SetFillRect(RectTransform* r);
  void SetHandleRect(RectTransform* r);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override {}

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateFromPointer(const PointerEventData& e);
  RectTransform* DragArea() const;

  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  Ref<RectTransform> fill_, handle_;
  UIEvent<float> onValueChanged_;
};

// One line of editable text: focus by clicking it (or ActivateInputField), typed characters from the
// input module go in at the caret, Backspace/Delete/arrows/Home/End edit, Return submits, Escape ends.
// Submitting ends the edit and the focus, unless a submit listener activates the field again (a console
// that takes line after line): then it keeps the focus.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  const std::string& text() const { return text_; }
  // Sets the text and raises onValueChanged when it changed; the caret goes to the end.
  void SetText(std::string t);
  void SetTextWithoutNotify(std::string t);
  // Caret in characters (UTF-8 code points) from the start.
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int p);
  int characterLimit() const { return limit_; }
  void SetCharacterLimit(int n) { limit_ = n < 0 ? 0 : n; }
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* t);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g);

  UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
  UIEvent<const std::string&>& onSubmit() { return onSubmit_; }
  UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

  void OnPointerClick(PointerEventData& e) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Changed(bool notify);
  void ShowText();
  void EndEdit();

  std::string text_;
  int caret_ = 0;
  int limit_ = 0;
  bool focused_ = false;
  uint64_t activations_ = 0;  // ActivateInputField calls, to see one made by a submit listener
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  UIEvent<const std::string&> onValueChanged_, onSubmit_, onEndEdit_;
};

}  // namespace engine
