// The roster in the running lobby, with the shipped rows: the unit figures, the unit list's two areas,
// the squad popup's selection and swaps (saved at once), and the unit info's growth actions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LocalizeManager.h"
#include "app/PoolManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "popups/FocusPopup.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "popups/TalkPopup.h"
#include "popups/UnitInfoPopup.h"
#include "popups/UnitListPopup.h"
#include "tests/game/SceneFixture.h"
#include "ui/cells/SquadCell.h"
#include "ui/cells/UnitCell.h"
#include "ui/cells/UnitPower.h"
#include "ui/widgets/ToastUI.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataManager.h"

namespace {

class RosterPopupsTest : public wvtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // A player past the lobby's own guides, so that no guide step covers the roster's popups.
    WritePlayerSaves(13, progress_);
    Boot();
    ASSERT_TRUE(RunUntilScene(2));
    RunFrames(3);
  }
  Progress progress_ = Progress::MidGame;
  static PopupManager& Popups() { return *PopupManager::Instance(); }
  static UserDataDefault& Profile() {
    return *UserDataManager::Instance()->GetUserData<UserDataDefault>(UserDataType::Default);
  }
  static UserDataItem& Roster() {
    return *UserDataManager::Instance()->GetUserData<UserDataItem>(UserDataType::Item);
  }
  template <class View>
  static View* Shown() {
    // The guide's popups open on the overlay canvas, the others on the popup canvas.
    for (const engine::Canvas* canvas : {Popups().PopoverCanvas(), Popups().Canvas()}) {
      const auto views = canvas->gameObject().GetComponentsInChildren<View>();
      if (!views.empty()) return views.back();
    }
    return nullptr;
  }
  // The unit keys of the cards below `area`, in their order.
  static std::vector<std::string> Keys(engine::RectTransform* area) {
    std::vector<std::string> keys;
    for (const UnitCostCellView* card : area->gameObject().GetComponentsInChildren<UnitCostCellView>()) {
      const auto* viewModel = dynamic_cast<const UnitCostCellViewModel*>(card->ViewModel());
      keys.push_back(viewModel ? viewModel->ShooterKey() : "?");
    }
    return keys;
  }
  template <class ViewModel, class View, class Model>
  static View* Open() {
    auto model = std::make_shared<Model>();
    model->Create({});
    return Popups().AddPopup<View>(std::make_shared<ViewModel>(std::move(model)));
  }
  static UnitListPopupView* OpenList() {
    return Open<UnitListPopupViewModel, UnitListPopupView, UnitListPopupModel>();
  }
  static bool ToastShown(const char* key) {
    for (const ToastUI* toast :
         PopoverManager::Instance()->PopoverCanvas()->gameObject().GetComponentsInChildren<ToastUI>())
      if (toast->_toastText->text() == LocalizeManagerExtension::Localize(key)) return true;
    return false;
  }
  static void Level(const std::string& key, int times) {
    for (int i = 0; i < times; ++i) {
      Profile().AddResource(ResourceType::Coin, 100000);
      Profile().AddResource(ResourceType::PromoteCost, 100);
      ASSERT_TRUE(Roster().LevelUp(key)) << key;
    }
  }
};

TEST_F(RosterPopupsTest, ThePowerFigureFollowsGrowthAndStarUpSteps) {
  struct Case {
    const char* key;
    int level, star;
    float hp, atk;
    int power;
  };
  // Unit0001: hp 120, atk 12. Each level adds atk 10 and hp 50; each star-up step multiplies atk by
  // another 5 percent, and a modified figure is taken to its nearest integer (halves to even).
  const Case cases[] = {
      {"Unit0001", 0, 0, 120, 12, 480},  // no modifier: 12 x 5 + 120 + 300
      {"Unit0001", 3, 0, 270, 42, 780},  // three growth entries
      {"Unit0001", 3, 2, 270, 46, 800},  // (12 + 30) x 1.1 = 46.2 -> 46
      {"Unit0001", 1, 1, 170, 23, 585},  // (12 + 10) x 1.05 = 23.1 -> 23
      {"Unit0002", 0, 0, 140, 14, 510}, {"NoSuchUnit", 2, 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const UnitPower::Figures figures = UnitPower::ForOwnedLevels(c.key, c.level, c.star);
    EXPECT_EQ(figures.hp, c.hp) << c.key << " " << c.level << "/" << c.star;
    EXPECT_EQ(figures.atk, c.atk) << c.key << " " << c.level << "/" << c.star;
    EXPECT_EQ(figures.power, c.power) << c.key << " " << c.level << "/" << c.star;
  }
  // Two stats of one type in a group add into one modifier.
  const StatDataMap<StatType> modifiers = UnitPower::GrowthModifiers("Unit0001", 2, 1);
  ASSERT_NE(modifiers.TryGet(StatType::Atk), nullptr);
  EXPECT_FLOAT_EQ((*modifiers.TryGet(StatType::Atk))->Add(), 20.0f);
  EXPECT_FLOAT_EQ((*modifiers.TryGet(StatType::Atk))->Multi(), 0.05f);
}

TEST_F(RosterPopupsTest, TheUnitListShowsTheSquadInSlotOrderAndTheBenchByLevelWithTiesInRosterOrder) {
  for (const char* key : {"Unit0004", "Unit0005", "Unit0006"}) Roster().AddShooter(key);
  // The squad keeps slots 1, 4 and 5; the bench holds Unit0002, Unit0003 and Unit0006.
  Roster().SetShooterSlot("Unit0002", 0);
  Roster().SetShooterSlot("Unit0003", 0);
  Level("Unit0003", 2);
  Level("Unit0001", 1);
  // A legend's duplicates are copies: three pay for two star-up steps.
  for (int i = 0; i < 3; ++i) Roster().AddShooter("Unit0006");
  ASSERT_TRUE(Roster().UpgradeLevel("Unit0006"));
  ASSERT_TRUE(Roster().UpgradeLevel("Unit0006"));
  UnitListPopupView* list = OpenList();
  ASSERT_NE(list, nullptr);
  RunFrames(3);
  EXPECT_EQ(Keys(list->_squadRect.get()), (std::vector<std::string>{"Unit0001", "Unit0004", "Unit0005"}));
  EXPECT_EQ(Keys(list->_subRect.get()), (std::vector<std::string>{"Unit0003", "Unit0002", "Unit0006"}));

  // Each card: its level, its stars (upgrade level + 1) and its power.
  struct Shown {
    engine::RectTransform* area;
    size_t index;
    const char* key;
    const char* level;
    int stars, upgradeLevel, levelIndex;
  };
  const Shown shown[] = {{list->_squadRect.get(), 0, "Unit0001", "Lv.2", 1, 0, 1},
                         {list->_subRect.get(), 0, "Unit0003", "Lv.3", 1, 0, 2},
                         {list->_subRect.get(), 2, "Unit0006", "Lv.1", 3, 2, 0}};
  // Coins and promotion points to spare: the first card's unit can level up.
  EXPECT_TRUE(list->_squadRect->gameObject()
                  .GetComponentInChildren<UnitCostCellView>()
                  ->_unitCellView->_redDotObj->activeSelf());
  for (const Shown& expect : shown) {
    const auto cards = expect.area->gameObject().GetComponentsInChildren<UnitCostCellView>();
    ASSERT_GT(cards.size(), expect.index) << expect.key;
    const UnitCostCellView* card = cards[expect.index];
    const UnitCellView* portrait = card->_unitCellView.get();
    EXPECT_EQ(portrait->_lvText->text(), expect.level) << expect.key;
    int stars = 0;
    for (const auto& star : portrait->_starImgs) stars += star->activeSelf() ? 1 : 0;
    EXPECT_EQ(stars, expect.stars) << expect.key;
    const int power = UnitPower::ForOwnedLevels(expect.key, expect.levelIndex, expect.upgradeLevel).power;
    EXPECT_NE(card->_costText->text().find(": " + std::to_string(power)), std::string::npos)
        << expect.key << " " << card->_costText->text();
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(RosterPopupsTest, TheSquadPopupSwapsASelectedPairAndSavesAtOnce) {
  Roster().AddShooter("Unit0004");
  Roster().AddShooter("Unit0005");
  Roster().AddShooter("Unit0006");  // the bench: Unit0006
  ASSERT_NE(OpenList(), nullptr);
  auto* squad = Open<SquadPopupViewModel, SquadPopupView, SquadPopupModel>();
  ASSERT_NE(squad, nullptr);
  RunFrames(3);
  ASSERT_EQ(squad->SquadCells().size(), 5u);
  ASSERT_EQ(squad->BenchCells().size(), 1u);
  const auto cardOf = [](const engine::Ref<UnitCostCellView>& view) {
    return dynamic_cast<UnitCostCellViewModel*>(view->ViewModel());
  };
  const auto shaking = [](const std::vector<engine::Ref<UnitCostCellView>>& views) {
    for (const auto& view : views)
      if (!view->IsShaking()) return false;
    return true;
  };
  UnitCostCellViewModel* second = cardOf(squad->SquadCells()[1]);
  UnitCostCellViewModel* bench = cardOf(squad->BenchCells()[0]);

  // A squad card selected: the bench shakes; tapped again: nothing is selected or shaking.
  second->OnClick();
  EXPECT_EQ(squad->SelectedSquad(), second);
  EXPECT_TRUE(squad->SquadCells()[1]->_uiEffect->enabled());
  EXPECT_TRUE(shaking(squad->BenchCells()));
  second->OnClick();
  EXPECT_EQ(squad->SelectedSquad(), nullptr);
  EXPECT_FALSE(squad->BenchCells()[0]->IsShaking());
  // A bench card selected: the squad shakes; then a squad card swaps them.
  bench->OnClick();
  EXPECT_EQ(squad->SelectedBench(), bench);
  EXPECT_TRUE(shaking(squad->SquadCells()));
  second->OnClick();
  EXPECT_EQ(squad->SelectedSquad(), nullptr);
  EXPECT_EQ(squad->SelectedBench(), nullptr);
  EXPECT_FALSE(shaking(squad->SquadCells()));
  EXPECT_FALSE(squad->SquadCells()[1]->_uiEffect->enabled());
  EXPECT_TRUE(squad->Changed());
  EXPECT_EQ(second->ShooterKey(), "Unit0006");
  EXPECT_EQ(bench->ShooterKey(), "Unit0002");
  EXPECT_EQ(Roster().GetShooterData("Unit0006")->Slot(), 2);
  EXPECT_FALSE(Roster().GetShooterData("Unit0002")->IsPick());

  // The swap is on disk before the popup closes: a game killed now keeps it.
  RunFrames(2);
  UserDataItem saved;
  saved.LoadData();
  ASSERT_NE(saved.GetShooterData("Unit0006"), nullptr);
  EXPECT_EQ(saved.GetShooterData("Unit0006")->Slot(), 2);
  EXPECT_EQ(saved.GetShooterData("Unit0002")->Slot(), 0);

  // Two squad cards exchange their slots.
  cardOf(squad->SquadCells()[0])->OnClick();
  cardOf(squad->SquadCells()[4])->OnClick();
  EXPECT_EQ(Roster().GetPickShooterKeys(),
            (std::vector<std::string>{"Unit0005", "Unit0006", "Unit0003", "Unit0004", "Unit0001"}));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(RosterPopupsTest, ClosingTheSquadPopupReportsWhetherASwapHappened) {
  Roster().AddShooter("Unit0004");
  for (const bool swap : {false, true}) {
    bool reported = !swap;
    auto model = std::make_shared<SquadPopupModel>();
    model->Create({});
    auto* squad = Popups().AddPopup<SquadPopupView>(
        std::make_shared<SquadPopupViewModel>(std::move(model), [&](bool changed) { reported = changed; }));
    ASSERT_NE(squad, nullptr);
    RunFrames(2);
    if (swap) {
      dynamic_cast<UnitCostCellViewModel*>(squad->SquadCells()[0]->ViewModel())->OnClick();
      dynamic_cast<UnitCostCellViewModel*>(squad->SquadCells()[1]->ViewModel())->OnClick();
    }
    squad->CloseButton()->onClick().Invoke();
    RunFrames(1);
    EXPECT_EQ(reported, swap);
  }
}

TEST_F(RosterPopupsTest, TheUnitInfoLevelsUpAndStarsUpOnlyWhenPaidInFull) {
  auto model = std::make_shared<UnitInfoPopupModel>();
  ASSERT_NE(model->Create({std::string("Unit0001")}), nullptr);
  auto* info =
      Popups().AddPopup<UnitInfoPopupView>(std::make_shared<UnitInfoPopupViewModel>(std::move(model)));
  ASSERT_NE(info, nullptr);
  RunFrames(1);
  EXPECT_EQ(info->_levelText->text(), "Lv 1");
  EXPECT_EQ(info->_powerText->text(), "480");
  EXPECT_TRUE(info->_upFrame->activeSelf());
  EXPECT_FALSE(info->_maxFrame->activeSelf());

  // Short of coins: nothing changes and a toast says why.
  const int coins = Profile().GetResource(ResourceType::Coin)->Value();
  ASSERT_TRUE(Profile().UseResource(ResourceType::Coin, coins));
  info->OnClickUpgrade();
  EXPECT_EQ(Roster().GetShooterData("Unit0001")->Level(), 0);
  EXPECT_TRUE(ToastShown("ToastResource000"));
  EXPECT_EQ(info->_levelText->text(), "Lv 1");
  // Paid: the level rises and the figures follow.
  Profile().AddResource(ResourceType::Coin, 50);
  info->OnClickUpgrade();
  EXPECT_EQ(Roster().GetShooterData("Unit0001")->Level(), 1);
  EXPECT_EQ(Profile().GetResource(ResourceType::Coin)->Value(), 0);
  EXPECT_EQ(info->_levelText->text(), "Lv 2");
  bool burst = false;
  for (const AutoRelease* effect : Popups().Canvas()->gameObject().GetComponentsInChildren<AutoRelease>())
    burst = burst || effect->gameObject().name() == "Fx_LevelUP";
  EXPECT_TRUE(burst);
  EXPECT_EQ(info->_powerText->text(), std::to_string(UnitPower::ForOwnedLevels("Unit0001", 1, 0).power));

  ASSERT_TRUE(Popups().ClosePopup());
  RunFrames(1);

  // Star-up without a copy: refused; with one: the next step.
  Roster().AddShooter("Unit0006");
  auto legend = std::make_shared<UnitInfoPopupModel>();
  ASSERT_NE(legend->Create({std::string("Unit0006")}), nullptr);
  info = Popups().AddPopup<UnitInfoPopupView>(std::make_shared<UnitInfoPopupViewModel>(std::move(legend)));
  ASSERT_NE(info, nullptr);
  info->OnClickStarUp();
  EXPECT_EQ(Roster().GetShooterData("Unit0006")->UpgradeLevel(), 0);
  Roster().AddShooter("Unit0006");
  info->OnClickStarUp();
  EXPECT_EQ(Roster().GetShooterData("Unit0006")->UpgradeLevel(), 1);
  int stars = 0;
  for (const auto& star : info->_curStarObjs) stars += star->activeSelf() ? 1 : 0;
  EXPECT_EQ(stars, 2);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A card's portrait is part of the card: redrawn after a level-up, and again when the pooled card is
// taken for the next list, it shows the unit's level, never the one it first drew.
TEST_F(RosterPopupsTest, TheUnitCardsShowTheLevelReachedInTheUnitInfo) {
  const auto firstCardLevel = [](UnitListPopupView& list) {
    const auto cards = list._squadRect->gameObject().GetComponentsInChildren<UnitCostCellView>();
    return cards.empty() ? std::string() : cards.front()->_unitCellView->_lvText->text();
  };
  UnitListPopupView* list = OpenList();
  ASSERT_NE(list, nullptr);
  RunFrames(1);
  EXPECT_EQ(firstCardLevel(*list), "Lv.1");
  list->_squadRect->gameObject().GetComponentsInChildren<UnitCostCellView>().front()->OnClickCell();
  RunFrames(1);
  UnitInfoPopupView* info = Shown<UnitInfoPopupView>();
  ASSERT_NE(info, nullptr);
  Profile().AddResource(ResourceType::Coin, 1000);
  Profile().AddResource(ResourceType::PromoteCost, 10);
  info->OnClickUpgrade();
  ASSERT_TRUE(Popups().ClosePopup());
  RunFrames(2);
  EXPECT_EQ(firstCardLevel(*list), "Lv.2");
  ASSERT_TRUE(Popups().ClosePopup());
  RunFrames(2);
  list = OpenList();
  ASSERT_NE(list, nullptr);
  RunFrames(1);
  EXPECT_EQ(firstCardLevel(*list), "Lv.2");
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A unit's skill is the one its UnitStat row names: the skill's Item row is keyed by the skill, so the
// icon and the skill button find it through the unit's stats.
TEST_F(RosterPopupsTest, TheUnitInfoShowsTheSkillItsStatsNameAndItsButtonOpensIt) {
  const std::pair<const char*, const char*> units[] = {{"Unit0001", "Grenade"}, {"Unit0002", "Heal"}};
  for (const auto& [unit, skill] : units) {
    auto model = std::make_shared<UnitInfoPopupModel>();
    ASSERT_NE(model->Create({std::string(unit)}), nullptr);
    auto* info =
        Popups().AddPopup<UnitInfoPopupView>(std::make_shared<UnitInfoPopupViewModel>(std::move(model)));
    ASSERT_NE(info, nullptr);
    RunFrames(1);
    ASSERT_NE(info->_skillImg->sprite(), nullptr) << unit;
    EXPECT_EQ(info->_skillImg->sprite()->name(), std::string("Icon_Skill_") + skill) << unit;
    info->OnClickSkill();
    RunFrames(1);
    const SkillInfoPopupView* shown = Shown<SkillInfoPopupView>();
    ASSERT_NE(shown, nullptr) << unit;
    EXPECT_EQ(shown->_nameText->text(), skill) << unit;
    ASSERT_NE(shown->_iconImg->sprite(), nullptr) << unit;
    EXPECT_EQ(shown->_iconImg->sprite()->name(), std::string("Icon_Skill_") + skill) << unit;
    Popups().CloseAll();
    RunFrames(1);
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A level bought in the unit details shows in the lobby's squad power once the details close.
TEST_F(RosterPopupsTest, TheLobbysSquadPowerFollowsALevelBoughtInTheUnitDetails) {
  const auto lobbyPower = [this] {
    std::string shown;
    engine().Scenes().ForEachRoot([&](engine::GameObject& root) {
      for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
        const engine::Transform* parent = text->transform().parent();
        if (text->gameObject().name() == "Value" && parent && parent->gameObject().name() == "Power")
          shown = text->text();
      }
    });
    return shown;
  };
  const std::string before = lobbyPower();
  ASSERT_FALSE(before.empty());
  Profile().AddResource(ResourceType::Coin, 100000);
  ASSERT_TRUE(ClickWhenShown("Tab1"));
  ASSERT_TRUE(ClickWhenShown("UnitCostCell"));
  ASSERT_TRUE(ClickWhenShown("UpgradeBtn"));
  RunFrames(10);
  EXPECT_EQ(lobbyPower(), before) << "the lobby is behind the details";
  ASSERT_NE(Shown<UnitInfoPopupView>(), nullptr);
  Shown<UnitInfoPopupView>()->CloseButton()->onClick().Invoke();
  RunFrames(30);
  EXPECT_NE(lobbyPower(), before);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The unit level-up guide: the list talks, then points at the guide's card; the unit info talks, then
// points at its level-up button, and the guide is done once that focus closes.
// A player who has recruited but not yet levelled a unit up.
class RosterGuideTest : public RosterPopupsTest {
 protected:
  RosterGuideTest() { progress_ = Progress::Recruited; }
};

TEST_F(RosterGuideTest, TheLevelUpGuideRunsThroughTheListAndTheUnitInfo) {
  Profile().StartNewGuide(NewGuideType::UnitLevelUp);
  UnitListPopupView* list = OpenList();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->TutorialCell(), nullptr);
  const auto stepOf = [&](const char* talkKey, engine::Button* target) {
    RunFrames(3);
    TalkPopupView* talk = Shown<TalkPopupView>();
    ASSERT_NE(talk, nullptr) << talkKey;
    EXPECT_EQ(dynamic_cast<const TalkPopupViewModel*>(talk->ViewModel())->TalkLocalize(),
              LocalizeManagerExtension::Localize(talkKey));
    talk->ViewModel()->SetLock(false);
    talk->ViewModel()->Close(true);
    RunFrames(2);
    FocusPopupView* focus = Shown<FocusPopupView>();
    ASSERT_NE(focus, nullptr) << talkKey;
    // The highlight takes the target's place.
    EXPECT_NE(target, nullptr);
    EXPECT_EQ(dynamic_cast<const FocusPopupViewModel*>(focus->ViewModel())->Count().Value(), 1);
    focus->ViewModel()->SetLock(false);
    focus->ViewModel()->Close(true);
    RunFrames(1);
  };
  stepOf("TutorialOutgame005", list->TutorialCell()->Btn.get());
  auto* card = dynamic_cast<UnitCostCellViewModel*>(list->TutorialCell()->ViewModel());
  ASSERT_EQ(card->ShooterKey(), UnitListPopupView::kGuideUnitKey);
  card->OnClick();
  UnitInfoPopupView* info = Shown<UnitInfoPopupView>();
  ASSERT_NE(info, nullptr);
  stepOf("TutorialOutgame006", info->UpgradeBtn.get());
  EXPECT_EQ(Profile().CurGuideType(), NewGuideType::None);
  EXPECT_TRUE(Profile().IsCompleteNewGuide(NewGuideType::UnitLevelUp));
}

// A host's squad slot cell: a tap picks its unit into the first free slot or benches it, saved at once;
// the last picked unit stays, and a full squad refuses with a toast.
TEST_F(RosterPopupsTest, TheSquadSlotCellPicksAndBenchesItsUnitAndSavesTheChange) {
  engine::IObjectResolver* scope = engine::LifetimeScope::Application()->Resolver();
  ASSERT_NE(scope, nullptr);
  const auto makeCell = [&](const std::string& itemKey) {
    engine::GameObject* root = engine::GameObject::Create("SquadSlot", &Popups().Canvas()->transform());
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
    auto* cell = root->AddComponent<BaseSquadCellView>();
    cell->_btn = root->AddComponent<engine::Button>();
    cell->_blockObj = engine::GameObject::Create("Block", &root->transform());
    auto model = std::make_shared<BaseSquadCellModel>();
    EXPECT_NE(model->Create({itemKey}), nullptr);
    cell->Initialize(std::make_shared<BaseSquadCellViewModel>(std::move(model)));
    scope->Inject(*cell);
    cell->SetAction(SquadActionType::Slot);
    return cell;
  };
  const auto savedSlot = [](const std::string& key) {
    UserDataItem saved;
    saved.LoadData();
    const ShooterData* shooter = saved.GetShooterData(key);
    return shooter != nullptr ? shooter->Slot() : -1;
  };
  Roster().AddShooter("Unit0004");
  Roster().AddShooter("Unit0006");
  BaseSquadCellView* legend = makeCell("Item_Unit0006");
  EXPECT_TRUE(legend->SetData());
  EXPECT_TRUE(legend->_blockObj->activeSelf());  // picked on arrival, slot 5
  legend->_btn->onClick().Invoke();
  EXPECT_FALSE(Roster().GetShooterData("Unit0006")->IsPick());
  EXPECT_FALSE(legend->_blockObj->activeSelf());
  RunFrames(2);
  EXPECT_EQ(savedSlot("Unit0006"), 0);
  legend->_btn->onClick().Invoke();
  EXPECT_EQ(Roster().GetShooterData("Unit0006")->Slot(), 5);
  RunFrames(2);
  EXPECT_EQ(savedSlot("Unit0006"), 5);

  // Full: a sixth unit is refused with the toast.
  Roster().AddShooter("Unit0005");
  BaseSquadCellView* sixth = makeCell("Item_Unit0005");
  ASSERT_FALSE(Roster().GetShooterData("Unit0005")->IsPick());
  sixth->_btn->onClick().Invoke();
  RunFrames(1);
  EXPECT_FALSE(Roster().GetShooterData("Unit0005")->IsPick());
  EXPECT_TRUE(ToastShown("ToastSquad001"));

  // The last picked unit stays in the squad.
  for (const char* key : {"Unit0002", "Unit0003", "Unit0004", "Unit0006"}) Roster().SetShooterSlot(key, 0);
  ASSERT_EQ(Roster().GetPickShooterKeys(), std::vector<std::string>{"Unit0001"});
  makeCell("Item_Unit0001")->_btn->onClick().Invoke();
  EXPECT_TRUE(Roster().GetShooterData("Unit0001")->IsPick());
}

}  // namespace
