#include "app/Pool.h"

#include <algorithm>
#include <utility>

#include "app/KeptTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

// Carried by every pooled instance: how often it has been handed out, and the pool and template it
// came from, so that a return needs no search by name. The pool is named by its
// instance id, which no later object takes: an instance that outlives its pool is never mistaken for
// one of a new pool made at the same address.
class Pool::PooledInstance final : public engine::Component {
 public:
  uint32_t generation = 0;
  int ownerId = 0;
  int templateIndex = -1;
  bool taken = false;  // taken from its owner and not given back since (nor gathered by ReleaseAll)
};

int KeptTemplate::IndexIn(const Pool& pool, std::string_view name) {
  if (_poolId != pool.GetInstanceID() || _index < 0) {
    _poolId = pool.GetInstanceID();
    _index = pool.FindTemplate(name).index;
  }
  return _index;
}

Pool::Pool() = default;
Pool::~Pool() = default;

void Pool::Init() {
  for (const PoolData& data : SpawnList) Create(data);
}

void Pool::Create(const PoolData& poolData) {
  const std::string& name = poolData.Name();
  if (name.empty() || _poolDictionary.contains(std::string_view(name))) return;
  if (!engine::Templates::Exists(name)) {
    // The views of a later subsystem may not be registered in every build; asking for them gives null.
    engine::Debug::Log("Pool " + gameObject().name() + ": no template named " + name);
    return;
  }
  const int index = static_cast<int>(_pools.size());
  EnginePool::Settings settings;
  settings.create = [this, poolData, index] {
    engine::GameObject* instance = CreateFunc(poolData);
    if (auto* tag = instance ? instance->GetComponent<PooledInstance>() : nullptr) {
      tag->ownerId = GetInstanceID();
      tag->templateIndex = index;
    }
    if (instance) {
      if (_made.size() >= _pruneMadeAt) {
        std::erase_if(_made, [](const engine::Ref<engine::GameObject>& made) { return !made; });
        _pruneMadeAt = std::max<size_t>(64, 2 * _made.size());
      }
      _made.emplace_back(instance);
    }
    return engine::Ref<engine::GameObject>(instance);
  };
  settings.onGet = [this](engine::Ref<engine::GameObject>& r) {
    if (r) GetFunc(*r);
  };
  settings.onRelease = [this](engine::Ref<engine::GameObject>& r) {
    if (r) ReleaseFunc(*r);
  };
  // An instance returned while the idle list is full is of no further use to anyone: drop it rather
  // than keep an unreachable object for the rest of the process.
  settings.onDestroy = [](engine::Ref<engine::GameObject>& r) {
    if (r) engine::Object::Destroy(r.get());
  };
  // The taken set refuses a second return before the engine pool sees it (ReleaseTo), so the engine
  // pool's own check, and the idle flag it would keep on every take and return, would only repeat it.
  settings.collectionCheck = false;
  settings.defaultCapacity = static_cast<size_t>(std::max(0, poolData.Preload));
  settings.maxSize = kMaxIdle;
  _pools.push_back(std::make_unique<EnginePool>(std::move(settings)));
  _poolDictionary.emplace(name, index);
}

bool Pool::HasKey(std::string_view name) const {
  return _poolDictionary.contains(name);
}

Pool::TemplateId Pool::FindTemplate(std::string_view name) const {
  const auto it = _poolDictionary.find(name);
  return it == _poolDictionary.end() ? TemplateId{} : TemplateId{it->second};
}

size_t Pool::IdleCount(std::string_view name) const {
  const TemplateId id = FindTemplate(name);
  return id.IsValid() ? _pools[static_cast<size_t>(id.index)]->CountInactive() : 0;
}

Pool::PooledInstance* Pool::TagOf(const engine::GameObject& instance) {
  return instance.GetComponent<PooledInstance>();
}

Pool::EnginePool* Pool::HomeOf(const engine::GameObject& instance, const PooledInstance* tag) const {
  if (tag && tag->ownerId == GetInstanceID()) return _pools[static_cast<size_t>(tag->templateIndex)].get();
  // Made elsewhere (another pool's instance of a template of the same name): found by its name, as the
  // active set then tells that it was never taken from here.
  const TemplateId id = FindTemplate(instance.name());
  return id.IsValid() ? _pools[static_cast<size_t>(id.index)].get() : nullptr;
}

bool Pool::IsTaken(const engine::GameObject& instance) const {
  const PooledInstance* tag = TagOf(instance);
  return tag && Holds(*tag);
}

bool Pool::HoldsIdle(const engine::GameObject& instance) const {
  const PooledInstance* tag = TagOf(instance);
  return tag && tag->ownerId == GetInstanceID() && !tag->taken && !instance.activeSelf() &&
         !instance.IsDestroyRequested();
}

uint32_t Pool::Generation(const engine::GameObject& instance) {
  const PooledInstance* tag = TagOf(instance);
  return tag ? tag->generation : 0;
}

engine::GameObject* Pool::Take(TemplateId id) {
  if (!id.IsValid() || static_cast<size_t>(id.index) >= _pools.size()) return nullptr;
  EnginePool& enginePool = *_pools[static_cast<size_t>(id.index)];
  // Idle instances destroyed by someone else (with the object they were left under) are skipped; a new
  // instance that could not be made ends the search.
  for (;;) {
    const bool fromIdle = enginePool.CountInactive() > 0;
    engine::Ref<engine::GameObject> instance = enginePool.Get();
    if (instance && !instance->IsDestroyRequested()) return instance.get();
    if (instance) MarkReturned(TagOf(*instance));
    if (!fromIdle) return nullptr;
  }
}

engine::GameObject* Pool::CreateFunc(const PoolData& poolData) {
  const engine::GameObjectTemplate* tmpl = engine::Templates::Find(poolData.Name());
  if (!tmpl) {
    engine::Debug::LogError("Pool: the template " + poolData.Name() + " is no longer registered");
    return nullptr;
  }
  engine::GameObject* instance = engine::Templates::Instantiate(*tmpl, &transform());
  instance->SetName(poolData.Name());
  instance->AddComponent<PooledInstance>();
  return instance;
}

void Pool::GetFunc(engine::GameObject& instance) {
  instance.SetActive(true);
  if (PooledInstance* tag = TagOf(instance)) {
    ++tag->generation;
    MarkTaken(*tag);
  }
}

bool Pool::Holds(const PooledInstance& tag) const {
  return tag.taken && tag.ownerId == GetInstanceID();
}

void Pool::MarkTaken(PooledInstance& tag) {
  if (Holds(tag)) return;
  tag.taken = true;
  ++_takenCount;
}

bool Pool::MarkReturned(PooledInstance* tag) {
  if (!tag || !Holds(*tag)) return false;
  tag->taken = false;
  --_takenCount;
  return true;
}

void Pool::ReleaseFunc(engine::GameObject& instance) {
  instance.SetActive(false);
  instance.transform().SetParent(&transform(), true);
  instance.transform().SetLocalScale(engine::Vector3(1, 1, 1));
  instance.transform().SetLocalPosition(engine::Vector3(0, 0, 0));
}

void Pool::Release(engine::Component* component) {
  if (!component) return;
  engine::GameObject& instance = component->gameObject();
  PooledInstance* tag = TagOf(instance);
  EnginePool* home = HomeOf(instance, tag);
  if (home == nullptr) {
    // Not one of ours: the component passed goes, as the callers of the game expect.
    engine::Object::Destroy(component);
    return;
  }
  ReleaseTo(instance, tag, *home);
}

void Pool::ReleaseObject(engine::GameObject* instance) {
  if (!instance) return;
  PooledInstance* tag = TagOf(*instance);
  EnginePool* home = HomeOf(*instance, tag);
  if (home == nullptr) {
    engine::Object::Destroy(instance);
    return;
  }
  ReleaseTo(*instance, tag, *home);
}

void Pool::ReleaseTo(engine::GameObject& instance, PooledInstance* tag, EnginePool& home) {
  if (!MarkReturned(tag)) return;  // not taken, or already back
  ++tag->generation;
  home.Release(engine::Ref<engine::GameObject>(&instance));
}

void Pool::ReleaseAll() {
  std::vector<engine::Ref<engine::GameObject>> taken;
  taken.reserve(_takenCount);
  for (const engine::Ref<engine::GameObject>& instance : _made) {
    const PooledInstance* tag = instance ? TagOf(*instance) : nullptr;
    if (tag && Holds(*tag)) taken.push_back(instance);
  }
  for (const engine::Ref<engine::GameObject>& instance : taken) {
    if (!instance || instance->IsDestroyRequested()) continue;
    try {
      ReleaseObject(instance.get());
    } catch (const engine::InvalidOperation&) {
    }
  }
  // Whatever is still marked (left out above, or taken by a callback meanwhile) is no longer taken.
  for (const engine::Ref<engine::GameObject>& instance : _made) {
    if (PooledInstance* tag = instance ? TagOf(*instance) : nullptr; tag && Holds(*tag)) tag->taken = false;
  }
  _takenCount = 0;
}
