#pragma once
#include <string>

#include "engine/task/Task.h"

namespace engine {
class Button;
class IObjectResolver;
}  // namespace engine

// The steps of the lobby's new-player guides: a talk with the guide's portrait and a focus on one
// button (one click, after `delay` seconds: a second unless a step says otherwise). Each completes when its
// popup has closed; without a popup manager, or when the popup cannot open, at once.
namespace LobbyGuide {
engine::Task<> TalkAsync(engine::IObjectResolver& container, const std::string& key);
engine::Task<> FocusAsync(engine::IObjectResolver& container, engine::Button* button, float delay = 1.0f);
}  // namespace LobbyGuide
