#pragma once
#include "actors/IActorView.h"

// The view of a mobile unit (squad units, AI helpers, monsters, citizens, miners); it adds nothing
// to IActorView and only tells a unit's view from a building's.
class IUnitView : public IActorView {};
