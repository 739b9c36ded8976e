#include "engine/core/Cancellation.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace detail {

struct CancelState {
  struct Callback {
    uint64_t id;
    std::function<void()> fn;
  };
  bool cancelled = false;
  bool cancelling = false;  // inside Cancel(): a Dispose() then lets the remaining callbacks run
  bool disposed = false;
  uint64_t nextId = 1;
  // Two lists in registration order, whose ids share one counter so that Cancel() can run them
  // together newest first: the registered functions and the embedded hooks.
  std::vector<Callback> callbacks;
  CancellationHook* oldestHook = nullptr;
  CancellationHook* newestHook = nullptr;
  std::vector<CancellationRegistration> parentLinks;

  CancelState() = default;
  CancelState(const CancelState&) = delete;
  CancelState& operator=(const CancelState&) = delete;
  ~CancelState() { DropHooks(); }

  void AddHook(CancellationHook& hook) {
    hook.state_ = this;
    hook.id_ = nextId++;
    hook.older_ = newestHook;
    hook.newer_ = nullptr;
    if (newestHook) {
      newestHook->newer_ = &hook;
    } else {
      oldestHook = &hook;
    }
    newestHook = &hook;
  }
  void RemoveHook(CancellationHook& hook) {
    if (hook.older_) {
      hook.older_->newer_ = hook.newer_;
    } else {
      oldestHook = hook.newer_;
    }
    if (hook.newer_) {
      hook.newer_->older_ = hook.older_;
    } else {
      newestHook = hook.older_;
    }
    hook.state_ = nullptr;
    hook.older_ = hook.newer_ = nullptr;
  }
  void DropHooks() {
    while (newestHook) RemoveHook(*newestHook);
  }

  void Unregister(uint64_t id) {
    for (auto it = callbacks.begin(); it != callbacks.end(); ++it) {
      if (it->id == id) {
        callbacks.erase(it);
        return;
      }
    }
  }

  void Cancel() {
    if (cancelled || disposed) return;
    cancelled = true;
    cancelling = true;
    // Newest first. A callback may register or unregister others (or cancel other sources), so take
    // them one at a time from the back. One that throws is reported and the others still run: each
    // may be a wait that must resume.
    for (;;) {
      const bool haveCallback = !callbacks.empty();
      if (newestHook && (!haveCallback || newestHook->id_ > callbacks.back().id)) {
        CancellationHook& hook = *newestHook;
        RemoveHook(hook);
        try {
          hook.OnCancellationRequested();
        } catch (...) {
          Debug::LogException("Exception in a cancellation callback");
        }
        continue;
      }
      if (!haveCallback) break;
      std::function<void()> fn = std::move(callbacks.back().fn);
      callbacks.pop_back();
      try {
        fn();
      } catch (...) {
        Debug::LogException("Exception in a cancellation callback");
      }
    }
    cancelling = false;
    parentLinks.clear();
  }
};

}  // namespace detail

CancellationRegistration::CancellationRegistration(CancellationRegistration&& o) noexcept
    : state_(std::move(o.state_)), id_(o.id_) {
  o.state_.reset();
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& o) noexcept {
  if (this != &o) {
    Dispose();
    state_ = std::move(o.state_);
    id_ = o.id_;
    o.state_.reset();
  }
  return *this;
}

void CancellationRegistration::Dispose() {
  if (auto s = state_.lock()) s->Unregister(id_);
  state_.reset();
}

bool CancellationToken::IsCancellationRequested() const {
  return state_ && state_->cancelled;
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!state_ || state_->disposed) return {};
  if (state_->cancelled) {
    callback();
    return {};
  }
  const uint64_t id = state_->nextId++;
  state_->callbacks.push_back({id, std::move(callback)});
  return CancellationRegistration(state_, id);
}

void CancellationHook::Register(const CancellationToken& token) {
  Unregister();
  detail::CancelState* const state = token.state_.get();
  if (!state || state->disposed) return;
  if (state->cancelled) {
    OnCancellationRequested();
    return;
  }
  state->AddHook(*this);
}

void CancellationHook::Leave() {
  state_->RemoveHook(*this);
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    std::initializer_list<CancellationToken> tokens) {
  CancellationTokenSource linked;
  std::weak_ptr<detail::CancelState> weak = linked.state_;
  for (const CancellationToken& t : tokens) {
    if (t.IsCancellationRequested()) {
      linked.Cancel();
      break;
    }
    linked.state_->parentLinks.push_back(t.Register([weak] {
      if (auto s = weak.lock()) s->Cancel();
    }));
  }
  return linked;
}

void CancellationTokenSource::Cancel() {
  // Keep the state alive while callbacks run: one of them may drop the last other reference.
  const std::shared_ptr<detail::CancelState> keep = state_;
  keep->Cancel();
}

void CancellationTokenSource::Dispose() {
  state_->disposed = true;
  // Disposed from one of its own callbacks: the cancellation has begun, and the callbacks not yet run
  // (waits among them) still run; Cancel() drops the links when it ends.
  if (state_->cancelling) return;
  state_->parentLinks.clear();
  state_->callbacks.clear();
  state_->DropHooks();
}

bool CancellationTokenSource::IsCancellationRequested() const {
  return state_->cancelled;
}
bool CancellationTokenSource::IsDisposed() const {
  return state_->disposed;
}

}  // namespace engine
