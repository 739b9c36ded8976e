#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/cells/BaseCellModel.h"
#include "ui/cells/BaseCellView.h"
#include "ui/cells/BaseCellViewModel.h"

namespace Tamborel::Table {
class TableArtifactData;
}

// The artifact-choice cell "ArtifactSelectCell" of the artifact selection popup: one offered
// artifact's icon, name and description; a tap reports the artifact's key to the host.
class ArtifactSelectCellModel : public BaseCellModel {
 public:
  // [0] the Artifact row (a const TableArtifactData*); anything else leaves the cell without one.
  ICellModel* Create(const CellArgs& args) override;

  // Table rows live as long as the tables, which outlive every popup.
  const Tamborel::Table::TableArtifactData* ArtifactData = nullptr;
};

class ArtifactSelectCellViewModel : public BaseCellViewModel {
 public:
  explicit ArtifactSelectCellViewModel(std::shared_ptr<ArtifactSelectCellModel> model);
  const Tamborel::Table::TableArtifactData* ArtifactData() const { return _artifactModel->ArtifactData; }

 private:
  std::shared_ptr<ArtifactSelectCellModel> _artifactModel;
};

class ArtifactSelectCellView : public BaseCellView {
 public:
  // Binds and shows the artifact (an empty cell without a row).
  void Initialize(std::shared_ptr<ICellViewModel> cellViewModel) override;
  // Runs OnClick with the artifact's key, when the host set one and the cell has an artifact.
  void OnClickCell();

  // Set by the host after binding; a pooled cell gets it anew from each host.
  std::function<void(const std::string&)> OnClick;

  // Set by the template.
  engine::Ref<engine::Image> _bgImg;
  engine::Ref<engine::Image> _iconImg;
  engine::Ref<engine::Text> _artifactNameText;
  engine::Ref<engine::Text> _artifactDescText;
};
