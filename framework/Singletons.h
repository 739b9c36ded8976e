#pragma once
// The singleton bases of the managers. Each base is parameterised by the derived class, so every
// concrete manager has its own registration. The component bases live on engine objects; their
// registration is a weak handle, so a destroyed component counts as absent.
//
// A derived class that overrides Awake, OnDestroy or OnApplicationQuit must call the base version:
// registration and survival across scene loads happen only there.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/res/Resources.h"
#include "framework/TypeName.h"

namespace Tamborel {

namespace singleton_detail {

template <class T>
T* FindInScenes() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  return engine::FindObjectOfType<T>();
}

template <class T>
T* CreateHolder() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  engine::GameObject* holder = engine::GameObject::Create("Singleton of " + FullTypeName<T>());
  return holder->AddComponent<T>();
}

}  // namespace singleton_detail

// A scene-placed singleton: found in the loaded scenes, never created.
template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  // The registered component, else the first active one in the loaded scenes (then registered);
  // null when there is none. Valid for the current call; hold an engine::Ref to keep it.
  static T* Instance() {
    if (!InInstance()) InInstance() = singleton_detail::FindInScenes<T>();
    return InInstance().get();
  }
  static bool IsValid() { return Instance() != nullptr; }

 protected:
  void Awake() override {
    if (!InInstance()) InInstance() = static_cast<T*>(this);
  }
  // Any copy being destroyed empties the registration, also one that never registered.
  void OnDestroy() override { InInstance() = nullptr; }

  static engine::Ref<T>& InInstance() {
    static engine::Ref<T> instance;
    return instance;
  }
};

// A scene-placed singleton whose registered object survives scene loads; emptied on quit.
template <class T>
class MonoSingletonDontDestory : public MonoSingleton<T> {
 protected:
  void Awake() override {
    MonoSingleton<T>::Awake();
    if (T* registered = MonoSingleton<T>::InInstance().get()) registered->gameObject().DontDestroyOnLoad();
  }
  void OnApplicationQuit() override { MonoSingleton<T>::InInstance() = nullptr; }
};

// A singleton created on demand as an object named "Singleton of <type>" when none is in the scenes.
template <class T>
class MonoSingletonWithCreate : public engine::Behaviour {
 public:
  static T* Instance() {
    if (!InInstance()) {
      T* found = singleton_detail::FindInScenes<T>();
      if (!found) found = singleton_detail::CreateHolder<T>();
      InInstance() = found;
    }
    return InInstance().get();
  }
  // Reads the registration only: neither searches nor creates.
  static bool IsValid() { return static_cast<bool>(InInstance()); }

 protected:
  void Awake() override {
    if (!InInstance()) InInstance() = static_cast<T*>(this);
  }
  void OnDestroy() override { InInstance() = nullptr; }

  static engine::Ref<T>& InInstance() {
    static engine::Ref<T> instance;
    return instance;
  }
};

// The process-wide managers: created on demand, surviving scene loads, emptied on quit.
template <class T>
class MonoSingletonWithCreateDontDestory : public MonoSingletonWithCreate<T> {
 protected:
  void Awake() override {
    MonoSingletonWithCreate<T>::Awake();
    if (T* registered = MonoSingletonWithCreate<T>::InInstance().get())
      registered->gameObject().DontDestroyOnLoad();
  }
  void OnApplicationQuit() override { MonoSingletonWithCreate<T>::InInstance() = nullptr; }
};

// A data asset loaded from the resources by its short type name on first use.
template <class T>
class ScriptableObjectSingleton {
 public:
  virtual ~ScriptableObjectSingleton() = default;

  // Loads the asset when it is not there yet (logging an error while it is missing).
  static T* Instance() {
    if (!instance()) {
      instance() = Load();
      if (instance()) {
        instance()->OnCreated();
      } else {
        engine::Debug::LogError("ScriptableObjectSingleton Is Null // Name + " + ShortTypeName<T>());
      }
    }
    return instance().get();
  }
  // Loads again to see whether the asset exists; keeps nothing and calls no hook.
  static bool IsValid() { return Load() != nullptr; }

  // How the asset of T is loaded by name. Without one set here the engine's resources load it, when they
  // have a loader for T (otherwise nothing is loaded and only the missing-asset error above is logged).
  using Loader = std::function<std::shared_ptr<T>(const std::string& name)>;
  static void SetLoader(Loader loader) { LoaderSlot() = std::move(loader); }
  // Forgets the loaded asset (the next Instance loads again). For tests and asset reloads.
  static void ResetInstance() { instance() = nullptr; }

 protected:
  virtual void OnCreated() {}

 private:
  static std::shared_ptr<T> Load() {
    const Loader& loader = LoaderSlot();
    if (loader) return loader(ShortTypeName<T>());
    if (engine::Engine::HasCurrent() && engine::Resources::HasLoader<T>())
      return engine::Resources::Load<T>(ShortTypeName<T>());
    return nullptr;
  }
  static std::shared_ptr<T>& instance() {
    static std::shared_ptr<T> loaded;
    return loaded;
  }
  static Loader& LoaderSlot() {
    static Loader loader;
    return loader;
  }
};

// A plain singleton made on first use with its parameterless constructor.
template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;
  static std::shared_ptr<T> Instance() {
    if (!InInstance()) InInstance() = std::make_shared<T>();
    return InInstance();
  }
  static bool IsValid() { return InInstance() != nullptr; }
  // Empties the registration of T, whichever object it is called on; the next Instance makes a new T.
  // Holders of the old instance keep it alive.
  virtual void Clear() { InInstance() = nullptr; }

 protected:
  static std::shared_ptr<T>& InInstance() {
    static std::shared_ptr<T> instance;
    return instance;
  }
};

// A plain singleton that registers the first T constructed and never creates one.
template <class T>
class SingletonDontCreate {
 public:
  SingletonDontCreate() {
    if (InInstance() == nullptr) InInstance() = this;
  }
  // A destroyed instance unregisters itself, so the registration never points at a dead object.
  virtual ~SingletonDontCreate() {
    if (InInstance() == this) InInstance() = nullptr;
  }
  SingletonDontCreate(const SingletonDontCreate&) : SingletonDontCreate() {}
  SingletonDontCreate& operator=(const SingletonDontCreate&) { return *this; }

  static T* Instance() { return static_cast<T*>(InInstance()); }
  static bool IsValid() { return InInstance() != nullptr; }
  virtual void Clear() { InInstance() = nullptr; }

 private:
  // Kept as the base pointer: during construction and destruction the object is not yet (or no
  // longer) a T.
  static SingletonDontCreate*& InInstance() {
    static SingletonDontCreate* instance = nullptr;
    return instance;
  }
};

}  // namespace Tamborel
