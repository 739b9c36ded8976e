// Sheet cells and enumeration names: every getter of the import on one cell text, and the column type
// parser on the same text.
#include <string>

#include "framework/EnumTable.h"
#include "framework/Enums.h"
#include "fuzz/FuzzSupport.h"
#include "tables/DBHelper.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Tamborel::Table::DBHelper;
  using Tamborel::Table::TableRowCells;
  // One row with a single cell. The optional is always engaged, so an empty input arrives as an
  // empty text and not as an absent cell; zero bytes inside the input are kept, because the string
  // is built from a pointer and a length.
  const TableRowCells row({std::optional<std::string>(std::string(wvfuzz::Text(data, size)))}, "Fuzz", 3,
                          {"c"});
  // Every getter below reads this same cell and its result is discarded. No try block surrounds
  // the calls, so a getter that lets an exception out on a malformed text ends the run as a fault.
  const auto cell = row[0];
  (void)DBHelper::GetString(cell, {});
  (void)DBHelper::GetInt(cell, 0);
  (void)DBHelper::GetLong(cell, 0);
  (void)DBHelper::GetULong(cell, 0);
  (void)DBHelper::GetFloat(cell, 0);
  (void)DBHelper::GetDouble(cell, 0);
  (void)DBHelper::GetBool(cell, false);
  (void)DBHelper::GetColor(cell, {});
  (void)DBHelper::GetVector2(cell, {});
  (void)DBHelper::GetVector3(cell, {});
  (void)DBHelper::GetVector4(cell, {});
  (void)DBHelper::GetIntList(cell, {});
  (void)DBHelper::GetLongList(cell, {});
  (void)DBHelper::GetULongList(cell, {});
  (void)DBHelper::GetFloatList(cell, {});
  (void)DBHelper::GetDoubleList(cell, {});
  (void)DBHelper::GetBoolList(cell, {});
  (void)DBHelper::GetStringList(cell, {});
  (void)DBHelper::GetColorList(cell, {});
  (void)DBHelper::GetVector2List(cell, {});
  (void)DBHelper::GetVector3List(cell, {});
  (void)DBHelper::GetVector4List(cell, {});
  (void)DBHelper::GetEnum<UnitType>(cell, UnitType::None);
  (void)DBHelper::GetEnumList<UnitType>(cell, {});
  (void)DBHelper::GetEnum<GradeType>(cell, GradeType::None);
  // Built anew for each input, so nothing parsed earlier carries over.
  Tamborel::Table::FieldInfo info;
  (void)DBHelper::ParseFieldType(wvfuzz::Text(data, size), info);
  return 0;
}
