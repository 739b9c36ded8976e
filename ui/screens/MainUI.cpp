/*
 * Fills the lobby's main screen from the user data and the tables, and turns its buttons into
 * popups or a battle start. SetSceneObjects comes first, as Initialize writes to those objects;
 * Initialize then keeps the container, subscribes the texts to the data and starts the guide two
 * frames later. Click handlers look up what they need in that container on each press, and popups
 * that can change what is shown refresh it on closing. Battle starts meet in OnClickPlay, which
 * guards against a second start and takes the energy.
 */
#include "ui/screens/MainUI.h"

#include <algorithm>
#include <string>

#include "app/LocalizeManager.h"
#include "app/MainScene.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "app/WVUtil.h"
#include "combat/StatData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Waits.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "popups/EnergyPurchasePopup.h"
#include "popups/InventoryPopup.h"
#include "popups/MasterLevelPopup.h"
#include "popups/OptionsPopup.h"
#include "popups/PackagePopup.h"
#include "popups/PatrolPopup.h"
#include "popups/PlanetRewardPopup.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "popups/PrivilegePopup.h"
#include "popups/UnlockContentPopup.h"
#include "tables/TableDefineData.h"
#include "tables/TableGrowthData.h"
#include "tables/TableLevelData.h"
#include "tables/TablePlanetData.h"
#include "tables/TablePlanetDftData.h"
#include "tables/TablePlanetGroupData.h"
#include "tables/TableQuestData.h"
#include "tables/TableStarUpData.h"
#include "tables/TableStatData.h"
#include "tables/TableStatGroupData.h"
#include "tables/TableUnitStatData.h"
#include "tables/generated/TableAccess_TableDefine.h"
#include "tables/generated/TableAccess_TableGrowth.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "tables/generated/TableAccess_TablePlanetGroup.h"
#include "tables/generated/TableAccess_TableStarUp.h"
#include "tables/generated/TableAccess_TableStat.h"
#include "tables/generated/TableAccess_TableStatGroup.h"
#include "tables/generated/TableAccess_TableUnitStat.h"
#include "ui/screens/LobbyGuide.h"
#include "ui/screens/TabUI.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataPlanet.h"
#include "userdata/UserDataQuest.h"
#include "userdata/UserDataShop.h"

namespace {

using namespace Tamborel::Table;

// The first package offer and the privilege (monthly card) product.
constexpr const char* kFirstPackageKey = "Shop99002";
// The lowest stage code from which the previous stage can be replayed.
constexpr int kPrevChapterPlanet = 1;
// Levels count from zero in the data, so planet 1 with level 4 is the stage that the screen writes
// as 1-5.
constexpr int kPrevChapterLevel = 4;

// A missing row or a list too short for the index gives 0. The indices have fixed meanings in this
// screen: 1 is the base energy maximum and 4 the energy price of one battle start.
int32_t EnergyDefine(size_t index) {
  const TableDefineData* row = TableAccess::GetTableDefineData("ENERGY_DATA");
  return row && row->val().size() > index ? Tamborel::Util::ToIntRound(row->val()[index]) : 0;
}

// This and the next two helpers do nothing when the scene object is absent or already destroyed,
// so their callers can pass any reference without a check of their own.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* alive = object.get()) alive->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* alive = text.get()) alive->SetText(value);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (engine::Button* alive = button.get()) alive->SetInteractable(interactable);
}

// Adds each stat of the group to the modifiers already in the map, so several groups can be
// gathered in one map before anything is computed. A null group and stat keys without a row are
// skipped.
void AddStatGroup(StatDataMap<StatType>& map, const TableStatGroupData* group) {
  if (group == nullptr) return;
  for (const std::string& key : group->stats()) {
    if (const TableStatData* stat = TableAccess::GetTableStatData(key)) {
      AccumulateStat(map, stat->statType(), stat->addType(), stat->addValue());
    }
  }
}

// Rounds only when a modifier exists for the type; without one the base value comes back
// unchanged.
float Modified(const StatDataMap<StatType>& map, StatType type, float value) {
  const StatDataPtr* stat = map.TryGet(type);
  return stat != nullptr && *stat ? static_cast<float>(Tamborel::Util::ToIntRound((*stat)->Execute(value)))
                                  : value;
}

// Weighs attack five times as much as health and adds a flat 300: with 10 attack, 100 health and
// no modifiers the power is 50 + 100 + 300 = 450. A null record counts as level 0 and upgrade
// level 0, and a missing stat row as zero attack and health, which leaves the 300.
int64_t UnitPower(const std::string& key, const ShooterData* owned) {
  const TableUnitStatData* row = TableAccess::GetTableUnitStatData(key);
  const int level = owned ? owned->Level() : 0;
  const int upgradeLevel = owned ? owned->UpgradeLevel() : 0;
  StatDataMap<StatType> modifiers;
  if (const TableGrowthData* growth = TableAccess::GetTableGrowthData(key)) {
    const auto& stats = growth->stats();
    // The level says how many entries from the front of the list apply: level 2 takes entries 0
    // and 1, level 0 none. A level beyond the end of the list takes them all. The star-ups below
    // follow the same rule with the upgrade level.
    for (size_t i = 0; i < stats.size() && static_cast<int>(i) < level; ++i) {
      AddStatGroup(modifiers, TableAccess::GetTableStatGroupData(stats[i]));
    }
    const auto& starUps = growth->starUps();
    for (size_t i = 0; i < starUps.size() && static_cast<int>(i) < upgradeLevel; ++i) {
      if (const TableStarUpData* starUp = TableAccess::GetTableStarUpData(starUps[i])) {
        AddStatGroup(modifiers, TableAccess::GetTableStatGroupData(starUp->stat()));
      }
    }
  }
  const float hp = Modified(modifiers, StatType::Hp, row ? static_cast<float>(row->hp()) : 0.0f);
  const float atk = Modified(modifiers, StatType::Atk, row ? static_cast<float>(row->atk()) : 0.0f);
  return Tamborel::Util::ToIntRound(atk * 5.0f + hp + 300.0f);
}

// A scan over the whole table, because its rows are looked up by category here and not by their
// key. The pointer refers to the table's own row; null means that no row has this category.
const TablePlanetGroupData* FindGroup(int category) {
  if (const auto* rows = TableAccess::GetTablePlanetGroupDictionary()) {
    for (const auto& [key, row] : *rows) {
      if (row.category() == category) return &row;
    }
  }
  return nullptr;
}

// Both numbers have to match, with the level counted from zero as in the user data. Null when the
// table has no such stage.
const TablePlanetData* FindPlanet(int category, int level) {
  if (const auto* rows = TableAccess::GetTablePlanetDictionary()) {
    for (const auto& [key, row] : *rows) {
      if (row.category() == category && row.level() == level) return &row;
    }
  }
  return nullptr;
}

}  // namespace

void MainUI::SetSceneObjects(const SceneObjects& objects) {
  _startBtn = objects.startBtn;
  _rewardBtn = objects.rewardBtn;
  _patrolBtn = objects.patrolBtn;
  _prevChapterBtn = objects.prevChapterBtn;
  _fistPackageBtn = objects.firstPackageBtn;
  _privilegeBtn = objects.privilegeBtn;
  _rewardImg = objects.rewardImg;
  _patrolImg = objects.patrolImg;
  _expImg = objects.expImg;
  _planetNameText = objects.planetNameText;
  _planetWaveText = objects.planetWaveText;
  _levelText = objects.levelText;
  _powerText = objects.powerText;
  _energyText = objects.energyText;
  _coinText = objects.coinText;
  _gemText = objects.gemText;
  _energyCostText = objects.energyCostText;
  _masterMissionText = objects.masterMissionText;
  _planetRewardRedDotObj = objects.planetRewardRedDotObj;
  _masterLvRedDotObj = objects.masterLvRedDotObj;
  _prevChapterLockObj = objects.prevChapterLockObj;

  // The start button is missing from these bindings on purpose of its arguments: its action passes
  // two numbers, which BindClick cannot carry, so Initialize binds it.
  BindClick(objects.rewardBtn, &MainUI::OnClickPlanetReward);
  BindClick(objects.patrolBtn, &MainUI::OnClickPatrol);
  BindClick(objects.prevChapterBtn, &MainUI::OnClickPrevChapter);
  BindClick(objects.firstPackageBtn, &MainUI::OnClickFirstPackage);
  BindClick(objects.privilegeBtn, &MainUI::OnClickPrivilege);
  BindClick(objects.masterLevelBtn, &MainUI::OnClickMasterLevel);
  BindClick(objects.optionBtn, &MainUI::OnClickOption);
  BindClick(objects.shopBtn, &MainUI::OnClickShop);
  BindClick(objects.inventoryBtn, &MainUI::OnClickInventory);
  BindClick(objects.energyBtn, &MainUI::OnClickEnergy);
}

// The handler holds a Ref instead of the bare pointer, so a press that arrives after the screen is
// destroyed does nothing.
void MainUI::BindClick(engine::Button* button, void (MainUI::*action)()) {
  if (button == nullptr) return;
  const engine::Ref<MainUI> self(this);
  Util::SetBtnAction(button, [self, action] {
    if (MainUI* ui = self.get()) (ui->*action)();
  });
}

void MainUI::Initialize(engine::IObjectResolver& container) {
  // The battle screen changes the time scale for its pause and speed steps; the lobby has to run
  // at normal speed whatever the battle left behind.
  engine::Time::SetTimeScale(1.0f);
  _container = container.Handle();
  // Drops the play subscription of an earlier call, so that one start of the game is not handled
  // twice.
  _disposables.Clear();
  const engine::Ref<MainUI> self(this);
  if (MainScene* mainScene = container.TryResolve<MainScene>()) {
    _disposables.Add(mainScene->OnPlayGame.Subscribe([self] {
      if (MainUI* ui = self.get()) {
        // Set here as well as in OnClickPlay, so a game started by another route also blocks
        // further presses on this screen.
        ui->_isStarting = true;
        ui->Dispose();
      }
    }));
  }

  UserDataPlanet& userDataPlanet = container.Resolve<UserDataPlanet>();
  UserDataDefault& userDataDefault = container.Resolve<UserDataDefault>();
  const int planetNum = userDataPlanet.CurPlanetNum();
  const int planetLv = userDataPlanet.CurPlanetLv();
  if (const TablePlanetGroupData* group = FindGroup(planetNum)) {
    // The level is stored from zero and shown from one: planet 2 with level 0 reads "2-1" after
    // the group's name.
    SetText(_planetNameText,
            LocalizeManagerExtension::Format(
                "{0} {1}-{2}", {group->name(), std::to_string(planetNum), std::to_string(planetLv + 1)}));
    const TablePlanetData* planet = FindPlanet(planetNum, planetLv);
    if (planet != nullptr && planet->TablePlanetDftData != nullptr) {
      SetText(_planetWaveText, LocalizeManagerExtension::Format(
                                   LocalizeManagerExtension::Localize("MainScene000"),
                                   {std::to_string(userDataPlanet.CurPlanetWave()),
                                    std::to_string(planet->TablePlanetDftData->waveGroups().size())}));
    }
  }

  userDataDefault.Lv()
      .Subscribe([self](int32_t level) {
        // Shown from one like the stage. The sum is made in 64 bits, so even the largest 32-bit
        // level cannot overflow.
        if (MainUI* ui = self.get()) SetText(ui->_levelText, std::to_string(int64_t{level} + 1));
      })
      .AddTo(*this);
  UserDataDefault* const defaults = &userDataDefault;
  userDataDefault.Exp()
      .Subscribe([self, defaults](int32_t exp) {
        MainUI* ui = self.get();
        if (ui == nullptr) return;
        // Looked up anew for each value, since the experience needed depends on the current level.
        // Without a row the need is taken as 1, so the bar is empty at 0 experience and full from
        // 1 on.
        const TableLevelData* row = defaults->CurLevelData();
        if (engine::Image* bar = ui->_expImg.get()) bar->SetFillAmount(ExpFill(exp, row ? row->exp() : 1));
      })
      .AddTo(*this);

  UserDataShop* shop = container.TryResolve<UserDataShop>();
  // Set before the energy subscription below, because WriteEnergy prints the maximum beside every
  // value it receives. Without a shop the player counts as having no monthly card.
  _maxEnergy = MaxEnergy(shop != nullptr && shop->IsAvailableMonthlyCard());
  UpdatePower();
  SetMasterLevelMission();
  UpdateButton();

  if (const auto* energy = userDataDefault.GetResource(ResourceType::Energy)) {
    energy
        ->Subscribe([self](int32_t value) {
          if (MainUI* ui = self.get()) ui->WriteEnergy(value);
        })
        .AddTo(*this);
  }
  // Ties one balance to one text, named by a pointer to member so that the text is read from the
  // living screen at each change. The inner handler copies self and text because it outlives this
  // helper, which holds self only by reference. A resource without a balance leaves its text as it
  // is.
  const auto follow = [this, &userDataDefault, &self](ResourceType type,
                                                      engine::Ref<engine::Text> MainUI::*text) {
    const auto* balance = userDataDefault.GetResource(type);
    if (balance == nullptr) return;
    balance
        ->Subscribe([self, text](int32_t value) {
          if (MainUI* ui = self.get())
            SetText(ui->*text, Tamborel::Util::GetCommaThreeDigits(int64_t{value}));
        })
        .AddTo(*this);
  };
  follow(ResourceType::Coin, &MainUI::_coinText);
  follow(ResourceType::Gem, &MainUI::_gemText);
  // Uses the same table entry that OnClickPlay charges; the two have to change together, or the
  // price shown would differ from the price paid.
  SetText(_energyCostText, LocalizeManagerExtension::Format(
                               "{0}x{1}", {LocalizeManagerExtension::Localize(ResourceType::Energy),
                                           std::to_string(EnergyDefine(4))}));

  if (engine::Button* start = _startBtn.get()) {
    Util::SetBtnAction(start, [self] {
      // The value -1 stands for the player's current planet and level, resolved at the press and
      // not now, so the button follows later progress.
      if (MainUI* ui = self.get()) ui->OnClickPlay(-1, -1);
    });
  }
  UpdateMasterLevelRedDot();
  UpdatePlanetRewardRedDot();
  UpdatePackage();

  // Stays on for the two frames before the guide; AddStartTutorial takes it off again.
  if (PopupManager* popups = PopupManager::From(&container)) popups->SetInvisibleBlock(true);
  StartTutorialAfterFrames(self).Forget();
}

// The Ref is a parameter by value and so lives in the coroutine itself; the screen may be gone
// after the two frames, which is why it is fetched only then.
engine::Task<> MainUI::StartTutorialAfterFrames(engine::Ref<MainUI> self) {
  co_await engine::DelayFrame(2);
  if (MainUI* ui = self.get()) ui->AddStartTutorial();
}

int64_t MainUI::SquadPower(const UserDataItem& userDataItem) {
  int64_t sum = 0;
  for (const std::string& key : userDataItem.GetPickShooterKeys()) {
    // A picked shooter without a saved record still counts, with its unmodified base power.
    sum += UnitPower(key, userDataItem.GetShooterData(key));
  }
  return sum;
}

// The monthly card adds 20 to the table's base: a base of 30 would give 50 with the card.
int32_t MainUI::MaxEnergy(bool monthlyCard) {
  return EnergyDefine(1) + (monthlyCard ? 20 : 0);
}

float MainUI::ExpFill(int32_t exp, int32_t need) {
  // A level that asks for no experience has nothing left to fill: the bar shows full rather than the
  // infinity or NaN of a division by zero.
  if (need <= 0) return 1.0f;
  // With 50 of 200 the bar stands at 0.25; 250 of 200 would be 1.25 and is held at 1, and negative
  // experience at 0.
  return std::clamp(static_cast<float>(exp) / static_cast<float>(need), 0.0f, 1.0f);
}

void MainUI::UpdatePower() {
  engine::IObjectResolver* container = _container.get();
  const UserDataItem* items = container ? container->TryResolve<UserDataItem>() : nullptr;
  if (items == nullptr) return;
  const int64_t power = SquadPower(*items);
  // The formatter takes an unsigned number, so a negative sum is raised to 0 first; converted as
  // it is, it would turn into a huge value.
  SetText(_powerText,
          LocalizeManagerExtension::FormatNumber(static_cast<uint64_t>(std::max<int64_t>(power, 0))));
}

void MainUI::SetMasterLevelMission() {
  engine::IObjectResolver* container = _container.get();
  const UserDataQuest* quests = container ? container->TryResolve<UserDataQuest>() : nullptr;
  // Also protects the front() call below, which needs at least one element.
  if (quests == nullptr || quests->GetLevelQuestList().empty()) {
    SetText(_masterMissionText, LocalizeManagerExtension::Localize("Common007"));
    return;
  }
  // A sorted view of the saved list: the list itself belongs to the quest data, and equal quests keep
  // their order so the mission shown does not jump between equally open quests.
  std::vector<const Quest*> order;
  for (const auto& quest : quests->GetLevelQuestList()) order.push_back(quest.get());
  // Open quests come before cleared and null ones: cleared A, open B, open C becomes B, C, A, and
  // B is shown. When none is open the first entry keeps its place, so a cleared quest's text may
  // be shown. Null entries compare like cleared ones, which keeps the ordering consistent for the
  // sort.
  std::stable_sort(order.begin(), order.end(), [](const Quest* a, const Quest* b) {
    return (a ? !a->IsClear() : false) && (b ? b->IsClear() : true);
  });
  const TableQuestData* row = order.front() ? order.front()->QuestData() : nullptr;
  SetText(_masterMissionText,
          row ? WVUtil::GetQuestDesc(*row) : LocalizeManagerExtension::Localize("Common007"));
}

// Reads the locks afresh each time, so it has to be called again after an unlock, as UnlockAsync
// does.
void MainUI::UpdateButton() {
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) return;
  const UserDataDefault& defaults = container->Resolve<UserDataDefault>();
  const UserDataPlanet& planet = container->Resolve<UserDataPlanet>();
  SetInteractable(_rewardBtn, !defaults.IsLock(LockContentType::PlanetReward));
  SetInteractable(_patrolBtn, !defaults.IsLock(LockContentType::Patrol));
  // One answer drives both the button and its lock picture, so they cannot disagree.
  const bool prevChapter = planet.IsAvailable(kPrevChapterPlanet, kPrevChapterLevel);
  SetInteractable(_prevChapterBtn, prevChapter);
  SetShown(_prevChapterLockObj, !prevChapter);
}

void MainUI::UpdateMasterLevelRedDot() {
  engine::IObjectResolver* container = _container.get();
  UserDataQuest* quests = container ? container->TryResolve<UserDataQuest>() : nullptr;
  if (quests == nullptr) return;
  // The quests are brought up to date before they are asked for a reward, otherwise the dot would
  // reflect an older state.
  quests->UpdateLevelQuest(QuestType::None);
  SetShown(_masterLvRedDotObj, quests->IsLevelQuestReward());
}

void MainUI::UpdatePlanetRewardRedDot() {
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) return;
  // A locked reward button shows no dot even when a reward is ready, since the player could not
  // open it; the dot is decided again once the unlock has played.
  const bool unlocked = !container->Resolve<UserDataDefault>().IsLock(LockContentType::PlanetReward);
  SetShown(_planetRewardRedDotObj, unlocked && container->Resolve<UserDataPlanet>().IsAvailableReward());
}

void MainUI::UpdatePackage() {
  engine::IObjectResolver* container = _container.get();
  const UserDataShop* shop = container ? container->TryResolve<UserDataShop>() : nullptr;
  // Without a shop both buttons stay as the scene has them.
  if (shop == nullptr) return;
  if (engine::Button* button = _fistPackageBtn.get())
    button->gameObject().SetActive(shop->IsAvailable(kFirstPackageKey));
  if (engine::Button* button = _privilegeBtn.get())
    button->gameObject().SetActive(shop->IsAvailable(UserDataShop::kMonthlyCardKey));
}

// Run when the privilege popup closes: the card may change the maximum while the balance stays the
// same, and then the balance's subscription has nothing to report. The text is therefore rewritten
// here with the present balance, or with 0 when there is none.
void MainUI::UpdateMaxEnergy() {
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) return;
  const UserDataShop* shop = container->TryResolve<UserDataShop>();
  _maxEnergy = MaxEnergy(shop != nullptr && shop->IsAvailableMonthlyCard());
  const auto* energy = container->Resolve<UserDataDefault>().GetResource(ResourceType::Energy);
  WriteEnergy(energy ? energy->Value() : 0);
}

// The balance is not cut to the maximum: 35 energy with a maximum of 30 reads "35/30".
void MainUI::WriteEnergy(int64_t energy) {
  SetText(_energyText,
          LocalizeManagerExtension::Format("{0}/{1}", {std::to_string(energy), std::to_string(_maxEnergy)}));
}

// Starts a given stage and answers a refusal itself: a stage not yet available gets a toast, while
// an empty squad ends the press without a message. The availability is tested here for the toast's
// sake, as OnClickPlay returns silently in that case.
void MainUI::OnClickStart(int32_t number, int32_t lv) {
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) return;
  if (const MainScene* scene = container->TryResolve<MainScene>(); scene && scene->IsLoading()) return;
  SoundManager::OnPlay("Button000");
  if (!container->Resolve<UserDataPlanet>().IsAvailable(number, lv)) {
    PopoverManager::Instance()->ShowToast(LocalizeManagerExtension::Localize("Common016"));
    return;
  }
  if (!container->Resolve<UserDataItem>().GetPickShooterKeys().empty()) OnClickPlay(number, lv);
}

void MainUI::OnClickPrevChapter() {
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) return;
  // The code packs planet and level into one number, planet times 1000 plus level: 3002 splits
  // into planet 3 and level 2, shown as 3-3. A negative code means there is no stage to go back
  // to, and it must be caught before the division.
  const int code = container->Resolve<UserDataPlanet>().GetPrevPlanet();
  if (code < 0) return;
  OnClickStart(code / 1000, code % 1000);
}

void MainUI::OnClickPlay(int32_t planetNum, int32_t planetLv) {
  engine::IObjectResolver* const container = _container.get();
  if (container == nullptr) return;
  MainScene* mainScene = container->TryResolve<MainScene>();
  // One start at a time: the start button, a guide's focus and the chapter buttons all come here, and
  // a second press while the battle loads would pay the energy again for nothing.
  if (_isStarting || (mainScene && mainScene->IsLoading())) return;
  UserDataPlanet& userDataPlanet = container->Resolve<UserDataPlanet>();
  UserDataDefault& userDataDefault = container->Resolve<UserDataDefault>();
  // Each number is replaced on its own, so a caller may fix the planet and leave the level at the
  // current one. The availability test follows, because it needs the real numbers and has to come
  // before the payment.
  if (planetNum == -1) planetNum = userDataPlanet.CurPlanetNum();
  if (planetLv == -1) planetLv = userDataPlanet.CurPlanetLv();
  if (!userDataPlanet.IsAvailable(planetNum, planetLv)) return;

  // The payment decides the branch, and the flag is raised only once it has succeeded; a press
  // that fails for lack of energy leaves the button usable after a refill. The stage is stored
  // before PlayGame, so it is already chosen when loading begins.
  if (userDataDefault.UseResource(ResourceType::Energy, EnergyDefine(4))) {
    _isStarting = true;
    userDataPlanet.SetPlayPlanet(planetNum, planetLv);
    if (mainScene) mainScene->PlayGame();
    return;
  }
  // The payment has shown the shortage toast; the player is offered energy at once.
  OpenEnergyPurchase();
}

void MainUI::OnClickMasterLevel() {
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) return;
  // The quests are refreshed before the popup is built, so it opens on their current state.
  if (UserDataQuest* quests = container->TryResolve<UserDataQuest>())
    quests->UpdateLevelQuest(QuestType::None);
  const engine::Ref<MainUI> self(this);
  PopupManager::From(container)->AddPopup<MasterLevelPopupView>(
      std::make_shared<MasterLevelPopupViewModel>(std::make_shared<MasterLevelPopupModel>(), [self](bool) {
        if (MainUI* ui = self.get()) {
          // A reward taken in the popup can change both the dot and the mission, so both are
          // redone whatever the popup's result was.
          ui->UpdateMasterLevelRedDot();
          ui->SetMasterLevelMission();
        }
      }));
}

void MainUI::OnClickOption() {
  auto model = std::make_shared<OptionsPopupModel>();
  model->Create({});
  PopupManager::From(_container.get())
      ->AddPopup<OptionsPopupView>(std::make_shared<OptionsPopupViewModel>(model));
}

// The shop belongs to the tab bar, so the press is handed on to it; without a tab bar nothing
// happens.
void MainUI::OnClickShop() {
  engine::IObjectResolver* container = _container.get();
  if (TabUI* tabUI = container ? container->TryResolve<TabUI>() : nullptr) tabUI->OnClickShop();
}

void MainUI::OnClickPlanetReward() {
  const engine::Ref<MainUI> self(this);
  PopupManager::From(_container.get())
      ->AddPopup<PlanetRewardPopupView>(std::make_shared<PlanetRewardPopupViewModel>(
          std::make_shared<PlanetRewardPopupModel>(), [self](bool) {
            if (MainUI* ui = self.get()) ui->UpdatePlanetRewardRedDot();
          }));
}

void MainUI::OnClickPatrol() {
  PopupManager::From(_container.get())
      ->AddPopup<PatrolPopupView>(
          std::make_shared<PatrolPopupViewModel>(std::make_shared<PatrolPopupModel>()));
}

void MainUI::OnClickInventory() {
  auto model = std::make_shared<InventoryPopupModel>();
  model->Create({});
  PopupManager::From(_container.get())
      ->AddPopup<InventoryPopupView>(std::make_shared<InventoryPopupViewModel>(std::move(model)));
}

void MainUI::OnClickEnergy() {
  OpenEnergyPurchase();
}

// Reached from the energy button and from a battle start that could not be paid. When the model
// cannot be created no popup opens.
void MainUI::OpenEnergyPurchase() {
  // An advert refill and a gem refill.
  auto model = std::make_shared<EnergyPurchasePopupModel>();
  if (model->Create({std::string("CostOnly0200"), std::string("CostOnly0201")}) == nullptr) return;
  PopupManager::From(_container.get())
      ->AddPopup<EnergyPurchasePopupView>(std::make_shared<EnergyPurchasePopupViewModel>(model));
}

void MainUI::OnClickFirstPackage() {
  const engine::Ref<MainUI> self(this);
  auto model = std::make_shared<PackagePopupModel>();
  if (model->Create({std::string("Shop99002")}) == nullptr) return;
  PopupManager::From(_container.get())
      ->AddPopup<PackagePopupView>(std::make_shared<PackagePopupViewModel>(model, [self](bool bought) {
        MainUI* ui = self.get();
        if (ui == nullptr) return;
        // Has to come before the hiding below: it may show the button again if the shop still
        // lists the package, and the last call wins.
        ui->UpdatePackage();
        // A bought package is gone even while the shop still lists it.
        if (bought)
          SetShown(engine::Ref<engine::GameObject>(ui->_fistPackageBtn ? &ui->_fistPackageBtn->gameObject()
                                                                       : nullptr),
                   false);
      }));
}

void MainUI::OnClickPrivilege() {
  const engine::Ref<MainUI> self(this);
  PopupManager::From(_container.get())
      ->AddPopup<PrivilegePopupView>(
          std::make_shared<PrivilegePopupViewModel>(std::make_shared<PrivilegePopupModel>(), [self](bool) {
            MainUI* ui = self.get();
            if (ui == nullptr) return;
            // The card may have been bought in the popup, which raises the energy maximum. The
            // popups queued meanwhile are then let through, without anything here waiting for
            // them.
            ui->UpdateMaxEnergy();
            PopupManager::From(ui->_container.get())->TryWaitPopup().Forget();
          }));
}

void MainUI::AddStartTutorial() {
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) return;
  PopupManager* popups = PopupManager::From(container);
  // The block goes first, since the queued popups and the guide's steps all need the player's
  // presses.
  popups->SetInvisibleBlock(false);
  // Only the first guide is asked for here; RunGuide then reads which guide is current, and that
  // may be a later one.
  container->Resolve<UserDataDefault>().StartNewGuide(NewGuideType::UnitDraw);
  RunGuide(engine::Ref<MainUI>(this)).Forget();
}

engine::Task<> MainUI::RunGuide(engine::Ref<MainUI> self) {
  // The popups queued during the last battle (new units, item lists) come first and the guide waits
  // for them: a guide's talk or focus under a queued popup would point at a button the player cannot
  // reach.
  if (MainUI* ui = self.get()) co_await PopupManager::From(ui->_container.get())->TryWaitPopup();
  // Fetched again after the wait, because the screen may have been destroyed while the queued
  // popups were open.
  MainUI* ui = self.get();
  engine::IObjectResolver* container = ui ? ui->_container.get() : nullptr;
  if (container == nullptr) co_return;
  UserDataDefault& defaults = container->Resolve<UserDataDefault>();
  const engine::Ref<TabUI> tab(container->TryResolve<TabUI>());
  // Each step: the unlock animation, then (when there is one) the talk, then the focus on the button
  // that the guide goes on from. Every await may outlive the lobby; each step checks that it is still there.
  const NewGuideType guide = defaults.CurGuideType();
  LockContentType unlock = LockContentType::None;
  const char* talk = nullptr;
  // Turns the current guide into the content to unlock and the key of its talk. A guide without a
  // case here ends the run; the patrol guide leaves the talk null and goes straight to the focus.
  switch (guide) {
    case NewGuideType::UnitDraw:
      unlock = LockContentType::Recruit;
      talk = "TutorialOutgame000";
      break;
    case NewGuideType::UnitLevelUp:
      unlock = LockContentType::Unit;
      talk = "TutorialOutgame004";
      break;
    case NewGuideType::PlanetReward:
      unlock = LockContentType::PlanetReward;
      talk = "TutorialOutgame007";
      break;
    case NewGuideType::Ability:
      unlock = LockContentType::Ability;
      talk = "TutorialOutgame009";
      break;
    case NewGuideType::Patrol:
      unlock = LockContentType::Patrol;
      break;
    default:
      co_return;
  }
  // These three have their buttons on the tab bar, which plays their unlock; the planet reward and
  // the patrol are unlocked by this screen.
  const bool onTab = unlock == LockContentType::Recruit || unlock == LockContentType::Unit ||
                     unlock == LockContentType::Ability;
  if (onTab) {
    // The tab steps need the tab bar; the lobby always has one.
    if (!tab) co_return;
    // The shop comes with the unit guide, without an animation of its own.
    if (guide == NewGuideType::UnitLevelUp) defaults.UnLock(LockContentType::Shop);
    co_await tab->UnlockAsync(unlock);
  } else {
    // The bare pointer is still good at this point: nothing has been awaited since it was fetched.
    co_await ui->UnlockAsync(unlock);
  }
  // From here on the code goes through self and no longer through ui, container or defaults, which
  // may have died during the unlock. The container is tested too, as the screen can outlive its
  // scope.
  if (!self || !self->_container.get()) co_return;
  if (talk != nullptr) {
    co_await LobbyGuide::TalkAsync(*self->_container.get(), talk);
    if (!self || !self->_container.get() || (onTab && !tab)) co_return;
  }
  // The tab bar is read below without another test. That holds because each tab guide has a talk,
  // and the check after the talk covers the tab; a tab guide without a talk would need a check of
  // its own.
  engine::Button* target = nullptr;
  switch (unlock) {
    case LockContentType::Recruit:
      target = tab->RecruitBtn();
      break;
    case LockContentType::Unit:
      target = tab->UnitBtn();
      break;
    case LockContentType::Ability:
      target = tab->AbilityBtn();
      break;
    case LockContentType::PlanetReward:
      target = self->RewardBtn();
      break;
    // Only the patrol gets here, since the switch on the guide lets no other content through.
    default:
      target = self->PatrolBtn();
      break;
  }
  // A missing button does not stall the guide: the focus then completes at once.
  co_await LobbyGuide::FocusAsync(*self->_container.get(), target);
  // The patrol guide has no popup of its own to go on in: the press on the button completes it.
  if (guide != NewGuideType::Patrol || !self) co_return;
  if (engine::IObjectResolver* alive = self->_container.get()) {
    alive->Resolve<UserDataDefault>().CompleteNewGuide(NewGuideType::Patrol);
  }
}

engine::Task<> MainUI::UnlockAsync(LockContentType content) {
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) co_return;
  UserDataDefault& defaults = container->Resolve<UserDataDefault>();
  // Content that is already open skips the animation, so a guide resumed in a later visit goes on
  // directly to its talk or focus.
  if (!defaults.IsLock(content)) co_return;
  // Recorded before the animation, so the content stays unlocked even if the lobby closes while it
  // plays; the buttons then read the new state.
  defaults.UnLock(content);
  UpdateButton();
  const engine::Ref<MainUI> self(this);
  const char* key = content == LockContentType::PlanetReward ? "PlanetRewardPopup000"
                    : content == LockContentType::Patrol     ? "PatrolPopup000"
                                                             : "";
  engine::Image* icon = content == LockContentType::PlanetReward ? _rewardImg.get()
                        : content == LockContentType::Patrol     ? _patrolImg.get()
                                                                 : nullptr;
  // The screen's destroy token goes along, so the animation is tied to the screen's life, and self
  // is tested afterwards before it is used.
  co_await UnlockContentPopup::PlayAsync(*container, key, icon, destroyCancellationToken());
  if (MainUI* ui = self.get(); ui && content == LockContentType::PlanetReward) ui->UpdatePlanetRewardRedDot();
}
