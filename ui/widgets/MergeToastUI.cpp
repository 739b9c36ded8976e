#include "ui/widgets/MergeToastUI.h"

#include "app/PoolManager.h"

void MergeToastUI::OnAnimationEnd() {
  if (Pool* pool = PoolManager::UIPool()) pool->Release(this);
}

bool MergeToastUI::OnMessage(std::string_view name, const std::any&) {
  if (name != "OnAnimationEnd") return false;
  OnAnimationEnd();
  return true;
}
