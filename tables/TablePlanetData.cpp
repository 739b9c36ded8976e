/*
 * Loads a planet row, then links it to its difficulty row and checks that reward waves and items
 * pair up.
 */
#include "tables/TablePlanetData.h"

#include "engine/core/Log.h"
#include "tables/TablePlanetDftData.h"
#include "tables/generated/TableAccess_TablePlanetDft.h"

namespace Tamborel::Table {

void TablePlanetData::Initialize() {
  BaseTablePlanetData::Initialize();
  TablePlanetDftData = TableAccess::GetTablePlanetDftData(planetDifficulty());
  // A mismatch is only logged, so one index is valid in both lists only below the shorter length.
  if (rewardWaves().size() != rewardItems().size()) {
    engine::Debug::LogError("Planet \"" + Key() + "\": rewardWaves has " +
                            std::to_string(rewardWaves().size()) + " entries, rewardItems " +
                            std::to_string(rewardItems().size()) + "; they must be parallel");
  }
}

}  // namespace Tamborel::Table
