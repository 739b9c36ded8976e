/*
 * Collects callbacks under a mutex and runs them in posting order, a batch per Drain.
 */
#include "engine/services/MainThreadQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> callback) {
  const std::lock_guard lock(mutex_);
  pending_.push_back(std::move(callback));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    const std::lock_guard lock(mutex_);
    // Taking the batch under the lock and running it after the lock is released lets a callback
    // call Post, which would otherwise lock the same non-recursive mutex twice.
    batch.swap(pending_);
  }
  for (auto& callback : batch) {
    try {
      if (callback) callback();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("A device service callback failed: ") + e.what());
    } catch (...) {
      Debug::LogError("A device service callback failed with an unknown exception");
    }
  }
}

bool MainThreadQueue::Empty() const {
  const std::lock_guard lock(mutex_);
  return pending_.empty();
}

}  // namespace engine
