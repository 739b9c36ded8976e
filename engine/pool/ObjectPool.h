#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

// Raised by a pool asked to take back an item that it already holds idle.
class InvalidOperation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A pool of reusable items with hooks. Items are handed out most recently returned first; a new one is
// made by `create` when none is idle. At most `maxSize` items are kept idle: a returned item beyond
// that goes through `onRelease` and then `onDestroy` instead of being kept.
template <class T>
class ObjectPool {
 public:
  struct Settings {
    std::function<T()> create;
    std::function<void(T&)> onGet;
    std::function<void(T&)> onRelease;
    std::function<void(T&)> onDestroy;
    // Refuse (InvalidOperation) a return of an item that is already idle here.
    bool collectionCheck = true;
    // Where an item carries its own idle flag (null when it has none): the pool keeps the flag, and the
    // return check reads it instead of searching the idle list, which a pool of thousands of bullets
    // would do on every return. Items without a flag are searched for as before.
    std::function<bool*(T&)> idleFlag;
    size_t defaultCapacity = 10;
    size_t maxSize = 10000;
  };

  explicit ObjectPool(Settings settings) : settings_(std::move(settings)) {
    if (settings_.maxSize == 0) throw std::invalid_argument("ObjectPool: maxSize must be above 0");
    idle_.reserve(std::min(settings_.defaultCapacity, settings_.maxSize));
  }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  T Get() {
    T item = [&] {
      if (idle_.empty()) {
        ++countAll_;
        return settings_.create();
      }
      T last = std::move(idle_.back());
      idle_.pop_back();
      MarkIdle(last, false);
      return last;
    }();
    if (settings_.onGet) settings_.onGet(item);
    return item;
  }

  void Release(T item) {
    if (settings_.collectionCheck && IsIdle(item))
      throw InvalidOperation("Trying to release an object that has already been released to the pool.");
    if (settings_.onRelease) settings_.onRelease(item);
    if (idle_.size() < settings_.maxSize) {
      MarkIdle(item, true);
      idle_.push_back(std::move(item));
      return;
    }
    --countAll_;
    if (settings_.onDestroy) settings_.onDestroy(item);
  }

  // Drops every idle item through `onDestroy`.
  void Clear() {
    for (T& item : idle_) {
      MarkIdle(item, false);
      if (settings_.onDestroy) settings_.onDestroy(item);
    }
    countAll_ -= idle_.size();
    idle_.clear();
  }

  size_t CountInactive() const { return idle_.size(); }
  // Items made by this pool and not dropped since (idle and handed out).
  size_t CountAll() const { return countAll_; }
  size_t CountActive() const { return countAll_ - idle_.size(); }
  size_t MaxSize() const { return settings_.maxSize; }

 private:
  bool IsIdle(T& item) {
    if (bool* flag = settings_.idleFlag ? settings_.idleFlag(item) : nullptr) return *flag;
    return std::find(idle_.begin(), idle_.end(), item) != idle_.end();
  }
  void MarkIdle(T& item, bool idle) {
    if (bool* flag = settings_.idleFlag ? settings_.idleFlag(item) : nullptr) *flag = idle;
  }

  Settings settings_;
  std::vector<T> idle_;
  size_t countAll_ = 0;
};

}  // namespace engine
