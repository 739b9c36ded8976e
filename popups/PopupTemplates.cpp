/*
 * Turns a table of popup paths into registered templates and builds the widgets that the plain
 * ones share. RegisterPopupTemplates walks the table: a row gives either a builder, which is
 * registered under the popup folder, or a function with which the view registers its own template.
 * The usual builder, Panel, lays out the common panel, adds the view to the same root and lets the
 * view's Bind keep, change or hide the parts. BindMessagePanel is a helper for such a Bind. The
 * two toasts are registered apart from the table, by name alone.
 */
#include "popups/PopupTemplates.h"

#include "app/LocalizeManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "popups/AbilityPopup.h"
#include "popups/ArtifactSelectPopup.h"
#include "popups/BaseItemListPopup.h"
#include "popups/CoinRewardPopup.h"
#include "popups/DrawItemListPopup.h"
#include "popups/DrawRatePopup.h"
#include "popups/EnergyPurchasePopup.h"
#include "popups/FocusPopup.h"
#include "popups/InventoryPopup.h"
#include "popups/ItemDrawPopup.h"
#include "popups/ItemRewardPopup.h"
#include "popups/LevelUpPopup.h"
#include "popups/MarketListPopup.h"
#include "popups/MarketPurchasePopup.h"
#include "popups/MasterLevelPopup.h"
#include "popups/OkCancelPopup.h"
#include "popups/OptionsPopup.h"
#include "popups/PackagePopup.h"
#include "popups/PatrolPopup.h"
#include "popups/PausePopup.h"
#include "popups/PlanetRewardPopup.h"
#include "popups/PlanetStartPopup.h"
#include "popups/PopupFactory.h"
#include "popups/PrivilegePopup.h"
#include "popups/ResultPopup.h"
#include "popups/RevivePopup.h"
#include "popups/ShopPopup.h"
#include "popups/SoftMaskPopup.h"
#include "popups/StatisticListPopup.h"
#include "popups/TalkPopup.h"
#include "popups/TextItemListPopup.h"
#include "popups/UnitInfoPopup.h"
#include "popups/UnitListPopup.h"
#include "popups/UnlockContentPopup.h"
#include "popups/UnlockItemPopup.h"
#include "ui/cells/DynamicGridLayout.h"
#include "ui/widgets/ToastUI.h"

namespace {

const engine::Color kPanel{0.13f, 0.15f, 0.2f, 0.97f};
// The same green and red as popupparts::kGo and popupparts::kStop, held here a second time, so a
// change of shade has to be made in both places.
const engine::Color kOk{0.25f, 0.6f, 0.35f, 1.0f};
const engine::Color kClose{0.55f, 0.25f, 0.25f, 1.0f};

// Makes a centred text without content. Its box is set by the anchors alone, so it grows and
// shrinks with the parent.
engine::Text* Label(engine::Transform& parent, const char* name, int fontSize, engine::Vector2 anchorMin,
                    engine::Vector2 anchorMax) {
  auto* text = engine::RectTransform::CreateChild(parent, name, anchorMin, anchorMax)
                   ->gameObject()
                   .AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  // The label covers its whole button; if it took raycasts, it would catch the touch in the
  // button's place.
  text->SetRaycastTarget(false);
  return text;
}

// `captionKey`: the key of the label's text, looked up as the popup is made (a view may relabel it).
engine::Button* MakeButton(engine::Transform& parent, const char* name, const char* captionKey,
                           engine::Color color, engine::Vector2 anchor, engine::Text** label = nullptr) {
  // Equal anchors make a single point, so the button stays 300 x 110 whatever the size of its
  // parent. On a message panel 700 high, an anchor at 0.08 puts the centre at 56 and the button
  // between 1 and 111, just inside the frame.
  engine::RectTransform* rect = engine::RectTransform::CreateChild(parent, name, anchor, anchor, {300, 110});
  auto* image = rect->gameObject().AddComponent<engine::Image>();
  image->SetColor(color);
  auto* button = rect->gameObject().AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  engine::Text* text = Label(rect->transform(), "Label", 40, {0, 0}, {1, 1});
  text->SetText(LocalizeManagerExtension::Localize(captionKey));
  if (label) *label = text;
  return button;
}

// Builds a popup's template into its root; `path` is the popup's path.
using PopupBuilder = void (*)(engine::GameObject& root, const std::string& path);

// The panel (of the view's kPanelSize when it names one), bound by the view's own Bind.
template <class View>
void Panel(engine::GameObject& root, const std::string& /*path*/) {
  engine::Vector2 size = kDefaultPanelSize;
  // Settled at compile time for each view: without a kPanelSize member the test is false and the
  // default of 900 x 1100 stays.
  if constexpr (requires { View::kPanelSize; }) size = View::kPanelSize;
  const PopupPanel panel = BuildPopupPanel(root, size);
  // The panel has to stand before this call, because Bind works on pointers to its parts. `panel`
  // is a local, so Bind must store in the view whatever is needed later.
  View::Bind(*root.AddComponent<View>(), panel);
}

// A view that builds its own template.
template <class View>
void Own(engine::GameObject& root, const std::string& /*path*/) {
  // Nothing is put on the root beforehand, neither the dimmed back nor the view component, so
  // BuildTemplate starts from the bare root.
  View::BuildTemplate(root);
}

// A row sets one of the two functions. Rows with registerOwn leave `build` null, so registerOwn
// must be tested before `build` is used.
struct PopupTemplate {
  const char* path;
  PopupBuilder build;
  // Instead of `build`: a view that registers its own template at the path.
  void (*registerOwn)() = nullptr;
};

// Every popup the factory makes, one line each: its path below "Prefabs/Popup/" and its template.
const PopupTemplate kPopupTemplates[] = {
    {"AbilityListPopup", &Panel<AbilityListPopupView>},
    {"AbilityPopup", &Panel<AbilityPopupView>},
    {"AbilityProductionPopup", &Panel<AbilityProductionPopupView>},
    {"ArtifactSelectPopup", &Panel<ArtifactSelectPopupView>},
    {"ItemListPopup/BaseItemListPopup", &Panel<BaseItemListPopupView>},
    {"CoinRewardPopup", &Panel<CoinRewardPopupView>},
    {"ItemListPopup/DrawItemListPopup", &Panel<DrawItemListPopupView>},
    {"DrawRatePopup", &Panel<DrawRatePopupView>},
    {"EnergyPurchasePopup", &Panel<EnergyPurchasePopupView>},
    {"FocusPopup", nullptr, &FocusPopupView::RegisterTemplate},
    {"InventoryPopup", &Panel<InventoryPopupView>},
    {"ItemDrawPopup", &Panel<ItemDrawPopupView>},
    {"ItemRewardPopup", &Panel<ItemRewardPopupView>},
    {"LevelUpPopup", &Panel<LevelUpPopupView>},
    {"MarketListPopup", &Panel<MarketListPopupView>},
    {"MarketPurchasePopup", &Panel<MarketPurchasePopupView>},
    {"MasterLevelPopup", &Panel<MasterLevelPopupView>},
    {"OkCancelPopup", &Panel<OkCancelPopupView>},
    {"OptionsPopup", &Panel<OptionsPopupView>},
    {"PackagePopup", &Panel<PackagePopupView>},
    {"PatrolPopup", &Panel<PatrolPopupView>},
    {"PausePopup", &Panel<PausePopupView>},
    {"ItemListPopup/PlanetItemListPopup", &Panel<PlanetItemListPopupView>},
    {"PlanetRewardPopup", &Panel<PlanetRewardPopupView>},
    {"PlanetStartPopup", &Panel<PlanetStartPopupView>},
    {"PrivilegePopup", &Panel<PrivilegePopupView>},
    {"ResultPopup", &Panel<ResultPopupView>},
    {"RevivePopup", &Panel<RevivePopupView>},
    {"ShopPopup", &Panel<ShopPopupView>},
    {"SkillInfoPopup", &Panel<SkillInfoPopupView>},
    {"SoftMaskPopup", nullptr, &SoftMaskPopupView::RegisterTemplate},
    {"SquadPopup", &Panel<SquadPopupView>},
    {"StatisticListPopup", &Panel<StatisticListPopupView>},
    {"TalkPopup", nullptr, &TalkPopupView::RegisterTemplate},
    {"ItemListPopup/TextItemListPopup", &Panel<TextItemListPopupView>},
    {"UnitInfoPopup", &Panel<UnitInfoPopupView>},
    {"UnitListPopup", &Panel<UnitListPopupView>},
    {"UnlockContentPopup", &Own<UnlockContentPopupView>},
    {"UnlockItemPopup", &Panel<UnlockItemPopupView>},
};

// Both toasts share one layout and differ only in the icon and the text's left edge. `withIcon` is
// captured by value, so the builder can run after this call has returned.
void RegisterToast(const char* name, bool withIcon) {
  engine::Templates::Register(name, [withIcon](engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({860, ToastUI::kHeight});
    root.AddComponent<engine::Image>()->SetColor({0.08f, 0.08f, 0.1f, 0.88f});
    auto* group = root.AddComponent<engine::CanvasGroup>();
    // The background image would otherwise take touches; with this, whatever lies under the toast
    // can still be pressed.
    group->SetBlocksRaycasts(false);
    // The icon is 90 wide and centred at 0.08 of 860, so it ends near 114. Starting the text at
    // 0.16, near 138, keeps it clear; without an icon it can start at 0.04.
    engine::Text* text = Label(root.transform(), "Text", 38, {withIcon ? 0.16f : 0.04f, 0}, {0.96f, 1});
    ToastUI* toast = nullptr;
    if (withIcon) {
      auto* iconToast = root.AddComponent<ToastUI_Icon>();
      engine::RectTransform* icon = engine::RectTransform::CreateChild(
          root.transform(), "Icon", {0.08f, 0.5f}, {0.08f, 0.5f}, {90, 90});
      iconToast->_iconImg = icon->gameObject().AddComponent<engine::Image>();
      // ToastUI_Icon is a ToastUI, so the fields common to both are filled once below through the
      // base pointer.
      toast = iconToast;
    } else {
      toast = root.AddComponent<ToastUI>();
    }
    toast->_canvsGroup = group;
    toast->_toastText = text;
    toast->_mainRect = rect;
  });
}

}  // namespace

// Expects a root without a RectTransform or Image, as it adds both. The panel is a child of the
// dimmed back and therefore drawn over it. The result holds plain pointers into the root's tree,
// valid only while those objects live.
PopupPanel BuildPopupPanel(engine::GameObject& root, engine::Vector2 size) {
  auto* rootRect = root.AddComponent<engine::RectTransform>();
  // Anchors from corner to corner with no offsets keep the back as large as its parent on any
  // screen shape.
  rootRect->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
  // The dimmed back catches the touches meant for what lies below.
  root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.55f});

  PopupPanel panel;
  engine::RectTransform* body =
      engine::RectTransform::CreateChild(root.transform(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, size);
  panel.body = body;
  body->gameObject().AddComponent<engine::Image>()->SetColor(kPanel);
  engine::Transform& frame = body->transform();
  panel.title = Label(frame, "Title", 56, {0.05f, 0.86f}, {0.95f, 0.97f});
  panel.desc = Label(frame, "Desc", 40, {0.05f, 0.66f}, {0.95f, 0.85f});
  // Leaves the bottom of the panel to the buttons: at a height of 1100 the grid ends at 198, while
  // the buttons, centred at 88, reach up to 143.
  engine::RectTransform* gridRect =
      engine::RectTransform::CreateChild(frame, "Grid", {0.05f, 0.18f}, {0.95f, 0.64f});
  panel.grid = gridRect->gameObject().AddComponent<DynamicGridLayout>();
  panel.grid->_cnt = 4;
  panel.grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
  // On a panel 900 wide the two centres lie at 630 and 270, which leaves 60 between buttons of
  // 300. On a panel narrower than 750 they would overlap.
  panel.okButton = MakeButton(frame, "OkButton", "Popup_Ok", kOk, {0.7f, 0.08f}, &panel.okLabel);
  panel.closeButton = MakeButton(frame, "CloseButton", "Popup_Close", kClose, {0.3f, 0.08f});
  return panel;
}

// The list is made on the first call and kept until the program ends, so callers may hold on to
// the reference. Popups that register their own template are in it too.
const std::vector<std::string>& PopupTemplatePaths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> all;
    for (const PopupTemplate& entry : kPopupTemplates) all.emplace_back(entry.path);
    return all;
  }();
  return paths;
}

// Unused parts are hidden, not destroyed, so the pointers in `panel` stay usable. The size is not
// changed here; a view gets kMessagePanelSize by naming it as its own kPanelSize. The returned
// text has no content yet, which is left to the caller.
engine::Text* BindMessagePanel(const PopupPanel& panel, const char* titleKey, int fontSize) {
  panel.title->SetText(LocalizeManagerExtension::Localize(titleKey));
  panel.grid->gameObject().SetActive(false);
  panel.okButton->gameObject().SetActive(false);
  panel.desc->SetFontSize(fontSize);
  return panel.desc;
}

void RegisterPopupTemplates() {
  for (const PopupTemplate& entry : kPopupTemplates) {
    if (entry.registerOwn != nullptr) {
      entry.registerOwn();
      continue;
    }
    // The lambda keeps its own copies of the path and the builder instead of referring to these
    // locals. The row "ItemListPopup/DrawItemListPopup" ends up as
    // "Prefabs/Popup/ItemListPopup/DrawItemListPopup".
    const std::string path = entry.path;
    const PopupBuilder build = entry.build;
    engine::Templates::Register(PopupFactory::kTemplateFolder + path,
                                [path, build](engine::GameObject& root) { build(root, path); });
  }
  RegisterToast("ToastUI", false);
  RegisterToast("ToastUI_Icon", true);
}
