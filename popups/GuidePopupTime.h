#pragma once

namespace engine {
class IObjectResolver;
}

// The game's time under a guide popup (focus, talk): stopped while it is open, and given back at the
// player's battle speed, in the lobby too, rather than at 1.
namespace GuidePopupTime {

// Sets the time scale to the planet speed value of the scope's (else the saved) planet data; 1 when
// there is none.
void Restore(engine::IObjectResolver* container);

}  // namespace GuidePopupTime
