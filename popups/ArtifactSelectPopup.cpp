/*
 * Offers artifacts drawn from the battle's pool and closes once one is picked. Injection hands the
 * scope to the view model, which draws the offer and adds a cell per row; the view turns each into
 * a pooled cell whose tap leads back to OnClickCell. The view model owns the offer and the reroll
 * count, while the view owns the advert and the button. Injection pauses the units and stops the
 * camera, and OnExit must undo both.
 */
#include "popups/ArtifactSelectPopup.h"

#include "actors/UnitManager.h"
#include "app/AdsManager.h"
#include "app/CameraManager.h"
#include "app/LocalizeManager.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "planet/PlanetBattle.h"
#include "popups/PopupTemplates.h"
#include "tables/TableArtifactData.h"
#include "ui/cells/ArtifactSelectCell.h"
#include "ui/cells/CellTemplates.h"
#include "ui/screens/InGameUI.h"
#include "userdata/UserDataDefault.h"

ArtifactSelectPopupViewModel::ArtifactSelectPopupViewModel(std::shared_ptr<ArtifactSelectPopupModel> model,
                                                           std::function<void(bool)> onComplete)
    : ListPopupViewModel(std::move(model), std::move(onComplete)) {
  SetView<ArtifactSelectPopupView>("ArtifactSelectPopup");
}

void ArtifactSelectPopupViewModel::InjectViewModel(engine::IObjectResolver& container) {
  // CreateCell resolves the battle through this handle, so it is stored first. A reroll uses the
  // same handle later.
  _container = container.Handle();
  CreateCell();
}

void ArtifactSelectPopupViewModel::CreateCell() {
  // Old cells go before new ones are added, as a reroll runs this again on a filled list.
  ClearCell();
  engine::IObjectResolver* const container = _container.get();
  const PlanetBattle* battle = container != nullptr ? container->TryResolve<PlanetBattle>() : nullptr;
  // Each call asks the battle for a new draw and replaces the stored offer. Without a battle the
  // offer is empty.
  _poolArtifactList = battle != nullptr ? battle->GetArtifactPool()
                                        : std::vector<const Tamborel::Table::TableArtifactData*>();
  for (const Tamborel::Table::TableArtifactData* row : _poolArtifactList) {
    auto model = std::make_shared<ArtifactSelectCellModel>();
    model->Create({row});
    AddCell(std::make_shared<ArtifactSelectCellViewModel>(std::move(model)));
  }
}

void ArtifactSelectPopupViewModel::OnClickCell(const std::string& artifactKey) {
  // A second tap after the popup has closed is dropped, so one popup gives one artifact at most.
  if (IsClose()) return;
  if (engine::IObjectResolver* const container = _container.get()) {
    // Just one of the two paths runs. The screen is preferred and adds the artifact itself;
    // calling the battle as well would add it twice.
    if (auto* inGameUI = container->TryResolve<InGameUI>()) {
      inGameUI->AddArtifact(artifactKey);
    } else if (auto* battle = container->TryResolve<PlanetBattle>()) {
      // Without a battle screen the pick still joins the battle; only its toast is missing.
      battle->AddArtifact(artifactKey);
    }
  }
  // The popup is held locked throughout, so the lock is released before Close.
  SetLock(false);
  Close(true);
}

bool ArtifactSelectPopupViewModel::OnClickReroll() {
  // The count starts at 1: the first call takes it to 0 and draws again, the second returns false
  // and leaves the offer as it is.
  if (_reRollCnt <= 0 || IsClose()) return false;
  _reRollCnt -= 1;
  CreateCell();
  return true;
}

void ArtifactSelectPopupView::Bind(ArtifactSelectPopupView& view, const PopupPanel& panel) {
  panel.title->SetText(LocalizeManagerExtension::Localize("Popup_Artifact"));
  panel.desc->SetText(LocalizeManagerExtension::Localize("Popup_Artifact_Desc"));
  panel.grid->rectTransform().SetPlacement({0.04f, 0.17f}, {0.96f, 0.7f}, {0, 0}, {0, 0});
  panel.grid->_cnt = 2;
  panel.grid->_aspectRatio = 1.3f;
  view._dynamicGridLayout = panel.grid;
  // The panel's OK button is the advert reroll; there is no close button, since only a pick closes.
  engine::RectTransform::Of(panel.okButton->gameObject())
      ->SetPlacement({0.5f, 0.08f}, {0.5f, 0.08f}, {380, 110}, {0, 0});
  view._rerollBtn = panel.okButton;
  view._rerollText = panel.okLabel;
  const engine::Ref<ArtifactSelectPopupView> self(&view);
  panel.okButton->onClick().AddListener([self] {
    if (ArtifactSelectPopupView* popup = self.get()) popup->Reroll();
  });
  panel.closeButton->gameObject().SetActive(false);
}

// Null when there is no view model or it is of another type; callers test for that.
ArtifactSelectPopupViewModel* ArtifactSelectPopupView::TypedViewModel() const {
  return dynamic_cast<ArtifactSelectPopupViewModel*>(_viewModel.get());
}

void ArtifactSelectPopupView::InjectViewModel(engine::IObjectResolver& container) {
  ListPopupView::InjectViewModel(container);
  // Runs after the base injection, because the cells it adds arrive in this view's CreateCell,
  // which injects them through _container.
  if (ArtifactSelectPopupViewModel* viewModel = TypedViewModel()) viewModel->InjectViewModel(container);
  ShowReroll();
  if (auto* unitManager = container.TryResolve<UnitManager>()) unitManager->SetIsPause(true);
  if (auto* camera = container.TryResolve<CameraManager>()) camera->IsStop = true;
}

void ArtifactSelectPopupView::ShowReroll() {
  const ArtifactSelectPopupViewModel* viewModel = TypedViewModel();
  // With one reroll left the caption ends in "(1)". Once it is spent the count is 0 and the button
  // disappears.
  const int left = viewModel != nullptr ? viewModel->RerollCnt() : 0;
  if (engine::Text* text = _rerollText.get())
    text->SetText(LocalizeManagerExtension::Format(
        "{0}({1})", {LocalizeManagerExtension::Localize("Common029"), std::to_string(left)}));
  engine::IObjectResolver* const container = _container.get();
  const auto* profile = container != nullptr ? container->TryResolve<UserDataDefault>() : nullptr;
  if (engine::Button* button = _rerollBtn.get())
    button->gameObject().SetActive(profile != nullptr && profile->TutorialComplete() && left > 0);
}

void ArtifactSelectPopupView::Reroll() {
  const ArtifactSelectPopupViewModel* viewModel = TypedViewModel();
  // Checked before the advert starts, so nobody watches one without a reroll to spend.
  if (viewModel == nullptr || viewModel->RerollCnt() <= 0 || !AdsManager::IsValid()) return;
  const engine::Ref<ArtifactSelectPopupView> self(this);
  AdsManager::Instance()->ShowRewardedAd([self](bool watched) {
    ArtifactSelectPopupView* view = self.get();
    ArtifactSelectPopupViewModel* model = view != nullptr ? view->TypedViewModel() : nullptr;
    // The popup may have closed during the advert, so it is looked up again. An advert that was
    // not watched leaves the reroll unspent, and OnClickReroll makes the final check on the count.
    if (!watched || model == nullptr || !model->OnClickReroll()) return;
    view->ShowReroll();
  });
}

void ArtifactSelectPopupView::CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) {
  DynamicGridLayout* grid = _dynamicGridLayout.get();
  if (grid == nullptr) return;
  auto* cell = TakeCellView<ArtifactSelectCellView>(CellTemplates::kArtifactSelectCell, grid->transform());
  if (cell == nullptr) {
    engine::Debug::LogError("ArtifactSelectPopup: the interface pool has no \"" +
                            std::string(CellTemplates::kArtifactSelectCell) + "\"");
    return;
  }
  cell->transform().SetLocalPosition({0, 0, 0});
  // The view model and the tap handler are both in place before the cell is injected at the end.
  cell->Initialize(cellViewModel);
  // The view model outlives its cells (it disposes them), but a tap may come in the frame it closes.
  const std::weak_ptr<IPopupViewModel> popup = _viewModel;
  // Assigned rather than added, so a cell reused from the pool reports to this popup alone. The
  // locked pointer keeps the view model alive until OnClickCell returns, even though that call
  // closes the popup.
  cell->OnClick = [popup](const std::string& artifactKey) {
    if (const auto live = popup.lock()) {
      if (auto* viewModel = dynamic_cast<ArtifactSelectPopupViewModel*>(live.get()))
        viewModel->OnClickCell(artifactKey);
    }
  };
  if (engine::IObjectResolver* container = _container.get()) container->Inject(*cell);
}

void ArtifactSelectPopupView::OnExit() {
  // Releases the pause and the camera while the scope can still be asked, before the base class
  // exits.
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* unitManager = container->TryResolve<UnitManager>()) unitManager->SetIsPause(false);
    if (auto* camera = container->TryResolve<CameraManager>()) camera->IsStop = false;
  }
  ListPopupView::OnExit();
}
