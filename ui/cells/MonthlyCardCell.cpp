/*
 * Draws a monthly card and starts its purchase, with a single basic-or-special flag choosing the
 * table keys, the user data queries and the purchase call. The flag travels from the cell
 * arguments through the model and view model to the view. Injection must follow binding, because
 * drawing needs both the bound view model and the resolver. SetData draws the whole card, while
 * clock ticks refresh the remaining time alone. A tap hands SetData to the shop as the callback
 * that redraws the card.
 */
#include "ui/cells/MonthlyCardCell.h"

#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "app/TimeManager.h"
#include "app/Util.h"
#include "engine/di/IObjectResolver.h"
#include "framework/Util.h"
#include "tables/TableDropItemData.h"
#include "tables/TableShopData.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TableShop.h"
#include "userdata/UserDataShop.h"

ICellModel* MonthlyCardCellModel::Create(const CellArgs& args) {
  return ReadArg(args, 0, IsBasic) ? this : nullptr;
}

// The base is built before the member, so it takes a copy of the pointer and the move afterwards
// leaves both sharing one model.
MonthlyCardCellViewModel::MonthlyCardCellViewModel(std::shared_ptr<MonthlyCardCellModel> model)
    : BaseCellViewModel(model), _cardModel(std::move(model)) {}

MonthlyCardCellView::Keys MonthlyCardCellView::CardKeys(bool isBasic) {
  if (isBasic) return {UserDataShop::kMonthlyCardKey, "MonthlyCard00000", "MonthlyCard00001"};
  return {UserDataShop::kSpecialMonthlyCardKey, "SpecialMonthlyCard00000", "SpecialMonthlyCard00001"};
}

std::string MonthlyCardCellView::RewardText(const std::string& dropKey) {
  const auto* drop = Tamborel::Table::TableAccess::GetTableDropItemData(dropKey);
  if (drop == nullptr) return {};
  std::string text;
  // The separator goes in before an entry only when text already exists, so skipped entries leave
  // no stray spaces: resource, other, resource gives two parts with one space between them.
  for (const Tamborel::Table::ItemData& item : drop->GetAllRawItemDatas(false)) {
    if (item.TableItemData == nullptr || item.TableItemData->itemType() != ItemType::Resource) continue;
    if (!text.empty()) text += ' ';
    text += LocalizeManagerExtension::Localize(
        Tamborel::Util::ParseEnum<ResourceType>(item.TableItemData->itemKey()), item.Cnt);
  }
  return text;
}

bool MonthlyCardCellView::IsBasic() const {
  const auto* viewModel = ViewModelAs<MonthlyCardCellViewModel>();
  // Without a bound view model the card draws as the basic one.
  return viewModel == nullptr || viewModel->IsBasic();
}

void MonthlyCardCellView::Inject(engine::IObjectResolver& container) {
  // The base call comes first because ShowTime and SetData read the resolver it keeps.
  BaseCellView::Inject(container);
  // The callback captures a bare this, so the subscription is tied to _disposables and has to end
  // before the view does.
  TimeManager::Instance()->Now().Subscribe([this](int64_t) { ShowTime(); }).AddTo(_disposables);
  SetData();
}

void MonthlyCardCellView::ShowTime() {
  engine::Text* time = _timeText.get();
  engine::IObjectResolver* container = _container.get();
  auto* shop = container != nullptr ? container->TryResolve<UserDataShop>() : nullptr;
  if (time == nullptr || shop == nullptr) return;
  // Zero or fewer remaining shows the fixed text; from 1 upwards the value is put through
  // LocalizeDay and into the format string.
  const int64_t remain = IsBasic() ? shop->RemainMonthlyCard() : shop->RemainSpecialMonthlyCard();
  time->SetText(remain <= 0
                    ? LocalizeManagerExtension::Localize("Privilege011")
                    : LocalizeManagerExtension::Format(LocalizeManagerExtension::Localize("Privilege012"),
                                                       {LocalizeManagerExtension::LocalizeDay(remain)}));
}

void MonthlyCardCellView::SetData() {
  engine::IObjectResolver* container = _container.get();
  auto* shop = container != nullptr ? container->TryResolve<UserDataShop>() : nullptr;
  const bool basic = IsBasic();
  // A missing shop counts as inactive, so the card still draws its rewards and price.
  const bool active =
      shop != nullptr && (basic ? shop->IsAvailableMonthlyCard() : shop->IsAvailableSpecialMonthlyCard());
  for (const auto& dot : _activeDotImg) {
    if (engine::Image* image = dot.get())
      image->SetSprite(ResourceManager::GetSprite(active ? "ui_btn_17" : "ui_btn_18"));
  }
  if (engine::Image* icon = _activeIconImg.get())
    icon->SetSprite(ResourceManager::GetSprite(active ? "ui_btn_9" : "ui_btn_12"));
  if (engine::Text* state = _activeText.get()) {
    state->SetText(LocalizeManagerExtension::Localize(active ? "Common039" : "Common040"));
    state->SetColor(Util::ToHexColor(active ? "FAFC2CFF" : "828483FF"));
  }
  const Keys keys = CardKeys(basic);
  if (engine::Text* instant = _instantReceiveText.get()) instant->SetText(RewardText(keys.instant));
  if (engine::Text* daily = _dailyReceiveText.get()) daily->SetText(RewardText(keys.daily));
  if (engine::Text* cost = _costText.get()) {
    const auto* row = Tamborel::Table::TableAccess::GetTableShopData(keys.shop);
    cost->SetText(row != nullptr ? LocalizeManagerExtension::CostLocalize(*row) : "");
  }
  // Refreshes the time here too, so that a purchase shows at once instead of at the next clock
  // tick.
  ShowTime();
}

void MonthlyCardCellView::OnClickCell() {
  engine::IObjectResolver* container = _container.get();
  auto* shop = container != nullptr ? container->TryResolve<UserDataShop>() : nullptr;
  if (shop == nullptr) return;
  // The callback holds a Ref, not this, because the view may be gone when the purchase ends; the
  // redraw is then skipped.
  const engine::Ref<MonthlyCardCellView> self(this);
  const auto redraw = [self] {
    if (MonthlyCardCellView* cell = self.get()) cell->SetData();
  };
  if (IsBasic()) {
    shop->PurchaseMonthlyCard(redraw);
  } else {
    shop->PurchaseSpecialMonthlyCard(redraw);
  }
}
