#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tables/TableItemData.h"

namespace engine {
class IObjectResolver;
}

class DrawItemListPopupViewModel;
class IPopupViewModel;
class UserDataDefault;
class UserDataItem;

// Grants items one at a time by Item row key into the user data their type belongs to, keeps the list
// of what was granted, then shows it (at once or queued behind other popups) and saves all user data
// once. Made anew for each grant and owned by its caller, for the length of that grant. A grant that
// pays a claim runs inside UserDataManager::SaveTogether with the claim, so that the saves its items
// make on their own (experience saves the profile) reach the disk in the same commit as the claim.
class ItemProcessor {
 public:
  using ItemData = Tamborel::Table::ItemData;

  // Resolves the profile and the inventory now; the resolver must outlive the processor.
  explicit ItemProcessor(engine::IObjectResolver& container);

  // Grants `count` of the item. Resources, units, weapons and containers give the entry that was
  // granted; a draw box is opened (its rolled items are granted one by one and queued in a draw-result
  // popup, which gets `addItemDatas` and `specialItemDatas`) and gives none itself. Kinds that cannot be
  // granted here, unknown keys and resource rows that name no resource give none, with a warning.
  std::optional<ItemData> AddItemData(const std::string& itemKey, int32_t count,
                                      std::optional<std::vector<ItemData>> addItemDatas = std::nullopt,
                                      std::optional<std::vector<ItemData>> specialItemDatas = std::nullopt);
  const std::vector<ItemData>& GetAllItemDataList() const { return _itemDataList; }
  // One entry per item with the counts added, highest grade first.
  std::vector<ItemData> GetMergeItemDataList() const;

  // Opens the list now (the draw-result popup when `draw`, else the items-received popup), empties the
  // list and saves. Popups queued meanwhile follow when it closes.
  void PopupEnd(bool draw);
  // Queues the list's popup for the next play of the waiting list, empties the list and saves.
  void WaitPopup(bool draw);
  // Opens the items-received popup now with `onClose` as its close action, empties the list and saves.
  void PopupList(std::function<void()> onClose);
  // The close action of a popup opened by PopupEnd: plays the popups queued meanwhile. It needs no
  // processor, which is gone by the time the player closes the popup.
  static void EndPopup(bool clear);
  void OnComplete() { _completed = true; }
  void Clear(bool complete);
  // Saves all six user-data files.
  void Save();
  bool IsCompleted() const { return _completed; }

 private:
  std::optional<ItemData> AddItemDataAt(const std::string& itemKey, int32_t count,
                                        std::optional<std::vector<ItemData>> addItemDatas,
                                        std::optional<std::vector<ItemData>> specialItemDatas, int depth);
  std::optional<ItemData> OpenDrawBox(const Tamborel::Table::TableItemData& row, int32_t count,
                                      std::optional<std::vector<ItemData>> addItemDatas,
                                      std::optional<std::vector<ItemData>> specialItemDatas, int depth);
  GradeType ListGrade() const;
  // The popups of the grant (defined with the popup code).
  void QueueUnlockPopup(const ItemData& unit);
  std::shared_ptr<DrawItemListPopupViewModel> QueueDrawPopup(
      GradeType grade, std::optional<std::vector<ItemData>> addItemDatas,
      std::optional<std::vector<ItemData>> specialItemDatas);
  static void SetDrawResult(const std::shared_ptr<DrawItemListPopupViewModel>& popup,
                            std::vector<ItemData> list);
  // The list's popup (draw result or items received), not yet shown; null when it cannot be made.
  std::shared_ptr<IPopupViewModel> ListPopup(bool draw, std::function<void(bool)> onClose) const;
  void OpenListPopup(bool draw, std::function<void(bool)> onClose);

  std::vector<ItemData> _itemDataList;
  engine::IObjectResolver& _container;
  UserDataDefault* _userDataDefault = nullptr;
  UserDataItem* _userDataItem = nullptr;
  bool _completed = false;
};

// One item processor for callers that show or merge the granted list themselves and save themselves.
class ContainItemProcessor {
 public:
  explicit ContainItemProcessor(engine::IObjectResolver& container) : _itemProcessor(container) {}
  virtual ~ContainItemProcessor() = default;

  void AddItemData(const std::string& itemKey, int32_t count) {
    (void)_itemProcessor.AddItemData(itemKey, count);
  }
  const std::vector<ItemProcessor::ItemData>& AllItemDataList() const {
    return _itemProcessor.GetAllItemDataList();
  }
  std::vector<ItemProcessor::ItemData> MergeItemDataList() const {
    return _itemProcessor.GetMergeItemDataList();
  }

  virtual void Save() { _itemProcessor.Save(); }
  virtual void OnComplete() { _itemProcessor.OnComplete(); }
  virtual void Dispose() { _itemProcessor.Clear(true); }

 private:
  ItemProcessor _itemProcessor;
};
