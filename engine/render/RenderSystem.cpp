#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"

namespace engine {
namespace {
uint64_t Biased16(int v) {
  return static_cast<uint64_t>(std::clamp(v, -32768, 32767) + 32768);
}
uint64_t Layer8(int layerId) {
  return static_cast<uint64_t>(std::clamp(SortingLayer::GetLayerValueFromID(layerId), 0, 255));
}

// Orders floats as unsigned integers; larger z (farther away) must draw first, so z is negated.
uint32_t FarFirst(float z) {
  const float v = -z;
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

SortingGroup* OutermostGroup(const Renderer& r) {
  SortingGroup* found = nullptr;
  for (Transform* t = &r.transform(); t; t = t->parent()) {
    if (auto* g = t->gameObject().GetComponent<SortingGroup>(); g && g->enabled()) found = g;
  }
  return found;
}

bool Outside(const Bounds& b, const Rect& view) {
  if (b.extents == Vector3{}) return false;
  const Vector3 mn = b.min(), mx = b.max();
  return mx.x < view.xMin() || mn.x > view.xMax() || mx.y < view.yMin() || mn.y > view.yMax();
}
}  // namespace

RenderSystem::RenderSystem() : device_(std::make_unique<NullRenderDevice>()), graphics_(device_.get()) {
  system_ = Engine::Current().Loop().AddSystem(LoopPhase::Render, 0, [this] { Render(); });
}

RenderSystem::~RenderSystem() {
  if (Engine::HasCurrent()) Engine::Current().Loop().RemoveSystem(system_);
  for (Renderer* r : renderers_) r->registryIndex = -1;
}

void RenderSystem::SetDevice(std::unique_ptr<RenderDevice> device) {
  device_ = device ? std::move(device) : std::make_unique<NullRenderDevice>();
  graphics_.SetDevice(device_.get());
}

RenderSystem::OverlayId RenderSystem::AddOverlay(int order, Overlay draw) {
  const OverlayId id = nextOverlay_++;
  const auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                                   [](int o, const OverlayEntry& e) { return o < e.order; });
  overlays_.insert(at, OverlayEntry{id, order, std::move(draw)});
  return id;
}

void RenderSystem::RemoveOverlay(OverlayId id) {
  overlays_.erase(
      std::remove_if(overlays_.begin(), overlays_.end(), [id](const OverlayEntry& e) { return e.id == id; }),
      overlays_.end());
}

void RenderSystem::Register(Renderer* r) {
  if (r->registryIndex >= 0) return;
  r->registryIndex = static_cast<int>(renderers_.size());
  renderers_.push_back(r);
}

void RenderSystem::Unregister(Renderer* r) {
  const int i = r->registryIndex;
  if (i < 0 || i >= static_cast<int>(renderers_.size()) || renderers_[static_cast<size_t>(i)] != r) return;
  // Swap-remove; draw order comes from sorting, with the registration sequence kept by `sequence` below.
  renderers_[static_cast<size_t>(i)] = renderers_.back();
  renderers_[static_cast<size_t>(i)]->registryIndex = i;
  renderers_.pop_back();
  r->registryIndex = -1;
  std::replace(sorted_.begin(), sorted_.end(), r, static_cast<Renderer*>(nullptr));
}

void RenderSystem::RegisterCamera(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void RenderSystem::UnregisterCamera(Camera* c) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
}

const std::vector<Renderer*>& RenderSystem::CollectSorted() {
  sortScratch_.clear();
  for (Renderer* r : renderers_) {
    if (!r->isActiveAndEnabled()) continue;
    const SortingGroup* group = OutermostGroup(*r);
    const uint64_t own = (Layer8(r->sortingLayerID()) << 16) | Biased16(r->sortingOrder());
    uint64_t primary, secondary;
    const uint32_t z = FarFirst(r->transform().position().z);
    if (group) {
      // The group's place, then the group itself (so its members stay together), then inside it.
      const uint64_t place = (Layer8(group->sortingLayerID()) << 16) | Biased16(group->sortingOrder());
      primary = (place << 32) | static_cast<uint32_t>(group->GetInstanceID());
      secondary = (own << 32) | z;
    } else {
      primary = own << 32;
      secondary = z;
    }
    // Instance ids grow with creation, which keeps ties in creation order.
    sortScratch_.push_back({primary, secondary, static_cast<uint32_t>(r->GetInstanceID()), r});
  }
  std::sort(sortScratch_.begin(), sortScratch_.end(), [](const SortEntry& a, const SortEntry& b) {
    if (a.primary != b.primary) return a.primary < b.primary;
    if (a.secondary != b.secondary) return a.secondary < b.secondary;
    return a.sequence < b.sequence;
  });
  sorted_.clear();
  for (const auto& e : sortScratch_) sorted_.push_back(e.renderer);
  return sorted_;
}

void RenderSystem::Render() {
  ++frames_;
  graphics_.BeginFrame();
  std::vector<Camera*> cams;
  for (Camera* c : cameras_) {
    if (c->isActiveAndEnabled()) cams.push_back(c);
  }
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  const Color clear =
      !cams.empty() && cams.front()->clearsBackground() ? cams.front()->backgroundColor() : Color::black();
  device_->BeginFrame(clear);
  CollectSorted();
  for (Camera* cam : cams) {
    const Rect px = cam->pixelRect();
    const float screenH = static_cast<float>(device_->size().y);
    const Rect deviceClip(px.x, screenH - px.y - px.height, px.width, px.height);
    graphics_.PushClip(deviceClip);
    if (cam != cams.front() && cam->clearsBackground())
      graphics_.FillRect(deviceClip, cam->backgroundColor());
    const Rect view = cam->worldViewRect();
    for (size_t i = 0; i < sorted_.size(); ++i) {
      Renderer* r = sorted_[i];
      if (!r || !(cam->cullingMask() & (1u << (r->gameObject().layer() & 31)))) continue;
      if (Outside(r->bounds(), view)) continue;
      r->Draw(graphics_, *cam);
    }
    graphics_.PopClip();
  }
  const auto overlays = overlays_;  // an overlay may add or remove overlays
  for (const auto& o : overlays) o.draw(graphics_);
  device_->EndFrame();
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
  auto pixels = device_->ReadPixels();
  if (!pixels) return false;
  if (path.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
  }
  return pixels->SavePng(path);
}

}  // namespace engine
