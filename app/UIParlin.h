#pragma once
#ifdef DEV
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Singletons.h"

namespace Parlin {

class Console;

// One completion row of the panel.
class UIParlinHelp : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> helpText;
  void Show(const std::string& help, int fontSize);
  void Hide();
  // Puts the row's text and a space into the input field and hides every row.
  void SetHelpToInputField();
};

// The console's panel: a body that slides down from the top with the typed lines, the log tail, an input
// field and a column of completion rows. Every operation returns the panel, so that calls chain.
class UIParlin : public Tamborel::MonoSingletonDontDestory<UIParlin> {
 public:
  engine::Ref<engine::RectTransform> Inner;
  engine::Ref<engine::Text> historyText;
  engine::Ref<engine::Text> logText;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::RectTransform> helpWindow;
  std::vector<engine::Ref<UIParlinHelp>> helpList;

  // Builds the plain panel under a screen canvas on `root` (scene data).
  static UIParlin* Build(engine::GameObject& root);

  float GetConsoleHeight() const;
  UIParlin& Show();
  UIParlin& Hide();
  UIParlin& SwitchUI(bool isOpen);
  UIParlin& SwitchUI();
  bool IsShow() const;
  UIParlin& AddTextHistory(const std::string& text);
  std::string GetInput() const;
  UIParlin& SetInputField(const std::string& text, bool isSpace);
  UIParlin& ClearInputField();
  UIParlin& SetCursorInputField(int position);
  UIParlin& SetFontSize(int fontSize);
  UIParlin& AddHelp(int index, const std::string& help);
  UIParlin& ClearHelp();
  UIParlin& HighlightHelp(int index);
  UIParlin& SetLog(const std::string& text);
  void OnValueChanged();
  void OnSubmit();

 protected:
  void OnDestroy() override;

 private:
  engine::Tween _slide;
};

// The console with its plain panel on one object that survives scene loads.
Console* CreateDeveloperConsole();

}  // namespace Parlin
#endif
