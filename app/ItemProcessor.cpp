/*
 * Turns an item key and a count into changes to the user data in memory, recording what was
 * granted and queueing popups on the way. AddItemData enters AddItemDataAt at depth 0; a draw box
 * goes on to OpenDrawBox, which calls AddItemDataAt again one level deeper for its rolled items.
 * Direct grants at any depth land in the one shared _itemDataList, from which the list popups are
 * built. The closing calls copy that list into a popup, then clear it, then save, so the grants
 * must come before them.
 */
#include "app/ItemProcessor.h"

#include <algorithm>
#include <any>
#include <functional>

#include "app/ItemDrawResult.h"
#include "app/WVUtil.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "framework/EnumTable.h"
#include "popups/BaseItemListPopup.h"
#include "popups/DrawItemListPopup.h"
#include "popups/PopupManager.h"
#include "popups/UnlockItemPopup.h"
#include "tables/TableDropItemData.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TableItem.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataLookup.h"
#include "userdata/UserDataManager.h"

using Tamborel::Table::ItemData;
using Tamborel::Table::TableItemData;
namespace TableAccess = Tamborel::Table::TableAccess;

namespace {

// Draw boxes that roll draw boxes nest; a box that (through its rolls) keeps giving itself stops here.
constexpr int kMaxDrawBoxDepth = 8;

void Warn(const std::string& text) {
  engine::Debug::LogWarning("ItemProcessor: " + text);
}

// A scope without the user data that an item belongs to (a grant made before the game is set up).
std::nullopt_t NoUserData(const std::string& itemKey) {
  // Returning nullopt lets a case of the switch log and leave in one statement, before anything is
  // changed or recorded.
  engine::Debug::LogError("ItemProcessor: no user data to grant \"" + itemKey + "\" into; nothing granted");
  return std::nullopt;
}

}  // namespace

// Either lookup may give null. That is accepted here, and AddItemDataAt checks the pointer it
// needs before it changes anything.
ItemProcessor::ItemProcessor(engine::IObjectResolver& container)
    : _container(container),
      _userDataDefault(FindUserData<UserDataDefault>(&container)),
      _userDataItem(FindUserData<UserDataItem>(&container)) {}

std::optional<ItemData> ItemProcessor::AddItemData(const std::string& itemKey, int32_t count,
                                                   std::optional<std::vector<ItemData>> addItemDatas,
                                                   std::optional<std::vector<ItemData>> specialItemDatas) {
  return AddItemDataAt(itemKey, count, std::move(addItemDatas), std::move(specialItemDatas), 0);
}

// Grants one row at the given nesting depth. The refusals return before the push at the end, so
// _itemDataList gets an entry only after the user data was called. The two optional lists matter
// to a draw box alone; the other types ignore them.
std::optional<ItemData> ItemProcessor::AddItemDataAt(const std::string& itemKey, int32_t count,
                                                     std::optional<std::vector<ItemData>> addItemDatas,
                                                     std::optional<std::vector<ItemData>> specialItemDatas,
                                                     int depth) {
  const TableItemData* row = TableAccess::GetTableItemData(itemKey);
  if (row == nullptr) {
    Warn("no Item row \"" + itemKey + "\"; nothing granted");
    return std::nullopt;
  }
  std::optional<ItemData> entry;
  switch (row->itemType()) {
    case ItemType::Resource: {
      // The argument is the Item row's key, while the row's own itemKey holds the name of a
      // ResourceType. A name that parses to None is refused like one that does not parse.
      const std::optional<ResourceType> type = Tamborel::TryParseEnum<ResourceType>(row->itemKey());
      if (!type || *type == ResourceType::None) {
        Warn("the Item row \"" + itemKey + "\" names no resource (\"" + row->itemKey() +
             "\"); nothing granted");
        return std::nullopt;
      }
      if (_userDataDefault == nullptr) return NoUserData(itemKey);
      _userDataDefault->AddResource(*type, count);
      entry = ItemData(row, count, 0);
      break;
    }
    case ItemType::Unit: {
      if (_userDataItem == nullptr) return NoUserData(itemKey);
      int converted = 0;
      // Units are granted singly because each copy gets its own answer. A negative answer queues
      // an unlock popup, and the others add up as the converted amount: count 3 with answers -1,
      // 10 and 10 queues one popup and records count 3 with 20 converted.
      for (int32_t i = 0; i < count; ++i) {
        const int answer = _userDataItem->GrantShooter(row->itemKey());
        if (answer < 0) {
          QueueUnlockPopup(ItemData(row, count, 0));
        } else {
          converted += answer;
        }
      }
      entry = ItemData(row, count, converted);
      break;
    }
    case ItemType::Weapon:
    case ItemType::ItemContainer:
      if (_userDataItem == nullptr) return NoUserData(itemKey);
      // The inventory is given the Item row's key, whereas GrantShooter above is given the row's
      // itemKey.
      _userDataItem->AddItem(row->Key(), count);
      entry = ItemData(row, count, 0);
      break;
    case ItemType::DrawBox:
      // This return skips the push below, so the box itself does not enter _itemDataList; the
      // nested calls record its contents.
      return OpenDrawBox(*row, count, std::move(addItemDatas), std::move(specialItemDatas), depth);
    default:
      // Capsules, skills and plain items belong to the battle; a reward naming them is a content fault.
      Warn("the Item row \"" + itemKey + "\" is of type " + Tamborel::EnumName(row->itemType()) +
           ", which is not granted; nothing granted");
      return std::nullopt;
  }
  _itemDataList.push_back(*entry);
  return entry;
}

std::optional<ItemData> ItemProcessor::OpenDrawBox(const TableItemData& row, int32_t count,
                                                   std::optional<std::vector<ItemData>> addItemDatas,
                                                   std::optional<std::vector<ItemData>> specialItemDatas,
                                                   int depth) {
  const Tamborel::Table::TableDropItemData* drop = TableAccess::GetTableDropItemData(row.itemKey());
  if (drop == nullptr) {
    Warn("the draw box \"" + row.Key() + "\" names no DropItem row (\"" + row.itemKey() +
         "\"); nothing granted");
    return std::nullopt;
  }
  // The outermost box has depth 0, so boxes at depths 0 to 7 open and one at depth 8 is refused.
  // The test comes before the roll, so a refused box grants nothing and queues no popup.
  if (depth >= kMaxDrawBoxDepth) {
    Warn("the draw box \"" + row.Key() + "\" opens draw boxes more than " + std::to_string(kMaxDrawBoxDepth) +
         " deep; the innermost is not opened");
    return std::nullopt;
  }
  const std::vector<ItemData> rolled = drop->GetDropItem(count);
  // The popup is queued with an empty result before the contents are granted, so it reaches the
  // waiting list ahead of the unlock and nested draw popups that those grants queue. The shared
  // pointer is kept to fill in the result afterwards.
  auto popup = QueueDrawPopup(row.grade(), std::move(addItemDatas), std::move(specialItemDatas));
  std::vector<ItemData> granted;
  for (const ItemData& item : rolled) {
    if (item.TableItemData == nullptr) continue;
    // A nested box returns nullopt, so its contents go to its own popup and not into this result,
    // though they still join _itemDataList. The optional lists belong to this box's popup and are
    // not passed down.
    if (std::optional<ItemData> nested =
            AddItemDataAt(item.TableItemData->Key(), item.Cnt, std::nullopt, std::nullopt, depth + 1)) {
      granted.push_back(*nested);
    }
  }
  SetDrawResult(popup, std::move(granted));
  return std::nullopt;
}

std::vector<ItemData> ItemProcessor::GetMergeItemDataList() const {
  return WVUtil::GetMergeItemDataList(_itemDataList);
}

// Finds the highest grade by the enum's numeric order, so that order must follow rarity. Entries
// without a row are skipped, and an empty list gives None.
GradeType ItemProcessor::ListGrade() const {
  GradeType grade = GradeType::None;
  for (const ItemData& item : _itemDataList) {
    if (item.TableItemData != nullptr &&
        static_cast<int>(item.TableItemData->grade()) > static_cast<int>(grade)) {
      grade = item.TableItemData->grade();
    }
  }
  return grade;
}

// The flag is only ever raised here: false empties the list and leaves _completed as it was.
void ItemProcessor::Clear(bool complete) {
  if (complete) _completed = true;
  _itemDataList.clear();
}

void ItemProcessor::Save() {
  // The container's manager is preferred and the global instance is the fallback; with neither,
  // nothing is written.
  if (auto* manager = _container.TryResolve<UserDataManager>()) {
    manager->SaveAllData();
  } else if (UserDataManager::IsValid()) {
    UserDataManager::Instance()->SaveAllData();
  }
}
// --- the popups of a grant ---

namespace {

// The arguments are positional: result, grade, added items, special items. An absent list becomes
// an empty std::any, which stays distinct from a list that is present but has no items.
PopupArgs DrawArgs(std::vector<ItemData> list, GradeType grade,
                   std::optional<std::vector<ItemData>> addItemDatas,
                   std::optional<std::vector<ItemData>> specialItemDatas) {
  const auto optionalList = [](std::optional<std::vector<ItemData>>& items) {
    return items ? std::any(std::move(*items)) : std::any();
  };
  return {std::any(ItemDrawResult(std::move(list))), std::any(grade), optionalList(addItemDatas),
          optionalList(specialItemDatas)};
}

}  // namespace

void ItemProcessor::QueueUnlockPopup(const ItemData& unit) {
  auto model = std::make_shared<UnlockItemPopupModel>();
  // Without a model there is no popup to queue, but the unit stays granted.
  if (model->Create({std::any(unit)}) == nullptr) return;
  PopupManager::From(&_container)
      ->AddWaitPopup(std::make_shared<UnlockItemPopupViewModel>(std::move(model)), false);
}

std::shared_ptr<DrawItemListPopupViewModel> ItemProcessor::QueueDrawPopup(
    GradeType grade, std::optional<std::vector<ItemData>> addItemDatas,
    std::optional<std::vector<ItemData>> specialItemDatas) {
  auto model = std::make_shared<DrawItemListPopupModel>();
  if (model->Create(DrawArgs({}, grade, std::move(addItemDatas), std::move(specialItemDatas))) == nullptr)
    return nullptr;
  auto popup = std::make_shared<DrawItemListPopupViewModel>(std::move(model));
  PopupManager::From(&_container)->AddWaitPopup(popup, false);
  return popup;
}

void ItemProcessor::SetDrawResult(const std::shared_ptr<DrawItemListPopupViewModel>& popup,
                                  std::vector<ItemData> list) {
  // A null popup comes from a model that could not be created; the items stay granted and only
  // their display is dropped.
  if (popup) popup->SetDrawResult(std::move(list));
}

void ItemProcessor::EndPopup(bool) {
  // The manager may be gone by the time a popup closes, so it is checked first. Nothing waits for
  // the task, hence Forget.
  if (PopupManager::IsValid()) PopupManager::Instance()->TryWaitPopup().Forget();
}

// Builds the popup from a copy of _itemDataList, which lets the callers clear the list straight
// afterwards.
std::shared_ptr<IPopupViewModel> ItemProcessor::ListPopup(bool draw,
                                                          std::function<void(bool)> onClose) const {
  if (draw) {
    auto model = std::make_shared<DrawItemListPopupModel>();
    if (model->Create(DrawArgs(_itemDataList, ListGrade(), std::nullopt, std::nullopt)) == nullptr)
      return nullptr;
    return std::make_shared<DrawItemListPopupViewModel>(std::move(model), std::move(onClose));
  }
  auto model = std::make_shared<BaseItemListPopupModel>();
  if (model->Create({std::any(ItemDrawResult(_itemDataList))}) == nullptr) return nullptr;
  return std::make_shared<BaseItemListPopupViewModel>(std::move(model), std::move(onClose));
}

// The popup must be built before Clear, which empties the list it copies. Clearing and saving
// happen even when no popup could be made, since the grants are already in the user data.
void ItemProcessor::OpenListPopup(bool draw, std::function<void(bool)> onClose) {
  if (std::shared_ptr<IPopupViewModel> popup = ListPopup(draw, std::move(onClose))) {
    PopupManager* popups = PopupManager::From(&_container);
    if (draw) {
      // The view type must match the view model that ListPopup chose for the same `draw` value.
      popups->AddPopup<DrawItemListPopupView>(std::move(popup));
    } else {
      popups->AddPopup<BaseItemListPopupView>(std::move(popup));
    }
  }
  Clear(true);
  Save();
}

void ItemProcessor::PopupEnd(bool draw) {
  OpenListPopup(draw, &ItemProcessor::EndPopup);
}

void ItemProcessor::PopupList(std::function<void()> onClose) {
  // The popup's bool is dropped. Unlike PopupEnd, this close action does not play the waiting
  // popups; only `onClose` runs, if there is one.
  OpenListPopup(false, [onClose = std::move(onClose)](bool) {
    if (onClose) onClose();
  });
}

void ItemProcessor::WaitPopup(bool draw) {
  // The empty close action means that closing this popup runs nothing of the processor's.
  if (std::shared_ptr<IPopupViewModel> popup = ListPopup(draw, {}))
    PopupManager::From(&_container)->AddWaitPopup(popup, false);
  Clear(true);
  Save();
}
