#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Callbacks handed over from anywhere (a provider's thread, or the main thread inside a call) and run
// later on the main thread. Post is thread-safe. Drain runs what was posted before it started; what
// those callbacks post waits for the next Drain, so an answer never re-enters the call that caused it
// and a callback that posts again cannot spin a frame forever. A callback that throws is logged as an
// error and the others still run.
class MainThreadQueue {
 public:
  void Post(std::function<void()> callback);
  void Drain();
  bool Empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine
