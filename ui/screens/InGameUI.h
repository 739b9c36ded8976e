#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "planet/PlanetState.h"
#include "ui/screens/InGameTutorial.h"

class ArtifactToastUI;
class BattleInfoCellViewModel;
class DynamicGridLayout;
class PlanetBattle;
class StatisticCellView;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The battle screen: wave, countdown or monsters left, the in-battle currency with the two prices and
// the interest pips, the capacity, the squad's and the enemies' power bars, one squad cell per picked
// shooter, and the buttons that pause, change the speed, skip the countdown, call a random unit and
// buy capacity.
//
// Injected when the battle scope is built and again, with the planet's own scope, each time a planet
// starts (Initialize binds it to that planet); Dispose lets go of the planet. Subscriptions of a
// planet live in `_disposable`; the phase's own ones (the countdown, the monsters left) in
// `_timeDispose` and `_unitDispose`, renewed by each phase change.
class InGameUI : public engine::Behaviour, public engine::IInjectable {
 public:
  // The scene's objects; any may be absent.
  struct SceneObjects {
    engine::Text* planetText = nullptr;
    engine::Button* pauseButton = nullptr;
    // The frame at the bottom that shows a held unit's price (the text's parent).
    engine::GameObject* sellFrame = nullptr;
    engine::Text* sellText = nullptr;
    // Shown outside the fight.
    engine::GameObject* bottomObj = nullptr;
    engine::Text* stageText = nullptr;
    // The countdown; its parent is the countdown frame.
    engine::Text* timeText = nullptr;
    engine::Text* monsterText = nullptr;
    // One image per speed step.
    std::vector<engine::Image*> speedImg;
    // The interest pips; the parent of the first pip's parent is the interest frame.
    std::vector<engine::Image*> intrsImg;
    engine::Text* costText = nullptr;
    // Used/maximum; its parent shakes when a call finds the field full.
    engine::Text* capacityText = nullptr;
    engine::Text* unitCostText = nullptr;
    engine::Text* capacityCostText = nullptr;
    engine::Text* playerPowerText = nullptr;
    engine::Image* playerPowerImg = nullptr;
    engine::Text* enemyPowerText = nullptr;
    engine::Image* enemyPowerImg = nullptr;
    engine::Button* speedBtn = nullptr;
    engine::Button* startBtn = nullptr;
    engine::Button* unitBtn = nullptr;
    engine::Button* capacityBtn = nullptr;
    engine::Button* waveBtn = nullptr;
    engine::Button* intrsBtn = nullptr;
    // The parent of the squad cells.
    DynamicGridLayout* battleInfoFrame = nullptr;
    // The damage ranking, shown during the fight, and its fixed rows, best first; may be none.
    engine::GameObject* statisticFrame = nullptr;
    std::vector<StatisticCellView*> statisticCellViews = {};
    // Announces each artifact that joins the battle; may be absent.
    ArtifactToastUI* artifactToastUI = nullptr;
    engine::GameObject* bossFrame = nullptr;
  };
  InGameUI();
  ~InGameUI() override;
  void SetSceneObjects(const SceneObjects& objects);

  // The battle scope's injection only keeps the scope; a planet's scope (it holds the planet's
  // battle) initialises the screen for that planet.
  void Inject(engine::IObjectResolver& resolver) override;
  void Initialize(engine::IObjectResolver& container);
  // Lets go of what the last planet gave the screen: the squad cells go back to their pool.
  void Dispose();

  // A phase of the wave loop: (Create, boss wave) while a wave is prepared, (Play, false) when fought.
  void SetBattleState(std::pair<PlanetState, bool> battleInfo);
  // Takes the current squad and monster power as the full marks of the two bars.
  void SetPower();
  // The battle's statistics changed: the damage ranking is drawn again at the end of the frame, once
  // however many hits landed in it.
  void UpdateStatistic() { _statisticDirty = true; }
  void LateUpdate() override;
  // The player's pick of the artifact choice: the battle takes the artifact and, only when it does,
  // its toast is queued.
  void AddArtifact(const std::string& artifactKey);
  // Shows the sell frame with the held unit's price ("Common032"), or hides it.
  void ActiveSellFrame(bool active, int cost);
  bool IsSellFrameActive() const { return _sellFrameActive; }
  void SetCapacityBtn(bool active);
  // True while random-unit calls started here are being delivered: no wave starts meanwhile.
  bool IsLock() const { return _lockCnt > 0; }

  // During play: the game stops (time scale 0) and the options popup opens; its closing gives the
  // battle speed's time scale back.
  void OnClickPause();
  void OnClickSpeed();
  void OnClickSkip();
  void OnClickRandomUnit();
  void OnClickCapacity();

  // The buttons the guides point at.
  engine::Button* StartBtn() const { return _startBtn.get(); }
  engine::Button* UnitBtn() const { return _unitBtn.get(); }
  engine::Button* CapacityBtn() const { return _capacityBtn.get(); }
  engine::Button* WaveBtn() const { return _waveBtn.get(); }
  engine::Button* IntrsBtn() const { return _intrsBtn.get(); }

  const std::vector<std::shared_ptr<BattleInfoCellViewModel>>& BattleInfoCells() const {
    return _battleInfoCellViewModels;
  }

 private:
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  // Pauses unless a popup that already holds the game is open.
  void PauseIfUnattended();
  engine::Task<> RandomUnitAsync();
  // What the guides point at, and the running planet's token that ends them.
  InGameTutorial::Buttons GuideButtons() const;
  engine::CancellationToken PlanetToken();
  engine::Task<> WarpAfterBuildStart(engine::CancellationToken token);
  void UpdateCost(int cost);
  void UpdateCapacity();
  void UpdatePlayerPower(int power);
  void UpdateEnemyPower(int power);
  void StopCapacityWobble();
  void ShakeCapacity();
  // The interest frame: the parent of the first pip's parent.
  engine::GameObject* IntrsFrame() const;
  // The planet's battle while a planet's scope has initialised the screen; null otherwise.
  PlanetBattle* Battle() const;

  engine::Ref<engine::Text> _planetText;
  engine::Ref<engine::Button> _pauseButton;
  engine::Ref<engine::GameObject> _sellFrame;
  engine::Ref<engine::Text> _sellText;
  engine::Ref<engine::GameObject> _bottomObj;
  engine::Ref<engine::Text> _stageText;
  engine::Ref<engine::Text> _timeText;
  engine::Ref<engine::Text> _monsterText;
  std::vector<engine::Ref<engine::Image>> _speedImg;
  std::vector<engine::Ref<engine::Image>> _intrsImg;
  engine::Ref<engine::Text> _costText;
  engine::Ref<engine::Text> _capacityText;
  engine::Ref<engine::Text> _unitCostText;
  engine::Ref<engine::Text> _artifactCostText;
  engine::Ref<engine::Text> _playerPowerText;
  engine::Ref<engine::Image> _playerPowerImg;
  engine::Ref<engine::Text> _enemyPowerText;
  engine::Ref<engine::Image> _enemyPowerImg;
  engine::Ref<engine::Button> _speedBtn;
  engine::Ref<engine::Button> _startBtn;
  engine::Ref<engine::Button> _unitBtn;
  engine::Ref<engine::Button> _capacityBtn;
  engine::Ref<engine::Button> _waveBtn;
  engine::Ref<engine::Button> _intrsBtn;
  engine::Ref<DynamicGridLayout> _battleInfoFrame;
  engine::Ref<engine::GameObject> _statisticFrame;
  engine::Ref<engine::GameObject> _bossFrame;
  engine::Ref<ArtifactToastUI> _artifactToastUI;
  std::vector<engine::Ref<StatisticCellView>> _statisticCellViews;
  bool _statisticDirty = false;
  bool _sellFrameActive = false;

  std::vector<std::shared_ptr<BattleInfoCellViewModel>> _battleInfoCellViewModels;
  engine::CompositeDisposable _disposable;
  engine::CompositeDisposable _timeDispose;
  engine::CompositeDisposable _unitDispose;
  // The scope that injected the screen last (the battle's or a planet's); empty once it is disposed,
  // when the buttons do nothing.
  engine::ResolverRef _container;
  bool _initialized = false;
  int _playerMaxPower = 0;
  int _enemyMaxPower = 0;
  bool _lockCapacity = false;
  std::optional<engine::Tween> _animTween;
  std::optional<engine::Tween> _shakeTween;
  int _lockCnt = 0;
  // Raised by each Initialize and Dispose: a call that ends after its planet was let go counts nothing.
  int _planetGeneration = 0;
  // The build phase's delayed warp back to the formation: cancelled by the next phase and with the
  // planet, so it never moves units mid-fight or after the planet ended.
  std::optional<engine::CancellationTokenSource> _phaseCts;
};
