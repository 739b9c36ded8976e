#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace wvtest {

// Compares a frame with tests/golden/<name>.png. A pixel differs when a channel is off by more than
// `channelTolerance`; the image matches when at most `maxDifferentFraction` of its pixels differ.
// With WV_UPDATE_GOLDEN=1 the golden file is (re)written instead.
::testing::AssertionResult MatchesGolden(const engine::Texture& frame, const std::string& name,
                                         int channelTolerance = 24, double maxDifferentFraction = 0.005);

}  // namespace wvtest
