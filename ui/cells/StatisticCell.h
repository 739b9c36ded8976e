#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/OrderedDictionary.h"
#include "planet/StatisticData.h"
#include "ui/cells/BaseCellModel.h"
#include "ui/cells/BaseCellView.h"
#include "ui/cells/BaseCellViewModel.h"

// The statistics cell "StatisticCell": one unit's damage dealt, healing done and damage taken in the
// running battle, each as a figure and a bar relative to the best unit's.
class StatisticCellModel : public BaseCellModel {
 public:
  // [0] unit key (string), [1] its record (StatisticData), [2] the record of the maxima; each may be
  // left out or null: no key draws no picture, no record draws zeros, no maxima divide by 1.
  ICellModel* Create(const CellArgs& args) override;

  std::string ShooterKey;
  ::StatisticData StatisticData;
  ::StatisticData MaxStatisticData = ::StatisticData::FirstMaxima();
};

class StatisticCellViewModel : public BaseCellViewModel {
 public:
  explicit StatisticCellViewModel(std::shared_ptr<StatisticCellModel> model);

  const std::string& ShooterKey() const { return _statisticModel->ShooterKey; }
  const ::StatisticData& StatisticData() const { return _statisticModel->StatisticData; }
  const ::StatisticData& MaxStatisticData() const { return _statisticModel->MaxStatisticData; }

 private:
  std::shared_ptr<StatisticCellModel> _statisticModel;
};

class StatisticCellView : public BaseCellView {
 public:
  // Binds and draws the model's unit.
  void Initialize(std::shared_ptr<ICellViewModel> cellViewModel) override;
  // Redraws a fixed cell for another unit. A promoted form of a shooter shows its first form's picture.
  void SetData(const std::string& key, const ::StatisticData& statisticData,
               const ::StatisticData& maxStatisticData);

  // Shows the records ordered by damage, highest first (equal damage keeps the records' order): row i
  // shows record i; rows beyond the records are hidden, records beyond the rows are not shown.
  static void ShowRanking(const std::vector<engine::Ref<StatisticCellView>>& rows,
                          const Tamborel::OrderedDictionary<int, ::StatisticData>& records,
                          const ::StatisticData& maxStatisticData);

  // Set by the template.
  engine::Ref<engine::Image> _unitImg;
  engine::Ref<engine::Text> _dmgText;
  engine::Ref<engine::Image> _dmgFillImg;
  engine::Ref<engine::Text> _healText;
  engine::Ref<engine::Image> _healFillImg;
  engine::Ref<engine::Text> _tankText;
  engine::Ref<engine::Image> _tankFillImg;

 private:
  void Draw(const std::string& iconKey, const ::StatisticData& statisticData,
            const ::StatisticData& maxStatisticData);

  // The key whose picture the cell shows; none until it has drawn one.
  std::optional<std::string> _iconKey;
};
