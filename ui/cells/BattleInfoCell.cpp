/*
 * Shows one squad shooter during a battle and sells its units. Inject stores the resolver, follows
 * the number of units on the field and draws the cell; UpdateInfo looks up the table rows, and
 * UpdateCount refreshes badges and step marks from PlayerFactory. A tap runs the purchase: checks,
 * payment, capsule delivery, then the capacity bookkeeping. Initialize has to come before Inject,
 * because it supplies the shooter key and clears the subscriptions that Inject adds.
 */
#include "ui/cells/BattleInfoCell.h"

#include "actors/PlayerFactory.h"
#include "actors/UnitManager.h"
#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetItem.h"
#include "tables/TableItemData.h"
#include "tables/TableUpgradeData.h"
#include "tables/TableUpgradeGroupData.h"
#include "tables/generated/TableAccess_TableItem.h"
#include "tables/generated/TableAccess_TableUpgradeGroup.h"

ICellModel* BattleInfoCellModel::Create(const CellArgs& args) {
  if (!ReadArg(args, 0, ShooterKey)) ShooterKey.clear();
  return this;
}

BattleInfoCellViewModel::BattleInfoCellViewModel(std::shared_ptr<BattleInfoCellModel> model)
    : BaseCellViewModel(model), _battleInfoModel(std::move(model)) {}

const std::string& BattleInfoCellView::ShooterKey() const {
  // Static, so that the reference returned for an unbound view stays valid.
  static const std::string kNone;
  const auto* viewModel = ViewModelAs<BattleInfoCellViewModel>();
  return viewModel != nullptr ? viewModel->ShooterKey() : kNone;
}

void BattleInfoCellView::Inject(engine::IObjectResolver& container) {
  // The base call stores the resolver that UpdateCount reads, so it comes before the drawing.
  BaseCellView::Inject(container);
  _lock = false;
  // A new owner starts unlocked, and the raised number keeps a delivery still running for the
  // previous owner from touching the new owner's lock.
  ++_generation;
  if (auto* squad = container.TryResolve<PlayerFactory>()) {
    const engine::Ref<BattleInfoCellView> self(this);
    squad->ActorViews()
        .ObserveCountChanged()
        .Subscribe([self](int) {
          if (BattleInfoCellView* cell = self.get()) cell->UpdateCount();
        })
        .AddTo(_disposables);
  }
  UpdateInfo();
}

void BattleInfoCellView::UpdateInfo() {
  const std::string& key = ShooterKey();
  _upgradeGroupData = Tamborel::Table::TableAccess::GetTableUpgradeGroupData(key);
  const Tamborel::Table::TableItemData* item = nullptr;
  if (const auto* items = Tamborel::Table::TableAccess::GetTableItemDictionary()) {
    // The shooter key is matched against the row's itemKey, not the dictionary's own key, hence
    // the walk over the rows; the first match wins.
    for (const auto& [itemKey, row] : *items) {
      if (row.itemKey() == key) {
        item = &row;
        break;
      }
    }
  }
  if (item != nullptr) {
    const auto icon = ResourceManager::GetSprite(item->icon());
    if (engine::Image* image = _unitImg.get()) image->SetSprite(icon);
    if (engine::Image* image = _skillImg.get()) image->SetSprite(icon);
    if (engine::Image* image = _bgImg.get())
      image->SetSprite(ResourceManager::GetSpriteWeaponBg(item->grade()));
    if (engine::Text* text = _nameText.get()) text->SetText(LocalizeManagerExtension::Localize(item->name()));
  }
  if (engine::Text* text = _costText.get())
    text->SetText(_upgradeGroupData != nullptr ? std::to_string(_upgradeGroupData->cost()) : std::string());
  UpdateCount();
}

void BattleInfoCellView::UpdateCount() {
  engine::IObjectResolver* const container = _container.get();
  const auto* squad = container != nullptr ? container->TryResolve<PlayerFactory>() : nullptr;
  // Without a group the list is an empty temporary, which the const reference keeps alive to the
  // end of the function; every count below is then 0.
  const auto& forms = _upgradeGroupData != nullptr ? _upgradeGroupData->UpgradeDataList
                                                   : std::vector<const Tamborel::Table::TableUpgradeData*>{};
  for (size_t j = 0; j < _countText.size(); ++j) {
    engine::Text* text = _countText[j].get();
    // The badge is the text's parent, so hiding it takes the figure along. A badge without units
    // is hidden instead of showing 0.
    engine::Transform* badge = text != nullptr ? text->transform().parent() : nullptr;
    const int count = j < forms.size() && forms[j] != nullptr && squad != nullptr
                          ? squad->GetPlayerCount(forms[j]->unit())
                          : 0;
    if (badge != nullptr) badge->gameObject().SetActive(count > 0);
    if (text != nullptr && count > 0) text->SetText(std::to_string(count));
  }
  const int step =
      squad != nullptr && _upgradeGroupData != nullptr ? squad->IsUpgradeStep(_upgradeGroupData) : 0;
  // Step 0 lights no mark, while step 1 lights marks 0 and 1 and step 2 lights marks 0 to 2.
  for (size_t i = 0; i < _upgradeObjs.size(); ++i) {
    if (engine::GameObject* mark = _upgradeObjs[i].get())
      mark->SetActive(step > 0 && static_cast<int>(i) <= step);
  }
}

void BattleInfoCellView::OnClickCell() {
  if (_lock || _upgradeGroupData == nullptr) return;
  engine::IObjectResolver* const container = _container.get();
  if (container == nullptr) return;
  auto* squad = container->TryResolve<PlayerFactory>();
  auto* battle = container->TryResolve<PlanetBattle>();
  auto* item = container->TryResolve<PlanetItem>();
  auto* unitManager = container->TryResolve<UnitManager>();
  if (squad == nullptr || battle == nullptr || item == nullptr || unitManager == nullptr) return;
  // The step doubles as an index into the group's forms: 0 buys the basic form, 1 the second one,
  // and so on.
  const int step = squad->IsUpgradeStep(_upgradeGroupData);
  // A full field only takes a purchase that merges.
  if (!battle->IsAvailableCapacity() && step == 0) return;
  const auto& forms = _upgradeGroupData->UpgradeDataList;
  if (static_cast<size_t>(step) >= forms.size() || forms[static_cast<size_t>(step)] == nullptr) return;
  // Payment is the last check, after the ones that can refuse the purchase, so a refused tap costs
  // nothing.
  if (!item->UseCost(_upgradeGroupData->cost())) return;
  // Locked before the delivery starts, so that a delivery finishing at once still ends with the
  // cell unlocked.
  _lock = true;
  const engine::Ref<BattleInfoCellView> self(this);
  const int generation = _generation;
  // The coroutine gets the task, the view and the generation as parameters, which are copied into
  // its frame. Captures would belong to the lambda object, which is gone once this statement ends.
  [](engine::Task<> delivery, engine::Ref<BattleInfoCellView> cell, int owner) -> engine::Task<> {
    co_await delivery;
    if (BattleInfoCellView* view = cell.get(); view != nullptr && view->_generation == owner)
      view->_lock = false;
  }(unitManager->CreateCapsuleUnit(forms[static_cast<size_t>(step)]->unit(), {0.0f, 0.0f}, 0, 1.0f), self,
    generation)
                                                                                      .Forget();
  battle->AddCapacity(1);
  if (step > 0) {
    // The lower units fused into the bought one leave the field, and so does their capacity.
    const auto* consumed = forms[static_cast<size_t>(step - 1)];
    // The units consumed are measured as the change in the count of the form one step below. If it
    // falls from 2 to 0, the capacity changes by -2, and together with the +1 above the purchase
    // frees one place.
    const int before = consumed != nullptr ? squad->GetPlayerCount(consumed->unit()) : 0;
    squad->UpgradeActor(_upgradeGroupData, step);
    const int after = consumed != nullptr ? squad->GetPlayerCount(consumed->unit()) : 0;
    battle->AddCapacity(after - before);
  }
}
