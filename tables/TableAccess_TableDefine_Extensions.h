#pragma once
#include <string>
#include <vector>

#include "framework/Enums.h"
#include "tables/generated/TableAccess_TableDefine.h"

namespace Tamborel::Table {
namespace TableAccess {

// The start-up check of the Define table: every key that a rule reads must be present with as many
// `val` (and `strVal`) entries as its readers index, since the readers do not check. Each problem names
// the key and is also written to the error log; none when the table is sound. A missing table is one
// problem.
std::vector<std::string> CheckDefineTable();

}  // namespace TableAccess

class TableDefineData;

// The rules that read Define rows by index, written once for every caller.
namespace DefineRules {

// The entry `index` of the Define row `key` made whole (halves to even); 0 without the row or the entry.
int WholeValue(const char* key, size_t index);
// "INTRS_DATA": min((currency / [0]) * [1], [2]) with whole-number division; 0 when [0] is 0.
int Interest(const TableDefineData& intrs, int currency);
// "CONVERT_RATE": draw points for a duplicate unit of `grade`; 0 for grades above Unique (they raise
// the unit's count instead) and for a grade without an entry.
int ConvertPoint(const TableDefineData& convertRate, GradeType grade);
// "GROWTH_ADD": the growth rate of Unit category `category` (the last entry when it has none).
float GrowthRate(const TableDefineData& growthAdd, int category);
// "CONQUEST_BONUS": the conquest timer after one frame of `deltaTime` with `shooters` inside; never
// below 0.
float ConquestTimer(const TableDefineData& conquestBonus, float timer, int shooters, float deltaTime);

}  // namespace DefineRules
}  // namespace Tamborel::Table
