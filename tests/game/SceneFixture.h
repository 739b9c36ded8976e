#pragma once
// A headless run of the game's own scenes, driven by the mouse as a player would.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/store/SystemLanguage.h"
#include "popups/PopupManager.h"
#include "tests/support/EngineTest.h"

namespace engine {
class Button;
}  // namespace engine

namespace wvtest {

class SceneFixture : public EngineTest {
 protected:
  void SetUp() override;

  // Loads the boot scene, which starts everything else.
  void Boot();
  // Kills the game and starts a new instance over the same save folder, ready for Boot.
  void Restart();
  int ActiveScene();
  // Runs until the scene at `buildIndex` is active (true) or `maxFrames` have passed.
  bool RunUntilScene(int buildIndex, int maxFrames = 1200);
  // The first object of that name in the loaded scenes (active or not), or null.
  engine::GameObject* Find(const std::string& name);
  // A press and release of the mouse over the centre of the named interface object.
  void Click(const std::string& name);
  void ClickObject(engine::GameObject& object);
  // Waits until the named object is shown, then clicks it; false when it never showed.
  bool ClickWhenShown(const std::string& name, int maxFrames = 900);
  // A player who finished the tutorial presses play in the lobby; true once the battle scene is active.
  bool EnterBattleFromTheLobby();
  // Skips a wave's countdown as the skip button would, after calling units with the random-unit
  // button while the field is empty; true once a wave is being fought.
  static bool SkipToTheFight();
  // A press and release of the mouse at a screen point, three frames.
  void PressAt(engine::Vector2 at);
  // The first open popup view of that type, or null.
  template <class View>
  static View* OpenPopup();
  // The talk of `key` shows; a press shows its whole line, the next closes it.
  void AnswerTalk(const std::string& key);
  // The focus on `button` shows; the press on the button goes through it.
  void PressFocused(engine::Button& button);
  // The finger's drag shows; the player drags the unit from the finger to the screen point `to`.
  void DragTheFinger(engine::Vector2 to);
  // Fights the wave being prepared to its end, as if every monster fell at once.
  void FightTheWave();
  // A new player's first battle, from its start popup closed: every step of the battle screen's guide
  // answered by presses, the first wave fought (by `fightTheFirstWave`; FightTheWave without one), the
  // first unit dragged where the finger shows.
  void PlayTheFirstBattleGuide(const std::function<void()>& fightTheFirstWave = {});
  // How many analytics events of that name the local sink has written.
  int CountAnalyticsEvents(const std::string& name);
  // Draws every frame with the software renderer at a third of the reference size, for golden images.
  void DrawOffscreen();
  // The next frame, drawn and compared with the golden image of that name.
  ::testing::AssertionResult FrameMatches(const std::string& golden);
  // How far the player of WritePlayerSaves has come.
  enum class Progress {
    NewPlayer,    // has just won the tutorial planet (its battle guide done): every lobby feature
                  // locked, no lobby guide done
    RecruitOpen,  // the Recruit tab open, its guide not done (back in the lobby mid-guide)
    Recruited,    // has also recruited: the Recruit tab open and its guide done
    MidGame,      // stage 1-4 reached, level 7, every lobby feature but the master level open, every
                  // battle guide done
    AllOpen,      // the mid-game player with the master level open too, on stage 1-3, with 5000
                  // coins and 10 promotion points, Unit0006 fourth in the squad with a spare copy,
                  // and a patrol out since three hours before the boot
  };
  // Writes the six saves of such a player (through the game's own classes), with stage `planetLv` of
  // planet `planetNum` open and chosen (the mid-game player: 1-5); `dataVersion` above the program's
  // marks a save of a newer program; `language` is the one the player chose (none: the option file's
  // default).
  void WritePlayerSaves(int dataVersion = 13, Progress progress = Progress::NewPlayer,
                        std::optional<engine::SystemLanguage> language = std::nullopt, int planetNum = 1,
                        int planetLv = 0);
  // Writes only the settings save, with the language the player chose: a new player otherwise.
  void WriteLanguageChoice(engine::SystemLanguage language);

 protected:
  // Called before each press and drag of the fixture, with what the player saw still on screen.
  virtual void BeforePress() {}

 private:
  void RegisterTheGame();
};

template <class View>
View* SceneFixture::OpenPopup() {
  const PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return nullptr;
  const auto shown = popups->gameObject().GetComponentsInChildren<View>();
  return shown.empty() ? nullptr : shown.front();
}

}  // namespace wvtest
