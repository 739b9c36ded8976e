#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/MainThreadQueue.h"

namespace engine {

using PurchaseRequestId = uint64_t;

// The answer to one purchase of real-money goods.
struct PurchaseOutcome {
  PurchaseRequestId requestId = 0;
  std::string productId;
  bool granted = false;       // true only when the store confirmed this very request
  std::string transactionId;  // the store's, when granted
  std::string message;        // why it was declined, or the store's note
};

// A store that takes real money. It answers each purchase it was given with Confirm or Decline, from
// any thread, at any later time.
class StoreProvider {
 public:
  virtual ~StoreProvider() = default;
  virtual std::string Name() const = 0;
  virtual bool IsSandbox() const = 0;
  // What the UI shows while this store is in use (empty for none).
  virtual std::string Note() const { return {}; }
  virtual void BeginPurchase(PurchaseRequestId requestId, const std::string& productId) = 0;

 protected:
  void Confirm(PurchaseRequestId requestId, std::string transactionId) const;
  void Decline(PurchaseRequestId requestId, std::string reason) const;

 private:
  friend class StoreService;
  std::function<void(PurchaseRequestId, bool, std::string)> answer_;
};

// The current engine's store (SandboxStore unless replaced). A purchase is granted only on the store's
// confirmation of that request: each request is answered exactly once, on the main thread (Update
// phase, before component updates), never inside Purchase itself. A store's answer to a request that is
// unknown or already answered is ignored with a warning; replacing the store declines what it had not
// answered.
class StoreService final : public EngineService {
 public:
  StoreService();
  ~StoreService() override;

  static StoreService& Current() { return Engine::Current().GetService<StoreService>(); }

  StoreProvider& Provider();
  void SetProvider(std::unique_ptr<StoreProvider> provider);

  PurchaseRequestId Purchase(const std::string& productId,
                             std::function<void(const PurchaseOutcome&)> onDone);
  bool IsPending(PurchaseRequestId requestId) const { return pending_.count(requestId) != 0; }
  size_t PendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    std::string productId;
    std::function<void(const PurchaseOutcome&)> onDone;
  };
  void Attach(StoreProvider& provider);
  void Answer(PurchaseRequestId requestId, bool confirmed, std::string detail);

  std::unique_ptr<StoreProvider> provider_;
  std::map<PurchaseRequestId, Pending> pending_;
  PurchaseRequestId next_ = 1;
  std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
  LoopSystemId system_ = 0;
};

}  // namespace engine
