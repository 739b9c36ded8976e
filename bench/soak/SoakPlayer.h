#pragma once
// An automated player: it sees the screen only through the names of what is shown and acts only
// through the mouse (presses and drags), as a player's finger would. Each step looks at the scene and
// its popups and does one thing.
#include <cstdint>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace soak {

class Watch;

class Player {
 public:
  Player(engine::Engine& engine, engine::HeadlessDriver& driver, Watch& watch, uint32_t seed);

  // One look at the screen and one action (a few frames long). False once the game has quit.
  bool Step();
  // Battles ended so far (a result popup left by either of its buttons).
  int Battles() const { return battles_; }
  // Frames since the last battle ended: a player who cannot get on is stuck.
  int64_t FramesSinceProgress() const { return frame_ - progressFrame_; }
  // What is on the screen: the scene, the battle's state and the popups shown.
  std::string Describe();

 private:
  void RunFrames(int n);
  engine::GameObject* Shown(const std::string& name);
  bool PressIfShown(const std::string& name);
  void Press(engine::GameObject& object);
  void Drag(engine::Vector2 from, engine::Vector2 to, int moveFrames, int holdFrames);
  bool AnyPopupShown();
  // The title the result popup shows (what the player reads: a win or a defeat).
  std::string ResultTitle();

  void LobbyStep();
  void BattleStep();
  bool AnswerBattlePopups();
  // The artifact offer after a boss wave: a card is pressed (the first offer rerolled once); true
  // while it is shown.
  bool ChooseAnArtifact();
  // Calls the squad's units and starts the wave: true when it pressed something.
  bool CallAndStart();
  void PlayTheField();
  void EndBattle(bool retry);

  engine::Engine& engine_;
  engine::HeadlessDriver& driver_;
  Watch& watch_;
  std::mt19937 random_;
  int64_t frame_ = 0;
  int64_t progressFrame_ = 0;
  int battles_ = 0;
  std::string where_;

  int lastScene_ = -1;
  int64_t sceneSince_ = 0;  // the frame the current scene became active
  // Per battle: whether the revive was taken, whether the pause was tried once; the frames of play of
  // the wave being fought.
  bool revived_ = false;
  bool rerolled_ = false;
  bool pausedOnce_ = false;
  int64_t playFrames_ = 0;  // of the wave being fought
  int wave_ = -1;
  int drags_ = 0;
  int64_t lastCall_ = -1000;  // the frame of the last press of the call button
  // Set when a battle ended through the lobby button: the lobby takes a sample once it has settled.
  bool sampleDue_ = false;
};

}  // namespace soak
