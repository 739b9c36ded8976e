/*
 * Checks draw buttons and guaranteed-draw steps as they load. Both Initialize methods run the
 * generated base first, because the key and drop name they read come from there, then keep
 * CheckDrop's answer in a flag.
 */
#include "tables/TableDrawItemData.h"

#include "engine/core/Log.h"
#include "tables/TableDrawRuleData.h"
#include "tables/TableDropItemData.h"
#include "tables/generated/TableAccess_TableDropItem.h"

namespace Tamborel::Table {

namespace {

// Whether the DropItem row `key` exists and can roll; reports why not for the row `owner` of `sheet`.
bool CheckDrop(const char* sheet, const std::string& owner, const std::string& key) {
  const TableDropItemData* drop = TableAccess::GetTableDropItemData(key);
  if (drop == nullptr) {
    engine::Debug::LogError(std::string(sheet) + " \"" + owner + "\": no DropItem row \"" + key +
                            "\"; refused");
    return false;
  }
  // Only the drop row's own entries and weights are judged here; rows nested in it are not
  // followed.
  if (!drop->CanRoll()) {
    engine::Debug::LogError(std::string(sheet) + " \"" + owner + "\": the DropItem row \"" + key +
                            "\" has no entry or weighs 0 in all; refused");
    return false;
  }
  return true;
}

}  // namespace

void TableDrawItemData::Initialize() {
  BaseTableDrawItemData::Initialize();
  _drawable = CheckDrop("DrawItem", Key(), dropItem());
  // The count is looked at only once the drop has passed, so a refused row logs one error, not
  // two.
  if (_drawable && drawCnt() < 1) {
    engine::Debug::LogError("DrawItem \"" + Key() + "\": drawCnt " + std::to_string(drawCnt()) +
                            " draws nothing; refused");
    _drawable = false;
  }
}

void TableDrawRuleData::Initialize() {
  BaseTableDrawRuleData::Initialize();
  _rollable = CheckDrop("DrawRule", Key(), dropItem());
}

}  // namespace Tamborel::Table
