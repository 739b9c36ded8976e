#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/rx/ReactiveProperty.h"
#include "framework/Enums.h"
#include "framework/OrderedDictionary.h"
#include "userdata/UserDataBase.h"

// The purchase record of one shop row or one draw button.
class ProductData {
 public:
  ProductData() = default;
  ProductData(int64_t time, int32_t remainCount, int32_t purchaseCount)
      : _time(time), _remainCount(remainCount), _purchaseCount(purchaseCount) {}

  // One purchase: a use of the period's limit (while any is left) and one more in the total.
  void Purchase();
  // Starts the period's limit again from now; the total is kept.
  void Reset(int32_t remain);
  bool IsRemain() const { return _remainCount > 0; }
  // Whether an offer that lasts `time` seconds from its listing still runs now (the last second counts).
  bool CheckTime(int64_t time) const;
  int32_t RemainCount() const { return _remainCount; }
  int32_t PurchaseCount() const { return _purchaseCount; }
  int64_t Time() const { return _time; }

  void WriteJson(JsonConverterHelper::JsonWriter& out) const;
  void PopulateJson(const nlohmann::ordered_json& in);

 private:
  int64_t _time = 0;
  int32_t _remainCount = 0;
  int32_t _purchaseCount = 0;
};

// What the player can buy or draw (file "wv_shp"): a record per listed shop offer and per draw button,
// the draw-reward meter and counters, the two monthly cards (expiry, and the time their daily rewards
// are granted up to) and the number of completed purchases.
class UserDataShop : public UserDataBase {
 public:
  static constexpr const char* kMonthlyCardKey = "CostOnly0300";
  static constexpr const char* kSpecialMonthlyCardKey = "CostOnly0301";
  static constexpr const char* kAdDrawKey = "Draw00000";

  UserDataShop();

  void InitData() override;
  // Lists the unconditional offers, then grants the monthly-card days that fell due and saves.
  void StartData() override;
  // Starts the limits of that period again; on Day also grants the monthly-card days.
  void ResetData(ResetType resetType) override;

  // Lists an offer that is not listed yet.
  void AddProduct(const std::string& key);
  const ProductData* GetProductData(const std::string& key) const;
  ProductData* GetProductData(const std::string& key);
  bool IsAvailable(const std::string& key) const;
  // Lists the offers whose display condition is met (not saved).
  void CheckProductCondition(ProductConditionType condition, const std::string& value);
  // Counts a completed purchase (not saved).
  void Purchase() { ++_totalPurchaseCount; }

  // Whether the draw button has draws left; false (with a warning) when its DrawItem row is missing,
  // and false for a row refused at load.
  bool IsAvailableDraw(const std::string& key);
  bool IsAvailableAD() { return IsAvailableDraw(kAdDrawKey); }
  // Records one use of a draw button (not saved); false (with a warning) when its row is missing.
  bool Draw(const std::string& key);
  bool IsAvailableReward() const;
  // Claims the draw reward when the meter is full; the meter is lowered before anything is granted.
  // Without a reward drop that can roll nothing changes and the answer is false.
  bool GetDrawReward();
  void AddDrawRuleLevel() { ++_drawRuleLevel; }

  // Grants the daily rewards of both cards that fell due, and saves.
  void RewardMonthlyCard();
  void RewardMonthlyCard(int64_t days);
  void RewardSpecialMonthlyCard(int64_t days);
  // Buys a card through the purchase routing; on success extends it, then runs `onComplete` (when given).
  void PurchaseMonthlyCard(std::function<void()> onComplete);
  void PurchaseSpecialMonthlyCard(std::function<void()> onComplete);
  // Extends a card once it is bought.
  void AddMonthlyCard();
  void AddSpecialMonthlyCard();

  int32_t TotalPurchaseCount() const { return _totalPurchaseCount; }
  int32_t DrawCount() const { return _drawCount; }
  int32_t DrawRuleLevel() const { return _drawRuleLevel; }
  const engine::ReadOnlyReactiveProperty<int32_t>& DrawReward() const { return _drawReward; }
  int64_t RemainMonthlyCard() const;
  int64_t RemainSpecialMonthlyCard() const;
  bool IsAvailableMonthlyCard() const { return RemainMonthlyCard() > 0; }
  bool IsAvailableSpecialMonthlyCard() const { return RemainSpecialMonthlyCard() > 0; }
  int64_t MonthlyCardRewardTime() const { return _monthlyCardReward; }
  int64_t SpecialMonthlyCardRewardTime() const { return _specialMonthlyCardReward; }

 protected:
  void WriteJson(JsonConverterHelper::JsonWriter& out) const override;
  void PopulateJson(const nlohmann::ordered_json& in) override;

 private:
  // One card's expiry and rewarded-up-to time, and its daily drop row.
  struct Card {
    int64_t& expiry;
    int64_t& rewardedTo;
    const char* dailyDrop;
  };
  Card MonthlyCard() { return {_monthlyCard, _monthlyCardReward, "MonthlyCard00001"}; }
  Card SpecialMonthlyCard() {
    return {_specialMonthlyCard, _specialMonthlyCardReward, "SpecialMonthlyCard00001"};
  }
  // The whole days of the card that fell due since its rewards were last granted.
  static int64_t DueDays(const Card& card);
  void RewardCard(const Card& card, int64_t days);
  void AddCard(const Card& card);
  void ExtendCard(const Card& card);
  ProductData* DrawRecord(const std::string& key, int32_t limitCnt);

  Tamborel::OrderedDictionary<std::string, ProductData> _productDictionary;
  Tamborel::OrderedDictionary<std::string, ProductData> _drawDictionary;
  engine::ReactiveProperty<int32_t> _drawReward;
  int32_t _drawCount = 0;
  int32_t _drawRuleLevel = 0;
  int64_t _monthlyCard = 0;
  int64_t _specialMonthlyCard = 0;
  int64_t _monthlyCardReward = 0;
  int64_t _specialMonthlyCardReward = 0;
  int32_t _totalPurchaseCount = 0;
};
