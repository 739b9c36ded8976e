#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// A text box on the popover canvas beside a pressed element ("ToolTipUI"). It opens from the element
// toward the screen's centre and closes at the next press anywhere.
class ToolTipUI : public engine::Behaviour {
 public:
  // Places the tooltip at the target (its pivot chosen by the target's screen quadrant) and shows str;
  // nothing without a target or when the target's point cannot be brought onto the popover canvas.
  void ShowTooltip(const std::string& str, engine::RectTransform* targetRect);
  // Stops watching for presses and returns the tooltip to the UI pool.
  void Dispose();

  // Set by the template.
  engine::Ref<engine::Text> _tooltipText;

 protected:
  // A tooltip gathered by the pools stops watching: its next owner starts afresh.
  void OnDisable() override { _disposables.Clear(); }

 private:
  engine::CompositeDisposable _disposables;
};
