/*
 * Answers purchase requests without charging anything. The decision in force when a request
 * arrives either settles it on the spot or parks it in a list, which ApproveHeld or DeclineHeld
 * later empties in one go. Both routes end in the base class's Confirm or Decline, which pass the
 * answer on to the store service.
 */
#include "engine/services/SandboxStore.h"

#include "engine/core/Log.h"

namespace engine {

void SandboxStore::BeginPurchase(PurchaseRequestId requestId, const std::string& productId) {
  const Held purchase{requestId, productId};
  switch (decision_) {
    case Decision::Approve:
      Approve(purchase);
      break;
    case Decision::Decline:
      Refuse(purchase);
      break;
    case Decision::Hold:
      Debug::Log("Sandbox store: purchase of '" + productId + "' waits for a decision (no money is charged)");
      held_.push_back(purchase);
      break;
  }
}

void SandboxStore::ApproveHeld() {
  // Moved out before answering, so a purchase held in the meantime joins a fresh list instead of
  // disturbing this loop.
  auto held = std::move(held_);
  held_.clear();
  for (const Held& purchase : held) Approve(purchase);
}

void SandboxStore::DeclineHeld() {
  auto held = std::move(held_);
  held_.clear();
  for (const Held& purchase : held) Refuse(purchase);
}

void SandboxStore::Approve(const Held& purchase) {
  Debug::Log("Sandbox store: purchase of '" + purchase.productId +
             "' approved (sandbox, no money was charged)");
  // Raised before use, so the ids of one store object run sandbox-1, sandbox-2 and so on.
  Confirm(purchase.requestId, "sandbox-" + std::to_string(++transactions_));
}

void SandboxStore::Refuse(const Held& purchase) {
  Debug::Log("Sandbox store: purchase of '" + purchase.productId + "' declined (sandbox)");
  Decline(purchase.requestId, "declined by the sandbox store");
}

}  // namespace engine
