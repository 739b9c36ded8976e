#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/cells/BaseCellModel.h"
#include "ui/cells/BaseCellView.h"
#include "ui/cells/BaseCellViewModel.h"

class BaseItemCellView;
class Quest;

// The quest cell "QuestCell": one quest of the current master level with its reward, description and
// progress, and a claim button once its goal is reached.
class QuestCellModel : public BaseCellModel {
 public:
  // [0] Quest (a pointer into the quest list, or null); [1] the action run after a claimed reward has
  // been shown (std::function<void()>, or null).
  ICellModel* Create(const CellArgs& args) override;

  const Quest* QuestPtr = nullptr;
  // The quest's key, kept so that the cell can find its quest again in a rebuilt list.
  std::string QuestKey;
  std::function<void()> OnComplete;
};

class QuestCellViewModel : public BaseCellViewModel {
 public:
  explicit QuestCellViewModel(std::shared_ptr<QuestCellModel> model);
  // The quest as it was when the cell was made; read it only while drawing the cell.
  const Quest* GetQuest() const { return _questModel->QuestPtr; }
  const std::string& QuestKey() const { return _questModel->QuestKey; }
  const std::function<void()>& OnComplete() const { return _questModel->OnComplete; }

 private:
  std::shared_ptr<QuestCellModel> _questModel;
};

class QuestCellView : public BaseCellView {
 public:
  // Binds, then draws the reward, the description, the progress and the button.
  void Initialize(std::shared_ptr<ICellViewModel> cellViewModel) override;
  // Redraws the claim button: shown at the goal or once claimed, usable only before the claim.
  void SetBtn();
  // The claim button: claims the reward once.
  void OnClickClaim();

  // Set by the template.
  engine::Ref<BaseItemCellView> _itemCellView;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Image> _progressImg;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::Button> _btn;
  engine::Ref<engine::Image> _btnImg;
  engine::Ref<engine::Text> _btnText;
  engine::Ref<engine::GameObject> _redDotObj;

 private:
  // The reward cell's own view model, disposed with this cell's binding.
  std::shared_ptr<ICellViewModel> _rewardCell;
};
