// The cell framework and the item cells, with the shipped cell templates from the UI pool: the grid's
// computation, the disposal chain of list cells, pooled views changing owners, and how each item cell
// draws an entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/PoolManager.h"
#include "app/PoolTemplates.h"
#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "planet/PlanetBattle.h"
#include "popups/PopoverManager.h"
#include "tables/TableArtifactData.h"
#include "tables/TableItemData.h"
#include "tables/generated/TableAccess_TableArtifact.h"
#include "tests/support/EngineTest.h"
#include "ui/cells/ArtifactSelectCell.h"
#include "ui/cells/BaseItemCell.h"
#include "ui/cells/CellTemplates.h"
#include "ui/cells/DrawItemCell.h"
#include "ui/cells/DrawRateCell.h"
#include "ui/cells/DynamicGridLayout.h"
#include "ui/cells/PlanetItemCell.h"
#include "ui/cells/StatisticCell.h"
#include "ui/screens/InGameUI.h"
#include "ui/widgets/ToolTipUI.h"

namespace {

using Tamborel::Table::ItemData;

TEST(NumberFormatTest, CountsAndSharesReadAsThePlayerExpects) {
  const std::pair<int64_t, const char*> counts[] = {
      {0, "0"}, {999, "999"}, {12345, "12,345"}, {1234567, "1,234,567"}, {-4500, "-4,500"}};
  for (const auto& [value, text] : counts) EXPECT_EQ(Tamborel::Util::FormatN0(value), text);
  // A share is multiplied by 100 and written with two decimals, so 0.125 gives 12.50 %. The value
  // 0.00005 is 0.005 % and is rounded up to 0.01 %, and 12.3456 shows that thousands are grouped
  // here too.
  const std::pair<double, const char*> shares[] = {{0.125, "12.50 %"},      {1.0, "100.00 %"},
                                                   {0.0, "0.00 %"},         {0.00005, "0.01 %"},
                                                   {12.3456, "1,234.56 %"}, {-0.5, "-50.00 %"}};
  for (const auto& [value, text] : shares) EXPECT_EQ(Tamborel::Util::FormatPercent(value), text) << value;
}

class GridTest : public wvtest::EngineTest {};

TEST_F(GridTest, CellsSpacingAndPaddingFollowTheRect) {
  struct Case {
    float width, height;
    engine::AspectMode mode;
    int cnt;
    // The cell's size on the other axis divided by its size on the controlled axis.
    float ratio;
    float spacing;
    int padding;  // on each side of the controlled axis
    engine::Vector2 cell;
  };
  // The controlled length L is the height for HeightControlsWidth and the width otherwise. Spacing
  // is 2 % of L and padding 2.5 % on each side. For L = 1000 and 5 cells that is (1000 - 2 x 25 -
  // 4 x 20) / 5 = 174. The padding is rounded for the component but not for the cell: L = 500
  // gives 500 - 2 x 12.5 = 475 with a padding of 12.
  const Case cases[] = {
      {1000, 400, engine::AspectMode::None, 5, 1, 20, 25, {174, 174}},
      // 12.5 and 7.5 are ties and go to the even integer.
      {500, 400, engine::AspectMode::None, 1, 1, 10, 12, {475, 475}},
      {800, 300, engine::AspectMode::HeightControlsWidth, 2, 0.5f, 6, 8, {69.75f, 139.5f}},
      {600, 300, engine::AspectMode::WidthControlsHeight, 2, 1.5f, 12, 15, {279, 418.5f}},
  };
  for (const Case& c : cases) {
    engine::GameObject* object = engine::GameObject::Create("Grid");
    object->AddComponent<engine::RectTransform>()->SetSizeDelta({c.width, c.height});
    auto* grid = object->AddComponent<DynamicGridLayout>();
    // Four different values for left, right, top and bottom, so the checks below can tell which
    // sides were overwritten and which were kept.
    grid->SetPadding({3, 4, 5, 6});
    grid->_aspectMode = c.mode;
    grid->_cnt = c.cnt;
    // Recomputes the layout immediately, so mode and count have to be set before this call.
    grid->SetAspectRatio(c.ratio);  // at once, without waiting frames
    EXPECT_FLOAT_EQ(grid->spacing().x, c.spacing);
    EXPECT_FLOAT_EQ(grid->spacing().y, c.spacing);
    EXPECT_FLOAT_EQ(grid->cellSize().x, c.cell.x);
    EXPECT_FLOAT_EQ(grid->cellSize().y, c.cell.y);
    const engine::RectOffset p = grid->padding();
    if (c.mode == engine::AspectMode::HeightControlsWidth) {
      EXPECT_EQ(p.top, c.padding);
      EXPECT_EQ(p.bottom, c.padding);
      EXPECT_EQ(p.left, 3);  // the other sides keep what the component had
      EXPECT_EQ(p.right, 4);
    } else {
      EXPECT_EQ(p.left, c.padding);
      EXPECT_EQ(p.right, c.padding);
      EXPECT_EQ(p.top, 5);
      EXPECT_EQ(p.bottom, 6);
    }
    engine::Object::Destroy(object);
  }
}

TEST_F(GridTest, AStartedGridLaysItselfOutTwoFramesLater) {
  engine::GameObject* object = engine::GameObject::Create("Grid");
  object->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 400});
  auto* grid = object->AddComponent<DynamicGridLayout>();
  grid->_cnt = 5;
  // The first two frames must leave the cells alone and the third must size them. The 174 is the
  // result for a width of 1000 and five cells, as in the first case of the test above.
  RunFrames(2);
  EXPECT_NE(grid->cellSize().x, 174);
  RunFrames(1);
  EXPECT_FLOAT_EQ(grid->cellSize().x, 174);
}

// Sets up the pools, the resources and a canvas, so that cells can be taken from the real
// templates. Show and ItemCell then shorten the path from an entry to a bound view.
class CellTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The templates are registered before the pool manager starts, and the check for the base item
    // cell's key below confirms that they arrived in the UI pool.
    RegisterPoolTemplates();
    auto* resources = engine::GameObject::Create("Resources")->AddComponent<ResourceManager>();
    resources->LoadSceneData();
    resources->Initialize().Forget();
    PoolManager::Instance()->Initialize().Forget();
    // The Initialize calls are started and not awaited, so these frames give them time to finish.
    RunFrames(10);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a pool
    // without templates.
    ASSERT_TRUE(PoolManager::UIPool()->HasKey(CellTemplates::kBaseItemCell));
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    parent_ = &canvas->transform();
    container_ = engine::ContainerBuilder().Build();
  }

  // A cell of the template `name`, bound and injected as the hosts do.
  template <class View>
  View* Show(const char* name, const std::shared_ptr<ICellViewModel>& cell) {
    View* view = TakeCellView<View>(name, *parent_);
    // ASSERT cannot be used in a function that returns a value, hence the EXPECT followed by an
    // explicit return of null.
    EXPECT_NE(view, nullptr) << name;
    if (view == nullptr) return nullptr;
    // The view is bound to its view model first and injected second. Tests that skip this helper
    // should keep the same order.
    view->Initialize(cell);
    container_->Inject(*view);
    return view;
  }
  static std::shared_ptr<BaseItemCellViewModel> ItemCell(const ItemData& item) {
    auto model = std::make_shared<BaseItemCellModel>();
    // Create returns null when it refuses its arguments, so this check catches a bad entry before
    // a view is bound to it.
    EXPECT_NE(model->Create({item}), nullptr);
    return std::make_shared<BaseItemCellViewModel>(model);
  }

  // Points into the canvas object and does not own it.
  engine::Transform* parent_ = nullptr;
  std::unique_ptr<engine::Container> container_;
};

// Returns the count as the player sees it. A label whose object is switched off gives "(hidden)",
// which keeps it apart from a visible label with an empty text.
std::string Count(const BaseItemCellView& view) {
  const engine::Text* text = view._cntText.get();
  return text->gameObject().activeSelf() ? text->text() : std::string("(hidden)");
}

TEST_F(CellTest, EachItemCellDrawsItsCountItsOwnWay) {
  using Tamborel::Table::ItemData;
  struct Case {
    int32_t cnt;
    const char* item;
    const char* draw;
    const char* planet;
  };
  // Counts of 0 and 1 are hidden by all three cells. From 2 on, the item cell groups thousands,
  // the draw cell writes plain digits and the planet cell puts an X before them: 12345 becomes
  // 12,345, 12345 and X12345.
  const Case cases[] = {{0, "(hidden)", "(hidden)", "(hidden)"},
                        {1, "(hidden)", "(hidden)", "(hidden)"},
                        {2, "2", "2", "X2"},
                        {12345, "12,345", "12345", "X12345"}};
  for (const Case& c : cases) {
    const ItemData entry("Item_Unit0003", c.cnt, 0);
    EXPECT_EQ(Count(*Show<BaseItemCellView>(CellTemplates::kBaseItemCell, ItemCell(entry))), c.item);
    auto draw = std::make_shared<DrawItemCellModel>();
    ASSERT_NE(draw->Create({entry}), nullptr);  // the bonus key may be left out
    EXPECT_EQ(Count(*Show<DrawItemCellView>(CellTemplates::kDrawItemCell,
                                            std::make_shared<DrawItemCellViewModel>(draw))),
              c.draw);
    auto planet = std::make_shared<PlanetItemCellModel>();
    ASSERT_NE(planet->Create({entry}), nullptr);
    EXPECT_EQ(Count(*Show<PlanetItemCellView>(CellTemplates::kPlanetItemCell,
                                              std::make_shared<PlanetItemCellViewModel>(planet))),
              c.planet);
  }
}

TEST_F(CellTest, IconAndBackgroundComeFromTheRowAndItsGrade) {
  const auto* gem = Show<BaseItemCellView>(CellTemplates::kBaseItemCell, ItemCell(ItemData("Gem", 5, 0)));
  // A resource shows its resource icon, not the row's own.
  EXPECT_EQ(gem->_itemImg->sprite(), ResourceManager::GetResourceIconSprite(ResourceType::Gem));
  EXPECT_NE(gem->_itemImg->sprite(), ResourceManager::GetSprite("Icon_Gem"));
  EXPECT_EQ(gem->_bgImg->sprite(), ResourceManager::GetSpriteItemBg(GradeType::Rare));
  // An item that is no resource uses the icon of its own row, in contrast to the gem above.
  auto* key = Show<BaseItemCellView>(CellTemplates::kBaseItemCell, ItemCell(ItemData("Item_Key0001", 3, 0)));
  EXPECT_EQ(key->_itemImg->sprite(), ResourceManager::GetSprite("Icon_Key0001"));
  EXPECT_NE(key->_itemImg->sprite(), nullptr);
  EXPECT_EQ(key->TooltipText(), "Key");
  // A tap shows the name as a tooltip beside the icon; a tap on an empty place shows nothing.
  const auto tooltips = [] {
    return PopoverManager::Instance()
        ->PopoverCanvas()
        ->gameObject()
        .GetComponentsInChildren<ToolTipUI>()
        .size();
  };
  key->OnClickCell();
  EXPECT_EQ(tooltips(), 1u);
  // An entry built without arguments stands for an empty place: its icon is off, its background is
  // the one for no grade, and its tap must leave the count at 1.
  auto* empty = Show<BaseItemCellView>(CellTemplates::kBaseItemCell, ItemCell(ItemData()));
  EXPECT_FALSE(empty->_itemImg->gameObject().activeSelf());
  EXPECT_EQ(empty->_bgImg->sprite(), ResourceManager::GetSpriteItemBg(GradeType::None));
  EXPECT_EQ(empty->TooltipText(), "");
  empty->OnClickCell();
  EXPECT_EQ(tooltips(), 1u);
  EXPECT_FALSE(Logged(engine::LogType::Error, ""));
}

TEST_F(CellTest, ADrawCardShowsItsBonusOnlyWithAKeyAndPlaysItsGrade) {
  for (const char* rewardKey : {"", "Popup_ItemReward"}) {
    auto model = std::make_shared<DrawItemCellModel>();
    ASSERT_NE(model->Create({ItemData("Item_Unit0006", 1, 3),
                             rewardKey[0] ? std::any(std::string(rewardKey)) : std::any(nullptr)}),
              nullptr);
    auto* card =
        Show<DrawItemCellView>(CellTemplates::kDrawItemCell, std::make_shared<DrawItemCellViewModel>(model));
    const bool bonus = rewardKey[0] != '\0';
    EXPECT_EQ(card->_effectObj->activeSelf(), bonus);
    // The parent object is what gets switched, and the text sits inside it, so the parent's state
    // has to be checked.
    EXPECT_EQ(card->_rewardText->transform().parent()->gameObject().activeSelf(), bonus);
    EXPECT_EQ(card->_rewardText->text(), bonus ? "Item received" : "");
    // The +3 comes from the third value of the entry. The text is filled in from the start, but
    // its parent stays hidden until ConvertPlay.
    EXPECT_EQ(card->_convertText->text(), "<sprite=4>+3");
    EXPECT_FALSE(card->_convertText->transform().parent()->gameObject().activeSelf());
    // The animator needs a frame before it reports the state it was asked to play. Layer 1 carries
    // the grade and layer 0 the conversion.
    RunFrames(1);
    EXPECT_EQ(card->_animator->GetCurrentAnimatorStateInfo(1).IsName("Legend"), true);
    card->ConvertPlay();
    RunFrames(2);
    EXPECT_TRUE(card->_animator->GetCurrentAnimatorStateInfo(0).IsName("action"));
    EXPECT_TRUE(card->_convertText->transform().parent()->gameObject().activeSelf());
  }
  EXPECT_FALSE(Logged(engine::LogType::Warning, "state"));
}

// Disposing a row must return its item views in reverse order and then the row's own view. The
// pool works as a stack, so the order of return can be read from the order in which the views come
// out again.
TEST_F(CellTest, ADrawRateRowShowsItsRateAndDisposesItsItemsLastFirstThenItself) {
  struct Case {
    float rate;
    const char* text;
  };
  for (const Case& c : {Case{0.125f, "12.50 %"}, Case{1.0f, "100.00 %"}}) {
    auto model = std::make_shared<DrawRateCellModel>();
    // The arguments travel as std::any, so their types must match exactly: a std::string and a
    // float, not a literal or a double.
    ASSERT_NE(model->Create({std::string("Draw_UnitRare"), c.rate}), nullptr);
    auto row = std::make_shared<DrawRateCellViewModel>(model);
    auto* view = Show<DrawRateCellView>(CellTemplates::kDrawRateCell, row);
    EXPECT_EQ(view->_rateText->text(), c.text);
    const auto items = view->_dynamicGridLayout->gameObject().GetComponentsInChildren<BaseItemCellView>();
    ASSERT_EQ(items.size(), 4u);  // the four units the row can give
    // The views found in the hierarchy must stand in the same order as the row's cells, or the
    // comparison after the disposal would prove nothing.
    EXPECT_EQ(items[0]->ViewModel(), row->Cells()[0].get());
    Pool& pool = *PoolManager::UIPool();
    row->Dispose();
    // Were the second call to return the views again, the same view could later be handed to two
    // owners.
    row->Dispose();  // a second disposal is refused quietly
    EXPECT_EQ(pool.ActiveCount(), 0u);
    // The pool hands out the last returned first: the first sub-cell went back last.
    for (const BaseItemCellView* item : items)
      EXPECT_EQ(TakeCellView<BaseItemCellView>(CellTemplates::kBaseItemCell, *parent_), item);
    EXPECT_EQ(TakeCellView<DrawRateCellView>(CellTemplates::kDrawRateCell, *parent_), view);
    // The checks above took five views out again. They go back here, so that the next round can
    // expect an active count of 0 after its own disposal.
    PoolManager::Instance()->ReleaseAll();
  }
}

// Guards against an old owner reaching into a view that the pool has passed on. The first cell is
// never disposed before its view is taken away, so its link to the view is still there when the
// second cell moves in.
TEST_F(CellTest, APooledViewReusedByANewOwnerReactsOnlyToIt) {
  Pool& pool = *PoolManager::UIPool();
  const auto first = ItemCell(ItemData("Gem", 10, 0));
  BaseItemCellView* view = Show<BaseItemCellView>(CellTemplates::kBaseItemCell, first);
  // A teardown gathers every pooled view; the next list takes the same view for its own entry.
  PoolManager::Instance()->ReleaseAll();
  const auto second = ItemCell(ItemData("Item_Key0001", 7, 0));
  // Receiving the very same view is the precondition for the rest; with another view the checks
  // below would pass without testing anything.
  ASSERT_EQ(Show<BaseItemCellView>(CellTemplates::kBaseItemCell, second), view);
  // Both a change of the old model and its disposal must leave the view alone: it stays taken and
  // still shows the 7 of the new owner.
  first->Model().ItemData.SetValue(ItemData("Coin", 99, 0));
  first->Dispose();
  EXPECT_TRUE(pool.IsTaken(view->gameObject()));
  EXPECT_EQ(Count(*view), "7");
  second->Model().ItemData.SetValue(ItemData("Item_Key0001", 8, 0));  // the new owner still redraws it
  EXPECT_EQ(Count(*view), "8");
  second->Dispose();
  // The disposal by the present owner does return the view, so the protection does not keep it out
  // of the pool for good.
  EXPECT_FALSE(pool.IsTaken(view->gameObject()));
}

// A refused Create returns null and logs an error with the model's name and the argument's
// position, counted from 0. In the second call the entry at 0 is fine and the number 4 at position
// 1 is not.
TEST_F(CellTest, CellArgumentsOfTheWrongTypeAreRefusedWithTheirPosition) {
  EXPECT_EQ(BaseItemCellModel().Create({}), nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "BaseItemCellModel: argument 0 is missing"));
  EXPECT_EQ(DrawItemCellModel().Create({ItemData(), 4}), nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "DrawItemCellModel: argument 1 is not a"));
  EXPECT_EQ(DrawRateCellModel().Create({std::string("Draw_Unit"), 0.5}), nullptr);  // a double, not a float
  EXPECT_TRUE(Logged(engine::LogType::Error, "DrawRateCellModel: argument 1 is not a float"));
}

// Fills a record in one expression. The cases below also use it for the best figures of all units,
// then with an empty key.
StatisticData Record(const char* key, uint64_t damage, uint64_t heal, uint64_t tank) {
  StatisticData record(key);
  record.Damage = damage;
  record.Heal = heal;
  record.Tank = tank;
  return record;
}

// What a statistics cell shows of one unit: the figures in the short format and each bar as the share
// of the best unit's figure; a cell without record or maxima draws zeros against 1.
TEST_F(CellTest, AStatisticCellShowsEachFigureAgainstTheBest) {
  struct Case {
    CellArgs args;
    const char* damage;
    const char* heal;
    const char* tank;
    float damageFill, healFill, tankFill;
    const char* icon;
  };
  // The arguments are the unit key, its own record and the best figures. In the first case the
  // bars are 15000 / 30000 = 0.5, 0 / 1 = 0 and 250 / 1000 = 0.25, and 15000 is shortened to 15K
  // while 250 stays as it is.
  const Case cases[] = {
      {{std::string("Unit0001"), Record("Unit0001", 15000, 0, 250), Record("", 30000, 1, 1000)},
       "15K",
       "0",
       "250",
       0.5f,
       0.0f,
       0.25f,
       "Icon_Unit0001"},
      // A merged form shows its first form's picture.
      {{std::string("Unit0201"), Record("Unit0201", 7, 7, 7), Record("", 7, 14, 28)},
       "7",
       "7",
       "7",
       1.0f,
       0.5f,
       0.25f,
       "Icon_Unit0001"},
      {{std::string("Unit0002")}, "0", "0", "0", 0.0f, 0.0f, 0.0f, "Icon_Unit0002"},
      {{nullptr, nullptr, nullptr}, "0", "0", "0", 0.0f, 0.0f, 0.0f, nullptr},
  };
  for (const Case& c : cases) {
    auto model = std::make_shared<StatisticCellModel>();
    ASSERT_NE(model->Create(c.args), nullptr) << c.damage;
    auto* view = Show<StatisticCellView>(CellTemplates::kStatisticCell,
                                         std::make_shared<StatisticCellViewModel>(model));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_dmgText->text(), c.damage);
    EXPECT_EQ(view->_healText->text(), c.heal);
    EXPECT_EQ(view->_tankText->text(), c.tank);
    EXPECT_FLOAT_EQ(view->_dmgFillImg->fillAmount(), c.damageFill);
    EXPECT_FLOAT_EQ(view->_healFillImg->fillAmount(), c.healFill);
    EXPECT_FLOAT_EQ(view->_tankFillImg->fillAmount(), c.tankFill);
    // Without a key the picture must be null, which also shows that nothing is left on a pooled
    // view from the case before.
    EXPECT_EQ(view->_unitImg->sprite(), c.icon ? ResourceManager::GetSprite(c.icon) : nullptr);
  }
  // A null argument counts as absent and is accepted, but a value of the wrong type is refused.
  EXPECT_EQ(StatisticCellModel().Create({1}), nullptr) << "a key that is not a text is refused";
}

// The battle screen's ranking follows the battle's records: the most damage first (a tie keeps the
// order units were first recorded in), drawn once at the end of the frame, spare rows hidden.
TEST_F(CellTest, TheBattleScreensRankingPutsTheMostDamageFirst) {
  auto* screen = engine::GameObject::Create("InGameUI")->AddComponent<InGameUI>();
  InGameUI::SceneObjects objects;
  // Three rows for two units at first, so one row is spare and has to be hidden.
  for (int i = 0; i < 3; ++i)
    objects.statisticCellViews.push_back(
        TakeCellView<StatisticCellView>(CellTemplates::kStatisticCell, *parent_));
  screen->SetSceneObjects(objects);
  PlanetBattle battle;
  engine::ContainerBuilder builder;
  builder.RegisterInstance(*screen);
  builder.RegisterInstance(battle);
  const auto scope = builder.Build();
  battle.StartPlanet(*scope);
  scope->Inject(*screen);

  battle.AddDamage(4, "Unit0001", 10);
  battle.AddDamage(2, "Unit0201", 30);
  // The records only mark the ranking for redrawing; the frame has to run before the rows show the
  // new figures.
  RunFrames(1);
  // Reads all rows from top to bottom, with "(hidden)" for a row that is switched off, so one
  // comparison covers order, figures and visibility.
  const auto shown = [&objects] {
    std::vector<std::string> figures;
    for (StatisticCellView* row : objects.statisticCellViews)
      figures.push_back(row->gameObject().activeSelf() ? row->_dmgText->text() : "(hidden)");
    return figures;
  };
  EXPECT_EQ(shown(), (std::vector<std::string>{"30", "10", "(hidden)"}));
  EXPECT_EQ(objects.statisticCellViews[0]->_unitImg->sprite(), ResourceManager::GetSprite("Icon_Unit0001"));
  // The best damage is 30, so the second row's bar is filled to 10 / 30.
  EXPECT_FLOAT_EQ(objects.statisticCellViews[1]->_dmgFillImg->fillAmount(), 10.0f / 30.0f);

  // Unit0002 now equals the 10 of Unit0001. Both rows read "10", so the heal of 5 given to
  // Unit0001 is what tells them apart below.
  battle.AddDamage(9, "Unit0002", 10);
  battle.AddHeal(4, "Unit0001", 5);
  RunFrames(1);
  EXPECT_EQ(shown(), (std::vector<std::string>{"30", "10", "10"}));
  EXPECT_EQ(objects.statisticCellViews[1]->_healText->text(), "5")
      << "the tie keeps the first recorded first";
}

// An artifact card shows its row and reports its key on a tap; anything but a row gives an empty card
// that reports nothing.
TEST_F(CellTest, AnArtifactCardReportsItsKeyOnlyWithARow) {
  // The card expects a pointer to the row itself. A key given as text is not looked up, which the
  // second case shows with the same key.
  const auto* row = Tamborel::Table::TableAccess::GetTableArtifactData("Artifact0002");
  ASSERT_NE(row, nullptr);
  struct Case {
    CellArgs args;
    std::string name;
    std::string reported;
  };
  const Case cases[] = {
      {{row}, "Supply Crate", "Artifact0002"}, {{std::string("Artifact0002")}, "", ""}, {{}, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported.empty() ? "no row" : "a row");
    auto model = std::make_shared<ArtifactSelectCellModel>();
    // Create returns the model even when no row was given, unlike BaseItemCellModel, which answers
    // a missing argument with null. The result is an empty card instead of a refusal.
    ASSERT_EQ(model->Create(c.args), model.get());
    auto cell = std::make_shared<ArtifactSelectCellViewModel>(model);
    auto* view = Show<ArtifactSelectCellView>(CellTemplates::kArtifactSelectCell, cell);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_artifactNameText->text(), c.name);
    EXPECT_EQ(view->_iconImg->gameObject().activeSelf(), !c.name.empty());
    // Starts out empty in each round, so it stays empty if the tap does not call OnClick or passes
    // an empty key.
    std::string reported;
    view->OnClick = [&reported](const std::string& key) { reported = key; };
    view->OnClickCell();
    EXPECT_EQ(reported, c.reported);
    cell->Dispose();
  }
}

}  // namespace
