#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/ui/Graphic.h"
#include "framework/Enums.h"

namespace Tamborel::Table {
class TableContentData;
}

// The overlay over a lobby button whose feature is still locked: it looks like the button it covers
// and answers a tap with a toast. It decides once, when its scene's scope injects it, whether it shows.
class ContentLockBtn : public engine::Behaviour, public engine::IInjectable {
 public:
  void Inject(engine::IObjectResolver& container) override;
  // Bound to the overlay's button.
  void OnClickLock();
  const Tamborel::Table::TableContentData* ContentData() const { return _contentData; }

  // Set on the scene object.
  engine::Ref<engine::Image> _lockImg;
  engine::Ref<engine::Image> _targetImg;
  LockContentType _lockContentType = LockContentType::None;
  LockType _lockType = LockType::None;
  engine::Ref<engine::GameObject> _lockObj;

 private:
  engine::ResolverRef _container;
  const Tamborel::Table::TableContentData* _contentData = nullptr;
};
