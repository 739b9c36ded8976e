#pragma once
// Golden images of what a run of the game shows, taken as it plays: each screen and each popup the first
// time it is shown.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Texture;
}  // namespace engine

namespace wvtest {

// A view is the topmost shown popup (by its template path), else the loading screen, else the active
// scene. Each is taken once: when it has stayed on top kSettleFrames frames, or else as it was at the
// last press made while it was on top (a talk pressed through at once, a start popup pressed as soon
// as it shows). Taking a view draws it with the software renderer at a third of the reference size;
// no other frame is drawn.
class ShownViewGoldens {
 public:
  // The popups' own entrances are over by then, and most presses of a run come later.
  static constexpr int kSettleFrames = 40;

  // `folder`: the goldens' folder under tests/golden. Without `compare` the views are still drawn
  // (their texts laid out and rasterised, so that missing glyphs are reported) but compared with
  // nothing.
  ShownViewGoldens(std::string folder, bool compare) : folder_(std::move(folder)), compare_(compare) {}

  // Watches the current engine from its next frame on; called again after each restart of the game.
  // A frame that differs from its golden, or has none, fails the test with the golden's name.
  void Watch(engine::Engine& engine);
  // Before each press: the view on top is drawn as the player sees it when pressing.
  void BeforePress();
  // Compares what is still held (the view on top at the end of a run).
  void Finish();

  static std::string TopView();
  // The views taken so far, in the order taken.
  const std::vector<std::string>& Taken() const { return taken_; }

 private:
  void OnFrame();
  void Follow(const std::string& view);
  void Draw(const std::string& view);
  void Compare();

  std::string folder_;
  bool compare_;
  std::string onTop_;
  int framesOnTop_ = 0;
  // The last drawing of the view on top, compared once the view leaves the top or settles.
  std::string heldView_;
  std::shared_ptr<engine::Texture> heldFrame_;
  std::set<std::string> takenSet_;
  std::vector<std::string> taken_;
};

}  // namespace wvtest
