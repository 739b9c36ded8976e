/*
 * Deals the cards of a draw result after a chest opening and plays the conversions into a balance.
 * OnEnter shows the closed chest; the animation's messages reach OnMessage, which swaps the chest
 * sprite or starts the view model's CreateCell. From there CreateCellAsync announces one card
 * after another to the view, then fires the command that starts ConvertAnim, and unlocks the popup
 * after a last wait. AnimationWatch deals the cards itself if the animation stays silent, and
 * _started keeps the two routes from dealing twice.
 */
#include "popups/DrawItemListPopup.h"

#include <numeric>

#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Waits.h"
#include "engine/task/WhenAll.h"
#include "engine/ui/RectTransform.h"
#include "popups/PopoverManager.h"
#include "popups/PopupParts.h"
#include "popups/PopupTemplates.h"
#include "ui/cells/CellTemplates.h"
#include "ui/cells/DrawItemCell.h"
#include "userdata/UserDataDefault.h"

namespace {

constexpr const char* kSpecialLabel = "Common027";
constexpr const char* kBonusLabel = "Common019";
constexpr float kFlowSpeed = 1.5f;
constexpr int kFlowMaxIcons = 30;

}  // namespace

bool DrawItemListPopupModel::ReadOptionalList(const PopupArgs& args, size_t index,
                                              std::optional<std::vector<Tamborel::Table::ItemData>>& out) {
  // The size test comes first, since the other two read args[index]. All three cases count as "no
  // list" and succeed; only a value of another type is refused.
  if (index >= args.size() || !args[index].has_value() || args[index].type() == typeid(std::nullptr_t)) {
    out.reset();
    return true;
  }
  if (const auto* list = std::any_cast<std::vector<Tamborel::Table::ItemData>>(&args[index])) {
    out = *list;
    return true;
  }
  return RefuseArg(index, "is not a list of items");
}

IPopupModel* DrawItemListPopupModel::Create(const PopupArgs& args) {
  // A failed read also sets the model's argument error, which the view model reports through
  // HasArgumentError.
  if (BaseItemListPopupModel::Create(args) == nullptr || !ReadArg(args, 1, Grade)) return nullptr;
  if (!ReadOptionalList(args, 2, BonusList) || !ReadOptionalList(args, 3, SpecialList)) return nullptr;
  return this;
}

DrawItemListPopupViewModel::DrawItemListPopupViewModel(std::shared_ptr<DrawItemListPopupModel> model,
                                                       std::function<void(bool)> onComplete)
    : BaseItemListPopupViewModel(model, std::move(onComplete)), _drawModel(std::move(model)) {
  // Runs after the base constructor, so this view and path replace any that the base has named.
  SetView<DrawItemListPopupView>("ItemListPopup/DrawItemListPopup");
}

void DrawItemListPopupViewModel::SetDrawResult(std::vector<Tamborel::Table::ItemData> list) {
  // CreateCellAsync copies the entries when it starts, so a list set after that no longer changes
  // the cards being dealt.
  _drawModel->ItemDrawResult = ::ItemDrawResult(std::move(list));
}

void DrawItemListPopupViewModel::Dispose() {
  // The command ends before the base fires OnClose and the view exits; CreateCellAsync checks
  // IsClose before firing it for this reason.
  _onCreateComplteCommand.Dispose();
  BaseItemListPopupViewModel::Dispose();
}

bool DrawItemListPopupViewModel::AddDrawCell(const Tamborel::Table::ItemData& item, const char* labelKey) {
  auto model = std::make_shared<DrawItemCellModel>();
  // An empty label travels as a boxed nullptr, not as a missing argument, so the cell model gets
  // two positions in both cases.
  const std::any label = labelKey != nullptr ? std::any(std::string(labelKey)) : std::any(nullptr);
  if (model->Create({item, label}) == nullptr) return false;
  AddCell(std::make_shared<DrawItemCellViewModel>(std::move(model)));
  return item.Convert > 0;
}

engine::Task<> DrawItemListPopupViewModel::CreateCellAsync() {
  SetLock(true);
  bool converted = false;
  // Copies: the result may be replaced while the cards appear.
  const std::vector<Tamborel::Table::ItemData> special =
      _drawModel->SpecialList.value_or(std::vector<Tamborel::Table::ItemData>());
  const std::vector<Tamborel::Table::ItemData> bonus =
      _drawModel->BonusList.value_or(std::vector<Tamborel::Table::ItemData>());
  const std::vector<Tamborel::Table::ItemData> drawn = Items();
  // The order of the pairs is the order on screen. The cast gives the unlabelled pair the same
  // type as the others, which the braced list needs.
  for (const auto& [list, label] : {std::pair{&special, kSpecialLabel}, std::pair{&bonus, kBonusLabel},
                                    std::pair{&drawn, static_cast<const char*>(nullptr)}}) {
    for (const Tamborel::Table::ItemData& item : *list) {
      // Closed meanwhile (a close of every popup): no more cards for a view that has gone.
      if (IsClose()) co_return;
      // AddDrawCell stands left of the || so that it runs for each item; the other way round, the
      // first conversion would stop later cards from being created.
      converted = AddDrawCell(item, label) || converted;
      // The wait also follows the last card: three items appear at about frames 0, 10 and 20, and
      // the command fires at about frame 30.
      co_await engine::DelayFrame(kCellFrames);
    }
  }
  if (IsClose()) co_return;
  _onCreateComplteCommand.Execute();
  // The popup is still locked while ConvertAnim runs beside this wait. With a conversion it lasts
  // 2 * 1000 = 2000 ms, of which ConvertAnim spends 200 + 500 = 700 ms before its icons fly.
  co_await engine::Delay(converted ? 2 * kUnlockMs : kUnlockMs);
  SetLock(false);
}

void DrawItemListPopupView::Bind(DrawItemListPopupView& view, const PopupPanel& panel) {
  BaseItemListPopupView::Bind(view, panel);
  panel.title->SetText(LocalizeManagerExtension::Localize("DrawItemListPopup001"));
  panel.desc->gameObject().SetActive(false);
  panel.grid->rectTransform().SetPlacement({0.04f, 0.25f}, {0.96f, 0.64f}, {0, 0}, {0, 0});
  panel.grid->_cnt = 5;
  engine::Transform& body = panel.body->transform();
  engine::RectTransform* box =
      engine::RectTransform::CreateChild(body, "Box", {0.5f, 0.76f}, {0.5f, 0.76f}, {220, 220});
  auto* boxImage = box->gameObject().AddComponent<engine::Image>();
  boxImage->SetRaycastTarget(false);
  view._boxImage = boxImage;

  // The DrawConvert balance: its icon and the count.
  engine::RectTransform* convert =
      engine::RectTransform::CreateChild(body, "Convert", {0.3f, 0.16f}, {0.7f, 0.23f});
  convert->gameObject().AddComponent<engine::Image>()->SetColor({0.08f, 0.1f, 0.14f, 0.9f});
  engine::RectTransform* icon = engine::RectTransform::CreateChild(convert->transform(), "Icon",
                                                                   {0.12f, 0.5f}, {0.12f, 0.5f}, {70, 70});
  auto* iconImage = icon->gameObject().AddComponent<engine::Image>();
  iconImage->SetSprite(ResourceManager::GetResourceSprite(ResourceType::DrawConvert));
  iconImage->SetRaycastTarget(false);
  view._convertText = popupparts::Text(convert->transform(), "Count", 44, {0.25f, 0}, {0.95f, 1});
  view._animator = popupparts::Animator(view.gameObject(), "Anim/Popup/DrawItemListPopup");
}

DrawItemListPopupViewModel* DrawItemListPopupView::DrawViewModel() const {
  return dynamic_cast<DrawItemListPopupViewModel*>(_viewModel.get());
}

void DrawItemListPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BaseItemListPopupView::OnEnter(std::move(popupViewModel));
  _convertCellViews.clear();
  _converList.clear();
  _started = false;
  // The text's parent is the Convert box, so the icon and background vanish with the count until
  // ConvertAnim has something to show.
  if (engine::Text* text = _convertText.get()) text->transform().parent()->gameObject().SetActive(false);
  if (engine::Animator* animator = _animator.get()) animator->Play("idle", 0, 0.0f);
  DrawItemListPopupViewModel* viewModel = DrawViewModel();
  if (engine::Image* box = _boxImage.get())
    box->SetSprite(ResourceManager::GetSpriteChest(viewModel ? viewModel->Grade() : GradeType::None, false));
  // Handed to the tasks in place of a plain pointer: they outlive this call and may resume after
  // the view is destroyed, when the reference tests as empty.
  const engine::Ref<DrawItemListPopupView> self(this);
  if (viewModel != nullptr) {
    viewModel->OnCreateComplteCommand()
        .Subscribe([self](engine::Unit) { ConvertAnim(self).Forget(); })
        .AddTo(_disposables);
  }
  AnimationWatch(self).Forget();
}

void DrawItemListPopupView::InjectViewModel(engine::IObjectResolver& container) {
  // Goes past BaseItemListPopupView on purpose, since its version builds the cells at once and the
  // cards here have to wait for OnStartCreate.
  ListPopupView::InjectViewModel(container);
  SetTab(false, false, true);
}

bool DrawItemListPopupView::OnMessage(std::string_view name, const std::any& /*argument*/) {
  if (name == "OnStartCreate") {
    OnStartCreate();
    return true;
  }
  if (name == "OnBoxOpen") {
    OnBoxOpen();
    return true;
  }
  return false;
}

void DrawItemListPopupView::OnStartCreate() {
  // Once: a replayed opening must not deal the cards twice.
  if (_started) return;
  _started = true;
  if (DrawItemListPopupViewModel* viewModel = DrawViewModel()) viewModel->CreateCell();
}

void DrawItemListPopupView::OnBoxOpen() {
  const DrawItemListPopupViewModel* viewModel = DrawViewModel();
  if (engine::Image* box = _boxImage.get())
    box->SetSprite(ResourceManager::GetSpriteChest(viewModel ? viewModel->Grade() : GradeType::None, true));
}

engine::Task<> DrawItemListPopupView::AnimationWatch(engine::Ref<DrawItemListPopupView> self) {
  if (!self) co_return;
  const engine::CancellationToken token = self->destroyCancellationToken();
  // The wait gives false when the view's destruction cancelled it; the second test covers a view
  // that is gone although the wait ran to its end.
  if (!co_await engine::DelayUnscaled(kAnimationLimitMs, token).SuppressCancellationThrow() || !self)
    co_return;
  if (self->_started) co_return;
  engine::Debug::LogWarning(
      "DrawItemListPopup: the opening animation asked for no cards within the limit; they are dealt without "
      "it");
  // The chest is opened here too, as the message that swaps its sprite may not have come either.
  // Setting the open sprite twice does no harm.
  self->OnBoxOpen();
  self->OnStartCreate();
}

void DrawItemListPopupView::CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) {
  DynamicGridLayout* grid = _dynamicGridLayout.get();
  if (grid == nullptr) return;
  auto* cell = TakeCellView<DrawItemCellView>(CellTemplates::kDrawItemCell, grid->transform());
  if (cell == nullptr) return;
  if (engine::IObjectResolver* container = _container.get()) container->Inject(*cell);
  cell->Initialize(cellViewModel);
  const auto* viewModel = dynamic_cast<const DrawItemCellViewModel*>(cellViewModel.get());
  if (viewModel != nullptr && viewModel->ItemData().Value().Convert > 0) {
    // Both lists grow together, so entry i of each belongs to the same card; ConvertAnim pairs
    // them by index.
    _converList.push_back(viewModel->ItemData().Value().Convert);
    _convertCellViews.emplace_back(cell);
  }
}

int DrawItemListPopupView::DrawConvertBalance() const {
  engine::IObjectResolver* container = _container.get();
  UserDataDefault* profile = container != nullptr ? container->TryResolve<UserDataDefault>() : nullptr;
  const auto* balance = profile != nullptr ? profile->GetResource(ResourceType::DrawConvert) : nullptr;
  // Gives 0 when the resolver, the user data or the resource entry is missing.
  return balance != nullptr ? balance->Value() : 0;
}

engine::Task<> DrawItemListPopupView::ConvertAnim(engine::Ref<DrawItemListPopupView> self) {
  if (!self || self->_convertCellViews.empty() || self->_converList.empty()) co_return;
  const engine::CancellationToken token = self->destroyCancellationToken();
  engine::Text* text = self->_convertText.get();
  if (text == nullptr) co_return;
  text->transform().parent()->gameObject().SetActive(true);
  // The conversions are already credited: the count starts from the balance before them.
  const int converted = std::accumulate(self->_converList.begin(), self->_converList.end(), 0);
  // With a balance of 130 and conversions of 10 and 20, the count starts at 130 - 30 = 100 and
  // shows 130 after the flights.
  text->SetText(std::to_string(self->DrawConvertBalance() - converted));
  if (!co_await engine::Delay(200, token).SuppressCancellationThrow() || !self) co_return;
  for (const engine::Ref<DrawItemCellView>& cell : self->_convertCellViews) {
    if (DrawItemCellView* view = cell.get()) view->ConvertPlay();
  }
  if (!co_await engine::Delay(500, token).SuppressCancellationThrow() || !self) co_return;
  PopoverManager* popover = PopoverManager::Instance();
  if (popover != nullptr) {
    // The flights are gathered first and awaited together, so the icons of all converted cards fly
    // at the same time. A card whose view is gone is passed over.
    std::vector<engine::Task<>> flights;
    const auto icon = ResourceManager::GetResourceSprite(ResourceType::DrawConvert);
    const engine::Ref<engine::RectTransform> target(&self->_convertText->rectTransform());
    for (size_t i = 0; i < self->_convertCellViews.size() && i < self->_converList.size(); ++i) {
      DrawItemCellView* view = self->_convertCellViews[i].get();
      if (view == nullptr) continue;
      flights.push_back(popover->FlowIcon(icon, view->transform().position(), target, self->_converList[i],
                                          kFlowSpeed, FlowType::Curve, kFlowMaxIcons));
    }
    co_await engine::WhenAll(std::move(flights));
  }
  // The flights were given no cancellation token, so the view may have gone while they ran.
  if (!self) co_return;
  // Reads the balance afresh rather than adding up the conversions, so the final number matches
  // the user data. Without a popover manager the count simply jumps here.
  if (engine::Text* shown = self->_convertText.get())
    shown->SetText(std::to_string(self->DrawConvertBalance()));
}

void DrawItemListPopupView::OnExit() {
  // Drops the command subscription first, so that no conversion show can start on a view that is
  // leaving.
  _disposables.Clear();
  _convertCellViews.clear();
  _converList.clear();
  BaseItemListPopupView::OnExit();
}
