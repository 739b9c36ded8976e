/*
 * Registers the builders that turn pooled template names into visible objects. Views made for
 * particular names are registered first, and the loops over PoolManager's lists then give the
 * names still free a tinted placeholder, which takes its colour from the root object's name. The
 * object list also draws on the capsule group table, so rows that are not loaded when registration
 * runs get no placeholder from it.
 */
#include "app/PoolTemplates.h"

#include <string>
#include <vector>

#include "app/LocalizeManager.h"
#include "app/PoolManager.h"
#include "app/ResourceManager.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/cells/CellTemplates.h"
#include "ui/widgets/PopoverWidgetTemplates.h"
#include "ui/widgets/WorldUIProgress.h"
#include "ui/widgets/WorldUIText.h"

namespace {

// A placeholder colour per template family, so that each kind reads apart on screen.
engine::Color FamilyColor(const std::string& name) {
  // The first match decides. "Cell" may stand anywhere in the name, while the other marks count
  // only at its start, as rfind with position 0 looks nowhere else: "ToastUI_Icon" gets the dark
  // tint, but "MergeToastUI" falls through to the last colour.
  if (name.find("Cell") != std::string::npos) return {0.20f, 0.27f, 0.36f, 0.95f};
  if (name.rfind("Toast", 0) == 0 || name.rfind("Noti", 0) == 0) return {0.10f, 0.10f, 0.12f, 0.85f};
  if (name.rfind("Fx_", 0) == 0) return {1.0f, 0.85f, 0.35f, 0.9f};
  return {0.35f, 0.55f, 0.75f, 0.9f};
}

const std::shared_ptr<engine::Sprite>& PlaceholderSprite() {
  // Created on the first call and shared by the placeholders built after it.
  static const std::shared_ptr<engine::Sprite> sprite =
      engine::Sprite::Create("pool_placeholder", engine::Graphic::WhiteTexture(), {0.5f, 0.5f}, 4.0f);
  return sprite;
}

// A screen-UI view: a tinted panel with its name as a label.
void BuildUIView(engine::GameObject& root) {
  engine::RectTransform* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({300, 120});
  auto* image = root.AddComponent<engine::Image>();
  image->SetColor(FamilyColor(root.name()));
  engine::GameObject* label = engine::GameObject::Create("Label", &root.transform());
  // Anchors from (0,0) to (1,1) with no extra size or offset stretch the label over the whole
  // panel, whatever size that is given.
  label->AddComponent<engine::RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* text = label->AddComponent<engine::Text>();
  text->SetText(root.name());
  text->SetFontSize(28);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
}

// The level-up burst: a star behind a "LEVEL UP" caption ("Effect_LevelUp"), gone again after its second.
void BuildLevelUpEffect(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({420, 260});
  // Sets only the length of the wait; the timer runs once StartRelease is called. The object goes
  // back to the UI pool, which fits because "Fx_LevelUP" is one of the UI keys.
  root.AddComponent<AutoRelease>()->_lifeTime = 1.0f;
  engine::GameObject* star = engine::GameObject::Create("Star", &root.transform());
  star->AddComponent<engine::RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {240, 240}, {0, 0});
  auto* image = star->AddComponent<engine::Image>();
  // Looked up while the template is being built, so the star has no sprite if ResourceManager has
  // not indexed its atlases by then.
  image->SetSprite(ResourceManager::GetSprite("star_icon"));
  image->SetColor({1.0f, 0.9f, 0.45f, 0.85f});
  image->SetRaycastTarget(false);
  engine::GameObject* label = engine::GameObject::Create("Label", &root.transform());
  label->AddComponent<engine::RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* text = label->AddComponent<engine::Text>();
  auto* caption = label->AddComponent<LocalizeText>();
  // The key and the target text are set first, since Localize takes no arguments and has to find
  // both in the component.
  caption->_key = "Effect_LevelUp";
  caption->SetText(text);
  caption->Localize();
  text->SetFontSize(56);
  text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
}

// A world object or an effect: a small tinted square.
void BuildWorldObjectView(engine::GameObject& root) {
  auto* renderer = root.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(PlaceholderSprite());
  renderer->SetColor(FamilyColor(root.name()));
}

// Leaves a view that already has the name in place, so the order of the calls in
// RegisterPoolTemplates decides which view a name gets.
void RegisterIfAbsent(const std::string& name, const engine::TemplateBuilder& builder) {
  if (!engine::Templates::Exists(name)) engine::Templates::Register(name, builder);
}

}  // namespace

void RegisterPoolTemplates() {
  using Kind = PoolManager::Kind;
  // The cells that have their own views; the other UI keys get the placeholder panel.
  CellTemplates::Register();
  // Has to come before the loop over the UI list, which contains this name too: the loop then
  // finds it taken and does not put the plain panel there.
  engine::Templates::Register("Fx_LevelUP", BuildLevelUpEffect);
  RegisterPopoverWidgetTemplates();
  for (const PoolData& d : PoolManager::DefaultSpawnList(Kind::Obj))
    RegisterIfAbsent(d.Name(), BuildWorldObjectView);
  for (const PoolData& d : PoolManager::DefaultSpawnList(Kind::UI)) RegisterIfAbsent(d.Name(), BuildUIView);
  // The world-space widgets have their own views already.
  RegisterWorldUITextTemplates();
  RegisterWorldUIProgressTemplates();
  // Uses the fixed names alone, not the default spawn list, so effect names that come from table
  // rows get no square here.
  for (const std::string& name : PoolManager::FixedKeys(Kind::Effect))
    RegisterIfAbsent(name, BuildWorldObjectView);
}
