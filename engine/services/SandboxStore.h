#pragma once
#include <string>
#include <vector>

#include "engine/services/Store.h"

namespace engine {

// The desktop's store: no money changes hands. It says so in every message and in its note. By default
// it approves each purchase; tests and the developer console can make it decline, or hold purchases
// until they are approved or declined by hand.
class SandboxStore final : public StoreProvider {
 public:
  enum class Decision { Approve, Decline, Hold };

  std::string Name() const override { return "sandbox store"; }
  bool IsSandbox() const override { return true; }
  std::string Note() const override { return "Sandbox store: purchases are simulated, no money is charged"; }
  void BeginPurchase(PurchaseRequestId requestId, const std::string& productId) override;

  void SetDecision(Decision decision) { decision_ = decision; }
  size_t HeldCount() const { return held_.size(); }
  void ApproveHeld();
  void DeclineHeld();

 private:
  struct Held {
    PurchaseRequestId requestId;
    std::string productId;
  };
  void Approve(const Held& purchase);
  void Refuse(const Held& purchase);

  Decision decision_ = Decision::Approve;
  std::vector<Held> held_;
  uint64_t transactions_ = 0;
};

}  // namespace engine
