/*
 * Shows small widgets on a canvas of its own that lies above the popups. Awake builds the canvas,
 * its layout columns and a frame for merge toasts; the show methods then take a widget from the UI
 * pool, parent it to one of these and hand it its content. Without a pool, a parent or a widget, a
 * call shows nothing. Artifact icons are the one kind kept in a list here, each with a pool lease,
 * so that they can be given back by key or all at once.
 */
#include "popups/PopoverManager.h"

#include <algorithm>
#include <string>

#include "app/PoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/task/Waits.h"
#include "engine/task/WhenAll.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "tables/TableArtifactData.h"
#include "tables/TableUnitStatData.h"
#include "tables/generated/TableAccess_TableArtifact.h"
#include "tables/generated/TableAccess_TableUnitStat.h"
#include "ui/widgets/ArtifactUI.h"
#include "ui/widgets/FlowImage.h"
#include "ui/widgets/MergeToastUI.h"
#include "ui/widgets/NotiUI.h"
#include "ui/widgets/ToastUI.h"
#include "ui/widgets/ToolTipUI.h"
#include "ui/widgets/TutorialFinger.h"

namespace {

namespace TableAccess = Tamborel::Table::TableAccess;

// Above the popups.
constexpr int kSortingOrder = 1200;
constexpr float kCurveControlHeight = 300.0f;
constexpr float kSpreadRadius = 100.0f;

// Makes a layout column that fills exactly the area between its anchors: {0.1, 0.3} to {0.9, 0.75}
// takes 80% of the parent's width and 45% of its height.
engine::VerticalLayoutGroup* AddColumn(engine::Transform& parent, const char* name, engine::Vector2 anchorMin,
                                       engine::Vector2 anchorMax, engine::TextAnchor alignment,
                                       float spacing) {
  engine::GameObject* object = engine::GameObject::Create(name, &parent);
  object->AddComponent<engine::RectTransform>()->SetPlacement(anchorMin, anchorMax, {0, 0}, {0, 0});
  auto* layout = object->AddComponent<engine::VerticalLayoutGroup>();
  layout->SetChildAlignment(alignment);
  layout->SetSpacing(spacing);
  // With control and expansion off in both directions, the widgets keep the size of their own
  // templates and are only stacked.
  layout->SetChildControlHeight(false);
  layout->SetChildControlWidth(false);
  layout->SetChildForceExpandHeight(false);
  layout->SetChildForceExpandWidth(false);
  return layout;
}

}  // namespace

void PopoverManager::Awake() {
  MonoSingletonWithCreateDontDestory<PopoverManager>::Awake();
  engine::GameObject* canvasObject = engine::GameObject::Create("PopoverCanvas", &transform());
  canvasObject->AddComponent<engine::RectTransform>();
  _popoverCanvas = canvasObject->AddComponent<engine::Canvas>();
  _popoverCanvas->SetSortingOrder(kSortingOrder);
  // On the screen from the start: the manager is made by its first use, and a widget placed at a
  // screen point in that same frame would otherwise move when the canvas is first fitted.
  _popoverCanvas->FitToScreen();
  engine::Transform& canvas = canvasObject->transform();

  // Toasts stack downwards from the upper third of the screen; the battle's notices from the middle;
  // the picked artifacts down the left edge; merge toasts in the middle.
  _toastLayoutGroup =
      AddColumn(canvas, "ToastLayout", {0.1f, 0.3f}, {0.9f, 0.75f}, engine::TextAnchor::UpperCenter, 10);
  // Toasts differ from the other columns: the layout sets their width, while their height stays
  // their own.
  _toastLayoutGroup->SetChildControlWidth(true);
  _notiLayoutGroup =
      AddColumn(canvas, "NotiLayout", {0.1f, 0.45f}, {0.9f, 0.62f}, engine::TextAnchor::UpperCenter, 8);
  _artifactLayoutGroup =
      AddColumn(canvas, "ArtifactLayout", {0.01f, 0.3f}, {0.1f, 0.8f}, engine::TextAnchor::UpperCenter, 8);
  engine::GameObject* frame = engine::GameObject::Create("InnerFrame", &canvas);
  _innerFrame = frame->AddComponent<engine::RectTransform>();
  // Both anchors sit on the same point, so the frame keeps its size on every screen shape.
  _innerFrame->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {900, 400}, {0, 200});
}

engine::Canvas* PopoverManager::PopoverCanvas() const {
  return _popoverCanvas.get();
}

// Falls back to the manager's own transform when the canvas is gone, so callers get a usable
// parent either way.
engine::Transform* PopoverManager::OverlayParent() {
  // The canvas itself, so that they are drawn, above the layout groups.
  return _popoverCanvas ? &_popoverCanvas->transform() : &transform();
}

void PopoverManager::ShowToast(const std::string& toastMessage, const std::string& icon) {
  Pool* pool = PoolManager::UIPool();
  engine::VerticalLayoutGroup* layout = _toastLayoutGroup.get();
  if (pool == nullptr || layout == nullptr) return;
  engine::Transform* parent = &layout->transform();
  // Toasts with and without an icon are separate pool entries, so the choice has to be made before
  // one is taken.
  if (icon.empty()) {
    if (ToastUI* toast = pool->Get<ToastUI>("ToastUI", parent, {})) toast->Show(toastMessage, layout);
    return;
  }
  if (ToastUI_Icon* toast = pool->Get<ToastUI_Icon>("ToastUI_Icon", parent, {})) {
    toast->SetIcon(icon);
    toast->Show(toastMessage, layout);
  }
}

// The key must name a UnitStat row. An unknown one is logged and skipped before a widget is taken
// from the pool.
void PopoverManager::ShowMergeToast(const std::string& key) {
  const auto* unitStat = TableAccess::GetTableUnitStatData(key);
  if (unitStat == nullptr) {
    engine::Debug::LogWarning("PopoverManager: no UnitStat row \"" + key +
                              "\"; the merge toast is not shown");
    return;
  }
  Pool* pool = PoolManager::UIPool();
  if (pool == nullptr || !_innerFrame) return;
  if (MergeToastUI* toast = pool->Get<MergeToastUI>("MergeToastUI", &_innerFrame->transform(), {}))
    toast->Show(*unitStat);
}

void PopoverManager::ShowNoti(const std::string& notiMessage, engine::Color color, NotiType notiType) {
  Pool* pool = PoolManager::UIPool();
  engine::VerticalLayoutGroup* layout = _notiLayoutGroup.get();
  if (pool == nullptr || layout == nullptr) return;
  // Skill and Unit notices have templates of their own; any other type gets the plain one.
  const char* key = notiType == NotiType::Skill  ? "NotiUI_Skill"
                    : notiType == NotiType::Unit ? "NotiUI_Unit"
                                                 : "NotiUI";
  if (NotiUI* noti = pool->Get<NotiUI>(key, &layout->transform(), {}))
    noti->OnEnter(notiMessage, color, layout);
}

std::vector<PopoverManager::ShownArtifact>::iterator PopoverManager::FindArtifact(
    const std::string& artifactKey) {
  return std::find_if(_artifactUIList.begin(), _artifactUIList.end(),
                      [&](const ShownArtifact& shown) { return shown.key == artifactKey; });
}

// Gives an icon back only while its lease is held. Once the lease has ended the pool may have
// handed the same object to someone else, and releasing it then would take it away from them.
void PopoverManager::ReleaseArtifact(const ShownArtifact& shown) {
  Pool* pool = PoolManager::UIPool();
  if (pool && shown.lease.Held()) pool->Release(shown.icon.get());
}

// Adding a key whose icon is still held changes nothing. If the entry is there but its lease has
// ended, it gets a new icon in the same list position; otherwise a new entry is appended. So a key
// has at most one entry.
void PopoverManager::AddArtifact(const std::string& artifactKey) {
  auto shown = FindArtifact(artifactKey);
  if (shown != _artifactUIList.end() && shown->lease.Held()) return;
  Pool* pool = PoolManager::UIPool();
  if (pool == nullptr || !_artifactLayoutGroup) return;
  ArtifactUI* icon = pool->Get<ArtifactUI>("ArtifactUI", &_artifactLayoutGroup->transform(), {});
  if (icon == nullptr) return;
  icon->Initialize(TableAccess::GetTableArtifactData(artifactKey));
  if (shown != _artifactUIList.end()) {
    *shown = ShownArtifact{artifactKey, icon, PoolLease(*icon)};
  } else {
    _artifactUIList.push_back(ShownArtifact{artifactKey, icon, PoolLease(*icon)});
  }
}

void PopoverManager::RemoveArtifact(const std::string& artifactKey) {
  const auto shown = FindArtifact(artifactKey);
  if (shown == _artifactUIList.end()) return;
  // Copied because erase invalidates the iterator, and the release still needs the icon and its
  // lease.
  const ShownArtifact removed = *shown;
  _artifactUIList.erase(shown);
  ReleaseArtifact(removed);
}

void PopoverManager::RemoveAllArtifact() {
  for (const ShownArtifact& shown : _artifactUIList) ReleaseArtifact(shown);
  _artifactUIList.clear();
}

// Counts entries and not held icons: one whose lease has ended still counts until it is removed.
size_t PopoverManager::ArtifactCount() const {
  return _artifactUIList.size();
}

void PopoverManager::ShowTooltip(const std::string& str, engine::RectTransform* targetRect) {
  Pool* pool = PoolManager::UIPool();
  if (pool == nullptr || !_popoverCanvas) return;
  if (ToolTipUI* tooltip = pool->Get<ToolTipUI>("ToolTipUI", &_popoverCanvas->transform(), {}))
    tooltip->ShowTooltip(str, targetRect);
}

// onEnd travels with the finger, so it is not called from here when no finger could be taken.
void PopoverManager::TutorialFinger(engine::Vector3 start, engine::Vector3 end, PickCircle* pickCircle,
                                    std::function<void()> onEnd) {
  Pool* pool = PoolManager::UIPool();
  if (pool == nullptr) return;
  // The leading :: is needed because inside this method the plain name means the method itself and
  // not the widget class.
  if (auto* finger = pool->Get<::TutorialFinger>("TutorialFinger", OverlayParent(), start)) {
    finger->EndPos(pickCircle, end, std::move(onEnd));
  }
}

// Sends up to max icons to the target and finishes after they have arrived. With count 20 and max
// 8, 8 icons are made, and two frame waits for each spread their creation over about 16 frames. A
// count of 0 or less makes none. The icon and the target are taken by value because the coroutine
// goes on after the caller's own variables may be gone.
engine::Task<> PopoverManager::FlowIcon(std::shared_ptr<engine::Sprite> icon, engine::Vector3 startPos,
                                        engine::Ref<engine::RectTransform> targetRect, int count, float speed,
                                        FlowType flowType, int max) {
  // Ties the frame waits to the manager's lifetime, so they are cancelled when it is destroyed.
  const engine::CancellationToken token = destroyCancellationToken();
  count = std::min(count, max);
  std::vector<engine::Task<>> moves;
  for (int i = 0; i < count; ++i) {
    Pool* pool = PoolManager::UIPool();
    FlowImage* image = pool ? pool->Get<FlowImage>("FlowImage", OverlayParent(), startPos) : nullptr;
    // No more icons are tried, but the moves already collected are still awaited below.
    if (image == nullptr) break;
    image->SetIcon(icon);
    // The image can be destroyed during the frame wait, so it is held by a Ref and checked before
    // its move is made. A lost one is skipped along with its second wait.
    const engine::Ref<FlowImage> flying = image;
    co_await engine::NextFrame(token);
    if (!flying) continue;
    switch (flowType) {
      case FlowType::Curve:
        moves.push_back(flying->MoveCurve(targetRect, speed, kCurveControlHeight));
        break;
      case FlowType::Spread:
        moves.push_back(flying->MoveSpread(targetRect, speed, kSpreadRadius));
        break;
      default:
        moves.push_back(flying->Move(targetRect, speed));
        break;
    }
    co_await engine::NextFrame(token);
  }
  // The caller resumes one frame after the last move has finished, not when the last icon sets
  // off.
  co_await engine::WhenAll(std::move(moves));
  co_await engine::NextFrame(token);
}
