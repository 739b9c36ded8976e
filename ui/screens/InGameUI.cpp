/*
 * Draws the battle screen and turns its buttons into calls on the objects of the current planet's
 * resolver scope. Inject hands over a scope; if it holds a battle, Initialize first disposes of
 * the previous planet, then subscribes to the new map, currency, battle and squad, whose values
 * flow through small update methods into texts, bars and images. SetBattleState switches the
 * layout between build and fight and starts a cancellable delayed warp for each build phase.
 * Callbacks reach the screen through a weak-style Ref and look their services up again, because
 * both the screen and the planet can be gone by the time they run. SetSceneObjects has to come
 * before Inject, since every widget used here is stored there.
 */
#include "ui/screens/InGameUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/PlayerFactory.h"
#include "app/LocalizeManager.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/services/Haptics.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "popups/OptionsPopup.h"
#include "popups/PlanetStartPopup.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "tables/TablePlanetData.h"
#include "ui/cells/BattleInfoCell.h"
#include "ui/cells/CellTemplates.h"
#include "ui/cells/DynamicGridLayout.h"
#include "ui/cells/StatisticCell.h"
#include "ui/screens/InGameTutorial.h"
#include "ui/widgets/ArtifactToastUI.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataPlanet.h"

namespace {

// The popup that offers artifacts after a boss wave holds the game by itself.
constexpr const char* kArtifactSelectPopup = "ArtifactSelectPopup";
// The start button becomes usable this long (game time) into a build phase, when the squad is also
// warped back to its formation.
constexpr int kWarpDelayMs = 3000;
// The capacity button's wobble and the capacity read-out's shake.
constexpr engine::Vector3 kPunch{0.0f, 0.0f, 5.0f};
constexpr float kPunchSeconds = 0.5f;
constexpr int kPunchVibrato = 10;

const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// A price inside its colour tag: red when the player cannot pay it.
std::string Price(int price, int currency) {
  // Equality counts as affordable: a price of 30 with 30 in hand stays white, with 29 it turns
  // red.
  return Util::ApplyColor(std::to_string(price), currency < price ? kRed : engine::Color::white());
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* live = text.get()) live->SetText(value);
}

void SetActive(engine::GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

// Null when the component is missing or sits at the root, which SetActive accepts, so callers can
// chain the two without a check of their own.
engine::GameObject* ParentObject(const engine::Component* component) {
  engine::Transform* parent = component != nullptr ? component->transform().parent() : nullptr;
  return parent != nullptr ? &parent->gameObject() : nullptr;
}

// Changes the alpha and keeps the colour. The image's object stays active, so a dimmed icon still
// exists in the hierarchy and IntrsFrame can still climb from it.
void SetAlpha(const engine::Ref<engine::Image>& image, float alpha) {
  if (engine::Image* live = image.get()) live->SetColor(Util::SetAlpha(live->color(), alpha));
}

// Without a positive reference value the bar reads as full, which also avoids dividing by zero.
// The casts keep the fraction: 50 of 200 gives 0.25, where integer division would give 0.
float Fill(int power, int full) {
  return full <= 0 ? 1.0f : static_cast<float>(power) / static_cast<float>(full);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (engine::Button* live = button.get()) live->SetInteractable(interactable);
}

}  // namespace

InGameUI::InGameUI() = default;

// Ends a build-phase delay that is still pending, so WarpAfterBuildStart does not go on for a
// screen that no longer exists.
InGameUI::~InGameUI() {
  if (_phaseCts) _phaseCts->Cancel();
}

// Takes over the widgets and wires the clicks. The listeners are added on each call and not
// removed here, so calling it twice with the same buttons would run each handler twice per click.
void InGameUI::SetSceneObjects(const SceneObjects& objects) {
  _planetText = objects.planetText;
  _pauseButton = objects.pauseButton;
  _sellFrame = objects.sellFrame;
  _sellText = objects.sellText;
  _bottomObj = objects.bottomObj;
  _stageText = objects.stageText;
  _timeText = objects.timeText;
  _monsterText = objects.monsterText;
  _speedImg.assign(objects.speedImg.begin(), objects.speedImg.end());
  _intrsImg.assign(objects.intrsImg.begin(), objects.intrsImg.end());
  _costText = objects.costText;
  _capacityText = objects.capacityText;
  _unitCostText = objects.unitCostText;
  // Despite the member's name this text shows the price of more capacity: it is fed from
  // CapacityCost, and OnClickCapacity overwrites it once no further purchase is possible.
  _artifactCostText = objects.capacityCostText;
  _playerPowerText = objects.playerPowerText;
  _playerPowerImg = objects.playerPowerImg;
  _enemyPowerText = objects.enemyPowerText;
  _enemyPowerImg = objects.enemyPowerImg;
  _speedBtn = objects.speedBtn;
  _startBtn = objects.startBtn;
  _unitBtn = objects.unitBtn;
  _capacityBtn = objects.capacityBtn;
  _waveBtn = objects.waveBtn;
  _intrsBtn = objects.intrsBtn;
  _battleInfoFrame = objects.battleInfoFrame;
  _statisticFrame = objects.statisticFrame;
  _bossFrame = objects.bossFrame;
  _statisticCellViews.assign(objects.statisticCellViews.begin(), objects.statisticCellViews.end());
  _artifactToastUI = objects.artifactToastUI;
  SetActive(_sellFrame.get(), false);
  const engine::Ref<InGameUI> self(this);
  // The listener captures a Ref, not a bare this, and checks it on each click, since a button may
  // outlive the screen. An absent button is skipped. The wave and interest buttons get no handler
  // here; they are stored for GuideButtons.
  const auto bind = [self](engine::Button* button, void (InGameUI::*handler)()) {
    if (button == nullptr) return;
    button->onClick().AddListener([self, handler] {
      if (InGameUI* ui = self.get()) (ui->*handler)();
    });
  };
  bind(objects.pauseButton, &InGameUI::OnClickPause);
  bind(objects.speedBtn, &InGameUI::OnClickSpeed);
  bind(objects.startBtn, &InGameUI::OnClickSkip);
  bind(objects.unitBtn, &InGameUI::OnClickRandomUnit);
  bind(objects.capacityBtn, &InGameUI::OnClickCapacity);
}

// The battle of the initialized planet, or null. The _initialized test matters because Inject also
// stores scopes without a battle, and Dispose drops the planet; callers therefore treat null as
// "no planet in play" and do nothing.
PlanetBattle* InGameUI::Battle() const {
  engine::IObjectResolver* const container = _initialized ? _container.get() : nullptr;
  return container != nullptr ? container->TryResolve<PlanetBattle>() : nullptr;
}

void InGameUI::Inject(engine::IObjectResolver& resolver) {
  // Only a planet's scope holds a battle.
  if (resolver.TryResolve<PlanetBattle>() != nullptr) Initialize(resolver);
  // This and the title must come after Initialize: its Dispose call nulls _container and blanks
  // the planet text. The level is stored from zero, so category 1 with level 0 is shown as 1 and
  // 1.
  _container = resolver.Handle();
  const auto* planetData = resolver.TryResolve<Tamborel::Table::TablePlanetData>();
  SetText(_planetText,
          planetData ? LocalizeManagerExtension::Format(
                           LocalizeManagerExtension::Localize("Lobby_Planet"),
                           {std::to_string(planetData->category()), std::to_string(planetData->level() + 1)})
                     : std::string());
}

// Binds the screen to one planet. Disposing first keeps a second planet from doubling the
// subscriptions and the shooter cells. Each service may be missing from the scope, in which case
// its part of the screen is left unbound.
void InGameUI::Initialize(engine::IObjectResolver& container) {
  Dispose();
  _container = container.Handle();
  // Together with the increment in Dispose this moves the number on by two per planet, so a
  // RandomUnitAsync begun under 7 finds 9 after the switch and gives up.
  ++_planetGeneration;
  _initialized = true;
  // Each planet starts with the capacity button locked; RandomUnitAsync unlocks it the first time
  // the field is full.
  _lockCapacity = true;
  SetCapacityBtn(false);
  if (PopoverManager* popover = PopoverManager::Instance()) {
    if (engine::Text* cost = _costText.get())
      popover->FlowTarget = dynamic_cast<engine::RectTransform*>(&cost->transform());
  }

  auto* userDataPlanet = container.TryResolve<UserDataPlanet>();
  auto* planetBattle = container.TryResolve<PlanetBattle>();
  auto* planetMap = container.TryResolve<PlanetMap>();
  auto* planetItem = container.TryResolve<PlanetItem>();
  const auto* userDataItem = container.TryResolve<UserDataItem>();
  auto* playerFactory = container.TryResolve<PlayerFactory>();
  const auto* userDataDefault = container.TryResolve<UserDataDefault>();
  const engine::Ref<InGameUI> self(this);

  if (planetMap != nullptr) {
    // The map is captured as a plain pointer, so this subscription must be cleared, as Dispose
    // does through _disposable, before the map is destroyed.
    _disposable.Add(planetMap->BattleWave().Subscribe([self, planetMap](int wave) {
      InGameUI* ui = self.get();
      if (ui == nullptr) return;
      // The map counts one past its last wave once the planet is won; the counter stops at the last.
      const int maxWave = planetMap->MaxWave();
      // Waves count from zero but are shown from one. With ten waves, wave 0 reads 1/10 and wave 9
      // reads 10/10; after the win wave is 10 and the minimum of 11 and 10 keeps it at 10/10.
      // Without a known maximum the count is not capped.
      const int shown = maxWave > 0 ? std::min(wave + 1, maxWave) : wave + 1;
      const std::string count = std::to_string(shown) + "<size=80%>/</size>" + std::to_string(maxWave);
      SetText(ui->_stageText, LocalizeManagerExtension::Format(
                                  LocalizeManagerExtension::Localize("InGameScene000"), {count}));
    }));
  }
  if (userDataPlanet != nullptr) {
    _disposable.Add(userDataPlanet->PlanetSpeed().Subscribe([self](int32_t speed) {
      InGameUI* ui = self.get();
      if (ui == nullptr) return;
      // The speed is an index, so the comparison includes it: speed 0 lights the first image,
      // speed 2 the first three.
      for (size_t i = 0; i < ui->_speedImg.size(); ++i)
        SetAlpha(ui->_speedImg[i], static_cast<int32_t>(i) <= speed ? 1.0f : 0.0f);
    }));
  }
  if (planetItem != nullptr) {
    _disposable.Add(planetItem->Cost().Subscribe([self](int cost) {
      if (InGameUI* ui = self.get()) ui->UpdateCost(cost);
    }));
  }

  if (userDataItem != nullptr) {
    if (DynamicGridLayout* frame = _battleInfoFrame.get()) {
      // One cell per picked shooter. The view model is attached before the view is injected, and a
      // copy is kept in _battleInfoCellViewModels so that Dispose can end it with the planet. A
      // key for which no view could be taken is passed over.
      for (const std::string& key : userDataItem->GetPickShooterKeys()) {
        auto* view = TakeCellView<BattleInfoCellView>(CellTemplates::kBattleInfoCell, frame->transform());
        if (view == nullptr) continue;
        auto model = std::make_shared<BattleInfoCellModel>();
        model->Create({key});
        auto viewModel = std::make_shared<BattleInfoCellViewModel>(std::move(model));
        view->Initialize(viewModel);
        container.Inject(*view);
        _battleInfoCellViewModels.push_back(std::move(viewModel));
      }
    }
  }

  // Puts the layout into the build phase by hand before the map's own state events are subscribed.
  // It needs _container and _initialized set above, since it looks up the map and starts the
  // delayed warp.
  SetBattleState({PlanetState::Create, false});
  // SetBattleState has just shown the timer's parent. It is hidden again here and comes back with
  // the next call that reports a state other than Play.
  SetActive(ParentObject(_timeText.get()), false);

  if (planetMap != nullptr) {
    _disposable.Add(planetMap->OnBattleState().Subscribe([self](const std::pair<PlanetState, bool>& state) {
      if (InGameUI* ui = self.get()) ui->SetBattleState(state);
    }));
    _disposable.Add(planetMap->MonsterPower().Subscribe([self](int power) {
      if (InGameUI* ui = self.get()) ui->UpdateEnemyPower(power);
    }));
  }
  if (planetBattle != nullptr) {
    // Serves both the used and the maximum capacity. The delivered value is ignored because
    // UpdateCapacity reads the two together.
    const auto capacity = [self](int) {
      if (InGameUI* ui = self.get()) ui->UpdateCapacity();
    };
    _disposable.Add(planetBattle->CurCapacity().Subscribe(capacity));
    _disposable.Add(planetBattle->MaxCapacity().Subscribe(capacity));
    // A price's colour depends on two values, so it is refreshed from both sides: here when the
    // price changes, in UpdateCost when the currency does. Without a PlanetItem the currency
    // counts as 0 and any positive price is red.
    _disposable.Add(planetBattle->UnitCost().Subscribe([self, planetItem](int price) {
      if (InGameUI* ui = self.get())
        SetText(ui->_unitCostText, Price(price, planetItem ? planetItem->Cost().Value() : 0));
    }));
    _disposable.Add(planetBattle->CapacityCost().Subscribe([self, planetItem](int price) {
      if (InGameUI* ui = self.get())
        SetText(ui->_artifactCostText, Price(price, planetItem ? planetItem->Cost().Value() : 0));
    }));
  }
  if (playerFactory != nullptr) {
    _disposable.Add(playerFactory->Power().AsReadOnly().Subscribe([self](int power) {
      if (InGameUI* ui = self.get()) ui->UpdatePlayerPower(power);
    }));
  }

  // The interest is shown on the planet that teaches it, elsewhere once it has been taught.
  const auto* planet = container.TryResolve<Tamborel::Table::TablePlanetData>();
  // Level counts from zero, so this is the planet whose title shows 1 and 2.
  const bool teachesInterest = planet != nullptr && planet->category() == 1 && planet->level() == 1;
  SetActive(IntrsFrame(), teachesInterest || (userDataDefault != nullptr &&
                                              userDataDefault->IsCompleteNewGuide(NewGuideType::Intrs)));

  // The first battle's guide, then the interest's on the planet that teaches it; each runs only while
  // its guide is the current one, and ends with the planet.
  InGameTutorial::TryStart(NewGuideType::CreateUnit, container, GuideButtons(), PlanetToken());
  if (teachesInterest)
    InGameTutorial::TryStart(NewGuideType::Intrs, container, GuideButtons(), PlanetToken());
}

InGameTutorial::Buttons InGameUI::GuideButtons() const {
  return {_unitBtn, _startBtn, _waveBtn, _intrsBtn, _capacityBtn};
}

// Routines started for a planet should end with it, so its own token is preferred. Without a
// planet manager the screen's destruction is the limit instead.
engine::CancellationToken InGameUI::PlanetToken() {
  engine::IObjectResolver* const container = _container.get();
  auto* planetManager = container != nullptr ? container->TryResolve<PlanetManager>() : nullptr;
  return planetManager != nullptr ? planetManager->PlanetToken() : destroyCancellationToken();
}

// Lets go of the planet; Initialize also runs it first, so it has to cope with a screen that was
// never bound. Cancelling the phase stops a pending warp, and the changed generation makes a unit
// call still being awaited return without touching the counters reset here.
void InGameUI::Dispose() {
  for (const auto& viewModel : _battleInfoCellViewModels) viewModel->Dispose();
  _battleInfoCellViewModels.clear();
  _disposable.Clear();
  if (_phaseCts) _phaseCts->Cancel();
  _phaseCts.reset();
  StopCapacityWobble();
  if (_shakeTween) _shakeTween->Kill();
  _shakeTween.reset();
  _lockCnt = 0;
  ++_planetGeneration;
  _initialized = false;
  if (ArtifactToastUI* toast = _artifactToastUI.get()) toast->Dispose();
  _container = nullptr;
  SetText(_planetText, "");
}

// The frame is found by position: the grandparent of the first interest image. Moving that image
// to another depth in the scene would make Initialize show or hide the wrong object. Null without
// images or without two ancestors.
engine::GameObject* InGameUI::IntrsFrame() const {
  if (_intrsImg.empty() || !_intrsImg.front()) return nullptr;
  engine::Transform* parent = _intrsImg.front()->transform().parent();
  engine::Transform* frame = parent != nullptr ? parent->parent() : nullptr;
  return frame != nullptr ? &frame->gameObject() : nullptr;
}

// Besides the amount itself, a change of currency can make a price payable or not, so both prices
// are coloured again with the new amount.
void InGameUI::UpdateCost(int cost) {
  SetText(_costText, Tamborel::Util::FormatN0(cost));
  if (const PlanetBattle* battle = Battle()) {
    SetText(_unitCostText, Price(battle->UnitCost().Value(), cost));
    SetText(_artifactCostText, Price(battle->CapacityCost().Value(), cost));
  }
  engine::IObjectResolver* const container = _container.get();
  const auto* item = container != nullptr ? container->TryResolve<PlanetItem>() : nullptr;
  // Here the value is a count, not an index, hence the strict comparison below: 2 lights images 0
  // and 1, and 0 lights none.
  const int intrs = item != nullptr ? item->Intrs() : 0;
  for (size_t i = 0; i < _intrsImg.size(); ++i)
    SetAlpha(_intrsImg[i], static_cast<int>(i) < intrs ? 1.0f : 0.0f);
}

void InGameUI::UpdateCapacity() {
  const PlanetBattle* battle = Battle();
  engine::Text* text = _capacityText.get();
  if (battle == nullptr || text == nullptr) return;
  const int used = battle->CurCapacity().Value();
  const int max = battle->MaxCapacity().Value();
  text->SetText(std::to_string(used) + "/" + std::to_string(max));
  // Red marks a full field: 4/5 is white, 5/5 is red.
  text->SetColor(used == max ? kRed : engine::Color::white());
}

// While building, each change of the squad resets the reference values first, so the bar stays
// full as units come and go. In the fight the reference is fixed, and the bar shows what is left:
// 150 of an initial 300 fills half.
void InGameUI::UpdatePlayerPower(int power) {
  engine::IObjectResolver* const container = _container.get();
  const auto* map = container != nullptr ? container->TryResolve<PlanetMap>() : nullptr;
  if (map != nullptr && map->BattleState() == PlanetState::Create) SetPower();
  SetText(_playerPowerText, Tamborel::Util::FormatN0(power));
  if (engine::Image* bar = _playerPowerImg.get()) bar->SetFillAmount(Fill(power, _playerMaxPower));
}

void InGameUI::UpdateEnemyPower(int power) {
  SetText(_enemyPowerText, Tamborel::Util::FormatN0(power));
  if (engine::Image* bar = _enemyPowerImg.get()) bar->SetFillAmount(Fill(power, _enemyMaxPower));
}

// Takes the present powers as the 100 percent of both bars. SetBattleState calls it as the fight
// begins, so later losses are measured against the strength each side entered with.
void InGameUI::SetPower() {
  engine::IObjectResolver* const container = _container.get();
  if (container == nullptr) return;
  if (auto* squad = container->TryResolve<PlayerFactory>()) _playerMaxPower = squad->Power().Value();
  if (const auto* map = container->TryResolve<PlanetMap>()) _enemyMaxPower = map->MonsterPower().Value();
  if (engine::Image* bar = _playerPowerImg.get()) bar->SetFillAmount(1.0f);
  if (engine::Image* bar = _enemyPowerImg.get()) bar->SetFillAmount(1.0f);
}

// Lays the screen out for a phase; the second value of the pair shows or hides the boss frame. It
// runs from Initialize and for each state the map reports. The statistics are cleared on each
// call, so the ranking covers one phase at a time.
void InGameUI::SetBattleState(std::pair<PlanetState, bool> battleInfo) {
  const bool play = battleInfo.first == PlanetState::Play;
  SetActive(_bottomObj.get(), !play);
  SetActive(_statisticFrame.get(), play);
  if (PlanetBattle* battle = Battle()) battle->ClearStatistic();
  UpdateStatistic();
  SetActive(_bossFrame.get(), battleInfo.second);
  // Whatever the last phase still had pending ends with it.
  if (_phaseCts) _phaseCts->Cancel();
  _phaseCts.reset();
  engine::IObjectResolver* const container = _container.get();
  auto* map = container != nullptr ? container->TryResolve<PlanetMap>() : nullptr;
  const engine::Ref<InGameUI> self(this);
  if (play) {
    SetPower();
    // The timer and monster subscriptions live in two separate bags, each cleared on entering the
    // other phase, so the hidden text is no longer updated.
    _timeDispose.Clear();
    SetActive(ParentObject(_timeText.get()), false);
    SetActive(_monsterText ? &_monsterText->gameObject() : nullptr, true);
    // Locked for the whole fight. WarpAfterBuildStart unlocks it again, some way into the next
    // build phase.
    SetInteractable(_startBtn, false);
    if (map != nullptr) {
      _unitDispose.Add(map->MonsterCount().Subscribe([self](int count) {
        if (InGameUI* ui = self.get())
          SetText(ui->_monsterText,
                  LocalizeManagerExtension::Format(LocalizeManagerExtension::Localize("Common030"),
                                                   {std::to_string(count)}));
      }));
    }
    return;
  }
  _unitDispose.Clear();
  SetActive(ParentObject(_timeText.get()), true);
  SetActive(_monsterText ? &_monsterText->gameObject() : nullptr, false);
  if (map != nullptr) {
    _timeDispose.Add(map->WaveTimer().Subscribe([self](float seconds) {
      if (InGameUI* ui = self.get())
        SetText(ui->_timeText, LocalizeManagerExtension::LocalizeFullMS(Tamborel::Util::ToIntRound(seconds)));
    }));
  }
  // The layout above can be set without a planet, but the delayed warp needs one.
  if (!_initialized) return;
  // A fresh source per build phase: a cancelled one stays cancelled, and its token would end the
  // new delay at once.
  _phaseCts.emplace();
  WarpAfterBuildStart(_phaseCts->Token()).Forget();
}

// Waits out the start of a build phase, then returns the squad to its formation and frees the
// start button. A cancelled delay is turned into a false result rather than an exception, so a
// phase change ends the routine quietly. The screen is checked before any member is read, as it
// may have been destroyed during the wait.
engine::Task<> InGameUI::WarpAfterBuildStart(engine::CancellationToken token) {
  const engine::Ref<InGameUI> self(this);
  if (!co_await engine::Delay(kWarpDelayMs, token).SuppressCancellationThrow() || !self) co_return;
  engine::IObjectResolver* const container = _container.get();
  const auto* manager = container != nullptr ? container->TryResolve<PlanetManager>() : nullptr;
  const auto* map = container != nullptr ? container->TryResolve<PlanetMap>() : nullptr;
  // Only a planet still played, in its build phase.
  if (manager == nullptr || manager->PlanetState != PlanetState::Play || map == nullptr ||
      map->BattleState() != PlanetState::Create)
    co_return;
  if (auto* squad = container != nullptr ? container->TryResolve<PlayerFactory>() : nullptr)
    squad->WarpOrigin();
  SetInteractable(_startBtn, true);
}

// Redraws the ranking at most once per frame, however often the flag was raised in it, and after
// the frame's regular updates. The flag is cleared even when there is no battle to read.
void InGameUI::LateUpdate() {
  if (!_statisticDirty) return;
  _statisticDirty = false;
  engine::IObjectResolver* const container = _container.get();
  const PlanetBattle* battle = container ? container->TryResolve<PlanetBattle>() : nullptr;
  if (battle != nullptr)
    StatisticCellView::ShowRanking(_statisticCellViews, battle->StatisticDic(), battle->MaxStatisticData());
}

// The toast appears only when the battle accepted the artifact; a refused key changes nothing on
// screen.
void InGameUI::AddArtifact(const std::string& artifactKey) {
  engine::IObjectResolver* const container = _container.get();
  auto* battle = container != nullptr ? container->TryResolve<PlanetBattle>() : nullptr;
  if (battle == nullptr || !battle->AddArtifact(artifactKey)) return;
  if (ArtifactToastUI* toast = _artifactToastUI.get()) toast->PushArtifact(artifactKey);
}

// The cost matters only when showing the frame; on hiding it is ignored and the old text stays.
void InGameUI::ActiveSellFrame(bool active, int cost) {
  _sellFrameActive = active;
  SetActive(_sellFrame.get(), active);
  if (!active) return;
  SetText(_sellText, LocalizeManagerExtension::Format(LocalizeManagerExtension::Localize("Common032"),
                                                      {std::to_string(cost)}));
}

void InGameUI::SetCapacityBtn(bool active) {
  SetInteractable(_capacityBtn, active);
}

void InGameUI::OnClickPause() {
  engine::IObjectResolver* const container = _container.get();
  if (!container) return;
  const PlanetManager* planetManager = container->TryResolve<PlanetManager>();
  if (!planetManager || planetManager->PlanetState != PlanetState::Play) return;
  HapticManager::Haptic(static_cast<int>(engine::HapticPreset::Selection));
  engine::Time::SetTimeScale(0.0f);
  PopupManager* popupManager = PopupManager::From(container);
  if (!popupManager) return;
  const engine::ResolverRef scope = _container;
  // The callback holds the scope's handle, not the screen, so closing the popup restores the game
  // speed even if the screen is gone. It returns to the speed the player had chosen, or to 1 when
  // the scope no longer resolves it.
  auto popup = std::make_shared<OptionsPopupViewModel>(std::make_shared<OptionsPopupModel>(), [scope](bool) {
    engine::IObjectResolver* const resolver = scope.get();
    const auto* userDataPlanet = resolver ? resolver->TryResolve<UserDataPlanet>() : nullptr;
    engine::Time::SetTimeScale(userDataPlanet ? userDataPlanet->PlanetSpeedValue() : 1.0f);
  });
  // Without its popup the game must not stay stopped.
  if (!popupManager->AddPopup<OptionsPopupView>(popup)) engine::Time::SetTimeScale(1.0f);
}

// Pauses as if the player had pressed the button, unless one of these popups is already open. The
// options check also matters because losing the app can raise both a pause and a focus event, and
// the second must not stack another options popup.
void InGameUI::PauseIfUnattended() {
  if (!_initialized) return;
  const PopupManager* popups = PopupManager::From(_container.get());
  if (popups != nullptr && (popups->IsAlreadyPopup<OptionsPopupViewModel>() ||
                            popups->IsAlreadyPopup<PlanetStartPopupViewModel>() ||
                            popups->IsAlreadyPopupPath(kArtifactSelectPopup)))
    return;
  OnClickPause();
}

void InGameUI::OnApplicationPause(bool paused) {
  if (paused) PauseIfUnattended();
}

// The flags have opposite senses: leaving the app arrives as paused = true above and as focused =
// false here.
void InGameUI::OnApplicationFocus(bool focused) {
  if (!focused) PauseIfUnattended();
}

void InGameUI::OnClickSpeed() {
  engine::IObjectResolver* const container = _container.get();
  auto* planets = container != nullptr ? container->TryResolve<UserDataPlanet>() : nullptr;
  if (planets == nullptr) return;
  if (!planets->IsAvailable(1, 2)) {
    if (PopoverManager* popover = PopoverManager::Instance())
      popover->ShowToast(LocalizeManagerExtension::Localize("ToastInGame007"));
    return;
  }
  HapticManager::Haptic(static_cast<int>(engine::HapticPreset::Selection));
  // The profile is changed first and the time scale is then read back from it, so the running game
  // and the stored speed agree.
  planets->SetPlanetSpeed();
  engine::Time::SetTimeScale(planets->PlanetSpeedValue());
}

// Ends the countdown early, but not with an empty field: at least one living unit is required,
// otherwise the player gets a toast.
void InGameUI::OnClickSkip() {
  engine::IObjectResolver* const container = _container.get();
  if (container == nullptr) return;
  const auto* squad = container->TryResolve<PlayerFactory>();
  if (squad == nullptr || squad->AliveActorCount() < 1) {
    if (PopoverManager* popover = PopoverManager::Instance())
      popover->ShowToast(LocalizeManagerExtension::Localize("ToastInGame005"));
    return;
  }
  if (auto* map = container->TryResolve<PlanetMap>()) map->Skip();
}

// With room left, starts a unit call that runs on its own. On a full field it points to the remedy
// instead: a toast, an endless wobble of the capacity button and one shake of the read-out.
void InGameUI::OnClickRandomUnit() {
  const PlanetBattle* battle = Battle();
  if (battle == nullptr) return;
  if (battle->IsAvailableCapacity()) {
    ++_lockCnt;
    HapticManager::Haptic(static_cast<int>(engine::HapticPreset::Selection));
    RandomUnitAsync().Forget();
    return;
  }
  if (PopoverManager* popover = PopoverManager::Instance())
    popover->ShowToast(LocalizeManagerExtension::Localize("ToastInGame006"));
  // Repeated clicks on a full field keep the running wobble. It loops without end, so
  // StopCapacityWobble must kill it; resetting the pointer there is what allows the next one to
  // start.
  if (!_animTween) {
    if (engine::Button* button = _capacityBtn.get()) {
      _animTween =
          engine::TweenPunchRotation(button->transform(), kPunch, kPunchSeconds, kPunchVibrato, 0.0f);
      _animTween->SetLoops(-1, engine::LoopType::Restart).SetEase(engine::Ease::Linear);
    }
  }
  ShakeCapacity();
}

// A click during a running shake restarts it. The rotation goes back to upright first, so that the
// new punch does not start from the tilt at which the old one was killed.
void InGameUI::ShakeCapacity() {
  engine::GameObject* shaking = ParentObject(_capacityText.get());
  if (shaking == nullptr) return;
  if (_shakeTween && _shakeTween->IsActive()) {
    _shakeTween->Kill();
    shaking->transform().SetLocalRotation(engine::Quaternion::identity());
  }
  _shakeTween = engine::TweenPunchRotation(shaking->transform(), kPunch, kPunchSeconds, kPunchVibrato, 0.0f);
  _shakeTween->SetLoops(1, engine::LoopType::Restart).SetEase(engine::Ease::Linear);
}

void InGameUI::StopCapacityWobble() {
  if (!_animTween) return;
  _animTween->Kill();
  _animTween.reset();
  if (engine::Button* button = _capacityBtn.get())
    button->transform().SetLocalRotation(engine::Quaternion::identity());
}

// Adds a unit and then settles the capacity button. The planet may change during the await, so the
// generation is noted beforehand and compared afterwards, and the battle is looked up again
// instead of reusing the earlier pointer.
engine::Task<> InGameUI::RandomUnitAsync() {
  const engine::Ref<InGameUI> self(this);
  PlanetBattle* battle = Battle();
  const int generation = _planetGeneration;
  if (battle != nullptr) co_await battle->AddUnit();
  // A call whose planet was let go meanwhile: the screen's count was reset with it.
  if (!self || generation != _planetGeneration) co_return;
  battle = Battle();
  if (battle == nullptr) co_return;
  // Tested after the unit has been added, so the call that takes the last place is the one that
  // unlocks the purchase. Clearing _lockCapacity makes this happen once per planet, and a button
  // later disabled by OnClickCapacity is not enabled again here.
  if (_lockCapacity && !battle->IsAvailableCapacity()) {
    SetCapacityBtn(true);
    _lockCapacity = false;
    // The field is full for the first time: the capacity guide, once per player.
    if (engine::IObjectResolver* const container = _container.get())
      InGameTutorial::TryStart(NewGuideType::MaxUnit, *container, GuideButtons(), PlanetToken());
  }
  // Balances the increment made in OnClickRandomUnit and never drops below zero.
  _lockCnt = std::max(0, _lockCnt - 1);
  if (battle->IsAvailableCapacity()) StopCapacityWobble();
}

// AddCapacity's result decides whether the button stays usable. When it is false the button is
// disabled and a fixed text replaces the price. The wobble stops in either case, since the player
// has followed its hint.
void InGameUI::OnClickCapacity() {
  PlanetBattle* battle = Battle();
  if (battle == nullptr) return;
  HapticManager::Haptic(static_cast<int>(engine::HapticPreset::Selection));
  const bool usable = battle->AddCapacity();
  SetCapacityBtn(usable);
  if (!usable) SetText(_artifactCostText, LocalizeManagerExtension::Localize("Common000"));
  StopCapacityWobble();
}
