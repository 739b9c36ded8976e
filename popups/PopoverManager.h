#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Pool.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/task/Task.h"
#include "framework/Enums.h"
#include "framework/Singletons.h"

namespace engine {
class Canvas;
class RectTransform;
class Sprite;
class Transform;
class VerticalLayoutGroup;
}  // namespace engine
class ArtifactUI;
class PickCircle;

// The kind of a battle notice.
enum class NotiType : int32_t { None = 0, Skill = 1, Unit = 2 };

// The overlay for what is drawn above the screens without being modal: toasts, notices, merge toasts,
// the icons of the artifacts picked in a battle, tooltips, the tutorial's dragging finger and icons
// that fly to a counter. Each is a pooled widget under a fixed parent that runs its own animation and
// gives itself back to the UI pool; the manager keeps only the parents, the artifact icons shown and
// the two positions that the battle's flying rewards use. Nothing here blocks input.
class PopoverManager : public Tamborel::MonoSingletonWithCreateDontDestory<PopoverManager> {
 public:
  // Shows already localised text as a toast from the UI pool: "ToastUI", or "ToastUI_Icon" with the
  // sprite `icon` when it is not empty.
  void ShowToast(const std::string& toastMessage, const std::string& icon = {});
  // The merge toast of the unit whose UnitStat row is `key`; an unknown key is logged and shows nothing.
  void ShowMergeToast(const std::string& key);
  // A notice: "NotiUI_Skill" for Skill, "NotiUI_Unit" for Unit, else "NotiUI".
  void ShowNoti(const std::string& notiMessage, engine::Color color, NotiType notiType);
  // Shows the icon of a picked artifact. A key already shown keeps its icon: each artifact shows once.
  void AddArtifact(const std::string& artifactKey);
  void RemoveArtifact(const std::string& artifactKey);
  void RemoveAllArtifact();
  size_t ArtifactCount() const;
  // A tooltip of already localised text beside the target.
  void ShowTooltip(const std::string& str, engine::RectTransform* targetRect);
  // The tutorial's dragging finger from `start` to `end` (screen positions) over the unit's touch area.
  void TutorialFinger(engine::Vector3 start, engine::Vector3 end, PickCircle* pickCircle,
                      std::function<void()> onEnd);
  // Flies min(count, max) icons from startPos to the target, two frames apart, and completes a frame
  // after the last has arrived. FlowType None flies them straight, as Direct does.
  engine::Task<> FlowIcon(std::shared_ptr<engine::Sprite> icon, engine::Vector3 startPos,
                          engine::Ref<engine::RectTransform> targetRect, int count, float speed,
                          FlowType flowType, int max);

  engine::Canvas* PopoverCanvas() const;

  // Where the wave's income icons start: a dying monster's view sets it to its own position.
  engine::Vector3 FlowOrigin;
  // The battle screen's in-battle currency text, the target of icons flying from picked-up items.
  engine::Ref<engine::RectTransform> FlowTarget;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Canvas> _popoverCanvas;
  engine::Ref<engine::VerticalLayoutGroup> _toastLayoutGroup;
  engine::Ref<engine::VerticalLayoutGroup> _notiLayoutGroup;
  engine::Ref<engine::VerticalLayoutGroup> _artifactLayoutGroup;
  engine::Ref<engine::RectTransform> _innerFrame;
  // An icon is remembered with its showing: one gathered by the pools (a planet's teardown) is no
  // longer this list's to give back.
  struct ShownArtifact {
    std::string key;
    engine::Ref<ArtifactUI> icon;
    PoolLease lease;
  };
  // Where the finger and the flying icons go.
  engine::Transform* OverlayParent();
  std::vector<ShownArtifact>::iterator FindArtifact(const std::string& artifactKey);
  void ReleaseArtifact(const ShownArtifact& shown);

  // In the order the artifacts were picked.
  std::vector<ShownArtifact> _artifactUIList;
};
