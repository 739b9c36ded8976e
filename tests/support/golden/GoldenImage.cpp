/*
 * Checks a rendered frame against a stored PNG, or writes that PNG when the environment asks for
 * it. A comparison goes from the cheap checks to the costly one: the file must load, the sizes
 * must agree, and then the differing pixels are counted. A failed count leaves the frame in the
 * system's temporary folder.
 */
#include "tests/support/golden/GoldenImage.h"

#include <cstdlib>

namespace wvtest {
namespace {
// A non-empty WV_SOURCE_DIR wins over the folder compiled in as WV_GOLDEN_DIR.
std::filesystem::path GoldenDir() {
  if (const char* src = std::getenv("WV_SOURCE_DIR"); src && *src) {
    return std::filesystem::path(src) / "tests" / "golden";
  }
  return WV_GOLDEN_DIR;
}
}  // namespace

::testing::AssertionResult MatchesGolden(const engine::Texture& frame, const std::string& name,
                                         int channelTolerance, double maxDifferentFraction) {
  const auto path = GoldenDir() / (name + ".png");
  const char* update = std::getenv("WV_UPDATE_GOLDEN");
  // Exactly "1" switches to writing; "0" or "true" still compares.
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(path.parent_path());
    if (!frame.SavePng(path)) return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  std::string error;
  const auto golden = engine::Texture::LoadPng(path, &error);
  if (!golden) {
    return ::testing::AssertionFailure() << error << " (run with WV_UPDATE_GOLDEN=1 to create it)";
  }
  // The loop below reads both images at the same coordinates, so unequal sizes must end here.
  if (golden->width() != frame.width() || golden->height() != frame.height()) {
    return ::testing::AssertionFailure() << "size " << frame.width() << "x" << frame.height()
                                         << " but golden is " << golden->width() << "x" << golden->height();
  }
  long different = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      const auto a = frame.GetPixel(x, y), b = golden->GetPixel(x, y);
      // The worst channel decides: with a tolerance of 24, a difference of 24 passes and 25
      // counts.
      const int d =
          std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      if (d > channelTolerance) ++different;
    }
  }
  const double fraction =
      static_cast<double>(different) / (static_cast<double>(frame.width()) * frame.height());
  // For 100 x 100 pixels and a limit of 0.005, 50 differing pixels pass and 51 fail.
  if (fraction > maxDifferentFraction) {
    const auto actual = std::filesystem::temp_directory_path() / (name + ".actual.png");
    // Goldens grouped in folders ("journey/Title") keep their frame in a folder of the same name.
    std::error_code ignored;
    // The error is dropped so that a folder that cannot be made does not hide the mismatch itself.
    std::filesystem::create_directories(actual.parent_path(), ignored);
    frame.SavePng(actual);
    return ::testing::AssertionFailure() << name << ": " << different << " pixels differ (" << fraction * 100
                                         << "%); this frame is in " << actual;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace wvtest
