/*
 * Takes a shop row from request to reward: check, payment, grant, save, popup and answer. Purchase
 * queues its requests for a single PurchaseAsync loop that runs behind the input block, while
 * IndependentPurchase starts ProcessRequest directly, outside the queue and without the block.
 * ProcessRequest asks Pay for a yes or no and passes it to OnPurchaseResult, which grants the
 * items or reports the failure. _currentRequest also serves as the sign that the loop is running.
 */
#include "app/PurchaseManager.h"

#include <memory>

#include "app/AdsManager.h"
#include "app/ItemDrawResult.h"
#include "app/ItemProcessor.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/services/Store.h"
#include "engine/task/Waits.h"
#include "popups/BaseItemListPopup.h"
#include "popups/PopupManager.h"
#include "tables/TableDropItemData.h"
#include "tables/TableShopData.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TableShop.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataShop.h"

using Tamborel::Table::TableShopData;

const TableShopData* PurchaseRequest::ShopData() const {
  return Tamborel::Table::TableAccess::GetTableShopData(ProductId);
}
const TableShopData* PurchaseResult::ShopData() const {
  return Tamborel::Table::TableAccess::GetTableShopData(ProductId);
}

namespace {

template <class T>
T* Find(engine::IObjectResolver* container) {
  // An empty container and a type it does not provide both come out as null, so callers need one
  // check.
  return container ? container->TryResolve<T>() : nullptr;
}

PopupManager* Popups(engine::IObjectResolver* container) {
  if (PopupManager* p = Find<PopupManager>(container)) return p;
  return PopupManager::Instance();
}

}  // namespace

bool PurchaseManager::Accepts(const std::string& productId) const {
  // A product counts as on offer only with both a table row and a record in the user's shop data.
  if (!Tamborel::Table::TableAccess::GetTableShopData(productId)) return false;
  UserDataShop* shop = Find<UserDataShop>(_container);
  return shop && shop->GetProductData(productId) != nullptr;
}

void PurchaseManager::SetBlock(bool block) const {
  if (PopupManager* popups = Popups(_container)) popups->SetBlock(block);
}

void PurchaseManager::Purchase(const std::string& productId, std::function<void(bool)> onComplete) {
  // A row that is missing or not on offer is refused with an answer, so that no caller waits for ever.
  if (!Accepts(productId)) {
    engine::Debug::LogWarning("PurchaseManager: no product on offer named " + productId);
    if (onComplete) onComplete(false);
    return;
  }
  // Queued before the loop is started, because the loop looks at the queue first and ends when it
  // is empty. A purchase asked for inside another queued one's callback is just added here:
  // _currentRequest is still set, and the running loop picks the new entry up.
  _purchaseRequests.emplace_back(productId, std::move(onComplete));
  if (!_currentRequest) PurchaseAsync().Forget();
}

void PurchaseManager::IndependentPurchase(const std::string& productId,
                                          std::function<void(bool)> onComplete) {
  if (!Accepts(productId)) {
    engine::Debug::LogWarning("PurchaseManager: no product on offer named " + productId);
    if (onComplete) onComplete(false);
    return;
  }
  // _currentRequest stays untouched, so IsBusy does not show this purchase and it can run beside a
  // queued one.
  ProcessRequest(productId, std::move(onComplete)).Forget();
}

engine::Task<> PurchaseManager::PurchaseAsync() {
  // Tested again after each request, since the manager may be destroyed during a payment and its
  // members must not be used after that.
  const engine::Ref<PurchaseManager> self(this);
  SetBlock(true);
  while (self && !_purchaseRequests.empty()) {
    // Moved out first, because pop_front destroys the element.
    PurchaseRequest request = std::move(_purchaseRequests.front());
    _purchaseRequests.pop_front();
    _currentRequest = request;
    // Whatever goes wrong inside one request, the requester hears false once and the queue goes on, so
    // that the input block is always lifted in the end.
    auto answered = std::make_shared<bool>(false);
    // The flag is shared because std::function copies the lambda, and the copies have to agree on
    // whether the requester was told. If a request answers true and then throws while its popup is
    // handled, the false sent below is dropped.
    auto onComplete = [answered, callback = request.OnComplete](bool result) {
      if (*answered) return;
      *answered = true;
      if (callback) callback(result);
    };
    std::string failure;
    try {
      co_await ProcessRequest(request.ProductId, onComplete);
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "unknown error";
    }
    if (!failure.empty()) {
      engine::Debug::LogError("PurchaseManager: " + request.ProductId + " failed: " + failure);
      onComplete(false);
    }
    if (!self) co_return;
  }
  // No wait lies between the loop's last look at the queue and this reset, so a request made on
  // this thread cannot slip in between and be left without a loop.
  _currentRequest.reset();
  SetBlock(false);
}

engine::Task<bool> PurchaseManager::Pay(const TableShopData& row) {
  UserDataDefault* profile = Find<UserDataDefault>(_container);
  const engine::CancellationToken token = destroyCancellationToken();
  switch (row.purchaseType()) {
    case PurchaseType::Free:
      co_return true;
    case PurchaseType::Coin:
      co_return profile && profile->UseResource(ResourceType::Coin, row.price());
    case PurchaseType::DrawConvert:
      co_return profile && profile->UseResource(ResourceType::DrawConvert, row.price());
    case PurchaseType::Gem:
      if (!profile) co_return false;
      co_return co_await profile->UseGem(row.price());
    case PurchaseType::Ads: {
      // Shared with the callback, which may still fire after this coroutine has given up and its
      // frame is gone. An empty optional means no answer yet, which a plain false could not tell
      // from an advert that was not watched.
      auto answer = std::make_shared<std::optional<bool>>();
      AdsManager::Instance()->ShowRewardedAd([answer](bool watched) {
        if (!answer->has_value()) *answer = watched;
      });
      // An advert service that never answers must not hold the shop (and its input block) for ever.
      const double deadline = engine::Time::realtimeSinceStartup() + kAnswerTimeoutMs / 1000.0;
      co_await engine::WaitUntil(
          [answer, deadline] {
            // Ends at whichever comes first; 30000 / 1000.0 gives a limit of 30 seconds. The check
            // after the wait tells the two endings apart.
            return answer->has_value() || engine::Time::realtimeSinceStartup() >= deadline;
          },
          token);
      if (!answer->has_value()) {
        engine::Debug::LogWarning("PurchaseManager: the advert did not answer in time; nothing is granted");
        AdsManager::Instance()->CancelPending();  // the advert's late answer counts for nothing
        co_return false;
      }
      co_return **answer;
    }
    case PurchaseType::Inapp: {
      // Real money: granted only on the store's confirmation of this request. The store answers every
      // request once, so there is no time limit here: a confirmation after one would be paid for and lost.
      auto outcome = std::make_shared<std::optional<bool>>();
      engine::StoreService::Current().Purchase(row.inapp(), [outcome](const engine::PurchaseOutcome& o) {
        *outcome = o.granted;
        if (!o.granted) engine::Debug::Log("PurchaseManager: the store declined: " + o.message);
      });
      co_await engine::WaitUntil([outcome] { return outcome->has_value(); }, token);
      // The first star opens the shared pointer, the second the optional, which holds a value here
      // because the wait ends normally only once the store has answered.
      co_return **outcome;
    }
    default:
      co_return false;
  }
}

// Takes its arguments by value: the coroutine goes on after the caller's statement has ended, when
// references to the caller's strings could dangle.
engine::Task<> PurchaseManager::ProcessRequest(std::string productId, std::function<void(bool)> onComplete) {
  const TableShopData* row = Tamborel::Table::TableAccess::GetTableShopData(productId);
  // A row that is missing counts as unpaid and still goes on to OnPurchaseResult, so that the
  // requester gets its false.
  const bool paid = row ? co_await Pay(*row) : false;
  co_await OnPurchaseResult(PurchaseRequest(productId, std::move(onComplete)),
                            PurchaseResult(productId, paid));
}

engine::Task<> PurchaseManager::OnPurchaseResult(std::optional<PurchaseRequest> request,
                                                 std::optional<PurchaseResult> result) {
  const auto answer = [&request](bool ok) {
    if (request && request->OnComplete) request->OnComplete(ok);
  };
  const TableShopData* row = result ? result->ShopData() : nullptr;
  if (!result || !result->IsSuccess || !row) {
    // The requester hears at once; the half second after it holds back only the end of this task,
    // and with it the next queued request and the lifting of the block.
    answer(false);
    co_await engine::Delay(500, destroyCancellationToken());
    co_return;
  }
  const auto countAndSave = [this, row, &result] {
    UserDataShop* shop = Find<UserDataShop>(_container);
    if (shop) {
      // A row whose purchaseCount is 0 or less leaves its product record alone, but the shop-wide
      // Purchase below is still called for it.
      if (row->purchaseCount() > 0) {
        if (ProductData* record = shop->GetProductData(result->ProductId)) record->Purchase();
      }
      shop->Purchase();
    }
    if (UserDataManager::IsValid()) UserDataManager::Instance()->SaveAllData();
  };
  // A row without items is counted, saved and answered, with no item processing and no popup.
  if (row->item().empty()) {
    countAndSave();
    answer(true);
    co_return;
  }
  ContainItemProcessor processor(*_container);
  // The items and the purchase's count reach the disk in one commit.
  UserDataManager::SaveTogether([&] {
    if (const auto* drop = Tamborel::Table::TableAccess::GetTableDropItemData(row->item())) {
      for (const auto& item : drop->GetAllItemDatas()) {
        if (item.TableItemData) processor.AddItemData(item.TableItemData->Key(), item.Cnt);
      }
    }
    // Runs after the last item has been added and before the save in countAndSave, which is meant
    // to include what was granted.
    processor.OnComplete();
    countAndSave();
  });
  PopupManager* popups = Popups(_container);
  auto model = std::make_shared<BaseItemListPopupModel>();
  if (popups && model->Create({std::any(ItemDrawResult(processor.MergeItemDataList()))}) != nullptr)
    popups->AddWaitPopup(std::make_shared<BaseItemListPopupViewModel>(std::move(model)), false);
  // Answers before the wait on the popup, so the requester is not held up by it. The next queued
  // purchase is: it starts only when that call has finished.
  answer(true);
  if (popups) co_await popups->TryWaitPopup();
}
