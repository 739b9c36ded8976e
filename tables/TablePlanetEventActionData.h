// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include <optional>

#include "tables/generated/BaseTablePlanetEventActionData.h"

namespace Tamborel::Table {

class TablePlanetEventActionData : public BaseTablePlanetEventActionData {
 public:
  // Reads `eventKey` as the number its kind takes (a whole number for DifficultyLv, a decimal one for
  // SpawnLv) and reports a text that is not one, naming the row.
  void Initialize() override;

  // `eventKey` as a whole number; none when it is not one.
  std::optional<int> IntKey() const { return _intKey; }
  // `eventKey` as a decimal number; none when it is not one.
  std::optional<float> FloatKey() const { return _floatKey; }

 private:
  std::optional<int> _intKey;
  std::optional<float> _floatKey;
};

}  // namespace Tamborel::Table
