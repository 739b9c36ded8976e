#include "ui/cells/QuestCell.h"

#include <algorithm>
#include <string>

#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "app/WVUtil.h"
#include "engine/di/IObjectResolver.h"
#include "tables/TableQuestData.h"
#include "ui/cells/BaseItemCell.h"
#include "userdata/UserDataQuest.h"

namespace {

const engine::Color kClaimedText = engine::Color32(0xAA, 0xAA, 0xAA);
const engine::Color kClaimText = engine::Color32(0xFA, 0xFA, 0x2D);

// The quest of `key` in the current list; null once the list has moved on (the level rose).
const Quest* LiveQuest(engine::IObjectResolver* container, const std::string& key) {
  const auto* quests = container != nullptr ? container->TryResolve<UserDataQuest>() : nullptr;
  if (quests == nullptr) return nullptr;
  for (const auto& quest : quests->GetLevelQuestList())
    if (quest->Key() == key) return quest.get();
  return nullptr;
}

}  // namespace

ICellModel* QuestCellModel::Create(const CellArgs& args) {
  const bool read = Tamborel::ReadOptionalBoxedArg(args, 0, QuestPtr, "QuestCellModel") &&
                    Tamborel::ReadOptionalBoxedArg(args, 1, OnComplete, "QuestCellModel");
  if (QuestPtr != nullptr) QuestKey = QuestPtr->Key();
  return read ? this : nullptr;
}

QuestCellViewModel::QuestCellViewModel(std::shared_ptr<QuestCellModel> model)
    : BaseCellViewModel(model), _questModel(std::move(model)) {}

void QuestCellView::Initialize(std::shared_ptr<ICellViewModel> cellViewModel) {
  BaseCellView::Initialize(std::move(cellViewModel));
  // A pooled view keeps the scope of its last owner until it is injected again.
  _container = {};
  const auto* viewModel = ViewModelAs<QuestCellViewModel>();
  const Quest* quest = viewModel != nullptr ? viewModel->GetQuest() : nullptr;
  const Tamborel::Table::TableQuestData* row = quest != nullptr ? quest->QuestData() : nullptr;

  // The reward cell is part of this template, not pooled: its binding is replaced, never disposed.
  _rewardCell.reset();
  if (BaseItemCellView* reward = _itemCellView.get(); reward != nullptr && row != nullptr) {
    auto model = std::make_shared<BaseItemCellModel>();
    if (model->Create({Tamborel::Table::ItemData(row->qstReward(), row->rewardCnt(), 0)}) != nullptr) {
      _rewardCell = std::make_shared<BaseItemCellViewModel>(std::move(model));
      reward->Initialize(_rewardCell);
    }
  }

  const int value = quest != nullptr ? quest->ValueProperty().Value() : 0;
  const int maxValue = quest != nullptr ? quest->MaxValue() : 0;
  float fill =
      maxValue > 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(maxValue), 0.0f, 1.0f) : 0.0f;
  std::string progress = std::to_string(value) + "/" + std::to_string(maxValue);
  // A stage goal is reached or not: it is not counted towards.
  if (row != nullptr && row->qstType() == QuestType::StageLv) {
    const bool reached = quest->IsMax();
    fill = reached ? 1.0f : 0.0f;
    progress = std::string(reached ? "1" : "0") + "/1";
  }
  if (engine::Image* image = _progressImg.get()) image->SetFillAmount(fill);
  if (engine::Text* text = _progressText.get()) text->SetText(progress);
  if (engine::Text* text = _titleText.get()) text->SetText(row != nullptr ? WVUtil::GetQuestDesc(*row) : "");
  SetBtn();
}

void QuestCellView::SetBtn() {
  const auto* viewModel = ViewModelAs<QuestCellViewModel>();
  if (viewModel == nullptr) return;
  // Once injected the cell reads the quest list itself, so that a list rebuilt for a new level is
  // never read through the old one.
  const Quest* quest = _container.get() != nullptr ? LiveQuest(_container.get(), viewModel->QuestKey())
                                                   : viewModel->GetQuest();
  const bool cleared = quest != nullptr && quest->IsClear();
  const bool atGoal = quest != nullptr && quest->IsMax();
  const bool claimable = !cleared && atGoal;
  if (engine::Button* button = _btn.get()) {
    button->SetInteractable(claimable);
    button->gameObject().SetActive(atGoal || cleared);
  }
  if (engine::Image* image = _btnImg.get())
    image->SetMaterial(ResourceManager::GetMaterial(cleared ? "UI_GreyScale" : "UI_Default"));
  if (engine::Text* text = _btnText.get()) {
    text->SetText(LocalizeManagerExtension::Localize(cleared ? "Common026" : "Common025"));
    text->SetColor(cleared ? kClaimedText : kClaimText);
  }
  if (engine::GameObject* dot = _redDotObj.get()) dot->SetActive(claimable);
}

void QuestCellView::OnClickClaim() {
  const auto* viewModel = ViewModelAs<QuestCellViewModel>();
  engine::IObjectResolver* container = _container.get();
  auto* quests = container != nullptr ? container->TryResolve<UserDataQuest>() : nullptr;
  if (viewModel == nullptr || quests == nullptr) return;
  std::function<void()> onComplete = viewModel->OnComplete();
  const bool claimed = quests->ClearQuest(viewModel->QuestKey(), [onComplete] {
    if (onComplete) onComplete();
  });
  if (claimed) SetBtn();
}
