/*
 * Builds three pooled gauge widgets and drives them afterwards. A template callback lays out a
 * root with a track and a fill child, plus a star badge for one variant, and puts the component on
 * last. Awake then looks the children up by the names the builder gave them, so the names "Fill"
 * and "Star" must stay the same in both places. The setters work through the references found
 * there and do nothing when a reference is empty.
 */
#include "ui/widgets/WorldUIProgress.h"

#include <string>

#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/res/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void WorldUIProgress::Awake() {
  if (engine::Transform* fill = transform().Find("Fill"))
    _fill = fill->gameObject().GetComponent<engine::Image>();
}

void WorldUIProgress::SetFillAmount(float amount) {
  if (engine::Image* fill = _fill.get()) fill->SetFillAmount(amount);
}

// Without a fill image this gives 0, which a caller cannot tell from an empty bar.
float WorldUIProgress::FillAmount() const {
  const engine::Image* fill = _fill.get();
  return fill ? fill->fillAmount() : 0.0f;
}

void WorldUIProgress::SetColor(engine::Color color) {
  if (engine::Image* fill = _fill.get()) fill->SetColor(color);
}

// Moves the root, so the track, fill and badge follow as its children.
void WorldUIProgress::SetPosition(engine::Vector3 pos) {
  transform().SetPosition(pos);
}

void WorldUIProgressStar::Awake() {
  // The base has to bind its private fill reference first; without this call the fill amount and
  // colour setters would silently do nothing on a starred bar.
  WorldUIProgress::Awake();
  if (engine::Transform* star = transform().Find("Star"))
    StarImg = star->gameObject().GetComponent<engine::Image>();
}

void WorldUIProgressStar::SetStar(int star) {
  // The count is kept as given, even when no badge is bound: after SetStar(5), Star() returns 5
  // while the badge shows the empty picture.
  _star = star;
  // 1, 2 and 3 stars have their own badge; any other count shows the empty one.
  if (engine::Image* badge = StarImg.get()) badge->SetSprite(ResourceManager::GetSpriteByStar(star));
}

namespace {

engine::Image* AddImage(engine::GameObject& parent, const char* name, engine::Color color) {
  engine::GameObject* child = engine::GameObject::Create(name, &parent.transform());
  // Anchors from (0, 0) to (1, 1) with zero offsets stretch the child over its parent, so the size
  // set on the root alone sizes both track and fill.
  child->AddComponent<engine::RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* image = child->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

void BuildProgress(engine::GameObject& root, bool circle, bool star) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(circle ? engine::Vector2{0.6f, 0.6f}
                                                                  : engine::Vector2{1.2f, 0.18f});
  engine::Image* track = AddImage(root, "Track", {0.1f, 0.1f, 0.12f, 0.75f});
  engine::Image* fill = AddImage(root, "Fill", {0.35f, 0.85f, 0.45f, 1.0f});
  if (circle) {
    // The reload gauge is a disc that fills like a clock hand, never a square.
    if (!engine::Resources::HasLoader<engine::SpriteAtlas>()) engine::RegisterRenderResourceLoaders();
    const auto atlas = engine::Resources::Load<engine::SpriteAtlas>("UI/SceneAtlas");
    // Null when the atlas did not load, just as when it has no such sprite; both cases are handled
    // together below.
    const std::shared_ptr<engine::Sprite> disc = atlas ? atlas->GetSprite("disc") : nullptr;
    track->SetSprite(disc);
    fill->SetSprite(disc);
    // With no disc both images are switched off, so the gauge is invisible instead of a plain
    // rectangle.
    if (!disc) {
      track->gameObject().SetActive(false);
      fill->gameObject().SetActive(false);
    }
  }
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(circle ? engine::Image::FillMethod::Radial360 : engine::Image::FillMethod::Horizontal);
  if (star) {
    // The badge sits above the bar's left end, at the star sprites' 3:1 shape.
    engine::GameObject* badge = engine::GameObject::Create("Star", &root.transform());
    // Anchored to the bar's top left corner. The x offset 0.27 is half the width 0.54, so with a
    // centred pivot the badge starts flush with the bar's left end.
    badge->AddComponent<engine::RectTransform>()->SetPlacement({0, 1}, {0, 1}, {0.54f, 0.18f},
                                                               {0.27f, 0.12f});
    badge->AddComponent<engine::Image>()->SetRaycastTarget(false);
    // Added once "Fill" and "Star" exist, because Awake searches for them a single time.
    root.AddComponent<WorldUIProgressStar>();
  } else {
    root.AddComponent<WorldUIProgress>();
  }
}

}  // namespace

void RegisterWorldUIProgressTemplates() {
  engine::Templates::Register("WorldUI_ProgressBar",
                              [](engine::GameObject& root) { BuildProgress(root, false, false); });
  engine::Templates::Register("WorldUI_ProgressBar_Star",
                              [](engine::GameObject& root) { BuildProgress(root, false, true); });
  engine::Templates::Register("WorldUI_ProgressCircle",
                              [](engine::GameObject& root) { BuildProgress(root, true, false); });
}
