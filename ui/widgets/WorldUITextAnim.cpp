#include "ui/widgets/WorldUITextAnim.h"

#include "app/Pool.h"
#include "app/PoolManager.h"

void WorldUITextAnim::Awake() {
  WorldUIText::Awake();
  _animator = GetComponent<engine::Animator>();
}

void WorldUITextAnim::Play(std::string_view animKey) {
  if (_animator) _animator->Play(animKey, -1, 0.0f);
}

bool WorldUITextAnim::OnMessage(std::string_view name, const std::any& /*argument*/) {
  if (name != "OnAnimationEnd") return false;
  if (Pool* pool = PoolManager::WorldUIPool()) pool->Release(this);
  return true;
}
