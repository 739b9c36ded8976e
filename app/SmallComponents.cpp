/*
 * Small scene behaviours: an animation event forwarder, a tile tint, a rainbow text, a counted
 * sprite that travels to a target, and the icons of a record row. For the travelling sprite,
 * Initialize sets sprite, position and count, then the virtual Move decides when the callback
 * receives that count. The jumping variant answers when its tween ends and then releases itself to
 * the pool, so an owner must let go of it after the callback.
 */
#include "app/SmallComponents.h"

#include <cmath>

#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tables/TableItemData.h"
#include "tables/generated/TableAccess_TableItem.h"

void AnimationCallback::OnAnimationEnd() {
  if (_target) _target->gameObject().SendMessage("OnAnimationEnd");
}

// Returns true only when the message was passed on. Objects are compared, not components, because
// SendMessage addresses the target's whole object.
bool AnimationCallback::OnMessage(std::string_view name, const std::any& /*argument*/) {
  // The event that calls this forwarder arrives under the same name; it must not forward to itself.
  if (name != "OnAnimationEnd" || !_target || &_target->gameObject() == &gameObject()) return false;
  OnAnimationEnd();
  return true;
}

bool ColorRuleTile::StartUp(engine::Vector3Int position, engine::Tilemap& tilemap) const {
  tilemap.SetColor(position, RuleColor);
  return true;
}

engine::Color RainbowGradientText::Hue(float h) {
  // Full saturation and value: six linear segments around the wheel.
  const float x = h * 6.0f;
  // For h = 0.25, x is 1.5, so segment 1 with f = 0.5 gives {0.5, 1, 0}. The modulo brings h = 1
  // back to segment 0, the same red as h = 0.
  const int segment = static_cast<int>(std::floor(x)) % 6;
  const float f = x - std::floor(x);
  switch (segment) {
    case 0:
      return {1, f, 0, 1};
    case 1:
      return {1 - f, 1, 0, 1};
    case 2:
      return {0, 1, f, 1};
    case 3:
      return {0, 1 - f, 1, 1};
    case 4:
      return {f, 0, 1, 1};
    default:
      return {1, 0, 1 - f, 1};
  }
}

void RainbowGradientText::Start() {
  if (!tmpText) tmpText = GetComponent<engine::Text>();
  // Each pulse multiplies this stored scale; multiplying the current one would compound from frame
  // to frame.
  if (tmpText) initialScale = tmpText->transform().localScale();
}

void RainbowGradientText::Update() {
  if (!tmpText) return;
  const float t = engine::Time::time();
  engine::Color corners[4];
  // The corners sit a quarter of the wheel apart: when t * speed is 0.5 their hues are 0.5, 0.75,
  // 0 and 0.25.
  for (int k = 0; k < 4; ++k) corners[k] = Hue(std::fmod(t * speed + 0.25f * static_cast<float>(k), 1.0f));
  gradient = engine::VertexGradient(corners[0], corners[1], corners[2], corners[3]);
  tmpText->SetEnableVertexGradient(true);
  tmpText->SetColorGradient(gradient);
  // With the default fields the factor swings between 0.95 and 1.05, about once every 3.1 s.
  const float pulse = 1.0f + scaleAmount * std::sin(engine::Time::time() * scaleSpeed);
  tmpText->transform().SetLocalScale(initialScale * pulse);
}

void SequenceObj::Initialize(const std::string& spriteName, engine::Vector3 startPos, engine::Vector3 endPos,
                             int count, std::function<void(int)> onComplete) {
  if (_sprite) _sprite->SetSprite(ResourceManager::GetSprite(spriteName));
  transform().SetPosition(startPos);
  // The count must be stored before Move, since the base version hands it to the callback at once.
  _count = count;
  Move(endPos, std::move(onComplete));
}

void SequenceObj::Move(engine::Vector3 /*endPos*/, std::function<void(int)> onComplete) {
  if (onComplete) onComplete(_count);
}

void SequenceObjJump::Move(engine::Vector3 endPos, std::function<void(int)> onComplete) {
  // A pooled jump gathered mid-flight (the pools' ReleaseAll) and started again by a new owner: the old
  // jump would pull the same transform, answer the old owner and return the new run early.
  engine::Tweens::KillTarget(this);
  const engine::Ref<SequenceObjJump> self(this);
  engine::TweenJump(transform(), endPos, _jumpPower, _numJumps, _duration)
      .SetEase(engine::Ease::InOutSine)
      .SetTarget(this)
      .OnComplete([self, onComplete = std::move(onComplete)] {
        if (!self) return;
        if (onComplete) onComplete(self->_count);
        // Release comes last because a pooled object may be given to a new owner, who would
        // overwrite the count.
        if (Pool* pool = PoolManager::ObjPool()) pool->Release(self.get());
      });
}

void SequenceObjJump::OnDestroy() {
  engine::Tweens::KillTarget(this);
}

void RecordUnit::Initialize(const std::string& unitKey, const std::string& gunKey) {
  using namespace Tamborel::Table;
  const TableItemData* unitRow = nullptr;
  const TableItemData* gunRow = nullptr;
  if (const auto* items = TableAccess::GetTableItemDictionary()) {
    // Rows are matched by item type and item key, not by the dictionary's own key, and the first
    // match of each kind is kept.
    for (const auto& [key, row] : *items) {
      if (!unitRow && row.itemType() == ItemType::Unit && row.itemKey() == unitKey) unitRow = &row;
      if (!gunRow && row.itemType() == ItemType::Weapon && row.itemKey() == gunKey) gunRow = &row;
    }
  }
  const auto show = [](const engine::Ref<engine::Image>& icon, const TableItemData* row) {
    if (!icon) return;
    // A missing row hides the icon's object, while a row with an empty icon name stays visible
    // with the fallback sprite.
    icon->gameObject().SetActive(row != nullptr);
    icon->SetSprite(ResourceManager::GetSprite(row && !row->icon().empty() ? row->icon() : "ui_btn_5"));
  };
  show(_unitIcon, unitRow);
  show(_gunIcon, gunRow);
}
