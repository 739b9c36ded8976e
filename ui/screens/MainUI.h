#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Subscription.h"
#include "engine/task/Task.h"
#include "framework/Enums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class MainScene;
class UserDataItem;
namespace Tamborel::Table {
class TableGrowthData;
class TableUnitStatData;
}  // namespace Tamborel::Table

// The lobby screen: the current planet and stage, the player's level and experience, the squad's
// power, the balances, the master-level mission, and the buttons that open the lobby's popups and start
// a planet. Nothing runs per frame: the texts follow the user data's reactive values, and the rest is
// refreshed when a popup that changes it closes.
class MainUI : public engine::Behaviour, public engine::IInjectable {
 public:
  // Scene data: every reference may be left null, and what is null is skipped.
  struct SceneObjects {
    engine::Button* startBtn = nullptr;
    engine::Button* rewardBtn = nullptr;
    engine::Button* patrolBtn = nullptr;
    engine::Button* prevChapterBtn = nullptr;
    engine::Button* firstPackageBtn = nullptr;
    engine::Button* privilegeBtn = nullptr;
    engine::Button* masterLevelBtn = nullptr;
    engine::Button* optionBtn = nullptr;
    engine::Button* shopBtn = nullptr;
    engine::Button* inventoryBtn = nullptr;
    engine::Button* energyBtn = nullptr;
    engine::Image* rewardImg = nullptr;
    engine::Image* patrolImg = nullptr;
    engine::Image* expImg = nullptr;
    engine::Text* planetNameText = nullptr;
    engine::Text* planetWaveText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* powerText = nullptr;
    engine::Text* energyText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Text* gemText = nullptr;
    engine::Text* energyCostText = nullptr;
    engine::Text* masterMissionText = nullptr;
    engine::GameObject* planetRewardRedDotObj = nullptr;
    engine::GameObject* masterLvRedDotObj = nullptr;
    engine::GameObject* prevChapterLockObj = nullptr;
  };
  // Keeps the references and binds each button to its operation (the start button is bound at
  // injection).
  void SetSceneObjects(const SceneObjects& objects);

  void Inject(engine::IObjectResolver& resolver) override { Initialize(resolver); }
  void Initialize(engine::IObjectResolver& container);

  engine::Button* StartBtn() const { return _startBtn.get(); }
  engine::Button* RewardBtn() const { return _rewardBtn.get(); }
  engine::Button* PatrolBtn() const { return _patrolBtn.get(); }

  void UpdatePower();
  void SetMasterLevelMission();
  void UpdateButton();
  void UpdateMasterLevelRedDot();
  void UpdatePlanetRewardRedDot();
  void UpdatePackage();
  void UpdateMaxEnergy();

  void OnClickStart(int32_t number, int32_t lv);
  void JumpStage(int32_t number, int32_t lv) { OnClickStart(number, lv); }
  void OnClickPrevChapter();
  // -1 for either argument means the planet user data's current number or level.
  void OnClickPlay(int32_t planetNum, int32_t planetLv);
  void OnClickMasterLevel();
  void OnClickOption();
  void OnClickShop();
  void OnClickPlanetReward();
  void OnClickPatrol();
  void OnClickInventory();
  void OnClickEnergy();
  void OnClickFirstPackage();
  void OnClickPrivilege();
  void Dispose() { _disposables.Dispose(); }

  // One unit's power: round(atk x 5 + hp + 300) of its UnitStat row after the modifiers of the first
  // `level` growth stats and the first `upgradeLevel` star-ups of its Growth row (none without one).
  static int64_t UnitPower(const Tamborel::Table::TableUnitStatData* statRow,
                           const Tamborel::Table::TableGrowthData* growthRow, int level, int upgradeLevel);
  // The squad's power: the sum of its picked units' powers.
  static int64_t SquadPower(const UserDataItem& userDataItem);
  // The energy maximum: "ENERGY_DATA" val[1], 20 more while a monthly card runs.
  static int32_t MaxEnergy(bool monthlyCard);
  // The experience bar's fill: exp over the level row's need; the full need when the row asks for none.
  static float ExpFill(int32_t exp, int32_t need);
  int32_t MaxEnergyShown() const { return _maxEnergy; }
  // Whether a planet's start has been asked for and is on its way (no second start meanwhile).
  bool IsStarting() const { return _isStarting; }

  // The lobby's guide steps: run 2 frames after injection, behind the invisible input blocker.
  void AddStartTutorial();
  // Unlocks PlanetReward or Patrol with the unlock animation; completes when its popup has closed.
  engine::Task<> UnlockAsync(LockContentType content);

 private:
  void BindClick(engine::Button* button, void (MainUI::*action)());
  void WriteEnergy(int64_t energy);
  void OpenEnergyPurchase();
  static engine::Task<> StartTutorialAfterFrames(engine::Ref<MainUI> self);
  static engine::Task<> RunGuide(engine::Ref<MainUI> self);

  engine::Ref<engine::Button> _startBtn;
  engine::Ref<engine::Button> _rewardBtn;
  engine::Ref<engine::Button> _patrolBtn;
  engine::Ref<engine::Button> _prevChapterBtn;
  engine::Ref<engine::Button> _fistPackageBtn;
  engine::Ref<engine::Button> _privilegeBtn;
  engine::Ref<engine::Image> _rewardImg;
  engine::Ref<engine::Image> _patrolImg;
  engine::Ref<engine::Image> _expImg;
  engine::Ref<engine::Text> _planetNameText;
  engine::Ref<engine::Text> _planetWaveText;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _powerText;
  engine::Ref<engine::Text> _energyText;
  engine::Ref<engine::Text> _coinText;
  engine::Ref<engine::Text> _gemText;
  engine::Ref<engine::Text> _energyCostText;
  engine::Ref<engine::Text> _masterMissionText;
  engine::Ref<engine::GameObject> _planetRewardRedDotObj;
  engine::Ref<engine::GameObject> _masterLvRedDotObj;
  engine::Ref<engine::GameObject> _prevChapterLockObj;

  // The lobby scope's resolver; the scope goes with this scene.
  engine::ResolverRef _container;
  engine::CompositeDisposable _disposables;
  int32_t _maxEnergy = 0;
  bool _isStarting = false;
};
