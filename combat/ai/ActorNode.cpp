/*
 * Casts the actor to its unit interface once, at construction.
 */
#include "combat/ai/ActorNode.h"

#include "actors/IUnitViewModel.h"

UnitNode::UnitNode(IActorViewModel* actorViewModel)
    : ActorNode(actorViewModel), _unit(dynamic_cast<IUnitViewModel*>(actorViewModel)) {}
