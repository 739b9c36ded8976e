#pragma once

namespace wv {

// Draws what the simulated phone services show on screen in the window build: a placeholder while a
// simulated rewarded advert plays, and the sandbox store's note while a purchase waits for it.
void InstallServiceOverlay();

}  // namespace wv
