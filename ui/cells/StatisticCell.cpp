#include "ui/cells/StatisticCell.h"

#include <algorithm>

#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "tables/TableItemData.h"
#include "tables/TableUnitData.h"
#include "tables/generated/TableAccess_TableUnit.h"
#include "ui/cells/UnitPower.h"

namespace {

// A bar's share of the best unit's figure; an empty maximum gives an empty bar.
float Fill(uint64_t value, uint64_t maximum) {
  if (maximum == 0) return 0.0f;
  return static_cast<float>(value) / static_cast<float>(maximum);
}

// The key whose picture stands for a unit: a promoted form of a shooter (category above 0) shows its
// first form, the shooter of category 0 with the same index, when there is one.
std::string IconKeyOf(const std::string& key) {
  const auto* unit = Tamborel::Table::TableAccess::GetTableUnitData(key);
  if (unit == nullptr || unit->unitType() != UnitType::Shooter || unit->category() <= 0) return key;
  const auto* rows = Tamborel::Table::TableAccess::GetTableUnitDictionary();
  if (rows == nullptr) return key;
  for (const auto& [rowKey, row] : *rows) {
    if (row.unitType() == UnitType::Shooter && row.category() == 0 && row.index() == unit->index())
      return rowKey;
  }
  return key;
}

}  // namespace

ICellModel* StatisticCellModel::Create(const CellArgs& args) {
  const std::string owner = "StatisticCellModel";
  const bool read =
      Tamborel::ReadOptionalBoxedArg(args, 0, ShooterKey, owner) &&
      Tamborel::ReadOptionalBoxedArg(args, 1, StatisticData, owner, ::StatisticData(ShooterKey)) &&
      Tamborel::ReadOptionalBoxedArg(args, 2, MaxStatisticData, owner, ::StatisticData::FirstMaxima());
  return read ? this : nullptr;
}

StatisticCellViewModel::StatisticCellViewModel(std::shared_ptr<StatisticCellModel> model)
    : BaseCellViewModel(model), _statisticModel(std::move(model)) {}

void StatisticCellView::Initialize(std::shared_ptr<ICellViewModel> cellViewModel) {
  BaseCellView::Initialize(std::move(cellViewModel));
  const auto* viewModel = ViewModelAs<StatisticCellViewModel>();
  if (viewModel == nullptr) return;
  // A merged form has no picture of its own: it shows its first form's, as the ranking does.
  const std::string& key = viewModel->ShooterKey();
  const bool ownPicture = key.empty() || UnitPower::FirstItemRow(key) != nullptr;
  Draw(ownPicture ? key : IconKeyOf(key), viewModel->StatisticData(), viewModel->MaxStatisticData());
}

void StatisticCellView::SetData(const std::string& key, const ::StatisticData& statisticData,
                                const ::StatisticData& maxStatisticData) {
  Draw(IconKeyOf(key), statisticData, maxStatisticData);
}

void StatisticCellView::Draw(const std::string& iconKey, const ::StatisticData& statisticData,
                             const ::StatisticData& maxStatisticData) {
  // The ranking redraws its rows every frame of a fight; the picture is looked up only when it changes.
  engine::Image* picture = _unitImg.get();
  if (picture != nullptr && (!_iconKey || *_iconKey != iconKey)) {
    const Tamborel::Table::TableItemData* row = iconKey.empty() ? nullptr : UnitPower::FirstItemRow(iconKey);
    picture->SetSprite(row != nullptr ? ResourceManager::GetSprite(row->icon()) : nullptr);
    _iconKey = iconKey;
  }
  const auto show = [](engine::Ref<engine::Text>& text, engine::Ref<engine::Image>& fill, uint64_t value,
                       uint64_t maximum) {
    if (engine::Text* figure = text.get()) figure->SetText(LocalizeManagerExtension::FormatNumber(value));
    if (engine::Image* bar = fill.get()) bar->SetFillAmount(Fill(value, maximum));
  };
  show(_dmgText, _dmgFillImg, statisticData.Damage, maxStatisticData.Damage);
  show(_healText, _healFillImg, statisticData.Heal, maxStatisticData.Heal);
  show(_tankText, _tankFillImg, statisticData.Tank, maxStatisticData.Tank);
}

void StatisticCellView::ShowRanking(const std::vector<engine::Ref<StatisticCellView>>& rows,
                                    const Tamborel::OrderedDictionary<int, ::StatisticData>& records,
                                    const ::StatisticData& maxStatisticData) {
  if (rows.empty()) return;
  std::vector<const ::StatisticData*> ranked;
  ranked.reserve(records.size());
  for (const auto& [id, record] : records) ranked.push_back(&record);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const ::StatisticData* a, const ::StatisticData* b) { return a->Damage > b->Damage; });
  for (size_t i = 0; i < rows.size(); ++i) {
    StatisticCellView* row = rows[i].get();
    if (row == nullptr) continue;
    const bool shown = i < ranked.size();
    row->gameObject().SetActive(shown);
    if (shown) row->SetData(ranked[i]->ShooterKey, *ranked[i], maxStatisticData);
  }
}
