#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/task/Task.h"
#include "framework/Singletons.h"

namespace Tamborel::Table {
class TableShopData;
}

// One request for a Shop row.
struct PurchaseRequest {
  std::string ProductId;
  std::function<void(bool)> OnComplete;
  PurchaseRequest(std::string productId, std::function<void(bool)> onComplete)
      : ProductId(std::move(productId)), OnComplete(std::move(onComplete)) {}
  const Tamborel::Table::TableShopData* ShopData() const;
};

struct PurchaseResult {
  std::string ProductId;
  bool IsSuccess = false;
  PurchaseResult(std::string productId, bool isSuccess)
      : ProductId(std::move(productId)), IsSuccess(isSuccess) {}
  const Tamborel::Table::TableShopData* ShopData() const;
};

// The one way a Shop row is bought: it takes the payment the row asks for, grants the row's drop, counts
// the purchase, saves, shows what was received and tells the requester. Queued requests run one after
// another behind the popup input block; real-money rows are granted only on the store's confirmation.
class PurchaseManager : public Tamborel::MonoSingletonWithCreateDontDestory<PurchaseManager>,
                        public engine::IInjectable {
 public:
  // How long a payment that waits for an outside answer (an advert) may take, in real time.
  static constexpr int kAnswerTimeoutMs = 30000;

  void Inject(engine::IObjectResolver& container) override { Initialize(container); }
  void Initialize(engine::IObjectResolver& container);

  void Purchase(const std::string& productId, std::function<void(bool)> onComplete);
  void IndependentPurchase(const std::string& productId, std::function<void(bool)> onComplete);

  engine::Task<> PurchaseAsync();
  engine::Task<> ProcessRequest(std::string productId, std::function<void(bool)> onComplete);
  engine::Task<> OnPurchaseResult(std::optional<PurchaseRequest> request,
                                  std::optional<PurchaseResult> result);

  bool IsBusy() const { return _currentRequest.has_value(); }
  size_t QueuedCount() const { return _purchaseRequests.size(); }

 private:
  bool Accepts(const std::string& productId) const;
  engine::Task<> RunRequest(std::string productId, std::function<void(bool)> onComplete);
  engine::Task<bool> Pay(const Tamborel::Table::TableShopData& row);
  void SetBlock(bool block) const;

  std::deque<PurchaseRequest> _purchaseRequests;
  std::optional<PurchaseRequest> _currentRequest;
  // The scope that injected the manager; empty once it is disposed, and then every request is refused.
  engine::ResolverRef _container;
};
