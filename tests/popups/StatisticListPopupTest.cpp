// The statistics popup on the real popup manager and templates, in a planet's scope: no records give
// no cells, and figures of 0 give empty bars rather than undefined ones.
#include <gtest/gtest.h>

#include <memory>

#include "app/PoolManager.h"
#include "app/PoolTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "planet/PlanetBattle.h"
#include "popups/PopupManager.h"
#include "popups/PopupTemplates.h"
#include "popups/StatisticListPopup.h"
#include "tests/support/EngineTest.h"
#include "ui/cells/StatisticCell.h"

namespace {

class StatisticListPopupTest : public wvtest::EngineTest {
 protected:
  // The order matters: the templates are registered before the pools are initialized, and the
  // resolver is set before a test opens a popup.
  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterAnimationLoaders();
    RegisterPoolTemplates();
    RegisterPopupTemplates();
    // Initialize returns a task that is not awaited here, so the frames run next give it time to
    // go on before the popup manager is set up.
    PoolManager::Instance()->Initialize().Forget();
    RunFrames(10);
    manager_ = PopupManager::Instance();
    manager_->Initialize();
    engine::ContainerBuilder builder;
    builder.RegisterInstance(*manager_);
    // Tests add records to battle_ after the container is built, so the popup must be given this
    // very object, not a copy taken now.
    builder.RegisterInstance(battle_);
    container_ = builder.Build();
    manager_->SetResolver(*container_);
  }

  // The cells of a newly opened popup, in their order; the popup stays open.
  std::vector<StatisticCellView*> OpenAndListCells() {
    auto* view = manager_->AddPopup<StatisticListPopupView>(
        std::make_shared<StatisticListPopupViewModel>(std::make_shared<StatisticListPopupModel>()));
    EXPECT_NE(view, nullptr);
    std::vector<StatisticCellView*> cells;
    if (view == nullptr) return cells;
    engine::Transform& list = view->_rootRect->transform();
    // A child without a StatisticCellView is listed as null, so the caller checks each entry
    // before reading it.
    for (int i = 0; i < list.childCount(); ++i)
      cells.push_back(list.GetChild(i)->gameObject().GetComponent<StatisticCellView>());
    return cells;
  }

  // Declared before container_, so it is destroyed after the container that was given it.
  PlanetBattle battle_;
  PopupManager* manager_ = nullptr;
  std::unique_ptr<engine::Container> container_;
};

TEST_F(StatisticListPopupTest, NoRecordsNoCellsAndZeroFiguresEmptyBars) {
  EXPECT_TRUE(OpenAndListCells().empty());
  ASSERT_TRUE(manager_->ClosePopup()) << "it can be closed at once";
  // Gives the first popup's closing frames to run before a second one is opened.
  RunFrames(60);

  // A figure of 0 still makes a record. With both damages 0 the largest is 0 too, so a plain
  // division for the bar would be 0/0.
  battle_.AddDamage(4, "Unit0001", 0);
  battle_.AddTank(4, "Unit0001", 30);
  battle_.AddDamage(6, "Unit0002", 0);
  battle_.AddTank(6, "Unit0002", 10);
  const auto cells = OpenAndListCells();
  ASSERT_EQ(cells.size(), 2u);
  for (const StatisticCellView* cell : cells) {
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->_dmgFillImg->fillAmount(), 0.0f);
    EXPECT_EQ(cell->_healFillImg->fillAmount(), 0.0f);
  }
  EXPECT_EQ(cells[0]->_tankText->text(), "30");
  // The bars are relative to the largest figure, not the sum: 30/30 fills the first and 10/30 a
  // third of the second, where shares of 40 would give 0.75 and 0.25.
  EXPECT_FLOAT_EQ(cells[0]->_tankFillImg->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(cells[1]->_tankFillImg->fillAmount(), 1.0f / 3.0f);
}

}  // namespace
