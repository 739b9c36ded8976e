/*
 * Sends each log message to standard error and then to the registered listeners. Log, LogWarning,
 * LogError and, through LogError, LogException all end in Write, which reads the one LogState that
 * the listener and stderr setters change. That state has no lock, so calls must not overlap across
 * threads.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Listener {
  LogListenerId id;
  // Shared so that copying the listener list copies pointers, not the callables and their
  // captures.
  std::shared_ptr<std::function<void(const LogMessage&)>> fn;
};

struct LogState {
  std::vector<Listener> listeners;
  LogListenerId nextId = 1;
  bool stderrEnabled = true;
  LogType stderrMinimum = LogType::Log;
};

// Built on the first call, so logging works even from another file's static initialiser.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Warning:
      return "warning: ";
    case LogType::Error:
      return "error: ";
    default:
      return "";
  }
}

}  // namespace

void Debug::Write(LogType type, std::string_view text, std::string_view stackHint) {
  LogState& s = State();
  // Relies on LogType's declaration order: with a minimum of Warning, Log is dropped while Warning
  // and Error pass.
  if (s.stderrEnabled && type >= s.stderrMinimum) {
    // The explicit length is needed because a string_view need not end in a null.
    std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(text.size()), text.data());
  }
  if (s.listeners.empty()) return;
  const LogMessage msg{std::string(text), std::string(stackHint), type};
  // Copy: listeners may subscribe or unsubscribe while being called.
  const std::vector<Listener> snapshot = s.listeners;
  // A listener removed during this loop still gets this message, since the snapshot keeps its
  // callable alive; one added gets the next message first.
  for (const Listener& l : snapshot) (*l.fn)(msg);
}

void Debug::LogException(std::string_view context) noexcept {
  std::string text(context);
  try {
    // Rethrows the exception being handled to recover its type. With none in flight, this would
    // end the process.
    throw;
  } catch (const std::exception& e) {
    text += ": ";
    text += e.what();
  } catch (...) {
    text += ": an exception that is not a std::exception";
  }
  // A listener that throws must not turn a reported fault into an escaping one.
  try {
    LogError(text);
  } catch (...) {
    // Printed directly, so neither the mute nor the minimum type applies here.
    std::fprintf(stderr, "error: %s\n", text.c_str());
  }
}

void Debug::Log(std::string_view text, std::string_view stackHint) {
  Write(LogType::Log, text, stackHint);
}
void Debug::LogWarning(std::string_view text, std::string_view stackHint) {
  Write(LogType::Warning, text, stackHint);
}
void Debug::LogError(std::string_view text, std::string_view stackHint) {
  Write(LogType::Error, text, stackHint);
}

LogListenerId Debug::AddListener(std::function<void(const LogMessage&)> listener) {
  LogState& s = State();
  // Ids start at 1 and are not reused, so a stale id removes nothing.
  const LogListenerId id = s.nextId++;
  s.listeners.push_back({id, std::make_shared<std::function<void(const LogMessage&)>>(std::move(listener))});
  return id;
}

void Debug::RemoveListener(LogListenerId id) {
  auto& ls = State().listeners;
  std::erase_if(ls, [id](const Listener& l) { return l.id == id; });
}

void Debug::SetStderrEnabled(bool enabled) {
  State().stderrEnabled = enabled;
}
bool Debug::StderrEnabled() {
  return State().stderrEnabled;
}
void Debug::SetStderrMinimum(LogType lowest) {
  State().stderrMinimum = lowest;
}

}  // namespace engine
