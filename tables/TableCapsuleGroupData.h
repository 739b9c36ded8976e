#pragma once
#include <string>
#include <vector>

#include "tables/generated/BaseTableCapsuleGroupData.h"

namespace Tamborel::Table {

class TableCapsuleData;

class TableCapsuleGroupData : public BaseTableCapsuleGroupData {
 public:
  void Initialize() override { BaseTableCapsuleGroupData::Initialize(); }

  // The group's capsules, nested groups flattened in order; built on first read, and again at every
  // read while it comes out empty. A group that contains itself is reported with the keys of the
  // cycle and the repeated group adds nothing.
  const std::vector<const TableCapsuleData*>& CapsuleDatas() const;
  // Rebuilds the capsule list.
  void SetCapsuleData() const;

 private:
  const std::vector<const TableCapsuleData*>& CapsuleDatas(
      std::vector<const TableCapsuleGroupData*>& path) const;
  void SetCapsuleData(std::vector<const TableCapsuleGroupData*>& path) const;

  // Derived on demand from the immutable columns, hence mutable behind the const row.
  mutable std::vector<const TableCapsuleData*> capsuleDatas_;
};

}  // namespace Tamborel::Table
