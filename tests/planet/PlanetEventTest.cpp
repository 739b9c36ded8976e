// Planet events in a battle's scope: how their conditions combine and fire, the time window, the
// actions' runs, and what the planet manager makes of the shipped and of broken rows.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "actors/ShooterView.h"
#include "app/PoolData.h"
#include "app/PoolManager.h"
#include "app/PoolTemplates.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "planet/ConquestEventTrigger.h"
#include "planet/EventTriggers.h"
#include "planet/PlanetEvent.h"
#include "planet/PlanetEventAction.h"
#include "planet/PlanetEventCondition.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetSystem.h"
#include "planet/TutorialStepEventTrigger.h"
#include "popups/PopoverManager.h"
#include "popups/PopupTemplates.h"
#include "tables/TableAsset.h"
#include "tables/TablePlanetData.h"
#include "tables/TablePlanetEventActionData.h"
#include "tables/TablePlanetEventGroupData.h"
#include "tables/generated/TableAccess_TablePECGroup.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "tables/generated/TableAccess_TablePlanetEvent.h"
#include "tables/generated/TableAccess_TablePlanetEventAction.h"
#include "tables/generated/TableAccess_TablePlanetEventCondition.h"
#include "tables/generated/TableAccess_TablePlanetEventGroup.h"
#include "tables/generated/TablePECGroup.h"
#include "tables/generated/TablePlanetEvent.h"
#include "tables/generated/TablePlanetEventAction.h"
#include "tables/generated/TablePlanetEventCondition.h"
#include "tables/generated/TablePlanetEventGroup.h"
#include "tests/actors/SquadFieldTest.h"
#include "ui/widgets/ToastUI.h"
#include "ui/widgets/WorldUIProgress.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataPlanet.h"

namespace {

namespace TableAccess = Tamborel::Table::TableAccess;

// Replaces the rows of a loaded table with `values` (a JSON array of rows) and initialises them, as
// the first load of its asset would.
template <class Table>
void SetRows(Table* table, const std::string& values) {
  ASSERT_NE(table, nullptr);
  std::string keys;
  // The reader takes the keys from the rows themselves; the list only has to be as long.
  size_t count = 0;
  for (size_t at = values.find("\"_key\""); at != std::string::npos; at = values.find("\"_key\"", at + 1))
    ++count;
  for (size_t i = 0; i < count; ++i) keys += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "\"";
  std::string error;
  ASSERT_TRUE(Tamborel::Table::ReadTableAsset(
      R"({"sheetName":"Test","_tableDatas":{"keys":[)" + keys + R"(],"values":)" + values + "}}", "test",
      *table, error))
      << error;
  for (auto& [key, row] : table->tableDatas()) row.Initialize();
}

// One event "E" whose conditions are `conditions` (rows "C0", "C1", ...) in a `select` group, with
// the one action "A": the planet's extra difficulty + 1 per firing, so DiffLv counts the firings.
void SetEvent(const std::string& select, const std::vector<std::string>& conditions, int loopCnt = 0) {
  std::string rows, keys;
  for (size_t i = 0; i < conditions.size(); ++i) {
    const std::string key = "C" + std::to_string(i);
    rows += (i ? "," : "") + std::string(R"({"_key":")") + key + "\"," + conditions[i] + "}";
    keys += (i ? "," : "") + std::string("\"") + key + "\"";
  }
  SetRows(TableAccess::GetTablePlanetEventCondition(), "[" + rows + "]");
  SetRows(TableAccess::GetTablePECGroup(),
          R"([{"_key":"G","_selectType":")" + select + R"(","_pecKeys":[)" + keys + "]}]");
  SetRows(
      TableAccess::GetTablePlanetEventAction(),
      R"([{"_key":"A","_weight":1,"_eventType":"DifficultyLv","_notiStr":"","_eventKey":"1","_min":1,"_max":1,"_interval":0}])");
  SetRows(TableAccess::GetTablePlanetEvent(), R"([{"_key":"E","_loopCnt":)" + std::to_string(loopCnt) +
                                                  R"(,"_condition":"G","_actions":["A"]}])");
}

std::string Condition(const std::string& kind, float min, float max, const std::string& target = "") {
  return R"("_conditionType":")" + kind + R"(","_min":)" + std::to_string(min) + R"(,"_max":)" +
         std::to_string(max) + R"(,"_targetKeys":[)" + (target.empty() ? "" : "\"" + target + "\"") + "]";
}

// The squad's field with a planet scope that holds the play timer, as the planet manager builds it.
class PlanetEventTest : public actorstest::SquadFieldTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    RegisterShooterTemplate();
    RegisterWorldUIProgressTemplates();
    PoolManager::UnitPool()->Create(PoolData("Shooter", 0));
    BuildField();
    // The battle's injection: the global unit that casts the events' skills.
    field.unitManager->Initialize(*container);
    field.unitManager->PlayerFactory = factory;
    planetScope = container->CreateScope(
        [this](engine::ContainerBuilder& builder) { builder.RegisterInstance(system); });
  }
  void TearDown() override {
    if (event) event->Dispose();
    event.reset();
    planetScope.reset();
    SquadFieldTest::TearDown();
  }
  PlanetEvent& Start() {
    event = std::make_unique<PlanetEvent>("E");
    planetScope->Inject(*event);
    return *event;
  }
  // Adds squad units until it has `size`.
  void Squad(int size) {
    while (factory->ActorViews().Count() < size)
      factory->Create("Unit0001", {static_cast<float>(factory->ActorViews().Count()), 0.0f});
  }
  int Fired() const { return system.DiffLv(); }

  PlanetSystem system;
  std::unique_ptr<engine::Container> planetScope;
  std::unique_ptr<PlanetEvent> event;
};

using Kind = PlanetEventConditionType;

// The conditions' tests and how the group combines them, one input stream per case.
TEST_F(PlanetEventTest, GroupsFireAsTheirConditionsSay) {
  struct Input {
    Kind kind;
    std::string key;
    float value;
  };
  struct Case {
    std::string name, select;
    std::vector<std::string> conditions;
    int squad;
    std::vector<Input> inputs;
    int fired;
  };
  const std::vector<Case> cases{
      {"Or: two pick-ups, no kill",
       "Or",
       {Condition("Kill", 5, 5), Condition("Item", 2, 2, "Coin")},
       0,
       {{Kind::Item, "Coin", 1}, {Kind::Item, "Gem", 1}, {Kind::Item, "Coin", 1}},
       1},
      {"Or: kills of another monster do not count",
       "Or",
       {Condition("Kill", 2, 2, "Monster0001")},
       0,
       {{Kind::Kill, "Monster0002", 1}, {Kind::Kill, "Monster0002", 1}, {Kind::Kill, "Monster0001", 1}},
       0},
      {"Kill without targets counts every kill",
       "Or",
       {Condition("Kill", 2, 2)},
       0,
       {{Kind::Kill, "Monster0002", 1}, {Kind::Kill, "Building0001", 1}},
       1},
      {"And: a squad of two is below the gate",
       "And",
       {Condition("Unit", 3, 10), Condition("Kill", 1, 1)},
       2,
       {{Kind::Kill, "Monster0001", 1}},
       0},
      {"And: a squad of three passes the gate",
       "And",
       {Condition("Unit", 3, 10), Condition("Kill", 1, 1)},
       3,
       {{Kind::Kill, "Monster0001", 1}},
       1},
      {"Kill with min 0: more than max kills never hold",
       "None",
       {Condition("Kill", 0, 1)},
       0,
       {{Kind::Kill, "Monster0001", 2}},
       0},
      {"Step adds the distance walked",
       "Or",
       {Condition("Step", 1, 1)},
       0,
       {{Kind::Step, "", 0.4f}, {Kind::Step, "", 0.4f}, {Kind::Step, "", 0.4f}, {Kind::Step, "", 0.4f}},
       1},
      {"And: the squad's power within [min, max)",
       "And",
       {Condition("Step", 0.1f, 0.1f), Condition("Power", 0, 1000000)},
       0,
       {{Kind::Step, "", 0.1f}},
       1},
      {"And: the squad's power below min",
       "And",
       {Condition("Step", 0.1f, 0.1f), Condition("Power", 1000000, 2000000)},
       0,
       {{Kind::Step, "", 0.1f}},
       0},
  };
  for (const Case& c : cases) {
    SetEvent(c.select, c.conditions);
    Squad(c.squad);
    const int before = Fired();
    PlanetEvent& planetEvent = Start();
    for (const Input& input : c.inputs) planetEvent.AddCondition(input.kind, input.key, input.value, {1, 1});
    EXPECT_EQ(Fired() - before, c.fired) << c.name;
    if (c.name.starts_with("And: a squad of two")) {
      EXPECT_EQ(planetEvent.Conditions()[1]->CheckValue(), 0.0f) << "the gate reset every condition";
    }
    event->Dispose();
    event.reset();
  }
}

// A Kill condition of at most three kills waits for a Time condition: the firing comes with the
// time, and only while the kills stayed at three or fewer.
TEST_F(PlanetEventTest, AtMostThreeKillsFireWhenTheTimeComes) {
  for (const int kills : {0, 3, 4}) {
    SetEvent("And", {Condition("Kill", 0, 3), Condition("Time", 1, 1)});
    const int before = Fired();
    PlanetEvent& planetEvent = Start();
    for (int i = 0; i < kills; ++i) planetEvent.AddCondition(Kind::Kill, "Monster0001", 1, {1, 1});
    RunFrames(30);
    EXPECT_EQ(Fired(), before) << kills << " kills, before the time";
    RunFrames(40);
    EXPECT_EQ(Fired() - before, kills <= 3 ? 1 : 0) << kills << " kills";
    event->Dispose();
    event.reset();
  }
}

// loopCnt 1 fires once, 0 up to 9999 times; later inputs still count but fire nothing.
TEST_F(PlanetEventTest, TheLoopCountLimitsTheFirings) {
  for (const auto& [loopCnt, fired, left] : std::vector<std::tuple<int, int, int>>{{1, 1, 0}, {0, 5, 9994}}) {
    SetEvent("Or", {Condition("Step", 1, 1)}, loopCnt);
    const int before = Fired();
    PlanetEvent& planetEvent = Start();
    for (int i = 0; i < 5; ++i) planetEvent.AddCondition(Kind::Step, "", 1.0f, {1, 1});
    EXPECT_EQ(Fired() - before, fired) << "loopCnt " << loopCnt;
    EXPECT_EQ(planetEvent.ActionCnt(), left) << "loopCnt " << loopCnt;
    event->Dispose();
    event.reset();
  }
}

// The time counts only while the units move, and fires once per target until it is reset.
TEST_F(PlanetEventTest, TimeStandsStillWhileTheUnitsArePaused) {
  SetEvent("Or", {Condition("Time", 1, 1)}, 2);
  Start();
  field.unitManager->SetIsPause(true);
  RunFrames(120);
  EXPECT_EQ(Fired(), 0) << "paused";
  field.unitManager->SetIsPause(false);
  RunFrames(62);
  EXPECT_EQ(Fired(), 1);
  RunFrames(62);
  EXPECT_EQ(Fired(), 2) << "the firing restarted the time";
  RunFrames(120);
  EXPECT_EQ(Fired(), 2) << "the loop count is used up";
}

// A window of 10 s that ends by time: watched inputs 12 s after it opened are dropped (and reset the
// count) until 20 s after it opened; the next one opens a new window and counts.
TEST_F(PlanetEventTest, AClosedWindowDropsInputsUntilItsPauseEnds) {
  SetEvent("And", {Condition("Kill", 3, 3), Condition("LimitTime", 10, 10)});
  PlanetEvent& planetEvent = Start();
  const auto& kill = *planetEvent.Conditions()[0];
  const auto& window = dynamic_cast<const LimitTimePlanetEventCondition&>(*planetEvent.Conditions()[1]);
  RunFrames(60);
  EXPECT_FALSE(window.IsAvailable()) << "the window waits for the first input";
  planetEvent.AddCondition(Kind::Kill, "Monster0001", 1, {1, 1});
  EXPECT_TRUE(window.IsAvailable());
  EXPECT_EQ(kill.CheckValue(), 1.0f) << "the input that opens the window counts";
  planetEvent.AddCondition(Kind::Step, "", 1, {1, 1});  // a kind the event does not watch
  RunFrames(60 * 12);
  EXPECT_FALSE(window.IsAvailable());
  planetEvent.AddCondition(Kind::Kill, "Monster0001", 1, {1, 1});
  EXPECT_EQ(kill.CheckValue(), 0.0f) << "dropped during the pause";
  RunFrames(60 * 7);
  planetEvent.AddCondition(Kind::Kill, "Monster0001", 1, {1, 1});
  EXPECT_EQ(kill.CheckValue(), 0.0f) << "19 s: still the pause";
  RunFrames(60 * 2);
  planetEvent.AddCondition(Kind::Kill, "Monster0001", 1, {1, 1});
  EXPECT_EQ(kill.CheckValue(), 1.0f) << "21 s: a new window";
  EXPECT_TRUE(window.IsAvailable());
  planetEvent.AddCondition(Kind::Kill, "Monster0001", 1, {1, 1});
  planetEvent.AddCondition(Kind::Kill, "Monster0001", 1, {1, 1});
  EXPECT_EQ(Fired(), 1) << "three kills inside the window";
  EXPECT_FALSE(window.IsAvailable()) << "the firing closed the window";
}

// A run repeats the effect min to max times at the interval of game time, and ends after the wait
// that follows the last repetition; disposing the action ends it at its next check.
TEST_F(PlanetEventTest, ARunRepeatsAtItsIntervalAndEndsOnTime) {
  struct Case {
    std::string name;
    std::string interval;
    std::vector<int> framesToLevel;  // the frame (from the start) by which the level is 1, 2, 3
    int endFrame;
  };
  for (const Case& c :
       std::vector<Case>{{"half a second", "0.5", {0, 30, 60}, 90}, {"no interval", "0", {0, 1, 2}, 3}}) {
    SetRows(
        TableAccess::GetTablePlanetEventAction(),
        R"([{"_key":"A","_weight":1,"_eventType":"DifficultyLv","_notiStr":"","_eventKey":"2","_min":3,"_max":3,"_interval":)" +
            c.interval + "}]");
    auto action = PlanetEventActionFactory::Create("A");
    ASSERT_NE(action, nullptr);
    planetScope->Inject(*action);
    const int before = system.DiffLv();
    action->EventActionAsync({0, 0}).Forget();
    int frame = 0;
    for (size_t i = 0; i < c.framesToLevel.size(); ++i) {
      while (frame < c.framesToLevel[i]) {
        EXPECT_EQ(system.DiffLv() - before, 2 * static_cast<int>(i)) << c.name << " frame " << frame;
        RunFrames(1);
        ++frame;
      }
      EXPECT_EQ(system.DiffLv() - before, 2 * static_cast<int>(i + 1)) << c.name << " frame " << frame;
    }
    RunFrames(c.endFrame - frame - 1);
    EXPECT_TRUE(action->Running()) << c.name << ": the last wait is part of the run";
    RunFrames(1);
    EXPECT_FALSE(action->Running()) << c.name;
    EXPECT_EQ(system.DiffLv() - before, 6) << c.name;

    // Disposed after the first repetition: no second one.
    action->EventActionAsync({0, 0}).Forget();
    action->Dispose();
    RunFrames(60);
    EXPECT_EQ(system.DiffLv() - before, 8) << c.name;
  }
}

// A difficulty or spawn key that is not a number is reported when its table loads, naming the row,
// and the action then does nothing.
TEST_F(PlanetEventTest, AnActionKeyThatIsNotANumberIsReportedAndDoesNothing) {
  ExpectErrors();
  SetRows(
      TableAccess::GetTablePlanetEventAction(),
      R"([{"_key":"Bad","_weight":1,"_eventType":"DifficultyLv","_notiStr":"","_eventKey":"2x","_min":1,"_max":1,"_interval":0},
              {"_key":"Rate","_weight":1,"_eventType":"SpawnLv","_notiStr":"","_eventKey":"fast","_min":1,"_max":1,"_interval":0},
              {"_key":"Good","_weight":1,"_eventType":"SpawnLv","_notiStr":"","_eventKey":"0.25","_min":1,"_max":1,"_interval":0}])");
  EXPECT_TRUE(
      Logged(engine::LogType::Error, "PlanetEventAction \"Bad\": eventKey \"2x\" is not a whole number"));
  EXPECT_TRUE(Logged(engine::LogType::Error,
                     "PlanetEventAction \"Rate\": eventKey \"fast\" is not a decimal number"));
  EXPECT_FALSE(Logged(engine::LogType::Error, "\"Good\""));
  for (const char* key : {"Bad", "Rate", "Good"}) {
    auto action = PlanetEventActionFactory::Create(key);
    ASSERT_NE(action, nullptr);
    planetScope->Inject(*action);
    action->EventActionAsync({0, 0}).Forget();
  }
  EXPECT_EQ(system.DiffLv(), 0);
  EXPECT_FLOAT_EQ(field.unitManager->SpawnRate, 0.25f);
}

// The planet manager makes the events of the stage's group and feeds them; an event whose rows are
// missing is reported and left out, so it can never stay half built.
TEST_F(PlanetEventTest, TheManagerLeavesOutAnEventWithMissingRows) {
  ExpectErrors();
  SetRows(TableAccess::GetTablePlanetEventCondition(), "[{\"_key\":\"C0\"," + Condition("Step", 1, 1) + "}]");
  SetRows(TableAccess::GetTablePECGroup(), R"([{"_key":"G","_selectType":"Or","_pecKeys":["C0"]},
                                              {"_key":"Gap","_selectType":"Or","_pecKeys":["C0","Nothing"]}])");
  SetRows(
      TableAccess::GetTablePlanetEventAction(),
      R"([{"_key":"A","_weight":1,"_eventType":"DifficultyLv","_notiStr":"","_eventKey":"1","_min":1,"_max":1,"_interval":0}])");
  SetRows(TableAccess::GetTablePlanetEvent(),
          R"([{"_key":"EventGood","_loopCnt":0,"_condition":"G","_actions":["A"]},
      {"_key":"EventNoGroup","_loopCnt":0,"_condition":"Missing","_actions":["A"]},
      {"_key":"EventNoCondition","_loopCnt":0,"_condition":"Gap","_actions":["A"]},
      {"_key":"EventNoAction","_loopCnt":0,"_condition":"G","_actions":["A","Lost"]}])");
  SetRows(
      TableAccess::GetTablePlanetEventGroup(),
      R"([{"_key":")" + TableAccess::GetTablePlanetData("Planet3000")->eventGroup() +
          R"(","_events":["EventNoGroup","EventGood","EventNoCondition","EventNoAction","EventNoRow"]}])");
  auto profile = std::make_shared<UserDataDefault>();
  profile->InitData();
  profile->PopulateFromJsonText(R"({"TC":true})");
  auto planets = std::make_shared<UserDataPlanet>();
  planets->InitData();
  planets->SetPlayPlanet(3, 0);
  const auto scope = container->CreateScope([&](engine::ContainerBuilder& builder) {
    builder.RegisterInstance(profile);
    builder.RegisterInstance(planets);
  });
  field.planetManager->Initialize(*scope);
  ASSERT_EQ(field.planetManager->PlanetEvents().size(), 1u);
  EXPECT_EQ(field.planetManager->PlanetEvents().front()->Key(), "EventGood");
  for (const char* reported :
       {"\"EventNoGroup\" of ", "is left out: no row for PECGroup \"Missing\"", "\"EventNoCondition\" of ",
        "is left out: no row for PlanetEventCondition \"Nothing\"", "\"EventNoAction\" of ",
        "is left out: no row for PlanetEventAction \"Lost\"", "\"EventNoRow\" of ",
        "is left out: no row for PlanetEvent \"EventNoRow\""})
    EXPECT_TRUE(Logged(engine::LogType::Error, reported)) << reported;

  field.planetManager->EndCreate();
  PlanetSystem* planetSystem = field.planetManager->GetPlanetSystem();
  ASSERT_NE(planetSystem, nullptr);
  field.planetManager->AddEventCondition(Kind::Step, "", 1.0f, {2, 2, 0});
  field.planetManager->AddEventCondition(Kind::Step, "", 1.0f, {2, 2, 0});
  EXPECT_EQ(planetSystem->DiffLv() - planetSystem->ProgressLv().Value(), 2) << "the feed reached the event";
  field.planetManager->PlanetDispose();
  EXPECT_TRUE(field.planetManager->PlanetEvents().empty());
}

// Every stage of the shipped planets makes every event of its group, with each condition and
// action kind somewhere among them.
TEST_F(PlanetEventTest, TheShippedGroupsCoverEveryKind) {
  std::set<Kind> conditionKinds;
  std::set<PlanetEventActionType> actionKinds;
  for (const auto& [key, planet] : *TableAccess::GetTablePlanetDictionary()) {
    EXPECT_FALSE(planet.eventGroup().empty()) << key << " has an event group";
    const auto* group = TableAccess::GetTablePlanetEventGroupData(planet.eventGroup());
    ASSERT_NE(group, nullptr) << key;
    for (const std::string& eventKey : group->events()) {
      EXPECT_TRUE(PlanetEvent::MissingRows(eventKey).empty()) << eventKey;
      PlanetEvent planetEvent(eventKey);
      planetScope->Inject(planetEvent);
      for (const auto& condition : planetEvent.Conditions())
        conditionKinds.insert(condition->ConditionType());
      for (const auto& action : planetEvent.Actions()) actionKinds.insert(action->Data()->eventType());
      planetEvent.Dispose();
    }
  }
  EXPECT_EQ(conditionKinds, (std::set<Kind>{Kind::Kill, Kind::Item, Kind::Time, Kind::Step, Kind::Power,
                                            Kind::LimitTime, Kind::Unit}));
  EXPECT_EQ(actionKinds, (std::set<PlanetEventActionType>{
                             PlanetEventActionType::DifficultyLv, PlanetEventActionType::SpawnLv,
                             PlanetEventActionType::Skill, PlanetEventActionType::Item,
                             PlanetEventActionType::Escape, PlanetEventActionType::TriggerSpawn}));
}

}  // namespace

namespace {

// Map triggers in the planet's scope, touched by a body: a looping one fires once per contact and
// re-arms two frames after its effect; one that does not loop removes its object.
TEST_F(PlanetEventTest, TriggersFireOncePerContactAndRearmTwoFramesLater) {
  RegisterPoolTemplates();
  RegisterPopupTemplates();
  PoolManager::Instance()->Initialize().Forget();
  RunFrames(10);
  auto* body = engine::GameObject::Create("Body")->AddComponent<engine::CircleCollider2D>();
  const auto toasts = [] {
    size_t shown = 0;
    for (ToastUI* toast :
         PopoverManager::Instance()->PopoverCanvas()->gameObject().GetComponentsInChildren<ToastUI>())
      shown += toast->gameObject().activeInHierarchy() ? 1 : 0;
    return shown;
  };
  auto* toast = engine::GameObject::Create("Toast")->AddComponent<ToastMessageEventTrigger>();
  toast->SetIsLoop(true);
  toast->Set("Event_Noti_Item", "");
  planetScope->Inject(*toast);
  toast->OnTriggerEnter2D(*body);
  toast->OnTriggerEnter2D(*body);  // a second body in the same frame
  EXPECT_EQ(toasts(), 1u);
  RunFrames(1);
  toast->OnTriggerEnter2D(*body);
  EXPECT_EQ(toasts(), 1u) << "one frame later: still fired";
  RunFrames(1);
  toast->OnTriggerEnter2D(*body);
  EXPECT_EQ(toasts(), 2u) << "two frames later: re-armed";

  // A planet-event trigger runs one action at its place and re-arms after the run; one whose event
  // has no row is reported when it is injected and re-arms instead of staying fired.
  ExpectErrors();
  SetEvent("Or", {Condition("Step", 1, 1)});
  auto* planetEvent = engine::GameObject::Create("Event")->AddComponent<PlanetEventTrigger>();
  planetEvent->SetIsLoop(true);
  planetEvent->SetEventKey("E");
  planetScope->Inject(*planetEvent);
  auto* missing = engine::GameObject::Create("Missing")->AddComponent<PlanetEventTrigger>();
  missing->SetIsLoop(true);
  missing->SetEventKey("NoSuchEvent");
  planetScope->Inject(*missing);
  EXPECT_TRUE(
      Logged(engine::LogType::Error, "PlanetEventTrigger \"Missing\": the event \"NoSuchEvent\" has no"));
  planetEvent->OnTriggerEnter2D(*body);
  missing->OnTriggerEnter2D(*body);
  EXPECT_EQ(Fired(), 1);
  EXPECT_TRUE(planetEvent->EventTriggered()) << "fired while its action runs";
  RunFrames(3);
  EXPECT_FALSE(planetEvent->EventTriggered());
  EXPECT_FALSE(missing->EventTriggered());

  // Not looping: the tutorial step outside the tutorial and a spawn zone remove themselves; the map
  // holds them by handle, which then reads as none.
  const engine::Ref<BaseEventTrigger> step(
      engine::GameObject::Create("Step")->AddComponent<TutorialStepEventTrigger>());
  auto* spawn = engine::GameObject::Create("Spawn")->AddComponent<SpawnEventTrigger>();
  spawn->Set("SpawnGroup0001", {0, 0, 0});
  const engine::Ref<BaseEventTrigger> spawnRef(spawn);
  for (BaseEventTrigger* trigger : {step.get(), spawnRef.get()}) {
    planetScope->Inject(*trigger);
    trigger->OnTriggerEnter2D(*body);
  }
  RunFrames(1);
  EXPECT_FALSE(step);
  EXPECT_FALSE(spawnRef);
  engine::Object::Destroy(&toast->gameObject());
  engine::Object::Destroy(&planetEvent->gameObject());
  engine::Object::Destroy(&missing->gameObject());
  RunFrames(1);
}

}  // namespace

namespace {

// A conquest zone starts hidden with its area off; with the area switched on, it is green while a
// shooter stands in it and red once the last one has left.
TEST_F(PlanetEventTest, AConquestZoneIsGreenWhileAShooterStandsInIt) {
  engine::GameObject* root = engine::GameObject::Create("Conquest");
  engine::GameObject* zone = engine::GameObject::Create("Zone", &root->transform());
  auto* sprite = zone->AddComponent<engine::SpriteRenderer>();
  auto* area = root->AddComponent<engine::CircleCollider2D>();
  auto* conquest = root->AddComponent<ConquestEventTrigger>();
  conquest->SetZone(zone, {sprite}, area);
  planetScope->Inject(*conquest);
  EXPECT_FALSE(zone->activeSelf());
  EXPECT_FALSE(area->enabled());
  const engine::Color out = Util::ToHexColor(ConquestEventTrigger::kOutColor);
  const engine::Color in = Util::ToHexColor(ConquestEventTrigger::kInColor);
  EXPECT_EQ(sprite->color(), out);

  area->SetEnabled(true);
  Squad(2);
  std::vector<engine::Collider2D*> shooters;
  for (const ActorViewRef& view : factory->ActorViews())
    shooters.push_back(
        dynamic_cast<engine::Component*>(view.get())->gameObject().GetComponent<engine::Collider2D>());
  ASSERT_EQ(shooters.size(), 2u);
  for (engine::Collider2D* shooter : shooters) conquest->OnTriggerEnter2D(*shooter);
  conquest->OnTriggerExit2D(*shooters[0]);
  EXPECT_EQ(sprite->color(), in) << "one shooter is still inside";
  conquest->OnTriggerExit2D(*shooters[1]);
  EXPECT_EQ(sprite->color(), out);
  RunFrames(30);
  EXPECT_EQ(conquest->Timer().Value(), 0.0f) << "nothing armed it";
  conquest->Dispose();
}

}  // namespace
