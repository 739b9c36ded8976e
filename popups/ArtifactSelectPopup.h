#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/ResolverRef.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "popups/ListPopup.h"
#include "ui/cells/DynamicGridLayout.h"

struct PopupPanel;
namespace Tamborel::Table {
class TableArtifactData;
}

// The artifact choice "ArtifactSelectPopup", opened by the wave loop after a boss wave that is not the
// last: the battle's draw from its artifact pool as choice cells. It opens locked and stays so: only a
// pick closes it (the pick joins the battle through the battle screen). Once per popup, after the
// tutorial, a rewarded advert draws a new offer. While it is open the units are paused and the camera
// ignores gestures.
class ArtifactSelectPopupModel : public ListPopupModel {};

class ArtifactSelectPopupViewModel : public ListPopupViewModel {
 public:
  ArtifactSelectPopupViewModel(std::shared_ptr<ArtifactSelectPopupModel> model,
                               std::function<void(bool)> onComplete = {});

  // Keeps the planet's scope and draws the offer.
  void InjectViewModel(engine::IObjectResolver& container);
  // A fresh draw from the battle's pool, one cell per artifact, in the draw's order.
  void CreateCell() override;
  // The pick: the battle screen adds the artifact (and queues its toast when the battle takes it);
  // the popup closes with true whatever the battle answered.
  void OnClickCell(const std::string& artifactKey);
  // Spends a reroll and draws again (the advert has been watched); false with none left.
  bool OnClickReroll();

  int RerollCnt() const { return _reRollCnt; }
  const std::vector<const Tamborel::Table::TableArtifactData*>& Offer() const { return _poolArtifactList; }

 private:
  std::vector<const Tamborel::Table::TableArtifactData*> _poolArtifactList;
  engine::ResolverRef _container;
  int _reRollCnt = 1;
};

class ArtifactSelectPopupView : public ListPopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{1000, 1300};
  static void Bind(ArtifactSelectPopupView& view, const PopupPanel& panel);

  // Draws the offer, shows the reroll while one is left (after the tutorial), pauses the units and
  // stops the camera.
  void InjectViewModel(engine::IObjectResolver& container) override;
  // The advert reroll: with a reroll left, a watched advert draws a new offer.
  void Reroll();
  // Gives the units and the camera back.
  void OnExit() override;

  engine::Ref<DynamicGridLayout> _dynamicGridLayout;
  engine::Ref<engine::Text> _rerollText;
  engine::Ref<engine::Button> _rerollBtn;

 protected:
  // A choice cell from the UI pool in the grid whose tap is the pick.
  void CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) override;

 private:
  ArtifactSelectPopupViewModel* TypedViewModel() const;
  void ShowReroll();
};
