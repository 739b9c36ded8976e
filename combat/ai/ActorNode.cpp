#include "combat/ai/ActorNode.h"

#include "actors/IUnitViewModel.h"

IUnitViewModel* UnitNode::_unitViewModel() const {
  return dynamic_cast<IUnitViewModel*>(_actorViewModel);
}
