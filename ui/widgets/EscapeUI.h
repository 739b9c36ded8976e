#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/Subscription.h"

namespace engine {
class Button;
}

// The battle's escape button: shown while a squad shooter stands in the called shuttle's boarding
// zone; pressing it boards the squad. During the tutorial a focus popup points at it when it appears,
// and the tutorial takes its next step when that popup completes.
class EscapeUI : public engine::Behaviour, public engine::IInjectable {
 public:
  void SetButton(engine::Button* button);

  // Injected with each planet's scope: follows that planet's boarding zone.
  void Inject(engine::IObjectResolver& resolver) override { Initialize(resolver); }
  void Initialize(engine::IObjectResolver& container);
  // Shows or hides the button; nothing when it already is so.
  void SetEscapeBtn(bool active);
  void OnClickEscape();
  bool IsShown() const;

 private:
  engine::Ref<engine::Button> _escapeBtn;
  // The planet's escape command, followed for as long as the button lives (and replaced by the next
  // planet's).
  engine::Subscription _escapeSubscription;
  // The planet scope's resolver; empty once that planet's scope is disposed, when the button does
  // nothing.
  engine::ResolverRef _container;
};
