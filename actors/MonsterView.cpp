#include "actors/MonsterView.h"

#include "engine/core/Transform.h"
#include "popups/PopoverManager.h"

void MonsterView::Shoot(engine::TrackEntry& trackEntry, const engine::Event& e) {
  BaseUnitView::Shoot(trackEntry, e);
  const std::shared_ptr<IUnitViewModel>& viewModel = UnitViewModel();
  if (!viewModel) return;
  const engine::Vector3 point = GetShootBonePos();
  viewModel->Shoot({point.x, point.y});
}

void MonsterView::OnDead() {
  // Without a popover manager (a bare battle) there is no income to place.
  if (PopoverManager::IsValid()) PopoverManager::Instance()->FlowOrigin = transform().position();
  BaseUnitView::OnDead();
}
