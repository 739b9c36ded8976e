#include "ui/screens/InGameTutorial.h"

#include <memory>
#include <string>

#include "actors/IActorFactory.h"
#include "actors/IActorView.h"
#include "actors/IActorViewModel.h"
#include "actors/ShooterView.h"
#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "engine/core/GameObject.h"
#include "engine/di/IObjectResolver.h"
#include "engine/render/Camera.h"
#include "engine/task/Waits.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "popups/FocusPopup.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "popups/TalkPopup.h"
#include "userdata/UserDataDefault.h"

namespace InGameTutorial {
namespace {

// What every routine keeps of the planet's scope, and what it must give back when the planet ends
// before the routine does.
class Guide {
 public:
  Guide(engine::ResolverRef container, engine::CancellationToken token)
      : _container(std::move(container)), _token(token) {
    if (engine::IObjectResolver* scope = _container.get()) {
      _popups = PopupManager::From(scope);
      _units = scope->TryResolve<UnitManager>();
      _hasProfile = scope->TryResolve<UserDataDefault>() != nullptr;
      _camera = scope->TryResolve<CameraManager>();
      _map = scope->TryResolve<PlanetMap>();
      // Outside the planet's own scope the map is reached through its planet.
      if (!_map) {
        if (const auto* planet = scope->TryResolve<PlanetManager>()) _map = planet->GetPlanetMap();
      }
    }
  }
  Guide(const Guide&) = delete;
  Guide& operator=(const Guide&) = delete;
  // A routine cut short leaves neither the input blocked nor the camera held.
  ~Guide() {
    if (_completed) return;
    SetBlock(false);
    if (_holdsCamera) {
      if (CameraManager* camera = _camera.get()) {
        camera->IsStop = false;
        camera->SetCreateCamera(false);
      }
    }
  }

  bool Ready() const { return _popups && _units && _hasProfile; }
  engine::CancellationToken Token() const { return _token; }
  UnitManager* Units() const { return _units.get(); }
  CameraManager* Camera() const { return _camera.get(); }
  PlanetMap* Map() const { return _map.get(); }

  void SetBlock(bool block) {
    _blocked = block;
    if (PopupManager* popups = _popups.get()) popups->SetInvisibleBlock(block);
  }
  void SetPause(bool pause) {
    if (UnitManager* units = _units.get()) units->SetIsPause(pause);
  }
  void HoldCamera(bool hold) {
    _holdsCamera = hold;
    if (CameraManager* camera = _camera.get()) camera->IsStop = hold;
  }
  void ShowCreateView(bool show) {
    _holdsCamera = _holdsCamera || show;
    if (CameraManager* camera = _camera.get()) camera->SetCreateCamera(show);
  }
  // The last step of every guide: the units and the input free again, the guide done for good.
  void Finish(NewGuideType guide) {
    SetPause(false);
    SetBlock(false);
    _completed = true;
    engine::IObjectResolver* scope = _container.get();
    if (auto* profile = scope ? scope->TryResolve<UserDataDefault>() : nullptr)
      profile->CompleteNewGuide(guide);
  }

  // The opening of every guide: the units stay paused until the planet's start popup has closed; then
  // the input is blocked outside the guide's own popups.
  engine::Task<> Opening() {
    co_await engine::WaitWhile(
        [units = _units] {
          const UnitManager* alive = units.get();
          return alive != nullptr && alive->IsPause();
        },
        _token);
    SetBlock(true);
    co_await engine::DelayFrame(2, _token);
  }

  // Each popup clears the flag, its completion (whatever its result) sets it, and the routine waits
  // frame by frame for it. A popup that cannot open is passed over.
  engine::Task<> Talk(const std::string& key) {
    auto model = std::make_shared<TalkPopupModel>();
    if (model->Create({key, std::string(kTalkIcon)}) == nullptr) co_return;
    co_await Open<TalkPopupView, TalkPopupViewModel>(std::move(model));
  }
  // A talk, then two frames later a focus: most steps of the guides.
  engine::Task<> TalkThenFocus(const std::string& key, const engine::Ref<engine::Button>& button) {
    co_await Talk(key);
    co_await engine::DelayFrame(2, _token);
    co_await Focus(button);
  }
  engine::Task<> Focus(const engine::Ref<engine::Button>& button) {
    engine::Button* target = button.get();
    if (target == nullptr) co_return;
    auto model = std::make_shared<FocusPopupModel>();
    if (model->Create({target}) == nullptr) co_return;
    co_await Open<FocusPopupView, FocusPopupViewModel>(std::move(model));
  }

 private:
  template <class View, class ViewModel, class Model>
  engine::Task<> Open(std::shared_ptr<Model> model) {
    PopupManager* popups = _popups.get();
    if (popups == nullptr) co_return;
    _isComplete = std::make_shared<bool>(false);
    const std::shared_ptr<bool> isComplete = _isComplete;
    // The blocker lies above every popup: while a guide popup is open it takes the input itself (its
    // backdrop keeps it from the screen), and the blocker comes back once it has closed.
    const bool blocked = _blocked;
    SetBlock(false);
    if (popups->AddPopup<View>(std::make_shared<ViewModel>(
            std::move(model), [isComplete](bool) { *isComplete = true; })) != nullptr) {
      co_await engine::WaitUntil([isComplete] { return *isComplete; }, _token);
    }
    SetBlock(blocked);
  }

  engine::ResolverRef _container;
  engine::CancellationToken _token;
  engine::Ref<PopupManager> _popups;
  engine::Ref<UnitManager> _units;
  bool _hasProfile = false;
  engine::Ref<CameraManager> _camera;
  engine::Ref<PlanetMap> _map;
  std::shared_ptr<bool> _isComplete;
  bool _blocked = false;
  bool _holdsCamera = false;
  bool _completed = false;
};

// The touch area of the first squad unit still alive, and where it stands; null without one.
PickCircle* FirstLivingUnit(const UnitManager& units, engine::Vector3& position) {
  if (!units.PlayerFactory) return nullptr;
  for (const ActorViewRef& view : units.PlayerFactory->ActorViews()) {
    IActorView* unit = view.get();
    const ActorViewModelPtr model = unit ? unit->ActorViewModel() : nullptr;
    if (model == nullptr || model->StateProperty().Value() == ActorState::Dead) continue;
    auto* component = dynamic_cast<engine::Component*>(unit);
    PickCircle* pick = component ? component->gameObject().GetComponentInChildren<PickCircle>() : nullptr;
    if (pick == nullptr) continue;
    position = component->transform().position();
    return pick;
  }
  return nullptr;
}

// Shows the finger dragging the first living unit to the drop point and waits for the player's
// release; nothing to wait for without a unit, a camera or the popover layer.
engine::Task<> DragFirstUnit(Guide& guide) {
  UnitManager* units = guide.Units();
  CameraManager* cameraManager = guide.Camera();
  engine::Camera* camera = cameraManager ? cameraManager->MainCamera() : nullptr;
  PopoverManager* popover = PopoverManager::Instance();
  engine::Vector3 unitPosition;
  PickCircle* pick = units ? FirstLivingUnit(*units, unitPosition) : nullptr;
  if (camera == nullptr || popover == nullptr || pick == nullptr) co_return;
  auto released = std::make_shared<bool>(false);
  popover->TutorialFinger(camera->WorldToScreenPoint(unitPosition), camera->WorldToScreenPoint(kDropPoint),
                          pick, [released] { *released = true; });
  co_await engine::WaitUntil([released] { return *released; }, guide.Token());
}

}  // namespace

bool TryStart(NewGuideType guide, engine::IObjectResolver& container, const Buttons& buttons,
              engine::CancellationToken token) {
  auto* profile = container.TryResolve<UserDataDefault>();
  if (profile == nullptr) return false;
  profile->StartNewGuide(guide);
  if (profile->CurGuideType() != guide) return false;
  switch (guide) {
    case NewGuideType::CreateUnit:
      CreateTutorial(container.Handle(), buttons, token).Forget();
      return true;
    case NewGuideType::Intrs:
      IntrsTutorial(container.Handle(), buttons, token).Forget();
      return true;
    case NewGuideType::MaxUnit:
      MaxTutorial(container.Handle(), buttons, token).Forget();
      return true;
    default:
      return false;
  }
}

engine::Task<> CreateTutorial(engine::ResolverRef container, Buttons buttons,
                              engine::CancellationToken token) {
  Guide guide(container, token);
  if (!guide.Ready()) co_return;
  co_await guide.Opening();
  co_await guide.TalkThenFocus("TutorialIngame000", buttons.unitBtn);
  co_await engine::Delay(1500, token);
  co_await guide.TalkThenFocus("TutorialIngame001", buttons.startBtn);

  // The first wave is the player's own to fight.
  guide.SetBlock(false);
  co_await engine::WaitUntil(
      [map = engine::Ref<PlanetMap>(guide.Map())] {
        const PlanetMap* alive = map.get();
        return alive == nullptr || alive->BattleWave().Value() >= 1;
      },
      token);

  guide.SetBlock(true);
  co_await engine::Delay(1500, token);
  co_await guide.TalkThenFocus("TutorialIngame002", buttons.unitBtn);
  co_await engine::Delay(2000, token);
  co_await guide.Talk("TutorialIngame003");
  co_await engine::Delay(500, token);
  guide.ShowCreateView(true);
  co_await guide.Talk("TutorialIngame004");

  co_await engine::DelayFrame(2, token);
  guide.ShowCreateView(false);
  guide.HoldCamera(true);
  guide.SetPause(true);
  co_await DragFirstUnit(guide);

  co_await engine::DelayFrame(2, token);
  guide.HoldCamera(false);
  guide.Finish(NewGuideType::CreateUnit);
}

engine::Task<> IntrsTutorial(engine::ResolverRef container, Buttons buttons,
                             engine::CancellationToken token) {
  Guide guide(container, token);
  if (!guide.Ready()) co_return;
  co_await guide.Opening();
  co_await guide.TalkThenFocus("TutorialIngame005", buttons.waveBtn);
  co_await engine::DelayFrame(2, token);
  co_await guide.TalkThenFocus("TutorialIngame006", buttons.intrsBtn);
  co_await engine::DelayFrame(2, token);
  guide.Finish(NewGuideType::Intrs);
}

engine::Task<> MaxTutorial(engine::ResolverRef container, Buttons buttons, engine::CancellationToken token) {
  Guide guide(container, token);
  if (!guide.Ready()) co_return;
  co_await guide.Opening();
  guide.SetPause(true);
  co_await guide.Focus(buttons.capacityBtn);
  guide.Finish(NewGuideType::MaxUnit);
}

}  // namespace InGameTutorial
