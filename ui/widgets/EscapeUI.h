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
// zone; pressing it boards the squad.
class EscapeUI : public engine::Behaviour, public engine::IInjectable {
 public:
  void SetButton(engine::Button* button);

  // Injected with each planet's scope: follows that planet's boarding zone.
  void Inject(engine::IObjectResolver& resolver) override;
  void ShowButton(bool show);
  bool IsShown() const;

 private:
  engine::Ref<engine::Button> _escapeBtn;
  engine::Subscription _escapeSubscription;
  // The planet scope's resolver; empty once that planet's scope is disposed, when the button does
  // nothing.
  engine::ResolverRef _container;
};
