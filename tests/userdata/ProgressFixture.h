/*
 * Gives each test a disposable game: SetUp() fixes the device identifier and clock and writes the
 * tables, the test may then replace a table or plant a save file, and Start() loads the player and
 * injects the objects. Time has one source, now_, which the device clock reads at each call, while
 * SetNow() also waits for the time manager to catch up. The save listener in killer_ can break off
 * a chosen save, and Restart() then shows what the files alone preserved. The accessors go through
 * the process-wide managers, so they are meant for use after Start().
 */
#pragma once
// A small world of tables and a started player for the tests of the roster, the planet progress and
// patrol, the quests, the shop records and the item granting: the real user-data manager with the six
// real objects, loaded from (or written to) a fresh persistent folder, registered in a container and
// injected, with the device clock under the test's control.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Clock.h"
#include "app/PoolManager.h"
#include "app/PoolTemplates.h"
#include "app/TimeManager.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/store/Storage.h"
#include "engine/store/SystemInfo.h"
#include "engine/ui/Canvas.h"
#include "framework/TypeName.h"
#include "popups/BasePopupView.h"
#include "popups/PopupManager.h"
#include "popups/PopupTemplates.h"
#include "tables/generated/TableDefine.h"
#include "tables/generated/TableDrawItem.h"
#include "tables/generated/TableDropItem.h"
#include "tables/generated/TableExp.h"
#include "tables/generated/TableItem.h"
#include "tables/generated/TableLevel.h"
#include "tables/generated/TableLocalize.h"
#include "tables/generated/TableMasterLevel.h"
#include "tables/generated/TablePlanet.h"
#include "tables/generated/TablePlanetGroup.h"
#include "tables/generated/TablePlanetPatrol.h"
#include "tables/generated/TableQuest.h"
#include "tables/generated/TableShop.h"
#include "tables/generated/TableUnit.h"
#include "tests/tables/TableTestSupport.h"
#include "userdata/IUserDataSaveListener.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataPlanet.h"
#include "userdata/UserDataQuest.h"
#include "userdata/UserDataShop.h"
#include "userdata/UtilEncryption.h"

namespace progresstest {

using Rows = std::vector<std::vector<std::string>>;

// Told after each file is written; throws when the countdown reaches 0, as if the game died there.
class SaveKiller : public IUserDataSaveListener {
 public:
  // A type of its own lets a test expect exactly this interruption and not mistake another runtime
  // error for it.
  struct Killed : std::runtime_error {
    Killed() : std::runtime_error("killed during a save") {}
  };
  // The count goes up before the throw, so the save that kills is counted too. With countdown at 2
  // the first save lowers it to 1 and the second reaches 0 and throws, leaving saves at 2. The
  // countdown then rests at 0, so later saves pass until a test arms it again.
  void OnUserDataSaved() override {
    ++saves;
    if (countdown > 0 && --countdown == 0) throw Killed();
  }
  int countdown = 0;  // 0: never
  int saves = 0;
};

// googletest builds a new fixture object for each test, so now_, killer_, container_ and
// clockStarted_ begin afresh, while the managers reached through Instance() are shared by the
// whole process.
class ProgressTest : public tablestest::TableFixture {
 public:
  using wvtest::EngineTest::RunFrames;

  // Seconds, the unit of now_ and of the saved times.
  static constexpr int64_t kDay = 86'400;
  // Tuesday 2026-01-06 12:00 UTC+4 (08:00 UTC).
  static constexpr int64_t kStart = 1'767'686'400;

  // The base fixture goes first. The clock and the device identifier must be in place before any
  // user data is loaded: new profiles are stamped with the current time, and the save cipher
  // derives its key from the identifier. No player exists yet when this ends, which leaves a test
  // room to change tables or files before Start().
  void SetUp() override {
    TableFixture::SetUp();
    engine::SystemInfo::SetDeviceUniqueIdentifierOverride("device-progress");
    now_ = kStart;
    // The lambda reads now_ through the fixture at each call, so assigning now_ moves the device
    // clock at once. It also ties the clock to this object's lifetime, which is why TearDown()
    // takes the source away.
    Clock::SetTimeSource([this] { return now_; });
    WriteTables();
    // The popups a grant opens, and the pooled cells and toasts they show.
    RegisterPoolTemplates();
    RegisterPopupTemplates();
    PopupManager::Instance()->Initialize();
    // Forget() lets the pool's start-up task run by itself; the frames run just below give it time
    // to progress before a test begins.
    PoolManager::Instance()->Initialize().Forget();
    RunFrames(10);
  }
  void TearDown() override {
    // The container goes first, while the clock and the base fixture's surroundings still exist
    // for whatever its destruction touches.
    container_.reset();
    Clock::SetTimeSource({});
    TableFixture::TearDown();
  }

  // The world every test starts from; a test may write a table again before Start().
  void WriteTables();
  // Both parameters fill one cell each of the Define table, and the other rows are written the
  // same at every call. A test can therefore change the patrol numbers or the starting units
  // without losing the energy, draw or conversion settings.
  void WriteDefine(const std::string& patrol = "5,3600,600,7200,3,3",
                   const std::string& defaultUnits = "Unit1,Unit2,Unit3");

  // Loads (or starts) the player and injects the six objects, which runs their start routines.
  void Start();
  // Moves the device clock and lets the game clock see it (one tick of the time manager).
  void SetNow(int64_t now);
  // Drops the running objects and starts again from the files, as a new run of the game would.
  void Restart();

  // This accessor and the ones below look their object up at each call and keep no reference, so
  // they follow the manager across a Restart(). A reference that a test stores itself should not
  // be carried over one.
  UserDataManager& Manager() { return *UserDataManager::Instance(); }
  UserDataDefault& Profile() { return *Manager().GetUserData<UserDataDefault>(UserDataType::Default); }
  UserDataShop& Shop() { return *Manager().GetUserData<UserDataShop>(UserDataType::Shop); }
  UserDataQuest& Quests() { return *Manager().GetUserData<UserDataQuest>(UserDataType::Quest); }
  UserDataPlanet& Planet() { return *Manager().GetUserData<UserDataPlanet>(UserDataType::Planet); }
  UserDataItem& Items() { return *Manager().GetUserData<UserDataItem>(UserDataType::Item); }
  engine::IObjectResolver& Container() { return *container_; }
  PopupManager& Popups() { return *PopupManager::Instance(); }
  // The popups of a view class now shown.
  template <class View>
  std::vector<View*> Shown() {
    // Searches below the popup canvas, so the result is a snapshot of this moment. Closing a popup
    // or running frames can make the pointers stale.
    return Popups().Canvas()->gameObject().GetComponentsInChildren<View>();
  }
  // Plays the wait list to its end, closing each popup once it can close; the view classes shown, in
  // order.
  std::vector<std::string> PlayWaitList();

  // A resource with no entry counts as 0, so this cannot tell a missing entry from an empty one;
  // use GetResource() where that matters.
  int Balance(ResourceType type) {
    const auto* balance = Profile().GetResource(type);
    return balance != nullptr ? balance->Value() : 0;
  }
  // Returns the decrypted JSON of what is on disk, not of the object in memory, so it shows only
  // what has been saved. With no such file the text is empty, and decrypting empty text throws
  // UtilEncryption::Error.
  std::string FileJson(UserDataType type) const;

  int64_t now_ = 0;
  // Declared before container_, so it is destroyed after the container that refers to it. It also
  // outlives a Restart(), and its counts carry on across one.
  SaveKiller killer_;
  std::unique_ptr<engine::Container> container_;
  // False at the beginning of each test and true from the first Start() on, so a Restart() does
  // not inject the time manager a second time.
  bool clockStarted_ = false;
};

// --- the world -------------------------------------------------------------------------------------

inline void ProgressTest::WriteDefine(const std::string& patrol, const std::string& defaultUnits) {
  // Each row begins with its key, which the column list leaves out: ENERGY_DATA has
  // "30,60,1,300,5" under val and nothing under strVal. DRAW_REWARD_DATA fills both, and its
  // strVal names a row of the DropItem table.
  Write<Tamborel::Table::TableDefine>("Define", {"val", "strVal"},
                                      {{"ENERGY_DATA", "30,60,1,300,5", ""},
                                       {"PATROL_DATA", patrol, ""},
                                       {"DRAW_REWARD_DATA", "100", "DrawRewardDrop"},
                                       {"CONVERT_RATE", "10,20,50", ""},
                                       {"DEFAULT_UNIT", "", defaultUnits}});
}

// The tables refer to each other by key, so a renamed row must be renamed wherever it is used.
// Item rows of type ItemContainer and DrawBox name DropItem rows, itemKeys in DropItem name Item
// rows, and planets, patrols, shop rows and master levels name DropItem rows as their rewards.
inline void ProgressTest::WriteTables() {
  using namespace Tamborel::Table;
  // Gives one row or more for each kind of item a grant may meet. A unit is reached through its
  // item: Item_Unit4 is the item, and its itemKey Unit4 is the key in the Unit table.
  Write<TableItem>("Item", {"name", "desc", "grade", "itemType", "itemKey", "icon"},
                   {{"None", "n", "d", "None", "None", "", ""},
                    {"Coin", "n", "d", "Normal", "Resource", "Coin", ""},
                    {"Gem", "n", "d", "Rare", "Resource", "Gem", ""},
                    {"Energy", "n", "d", "Normal", "Resource", "Energy", ""},
                    {"PromoteCost", "n", "d", "Rare", "Resource", "PromoteCost", ""},
                    {"DrawCost", "n", "d", "Rare", "Resource", "DrawCost", ""},
                    {"DrawConvert", "n", "d", "Unique", "Resource", "DrawConvert", ""},
                    {"Exp", "n", "d", "Normal", "Resource", "Exp", ""},
                    {"Nothing", "n", "d", "Normal", "Resource", "Nothing", ""},
                    {"Item_Unit1", "n", "d", "Normal", "Unit", "Unit1", ""},
                    {"Item_Unit2", "n", "d", "Normal", "Unit", "Unit2", ""},
                    {"Item_Unit3", "n", "d", "Rare", "Unit", "Unit3", ""},
                    {"Item_Unit4", "n", "d", "Rare", "Unit", "Unit4", ""},
                    {"Item_Unit5", "n", "d", "Unique", "Unit", "Unit5", ""},
                    {"Item_Unit6", "n", "d", "Legend", "Unit", "Unit6", ""},
                    {"Item_Unit7", "n", "d", "Normal", "Unit", "Unit7", ""},
                    {"Item_Weapon1", "n", "d", "Rare", "Weapon", "Weapon1", ""},
                    {"Item_Key", "n", "d", "Normal", "Weapon", "Key", ""},
                    {"Item_Box", "n", "d", "Rare", "ItemContainer", "BoxDrop", ""},
                    {"Item_DrawBox", "n", "d", "Unique", "DrawBox", "DrawPool", ""},
                    {"Item_Skill", "n", "d", "Rare", "Skill", "Skill1", ""},
                    {"Item_Capsule", "n", "d", "Normal", "Capsule", "Capsule1", ""},
                    {"Item_Plain", "n", "d", "Normal", "Item", "", ""}});
  // All units share category 0, the category of the three Exp0 rows. Their grades match those of
  // the Item_Unit rows above, which should stay so when a unit is changed.
  Write<TableUnit>("Unit", {"category", "index", "unitType", "gradeType", "scale", "prefab", "skeleton"},
                   {{"Unit1", "0", "1", "Shooter", "Normal", "1", "p", "s"},
                    {"Unit2", "0", "2", "Shooter", "Normal", "1", "p", "s"},
                    {"Unit3", "0", "3", "Shooter", "Rare", "1", "p", "s"},
                    {"Unit4", "0", "4", "Shooter", "Rare", "1", "p", "s"},
                    {"Unit5", "0", "5", "Shooter", "Unique", "1", "p", "s"},
                    {"Unit6", "0", "6", "Shooter", "Legend", "1", "p", "s"},
                    {"Unit7", "0", "7", "Shooter", "Normal", "1", "p", "s"}});
  // Called with the defaults here; a test that needs other values calls WriteDefine() again before
  // Start().
  WriteDefine();
  // The last row of each category has zero costs: category 0 ends at curLv 2 and category 1 at
  // curLv 1.
  Write<TableExp>("Exp", {"category", "curLv", "costMain", "costSub"},
                  {{"Exp0_0", "0", "0", "100", "0"},
                   {"Exp0_1", "0", "1", "200", "2"},
                   {"Exp0_2", "0", "2", "0", "0"},
                   {"Exp1_0", "1", "0", "2", "0"},
                   {"Exp1_1", "1", "1", "0", "0"}});
  Write<TableLevel>("Level", {"level", "exp", "abilityList", "abilityCost"},
                    {{"Level0", "0", "100", "", "0"}, {"Level1", "1", "200", "", "0"}});
  // itemKeys, itemWeights and itemCount are parallel lists: in Reward_1_0_3, Coin goes with weight
  // 1 and count 200, and Item_Unit4 with weight 1 and count 1. Rows with a single candidate leave
  // nothing to chance, so a draw from DrawPool can be expected to give Item_Unit7.
  Write<TableDropItem>("DropItem", {"isDuplication", "itemKeys", "itemWeights", "itemCount"},
                       {{"Reward_1_0_2", "false", "Coin", "1", "100"},
                        {"Reward_1_0_3", "false", "Coin,Item_Unit4", "1,1", "200,1"},
                        {"Reward_Last", "false", "Gem", "1", "7"},
                        {"Patrol_Default", "false", "Coin,Exp", "1,1", "100,3"},
                        {"Patrol_Special", "true", "Gem", "1", "1"},
                        {"BoxDrop", "false", "Item_Key,Gem", "1,1", "2,5"},
                        {"DrawPool", "true", "Item_Unit7", "1", "1"},
                        {"DrawRewardDrop", "true", "Item_Unit6", "1", "1"},
                        {"MonthlyCard00001", "false", "Gem,Energy", "1,1", "100,20"},
                        {"SpecialMonthlyCard00001", "false", "Gem,DrawCost", "1,1", "200,1"},
                        {"MasterReward0", "false", "Gem", "1", "50"}});
  Write<TablePlanetGroup>("PlanetGroup", {"category", "name", "icon", "planetList"},
                          {{"Group0", "0", "n", "i", "Planet0_0"},
                           {"Group1", "1", "n", "i", "Planet1_0,Planet1_1,Planet1_2"},
                           {"Group2", "2", "n", "i", "Planet2_0,Planet2_1"}});
  const std::vector<std::string> planetColumns = {
      "category", "level", "prefab", "desc", "planetDifficulty", "rewardWaves", "rewardItems", "eventGroup"};
  // rewardWaves and rewardItems must have equal lengths, since the entries pair up: Planet1_0 sets
  // wave 2 beside Reward_1_0_2 and wave 3 beside Reward_1_0_3. Planet0_0 leaves both empty, which
  // gives a planet without wave rewards.
  Write<TablePlanet>("Planet", planetColumns,
                     {{"Planet0_0", "0", "0", "m", "d", "x", "", "", ""},
                      {"Planet1_0", "1", "0", "m", "d", "x", "2,3", "Reward_1_0_2,Reward_1_0_3", ""},
                      {"Planet1_1", "1", "1", "m", "d", "x", "5", "Reward_1_0_2", ""},
                      {"Planet1_2", "1", "2", "m", "d", "x", "5", "Reward_1_0_2", ""},
                      {"Planet2_0", "2", "0", "m", "d", "x", "4", "Reward_1_0_2", ""},
                      {"Planet2_1", "2", "1", "m", "d", "x", "9", "Reward_Last", ""}});
  // Only categories 0 and 1 have a row; the planets of category 2 have no patrol entry of their
  // own.
  Write<TablePlanetPatrol>("PlanetPatrol", {"category", "level", "patrolDefault", "patrolSpecial"},
                           {{"Patrol0_0", "0", "0", "Patrol_Default", "Patrol_Special"},
                            {"Patrol1_0", "1", "0", "Patrol_Default", "Patrol_Special"}});
  const std::vector<std::string> shopColumns = {
      "shopType",    "category",     "index", "inapp", "titleStr",  "descStr",       "titleImg",
      "item",        "purchaseType", "price", "time",  "resetType", "purchaseCount", "displayCondition",
      "displayValue"};
  // Each row hands out Reward_Last, which is 7 Gem, so the rows differ only in price, reset, count
  // and display condition. Where the price is also in Gem both sides meet in one balance: paying
  // 10 and receiving 7 leaves it 3 lower.
  Write<TableShop>(
      "Shop", shopColumns,
      {{"Free", "Shop", "0", "0", "", "t", "d", "i", "Reward_Last", "Gem", "10", "0", "None", "0", "None",
        ""},
       {"Weekly", "Shop", "0", "1", "", "t", "d", "i", "Reward_Last", "Gem", "10", "0", "Week", "3", "None",
        ""},
       {"Daily", "Shop", "0", "2", "", "t", "d", "i", "Reward_Last", "Ads", "0", "0", "Day", "2", "None", ""},
       {"Monthly", "Market", "0", "0", "", "t", "d", "i", "Reward_Last", "DrawConvert", "5", "0", "Month",
        "1", "None", ""},
       {"Timed", "TimePop", "0", "0", "", "t", "d", "i", "Reward_Last", "Inapp", "0", "86400", "Week", "1",
        "None", ""},
       {"AtLevel", "Shop", "0", "3", "", "t", "d", "i", "Reward_Last", "Gem", "10", "0", "None", "0",
        "PlanetLv", "1001"},
       {"InstantAtLevel", "InstantPop", "0", "0", "", "t", "d", "i", "Reward_Last", "Gem", "10", "0", "None",
        "0", "PlanetLv", "1001"},
       {"CostOnly0300", "CostOnly", "3", "0", "m", "t", "d", "", "Reward_Last", "Inapp", "0", "0", "None",
        "0", "None", ""},
       {"CostOnly0301", "CostOnly", "3", "1", "s", "t", "d", "", "Reward_Last", "Inapp", "0", "0", "None",
        "0", "None", ""}});
  // Draw00000 costs nothing and is limited to 2 with a daily reset, while Draw10 takes 10 DrawCost
  // for 10 draws and sets no limit count.
  Write<TableDrawItem>(
      "DrawItem",
      {"category", "index", "dropItem", "drawCnt", "drawResource", "resetType", "limitCnt", "drawCost"},
      {{"Draw00000", "1", "0", "DrawPool", "1", "None", "Day", "2", "0"},
       {"Draw10", "1", "1", "DrawPool", "10", "DrawCost", "None", "0", "10"}});
  Write<TableQuest>("Quest", {"desc", "qstType", "qstCondition", "qstValue", "qstReward", "rewardCnt"},
                    {{"QUnitCnt", "d", "UnitCnt", "0", "4", "Gem", "20"},
                     {"QUnitLv", "d", "UnitLv", "1", "2", "Coin", "500"},
                     {"QStage", "d", "StageLv", "0", "1002", "Gem", "30"},
                     {"QWins", "d", "StageCnt", "0", "2", "Coin", "100"},
                     {"QDraw", "d", "UnitDraw", "0", "10", "DrawCost", "1"}});
  // QMissing has no row in the Quest table, so code that walks the list of Master0 meets a key
  // with nothing behind it between quests that exist. Master1 has an empty list.
  Write<TableMasterLevel>(
      "MasterLevel", {"level", "name", "star", "quest", "levelReward"},
      {{"Master0", "0", "n", "0", "QUnitCnt,QUnitLv,QMissing,QStage,QWins,QDraw", "MasterReward0"},
       {"Master1", "1", "n", "1", "", "MasterReward0"}});
  Write<TableLocalize>("Localize", {"ko", "en"},
                       {{"ToastSquad000", "k", "The last unit cannot leave the squad."},
                        {"ToastResource000", "k", "Not enough resources."}});
}

// --- the player ------------------------------------------------------------------------------------

inline void ProgressTest::Start() {
  // The order matters: the manager must hold its objects before RegisterUserDatas() can offer them
  // to the builder, and the container must be built before anything is injected from it.
  Manager().Initialize();
  engine::ContainerBuilder builder;
  builder.RegisterInstance(Manager());
  builder.RegisterInstance(Popups());
  // The cast registers the listener under its interface, the type that code saving user data would
  // ask for, and not under the test's own class.
  builder.RegisterInstance(static_cast<IUserDataSaveListener&>(killer_));
  Manager().RegisterUserDatas(builder);
  container_ = builder.Build();
  // Set again at each start, because a Restart() replaces the container. It comes before the
  // injection, so a popup opened by a start routine already resolves from the new one.
  Popups().SetResolver(*container_);
  Manager().InjectUserDatas(*container_);
  // The game clock starts once per run of the process and keeps going across restarts.
  if (!clockStarted_) container_->Inject(*TimeManager::Instance());
  clockStarted_ = true;
}

inline void ProgressTest::SetNow(int64_t now) {
  // The device clock jumps at once, but the time manager copies it only at its next tick. Until
  // then game code that reads the manager still sees the old time, so frames run until both agree,
  // with 120 as the limit. Loops waiting on the clock may act during those frames.
  now_ = now;
  RunUntil([&] { return TimeManager::Instance()->Now().Value() == now_; }, 120);
}

inline void ProgressTest::Restart() {
  // Start() would replace the container anyway, but only after the manager had initialized again.
  // Dropping it first means the old run is gone before the files are read.
  container_.reset();
  Start();
}

// Runs the wait list as a background task and acts as the player frame by frame, because the task
// cannot go on while a popup stays open. A list that has not ended after 600 frames fails the test
// instead of hanging it.
inline std::vector<std::string> ProgressTest::PlayWaitList() {
  bool done = false;
  // The flag is a parameter and not a capture: a coroutine copies its parameters into its own
  // frame, but reaches captures through the lambda object.
  auto play = [](bool* finished) -> engine::Task<> {
    co_await PopupManager::Instance()->TryWaitPopup();
    *finished = true;
  };
  play(&done).Forget();
  std::vector<std::string> shown;
  // Remembers popups by view model, so one that stays open for several frames is listed once,
  // while two popups of the same class are both listed.
  std::vector<const IPopupViewModel*> seen;
  for (int frame = 0; frame < 600 && !done; ++frame) {
    RunFrames(1);
    for (BasePopupView* view : Popups().Canvas()->gameObject().GetComponentsInChildren<BasePopupView>()) {
      IPopupViewModel* popup = view->ViewModel();
      // A view may have no model yet, or one that is already closing; neither is recorded or
      // closed here.
      if (popup == nullptr || popup->IsClose()) continue;
      if (std::find(seen.begin(), seen.end(), popup) == seen.end()) {
        seen.push_back(popup);
        // typeid on the dereferenced pointer gives the actual view class, not BasePopupView.
        shown.push_back(Tamborel::ShortTypeName(typeid(*view)));
      }
      popup->Close(true);  // refused while the popup is still locked; tried again next frame
    }
  }
  EXPECT_TRUE(done) << "the wait list did not finish";
  return shown;
}

// Decrypts with the current device identifier, so a test that changes the override after a save
// can no longer read that file here.
inline std::string ProgressTest::FileJson(UserDataType type) const {
  const std::filesystem::path path =
      std::filesystem::path(engine::Storage::PersistentDataPath()) / UserDataManager::FileName(type);
  // Binary mode keeps the bytes exactly as written, since the decoder refuses even an added line
  // terminator.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return UtilEncryption::Decrypt(text.str());
}

}  // namespace progresstest
