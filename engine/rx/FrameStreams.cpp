/*
 * Feeds the frame count from the update loop into an observer list that EveryUpdate hands out as
 * an observable.
 */
#include "engine/rx/FrameStreams.h"

#include "engine/core/Time.h"

namespace engine {

RxFrameService::RxFrameService()
    : frames_(new detail::ObserverList<int64_t>()), loop_(Engine::Current().Loop()) {
  system_ = loop_.AddSystem(LoopPhase::Update, kUpdateOrder,
                            [list = frames_] { list->Notify(Time::frameCount()); });
}

RxFrameService::~RxFrameService() {
  loop_.RemoveSystem(system_);
  // False drops the observers without running their completions; subscribing to the closed list
  // completes at once.
  frames_->Close(false);
}

Observable<int64_t> EveryUpdate() {
  return detail::ObservableOf<int64_t>(Engine::Current().GetService<RxFrameService>().Frames());
}

}  // namespace engine
