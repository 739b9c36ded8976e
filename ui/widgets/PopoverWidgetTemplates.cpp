/*
 * Builds the popover widgets in code instead of loading them as assets. Each registration pairs a
 * name with a builder, which gets a root object, adds rects, graphics and the widget's component
 * to it, and links the parts to the component's fields. Small helpers make the pictures, captions,
 * animators and the strip shared by the notices and the merge toast. Sprites and texts that depend
 * on the occasion are left for the widget to set when it is shown.
 */
#include "ui/widgets/PopoverWidgetTemplates.h"

#include <memory>
#include <string>
#include <type_traits>

#include "app/ResourceManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimatorBindings.h"
#include "ui/widgets/ArtifactUI.h"
#include "ui/widgets/FlowImage.h"
#include "ui/widgets/MergeToastUI.h"
#include "ui/widgets/NotiUI.h"
#include "ui/widgets/ToolTipUI.h"
#include "ui/widgets/TutorialFinger.h"

namespace {

// Slightly transparent, so a little of the scene shows through the panels.
const engine::Color kPanel{0.08f, 0.09f, 0.12f, 0.9f};
const engine::Color kEdge{0.45f, 0.75f, 1.0f, 1.0f};

// Raycasts are off so that a picture never takes a touch meant for something else. A graphic that
// must receive presses is therefore added directly, not through this helper.
engine::Image* Picture(engine::RectTransform& rect, engine::Color color = engine::Color::white()) {
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

// The anchors are fractions of the parent, so the caption's area follows the parent's size.
engine::Text* Caption(engine::Transform& parent, int fontSize, engine::Vector2 anchorMin,
                      engine::Vector2 anchorMax,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  auto* text = engine::RectTransform::CreateChild(parent, "Text", anchorMin, anchorMax)
                   ->gameObject()
                   .AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(alignment);
  text->SetRaycastTarget(false);
  return text;
}

// The loaders and bindings are registered before the load that relies on them. This runs for every
// animated widget built, so repeated registration has to be harmless. If the controller does not
// load, the animator is still returned, without a controller.
engine::Animator* AnimatorWith(engine::GameObject& root, const char* controllerPath) {
  engine::RegisterAnimationLoaders();
  engine::RegisterUIAnimatorBindings();
  auto* animator = root.AddComponent<engine::Animator>();
  if (auto controller = engine::Resources::Load<engine::AnimatorController>(controllerPath))
    animator->SetController(controller);
  return animator;
}

// A rounded dark strip that the notice's animation pops and fades; the body is what scales.
engine::RectTransform* NoticeStrip(engine::GameObject& root, engine::Vector2 size) {
  // The root keeps the strip's fixed size. The body stretches over it as a child, so scaling the
  // body leaves the size that a layout group sees unchanged.
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(size);
  // Turns off touches for everything under the root, so a strip never blocks the controls beneath
  // it.
  root.AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  engine::RectTransform* body = engine::RectTransform::CreateChild(root.transform(), "Body", {0, 0}, {1, 1});
  Picture(*body, kPanel);
  return body;
}

// Notice selects the component and, at compile time, which images are linked. The two flags only
// choose the text's margins, so they must agree with the type.
template <class Notice>
void RegisterNotice(const char* name, bool withUnit, bool withStar) {
  engine::Templates::Register(name, [withUnit, withStar](engine::GameObject& root) {
    engine::RectTransform* body = NoticeStrip(root, {860, 96});
    // On the 860 wide strip a unit notice's text starts at 0.14 * 860 = 120. The 80 wide unit icon
    // is centred at 0.07 * 860 = 60 and covers 20 to 100, which leaves a gap of 20 before the
    // text.
    const float left = withUnit ? 0.14f : 0.04f;
    const float right = withStar ? 0.78f : 0.96f;
    engine::Text* text = Caption(body->transform(), 40, {left, 0}, {right, 1});
    text->SetFontStyle(engine::Text::FontStyle::Bold);
    Notice* notice = root.AddComponent<Notice>();
    notice->_animator = AnimatorWith(root, "Anim/UI/Noti");
    notice->_text = text;
    // The branch must be resolved at compile time: plain NotiUI has no _unitImg, so an ordinary if
    // would not compile for it.
    if constexpr (!std::is_same_v<Notice, NotiUI>) {
      notice->_unitImg = Picture(*engine::RectTransform::CreateChild(body->transform(), "Unit", {0.07f, 0.5f},
                                                                     {0.07f, 0.5f}, {80, 80}));
    }
    // Only NotiUI_Unit declares _starImg. The badge's sprite is chosen in OnEnter from the star
    // count.
    if constexpr (std::is_same_v<Notice, NotiUI_Unit>) {
      notice->_starImg = Picture(*engine::RectTransform::CreateChild(body->transform(), "Star", {0.87f, 0.5f},
                                                                     {0.87f, 0.5f}, {160, 56}));
    }
  });
}

void RegisterMergeToast() {
  engine::Templates::Register("MergeToastUI", [](engine::GameObject& root) {
    engine::RectTransform* body = NoticeStrip(root, {560, 240});
    auto* toast = root.AddComponent<MergeToastUI>();
    // The pictures mirror each other about the middle of the 560 wide body: the unit is centred at
    // 0.27 * 560 = 151, the weapon at 0.73 * 560 = 409.
    toast->_unitImg = Picture(*engine::RectTransform::CreateChild(body->transform(), "Unit", {0.27f, 0.5f},
                                                                  {0.27f, 0.5f}, {180, 180}));
    // The plus sign is the same for every merge, so the toast keeps no link to it.
    Caption(body->transform(), 72, {0.4f, 0}, {0.6f, 1})->SetText("+");
    toast->_weaponImg = Picture(*engine::RectTransform::CreateChild(
        body->transform(), "Weapon", {0.73f, 0.5f}, {0.73f, 0.5f}, {180, 180}));
    toast->_animator = AnimatorWith(root, "Anim/UI/MergeToast");
  });
}

void RegisterFlowImage() {
  engine::Templates::Register("FlowImage", [](engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({72, 72});
    // The picture sits on the root itself, so moving or scaling the widget acts directly on the
    // icon.
    root.AddComponent<FlowImage>()->_iconImg = Picture(*rect);
  });
}

void RegisterArtifactIcon() {
  engine::Templates::Register("ArtifactUI", [](engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({96, 96});
    // Not made with Picture: the frame is the button's target and has to receive the press. The
    // icon above it ignores raycasts, so a press on the icon reaches the frame too.
    auto* frame = root.AddComponent<engine::Image>();
    frame->SetColor(kPanel);
    auto* icon = root.AddComponent<ArtifactUI>();
    icon->_iconImg = Picture(
        *engine::RectTransform::CreateChild(root.transform(), "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80}));
    auto* button = root.AddComponent<engine::Button>();
    button->SetTargetGraphic(frame);
    // The listener holds a Ref and tests it at each click, so a click does nothing once the
    // component is gone.
    const engine::Ref<ArtifactUI> self = icon;
    button->onClick().AddListener([self] {
      if (self) self->OnClickArtifact();
    });
  });
}

void RegisterTooltip() {
  engine::Templates::Register("ToolTipUI", [](engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({540, 220});
    Picture(*rect, {0.05f, 0.06f, 0.09f, 0.95f});
    Picture(*engine::RectTransform::CreateChild(root.transform(), "Edge", {0, 1}, {1, 1}, {0, 6}, {0, -3}),
            kEdge);
    // The margins come from the anchors: 0.05 * 540 = 27 at each side and 0.06 * 220 = 13 above
    // and below. Text starts at the upper left, so short tips do not float in the middle.
    engine::Text* text =
        Caption(root.transform(), 34, {0.05f, 0.06f}, {0.95f, 0.94f}, engine::TextAnchor::UpperLeft);
    root.AddComponent<ToolTipUI>()->_tooltipText = text;
  });
}

void RegisterTutorialFinger() {
  engine::Templates::Register("TutorialFinger", [](engine::GameObject& root) {
    // The catcher over the unit: clear, but it takes the press that it passes on.
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({220, 220});
    root.AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    // The hand is a child so that it can travel and be hidden while the catcher stays in place and
    // keeps receiving the touch.
    engine::RectTransform* hand =
        engine::RectTransform::CreateChild(root.transform(), "Hand", {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 120});
    // The hand ignores raycasts, so it cannot take the press from the catcher as it passes. Its
    // sprite is fetched while the template is being built.
    Picture(*hand, {1, 1, 1, 0.9f})->SetSprite(ResourceManager::GetSprite("ui_touch_point"));
    auto* finger = root.AddComponent<TutorialFinger>();
    finger->_moveRect = hand;
    finger->_animator = AnimatorWith(root, "Anim/UI/TutorialFinger");
  });
}

}  // namespace

// The names are the keys the widgets are requested by, so renaming one means changing its users
// too.
void RegisterPopoverWidgetTemplates() {
  RegisterNotice<NotiUI>("NotiUI", false, false);
  RegisterNotice<NotiUI_Skill>("NotiUI_Skill", true, false);
  RegisterNotice<NotiUI_Unit>("NotiUI_Unit", true, true);
  RegisterMergeToast();
  RegisterFlowImage();
  RegisterArtifactIcon();
  RegisterTooltip();
  RegisterTutorialFinger();
}
