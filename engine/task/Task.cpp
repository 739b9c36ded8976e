#include "engine/task/Task.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/task/TaskScheduler.h"

namespace engine {

namespace {

void LogUnobserved(std::exception_ptr error) {
  std::string text = "Unobserved exception in a task: ";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    text += e.what();
  } catch (...) {
    text += "(not a std::exception)";
  }
  Debug::LogError(text);
}

UnobservedExceptionHandler& Handler() {
  static UnobservedExceptionHandler handler = LogUnobserved;
  return handler;
}

}  // namespace

UnobservedExceptionHandler SetUnobservedExceptionHandler(UnobservedExceptionHandler handler) {
  UnobservedExceptionHandler previous = std::move(Handler());
  Handler() = handler ? std::move(handler) : UnobservedExceptionHandler(LogUnobserved);
  return previous;
}

bool IsCancellation(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceled&) {
    return true;
  } catch (...) {
    return false;
  }
}

void ReportUnobservedException(std::exception_ptr error) {
  if (!error || IsCancellation(error)) return;
  // The handler runs from the scheduler or a destructor: nothing may escape it.
  try {
    const UnobservedExceptionHandler handler = Handler();
    handler(error);
  } catch (...) {
    LogUnobserved(std::current_exception());
  }
}

namespace detail {

void ReleaseTask(TaskPromiseBase& p) noexcept {
  if (p.self.done()) {
    if (!p.observed) ReportUnobservedException(p.exception);
    p.self.destroy();
    return;
  }
  p.continuation = nullptr;  // whoever awaited it is letting go
  p.detached = true;
  // Without its engine (gone, shutting down, or never there) nothing would resume it: end it now.
  if (!p.tracker || p.tracker->ShuttingDown()) p.self.destroy();
}

void FinishDetachedTask(TaskPromiseBase& p) noexcept {
  ReportUnobservedException(p.exception);
}

void TrackTask(TaskPromiseBase& p) noexcept {
  if (TaskScheduler* const scheduler = TaskScheduler::Find()) scheduler->Track(p);
}

void UntrackTask(TaskPromiseBase& p) noexcept {
  p.tracker->Untrack(p);
}

}  // namespace detail

}  // namespace engine
