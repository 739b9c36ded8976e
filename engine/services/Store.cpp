/*
 * Carries a purchase from the request to its callback. Purchase files the callback under a new id
 * and passes the id to the provider; the provider's Confirm or Decline calls answer_, which posts
 * to the queue; the queue is drained in the Update phase, where Answer takes the record out and
 * runs the callback. The map of pending records decides whether an answer still counts.
 */
#include "engine/services/Store.h"

#include "engine/core/Log.h"
#include "engine/services/SandboxStore.h"

namespace engine {
namespace {
constexpr int kDeliveryOrder = -50;
}  // namespace

void StoreProvider::Confirm(PurchaseRequestId requestId, std::string transactionId) const {
  // answer_ is empty before a provider is attached and after it is detached; an answer given then
  // is dropped.
  if (answer_) answer_(requestId, true, std::move(transactionId));
}

void StoreProvider::Decline(PurchaseRequestId requestId, std::string reason) const {
  if (answer_) answer_(requestId, false, std::move(reason));
}

StoreService::StoreService() {
  system_ =
      Engine::Current().Loop().AddSystem(LoopPhase::Update, kDeliveryOrder, [this] { queue_->Drain(); });
}

StoreService::~StoreService() {
  Engine::Current().Loop().RemoveSystem(system_);
  if (provider_) provider_->answer_ = nullptr;
}

StoreProvider& StoreService::Provider() {
  if (!provider_) SetProvider(std::make_unique<SandboxStore>());
  return *provider_;
}

void StoreService::SetProvider(std::unique_ptr<StoreProvider> provider) {
  if (provider_) {
    provider_->answer_ = nullptr;
    // The old store can no longer confirm anything: its open purchases are declined, not left hanging.
    for (const auto& [id, pending] : pending_) {
      // If the old store had already posted an answer, whichever of the two runs first settles the
      // purchase, and the other finds no record and ends in the warning in Answer.
      queue_->Post([this, id = id] { Answer(id, false, "the store was replaced before it answered"); });
    }
  }
  provider_ = std::move(provider);
  if (provider_) Attach(*provider_);
}

void StoreService::Attach(StoreProvider& provider) {
  // Held weakly, so the provider does not keep the queue alive; once the queue is gone the answer
  // is dropped and `this` is not touched.
  std::weak_ptr<MainThreadQueue> weakQueue = queue_;
  // Answers are tied to the provider that gave them: one from a replaced store never arrives here.
  provider.answer_ = [this, weakQueue](PurchaseRequestId id, bool confirmed, std::string detail) {
    if (const auto queue = weakQueue.lock()) {
      queue->Post([this, id, confirmed, detail = std::move(detail)]() mutable {
        Answer(id, confirmed, std::move(detail));
      });
    }
  };
}

PurchaseRequestId StoreService::Purchase(const std::string& productId,
                                         std::function<void(const PurchaseOutcome&)> onDone) {
  const PurchaseRequestId id = next_++;
  // Filed before the store is asked, so IsPending is already true while BeginPurchase runs.
  pending_[id] = Pending{productId, std::move(onDone)};
  if (productId.empty()) {
    queue_->Post([this, id] { Answer(id, false, "no product was named"); });
    return id;
  }
  Provider().BeginPurchase(id, productId);
  return id;
}

void StoreService::Answer(PurchaseRequestId requestId, bool confirmed, std::string detail) {
  const auto it = pending_.find(requestId);
  if (it == pending_.end()) {
    Debug::LogWarning("Store: ignored an answer to purchase " + std::to_string(requestId) +
                      ", which is unknown or answered already");
    return;
  }
  // Taken out of the map before the callback runs: the callback may start another purchase, and
  // this id must no longer count as pending.
  Pending pending = std::move(it->second);
  pending_.erase(it);
  PurchaseOutcome outcome;
  outcome.requestId = requestId;
  outcome.productId = pending.productId;
  outcome.granted = confirmed;
  if (confirmed) {
    // `detail` has two meanings: the transaction id of a confirmed purchase, the reason of a
    // declined one.
    outcome.transactionId = std::move(detail);
    if (provider_) outcome.message = provider_->Note();
  } else {
    outcome.message = std::move(detail);
  }
  if (pending.onDone) pending.onDone(outcome);
}

}  // namespace engine
