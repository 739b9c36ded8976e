/*
 * Binds one artifact row to a choice cell and reports taps on it. Create takes the row pointer out
 * of the cell arguments, the view model passes it on unchanged, and Initialize draws it, or blanks
 * the cell when there is none. A host has to set OnClick after Initialize, because binding clears
 * it.
 */
#include "ui/cells/ArtifactSelectCell.h"

#include <any>

#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "tables/TableArtifactData.h"

ICellModel* ArtifactSelectCellModel::Create(const CellArgs& args) {
  // The pointer form of any_cast gives null instead of throwing when the argument holds another
  // type. What it finds is a pointer to the stored row pointer, so both levels can be null.
  const auto* row =
      args.empty() ? nullptr : std::any_cast<const Tamborel::Table::TableArtifactData*>(&args.front());
  ArtifactData = row != nullptr ? *row : nullptr;
  return this;
}

ArtifactSelectCellViewModel::ArtifactSelectCellViewModel(std::shared_ptr<ArtifactSelectCellModel> model)
    : BaseCellViewModel(model), _artifactModel(std::move(model)) {}

void ArtifactSelectCellView::Initialize(std::shared_ptr<ICellViewModel> cellViewModel) {
  BaseCellView::Initialize(std::move(cellViewModel));
  // The previous host's action does not follow a pooled cell to its next host.
  OnClick = nullptr;
  const auto* viewModel = ViewModelAs<ArtifactSelectCellViewModel>();
  const Tamborel::Table::TableArtifactData* row = viewModel != nullptr ? viewModel->ArtifactData() : nullptr;
  if (engine::Image* icon = _iconImg.get()) {
    icon->gameObject().SetActive(row != nullptr);
    if (row != nullptr) icon->SetSprite(ResourceManager::GetSprite(row->icon()));
  }
  // Without a row the background falls back to the one for GradeType::None.
  if (engine::Image* bg = _bgImg.get())
    bg->SetSprite(ResourceManager::GetSpriteBgByGrade(row != nullptr ? row->grade() : GradeType::None));
  if (engine::Text* name = _artifactNameText.get())
    name->SetText(row != nullptr ? LocalizeManagerExtension::Localize(row->name()) : std::string());
  if (engine::Text* desc = _artifactDescText.get())
    desc->SetText(row != nullptr ? LocalizeManagerExtension::Localize(row->desc()) : std::string());
}

void ArtifactSelectCellView::OnClickCell() {
  const auto* viewModel = ViewModelAs<ArtifactSelectCellViewModel>();
  const Tamborel::Table::TableArtifactData* row = viewModel != nullptr ? viewModel->ArtifactData() : nullptr;
  if (row != nullptr && OnClick) OnClick(row->Key());
}
