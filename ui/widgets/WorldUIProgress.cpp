#include "ui/widgets/WorldUIProgress.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kFillName = "Fill";

engine::Image* AddImage(engine::GameObject& object, engine::Vector2 size, engine::Color color) {
  object.AddComponent<engine::RectTransform>()->SetSizeDelta(size);
  auto* image = object.AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

void BuildProgress(engine::GameObject& root, bool circle) {
  const engine::Vector2 size = circle ? engine::Vector2{0.6f, 0.6f} : engine::Vector2{1.0f, 0.12f};
  AddImage(root, size, {0.08f, 0.09f, 0.11f, 0.75f});
  engine::GameObject* fill = engine::GameObject::Create(kFillName, &root.transform());
  engine::Image* image = AddImage(*fill, size, {1.0f, 1.0f, 1.0f, 1.0f});
  image->SetType(engine::Image::Type::Filled);
  image->SetFillMethod(circle ? engine::Image::FillMethod::Radial360 : engine::Image::FillMethod::Horizontal);
}

}  // namespace

void WorldUIProgress::Awake() {
  if (engine::Transform* fill = transform().Find(kFillName))
    _fill = fill->gameObject().GetComponent<engine::Image>();
}

void WorldUIProgress::SetFillAmount(float amount) {
  if (engine::Image* fill = _fill.get()) fill->SetFillAmount(std::clamp(amount, 0.0f, 1.0f));
}

float WorldUIProgress::FillAmount() const {
  const engine::Image* fill = _fill.get();
  return fill ? fill->fillAmount() : 0.0f;
}

void WorldUIProgress::SetColor(engine::Color color) {
  if (engine::Image* fill = _fill.get()) fill->SetColor(color);
}

void WorldUIProgress::SetPosition(engine::Vector3 pos) {
  transform().SetPosition(pos);
}

void WorldUIProgressStar::Awake() {
  WorldUIProgress::Awake();
  if (engine::Transform* stars = transform().Find("Stars"))
    _stars = stars->gameObject().GetComponent<engine::Text>();
}

void WorldUIProgressStar::SetStar(int star) {
  _star = std::max(0, star);
  if (engine::Text* stars = _stars.get()) stars->SetText(std::string(static_cast<size_t>(_star), '*'));
}

void RegisterWorldUIProgressTemplates() {
  engine::Templates::Register("WorldUI_ProgressBar", [](engine::GameObject& root) {
    BuildProgress(root, false);
    root.AddComponent<WorldUIProgress>();
  });
  engine::Templates::Register("WorldUI_ProgressCircle", [](engine::GameObject& root) {
    BuildProgress(root, true);
    root.AddComponent<WorldUIProgress>();
  });
  engine::Templates::Register("WorldUI_ProgressBar_Star", [](engine::GameObject& root) {
    BuildProgress(root, false);
    engine::GameObject* stars = engine::GameObject::Create("Stars", &root.transform());
    auto* rect = stars->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({0.6f, 0.2f});
    stars->transform().SetLocalPosition({-0.75f, 0.0f, 0.0f});
    auto* text = stars->AddComponent<engine::Text>();
    text->SetFontSize(1);
    text->SetColor({1.0f, 0.85f, 0.2f, 1.0f});
    text->SetRaycastTarget(false);
    root.AddComponent<WorldUIProgressStar>();
  });
}
