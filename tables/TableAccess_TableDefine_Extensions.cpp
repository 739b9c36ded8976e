/*
 * Checks and evaluates rows of the Define table whose entries are read by position.
 * CheckDefineTable compares the loaded rows with kNeeds and reports every shortfall, while the
 * DefineRules functions turn entries into amounts, rates and times. Those functions hold no state
 * and answer a missing entry with a default instead of an error, so a short row shows itself only
 * through the check.
 */
#include "tables/TableAccess_TableDefine_Extensions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/Util.h"
#include "tables/TableDefineData.h"
#include "tables/generated/TableItemKeys.h"

namespace Tamborel::Table {

namespace {

// One required row. Counts of zero still demand that the row exists, as for CONVERT_RATE, whose
// length is left open.
struct DefineNeed {
  const char* key;
  size_t values;  // entries of `val` its readers index
  size_t texts;   // entries of `strVal`
};

// REVIVE_TIME and TEST_RANDOM_COST are declared but read by no rule, so they are not required.
constexpr DefineNeed kNeeds[] = {
    {TableItemKeys::ENERGY_DATA, 5, 0},      {TableItemKeys::PATROL_DATA, 6, 0},
    {TableItemKeys::DRAW_REWARD_DATA, 1, 1}, {TableItemKeys::CONVERT_RATE, 0, 0},
    {TableItemKeys::DEFAULT_UNIT, 0, 1},     {TableItemKeys::CAPACIT_DATA, 2, 0},
    {TableItemKeys::SELL_RATE, 1, 0},        {TableItemKeys::INTRS_DATA, 3, 0},
    {TableItemKeys::CONQUEST_BONUS, 2, 0},   {TableItemKeys::REVIVE_DATA, 1, 0},
    {TableItemKeys::SHUTTLE_DATA, 3, 0},     {TableItemKeys::GROWTH_ADD, 1, 0},
    {TableItemKeys::WAGON_SCALE, 2, 0},
};

// Entries past the end read as 0, so callers can index a short row.
float ValueAt(const TableDefineData& row, size_t index) {
  return index < row.val().size() ? row.val()[index] : 0.0f;
}

}  // namespace

std::vector<std::string> TableAccess::CheckDefineTable() {
  std::vector<std::string> problems;
  if (GetTableDefineDictionary() == nullptr) {
    problems.push_back("Define: the table asset TableDefine is missing");
  } else {
    // Gathers all problems instead of stopping at the first. A row can add two, one for each list
    // that is too short.
    for (const DefineNeed& need : kNeeds) {
      const TableDefineData* row = GetTableDefineData(need.key);
      if (row == nullptr) {
        problems.push_back(std::string("Define: the key ") + need.key + " is missing");
        continue;
      }
      if (row->val().size() < need.values) {
        problems.push_back(std::string("Define: ") + need.key + " needs " + std::to_string(need.values) +
                           " val entries, has " + std::to_string(row->val().size()));
      }
      if (row->strVal().size() < need.texts) {
        problems.push_back(std::string("Define: ") + need.key + " needs " + std::to_string(need.texts) +
                           " strVal entries, has " + std::to_string(row->strVal().size()));
      }
    }
  }
  for (const std::string& problem : problems) engine::Debug::LogError(problem);
  return problems;
}

int DefineRules::WholeValue(const char* key, size_t index) {
  const TableDefineData* row = TableAccess::GetTableDefineData(key);
  return row != nullptr ? Util::ToIntRound(ValueAt(*row, index)) : 0;
}

// With entries 10, 1, 5 a currency of 37 gives 3 * 1 = 3, and 80 gives 8, capped to 5.
int DefineRules::Interest(const TableDefineData& intrs, int currency) {
  const int step = Util::ToIntRound(ValueAt(intrs, 0));
  // Tested after rounding, so a fraction that rounds to 0 also returns here, before the division.
  if (step == 0) return 0;
  const int perStep = Util::ToIntRound(ValueAt(intrs, 1));
  const int cap = Util::ToIntRound(ValueAt(intrs, 2));
  return std::min((currency / step) * perStep, cap);
}

int DefineRules::ConvertPoint(const TableDefineData& convertRate, GradeType grade) {
  const int g = static_cast<int>(grade);
  if (g < static_cast<int>(GradeType::Normal) || g > static_cast<int>(GradeType::Unique)) return 0;
  // Entries start at grade value 1, so value 3 reads entry 2.
  const auto index = static_cast<size_t>(g - 1);
  return index < convertRate.val().size() ? Util::ToIntRound(convertRate.val()[index]) : 0;
}

float DefineRules::GrowthRate(const TableDefineData& growthAdd, int category) {
  const auto& rates = growthAdd.val();
  // An empty list must leave here, because back() below needs at least one entry.
  if (rates.empty()) return 1.0f;
  if (category >= 0 && static_cast<size_t>(category) < rates.size())
    return rates[static_cast<size_t>(category)];
  return rates.back();
}

float DefineRules::ConquestTimer(const TableDefineData& conquestBonus, float timer, int shooters,
                                 float deltaTime) {
  // With entry 0 at 0.5, three shooters give a speed of 1 + 0.5 * 2 = 2. With nobody inside, entry
  // 1 alone is the speed; a negative one runs the timer back until the clamp holds it at 0.
  const float speed = shooters >= 1 ? 1.0f + ValueAt(conquestBonus, 0) * static_cast<float>(shooters - 1)
                                    : ValueAt(conquestBonus, 1);
  return std::max(0.0f, timer + deltaTime * speed);
}

}  // namespace Tamborel::Table
