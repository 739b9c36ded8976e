#include "planet/PlanetBattle.h"

#include "tables/TableDefineData.h"
#include "tables/generated/TableAccess_TableDefine.h"

PlanetBattle::UnitRecord* PlanetBattle::Record(int unitId, const std::string& unitKey) {
  if (unitKey.find("Global") != std::string::npos) return nullptr;
  for (UnitRecord& record : _records) {
    if (record.id == unitId) return &record;
  }
  _records.push_back(UnitRecord{unitId});
  return &_records.back();
}

const PlanetBattle::UnitRecord* PlanetBattle::Find(int unitId) const {
  for (const UnitRecord& record : _records) {
    if (record.id == unitId) return &record;
  }
  return nullptr;
}

void PlanetBattle::AddDamage(int unitId, const std::string& unitKey, int damage) {
  if (UnitRecord* record = Record(unitId, unitKey)) record->damage += damage;
}

void PlanetBattle::AddTank(int unitId, const std::string& unitKey, int damage) {
  if (UnitRecord* record = Record(unitId, unitKey)) record->tank += damage;
}

void PlanetBattle::AddHeal(int unitId, const std::string& unitKey, int heal) {
  if (UnitRecord* record = Record(unitId, unitKey)) record->heal += heal;
}

int PlanetBattle::DamageOf(int unitId) const {
  const UnitRecord* record = Find(unitId);
  return record ? record->damage : 0;
}

int PlanetBattle::TankOf(int unitId) const {
  const UnitRecord* record = Find(unitId);
  return record ? record->tank : 0;
}

int PlanetBattle::HealOf(int unitId) const {
  const UnitRecord* record = Find(unitId);
  return record ? record->heal : 0;
}

float PlanetBattle::SellRate() const {
  const auto* row = Tamborel::Table::TableAccess::GetTableDefineData("SELL_RATE");
  return row != nullptr && !row->val().empty() ? row->val().front() : 0.0f;
}

float PlanetBattle::GetArtifactValue(ArtifactStatType /*type*/) const {
  return 0.0f;
}

void PlanetBattle::SpendArtifact(const std::vector<ArtifactStatType>& /*types*/) {}

void PlanetBattle::UpdateArtifactStat(ArtifactStatType /*type*/) {}
