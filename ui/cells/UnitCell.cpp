/*
 * Draws a unit portrait and the squad card that wraps one with a power figure, a selection effect
 * and a wobble. The card's SetData builds a new portrait view model for its key, then initializes
 * and injects the portrait view, which draws itself from the roster and the unit tables. Hosts
 * drive the card through its view model: the select command toggles the effect and the change
 * command runs SetData again. Both views need Initialize before Inject, since the key comes from
 * the bound view model.
 */
#include "ui/cells/UnitCell.h"

#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "engine/di/IObjectResolver.h"
#include "engine/tween/TransformTweens.h"
#include "framework/Util.h"
#include "tables/TableItemData.h"
#include "tables/TableUnitData.h"
#include "tables/generated/TableAccess_TableUnit.h"
#include "ui/cells/UnitPower.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"

ICellModel* UnitCellModel::Create(const CellArgs& args) {
  return ReadArg(args, 0, ShooterKey) ? this : nullptr;
}

UnitCellViewModel::UnitCellViewModel(std::shared_ptr<UnitCellModel> model)
    : BaseCellViewModel(model), _unitModel(std::move(model)) {}

void UnitCellView::Inject(engine::IObjectResolver& container) {
  BaseCellView::Inject(container);
  const auto* viewModel = ViewModelAs<UnitCellViewModel>();
  auto* roster = container.TryResolve<UserDataItem>();
  if (viewModel == nullptr || roster == nullptr) return;
  const std::string key = viewModel->ShooterKey();
  const ShooterData* shooter = roster->GetShooterData(key);
  const auto* unit = Tamborel::Table::TableAccess::GetTableUnitData(key);
  // Both the roster record and the Unit row are needed, and the check stands before any drawing,
  // so a portrait is never half updated.
  if (shooter == nullptr || unit == nullptr) return;
  if (engine::Text* level = _lvText.get()) level->SetText("Lv." + std::to_string(shooter->Level() + 1));
  if (engine::Image* bg = _bgImg.get()) bg->SetSprite(ResourceManager::GetSpriteBgByGrade(unit->gradeType()));
  if (engine::Image* picture = _unitImg.get()) {
    const Tamborel::Table::TableItemData* row = UnitPower::FirstItemRow(key);
    picture->SetSprite(row != nullptr ? ResourceManager::GetSprite(row->icon()) : nullptr);
  }
  for (size_t i = 0; i < _starImgs.size(); ++i) {
    // One star more than the upgrade level is lit: at level 2 the indices 0, 1 and 2 are on and
    // the rest are switched off.
    if (engine::GameObject* star = _starImgs[i].get())
      star->SetActive(static_cast<int>(i) <= shooter->UpgradeLevel());
  }
  auto* profile = container.TryResolve<UserDataDefault>();
  const auto* coins = profile != nullptr ? profile->GetResource(ResourceType::Coin) : nullptr;
  if (coins == nullptr) return;
  const engine::Ref<UnitCellView> self(this);
  // The amount itself is ignored; a coin notification is only the cue to ask the roster again
  // whether a level-up or an upgrade is possible. The subscription lives in _disposables, so it
  // ends with the binding.
  coins
      ->Subscribe([self, key](int32_t) {
        UnitCellView* cell = self.get();
        engine::IObjectResolver* scope = cell != nullptr ? cell->_container.get() : nullptr;
        const UserDataItem* items = scope != nullptr ? scope->TryResolve<UserDataItem>() : nullptr;
        if (cell == nullptr || items == nullptr) return;
        if (engine::GameObject* dot = cell->_redDotObj.get())
          dot->SetActive(items->IsAvailableLevelUp(key) || items->IsAvailableUpgrade(key));
      })
      .AddTo(_disposables);
}

ICellModel* UnitCostCellModel::Create(const CellArgs& args) {
  return ReadArg(args, 0, ShooterKey) ? this : nullptr;
}

UnitCostCellViewModel::UnitCostCellViewModel(std::shared_ptr<UnitCostCellModel> model)
    : BaseCellViewModel(model), _unitModel(std::move(model)) {}

// The commands belong to this view model, so they are closed here before the base releases its own
// part.
void UnitCostCellViewModel::Dispose() {
  OnClickCommand.Dispose();
  OnSelectCommand.Dispose();
  OnChangeCommand.Dispose();
  BaseCellViewModel::Dispose();
}

void UnitCostCellView::Initialize(std::shared_ptr<ICellViewModel> cellViewModel) {
  BaseCellView::Initialize(std::move(cellViewModel));
  // A view bound again may still wobble or look selected from its last unit, so both are reset
  // before the new commands are followed. The reset happens even when the view model is of another
  // type.
  Shake(false);
  if (engine::Image* effect = _uiEffect.get()) effect->SetEnabled(false);
  auto* viewModel = dynamic_cast<UnitCostCellViewModel*>(_viewModel.get());
  if (viewModel == nullptr) return;
  const engine::Ref<UnitCostCellView> self(this);
  viewModel->OnSelectCommand
      .Subscribe([self](bool selected) {
        if (UnitCostCellView* card = self.get())
          if (engine::Image* effect = card->_uiEffect.get()) effect->SetEnabled(selected);
      })
      .AddTo(_disposables);
  // SetKey on the view model redraws nothing by itself; the host changes the key first and then
  // executes this command.
  viewModel->OnChangeCommand
      .Subscribe([self](engine::Unit) {
        if (UnitCostCellView* card = self.get()) card->SetData();
      })
      .AddTo(_disposables);
}

void UnitCostCellView::Inject(engine::IObjectResolver& container) {
  BaseCellView::Inject(container);
  SetData();
}

// Does nothing until the container is there, so a change command that arrives before Inject has no
// effect.
void UnitCostCellView::SetData() {
  const auto* viewModel = ViewModelAs<UnitCostCellViewModel>();
  engine::IObjectResolver* container = _container.get();
  if (viewModel == nullptr || container == nullptr) return;
  const std::string& key = viewModel->ShooterKey();
  if (UnitCellView* portrait = _unitCellView.get()) {
    // The previous binding ends (and with it its coin subscription) before the new one draws.
    if (_portrait) _portrait->Dispose();
    auto model = std::make_shared<UnitCellModel>();
    model->Create({key});
    _portrait = std::make_shared<UnitCellViewModel>(std::move(model));
    // The order matters: the portrait's Inject reads the key from the view model that Initialize
    // binds.
    portrait->Initialize(_portrait);
    container->Inject(*portrait);
  }
  const auto* roster = container->TryResolve<UserDataItem>();
  const ShooterData* shooter = roster != nullptr ? roster->GetShooterData(key) : nullptr;
  // A unit missing from the roster is rated at level 0 and upgrade level 0, that is, by its base
  // figures.
  const UnitPower::Figures figures =
      UnitPower::ForOwnedLevels(key, shooter ? shooter->Level() : 0, shooter ? shooter->UpgradeLevel() : 0);
  // The clamp comes before the unsigned cast, since a power of -1 would otherwise turn into a
  // number of twenty digits.
  if (engine::Text* cost = _costText.get())
    cost->SetText(LocalizeManagerExtension::Localize("Common037") + ": " +
                  LocalizeManagerExtension::FormatNumber(static_cast<uint64_t>(std::max(figures.power, 0))));
}

void UnitCostCellView::Shake(bool shake) {
  engine::RectTransform* rect = _animRect.get();
  if (shake) {
    // A second start while the wobble runs is ignored, so tweens never stack on the same
    // transform.
    if (_animTween.IsActive() || rect == nullptr) return;
    _animTween =
        engine::TweenPunchRotation(rect->transform(), {0, 0, kShakeDegrees}, kShakeSeconds, 10, 0.0f);
    _animTween.SetEase(engine::Ease::Linear).SetLoops(-1);
    return;
  }
  if (!_animTween.IsActive()) return;
  // The endless tween is stopped wherever it happens to be, possibly in mid-swing. The rotation is
  // therefore reset afterwards; resetting it first would let the tween tilt the card again.
  _animTween.Kill(false);
  _animTween = {};
  if (rect != nullptr) rect->transform().SetLocalRotation(engine::Quaternion::identity());
}

void UnitCostCellView::OnClickCell() {
  // The command carries the view model, from which the host can read which unit was tapped.
  if (auto* viewModel = dynamic_cast<UnitCostCellViewModel*>(_viewModel.get())) viewModel->OnClick();
}
