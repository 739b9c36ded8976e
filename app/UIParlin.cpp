/*
 * In DEV builds, creates a drop-down console panel entirely in code and passes its input on to the
 * console object. Building leaves the panel inactive; showing activates it and slides it down from
 * above the screen, and hiding deactivates it only when the slide back up has ended. Both
 * directions share one tween, so each kills the previous slide before starting its own. Most
 * operations return the panel so that calls can be chained, and they tolerate missing widgets.
 */
#ifdef DEV
#include "app/UIParlin.h"

#include <algorithm>

#include "app/ParlinConsole.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UITweens.h"

namespace Parlin {

namespace {

constexpr int kFontSize = 30;
constexpr int kHelpRows = 6;

engine::RectTransform* Rect(engine::GameObject& o, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            engine::Vector2 size, engine::Vector2 pos) {
  auto* rect = o.AddComponent<engine::RectTransform>();
  rect->SetPlacement(anchorMin, anchorMax, size, pos);
  return rect;
}

// Creates a child with its own text. The negative size insets the text, making it 20 units
// narrower and 10 shorter than the area its anchors span.
engine::Text* AddText(engine::GameObject& parent, const char* name, engine::Vector2 anchorMin,
                      engine::Vector2 anchorMax, engine::TextAnchor alignment) {
  engine::GameObject* o = engine::GameObject::Create(name, &parent.transform());
  Rect(*o, anchorMin, anchorMax, {-20, -10}, {0, 0});
  auto* text = o->AddComponent<engine::Text>();
  text->SetFontSize(kFontSize);
  text->SetAlignment(alignment);
  // Keeps the text from catching pointer hits meant for what lies behind it, such as the input
  // field.
  text->SetRaycastTarget(false);
  return text;
}

}  // namespace

UIParlin* UIParlin::Build(engine::GameObject& root) {
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(30000);  // above every screen of the game
  root.AddComponent<engine::RectTransform>();

  engine::GameObject* inner = engine::GameObject::Create("Inner", &root.transform());
  auto* innerRect = Rect(*inner, {0, 1}, {1, 1}, {0, 900}, {0, 0});
  // With the pivot on the top edge, position 0 hangs the 900-unit panel from the top of the screen
  // and positive offsets lift it out of view.
  innerRect->SetPivot({0.5f, 1});
  inner->AddComponent<engine::Image>()->SetColor({0.05f, 0.06f, 0.08f, 0.92f});

  auto* panel = root.AddComponent<UIParlin>();
  panel->Inner = innerRect;
  // History and help share the left half, split at 0.55 of the height, while the log fills the
  // right half down to 0.15, above the input field.
  panel->historyText = AddText(*inner, "History", {0, 0.55f}, {0.5f, 1}, engine::TextAnchor::UpperLeft);
  panel->logText = AddText(*inner, "Log", {0.5f, 0.15f}, {1, 1}, engine::TextAnchor::LowerLeft);
  panel->logText->SetSupportRichText(true);

  engine::GameObject* field = engine::GameObject::Create("Input", &inner->transform());
  Rect(*field, {0, 0}, {1, 0}, {-20, 80}, {0, 50});
  field->AddComponent<engine::Image>()->SetColor({0.16f, 0.18f, 0.22f, 1});
  engine::Text* inputText = AddText(*field, "Text", {0, 0}, {1, 1}, engine::TextAnchor::MiddleLeft);
  auto* input = field->AddComponent<engine::InputField>();
  input->SetTextComponent(inputText);
  panel->inputField = input;
  // The listeners look the panel up on each event instead of capturing a pointer, so an event with
  // no panel present is ignored.
  input->onValueChanged().AddListener([](const std::string&) {
    if (UIParlin* p = Instance()) p->OnValueChanged();
  });
  input->onSubmit().AddListener([](const std::string&) {
    if (UIParlin* p = Instance()) p->OnSubmit();
  });

  engine::GameObject* help = engine::GameObject::Create("Help", &inner->transform());
  panel->helpWindow = Rect(*help, {0, 0.1f}, {0.5f, 0.55f}, {0, 0}, {0, 0});
  for (int i = 0; i < kHelpRows; ++i) {
    engine::GameObject* row = engine::GameObject::Create("Help" + std::to_string(i), &help->transform());
    // Rows fill the window from the top in equal sixths: row 0 spans 0.833 to 1 and row 5 spans 0
    // to 0.167.
    const float top = 1.0f - static_cast<float>(i) / kHelpRows;
    Rect(*row, {0, top - 1.0f / kHelpRows}, {1, top}, {0, 0}, {0, 0});
    auto* rowHelp = row->AddComponent<UIParlinHelp>();
    rowHelp->helpText = AddText(*row, "Text", {0, 0}, {1, 1}, engine::TextAnchor::MiddleLeft);
    row->SetActive(false);
    // The position in this list is the index that AddHelp and HighlightHelp take.
    panel->helpList.emplace_back(rowHelp);
  }
  // Deactivated last, so the panel starts closed and the first toggle opens it.
  inner->SetActive(false);
  return panel;
}

// The distance the panel travels, a fifth more than its height: 900 units give 1,080, which puts
// it wholly above the screen edge.
float UIParlin::GetConsoleHeight() const {
  return Inner ? Inner->rect().height * 1.2f : 0.0f;
}

UIParlin& UIParlin::Show() {
  if (!Inner) return *this;
  Inner->gameObject().SetActive(true);
  Inner->SetAnchoredPosition({0, GetConsoleHeight()});
  // A closing slide left running would still deactivate the panel when it ended, hiding what was
  // just opened.
  _slide.Kill();
  _slide = engine::TweenAnchorPos(*Inner, {0, 0}, 0.5f).SetUpdate(true);
  if (inputField) inputField->ActivateInputField();
  return *this;
}

UIParlin& UIParlin::Hide() {
  if (!Inner) return *this;
  _slide.Kill();
  const engine::Ref<engine::RectTransform> inner = Inner;
  // The panel stays active until the slide ends so that the movement is visible. The callback
  // holds its own reference and tests it, because the object may be destroyed in the meantime.
  _slide = engine::TweenAnchorPos(*Inner, {0, GetConsoleHeight()}, 0.5f).SetUpdate(true).OnComplete([inner] {
    if (inner) inner->gameObject().SetActive(false);
  });
  if (inputField) inputField->DeactivateInputField();
  return *this;
}

UIParlin& UIParlin::SwitchUI(bool isOpen) {
  // Opening also empties the input and the help rows; closing leaves them as they are until the
  // next opening.
  if (isOpen) return Show().ClearInputField().ClearHelp();
  return Hide();
}

UIParlin& UIParlin::SwitchUI() {
  return SwitchUI(!(Inner && Inner->gameObject().activeSelf()));
}

// Stays true during the closing slide, since the object is deactivated only at its end.
bool UIParlin::IsShow() const {
  return Inner && Inner->gameObject().activeInHierarchy();
}

UIParlin& UIParlin::AddTextHistory(const std::string& text) {
  if (historyText) historyText->SetText(historyText->text() + "\n" + text);
  return *this;
}

std::string UIParlin::GetInput() const {
  return inputField ? inputField->text() : std::string();
}

UIParlin& UIParlin::SetInputField(const std::string& text, bool isSpace) {
  if (!inputField) return *this;
  inputField->SetText(isSpace ? text + " " : text);
  // Puts the caret behind the inserted text, including the added space, so typing continues from
  // there.
  inputField->SetCaretPosition(static_cast<int>(inputField->text().size()));
  inputField->ActivateInputField();
  return *this;
}

UIParlin& UIParlin::ClearInputField() {
  if (!inputField) return *this;
  inputField->SetText("");
  inputField->SetCaretPosition(0);
  inputField->ActivateInputField();
  return *this;
}

UIParlin& UIParlin::SetCursorInputField(int position) {
  if (!inputField) return *this;
  inputField->SetCaretPosition(position);
  inputField->ActivateInputField();
  return *this;
}

UIParlin& UIParlin::SetFontSize(int fontSize) {
  for (const auto& text : {historyText, logText}) {
    if (text) text->SetFontSize(fontSize);
  }
  if (inputField && inputField->textComponent()) inputField->textComponent()->SetFontSize(fontSize);
  // Switching off and showing again replays the opening slide, so a call on a closed panel also
  // opens it.
  if (Inner) Inner->gameObject().SetActive(false);
  return Show();
}

UIParlin& UIParlin::AddHelp(int index, const std::string& help) {
  // The sign is tested before the cast, since a negative index would become a huge unsigned one.
  // With the rows made by Build, 0 to 5 are valid and other indexes are ignored.
  if (index < 0 || static_cast<size_t>(index) >= helpList.size() || !helpList[static_cast<size_t>(index)])
    return *this;  // the plain panel has a fixed column of rows
  // Help follows the input text's current size, so a change made through SetFontSize reaches a row
  // the next time it is filled.
  const int size =
      inputField && inputField->textComponent() ? inputField->textComponent()->fontSize() : kFontSize;
  helpList[static_cast<size_t>(index)]->Show(help, size);
  return *this;
}

UIParlin& UIParlin::ClearHelp() {
  for (const auto& row : helpList) {
    if (row) row->Hide();
  }
  return *this;
}

// Colours one row yellow and resets the others to white, so an index matching no row, such as -1,
// clears the highlight.
UIParlin& UIParlin::HighlightHelp(int index) {
  for (size_t i = 0; i < helpList.size(); ++i) {
    if (!helpList[i] || !helpList[i]->helpText) continue;
    helpList[i]->helpText->SetColor(static_cast<int>(i) == index
                                        ? engine::Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f)
                                        : engine::Color::white());
  }
  return *this;
}

UIParlin& UIParlin::SetLog(const std::string& text) {
  // The panel shows the tail of the log buffer; the buffer itself is bounded by its auto-clear.
  constexpr size_t kShown = 3000;
  if (logText)
    logText->SetText(text.size() > kShown ? text.substr(text.find('<', text.size() - kShown)) : text);
  return *this;
}

void UIParlin::OnValueChanged() {
  // Input arriving while no console exists is dropped.
  if (Console* console = Console::singleton()) console->OnValueChanged();
}

void UIParlin::OnSubmit() {
  if (Console* console = Console::singleton()) console->OnSubmit();
}

void UIParlin::OnDestroy() {
  // Stops the slide before the panel it moves goes away, then lets the singleton base do its own
  // cleanup.
  _slide.Kill();
  MonoSingletonDontDestory<UIParlin>::OnDestroy();
}

void UIParlinHelp::Show(const std::string& help, int fontSize) {
  gameObject().SetActive(true);
  if (helpText) {
    helpText->SetText(help);
    helpText->SetFontSize(fontSize);
  }
}

void UIParlinHelp::Hide() {
  gameObject().SetActive(false);
}

void UIParlinHelp::SetHelpToInputField() {
  UIParlin* panel = UIParlin::Instance();
  if (!panel || !helpText) return;
  // Accepts a suggestion: its text replaces the whole input with a space added for the next word,
  // and the suggestions are then hidden.
  panel->SetInputField(helpText->text(), true).ClearHelp();
}

Console* CreateDeveloperConsole() {
  engine::GameObject* root = engine::GameObject::Create("DeveloperConsole");
  UIParlin::Build(*root);  // the panel's singleton base keeps the object across scene loads
  // Console is added once the panel is complete, on the same object, so the two share one
  // lifetime.
  return root->AddComponent<Console>();
}

}  // namespace Parlin
#endif
