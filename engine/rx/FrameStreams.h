#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ObserverList.h"
#include "engine/rx/ValueEquals.h"

namespace engine {

// The per-engine heart of the frame streams: one observer list notified once per frame, in the update
// phase after the component updates (order 50) and before the tasks waiting on that phase (order 100).
class RxFrameService final : public EngineService {
 public:
  static constexpr int kUpdateOrder = 50;

  RxFrameService();
  ~RxFrameService() override;

  const detail::ListPtr<detail::ObserverList<int64_t>>& Frames() const { return frames_; }

 private:
  detail::ListPtr<detail::ObserverList<int64_t>> frames_;
  PlayerLoop& loop_;  // outlives the services of its engine
  LoopSystemId system_ = 0;
};

// Emits the frame count once per frame (update phase), from the next sampled frame on.
Observable<int64_t> EveryUpdate();

// Samples `selector(source)` once per frame (update phase) and emits it at subscription and then
// whenever it differs from the last emitted value (ValueEquals). Completes when the engine object
// `source` is destroyed (at subscription when it already is).
template <class S, class F>
auto ObserveEveryValueChanged(Ref<S> source, F selector) {
  using R = std::decay_t<std::invoke_result_t<F&, S&>>;
  return Observable<R>([source = std::move(source), selector = std::move(selector)](
                           std::function<void(const R&)> next, std::function<void()> done) {
    S* const target = source.get();
    if (!target) {
      if (done) done();
      return Subscription();
    }
    // The whole state of the observer, held by value in the closure the frame list calls, so a
    // frame's call reads that closure and the source, nothing in between.
    struct Watch {
      Ref<S> source;
      F selector;
      std::function<void(const R&)> next;
      std::function<void()> done;
      R last;
      detail::ObserverList<int64_t>* list;  // owns this closure, so outlives it
      uint64_t id;
      bool ended = false;

      void operator()(const int64_t&) {
        if (ended) return;
        S* const alive = source.get();
        if (!alive) {
          ended = true;
          list->Remove(id);  // inside the frame's notification: only marked, this closure lives on
          if (done) done();
          return;
        }
        R current = selector(*alive);
        if (ValueEquals<R>()(last, current)) return;
        last = std::move(current);
        next(last);
      }
    };
    F select = selector;
    R first = select(*target);
    next(first);
    if (!source) {
      if (done) done();
      return Subscription();
    }
    const auto& frames = Engine::Current().GetService<RxFrameService>().Frames();
    detail::ObserverList<int64_t>* const list = frames.get();
    const uint64_t id = list->AddMadeWithId(
        [&](uint64_t newId) {
          return Watch{source, std::move(select), std::move(next), std::move(done), std::move(first), list,
                       newId};
        },
        {});
    return Subscription(list, id);
  });
}

template <class S, class F>
auto ObserveEveryValueChanged(S& source, F selector) {
  return ObserveEveryValueChanged(Ref<S>(source), std::move(selector));
}

}  // namespace engine
