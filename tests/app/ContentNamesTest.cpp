// The app services and popups look rows, templates and assets up by name; a name the content lacks
// shows as a raw key, an empty slot or silence only when a player reaches it. These walks find it here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ConstValue.h"
#include "app/PoolManager.h"
#include "app/PoolTemplates.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "combat/effects/EffectTemplates.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Templates.h"
#include "engine/res/Resources.h"
#include "engine/skeleton/SkeletonData.h"
#include "planet/ObjTemplates.h"
#include "planet/ObjViewModelFactory.h"
#include "planet/ObjViews.h"
#include "planet/SupportCapsule.h"
#include "popups/PopupFactory.h"
#include "popups/PopupTemplates.h"
#include "tables/TableAbilityData.h"
#include "tables/TableBuildingData.h"
#include "tables/TableBuildingStatData.h"
#include "tables/TableCapsuleGroupData.h"
#include "tables/TableCharacterData.h"
#include "tables/TableDefineData.h"
#include "tables/TableDrawItemData.h"
#include "tables/TableDropItemData.h"
#include "tables/TableEffectData.h"
#include "tables/TableItemData.h"
#include "tables/TableLocalizeData.h"
#include "tables/TableMasterLevelData.h"
#include "tables/TablePlanetData.h"
#include "tables/TablePlanetEventActionData.h"
#include "tables/TablePlanetPatrolData.h"
#include "tables/TablePlanetWaveData.h"
#include "tables/TableQuestData.h"
#include "tables/TableShopData.h"
#include "tables/TableSkillData.h"
#include "tables/TableSoundData.h"
#include "tables/TableUnitData.h"
#include "tables/TableUnitStatData.h"
#include "tables/generated/TableAccess_TableAbility.h"
#include "tables/generated/TableAccess_TableBuilding.h"
#include "tables/generated/TableAccess_TableBuildingStat.h"
#include "tables/generated/TableAccess_TableCapsuleGroup.h"
#include "tables/generated/TableAccess_TableCharacter.h"
#include "tables/generated/TableAccess_TableDefine.h"
#include "tables/generated/TableAccess_TableDrawItem.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TableEffect.h"
#include "tables/generated/TableAccess_TableItem.h"
#include "tables/generated/TableAccess_TableLocalize.h"
#include "tables/generated/TableAccess_TableMasterLevel.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "tables/generated/TableAccess_TablePlanetEventAction.h"
#include "tables/generated/TableAccess_TablePlanetPatrol.h"
#include "tables/generated/TableAccess_TablePlanetWave.h"
#include "tables/generated/TableAccess_TableQuest.h"
#include "tables/generated/TableAccess_TableShop.h"
#include "tables/generated/TableAccess_TableSkill.h"
#include "tables/generated/TableAccess_TableSound.h"
#include "tables/generated/TableAccess_TableUnit.h"
#include "tables/generated/TableAccess_TableUnitStat.h"
#include "tests/support/EngineTest.h"
#include "ui/cells/AbilityCell.h"
#include "ui/cells/CellTemplates.h"
#include "ui/cells/ProductItemCell.h"
#include "ui/cells/QuestCell.h"
#include "ui/cells/ShopGemCell.h"
#include "ui/cells/UnitCell.h"
#include "ui/widgets/ArtifactUI.h"
#include "ui/widgets/FlowImage.h"
#include "ui/widgets/MergeToastUI.h"
#include "ui/widgets/NotiUI.h"
#include "ui/widgets/ToastUI.h"
#include "ui/widgets/ToolTipUI.h"
#include "ui/widgets/TutorialFinger.h"
#include "ui/widgets/WorldUIProgress.h"
#include "ui/widgets/WorldUIText.h"
#include "ui/widgets/WorldUITextAnim.h"

namespace {

using namespace Tamborel::Table;

class ContentNamesTest : public wvtest::EngineTest {};

TEST_F(ContentNamesTest, EveryTextKeyOfTheLabelsAndQuestsHasBothLanguages) {
  std::vector<std::string> keys = {
      // time spans, prices, the "not enough" toasts and the item kinds
      "Time003", "Time004", "Time005", "Time006", "Time009", "Common035", "Common036", "Common037",
      "Common038", "ToastCost000", "ToastResource000", "ToastResource001", "Common016", "CommonType000",
      "CommonType001", "CommonType002", "CommonType003", "CommonType004",
      // the roster: unit cards, the unit list and squad popups, the unit info
      "Common033", "StatUnit000", "StatUnit001", "ToastSquad000", "ToastSquad001", "PopupSquad000",
      "PopupSquad001", "PopupSquadInfo000", "PopupSquadInfo001", "PopupSquadInfo002", "PopupSquadInfo003",
      "PopupSquadInfo004", "PopupSquadInfo005", "TutorialOutgame005", "TutorialOutgame006",
      // mission labels
      "MissionMonster000", "MissionBuilding000", "MissionConquest000", "MissionEscort000",
      "MissionCollection000", "MissionSurvive000", "MissionDefence000", "MissionAssassination000",
      // the battle's start, revive, pause, options and result popups
      "Common007", "Common008", "PopupResult017", "PopupResult018", "PopupResult019", "Popup_Start",
      "Popup_Revive_Title", "Popup_Revive_Desc", "Popup_Revive", "Popup_GiveUp", "Popup_Pause",
      "Popup_Resume", "Popup_Quit", "Popup_Retry", "Popup_Lobby", "Popup_Options", "Popup_Music",
      "Popup_Vibration",
      // the buttons of every plain popup panel
      "Popup_Ok", "Popup_Close",
      // the level-up burst over a unit
      "Effect_LevelUp",
      // the lobby's inventory button and the titles of the item and reward popups
      "Lobby_Inventory", "Popup_Inventory", "Popup_CoinReward", "Popup_ItemReward", "Popup_LevelUp",
      "Popup_ItemList",
      // the shop, the market and the special offers
      "Popup_Buy", "Common038", "Common039", "Common040", "Privilege001", "Privilege002", "Privilege011",
      "Privilege012", "PopupEnergy001", "Popup_Shop", "Popup_Market", "Popup_Package", "Popup_Privilege",
      "Popup_Energy", "Popup_Max", "Popup_SoldOut",
      // the battle statistics and their cells
      "Popup_Statistic", "Statistic_Damage", "Statistic_Heal", "Statistic_Tank",
      // the artifact choice after a boss wave
      "Popup_Artifact", "Popup_Artifact_Desc", "Common029",
      // the lobby screen, its tab bar, its unlock animations and its guides
      "MainScene000", "Lobby_Play", "Lobby_Power", "Lobby_MasterLevel", "Lobby_Option", "Lobby_PrevChapter",
      "Lobby_Package", "Lobby_Privilege", "UIMain000", "UIMain001", "UIMain002", "UIMain003", "UIMain004",
      "PlanetRewardPopup000", "PatrolPopup000", "TutorialOutgame000", "TutorialOutgame003",
      "TutorialOutgame004", "TutorialOutgame007", "TutorialOutgame009",
      // the quests, the master level, planet rewards, patrol and abilities
      "Common025", "Common026", "PopupPlanetItemList000", "TutorialOutgame008", "TutorialOutgame010",
      "TutorialOutgame011",
      // the new unit's popup and the battle's guides
      "ToastNewUnlock000", "TutorialIngame000", "TutorialIngame001", "TutorialIngame002", "TutorialIngame003",
      "TutorialIngame004", "TutorialIngame005", "TutorialIngame006",
      // the draw popup, its result and its rates
      "ItemDrawPopup001", "ItemDrawPopup002", "ItemDrawPopup003", "ItemDrawPopup004", "ItemDrawPopup005",
      "DrawItemListPopup001", "DrawRatePopup001", "Common019", "Common027", "TutorialOutgame001",
      "TutorialOutgame002",
      // the confirmation popup's default title and question
      "OkCancelTitle000", "OkCancelDesc000",
      // the battle screen, its buttons and its toasts
      "InGameScene000", "Common030", "Common032", "Common000", "ToastInGame003", "ToastInGame005",
      "ToastInGame006", "ToastInGame007", "InGame_Call", "InGame_Capacity", "InGame_Start", "InGame_Boss"};
  // The numbered label families, as the label operations build them.
  const auto family = [&keys](const char* prefix, int count) {
    for (int i = 0; i < count; ++i)
      keys.push_back(prefix + std::string(i < 10 ? "00" : "0") + std::to_string(i));
  };
  family("WeaponCategory", 5);
  family("StatUnit", 8);
  family("StatWeapon", 6);
  family("StatSkill", 4);
  family("PatrolPopup", 7);
  family("PlanetRewardPopup", 4);
  family("MasterLevelPopup", 3);
  family("AbilityPopup", 4);
  if (const auto* levels = TableAccess::GetTableMasterLevelDictionary()) {
    for (const auto& [key, row] : *levels) keys.push_back(row.name());
  }
  if (const auto* abilities = TableAccess::GetTableAbilityDictionary()) {
    for (const auto& [key, row] : *abilities) {
      keys.push_back(row.title());
      keys.push_back(row.desc());
    }
  }
  if (const auto* quests = TableAccess::GetTableQuestDictionary()) {
    for (const auto& [key, row] : *quests) keys.push_back(row.desc());
  }
  for (const std::string& key : keys) {
    const TableLocalizeData* row = TableAccess::GetTableLocalizeData(key);
    ASSERT_NE(row, nullptr) << key;
    EXPECT_FALSE(row->ko().empty()) << key;
    EXPECT_FALSE(row->en().empty()) << key;
  }
  // Each speech state draws from the rows whose key holds its fragment.
  for (const char* fragment : {"TalkMove", "TalkDead", "TalkIdle"}) {
    bool found = false;
    for (const auto& [key, row] : *TableAccess::GetTableLocalizeDictionary())
      found = found || key.find(fragment) != std::string::npos;
    EXPECT_TRUE(found) << fragment;
  }
}

TEST_F(ContentNamesTest, EveryFixedPoolKeyAndPopupHasATemplate) {
  RegisterPoolTemplates();
  RegisterPopupTemplates();
  using Kind = PoolManager::Kind;
  // The table-made keys (unit, projectile, building and effect prefabs) belong to the views of
  // combat and the actors; these pools' keys are fixed by the game.
  for (const Kind kind : {Kind::Obj, Kind::UI, Kind::WorldUI, Kind::Effect}) {
    for (const std::string& name : PoolManager::FixedKeys(kind))
      EXPECT_TRUE(engine::Templates::Exists(name)) << name;
  }
  for (const std::string& path : PopupTemplatePaths())
    EXPECT_TRUE(engine::Templates::Exists(std::string(PopupFactory::kTemplateFolder) + path)) << path;
  // The draw card plays "idle", "action" and one state per grade name.
  const auto controller =
      engine::Resources::Load<engine::AnimatorController>(CellTemplates::kDrawItemCellController);
  ASSERT_NE(controller, nullptr);
  engine::GameObject* card = engine::GameObject::Create("Card");
  auto* animator = card->AddComponent<engine::Animator>();
  animator->SetController(controller);
  for (const char* state : {"idle", "action"}) EXPECT_TRUE(animator->HasState(0, state)) << state;
  for (const char* grade : {"None", "Normal", "Rare", "Unique", "Legend", "Epic", "Plus"})
    EXPECT_TRUE(animator->HasState(1, grade)) << grade;
  // Every item row names a text and, for the kinds drawn by their own icon, a sprite.
  auto* resources = engine::GameObject::Create("Resources")->AddComponent<ResourceManager>();
  resources->LoadSceneData();
  resources->Initialize().Forget();
  RunFrames(5);
  for (const auto& [key, row] : *TableAccess::GetTableItemDictionary()) {
    EXPECT_NE(TableAccess::GetTableLocalizeData(row.name()), nullptr) << key;
    EXPECT_NE(TableAccess::GetTableLocalizeData(row.desc()), nullptr) << key;
    if (row.itemType() != ItemType::Resource && row.itemType() != ItemType::None)
      EXPECT_NE(ResourceManager::GetSprite(row.icon()), nullptr) << key << " (" << row.icon() << ")";
  }
}

// Each widget the popover manager and the world UI take from a pool is the real view, not a stand-in.
TEST_F(ContentNamesTest, EveryPooledWidgetTemplateCarriesItsView) {
  RegisterPoolTemplates();
  RegisterPopupTemplates();
  const auto has = [](auto* typed) { return typed != nullptr; };
  const std::vector<std::pair<std::string, std::function<bool(engine::GameObject&)>>> views = {
      {"ToastUI", [&](engine::GameObject& o) { return has(o.GetComponent<ToastUI>()); }},
      {"ToastUI_Icon", [&](engine::GameObject& o) { return has(o.GetComponent<ToastUI_Icon>()); }},
      {"NotiUI", [&](engine::GameObject& o) { return has(o.GetComponent<NotiUI>()); }},
      {"NotiUI_Skill", [&](engine::GameObject& o) { return has(o.GetComponent<NotiUI_Skill>()); }},
      {"NotiUI_Unit", [&](engine::GameObject& o) { return has(o.GetComponent<NotiUI_Unit>()); }},
      {"MergeToastUI", [&](engine::GameObject& o) { return has(o.GetComponent<MergeToastUI>()); }},
      {"FlowImage", [&](engine::GameObject& o) { return has(o.GetComponent<FlowImage>()); }},
      {"Fx_LevelUP", [&](engine::GameObject& o) { return has(o.GetComponent<AutoRelease>()); }},
      {"UnitCostCell", [&](engine::GameObject& o) { return has(o.GetComponent<UnitCostCellView>()); }},
      {"ArtifactUI", [&](engine::GameObject& o) { return has(o.GetComponent<ArtifactUI>()); }},
      {"ToolTipUI", [&](engine::GameObject& o) { return has(o.GetComponent<ToolTipUI>()); }},
      {"TutorialFinger", [&](engine::GameObject& o) { return has(o.GetComponent<TutorialFinger>()); }},
      {"WorldUI_ProgressBar", [&](engine::GameObject& o) { return has(o.GetComponent<WorldUIProgress>()); }},
      {"WorldUI_ProgressBar_Star",
       [&](engine::GameObject& o) { return has(o.GetComponent<WorldUIProgressStar>()); }},
      {"WorldUI_ProgressCircle",
       [&](engine::GameObject& o) { return has(o.GetComponent<WorldUIProgress>()); }},
      {"WorldUI_Text", [&](engine::GameObject& o) { return has(o.GetComponent<WorldUIText>()); }},
      {"WorldUI_TextAnim", [&](engine::GameObject& o) { return has(o.GetComponent<WorldUITextAnim>()); }},
      {"ProductItemCell", [&](engine::GameObject& o) { return has(o.GetComponent<ProductItemCellView>()); }},
      {"ShopGemCell", [&](engine::GameObject& o) { return has(o.GetComponent<ShopGemCellView>()); }},
      {"QuestCell", [&](engine::GameObject& o) { return has(o.GetComponent<QuestCellView>()); }},
      {"AbilityCell", [&](engine::GameObject& o) { return has(o.GetComponent<AbilityCellView>()); }},
  };
  for (const auto& [name, isView] : views) {
    engine::GameObject* made = engine::Templates::InstantiateByName(name);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_TRUE(isView(*made)) << name;
  }
  EXPECT_FALSE(Logged(engine::LogType::Warning, ""));
}

TEST_F(ContentNamesTest, EverySoundRowAndNamedAssetLoads) {
  auto* resources = engine::GameObject::Create("Resources")->AddComponent<ResourceManager>();
  resources->LoadSceneData();
  for (const auto& [key, row] : *TableAccess::GetTableSoundDictionary())
    EXPECT_NE(SoundManager::GetClip(row), nullptr) << key << " (" << row.sound() << ")";
  engine::RegisterAnimationLoaders();
  EXPECT_NE(engine::Resources::Load<engine::AnimationClip>("Anim/WorldUI_Damage"), nullptr);
  // The popups' animators, with the states their views play.
  for (const auto& [path, states] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"Anim/Popup/PlanetStartPopup", {"idle"}},
           {"Anim/Popup/ResultPopup", {"idle", "action"}},
           {"Anim/Popup/MasterLevelUp", {"idle"}},
           {"Anim/Popup/AbilityProductionPopup", {"idle"}},
           {"Anim/Popup/DrawItemListPopup", {"idle"}}}) {
    auto* animator = engine::GameObject::Create("Animator")->AddComponent<engine::Animator>();
    const auto controller = engine::Resources::Load<engine::AnimatorController>(path);
    ASSERT_NE(controller, nullptr) << path;
    animator->SetController(controller);
    for (const std::string& state : states) EXPECT_TRUE(animator->HasState(0, state)) << path << " " << state;
  }
  // The ability reveal's second layer: one state per grade, each ending with the reveal's end event.
  {
    auto* reveal = engine::GameObject::Create("Reveal")->AddComponent<engine::Animator>();
    reveal->SetController(
        engine::Resources::Load<engine::AnimatorController>("Anim/Popup/AbilityProductionPopup"));
    for (const char* grade : {"None", "Normal", "Rare", "Unique", "Legend", "Epic", "Plus"}) {
      EXPECT_TRUE(reveal->HasState(1, grade)) << grade;
      const auto clip = engine::Resources::Load<engine::AnimationClip>(
          std::string("Anim/Popup/AbilityProductionGrade") + grade);
      ASSERT_NE(clip, nullptr) << grade;
      EXPECT_TRUE(std::any_of(clip->events().begin(), clip->events().end(), [](const auto& e) {
        return e.function == "OnEndAnimation";
      })) << grade;
    }
  }
  ConstValue::RegisterLoader();
  EXPECT_NE(engine::Resources::Load<ConstValue>("Data/ConstValue"), nullptr);
  EXPECT_FALSE(Logged(engine::LogType::Error, ""));
}

// The world objects: their templates, the capsule rig with its landing event, the effect rows and
// skills of pickups and capsules, and the in-battle currency's item.
TEST_F(ContentNamesTest, EveryWorldObjectNameHasItsContent) {
  RegisterPoolTemplates();
  RegisterObjTemplates();
  std::vector<std::string> templates = {"Capsule_00", "Fx_ObjDrop_01", "Fx_ObjDrop_02", "Fx_ObjDrop_03",
                                        "Fx_ObjDrop_04"};
  for (const ItemType kind :
       {ItemType::None, ItemType::Unit, ItemType::Weapon, ItemType::Skill, ItemType::Item})
    templates.push_back(ObjViewModelFactory::PoolName(kind));
  for (const auto& [key, group] : *TableAccess::GetTableCapsuleGroupDictionary()) {
    templates.push_back(group.prefab());
    const auto& pool = PoolManager::DefaultSpawnList(PoolManager::Kind::Obj);
    EXPECT_TRUE(
        std::any_of(pool.begin(), pool.end(), [&](const PoolData& d) { return d.Name() == group.prefab(); }))
        << key << " names a capsule the world-object pool lacks";
  }
  for (const std::string& name : templates) EXPECT_TRUE(engine::Templates::Exists(name)) << name;

  if (!engine::Resources::HasLoader<engine::SkeletonData>()) engine::SkeletonData::RegisterResourceLoader();
  const auto rig = engine::Resources::Load<engine::SkeletonData>("Skeleton/Capsule");
  ASSERT_NE(rig, nullptr);
  EXPECT_NE(rig->FindAnimation("idle"), nullptr);
  const auto* landing = rig->FindAnimation("landing");
  ASSERT_NE(landing, nullptr);
  EXPECT_GT(Util::GetDuration(rig.get(), "landing", "attack"), 0.0f) << "the landing's thud";

  // The escape shuttle's rigs and the named value of its timings.
  for (const char* name : {"Skeleton/Shuttle", "Skeleton/ShuttleMarker"}) {
    const auto shuttleRig = engine::Resources::Load<engine::SkeletonData>(name);
    ASSERT_NE(shuttleRig, nullptr) << name;
    EXPECT_NE(shuttleRig->FindAnimation("idle"), nullptr) << name;
  }
  const auto shuttleRig = engine::Resources::Load<engine::SkeletonData>("Skeleton/Shuttle");
  EXPECT_NE(shuttleRig->FindAnimation(EscapeObjView::kDeparture), nullptr);
  const auto* arrival = shuttleRig->FindAnimation(EscapeObjView::kArrival);
  ASSERT_NE(arrival, nullptr);
  EXPECT_FALSE(arrival->events.empty()) << "a skill at each event of the arrival";
  const TableDefineData* shuttleData = TableAccess::GetTableDefineData("SHUTTLE_DATA");
  ASSERT_NE(shuttleData, nullptr);
  ASSERT_GE(shuttleData->val().size(), 3u);
  EXPECT_GE(shuttleData->val()[1], arrival->duration) << "the marker shows before the arrival";
  for (const char* skill : {EscapeObjView::kSkill, EscapeObjView::kLaterSkill})
    EXPECT_NE(TableAccess::GetTableSkillData(skill), nullptr) << skill;
  for (const char* text : {"ToastInGame001", EscapeObjView::kLandedToast})
    EXPECT_NE(TableAccess::GetTableLocalizeData(text), nullptr) << text;

  for (const char* effect :
       {"Effect99000", "Effect99004", "Effect99005", "Effect99006", "Effect99007", "Effect99008"}) {
    const TableEffectData* row = TableAccess::GetTableEffectData(effect);
    ASSERT_NE(row, nullptr) << effect;
    EXPECT_FALSE(row->prefab().empty()) << effect;
  }
  for (const char* skill : {SupportCapsule::kContentSkill, SupportCapsule::kDeliverySkill})
    EXPECT_NE(TableAccess::GetTableSkillData(skill), nullptr) << skill;
  const TableItemData* cost = TableAccess::GetTableItemData("InGameCost000");
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(cost->itemType(), ItemType::Resource);
  EXPECT_EQ(cost->itemKey(), "InGameCost");
}

// A Korean text left in English shows English to a Korean player; a text with nothing to translate (a
// number format, markup only) is exempt.
TEST_F(ContentNamesTest, EveryTextHasBothLanguagesAndTheKoreanOneIsKorean) {
  const auto hasHangul = [](const std::string& text) {
    // Hangul syllables U+AC00..U+D7A3 are three bytes in UTF-8, led by 0xEA..0xED.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
      const auto lead = static_cast<unsigned char>(text[i]);
      if (lead < 0xEA || lead > 0xED) continue;
      const char32_t code = (static_cast<char32_t>(lead & 0x0F) << 12) |
                            (static_cast<char32_t>(text[i + 1] & 0x3F) << 6) |
                            static_cast<char32_t>(text[i + 2] & 0x3F);
      if (code >= 0xAC00 && code <= 0xD7A3) return true;
    }
    return false;
  };
  const auto hasWords = [](const std::string& text) {
    int inTag = 0;
    for (const char c : text) {
      if (c == '<' || c == '{') ++inTag;
      if (c == '>' || c == '}') --inTag;
      if (inTag == 0 && std::isalpha(static_cast<unsigned char>(c)) != 0) return true;
    }
    return false;
  };
  for (const auto& [key, row] : *TableAccess::GetTableLocalizeDictionary()) {
    EXPECT_FALSE(row.en().empty()) << key;
    EXPECT_FALSE(row.ko().empty()) << key;
    if (hasWords(row.en())) EXPECT_TRUE(hasHangul(row.ko())) << key << ": " << row.ko();
  }
}

// The rows the game looks up by a fixed key, by sheet.
TEST_F(ContentNamesTest, EveryRowTheGameNamesByKeyExists) {
  using Lookup = std::function<bool(const std::string&)>;
  const std::vector<std::pair<Lookup, std::vector<std::string>>> sheets = {
      {[](const std::string& k) { return TableAccess::GetTableDefineData(k) != nullptr; },
       {"CAPACIT_DATA", "CONQUEST_BONUS", "DRAW_REWARD_DATA", "ENERGY_DATA", "INTRS_DATA", "PATROL_DATA",
        "REVIVE_DATA", "SELL_RATE", "SHUTTLE_DATA"}},
      // the monthly cards, the shop's fixed offer and the market's cost-only rows; the advert draw
      {[](const std::string& k) { return TableAccess::GetTableShopData(k) != nullptr; },
       {"CostOnly0200", "CostOnly0201", "CostOnly0300", "CostOnly0301", "Shop99002"}},
      {[](const std::string& k) { return TableAccess::GetTableDrawItemData(k) != nullptr; }, {"Draw00000"}},
      {[](const std::string& k) { return TableAccess::GetTableDropItemData(k) != nullptr; },
       {"MonthlyCard00000", "MonthlyCard00001", "SpecialMonthlyCard00000", "SpecialMonthlyCard00001"}},
      // the balances the inventory and the rewards show
      {[](const std::string& k) { return TableAccess::GetTableItemData(k) != nullptr; },
       {"Coin", "Gem", "Exp", "InGameCost000", "Promote000", "Draw000", "DrawConvert000"}},
      // a merge's evolution effect per step
      {[](const std::string& k) { return TableAccess::GetTableEffectData(k) != nullptr; },
       {"Evolution000001", "Evolution000002", "Evolution000003"}},
      {[](const std::string& k) { return TableAccess::GetTableSoundData(k) != nullptr; },
       {"BgmPlanet000", "Button000", "CapsuleDrop000", "GatchaCard000", "Merge000", "Merge001", "Merge002"}},
      // the global unit that casts the planet's own skills
      {[](const std::string& k) {
         return TableAccess::GetTableUnitData(k) != nullptr &&
                TableAccess::GetTableUnitStatData(k) != nullptr;
       },
       {"Global000000"}},
      // the first battle: its planet, the patrol row keyed like it and the wave its guide waits for
      {[](const std::string& k) {
         return TableAccess::GetTablePlanetData(k) != nullptr &&
                TableAccess::GetTablePlanetPatrolData(k) != nullptr;
       },
       {"Planet0000"}},
      {[](const std::string& k) { return TableAccess::GetTablePlanetWaveData(k) != nullptr; },
       {"WaveTuto1005"}},
  };
  for (const auto& [exists, keys] : sheets) {
    for (const std::string& key : keys) EXPECT_TRUE(exists(key)) << key;
  }
  // The inventory's rows show the balance they name.
  for (const auto& [row, resource] : std::vector<std::pair<std::string, std::string>>{
           {"Promote000", "PromoteCost"}, {"Draw000", "DrawCost"}, {"DrawConvert000", "DrawConvert"}}) {
    const TableItemData* item = TableAccess::GetTableItemData(row);
    ASSERT_NE(item, nullptr) << row;
    EXPECT_EQ(item->itemType(), ItemType::Resource) << row;
    EXPECT_EQ(item->itemKey(), resource) << row;
  }
}

// Every template the pools hand out by a fixed name (the popup paths are checked with the popup
// manager), in the pool that hands it out.
TEST_F(ContentNamesTest, EveryPooledNameIsInItsPoolWithATemplate) {
  RegisterPoolTemplates();
  RegisterPopupTemplates();
  RegisterObjTemplates();
  RegisterEffectTemplates();
  using Kind = PoolManager::Kind;
  const std::vector<std::pair<Kind, std::vector<std::string>>> pooled = {
      {Kind::UI, {"BaseItemCell",  "BattleInfoCell", "AbilityCell",     "ArtifactSelectCell", "DrawRateCell",
                  "DrawItemCell",  "PlanetItemCell", "ProductItemCell", "QuestCell",          "ShopGemCell",
                  "StatisticCell", "UnitCostCell",   "ToastUI",         "ToastUI_Icon",       "MergeToastUI",
                  "NotiUI",        "NotiUI_Skill",   "NotiUI_Unit",     "FlowImage",          "ArtifactUI",
                  "ToolTipUI",     "TutorialFinger", "Fx_LevelUP"}},
      {Kind::WorldUI,
       {"WorldUI_ProgressBar", "WorldUI_ProgressBar_Star", "WorldUI_ProgressCircle", "WorldUI_Text",
        "WorldUI_TextAnim"}},
      {Kind::Obj,
       {"Capsule_00", "TriggerSpawner", "ItemObj", "UnitObj", "WeaponObj", "SkillObj", "EscapeObj"}},
      // the drops' landing flashes and the merge's flying sparks
      {Kind::Effect,
       {"Fx_ObjDrop_01", "Fx_ObjDrop_02", "Fx_ObjDrop_03", "Fx_ObjDrop_04", "Fx_Merge_01", "Fx_Merge_02",
        "Fx_Merge_03"}},
  };
  for (const auto& [kind, names] : pooled) {
    std::vector<std::string> inPool;
    for (const PoolData& data : PoolManager::DefaultSpawnList(kind)) inPool.push_back(data.Name());
    for (const std::string& name : names) {
      EXPECT_NE(std::find(inPool.begin(), inPool.end(), name), inPool.end()) << name << " is not pooled";
      EXPECT_TRUE(engine::Templates::Exists(name)) << name;
    }
  }
}

// What a battle drops is granted when the planet is won; an item the grant refuses (a capsule, a
// battle-only item) would be shown, picked up and then lost.
TEST_F(ContentNamesTest, EveryBattleDropGivesWhatAWinGrants) {
  std::vector<std::string> drops;
  for (const auto& [key, row] : *TableAccess::GetTableUnitStatDictionary()) drops.push_back(row.dropItem());
  for (const auto& [key, row] : *TableAccess::GetTableBuildingStatDictionary())
    drops.push_back(row.dropItem());
  for (const auto& [key, row] : *TableAccess::GetTablePlanetEventActionDictionary())
    if (row.eventType() == PlanetEventActionType::Item) drops.push_back(row.eventKey());
  for (const auto& [key, row] : *TableAccess::GetTablePlanetPatrolDictionary())
    drops.push_back(row.patrolDefault());
  ASSERT_FALSE(drops.empty());
  for (const std::string& drop : drops) {
    if (drop.empty()) continue;
    const TableDropItemData* row = TableAccess::GetTableDropItemData(drop);
    ASSERT_NE(row, nullptr) << drop;
    for (const ItemData& item : row->GetAllItemDatas()) {
      ASSERT_NE(item.TableItemData, nullptr) << drop;
      const ItemType type = item.TableItemData->itemType();
      EXPECT_TRUE(type != ItemType::Capsule && type != ItemType::Item)
          << drop << " drops " << item.TableItemData->Key() << ", which a win does not grant";
    }
  }
}

// The skeletons the rows name are read when first asked for, and every one of them by the time a
// battle is built; a row's skeleton is the same data a template loads by path.
TEST_F(ContentNamesTest, EveryRowSkeletonIsReadAtItsFirstUseOrBeforeABattle) {
  auto* resources = engine::GameObject::Create("Resources")->AddComponent<ResourceManager>();
  resources->LoadSceneData();
  EXPECT_TRUE(resources->_skeletonDictionary.empty());
  const TableUnitData* shooter = TableAccess::GetTableUnitData("Unit0001");
  ASSERT_NE(shooter, nullptr);
  const auto first = ResourceManager::GetSkeleton(shooter->skeleton());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, engine::Resources::Load<engine::SkeletonData>("Skeleton/" + shooter->skeleton()));
  EXPECT_EQ(resources->_skeletonDictionary.size(), 1u);
  EXPECT_EQ(ResourceManager::GetSkeleton("NoSuchRig"), nullptr);

  resources->LoadListedSkeletons();
  for (const auto& [key, row] : *TableAccess::GetTableUnitDictionary())
    if (!row.skeleton().empty()) EXPECT_TRUE(resources->_skeletonDictionary.contains(row.skeleton())) << key;
  for (const auto& [key, row] : *TableAccess::GetTableBuildingDictionary())
    if (!row.skeleton().empty()) EXPECT_TRUE(resources->_skeletonDictionary.contains(row.skeleton())) << key;
  EXPECT_EQ(ResourceManager::GetSkeleton(shooter->skeleton()), first);
  EXPECT_FALSE(Logged(engine::LogType::Error, ""));
}

// The squad's rigs as the lobby walks them and a pickup lays them down: idle, move, die, the attack
// of the loading screen, and the skin their Character row names.
TEST_F(ContentNamesTest, EveryShooterRigHasItsAnimationsAndSkin) {
  if (!engine::Resources::HasLoader<engine::SkeletonData>()) engine::SkeletonData::RegisterResourceLoader();
  for (const auto& [key, row] : *TableAccess::GetTableUnitDictionary()) {
    if (row.unitType() != UnitType::Shooter) continue;
    const auto rig = engine::Resources::Load<engine::SkeletonData>("Skeleton/" + row.skeleton());
    ASSERT_NE(rig, nullptr) << key;
    for (const char* animation : {"idle", "move", "die", "attack"})
      EXPECT_NE(rig->FindAnimation(animation), nullptr) << key << " " << animation;
    const TableCharacterData* character = TableAccess::GetTableCharacterData(key);
    const std::string skin =
        character != nullptr && !character->skin().empty() ? character->skin() : "default";
    EXPECT_NE(rig->FindSkin(skin), nullptr) << key << " " << skin;
  }
}

}  // namespace
