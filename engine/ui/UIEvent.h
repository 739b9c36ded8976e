#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order added. AddListener returns an id for RemoveListener; a
// listener added or removed while the event runs takes effect from the next invocation.
template <class... Args>
class UIEvent {
 public:
  using ListenerId = uint64_t;
  ListenerId AddListener(std::function<void(Args...)> fn) {
    listeners_.push_back({++next_, std::move(fn)});
    return next_;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    const auto copy = listeners_;
    for (const auto& e : copy) e.fn(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    std::function<void(Args...)> fn;
  };
  std::vector<Entry> listeners_;
  ListenerId next_ = 0;
};

}  // namespace engine
