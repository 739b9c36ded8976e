// A new player's journey through the whole game, headless, with presses only: the tutorial planet,
// the lobby and its popups, a second planet, a stage lost after its one revive; then the game is
// killed and started again over the same save folder. Every popup the factory can make is opened on
// the way, or listed below with the reason no press of this journey opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "actors/IActorFactory.h"
#include "actors/UnitManager.h"
#include "app/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Font.h"
#include "engine/store/SystemLanguage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "popups/ArtifactSelectPopup.h"
#include "popups/BasePopupView.h"
#include "popups/DrawItemListPopup.h"
#include "popups/FocusPopup.h"
#include "popups/PopupFactory.h"
#include "popups/PopupManager.h"
#include "popups/PopupTemplates.h"
#include "popups/ResultPopup.h"
#include "popups/RevivePopup.h"
#include "popups/TalkPopup.h"
#include "popups/UnlockItemPopup.h"
#include "tables/TablePlanetData.h"
#include "tests/game/SceneFixture.h"
#include "tests/game/ShownViewGoldens.h"
#include "ui/cells/ArtifactSelectCell.h"
#include "ui/cells/BattleInfoCell.h"
#include "ui/screens/InGameUI.h"

namespace {

constexpr int kTitle = 1, kLobby = 2, kBattle = 3;

// Popups no flow of the game opens, each with its reason.
const std::map<std::string, std::string> kNoFlowOpens = {
    {"StatisticListPopup",
     "no caller of the game opens it: the battle keeps its statistics but shows no list of them"},
    {"ItemListPopup/PlanetItemListPopup", "no caller of the game opens it"},
    {"PausePopup",
     "no caller of the game opens it: the battle's pause opens the options popup, which holds the quit"},
    {"CoinRewardPopup", "no caller of the game opens it: a reward popup kept for a caller to open"},
    {"ItemRewardPopup", "no caller of the game opens it: a reward popup kept for a caller to open"},
    {"LevelUpPopup", "no caller of the game opens it: a reward popup kept for a caller to open"},
    {"SoftMaskPopup", "no caller of the game opens it: a guide effect kept for a guide to open"},
    {"ItemListPopup/TextItemListPopup",
     "no caller of the game opens it: a purchase, a patrol and a master level list what they give in the "
     "plain item list"},
};

struct Language {
  engine::SystemLanguage language;
  const char* name;
  friend void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }
};

// The journey in each language: in English each screen and popup is compared with its golden image
// as it is first shown (tests/golden/journey/); in Korean no text may be missing from the table or the
// fonts.
class JourneyTest : public wvtest::SceneFixture, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The journey's clock starts on a fixed day and moves a second every 60 frames, across restarts
    // too: the countdowns its goldens show (free draws, patrols, the market) read the same at any hour.
    Clock::SetTimeSource([this] {
      const int64_t frames = engine::Engine::HasCurrent() ? engine::Time::frameCount() : 0;
      return kJourneyStart + clockBase_ + frames / 60;
    });
    RecordPopupOpens();
    // The Korean player chose the language before the first start.
    if (GetParam().language != engine::SystemLanguage::English) {
      WriteLanguageChoice(GetParam().language);
      // Said by a warning only once in a process, so asked here too.
      ASSERT_NE(engine::Font::GetFallback(24), nullptr) << "no font for Hangul";
    }
    goldens_.Watch(engine());
  }
  void TearDown() override {
    goldens_.Finish();
    // A popup that closed before it was ever on top has no golden to show.
    std::vector<std::string> unseen;
    for (const auto& [path, count] : opened_) {
      if (std::ranges::find(goldens_.Taken(), path) == goldens_.Taken().end()) unseen.push_back(path);
    }
    EXPECT_TRUE(unseen.empty()) << "opened but never shown on top: " << testing::PrintToString(unseen);
    std::vector<std::string> missing;
    for (const engine::LogMessage& message : log()) {
      for (const char* fault : {"no text for the key", "no glyph for", "no fallback font"}) {
        if (message.text.find(fault) != std::string::npos) missing.push_back(message.text);
      }
    }
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
    SceneFixture::TearDown();
    Clock::SetTimeSource({});
  }
  void BeforePress() override { goldens_.BeforePress(); }
  // The saves of a player further on are in the journey's language too, unless one is given.
  void WritePlayerSaves(int dataVersion = 13, Progress progress = Progress::NewPlayer,
                        std::optional<engine::SystemLanguage> language = std::nullopt, int planetNum = 1,
                        int planetLv = 0) {
    SceneFixture::WritePlayerSaves(dataVersion, progress, language.value_or(GetParam().language), planetNum,
                                   planetLv);
  }
  // Every popup is made from its template: wrapping each template's builder records the path opened.
  void RecordPopupOpens() {
    for (const std::string& path : PopupTemplatePaths()) {
      const std::string name = PopupFactory::kTemplateFolder + path;
      const engine::GameObjectTemplate* original = engine::Templates::Find(name);
      ASSERT_NE(original, nullptr) << name;
      engine::Templates::Register(name, [this, path, build = original->builder](engine::GameObject& root) {
        ++opened_[path];
        build(root);
      });
    }
  }
  // A new instance of the game registers its templates again.
  void RestartAndRecord() {
    clockBase_ += engine::Time::frameCount() / 60 + 1;
    Restart();
    RecordPopupOpens();
    goldens_.Watch(engine());
  }
  // The name of a popup's root object: its template's path.
  static std::string Popup(const std::string& path) { return PopupFactory::kTemplateFolder + path; }
  // The shown objects of that name below `root`, in drawing order.
  static std::vector<engine::GameObject*> ShownBelow(engine::GameObject& root, const std::string& name) {
    std::vector<engine::GameObject*> shown;
    std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& object) {
      if (!object.activeInHierarchy()) return;
      if (object.name() == name) shown.push_back(&object);
      for (const auto& child : object.childObjects()) visit(*child);
    };
    visit(root);
    return shown;
  }
  // The last shown object of that name: the one drawn above the others of its name.
  engine::GameObject* FindShown(const std::string& name) {
    engine::GameObject* shown = nullptr;
    engine().Scenes().ForEachRoot([&](engine::GameObject& root) {
      const auto below = ShownBelow(root, name);
      if (!below.empty()) shown = below.back();
    });
    return shown;
  }
  // The first or the last shown object of that name inside the topmost shown `area`.
  engine::GameObject* FindShownIn(const std::string& area, const std::string& name, bool last) {
    engine::GameObject* root = FindShown(area);
    const auto below = root != nullptr ? ShownBelow(*root, name) : std::vector<engine::GameObject*>();
    if (below.empty()) return nullptr;
    return last ? below.back() : below.front();
  }
  // What a shown part of the screen shows: each shown object's name, with its text where it has one;
  // only the objects of the given names when there are any.
  static std::vector<std::string> Shows(engine::GameObject& root,
                                        const std::vector<std::string>& names = {}) {
    std::vector<std::string> shows;
    std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& object) {
      if (!object.activeInHierarchy()) return;
      if (names.empty() || std::find(names.begin(), names.end(), object.name()) != names.end()) {
        const auto* text = object.GetComponent<engine::Text>();
        shows.push_back(object.name() + (text != nullptr ? ": " + text->text() : ""));
      }
      for (const auto& child : object.childObjects()) visit(*child);
    };
    visit(root);
    return shows;
  }
  // Presses what `find` finds once it has shown; false when it never did.
  bool PressFound(const std::function<engine::GameObject*()>& find, int maxFrames) {
    if (!RunUntil([&] { return find() != nullptr; }, maxFrames)) return false;
    engine::GameObject* target = find();
    ClickObject(*target);
    // In the lobby's chapter a player looks at what the press opened before the next one.
    if (lookAfterPress_) RunFrames(30);
    return true;
  }
  // Presses the topmost shown object of that name once it has shown; false when it never did.
  bool Press(const std::string& name, int maxFrames = 600) {
    return PressFound([&] { return FindShown(name); }, maxFrames);
  }
  // Presses the first or the last shown object of that name inside the topmost shown `area`.
  bool PressIn(const std::string& area, const std::string& name, bool last, int maxFrames = 600) {
    return PressFound([&] { return FindShownIn(area, name, last); }, maxFrames);
  }
  // A press anywhere shows the whole line at once, the next one answers the speaker.
  bool AnswerTheTalk() {
    const std::string talk = Popup("TalkPopup");
    if (!Press(talk, 900)) return false;
    RunFrames(10);
    if (!Press(talk)) return false;
    return RunUntil([&] { return FindShown(talk) == nullptr; }, 120);
  }
  // Closes the top popup with its close button, or a tab's popup with the home tab.
  void CloseByPress() {
    RunFrames(45);
    const char* close = FindShown("CloseButton") ? "CloseButton" : "Tab2";
    EXPECT_TRUE(Press(close));
    RunFrames(30);
  }
  // The focus shows on a button once its highlight has settled; the player presses that button.
  bool PressTheFocus() {
    const auto settled = [] {
      const FocusPopupView* focus = OpenPopup<FocusPopupView>();
      return focus != nullptr && !focus->ViewModel()->IsLock();
    };
    if (!RunUntil(settled, 900)) return false;
    const auto* focus = dynamic_cast<const FocusPopupViewModel*>(OpenPopup<FocusPopupView>()->ViewModel());
    if (focus == nullptr || focus->Target() == nullptr) return false;
    // The press may bring the guide's next focus: this one has to go.
    const engine::Ref<FocusPopupView> pressed(OpenPopup<FocusPopupView>());
    ClickObject(focus->Target()->gameObject());
    return RunUntil([&pressed] { return !pressed || !pressed->gameObject().activeInHierarchy(); }, 60);
  }
  // The top popup's close button pressed once the popup takes presses (its opening played, its
  // cells dealt); true once that popup has gone.
  bool CloseWhenReady() {
    BasePopupView* popup = nullptr;
    const auto ready = [&] {
      engine::GameObject* close = FindShown("CloseButton");
      popup = close ? close->GetComponentInParent<BasePopupView>() : nullptr;
      return popup != nullptr && popup->ViewModel() != nullptr && !popup->ViewModel()->IsLock();
    };
    if (!RunUntil(ready, 900)) return false;
    const engine::Ref<BasePopupView> closing(popup);
    if (!Press("CloseButton")) return false;
    return RunUntil([&closing] { return !closing || !closing->gameObject().activeInHierarchy(); }, 120);
  }
  // The artifact offer after a boss wave: the player presses the first card once the offer takes
  // presses; true once the offer has closed.
  bool ChooseAnArtifact() {
    const auto ready = [] {
      const ArtifactSelectPopupView* offer = OpenPopup<ArtifactSelectPopupView>();
      return offer != nullptr &&
             !offer->gameObject().GetComponentsInChildren<ArtifactSelectCellView>().empty();
    };
    if (!RunUntil(ready, 600)) return false;
    RunFrames(60);  // the cards are dealt
    ClickObject(OpenPopup<ArtifactSelectPopupView>()
                    ->gameObject()
                    .GetComponentsInChildren<ArtifactSelectCellView>()
                    .front()
                    ->gameObject());
    return RunUntil([] { return OpenPopup<ArtifactSelectPopupView>() == nullptr; }, 300);
  }
  // Whatever the lobby shows on its own is answered as its guide asks: talks read, focused buttons
  // pressed, popups closed; true once it has shown nothing for a second.
  bool FollowTheGuide(int maxSteps = 40) {
    for (int step = 0; step < maxSteps; ++step) {
      if (!RunUntil(AnyPopupShown, 120)) return true;
      // A popup the guide opened goes on with the guide's next step: it is closed only when none came.
      const bool guided = RunUntil(
          [] { return OpenPopup<TalkPopupView>() != nullptr || OpenPopup<FocusPopupView>() != nullptr; }, 90);
      if (guided && OpenPopup<TalkPopupView>() != nullptr) {
        if (!AnswerTheTalk()) return false;
      } else if (guided) {
        if (!PressTheFocus()) return false;
      } else if (FindShown("CloseButton") != nullptr) {
        if (!CloseWhenReady()) return false;
      } else {
        RunFrames(30);  // an unlock's animation plays on its own
      }
    }
    return false;
  }
  // Whether any popup or guide is shown.
  static bool AnyPopupShown() {
    const PopupManager* popups = PopupManager::Instance();
    for (const engine::Canvas* canvas : {popups->Canvas(), popups->PopoverCanvas()}) {
      for (const auto& child : canvas->gameObject().childObjects()) {
        if (child->activeInHierarchy()) return true;
      }
    }
    return false;
  }
  // `button` of the open popup of that view pressed once the popup takes presses; true once it has
  // gone.
  template <class View>
  bool PressWhenReady(const std::string& button) {
    const auto ready = [] {
      const View* popup = OpenPopup<View>();
      return popup != nullptr && !popup->ViewModel()->IsLock();
    };
    if (!RunUntil(ready, 600)) return false;
    const engine::Ref<View> pressed(OpenPopup<View>());
    if (!Press(button)) return false;
    return RunUntil([&pressed] { return !pressed || !pressed->gameObject().activeInHierarchy(); }, 300);
  }
  // A stage played from its start popup to its result, as PlayTheWave plays each wave (a squad wiped
  // out revived once), and played again from the result while it is lost; true once the lobby shows
  // after a win.
  bool WinTheStage(int tries = 3) {
    if (!RunUntilScene(kBattle)) return false;
    for (int attempt = 0; attempt < tries; ++attempt) {
      if (!Press("StartButton")) return false;
      for (int wave = 0; wave < 12 && PlanetManager::Instance()->PlanetState == PlanetState::Play; ++wave) {
        if (!PlayTheWave()) return false;
        if (OpenPopup<RevivePopupView>() != nullptr && !PressWhenReady<RevivePopupView>("ReviveButton"))
          return false;
      }
      if (!RunUntil([] { return OpenPopup<ResultPopupView>() != nullptr; }, 300)) return false;
      const auto* result =
          dynamic_cast<const ResultPopupViewModel*>(OpenPopup<ResultPopupView>()->ViewModel());
      if (result != nullptr && result->IsSuccess())
        return LeaveTheResultBy("LobbyButton") && RunUntilScene(kLobby);
      if (!LeaveTheResultBy("RetryButton")) return false;
    }
    return false;
  }
  // A stage played by a player who lets only one unit stand on the field: the squad falls, the
  // revive offer is taken and the revived unit fights on, and when it falls again no revive is left,
  // so the stage is lost; true once its result has taken the player back to the lobby.
  bool LoseTheStage() {
    if (!RunUntilScene(kBattle) || !Press("StartButton")) return false;
    callLimit_ = 1;
    const auto playUntil = [this](const std::function<bool()>& done) {
      for (int wave = 0; wave < 12 && !done(); ++wave) {
        if (!PlayTheWave()) return false;
      }
      return done();
    };
    const auto offered = [] { return OpenPopup<RevivePopupView>() != nullptr; };
    const auto ended = [] { return PlanetManager::Instance()->PlanetState != PlanetState::Play; };
    bool lost = playUntil([&] { return offered() || ended(); }) && offered();
    EXPECT_TRUE(lost) << "the squad of one never fell";
    lost = lost && PressWhenReady<RevivePopupView>("ReviveButton");
    EXPECT_EQ(PlanetManager::Instance()->ReviveCount(), 0);
    // The revive stood the squad up in the wave it fell in.
    EXPECT_EQ(PlanetManager::Instance()->PlanetState, PlanetState::Play);
    EXPECT_GT(UnitManager::Instance()->PlayerFactory->AliveActorCount(), 0);
    lost = lost && playUntil(ended);
    EXPECT_FALSE(offered()) << "a revive offered again with none left";
    callLimit_ = -1;
    if (!lost || !RunUntil([] { return OpenPopup<ResultPopupView>() != nullptr; }, 300)) return false;
    const auto* result = dynamic_cast<const ResultPopupViewModel*>(OpenPopup<ResultPopupView>()->ViewModel());
    EXPECT_TRUE(result != nullptr && !result->IsSuccess()) << "the stage was won";
    return LeaveTheResultBy("LobbyButton") && RunUntilScene(kLobby);
  }
  // The result takes a choice once its opening has played: then the player presses `button`
  // ("LobbyButton" or "RetryButton"); true once the result has gone.
  bool LeaveTheResultBy(const std::string& button) {
    const auto ready = [] {
      const ResultPopupView* result = OpenPopup<ResultPopupView>();
      return result != nullptr && !result->ViewModel()->IsLock();
    };
    if (!RunUntil(ready, 900)) return false;
    // A guide that starts with the result holds presses for a moment: the player presses again.
    for (int press = 0; press < 10; ++press) {
      if (!Press(button, 1)) return true;
      RunFrames(20);
    }
    return OpenPopup<ResultPopupView>() == nullptr;
  }
  // The stick held `towards` (a screen direction) for `frames`: the helpers follow it, the planet
  // counts its steps.
  void WorkTheStick(engine::Vector2 towards, int frames) {
    engine::GameObject* stick = FindShown("Joystick");
    if (stick == nullptr) return;
    const auto corners = stick->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    BeforePress();
    engine::InputSystem& input = engine::InputSystem::Get();
    input.Schedule(0, engine::InputEvent::MouseMove(centre));
    input.Schedule(1, engine::InputEvent::MouseDown(centre));
    input.Schedule(2, engine::InputEvent::MouseMove(centre + towards * 120.0f));
    input.Schedule(3 + frames, engine::InputEvent::MouseUp(centre + towards * 120.0f));
    RunFrames(4 + frames);
  }
  // The squad cell whose step mark shows that its purchase would merge units of its kind, when the
  // purse covers its price; null when there is none.
  static BattleInfoCellView* MergeOnOffer(int purse) {
    const InGameUI* screen = engine::FindObjectOfType<InGameUI>();
    if (screen == nullptr) return nullptr;
    for (BattleInfoCellView* cell : screen->gameObject().GetComponentsInChildren<BattleInfoCellView>()) {
      const engine::GameObject* mark = cell->_upgradeObjs.empty() ? nullptr : cell->_upgradeObjs[0].get();
      const engine::Text* price = cell->_costText.get();
      if (mark == nullptr || !mark->activeInHierarchy() || price == nullptr || cell->IsLock()) continue;
      if (!price->text().empty() && std::stoi(price->text()) <= purse) return cell;
    }
    return nullptr;
  }
  // A wave played as a player plays it: a squad cell's merge bought when the player merges and one is
  // on offer, else units called while the purse and the field allow; the wave started once someone
  // stands on the field; the stick worked `towards` while the squad fights (not at all for a zero
  // direction). True once the wave is over (the next one is prepared, or the planet has ended).
  bool PlayTheWave(engine::Vector2 towards = {}, int maxFrames = 60 * 240) {
    PlanetManager* planet = PlanetManager::Instance();
    PlanetMap* map = planet ? planet->GetPlanetMap() : nullptr;
    if (map == nullptr) return false;
    const int wave = map->BattleWave().Value();
    const auto over = [&] {
      return PlanetManager::Instance() != planet || planet->GetPlanetMap() != map ||
             planet->PlanetState != PlanetState::Play || map->BattleWave().Value() > wave;
    };
    InGameUI* screen = engine::FindObjectOfType<InGameUI>();
    if (screen == nullptr) return false;
    for (int frames = 0; !over() && frames < maxFrames;) {
      const PlanetBattle* battle = planet->GetPlanetBattle();
      const PlanetItem* item = planet->GetPlanetItem();
      const int64_t before = engine::Time::frameCount();
      if (OpenPopup<TalkPopupView>() != nullptr) {
        // The battle's guides stop the game until they are answered.
        if (!AnswerTheTalk()) return false;
      } else if (OpenPopup<FocusPopupView>() != nullptr) {
        if (!PressTheFocus()) return false;
      } else if (OpenPopup<ArtifactSelectPopupView>() != nullptr) {
        if (!ChooseAnArtifact()) return false;
      } else if (OpenPopup<RevivePopupView>() != nullptr) {
        return true;  // the squad has fallen: the player's choice
      } else if (map->BattleState() == PlanetState::Create) {
        const IActorFactory* squad = UnitManager::Instance()->PlayerFactory.get();
        const int standing = squad ? squad->AliveActorCount() : 0;
        // A call lands a moment after its press: the screen holds the next until then.
        const bool calling = callLimit_ < 0 || (standing < callLimit_ && !screen->IsLock());
        BattleInfoCellView* merge =
            merging_ && calling ? MergeOnOffer(item ? item->Cost().Value() : 0) : nullptr;
        if (merge != nullptr) {
          // The bought unit lands and the lower ones it consumes leave: the field grows by less than
          // the one unit bought.
          const engine::Ref<BattleInfoCellView> pressed(merge);
          ClickObject(merge->gameObject());
          RunUntil([&pressed] { return !pressed || !pressed->IsLock(); }, 300);
          if (squad && squad->AliveActorCount() < standing + 1) ++merges_;
        } else if (calling && battle && item && battle->IsAvailableCapacity() &&
                   item->Cost().Value() >= battle->UnitCost().Value()) {
          ClickObject(screen->UnitBtn()->gameObject());
          RunFrames(20);
        } else if (standing > 0 && !screen->IsLock()) {
          ClickObject(screen->StartBtn()->gameObject());
        }
        RunFrames(10);

      } else if (towards.sqrMagnitude() > 0.0f) {
        WorkTheStick(towards, 30);
      } else {
        RunFrames(30);
      }
      frames += static_cast<int>(engine::Time::frameCount() - before);
    }
    return over();
  }
  bool lookAfterPress_ = false;
  std::map<std::string, int> opened_;                   // how often each popup path was opened
  static constexpr int64_t kJourneyStart = 1798632000;  // 2026-12-30 12:00 UTC
  int64_t clockBase_ = 0;  // the journey's seconds before the current instance of the game
  bool merging_ = false;   // whether the player merges units when a squad cell offers it
  int callLimit_ = -1;     // the units the player lets stand on the field (-1: no limit)
  int merges_ = 0;         // purchases that merged units
  wvtest::ShownViewGoldens goldens_{"journey", GetParam().language == engine::SystemLanguage::English};
};

TEST_P(JourneyTest, ANewPlayerReachesEveryPopupAndFindsEverythingAfterARestart) {
  Boot();
  ASSERT_TRUE(RunUntilScene(kTitle));
  ASSERT_TRUE(RunUntilScene(kBattle));
  ASSERT_TRUE(ClickWhenShown("StartButton"));
  // The first battle's guide holds every other press until its steps are answered; the rest of the
  // tutorial planet is the player's to win, working the stick while the squad fights (its steps feed
  // the planet's step events).
  const auto playTheWave = [this] { ASSERT_TRUE(PlayTheWave({0, 1})); };
  ASSERT_NO_FATAL_FAILURE(PlayTheFirstBattleGuide(playTheWave));
  while (PlanetManager::Instance()->PlanetState == PlanetState::Play && !HasFatalFailure()) playTheWave();
  ASSERT_TRUE(LeaveTheResultBy("LobbyButton"));

  // The lobby of the player who has just won the tutorial planet: the Recruit tab unlocks with its
  // animation, its guide talks and points at the tab, then leads through one draw to the battle tab
  // and the start of the first stage.
  ASSERT_TRUE(RunUntilScene(kLobby));
  ASSERT_TRUE(AnswerTheTalk());
  ASSERT_TRUE(PressTheFocus());  // the Recruit tab
  ASSERT_TRUE(AnswerTheTalk());
  ASSERT_TRUE(PressTheFocus());  // the one-unit draw
  ASSERT_TRUE(RunUntil([this] { return FindShown("CloseButton") != nullptr; }));
  ASSERT_TRUE(CloseWhenReady());  // the drawn cards; a new unit's unlock follows them
  RunFrames(5);
  if (OpenPopup<UnlockItemPopupView>() != nullptr) ASSERT_TRUE(CloseWhenReady());
  ASSERT_TRUE(AnswerTheTalk());
  ASSERT_TRUE(PressTheFocus());  // the battle tab
  ASSERT_TRUE(AnswerTheTalk());
  ASSERT_TRUE(PressTheFocus());   // the start of stage 1-1
  ASSERT_TRUE(WinTheStage());     // 1-1, its win brings the unit guide
  ASSERT_TRUE(FollowTheGuide());  // a unit levelled up

  // The day's draws paid by watching an advert, until a new unit joins the squad with its unlock.
  ASSERT_TRUE(Press("Tab0"));
  for (int draw = 0; draw < 3 && !opened_.contains("UnlockItemPopup"); ++draw) {
    ASSERT_TRUE(Press("DrawButton0"));
    ASSERT_TRUE(RunUntil([] { return OpenPopup<DrawItemListPopupView>() != nullptr; }, 900));
    ASSERT_TRUE(CloseWhenReady());
    RunFrames(5);
    if (OpenPopup<UnlockItemPopupView>() != nullptr) ASSERT_TRUE(CloseWhenReady());
  }
  CloseByPress();  // the draw popup, by the home tab

  ASSERT_TRUE(Press("PlayButton"));
  ASSERT_TRUE(WinTheStage());     // 1-2, with the interest guide; its win brings the planet reward's
  ASSERT_TRUE(FollowTheGuide());  // the planet reward claimed
  ASSERT_TRUE(Press("PlayButton"));
  ASSERT_TRUE(WinTheStage());  // 1-3
  ASSERT_TRUE(FollowTheGuide());
  // Planet 2's first stage has a boss wave before its last: the artifact chosen. The player now merges
  // units whenever a squad cell offers it.
  merging_ = true;
  ASSERT_TRUE(Press("PlayButton"));
  ASSERT_TRUE(WinTheStage());
  EXPECT_TRUE(opened_.contains("ArtifactSelectPopup"));
  EXPECT_GT(merges_, 0) << "no purchase merged units";
  ASSERT_TRUE(FollowTheGuide());
  // Planet 2's second stage, played with one unit on the field: lost after its one revive.
  merging_ = false;
  ASSERT_TRUE(Press("PlayButton"));
  ASSERT_TRUE(LoseTheStage());
  // The ability guide that follows ends on the play button: the stage starts again, and the game is
  // killed in its battle.
  ASSERT_TRUE(FollowTheGuide());
  ASSERT_TRUE(RunUntilScene(kBattle));

  RestartAndRecord();
  lookAfterPress_ = true;
  WritePlayerSaves(13, Progress::AllOpen);
  Boot();
  ASSERT_TRUE(RunUntilScene(kLobby));
  RunFrames(3);
  // Each side button and tab opens its popup, which its close button closes again.
  for (const char* button :
       {"MasterLevelButton", "RewardButton", "PatrolButton", "OptionButton", "FirstPackageButton",
        "PrivilegeButton", "InventoryButton", "Balance_energy", "Tab0", "Tab1", "Tab3"}) {
    const std::map<std::string, int> before = opened_;
    ASSERT_TRUE(Press(button)) << button;
    RunFrames(45);
    EXPECT_NE(opened_, before) << button << " opened no popup";
    CloseByPress();
  }
  // The last card of the squad, its legendary unit, opens its details, whose buttons level it up, star
  // it up with its spare copy, and show its skill.
  ASSERT_TRUE(Press("Tab1"));
  RunFrames(45);
  ASSERT_TRUE(PressIn(Popup("UnitListPopup"), "UnitCostCell", /*last=*/true));
  RunFrames(45);
  ASSERT_TRUE(Press("UpgradeBtn"));
  RunFrames(10);
  ASSERT_TRUE(Press("StarUpTab"));
  RunFrames(10);
  ASSERT_TRUE(Press("StarUpBtn"));
  RunFrames(10);
  ASSERT_TRUE(Press("SkillButton"));
  RunFrames(30);
  for (int popup = 0; popup < 2; ++popup) CloseByPress();
  // The squad: the unit list's squad button, then two of the squad's cards change places.
  ASSERT_TRUE(Press("OkButton"));
  RunFrames(45);
  ASSERT_TRUE(PressIn(Popup("SquadPopup"), "UnitCostCell", /*last=*/false));
  RunFrames(10);
  ASSERT_TRUE(PressIn(Popup("SquadPopup"), "UnitCostCell", /*last=*/true));
  RunFrames(10);
  for (int popup = 0; popup < 2; ++popup) CloseByPress();

  // The draw tab: a draw and its items, then the rates. A draw popup is a tab's page: it leaves the tab
  // bar uncovered, and the home tab leaves it.
  ASSERT_TRUE(Press("Tab0"));
  RunFrames(45);
  // The draw's new unit is shown in its own popup after the drawn cards.
  for (const char* button : {"DrawButton1", "PreviewButton"}) {
    const std::map<std::string, int> before = opened_;
    ASSERT_TRUE(Press(button)) << button;
    RunFrames(120);
    EXPECT_NE(opened_, before) << button << " opened no popup";
    for (int popup = 0; popup < 3 && FindShown("CloseButton"); ++popup) CloseByPress();
  }
  // Ten draws cost more draw points than the player holds, so they are offered for gems, and the
  // player, short of gems too, is asked whether to visit the shop; declined.
  ASSERT_TRUE(Press("DrawButton2"));
  RunFrames(45);
  ASSERT_TRUE(opened_.contains("OkCancelPopup"));
  CloseByPress();
  // The market: a good bought, its price paid, what it gave listed.
  ASSERT_TRUE(Press("MarketButton"));
  RunFrames(45);
  ASSERT_TRUE(Press("ProductItemCell"));
  RunFrames(45);
  ASSERT_TRUE(Press("OkButton"));
  RunFrames(120);
  for (int popup = 0; popup < 4 && FindShown("CloseButton"); ++popup) CloseByPress();
  ASSERT_TRUE(Press("Tab2"));
  RunFrames(30);

  // The ability list draws one, revealed in its own popup; the learnt one's cell shows its details.
  ASSERT_TRUE(Press("Tab3"));
  RunFrames(45);
  ASSERT_TRUE(Press("Draw"));
  RunFrames(120);
  CloseByPress();
  ASSERT_TRUE(PressIn(Popup("AbilityListPopup"), "Inner", /*last=*/false));
  RunFrames(45);
  CloseByPress();
  ASSERT_TRUE(Press("Tab2"));
  RunFrames(30);

  // The patrol, out for three hours, brings its finds home.
  ASSERT_TRUE(Press("PatrolButton"));
  RunFrames(45);
  ASSERT_TRUE(Press("Claim"));
  RunFrames(60);
  for (int popup = 0; popup < 3 && FindShown("CloseButton"); ++popup) CloseByPress();

  // The master level: each finished quest claimed, then the level rises with its reward listed.
  ASSERT_TRUE(Press("MasterLevelButton"));
  RunFrames(45);
  const std::string itemList = Popup("ItemListPopup/BaseItemListPopup");
  for (int quest = 0; quest < 4 && FindShownIn(Popup("MasterLevelPopup"), "Claim", false); ++quest) {
    ASSERT_TRUE(PressIn(Popup("MasterLevelPopup"), "Claim", /*last=*/false));
    // Each claim lists what it gave; the last one also raises the level, whose reward is listed after
    // its animation.
    ASSERT_TRUE(RunUntil([&] { return FindShown(itemList) != nullptr; }, 300));
    CloseByPress();
    RunFrames(150);
    if (FindShown(itemList) != nullptr) CloseByPress();
  }
  CloseByPress();

  // The options: the music switched off.
  ASSERT_TRUE(Press("OptionButton"));
  RunFrames(45);
  ASSERT_TRUE(Press("BgmButton"));
  RunFrames(10);
  CloseByPress();

  // What the lobby shows of the player before the game is killed is what it shows after the restart:
  // the balances, the squad and the bench with their levels and stars, the master level, the options.
  const auto whatTheLobbyShows = [this] {
    std::vector<std::string> shows;
    for (const char* balance : {"Balance_coin", "Balance_gem", "Balance_energy"})
      shows.push_back(
          Find(balance)->transform().Find("Value")->gameObject().GetComponent<engine::Text>()->text());
    const auto look = [&](const char* button, const std::string& popup, std::vector<std::string> names) {
      EXPECT_TRUE(Press(button)) << button;
      RunFrames(45);
      engine::GameObject* shown = FindShown(popup);
      EXPECT_NE(shown, nullptr) << popup;
      if (shown == nullptr) return;
      for (std::string& line : Shows(*shown, names)) shows.push_back(std::move(line));
      CloseByPress();
    };
    look("Tab1", Popup("UnitListPopup"), {"UnitCostCell", "Level", "Star", "Power"});
    look("MasterLevelButton", Popup("MasterLevelPopup"), {"Level", "NextLevel"});
    look("OptionButton", "BgmButton", {"On", "Off"});
    return shows;
  };
  const std::vector<std::string> beforeTheKill = whatTheLobbyShows();
  // The changes are among what shows: the legendary unit, now first in the squad, at level 2 with two
  // stars; the master level 2; the music off.
  ASSERT_TRUE(Press("Tab1"));
  RunFrames(45);
  engine::GameObject* first = FindShownIn(Popup("UnitListPopup"), "UnitCostCell", /*last=*/false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Shows(*first, {"Level"}), std::vector<std::string>{"Level: Lv.2"});
  EXPECT_EQ(Shows(*first, {"Star"}).size(), 2u);
  CloseByPress();
  EXPECT_NE(std::find(beforeTheKill.begin(), beforeTheKill.end(), "Level: 2"), beforeTheKill.end());
  EXPECT_NE(std::find(beforeTheKill.begin(), beforeTheKill.end(), "Off"), beforeTheKill.end());
  RestartAndRecord();
  Boot();
  ASSERT_TRUE(RunUntilScene(kLobby));
  RunFrames(3);
  EXPECT_EQ(whatTheLobbyShows(), beforeTheKill);
  // The shop tab's page, left by the home tab.
  ASSERT_TRUE(Press("ShopButton"));
  RunFrames(45);
  CloseByPress();

  std::vector<std::string> missing;
  for (const std::string& path : PopupTemplatePaths()) {
    if (!opened_.contains(path) && !kNoFlowOpens.contains(path)) missing.push_back(path);
  }
  EXPECT_TRUE(missing.empty()) << "not reached: " << testing::PrintToString(missing);
  EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

INSTANTIATE_TEST_SUITE_P(Languages, JourneyTest,
                         ::testing::Values(Language{engine::SystemLanguage::English, "English"},
                                           Language{engine::SystemLanguage::Korean, "Korean"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return info.param.name; });

}  // namespace
