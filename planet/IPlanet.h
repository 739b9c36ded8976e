#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class IObjectResolver;
}  // namespace engine

// The key under which the planet manager holds each per-planet system.
enum class PlanetSystemType : int32_t {
  None = 0,
  Default = 1,
  Map = 2,
  Item = 3,
  Capsule = 4,
  Mission = 5,
  Event = 6,
  Battle = 7
};

// A per-planet system. Life: StartPlanet when the planet's scope injects it (it resolves what it needs
// there), StartGame once the start popup has closed, EndPlanet when the planet is over (success only
// for a won planet; nextPlanet when the save unlocked a new stage), Dispose at the tear-down.
class IPlanet {
 public:
  virtual ~IPlanet() = default;
  virtual void StartPlanet(engine::IObjectResolver& container) = 0;
  virtual void StartGame() = 0;
  virtual void EndPlanet(bool success, bool nextPlanet) = 0;
  virtual void Dispose() = 0;
};

// The planet manager's systems by type. Walked in the order the systems were added (how the game
// starts and ends them) or by ascending type (how the planet's scope injects them). The plain systems
// are owned here; the map is a scene component, held by handle, so a destroyed map reads as none.
class PlanetSystemDic {
 public:
  // Adds under `type`; nothing when the key is present (also when its system has gone).
  void Add(PlanetSystemType type, std::shared_ptr<IPlanet> system);
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  void AddComponent(PlanetSystemType type, T* component) {
    if (Contains(type)) return;
    _entries.push_back({type, nullptr, engine::Ref<engine::Component>(component)});
  }
  // Leaves the key with no system.
  void SetNone(PlanetSystemType type);
  void Clear() { _entries.clear(); }
  bool Contains(PlanetSystemType type) const;
  IPlanet* Get(PlanetSystemType type) const;
  template <class T>
  T* Find(PlanetSystemType type) const {
    return dynamic_cast<T*>(Get(type));
  }
  // The present systems in the order they were added.
  std::vector<IPlanet*> InOrder() const;
  // The types of the present systems in the order they were added.
  std::vector<PlanetSystemType> TypesInOrder() const;
  // The present systems by ascending type.
  std::vector<IPlanet*> ByType() const;

 private:
  struct Entry {
    PlanetSystemType type = PlanetSystemType::None;
    std::shared_ptr<IPlanet> owned;
    engine::Ref<engine::Component> component;
    IPlanet* Get() const;
  };
  std::vector<Entry> _entries;
};
