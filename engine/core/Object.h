#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every Ref to it; outlives the object while Refs exist. Single-threaded.
struct LifeBlock {
  Object* object = nullptr;
  uint32_t refs = 0;
};
void ReleaseLife(LifeBlock* block);
}  // namespace detail

// Base of every engine object: a name and an instance id.
class Object {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instanceId_; }
  // True once Destroy was asked for (the object itself goes at the end of the frame).
  bool IsDestroyRequested() const { return destroyRequested_; }

  // Deferred destruction: the object (a GameObject with its children, or a component) goes at the end
  // of the current frame, or after `delaySeconds` of scaled time. Null and repeated calls are ignored.
  static void Destroy(Object* object, float delaySeconds = 0.0f);
  // Immediate destruction, for tools and tests. Do not call it on the object whose method is running,
  // nor on an object above it (which frees it too).
  static void DestroyImmediate(Object* object);

  detail::LifeBlock* Life();

  // What an object is, kept as a byte so the object model's hot paths need no dynamic_cast.
  enum class Kind : uint8_t { Plain, GameObject, Component, Behaviour, Transform };
  Kind kind() const { return kind_; }

 protected:
  friend class ObjectRegistry;
  bool destroyRequested_ = false;
  Kind kind_ = Kind::Plain;

 private:
  std::string name_;
  int instanceId_;
  detail::LifeBlock* life_ = nullptr;
};

// A weak handle to an engine object: tests false once the object is destroyed. This is how anything
// but the owner (scene, parent object) holds on to an engine object past the current call.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}              // NOLINT
  Ref(T* object) { Reset(object); }   // NOLINT: handles are made from raw pointers freely
  Ref(T& object) { Reset(&object); }  // NOLINT
  Ref(const Ref& o) : life_(o.life_), ptr_(o.ptr_) { Acquire(); }
  Ref(Ref&& o) noexcept : life_(std::exchange(o.life_, nullptr)), ptr_(std::exchange(o.ptr_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : life_(o.LifeBlockPtr()), ptr_(o.RawUnchecked()) {  // NOLINT
    Acquire();
  }
  ~Ref() { Release(); }
  Ref& operator=(const Ref& o) {
    if (this != &o) {
      Release();
      life_ = o.life_;
      ptr_ = o.ptr_;
      Acquire();
    }
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      Release();
      life_ = std::exchange(o.life_, nullptr);
      ptr_ = std::exchange(o.ptr_, nullptr);
    }
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Release();
    return *this;
  }

  // The object, or null once it was destroyed.
  T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
  // Asks the cache for the object and its liveness ahead of a walk over many handles. Reads neither,
  // so it is safe on a handle whose object is gone.
  void Prefetch() const {
    __builtin_prefetch(life_);
    __builtin_prefetch(ptr_);
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  template <class U>
  Ref<U> DynamicCast() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  // Same object (or both empty/destroyed).
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  detail::LifeBlock* LifeBlockPtr() const { return life_; }
  T* RawUnchecked() const { return ptr_; }

 private:
  void Reset(T* object) {
    Release();
    if (!object) return;
    auto* mutableObject = const_cast<std::remove_const_t<T>*>(object);
    Object* base = nullptr;
    if constexpr (std::is_convertible_v<T*, const Object*>) {
      base = static_cast<Object*>(mutableObject);
    } else {
      // An interface type: cross-cast to the engine object that implements it.
      base = dynamic_cast<Object*>(mutableObject);
    }
    if (!base) return;
    ptr_ = object;
    life_ = base->Life();
    Acquire();
  }
  void Acquire() {
    if (life_) ++life_->refs;
  }
  void Release() {
    if (life_) detail::ReleaseLife(life_);
    life_ = nullptr;
    ptr_ = nullptr;
  }

  detail::LifeBlock* life_ = nullptr;
  T* ptr_ = nullptr;
};

}  // namespace engine
