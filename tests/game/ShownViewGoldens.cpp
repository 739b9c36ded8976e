/*
 * Finds the view on top of the running game, draws it once and checks the picture against its
 * golden. Watch hooks OnFrame into the loop's render phase; OnFrame and BeforePress both ask
 * TopView for the current view and pass it to Follow, which restarts the frame count on a change.
 * Draw only holds a picture, and Compare later marks the view as taken and checks it, so a newer
 * drawing can still replace a held one.
 */
#include "tests/game/ShownViewGoldens.h"

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "popups/PopupFactory.h"
#include "popups/PopupManager.h"
#include "tests/support/golden/GoldenImage.h"

namespace wvtest {

// Compare runs first so that a picture held from before a restart is checked and recorded. The
// views already taken are kept, so a restart does not take them again.
void ShownViewGoldens::Watch(engine::Engine& engine) {
  Compare();
  std::string error;
  auto device = engine::SdlRenderDevice::CreateOffscreen(360, 640, &error);
  ASSERT_TRUE(device) << error;
  engine::RenderSystem& render = engine.GetService<engine::RenderSystem>();
  render.SetDevice(std::move(device));
  // Drawing every frame in software would cost the run most of its time.
  render.SetDrawing(false);
  onTop_.clear();
  framesOnTop_ = 0;
  // After the frame's own drawing (which is off): the frame is whole by then.
  engine.Loop().AddSystem(engine::LoopPhase::Render, 1000, [this] { OnFrame(); });
}

// The walk goes depth first and each match overwrites the last, so the final match is the topmost.
// It does not look inside a popup it has found, and it skips inactive branches whole.
std::string ShownViewGoldens::TopView() {
  const std::string folder = PopupFactory::kTemplateFolder;
  std::string top;
  // A popup's root is named after its template; the popover canvas draws above the popup canvas, and
  // on each canvas a later child above an earlier one.
  std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& object) {
    if (!object.activeInHierarchy()) return;
    if (object.name().starts_with(folder)) {
      top = object.name().substr(folder.size());
      return;
    }
    for (const auto& child : object.childObjects()) visit(*child);
  };
  if (const PopupManager* popups = PopupManager::Instance()) {
    for (const engine::Canvas* canvas : {popups->Canvas(), popups->PopoverCanvas()}) {
      if (canvas) visit(canvas->gameObject());
    }
  }
  if (!top.empty()) return top;
  // A scene being loaded shows its loading screen over it.
  bool loading = false;
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  scenes.ForEachRoot([&loading](engine::GameObject& root) {
    if (root.name() != "LoadingCanvas" || !root.activeInHierarchy()) return;
    for (const auto& child : root.childObjects()) loading = loading || child->activeInHierarchy();
  });
  return loading ? "Loading" : scenes.GetActiveScene().name();
}

void ShownViewGoldens::Follow(const std::string& view) {
  if (view == onTop_) return;
  Compare();
  onTop_ = view;
  framesOnTop_ = 0;
}

void ShownViewGoldens::OnFrame() {
  Follow(TopView());
  // The test for equality lets a settled view through on one frame only, the fortieth.
  if (++framesOnTop_ != kSettleFrames || takenSet_.contains(onTop_)) return;
  Draw(onTop_);
  Compare();
}

// Several presses on one view each draw it again, since it counts as taken only in Compare. The
// picture of the last press is the one compared.
void ShownViewGoldens::BeforePress() {
  Follow(TopView());
  if (!takenSet_.contains(onTop_)) Draw(onTop_);
}

void ShownViewGoldens::Finish() {
  Compare();
}

void ShownViewGoldens::Draw(const std::string& view) {
  engine::RenderSystem& render = engine::RenderSystem::Get();
  render.Render();
  heldView_ = view;
  heldFrame_ = render.device().ReadPixels();
}

// Emptying the held name first makes a further call do nothing.
void ShownViewGoldens::Compare() {
  if (heldView_.empty()) return;
  const std::string view = std::exchange(heldView_, {});
  const std::shared_ptr<engine::Texture> frame = std::move(heldFrame_);
  heldFrame_.reset();
  takenSet_.insert(view);
  taken_.push_back(view);
  if (!compare_) return;
  if (!frame) {
    ADD_FAILURE() << view << ": the offscreen device kept no frame";
    return;
  }
  std::string name = view;
  // The slashes of a template path become underscores, so "A/B" is stored as "A_B" directly in the
  // golden folder.
  std::replace(name.begin(), name.end(), '/', '_');
  const ::testing::AssertionResult matches = MatchesGolden(*frame, folder_ + "/" + name);
  if (!matches)
    ADD_FAILURE() << "golden " << folder_ << "/" << name << ".png of " << view << ": " << matches.message();
}

}  // namespace wvtest
