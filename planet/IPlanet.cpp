/*
 * Keeps the systems in one vector in insertion order; each entry holds either a shared pointer or
 * a component handle, and Entry::Get turns both into an IPlanet pointer or null. Lookups scan by
 * key, while the list walks skip entries whose system is null, so a key can be present without a
 * system.
 */
#include "planet/IPlanet.h"

#include <algorithm>

IPlanet* PlanetSystemDic::Entry::Get() const {
  if (owned) return owned.get();
  // The handle is typed as Component, so this casts across to IPlanet; a component that does not
  // implement it reads as none.
  return dynamic_cast<IPlanet*>(component.get());
}

void PlanetSystemDic::Add(PlanetSystemType type, std::shared_ptr<IPlanet> system) {
  if (Contains(type)) return;
  _entries.push_back({type, std::move(system), {}});
}

void PlanetSystemDic::SetNone(PlanetSystemType type) {
  for (Entry& entry : _entries) {
    // Overwritten in place: the key keeps its position and still blocks a later Add.
    if (entry.type == type) entry = {type, nullptr, {}};
  }
}

bool PlanetSystemDic::Contains(PlanetSystemType type) const {
  return std::any_of(_entries.begin(), _entries.end(), [type](const Entry& e) { return e.type == type; });
}

IPlanet* PlanetSystemDic::Get(PlanetSystemType type) const {
  for (const Entry& entry : _entries) {
    if (entry.type == type) return entry.Get();
  }
  return nullptr;
}

std::vector<IPlanet*> PlanetSystemDic::InOrder() const {
  std::vector<IPlanet*> systems;
  for (const Entry& entry : _entries) {
    if (IPlanet* system = entry.Get()) systems.push_back(system);
  }
  return systems;
}

std::vector<PlanetSystemType> PlanetSystemDic::TypesInOrder() const {
  std::vector<PlanetSystemType> types;
  for (const Entry& entry : _entries) {
    if (entry.Get()) types.push_back(entry.type);
  }
  return types;
}

std::vector<IPlanet*> PlanetSystemDic::ByType() const {
  std::vector<const Entry*> sorted;
  for (const Entry& entry : _entries) sorted.push_back(&entry);
  // Sorts pointers, so the insertion order in _entries stays untouched.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Entry* a, const Entry* b) { return a->type < b->type; });
  std::vector<IPlanet*> systems;
  for (const Entry* entry : sorted) {
    if (IPlanet* system = entry->Get()) systems.push_back(system);
  }
  return systems;
}
