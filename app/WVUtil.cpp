/*
 * Entries with a table row are folded by key into one list, which is then sorted; those without a
 * row wait in a second list that is joined on last.
 */
#include "app/WVUtil.h"

#include <algorithm>

#include "tables/TableItemData.h"

using Tamborel::Table::ItemData;

std::vector<ItemData> WVUtil::GetMergeItemDataList(const std::vector<ItemData>& itemDataList) {
  std::vector<ItemData> merged;
  std::vector<ItemData> withoutRow;
  for (const ItemData& entry : itemDataList) {
    // Set aside first, because the key search and the sort below read the row without a check.
    if (entry.TableItemData == nullptr) {
      withoutRow.push_back(entry);
      continue;
    }
    const auto same = std::find_if(merged.begin(), merged.end(), [&](const ItemData& held) {
      return held.TableItemData->Key() == entry.TableItemData->Key();
    });
    // Counts 2, 3 and 4 under one key become 5, then 9, in the place and with the row pointer of
    // the first.
    if (same == merged.end()) {
      merged.push_back(entry);
    } else {
      *same = ItemData(same->TableItemData, same->Cnt + entry.Cnt, 0);
    }
  }
  std::stable_sort(merged.begin(), merged.end(), [](const ItemData& a, const ItemData& b) {
    return static_cast<int>(a.TableItemData->grade()) > static_cast<int>(b.TableItemData->grade());
  });
  merged.insert(merged.end(), withoutRow.begin(), withoutRow.end());
  return merged;
}
