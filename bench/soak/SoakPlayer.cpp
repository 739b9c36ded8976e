#include "bench/soak/SoakPlayer.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>

#include "actors/UnitManager.h"
#include "app/PoolManager.h"
#include "bench/soak/SoakReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "popups/PopupManager.h"
#include "popups/ResultPopup.h"
#include "ui/cells/ArtifactSelectCell.h"

namespace soak {
namespace {

constexpr int kLobby = 2, kBattle = 3;
// The frames between two presses of the call button: a player taps it about once a second, so a
// purse too small for the next unit is not tapped every frame.
constexpr int64_t kCallEveryFrames = 60;
// A player gives a battle up when one wave has been fought this long (pause, then quit): a wave that
// neither side wins would otherwise hold the soak on one battle. A boss wave releases its last monster
// after 50 s, so only a wave that cannot end reaches it often.
constexpr int64_t kGiveUpAfterFrames = 180 * 60;
// The lobby is looked at only after its opening (guides, read-outs) has run a second.
constexpr int64_t kLobbySettleFrames = 60;
// Every third battle is played again from its result; the others go back to the lobby.
constexpr int kRetryEvery = 3;

engine::GameObject* FindActive(engine::GameObject& object, const std::string& name) {
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == name) return &object;
  for (const auto& child : object.childObjects()) {
    if (engine::GameObject* found = FindActive(*child, name)) return found;
  }
  return nullptr;
}

engine::Vector2 Centre(engine::GameObject& object) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) return {};
  // Overlay canvases lay their world out in screen pixels.
  const auto corners = rect->GetWorldCorners();
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

std::string StateName(PlanetState state) {
  switch (state) {
    case PlanetState::Ready:
      return "ready";
    case PlanetState::Create:
      return "wave countdown";
    case PlanetState::Play:
      return "play";
    case PlanetState::Escape:
      return "escape";
    case PlanetState::Boarding:
      return "boarding";
    case PlanetState::End:
      return "end";
    case PlanetState::Destroy:
      return "destroy";
  }
  return "?";
}

}  // namespace

Player::Player(engine::Engine& engine, engine::HeadlessDriver& driver, Watch& watch, uint32_t seed)
    : engine_(engine), driver_(driver), watch_(watch), random_(seed) {}

void Player::RunFrames(int n) {
  for (int i = 0; i < n && !engine_.QuitRequested(); ++i) {
    const auto start = std::chrono::steady_clock::now();
    driver_.RunFrame();
    watch_.Frame(start, std::chrono::steady_clock::now(), where_, battles_ + 1);
    ++frame_;
  }
}

engine::GameObject* Player::Shown(const std::string& name) {
  engine::GameObject* found = nullptr;
  engine_.Scenes().ForEachRoot([&](engine::GameObject& root) {
    if (!found) found = FindActive(root, name);
  });
  if (!found) return nullptr;
  // A button that would not take the press is not there for the player yet.
  const auto* button = found->GetComponentInChildren<engine::Button>();
  return button == nullptr || button->IsInteractable() ? found : nullptr;
}

void Player::Press(engine::GameObject& object) {
  const engine::Vector2 at = Centre(object);
  engine::InputSystem& input = engine::InputSystem::Get();
  input.Schedule(0, engine::InputEvent::MouseMove(at));
  input.Schedule(1, engine::InputEvent::MouseDown(at));
  input.Schedule(2, engine::InputEvent::MouseUp(at));
  RunFrames(3);
}

bool Player::PressIfShown(const std::string& name) {
  engine::GameObject* object = Shown(name);
  if (!object) return false;
  // The frames of a press, and the frames after it until the next step, say what was pressed.
  where_ = Describe() + ", pressed " + name;
  Press(*object);
  return true;
}

void Player::Drag(engine::Vector2 from, engine::Vector2 to, int moveFrames, int holdFrames) {
  engine::InputSystem& input = engine::InputSystem::Get();
  input.Schedule(0, engine::InputEvent::MouseMove(from));
  input.Schedule(1, engine::InputEvent::MouseDown(from));
  for (int i = 1; i <= moveFrames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
    input.Schedule(1 + i, engine::InputEvent::MouseMove(from + (to - from) * t));
  }
  input.Schedule(2 + moveFrames + holdFrames, engine::InputEvent::MouseUp(to));
  RunFrames(3 + moveFrames + holdFrames);
}

bool Player::AnyPopupShown() {
  PopupManager* popups = PopupManager::Instance();
  engine::Canvas* canvas = popups ? popups->Canvas() : nullptr;
  if (!canvas) return false;
  for (const auto& child : canvas->gameObject().childObjects()) {
    if (child->activeInHierarchy()) return true;
  }
  return false;
}

std::string Player::ResultTitle() {
  PopupManager* popups = PopupManager::Instance();
  engine::Canvas* canvas = popups ? popups->Canvas() : nullptr;
  if (!canvas) return {};
  const auto shown = canvas->gameObject().GetComponentsInChildren<ResultPopupView>();
  const engine::Text* title = shown.empty() ? nullptr : shown.front()->_titleText.get();
  return title ? title->text() : std::string();
}

std::string Player::Describe() {
  const engine::Scene scene = engine_.Scenes().GetActiveScene();
  std::string text = "scene " + std::to_string(scene.buildIndex());
  if (scene.buildIndex() == kBattle && PlanetManager::Instance()) {
    text += ", " + StateName(PlanetManager::Instance()->PlanetState);
    if (const UnitManager* units = UnitManager::Instance())
      text += ", " + std::to_string(units->MonsterCount()) + " monsters";
  }
  PopupManager* popups = PopupManager::Instance();
  if (engine::Canvas* canvas = popups ? popups->Canvas() : nullptr) {
    for (const auto& child : canvas->gameObject().childObjects()) {
      if (child->activeInHierarchy()) text += ", popup " + child->name();
    }
  }
  return text;
}

bool Player::Step() {
  if (engine_.QuitRequested()) return false;
  const int scene = engine_.Scenes().GetActiveScene().buildIndex();
  if (scene != lastScene_) {
    lastScene_ = scene;
    sceneSince_ = frame_;
  }
  where_ = Describe();
  if (scene == kLobby) {
    LobbyStep();
  } else if (scene == kBattle) {
    BattleStep();
  } else {
    RunFrames(10);  // boot and title go on by themselves
  }
  return !engine_.QuitRequested();
}

void Player::LobbyStep() {
  if (frame_ - sceneSince_ < kLobbySettleFrames) {
    RunFrames(10);
    return;
  }
  if (sampleDue_) {
    sampleDue_ = false;
    const engine::TaskScheduler& tasks = engine::TaskScheduler::Current();
    BattleSample sample;
    sample.battle = battles_;
    sample.rssKiB = ResidentKiB();
    sample.heapKiB = HeapInUseKiB();
    std::vector<const Pool*> pools;
    for (int kind = 0; kind <= static_cast<int>(PoolManager::Kind::Building); ++kind) {
      if (const Pool* pool = PoolManager::PoolOf(static_cast<PoolManager::Kind>(kind))) pools.push_back(pool);
    }
    CountObjects(engine_.Scenes(), pools, sample);
    sample.liveBehaviours = static_cast<int64_t>(engine_.Objects().LiveBehaviourCount());
    sample.liveTasks = static_cast<int64_t>(tasks.LiveTasks());
    sample.pendingWaits = static_cast<int64_t>(tasks.PendingWaits());
    for (const engine::PendingWaitSite& at : tasks.PendingWaitSites()) {
      sample.waitsBySite[std::string(at.site.file_name()) + ":" + std::to_string(at.site.line())] +=
          static_cast<int64_t>(at.count);
    }
    watch_.Sample(sample);
  }
  // Whatever the lobby shows on its own (a level-up, an unlock, a reward) is read and closed first.
  if (AnyPopupShown()) {
    for (const char* name : {"OkButton", "CloseButton", "ExitButton", "ResumeButton"}) {
      if (PressIfShown(name)) return;
    }
    RunFrames(10);
    return;
  }
  if (!PressIfShown("PlayButton")) RunFrames(10);
}

void Player::BattleStep() {
  if (frame_ - sceneSince_ < 2) {
    // A new battle scene: a new planet.
    revived_ = false;
    pausedOnce_ = false;
    playFrames_ = 0;
  }
  if (AnswerBattlePopups()) return;
  const PlanetManager* planet = PlanetManager::Instance();
  if (!planet || planet->PlanetState == PlanetState::Ready || AnyPopupShown()) {
    RunFrames(10);
    return;
  }
  if (PressIfShown("EscapeButton")) {
    watch_.Tally("boarded the shuttle");
    return;
  }
  if (planet->PlanetState == PlanetState::Play) {
    if (playFrames_ > kGiveUpAfterFrames) {
      // Given up: the options' quit ends the planet, and its result popup follows.
      if (PressIfShown("PauseButton") && PressIfShown("QuitButton"))
        watch_.Tally("gave up (a wave fought 180 s)");
      RunFrames(10);
      return;
    }
    if (!pausedOnce_ && playFrames_ > 10 * 60) {
      // A look at the options in the middle of a battle, and back.
      pausedOnce_ = true;
      if (PressIfShown("PauseButton")) {
        RunFrames(30);
        PressIfShown("ResumeButton");
        return;
      }
    }
  }
  if (CallAndStart()) return;
  PlayTheField();
}

bool Player::CallAndStart() {
  const PlanetManager* planet = PlanetManager::Instance();
  const PlanetMap* map = planet ? planet->GetPlanetMap() : nullptr;
  if (!map) return false;
  // The squad comes by calls: the player calls a unit whenever the purse allows (a full field or an
  // empty purse leaves the button unpressable or answers with a toast).
  if (frame_ - lastCall_ >= kCallEveryFrames && PressIfShown("UnitBtn")) {
    lastCall_ = frame_;
    return true;
  }
  // With someone on the field the player starts the wave rather than wait for its countdown.
  const UnitManager* units = UnitManager::Instance();
  const bool squadOnField = units && units->PlayerFactory && units->PlayerFactory->AliveActorCount() > 0;
  return map->BattleState() == PlanetState::Create && squadOnField && PressIfShown("StartBtn");
}

bool Player::AnswerBattlePopups() {
  if (PressIfShown("StartButton")) {
    revived_ = false;
    rerolled_ = false;
    pausedOnce_ = false;
    playFrames_ = 0;
    return true;
  }
  if (ChooseAnArtifact()) return true;
  if (!revived_ && PressIfShown("ReviveButton")) {
    revived_ = true;
    watch_.Tally("revived");
    return true;
  }
  if (PressIfShown("GiveUpButton")) {
    watch_.Tally("revive declined");
    return true;
  }
  const bool retry = (battles_ + 1) % kRetryEvery == 0;
  if (Shown("LobbyButton") && Shown("RetryButton")) {
    // The result takes a choice once its opening has played; until then a press does nothing.
    const std::string title = ResultTitle();
    PressIfShown(retry ? "RetryButton" : "LobbyButton");
    RunFrames(5);
    if (!Shown("LobbyButton")) {
      watch_.Tally(title.empty() ? "result" : title);
      EndBattle(retry);
    }
    return true;
  }
  // A popup the player did not ask for (a notice, a talk, an unlock): read and close it.
  if (AnyPopupShown()) {
    for (const char* name : {"OkButton", "CloseButton", "ResumeButton", "FocusButton"}) {
      if (PressIfShown(name)) return true;
    }
  }
  return false;
}

bool Player::ChooseAnArtifact() {
  PopupManager* popups = PopupManager::Instance();
  engine::Canvas* canvas = popups ? popups->Canvas() : nullptr;
  if (!canvas) return false;
  const auto cards = canvas->gameObject().GetComponentsInChildren<ArtifactSelectCellView>();
  if (cards.empty()) return false;
  // The first offer of a battle is rerolled once (an advert), when the popup offers it.
  if (!rerolled_ && PressIfShown("OkButton")) {
    rerolled_ = true;
    watch_.Tally("artifacts rerolled");
    RunFrames(30);
    return true;
  }
  std::uniform_int_distribution<size_t> pick(0, cards.size() - 1);
  where_ = Describe() + ", pressed an artifact card";
  Press(cards[pick(random_)]->gameObject());
  RunFrames(5);
  if (canvas->gameObject().GetComponentsInChildren<ArtifactSelectCellView>().empty())
    watch_.Tally("artifacts picked");
  return true;
}

void Player::PlayTheField() {
  const auto before = frame_;
  std::uniform_real_distribution<float> angle(0.0f, 2.0f * std::numbers::pi_v<float>);
  if (++drags_ % 5 == 0) {
    // A pan of the view: a drag across the open field above the stick.
    const engine::Vector2 from{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.55f};
    const float a = angle(random_);
    const float reach = engine::Screen::width() * 0.25f;
    Drag(from, from + engine::Vector2{std::cos(a), std::sin(a)} * reach, 15, 5);
  } else if (engine::GameObject* stick = Shown("Joystick")) {
    // The squad walks for half a second to a second and a half one way.
    const engine::Vector2 centre = Centre(*stick);
    const float a = angle(random_);
    std::uniform_int_distribution<int> hold(30, 90);
    Drag(centre, centre + engine::Vector2{std::cos(a), std::sin(a)} * 150.0f, 6, hold(random_));
  } else {
    RunFrames(10);
  }
  const PlanetManager* planet = PlanetManager::Instance();
  const PlanetMap* map = planet ? planet->GetPlanetMap() : nullptr;
  // The frames of the wave being fought: a new wave (or its countdown) starts the count again.
  if (!map || map->BattleState() != PlanetState::Play || map->BattleWave().Value() != wave_) {
    playFrames_ = 0;
    wave_ = map ? map->BattleWave().Value() : -1;
  }
  if (map && map->BattleState() == PlanetState::Play) playFrames_ += frame_ - before;
}

void Player::EndBattle(bool retry) {
  ++battles_;
  progressFrame_ = frame_;
  // A retry stays in the battle scene; the sample waits for the next visit of the lobby.
  if (!retry) sampleDue_ = true;
  revived_ = false;
  pausedOnce_ = false;
  playFrames_ = 0;
}

}  // namespace soak
