#pragma once
#include <SDL.h>

#include "engine/input/KeyCode.h"

namespace engine {

// The key of an SDL key symbol (KeyCode::None for keys the game has no name for).
KeyCode KeyCodeFromSdl(SDL_Keycode key);

}  // namespace engine
