/*
 * Adds one overlay to the render system that shows the state of the simulated advert and store
 * services. The installed callback runs the two drawing functions in turn. Both read the current
 * service anew on every call, keep nothing between calls and return early when there is nothing to
 * show.
 */
#include "game/ServiceOverlay.h"

#include <cmath>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/services/RewardedAds.h"
#include "engine/services/SimulatedRewardedAds.h"
#include "engine/services/Store.h"

namespace wv {
namespace {

// Above every screen-space canvas.
constexpr int kOverlayOrder = 1 << 20;

void DrawAdvertPlaceholder(engine::Graphics2D& g) {
  // The cast gives null for any other provider, which then gets no placeholder.
  auto* ads = dynamic_cast<engine::SimulatedRewardedAds*>(&engine::RewardedAdService::Current().Provider());
  if (!ads || !ads->IsShowing()) return;
  const engine::Vector2Int size = g.size();
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  g.FillRect({0, 0, w, h}, {0.05f, 0.05f, 0.08f, 0.92f});
  const int big = std::max(12, size.y / 24), small = std::max(10, size.y / 40);
  g.DrawText("Advert (simulated)", {w * 0.5f, h * 0.45f}, big, engine::Color::white(), {0.5f, 0.5f});
  // Rounded up, so 0.2 seconds left still reads 1 and not 0.
  const int seconds = static_cast<int>(std::ceil(ads->SecondsLeft()));
  g.DrawText("Reward in " + std::to_string(seconds) + " s", {w * 0.5f, h * 0.52f}, small,
             {0.8f, 0.8f, 0.8f, 1.0f}, {0.5f, 0.5f});
}

void DrawStoreNote(engine::Graphics2D& g) {
  engine::StoreService& store = engine::StoreService::Current();
  if (store.PendingCount() == 0) return;
  const std::string note = store.Provider().Note();
  if (note.empty()) return;
  const engine::Vector2Int size = g.size();
  const float w = static_cast<float>(size.x);
  // At a height of 960, px is 20: a band 44 high with its text centred at 22.
  const int px = std::max(10, size.y / 48);
  g.FillRect({0, 0, w, static_cast<float>(px) * 2.2f}, {0.6f, 0.35f, 0.0f, 0.9f});
  g.DrawText(note, {w * 0.5f, static_cast<float>(px) * 1.1f}, px, engine::Color::white(), {0.5f, 0.5f});
}

}  // namespace

void InstallServiceOverlay() {
  engine::RenderSystem::Get().AddOverlay(kOverlayOrder, [](engine::Graphics2D& g) {
    DrawAdvertPlaceholder(g);
    DrawStoreNote(g);
  });
}

}  // namespace wv
