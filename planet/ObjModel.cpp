/*
 * Gives each kind of world object its table row: the constructors pass side and grade to
 * BaseObjModel, which ignores the key, and then look the key up themselves. They differ only in
 * the table they ask, so a key must belong to the table of the class it is given to.
 */
#include "planet/ObjModel.h"

#include "tables/TableDefineData.h"
#include "tables/TableItemData.h"
#include "tables/TableSkillData.h"
#include "tables/TableUnitData.h"
#include "tables/TableWeaponData.h"
#include "tables/generated/TableAccess_TableDefine.h"
#include "tables/generated/TableAccess_TableItem.h"
#include "tables/generated/TableAccess_TableSkill.h"
#include "tables/generated/TableAccess_TableUnit.h"
#include "tables/generated/TableAccess_TableWeapon.h"

using namespace Tamborel::Table;

EscapeObjModel::EscapeObjModel(const std::string& key, ::Team team, ::GradeType gradeType)
    : BaseObjModel(key, team, gradeType) {
  // Set in the body because _tableData is a base member, which a derived initializer list cannot
  // name. The model only points at the row and does not own it.
  _tableData = TableAccess::GetTableDefineData(key);
}

ItemObjModel::ItemObjModel(const std::string& key, ::Team team, ::GradeType gradeType)
    : BaseObjModel(key, team, gradeType) {
  _tableData = TableAccess::GetTableItemData(key);
}

UnitObjModel::UnitObjModel(const std::string& key, ::Team team, ::GradeType gradeType)
    : BaseObjModel(key, team, gradeType) {
  _tableData = TableAccess::GetTableUnitData(key);
}

WeaponObjModel::WeaponObjModel(const std::string& key, ::Team team, ::GradeType gradeType)
    : BaseObjModel(key, team, gradeType) {
  _tableData = TableAccess::GetTableWeaponData(key);
}

SkillObjModel::SkillObjModel(const std::string& key, ::Team team, ::GradeType gradeType)
    : BaseObjModel(key, team, gradeType) {
  _tableData = TableAccess::GetTableSkillData(key);
}
