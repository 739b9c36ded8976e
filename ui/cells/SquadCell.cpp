/*
 * Draws a squad cell from one Item row and runs the action that a tap on it triggers. The model
 * looks the row up, the view model passes it on, and the view reads it through Row() whenever it
 * draws, observes or acts. Initialize must come before Inject, because Inject draws from the bound
 * row and the roster found in the container. The block overlay follows the roster's shooter list,
 * while the level text is written only by SetData. A second, simpler view draws a skill row's icon
 * and texts.
 */
#include "ui/cells/SquadCell.h"

#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "engine/di/IObjectResolver.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "popups/UnitInfoPopup.h"
#include "popups/UnitListPopup.h"
#include "tables/TableItemData.h"
#include "tables/generated/TableAccess_TableItem.h"
#include "userdata/UserDataItem.h"

ICellModel* BaseSquadCellModel::Create(const CellArgs& args) {
  std::string key;
  if (!ReadArg(args, 0, key)) return nullptr;
  // A key without a row still succeeds: ItemData stays null and the cell is drawn as an empty one.
  // Only an unreadable key argument makes Create fail.
  ItemData = Tamborel::Table::TableAccess::GetTableItemData(key);
  return this;
}

// The base is initialised before the member, so it gets a copy of the pointer and the member may
// then take the original by move.
BaseSquadCellViewModel::BaseSquadCellViewModel(std::shared_ptr<BaseSquadCellModel> model)
    : BaseCellViewModel(model), _squadModel(std::move(model)) {}

// Null means either that no squad view model is bound or that its key had no row; callers treat
// both alike.
const Tamborel::Table::TableItemData* BaseSquadCellView::Row() const {
  const auto* viewModel = ViewModelAs<BaseSquadCellViewModel>();
  return viewModel != nullptr ? viewModel->ItemData() : nullptr;
}

void BaseSquadCellView::Initialize(std::shared_ptr<ICellViewModel> cellViewModel) {
  BaseCellView::Initialize(std::move(cellViewModel));
  // An action set for an earlier binding would otherwise still fire, so a host has to call
  // SetAction after Initialize.
  if (engine::Button* button = _btn.get()) button->onClick().RemoveAllListeners();
  SetBlock(false);
  SetRedDot(false);
}

void BaseSquadCellView::Inject(engine::IObjectResolver& container) {
  BaseCellView::Inject(container);
  // Both calls read _container and the bound row, so they follow the base injection.
  SetObserve();
  SetData();
}

// Subscribes only for a row of type Unit whose key is in the roster at this moment; any other cell
// keeps the block hidden by Initialize.
void BaseSquadCellView::SetObserve() {
  const Tamborel::Table::TableItemData* row = Row();
  engine::IObjectResolver* container = _container.get();
  auto* roster = container != nullptr ? container->TryResolve<UserDataItem>() : nullptr;
  if (row == nullptr || roster == nullptr || row->itemType() != ItemType::Unit) return;
  const std::string key = row->itemKey();
  if (roster->GetShooterData(key) == nullptr) return;
  const engine::Ref<BaseSquadCellView> self(this);
  // The generic parameter lets one handler serve the three event types and the direct call below.
  // The event's content is ignored: any change in the list makes the cell look its own key up
  // again, so a removed unit gives null and hides the block. The cell and the roster are fetched
  // anew because either may be gone when an event arrives.
  const auto follow = [self, key](const auto&) {
    BaseSquadCellView* cell = self.get();
    engine::IObjectResolver* scope = cell != nullptr ? cell->_container.get() : nullptr;
    const UserDataItem* items = scope != nullptr ? scope->TryResolve<UserDataItem>() : nullptr;
    const ShooterData* shooter = items != nullptr ? items->GetShooterData(key) : nullptr;
    if (cell != nullptr) cell->SetBlock(shooter != nullptr && shooter->IsPick());
  };
  // The block shows the unit's state from the start, not only after the squad next changes.
  follow(0);
  roster->ShooterDatas().ObserveReplace().Subscribe(follow).AddTo(_disposables);
  roster->ShooterDatas().ObserveAdd().Subscribe(follow).AddTo(_disposables);
  roster->ShooterDatas().ObserveRemove().Subscribe(follow).AddTo(_disposables);
}

// Draws in stages and stops where data runs out: an empty cell gets a background only, an unowned
// unit adds its icon, and an owned one adds its level.
bool BaseSquadCellView::SetData() {
  const Tamborel::Table::TableItemData* row = Row();
  const bool empty = row == nullptr || row->itemType() == ItemType::None;
  if (engine::Image* bg = _bgImg.get())
    bg->SetSprite(ResourceManager::GetSpriteItemBg(row != nullptr ? row->grade() : GradeType::Plus));
  // The panel is the level text's parent object. It is hidden first so that the early return for
  // an empty cell cannot leave an old level visible.
  engine::Transform* levelPanel = _levelText ? _levelText->transform().parent() : nullptr;
  if (levelPanel != nullptr) levelPanel->gameObject().SetActive(false);
  if (engine::Image* icon = _iconImg.get()) icon->gameObject().SetActive(!empty);
  if (empty) return false;
  if (engine::Image* icon = _iconImg.get()) icon->SetSprite(ResourceManager::GetSprite(row->icon()));
  engine::IObjectResolver* container = _container.get();
  const auto* roster = container != nullptr ? container->TryResolve<UserDataItem>() : nullptr;
  const ShooterData* shooter = roster != nullptr ? roster->GetShooterData(row->itemKey()) : nullptr;
  if (levelPanel != nullptr) levelPanel->gameObject().SetActive(shooter != nullptr);
  if (shooter == nullptr) return false;
  // Stored levels start at 0 and shown ones at 1, so a stored level of 4 reads "Lv.5".
  if (engine::Text* level = _levelText.get()) level->SetText("Lv." + std::to_string(shooter->Level() + 1));
  return true;
}

void BaseSquadCellView::SetBlock(bool shown) {
  if (engine::GameObject* block = _blockObj.get()) block->SetActive(shown);
}

void BaseSquadCellView::SetRedDot(bool shown) {
  if (engine::GameObject* dot = _redDotObj.get()) dot->SetActive(shown);
}

// Replaces the listeners instead of adding to them, so a tap runs one action however often
// SetAction is called. An empty function leaves the button without a listener.
void BaseSquadCellView::OnClick(std::function<void()> action) {
  engine::Button* button = _btn.get();
  if (button == nullptr) return;
  button->onClick().RemoveAllListeners();
  if (action) button->onClick().AddListener(std::move(action));
}

void BaseSquadCellView::SetAction(SquadActionType type) {
  const engine::Ref<BaseSquadCellView> self(this);
  // Wraps a member function in a callback that holds a reference to the cell and checks it at tap
  // time, so a listener that outlives the cell does nothing.
  const auto run = [self](void (BaseSquadCellView::*method)()) {
    return [self, method] {
      if (BaseSquadCellView* cell = self.get()) (cell->*method)();
    };
  };
  switch (type) {
    case SquadActionType::Slot:
      return OnClick(run(&BaseSquadCellView::SlotAction));
    case SquadActionType::Purchase:
      return OnClick(run(&BaseSquadCellView::PurchaseAction));
    case SquadActionType::Change:
      return OnClick(run(&BaseSquadCellView::ChangeAction));
    case SquadActionType::Info:
      return OnClick(run(&BaseSquadCellView::InfoAction));
    case SquadActionType::None:
      return OnClick({});
  }
}

void BaseSquadCellView::SetAction(std::function<void()> action) {
  OnClick(std::move(action));
}

// The row is read when the tap happens, not when the action is set. A cell without a row still
// calls the action, with an empty key, so the host must expect one.
void BaseSquadCellView::SetAction(std::function<void(const std::string&, BaseSquadCellView&)> action) {
  if (!action) return OnClick({});
  const engine::Ref<BaseSquadCellView> self(this);
  OnClick([self, action = std::move(action)] {
    BaseSquadCellView* cell = self.get();
    const Tamborel::Table::TableItemData* row = cell != nullptr ? cell->Row() : nullptr;
    if (cell != nullptr) action(row != nullptr ? row->itemKey() : std::string(), *cell);
  });
}

// Toggles the unit between squad and bench. Slot 0 means the bench in SetShooterSlot, and 0 from
// GetRemainSlot means no slot is free.
void BaseSquadCellView::SlotAction() {
  const Tamborel::Table::TableItemData* row = Row();
  engine::IObjectResolver* container = _container.get();
  auto* roster = container != nullptr ? container->TryResolve<UserDataItem>() : nullptr;
  if (row == nullptr || roster == nullptr || row->itemType() != ItemType::Unit) return;
  const std::string key = row->itemKey();
  const ShooterData* shooter = roster->GetShooterData(key);
  if (shooter == nullptr) return;
  if (shooter->IsPick()) {
    // With one unit picked, benching it would empty the squad, so the tap changes nothing and
    // saves nothing.
    if (roster->GetPickShooterKeys().size() == 1) return;
    roster->SetShooterSlot(key, 0);
  } else {
    const int slot = roster->GetRemainSlot();
    if (slot == 0) {
      // A full squad ends here with a toast, before the roster is touched or saved.
      PopoverManager::Instance()->ShowToast(LocalizeManagerExtension::Localize("ToastSquad001"));
      return;
    }
    roster->SetShooterSlot(key, slot);
  }
  // The new squad reaches the disk with the change, not with whatever is saved next.
  roster->SaveData();
  // The record is looked up again after the change, so the block shows what the roster now holds
  // rather than what was assumed.
  const ShooterData* now = roster->GetShooterData(key);
  SetBlock(now != nullptr && now->IsPick());
}

void BaseSquadCellView::ChangeAction() {
  PopupManager* popups = PopupManager::From(_container.get());
  if (popups == nullptr) return;
  auto model = std::make_shared<SquadPopupModel>();
  model->Create({});
  popups->AddPopup<SquadPopupView>(std::make_shared<SquadPopupViewModel>(std::move(model)));
}

// Opens nothing for a missing row, a row of grade None or a key the popup's model rejects.
void BaseSquadCellView::InfoAction() {
  const Tamborel::Table::TableItemData* row = Row();
  PopupManager* popups = PopupManager::From(_container.get());
  if (row == nullptr || popups == nullptr || row->grade() == GradeType::None) return;
  auto model = std::make_shared<UnitInfoPopupModel>();
  // The info reads a unit key: the row's own key names the item, not the unit.
  if (model->Create({row->itemKey()}) == nullptr) return;
  const engine::Ref<BaseSquadCellView> self(this);
  // The popup may outlast the cell, hence the checked reference. UpdateAction is virtual and empty
  // here, so a derived cell decides what the callback refreshes.
  popups->AddPopup<UnitInfoPopupView>(
      std::make_shared<UnitInfoPopupViewModel>(std::move(model), [self](bool) {
        if (BaseSquadCellView* cell = self.get()) cell->UpdateAction();
      }));
}

// A null row leaves the previous content in place. Name and description in the row are
// localization keys, not finished text.
void SkillDescCellView::Initialize(const Tamborel::Table::TableItemData* row) {
  if (row == nullptr) return;
  if (engine::Image* icon = _iconImg.get()) icon->SetSprite(ResourceManager::GetSprite(row->icon()));
  if (engine::Text* name = _nameText.get()) name->SetText(LocalizeManagerExtension::Localize(row->name()));
  if (engine::Text* desc = _descText.get()) desc->SetText(LocalizeManagerExtension::Localize(row->desc()));
}
