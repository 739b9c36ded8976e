/*
 * Checks, after the base setup, that a condition row's three lists pair up by index. A mismatch is
 * logged and nothing more: the row keeps its unequal lists.
 */
#include "tables/TableSkillConditionData.h"

#include "engine/core/Log.h"

namespace Tamborel::Table {

void TableSkillConditionData::Initialize() {
  BaseTableSkillConditionData::Initialize();
  if (types().size() != compares().size() || types().size() != values().size()) {
    engine::Debug::LogError("SkillCondition \"" + Key() + "\": types has " + std::to_string(types().size()) +
                            " entries, compares " + std::to_string(compares().size()) + ", values " +
                            std::to_string(values().size()) + "; they must be parallel");
  }
}

}  // namespace Tamborel::Table
