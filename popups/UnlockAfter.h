#pragma once
#include "popups/BasePopupView.h"

// Unlocks the view's popup after `ms` of game time (a time scale of 0 holds it locked); nothing when
// the view goes first.
void UnlockAfter(BasePopupView& view, int ms);
