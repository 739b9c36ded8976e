#include "planet/PlanetBattle.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "actors/PlayerFactory.h"
#include "engine/di/IObjectResolver.h"
#include "framework/Extensions.h"
#include "popups/PopoverManager.h"
#include "tables/TableArtifactData.h"
#include "tables/TableArtifactGroupData.h"
#include "tables/TableArtifactStatData.h"
#include "tables/TableDefineData.h"
#include "tables/TablePlanetData.h"
#include "tables/TablePlanetDftData.h"
#include "tables/TableStatData.h"
#include "tables/TableStatGroupData.h"
#include "tables/generated/TableAccess_TableArtifact.h"
#include "tables/generated/TableAccess_TableArtifactGroup.h"
#include "tables/generated/TableAccess_TableArtifactStat.h"
#include "tables/generated/TableAccess_TableDefine.h"
#include "tables/generated/TableAccess_TablePlanetDft.h"
#include "tables/generated/TableAccess_TableStat.h"
#include "tables/generated/TableAccess_TableStatGroup.h"
#include "ui/screens/InGameUI.h"

namespace {

// An artifact's count of 0 stands for uses without end.
constexpr int kEndlessUses = 9999;

// The effect's argument as a number; nothing when it is not one.
std::optional<float> ParseSub(const std::string& sub) {
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(sub.data(), sub.data() + sub.size(), value);
  if (ec != std::errc() || end != sub.data() + sub.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

void PlanetBattle::StartPlanet(engine::IObjectResolver& container) {
  _container = container.Handle();
  _unitBuffDatas.clear();
  _enemyBuffDatas.clear();
  _activeArtifactDatas.clear();
  ClearStatistic();
  _inGameUI = container.TryResolve<InGameUI>();
  _artifactPool.clear();
  const auto* planet = dynamic_cast<const Tamborel::Table::TablePlanetData*>(
      container.TryResolve<Tamborel::Table::ITableData>());
  const auto* difficulty =
      planet ? Tamborel::Table::TableAccess::GetTablePlanetDftData(planet->planetDifficulty()) : nullptr;
  const auto* group =
      difficulty ? Tamborel::Table::TableAccess::GetTableArtifactGroupData(difficulty->artifactGroup())
                 : nullptr;
  if (group == nullptr) return;
  for (const std::string& key : group->artifactList()) {
    if (const auto* artifact = Tamborel::Table::TableAccess::GetTableArtifactData(key))
      _artifactPool.push_back(artifact);
  }
}

void PlanetBattle::EndPlanet(bool /*success*/, bool /*nextPlanet*/) {
  if (PopoverManager::IsValid()) PopoverManager::Instance()->RemoveAllArtifact();
}

void PlanetBattle::Dispose() {
  ClearStatistic();
  _artifactPool.clear();
  _activeArtifactDatas.clear();
  if (PopoverManager::IsValid()) PopoverManager::Instance()->RemoveAllArtifact();
}

std::vector<const Tamborel::Table::TableArtifactData*> PlanetBattle::GetArtifactPool() const {
  std::vector<const Tamborel::Table::TableArtifactData*> offer = _artifactPool;
  Tamborel::ListExtensions::Shuffle(offer);
  if (offer.size() > 2) offer.erase(offer.begin(), offer.end() - 2);
  return offer;
}

bool PlanetBattle::AddArtifact(const std::string& key) {
  const auto* artifact = Tamborel::Table::TableAccess::GetTableArtifactData(key);
  if (_artifactPool.empty() || artifact == nullptr) return false;
  const int uses = artifact->count() == 0 ? kEndlessUses : artifact->count();
  for (const std::string& statKey : artifact->statList()) {
    const auto* stat = Tamborel::Table::TableAccess::GetTableArtifactStatData(statKey);
    if (stat == nullptr || stat->artifactStatType() == ArtifactStatType::CreateUnit) continue;
    const auto active = std::find_if(_activeArtifactDatas.begin(), _activeArtifactDatas.end(),
                                     [stat](const ActiveArtifact& a) { return a.stat == stat; });
    if (active != _activeArtifactDatas.end())
      active->remain += uses;
    else
      _activeArtifactDatas.push_back({stat, uses});
    UpdateArtifactStat(stat->artifactStatType());
  }
  // An artifact taken again (no longer in the pool) adds its effects, not a second icon.
  if (std::erase(_artifactPool, artifact) > 0 && PopoverManager::IsValid())
    PopoverManager::Instance()->AddArtifact(key);
  return true;
}

float PlanetBattle::GetArtifactValue(ArtifactStatType type) const {
  float sum = 0.0f;
  for (const ActiveArtifact& active : _activeArtifactDatas) {
    if (active.remain <= 0 || active.stat->artifactStatType() != type) continue;
    if (const auto value = ParseSub(active.stat->sub())) sum += *value;
  }
  return sum;
}

void PlanetBattle::SpendArtifact(const std::vector<ArtifactStatType>& types) {
  for (ActiveArtifact& active : _activeArtifactDatas) {
    if (active.remain > 0 &&
        std::find(types.begin(), types.end(), active.stat->artifactStatType()) != types.end())
      active.remain -= 1;
  }
}

void PlanetBattle::UpdateArtifactStat(ArtifactStatType type) {
  if (type == ArtifactStatType::UnitStat) _unitBuffDatas.clear();
  if (type == ArtifactStatType::EnemyStat) _enemyBuffDatas.clear();
  for (const ActiveArtifact& active : _activeArtifactDatas) {
    if (active.remain > 0 && active.stat->artifactStatType() == type) AddArtifactStat(*active.stat);
  }
  if (type == ArtifactStatType::UnitStat) {
    if (engine::IObjectResolver* container = _container.get()) {
      if (auto* squad = container->TryResolve<PlayerFactory>()) squad->UpdateBuff();
    }
  }
}

void PlanetBattle::AddArtifactStat(const Tamborel::Table::TableArtifactStatData& artifactStat) {
  const ArtifactStatType type = artifactStat.artifactStatType();
  if (type != ArtifactStatType::UnitStat && type != ArtifactStatType::EnemyStat) return;
  const auto* group = Tamborel::Table::TableAccess::GetTableStatGroupData(artifactStat.sub());
  if (group == nullptr) return;
  StatDataMap<StatType>& buffs = type == ArtifactStatType::UnitStat ? _unitBuffDatas : _enemyBuffDatas;
  for (const std::string& key : group->stats()) {
    if (const auto* stat = Tamborel::Table::TableAccess::GetTableStatData(key))
      AccumulateStat(buffs, stat->statType(), stat->addType(), stat->addValue());
  }
}

int PlanetBattle::ArtifactUses(const std::string& artifactStatKey) const {
  for (const ActiveArtifact& active : _activeArtifactDatas) {
    if (active.stat->Key() == artifactStatKey) return active.remain;
  }
  return 0;
}

float PlanetBattle::SellRate() const {
  const auto* row = Tamborel::Table::TableAccess::GetTableDefineData("SELL_RATE");
  return (row != nullptr && !row->val().empty() ? row->val().front() : 0.0f) +
         GetArtifactValue(ArtifactStatType::SellCost);
}
