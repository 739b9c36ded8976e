#pragma once
#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/di/ResolverRef.h"
#include "engine/task/Task.h"
#include "framework/Enums.h"

namespace engine {
class Button;
class IObjectResolver;
}  // namespace engine

// The battle screen's three one-time guides: talks with the guide's portrait and focuses on the
// screen's buttons that walk a new player through calling units, starting a wave, moving a unit, the
// wave income and interest, and the capacity. Each belongs to one guide of the profile: it runs only
// while that guide is the current one and completes it at its end, so it never runs again. A guide
// whose routine was cut short (the planet ended) stays current and runs again on the next battle that
// starts it.
//
// Every routine waits on the planet's token: the planet's end cancels it, and it then gives the input
// back (the invisible block off) and lets the camera move again, so the next planet starts free.
namespace InGameTutorial {

// The screen's buttons that the guides focus; any may be absent (its focus is skipped).
struct Buttons {
  engine::Ref<engine::Button> unitBtn;      // the random-unit call
  engine::Ref<engine::Button> startBtn;     // the countdown's skip
  engine::Ref<engine::Button> waveBtn;      // the wave income
  engine::Ref<engine::Button> intrsBtn;     // the interest pips
  engine::Ref<engine::Button> capacityBtn;  // the capacity purchase
};

// The speaker of every talk.
inline constexpr const char* kTalkIcon = "talk_09";
// Where the first battle's finger drags the first unit: the front row of the tutorial map's placement
// range, just ahead of where the squad lands and facing the monsters' spawn points.
inline constexpr engine::Vector3 kDropPoint{-0.2f, -1.5f, 0.0f};

// Starts `guide` in the profile of `container` (the planet's scope) and, when it is then the current
// guide, its routine, not awaited. CreateUnit, Intrs and MaxUnit have routines; true when one started.
bool TryStart(NewGuideType guide, engine::IObjectResolver& container, const Buttons& buttons,
              engine::CancellationToken token);

// The routines themselves (TryStart picks one).
engine::Task<> CreateTutorial(engine::ResolverRef container, Buttons buttons,
                              engine::CancellationToken token);
engine::Task<> IntrsTutorial(engine::ResolverRef container, Buttons buttons, engine::CancellationToken token);
engine::Task<> MaxTutorial(engine::ResolverRef container, Buttons buttons, engine::CancellationToken token);

}  // namespace InGameTutorial
