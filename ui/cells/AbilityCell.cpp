/*
 * Shows one ability in a cell and opens its popup on a click. The model resolves the key to a
 * table row; the view combines that row with the level stored in UserDataDefault. Inject() and
 * OnClickCell() both ask Level() afresh, so a click follows the current level rather than the one
 * drawn.
 */
#include "ui/cells/AbilityCell.h"

#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "engine/di/IObjectResolver.h"
#include "popups/AbilityPopup.h"
#include "popups/PopupManager.h"
#include "tables/TableAbilityData.h"
#include "tables/generated/TableAccess_TableAbility.h"
#include "userdata/UserDataDefault.h"

ICellModel* AbilityCellModel::Create(const CellArgs& args) {
  // An unreadable key yields no model, but a key without a row still does; Inject() then draws the
  // cell as not learnt.
  if (!ReadArg(args, 0, AbilityKey)) return nullptr;
  AbilityData = Tamborel::Table::TableAccess::GetTableAbilityData(AbilityKey);
  return this;
}

// The base is initialised before the member, so it must copy the pointer and leave the move to
// _abilityModel.
AbilityCellViewModel::AbilityCellViewModel(std::shared_ptr<AbilityCellModel> model)
    : BaseCellViewModel(model), _abilityModel(std::move(model)) {}

// A missing view model, container or profile gives 0, which callers treat as not learnt.
int AbilityCellView::Level() const {
  const auto* viewModel = ViewModelAs<AbilityCellViewModel>();
  engine::IObjectResolver* container = _container.get();
  const auto* profile = container != nullptr ? container->TryResolve<UserDataDefault>() : nullptr;
  return viewModel != nullptr && profile != nullptr ? profile->GetAbilityLevel(viewModel->AbilityKey()) : 0;
}

void AbilityCellView::Inject(engine::IObjectResolver& container) {
  BaseCellView::Inject(container);
  const auto* viewModel = ViewModelAs<AbilityCellViewModel>();
  const auto* row = viewModel != nullptr ? viewModel->AbilityData() : nullptr;
  const int level = Level();
  // An ability not learnt yet is only its empty place.
  const bool learnt = level > 0 && row != nullptr;
  // From here on, learnt implies a non-null row.
  if (engine::GameObject* inner = _innerObj.get()) inner->SetActive(learnt);
  if (engine::Image* bg = _bgImg.get())
    bg->SetSprite(ResourceManager::GetSpriteBgByGrade(learnt ? row->grade() : GradeType::None));
  if (!learnt) return;
  if (engine::Image* icon = _iconImg.get()) icon->SetSprite(ResourceManager::GetSprite(row->icon()));
  if (engine::Text* name = _nameText.get()) name->SetText(LocalizeManagerExtension::Localize(row->title()));
  if (engine::Text* lv = _lvText.get()) lv->SetText("Lv." + std::to_string(level));
}

void AbilityCellView::OnClickCell() {
  const auto* viewModel = ViewModelAs<AbilityCellViewModel>();
  if (viewModel == nullptr || Level() <= 0) return;
  auto model = std::make_shared<AbilityPopupModel>();
  if (model->Create({viewModel->AbilityKey()}) == nullptr) return;
  if (PopupManager* popups = PopupManager::From(_container.get()))
    popups->AddPopup<AbilityPopupView>(std::make_shared<AbilityPopupViewModel>(std::move(model)));
}
