#include "userdata/UserDataShop.h"

#include <algorithm>
#include <vector>

#include "app/ItemProcessor.h"
#include "app/PurchaseManager.h"
#include "engine/core/Log.h"
#include "tables/TableDefineData.h"
#include "tables/TableDrawItemData.h"
#include "tables/TableDropItemData.h"
#include "tables/TableShopData.h"
#include "tables/generated/TableAccess_TableDefine.h"
#include "tables/generated/TableAccess_TableDrawItem.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TableShop.h"
#include "tables/generated/TableItemKeys.h"
#include "userdata/JsonConverterHelper.h"
#include "userdata/SaturatingMath.h"
#include "userdata/UserDataLookup.h"
#include "userdata/UserDataPlanet.h"

using namespace Tamborel::Table;
namespace json = JsonConverterHelper;

namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr int64_t kFirstCardSeconds = 2505600;      // 29 days: the next day start then makes it 30
constexpr int64_t kCardExtensionSeconds = 2592000;  // 30 days

const TableDrawItemData* DrawRow(const std::string& key) {
  const TableDrawItemData* row = TableAccess::GetTableDrawItemData(key);
  if (row == nullptr) engine::Debug::LogWarning("UserDataShop: no DrawItem row \"" + key + "\"; no draw");
  return row;
}

}  // namespace

void ProductData::Purchase() {
  if (_remainCount > 0) --_remainCount;
  ++_purchaseCount;
}

void ProductData::Reset(int32_t remain) {
  _remainCount = remain;
  _time = GameNow();
}

bool ProductData::CheckTime(int64_t time) const {
  return userdata_math::SaturatingAdd(_time, time) >= GameNow();
}

void ProductData::WriteJson(json::JsonWriter& out) const {
  json::Write(out, "T", _time);
  json::Write(out, "RC", _remainCount);
  json::Write(out, "PC", _purchaseCount);
  // Written for readers of the file; loading ignores it.
  json::Write(out, "RemainCount", _remainCount);
}

void ProductData::PopulateJson(const json::Json& in) {
  json::Read(in, "T", _time);
  json::Read(in, "RC", _remainCount);
  json::Read(in, "PC", _purchaseCount);
}

UserDataShop::UserDataShop() {
  _fileName = UserDataManager::FileName(UserDataType::Shop);
}

void UserDataShop::WriteJson(json::JsonWriter& out) const {
  json::Write(out, "PD", _productDictionary);
  json::Write(out, "DD", _drawDictionary);
  json::Write(out, "DR", _drawReward);
  json::Write(out, "DC", _drawCount);
  json::Write(out, "DRL", _drawRuleLevel);
  json::Write(out, "MC", _monthlyCard);
  json::Write(out, "SMC", _specialMonthlyCard);
  json::Write(out, "MCR", _monthlyCardReward);
  json::Write(out, "SMCR", _specialMonthlyCardReward);
  json::Write(out, "TPC", _totalPurchaseCount);
}

void UserDataShop::PopulateJson(const json::Json& in) {
  json::Read(in, "PD", _productDictionary);
  json::Read(in, "DD", _drawDictionary);
  json::Read(in, "DR", _drawReward);
  json::Read(in, "DC", _drawCount);
  json::Read(in, "DRL", _drawRuleLevel);
  json::Read(in, "MC", _monthlyCard);
  json::Read(in, "SMC", _specialMonthlyCard);
  json::Read(in, "MCR", _monthlyCardReward);
  json::Read(in, "SMCR", _specialMonthlyCardReward);
  json::Read(in, "TPC", _totalPurchaseCount);
}

void UserDataShop::InitData() {
  SetTableData();
  _productDictionary.clear();
  _drawDictionary.clear();
  _drawReward.SetValue(0);
  _drawCount = 0;
  _drawRuleLevel = 0;
  _monthlyCard = 0;
  _specialMonthlyCard = 0;
  _monthlyCardReward = 0;
  _specialMonthlyCardReward = 0;
  _totalPurchaseCount = 0;
}

void UserDataShop::StartData() {
  if (const auto* rows = TableAccess::GetTableShopDictionary()) {
    for (const auto& [key, row] : *rows) {
      if (!_productDictionary.contains(key) && row.displayCondition() == ProductConditionType::None) {
        AddProduct(key);
      }
    }
  }
  RewardMonthlyCard();
}

void UserDataShop::ResetData(ResetType resetType) {
  std::vector<std::string> gone;
  for (auto& [key, product] : _productDictionary) {
    const TableShopData* row = TableAccess::GetTableShopData(key);
    if (row == nullptr) {
      gone.push_back(key);
    } else if (row->resetType() == resetType) {
      product.Reset(row->purchaseCount());
    }
  }
  for (const std::string& key : gone) _productDictionary.erase(key);
  // A draw record whose row is gone keeps its counts; nothing reads it any more.
  for (auto& [key, record] : _drawDictionary) {
    const TableDrawItemData* row = TableAccess::GetTableDrawItemData(key);
    if (row != nullptr && row->resetType() == resetType) record.Reset(row->limitCnt());
  }
  if (resetType == ResetType::Day) RewardMonthlyCard();
}

void UserDataShop::AddProduct(const std::string& key) {
  const TableShopData* row = TableAccess::GetTableShopData(key);
  if (row == nullptr) {
    engine::Debug::LogWarning("UserDataShop: no Shop row \"" + key + "\" to list");
    return;
  }
  _productDictionary.try_emplace(key, GameNow(), row->purchaseCount(), 0);
}

const ProductData* UserDataShop::GetProductData(const std::string& key) const {
  return _productDictionary.TryGet(key);
}

ProductData* UserDataShop::GetProductData(const std::string& key) {
  return _productDictionary.TryGet(key);
}

bool UserDataShop::IsAvailable(const std::string& key) const {
  const ProductData* product = _productDictionary.TryGet(key);
  const TableShopData* row = TableAccess::GetTableShopData(key);
  if (product == nullptr || row == nullptr) return false;
  if (row->purchaseCount() > 0 && product->RemainCount() <= 0) return false;
  if (row->time() > 0 && !product->CheckTime(row->time())) return false;
  return true;
}

void UserDataShop::CheckProductCondition(ProductConditionType condition, const std::string& value) {
  const auto* rows = TableAccess::GetTableShopDictionary();
  if (rows == nullptr) return;
  for (const auto& [key, row] : *rows) {
    if (!_productDictionary.contains(key) && row.displayCondition() == condition &&
        row.displayValue() == value && row.shopType() != ShopType::InstantPop) {
      AddProduct(key);
    }
  }
}

ProductData* UserDataShop::DrawRecord(const std::string& key, int32_t limitCnt) {
  return &_drawDictionary.try_emplace(key, GameNow(), limitCnt, 0).first->second;
}

bool UserDataShop::IsAvailableDraw(const std::string& key) {
  const TableDrawItemData* row = DrawRow(key);
  // A row refused at load never draws, so its button never shows.
  if (row == nullptr || !row->IsDrawable()) return false;
  const ProductData* record = DrawRecord(key, row->limitCnt());
  return !(row->limitCnt() > 0 && record->RemainCount() < 1);
}

bool UserDataShop::Draw(const std::string& key) {
  const TableDrawItemData* row = DrawRow(key);
  if (row == nullptr) return false;
  ProductData* record = DrawRecord(key, row->limitCnt());
  _drawReward.SetValue(_drawReward.Value() + row->drawCnt());
  _drawCount += row->drawCnt();
  record->Purchase();
  return true;
}

namespace {

// The meter's threshold; 0 when the row is missing or unusable (the reward is then never due).
int DrawRewardThreshold() {
  const TableDefineData* row = TableAccess::GetTableDefineData(TableItemKeys::DRAW_REWARD_DATA);
  if (row == nullptr || row->val().empty()) return 0;
  return std::max(0, row->IntValue());
}

}  // namespace

bool UserDataShop::IsAvailableReward() const {
  const int threshold = DrawRewardThreshold();
  // A threshold of 0 would hand the reward out on every call.
  return threshold > 0 && _drawReward.Value() >= threshold;
}

bool UserDataShop::GetDrawReward() {
  // Claims are made once the game is set up: without the scope nothing could be granted.
  engine::IObjectResolver* const container = _container.get();
  if (container == nullptr || !IsAvailableReward()) return false;
  const TableDefineData* row = TableAccess::GetTableDefineData(TableItemKeys::DRAW_REWARD_DATA);
  const TableDropItemData* drop =
      row != nullptr && !row->strVal().empty() ? TableAccess::GetTableDropItemData(row->StrValue()) : nullptr;
  // Without a reward to give the meter keeps its count, so nothing the player filled is lost.
  if (drop == nullptr || !drop->CanRoll()) {
    engine::Debug::LogWarning(
        "UserDataShop: DRAW_REWARD_DATA names no DropItem row that can roll; nothing granted");
    return false;
  }
  UserDataManager::SaveTogether([&] {
    // The meter is lowered first, and the meter and the reward reach the disk in one commit.
    _drawReward.SetValue(_drawReward.Value() - DrawRewardThreshold());
    ItemProcessor processor(*container);
    for (const ItemData& item : drop->GetDropItem(1)) {
      if (item.TableItemData != nullptr) processor.AddItemData(item.TableItemData->Key(), item.Cnt);
    }
    processor.PopupEnd(true);
  });
  return true;
}

// --- monthly cards ---

int64_t UserDataShop::RemainMonthlyCard() const {
  return userdata_math::SaturatingSub(_monthlyCard, GameNow());
}

int64_t UserDataShop::RemainSpecialMonthlyCard() const {
  return userdata_math::SaturatingSub(_specialMonthlyCard, GameNow());
}

int64_t UserDataShop::DueDays(const Card& card) {
  if (card.rewardedTo >= card.expiry) return 0;
  // A clock set back (now before the rewarded-up-to time) makes no days due, never a negative count.
  return std::max<int64_t>(
      0, userdata_math::SaturatingSub(std::min(card.expiry, GameNow()), card.rewardedTo) / kDaySeconds);
}

void UserDataShop::RewardMonthlyCard() {
  // The paid days and their rewards reach the disk in one commit.
  UserDataManager::SaveTogether([this] {
    if (const int64_t days = DueDays(MonthlyCard()); days > 0) RewardMonthlyCard(days);
    if (const int64_t days = DueDays(SpecialMonthlyCard()); days > 0) RewardSpecialMonthlyCard(days);
    SaveData();
  });
}

void UserDataShop::RewardMonthlyCard(int64_t days) {
  RewardCard(MonthlyCard(), days);
}

void UserDataShop::RewardSpecialMonthlyCard(int64_t days) {
  RewardCard(SpecialMonthlyCard(), days);
}

void UserDataShop::RewardCard(const Card& card, int64_t days) {
  engine::IObjectResolver* const container = _container.get();
  if (days <= 0 || container == nullptr) return;
  // The days are marked granted before the grant, and both reach the disk in one commit.
  UserDataManager::SaveTogether([&] {
    card.rewardedTo += days * kDaySeconds;
    const TableDropItemData* drop = TableAccess::GetTableDropItemData(card.dailyDrop);
    if (drop == nullptr) {
      engine::Debug::LogWarning(std::string("UserDataShop: no DropItem row \"") + card.dailyDrop +
                                "\" for the monthly card's daily reward");
      return;
    }
    ItemProcessor processor(*container);
    for (const ItemData& item : drop->GetAllItemDatas()) {
      if (item.TableItemData == nullptr) continue;
      const int64_t count = static_cast<int64_t>(item.Cnt) * days;
      processor.AddItemData(item.TableItemData->Key(),
                            static_cast<int32_t>(std::clamp<int64_t>(count, INT32_MIN, INT32_MAX)));
    }
    processor.WaitPopup(true);
  });
}

namespace {

// The answer of a card's purchase may come frames later, so the shop is looked up again then rather
// than held.
void PurchaseCard(const char* productId, void (UserDataShop::*extend)(), std::function<void()> onComplete) {
  PurchaseManager::Instance()->Purchase(
      productId, [extend, onComplete = std::move(onComplete)](bool success) {
        if (!success || !UserDataManager::IsValid()) return;
        if (const auto shop = UserDataManager::Instance()->GetUserData<UserDataShop>(UserDataType::Shop))
          ((*shop).*extend)();
        if (onComplete) onComplete();
      });
}

}  // namespace

void UserDataShop::PurchaseMonthlyCard(std::function<void()> onComplete) {
  PurchaseCard(kMonthlyCardKey, &UserDataShop::AddMonthlyCard, std::move(onComplete));
}

void UserDataShop::PurchaseSpecialMonthlyCard(std::function<void()> onComplete) {
  PurchaseCard(kSpecialMonthlyCardKey, &UserDataShop::AddSpecialMonthlyCard, std::move(onComplete));
}

void UserDataShop::AddMonthlyCard() {
  AddCard(MonthlyCard());
}

void UserDataShop::AddSpecialMonthlyCard() {
  AddCard(SpecialMonthlyCard());
}

void UserDataShop::AddCard(const Card& card) {
  // The card, the planet's card state and the first day's reward reach the disk in one commit.
  UserDataManager::SaveTogether([&] { ExtendCard(card); });
}

void UserDataShop::ExtendCard(const Card& card) {
  const int64_t now = GameNow();
  const bool running = card.expiry > now;
  const int64_t rewardedBefore = card.rewardedTo;
  card.expiry = card.expiry < now ? userdata_math::SaturatingAdd(now, kFirstCardSeconds)
                                  : userdata_math::SaturatingAdd(card.expiry, kCardExtensionSeconds);
  card.expiry = TimeManager::Instance()->NextDayOffset(card.expiry);
  if (UserDataPlanet* planet = FindUserData<UserDataPlanet>(_container)) planet->SetMonthlyCard();
  if (!running) RewardCard(card, 1);
  // The rewards run from today on; a clock set back must not move them back over days already paid.
  card.rewardedTo = std::max(rewardedBefore, TimeManager::Instance()->TodayStartTime());
  SaveData();
}
