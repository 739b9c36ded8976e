/*
 * Carries ad events from a provider to subscribers. An emitted event is posted to the queue, a
 * system in the Update phase drains that queue, and Deliver then calls the handlers registered for
 * the event's type. Handlers therefore run from the loop and not inside the provider's call. The
 * service owns the provider and sets or clears its emit function as providers come and go.
 */
#include "engine/services/RewardedAds.h"

#include <algorithm>

#include "engine/services/SimulatedRewardedAds.h"

namespace engine {
namespace {
// Before component updates, after the simulated provider's clock.
constexpr int kDeliveryOrder = -50;
}  // namespace

const char* RewardedAdEventName(RewardedAdEventType type) {
  switch (type) {
    case RewardedAdEventType::Initialized:
      return "Initialized";
    case RewardedAdEventType::Loaded:
      return "Loaded";
    case RewardedAdEventType::LoadFailed:
      return "LoadFailed";
    case RewardedAdEventType::Displayed:
      return "Displayed";
    case RewardedAdEventType::DisplayFailed:
      return "DisplayFailed";
    case RewardedAdEventType::Clicked:
      return "Clicked";
    case RewardedAdEventType::RevenuePaid:
      return "RevenuePaid";
    case RewardedAdEventType::Hidden:
      return "Hidden";
    case RewardedAdEventType::RewardReceived:
      return "RewardReceived";
  }
  return "Unknown";
}

void RewardedAdProvider::Emit(RewardedAdEvent event) const {
  // Without an attached service the event is dropped.
  if (emit_) emit_(std::move(event));
}

RewardedAdService::RewardedAdService() {
  system_ =
      Engine::Current().Loop().AddSystem(LoopPhase::Update, kDeliveryOrder, [this] { queue_->Drain(); });
}

RewardedAdService::~RewardedAdService() {
  Engine::Current().Loop().RemoveSystem(system_);
  if (provider_) provider_->emit_ = nullptr;
}

RewardedAdProvider& RewardedAdService::Provider() {
  // Also reached after SetProvider(nullptr), so the simulated provider comes back on the next use.
  if (!provider_) SetProvider(std::make_unique<SimulatedRewardedAds>());
  return *provider_;
}

void RewardedAdService::SetProvider(std::unique_ptr<RewardedAdProvider> provider) {
  // Detached before it is replaced, so nothing the old provider emits while being destroyed is
  // queued. Events it had already posted are still delivered.
  if (provider_) provider_->emit_ = nullptr;
  provider_ = std::move(provider);
  if (provider_) Attach(*provider_);
}

void RewardedAdService::Attach(RewardedAdProvider& provider) {
  // The queue, not the service, is captured: a provider thread may still emit while the service goes.
  std::weak_ptr<MainThreadQueue> weakQueue = queue_;
  provider.emit_ = [this, weakQueue](RewardedAdEvent event) {
    if (const auto queue = weakQueue.lock()) {
      queue->Post([this, event = std::move(event)] { Deliver(event); });
    }
  };
}

RewardedAdSubscription RewardedAdService::Subscribe(RewardedAdEventType type,
                                                    std::function<void(const RewardedAdEvent&)> handler) {
  const RewardedAdSubscription id = next_++;
  subscribers_.push_back({id, type, std::move(handler)});
  return id;
}

void RewardedAdService::Unsubscribe(RewardedAdSubscription subscription) {
  // An unknown or already removed id erases nothing.
  std::erase_if(subscribers_, [subscription](const Subscriber& s) { return s.id == subscription; });
}

void RewardedAdService::Deliver(const RewardedAdEvent& event) {
  // A copy: handlers may subscribe or unsubscribe; one removed meanwhile is not called.
  const std::vector<Subscriber> current = subscribers_;
  for (const Subscriber& s : current) {
    if (s.type != event.type) continue;
    // Looked up in the live list for each handler: if A and B listen to the same type and A
    // unsubscribes B, B is skipped in this same delivery. A handler added meanwhile is not in the
    // copy and first sees the next event. The copy also keeps a handler's function alive while it
    // unsubscribes itself.
    const bool still = std::any_of(subscribers_.begin(), subscribers_.end(),
                                   [&s](const Subscriber& other) { return other.id == s.id; });
    if (still && s.handler) s.handler(event);
  }
}

}  // namespace engine
