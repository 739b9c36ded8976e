#pragma once
#include <optional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "popups/BaseItemListPopup.h"

class DrawItemCellView;

// The draw-result popup "ItemListPopup/DrawItemListPopup": a chest of the draw's grade opens, then the
// special, bonus and drawn items appear as draw-result cards, and the duplicates turned into
// DrawConvert points fly into a balance that counts up.
class DrawItemListPopupModel : public BaseItemListPopupModel {
 public:
  // [0] ItemDrawResult, [1] GradeType, [2] bonus list of ItemData or none, [3] special list or none
  // (none: an empty argument or nullptr).
  IPopupModel* Create(const PopupArgs& args) override;

  GradeType Grade = GradeType::None;
  std::optional<std::vector<Tamborel::Table::ItemData>> BonusList;
  std::optional<std::vector<Tamborel::Table::ItemData>> SpecialList;

 private:
  // An optional list position: none (left out, empty, nullptr) or a list of ItemData.
  bool ReadOptionalList(const PopupArgs& args, size_t index,
                        std::optional<std::vector<Tamborel::Table::ItemData>>& out);
};

class DrawItemListPopupViewModel : public BaseItemListPopupViewModel {
 public:
  // Ten frames between two cards; the popup unlocks a second after the last (two with conversions).
  static constexpr int kCellFrames = 10;
  static constexpr int kUnlockMs = 1000;

  DrawItemListPopupViewModel(std::shared_ptr<DrawItemListPopupModel> model,
                             std::function<void(bool)> onComplete = {});
  // Replaces the drawn entries; the item granting calls it after queuing the popup, before it shows.
  void SetDrawResult(std::vector<Tamborel::Table::ItemData> list);
  const DrawItemListPopupModel& Model() const { return *_drawModel; }
  GradeType Grade() const { return _drawModel->Grade; }
  // Fired once the last card has been created.
  engine::ReactiveCommand<>& OnCreateComplteCommand() { return _onCreateComplteCommand; }

  void Dispose() override;

 protected:
  // Special items ("Common027"), then bonus items ("Common019"), then the drawn ones, ten frames apart.
  engine::Task<> CreateCellAsync() override;

 private:
  // Announces a card of `item` labelled with `labelKey` (none: nullptr); true when it converted.
  bool AddDrawCell(const Tamborel::Table::ItemData& item, const char* labelKey);

  std::shared_ptr<DrawItemListPopupModel> _drawModel;
  engine::ReactiveCommand<> _onCreateComplteCommand;
};

class DrawItemListPopupView : public BaseItemListPopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{1000, 1400};
  // How long the opening animation may take to ask for the cards before the popup goes on without it.
  static constexpr int kAnimationLimitMs = 3000;
  static void Bind(DrawItemListPopupView& view, const PopupPanel& panel);

  // Shows the closed chest, plays the opening and waits for its events.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Hides the tab bar; the cards start with the opening animation, not here.
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;
  bool OnMessage(std::string_view name, const std::any& argument) override;

  // Animation events of the opening.
  void OnStartCreate();
  void OnBoxOpen();

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Image> _boxImage;
  engine::Ref<engine::Text> _convertText;

 protected:
  // A draw-result card from the UI pool in the grid; a card that converted joins the balance show.
  void CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) override;

 private:
  DrawItemListPopupViewModel* DrawViewModel() const;
  static engine::Task<> ConvertAnim(engine::Ref<DrawItemListPopupView> self);
  static engine::Task<> AnimationWatch(engine::Ref<DrawItemListPopupView> self);
  int DrawConvertBalance() const;

  std::vector<engine::Ref<DrawItemCellView>> _convertCellViews;
  std::vector<int> _converList;
  engine::CompositeDisposable _disposables;
  bool _started = false;
};
