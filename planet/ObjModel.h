#pragma once
#include <string>

#include "framework/Enums.h"

namespace Tamborel::Table {
class ITableData;
}  // namespace Tamborel::Table

// The data of a world object: its table row (none when the key named no row), its side and grade.
class IObjModel {
 public:
  virtual ~IObjModel() = default;
  virtual const Tamborel::Table::ITableData* TableData() const = 0;
  virtual ::Team Team() const = 0;
  virtual ::GradeType GradeType() const = 0;
  virtual void Dispose() = 0;
};

// The common model; each kind looks its key up in its own table.
class BaseObjModel : public IObjModel {
 public:
  BaseObjModel(const std::string& key, ::Team team, ::GradeType gradeType)
      : _team(team), _gradeType(gradeType) {
    (void)key;
  }
  const Tamborel::Table::ITableData* TableData() const override { return _tableData; }
  ::Team Team() const override { return _team; }
  ::GradeType GradeType() const override { return _gradeType; }
  void Dispose() override {}

 protected:
  // Rows are kept by the table cache for the process.
  const Tamborel::Table::ITableData* _tableData = nullptr;

 private:
  ::Team _team;
  ::GradeType _gradeType;
};

// The escape shuttle: its key is the Define row of the shuttle's timings.
class EscapeObjModel : public BaseObjModel {
 public:
  EscapeObjModel(const std::string& key, ::Team team, ::GradeType gradeType);
};

class ItemObjModel : public BaseObjModel {
 public:
  ItemObjModel(const std::string& key, ::Team team, ::GradeType gradeType);
};

class UnitObjModel : public BaseObjModel {
 public:
  UnitObjModel(const std::string& key, ::Team team, ::GradeType gradeType);
};

class WeaponObjModel : public BaseObjModel {
 public:
  WeaponObjModel(const std::string& key, ::Team team, ::GradeType gradeType);
};

class SkillObjModel : public BaseObjModel {
 public:
  SkillObjModel(const std::string& key, ::Team team, ::GradeType gradeType);
};
