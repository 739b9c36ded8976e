#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"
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
// Layer values by id, refreshed once per sorting pass: renderers look them up thousands of times.
std::vector<uint8_t> g_layerValues;
void RefreshLayerValues() {
  g_layerValues.clear();
  for (int id = 0; id < 64; ++id) {
    g_layerValues.push_back(static_cast<uint8_t>(std::clamp(SortingLayer::GetLayerValueFromID(id), 0, 255)));
  }
}
uint64_t Layer8(int layerId) {
  if (layerId >= 0 && layerId < static_cast<int>(g_layerValues.size()))
    return g_layerValues[static_cast<size_t>(layerId)];
  return static_cast<uint64_t>(std::clamp(SortingLayer::GetLayerValueFromID(layerId), 0, 255));
}

// Orders floats as unsigned integers; larger z (farther away) must draw first, so z is negated.
uint32_t FarFirst(float z) {
  const float v = -z;
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

bool Outside(const Bounds& b, const Rect& view) {
  if (b.extents == Vector3{}) return false;
  const Vector3 mn = b.min(), mx = b.max();
  return mx.x < view.xMin() || mn.x > view.xMax() || mx.y < view.yMin() || mn.y > view.yMax();
}

}  // namespace

RenderSystem::RenderSystem() : device_(std::make_unique<NullRenderDevice>()), graphics_(device_.get()) {
  system_ = Engine::Current().Loop().AddSystem(LoopPhase::Render, 0, [this] {
    if (drawing_) Render();
  });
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
  // The entry is blanked, not dropped: the list minus one renderer is still in order, so the next pass
  // need not sort from scratch (pooled bullets and effects leave every frame), and a draw in progress
  // keeps its indices. The renderer may be freed before the next pass reads the list.
  const int at = r->drawIndex_;
  if (at >= 0 && static_cast<size_t>(at) < sorted_.size() && sorted_[static_cast<size_t>(at)] == r)
    sorted_[static_cast<size_t>(at)] = nullptr;
  r->drawIndex_ = -1;
}

void RenderSystem::RegisterGroup(SortingGroup* g) {
  if (std::find(groups_.begin(), groups_.end(), g) == groups_.end()) groups_.push_back(g);
}

void RenderSystem::UnregisterGroup(SortingGroup* g) {
  groups_.erase(std::remove(groups_.begin(), groups_.end(), g), groups_.end());
  // Renderers below may hold it as their group, and it may be freed before the next pass.
  if (g->counted_) {
    g->counted_ = false;
    groupIndexStale_ = true;
    ForgetGroupsBelow(g->gameObject());
  }
}

void RenderSystem::ForgetGroupsBelow(const GameObject& top) {
  forgetScratch_.clear();
  top.GetComponentsInChildren(forgetScratch_, /*includeInactive=*/true);
  for (Renderer* r : forgetScratch_) r->sortGroupKnown_ = false;
}

const SortingGroup* RenderSystem::FindOutermostGroup(const GameObject& object) const {
  if (groupIndex_.empty()) return nullptr;
  const SortingGroup* outermost = nullptr;
  for (const GameObject* o = &object; o; o = o->parentObject()) {
    const auto it = std::lower_bound(groupIndex_.begin(), groupIndex_.end(), o,
                                     [](const GroupRef& g, const GameObject* x) { return g.object < x; });
    if (it != groupIndex_.end() && it->object == o) outermost = it->group;
  }
  return outermost;
}

void RenderSystem::RegisterCamera(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void RenderSystem::UnregisterCamera(Camera* c) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
}

void RenderSystem::AddSortEntry(Renderer* r) {
  if (r->collectStamp_ == collectStamp_) return;
  r->collectStamp_ = collectStamp_;
  // Its place if the order holds (most frames); merging or sorting below places it again.
  r->drawIndex_ = static_cast<int>(sortScratch_.size());
  // Only enabled renderers of active objects are registered (OnEnable/OnDisable keep the list).
  // The outermost enclosing group decides the renderer's place. It is looked up again only after the
  // renderer's object or an ancestor moved, or a group on or above it changed state.
  const GameObject& object = r->gameObject();
  if (!r->sortGroupKnown_ || r->sortGroupVersion_ != object.hierarchyVersion()) {
    r->sortGroup_ = FindOutermostGroup(object);
    r->sortGroupVersion_ = object.hierarchyVersion();
    r->sortGroupKnown_ = true;
  }
  const SortingGroup* group = r->sortGroup_;
  const uint64_t own = (Layer8(r->sortingLayerID()) << 16) | Biased16(r->sortingOrder());
  const uint64_t z = FarFirst(r->transform().position().z);
  // Key, most significant first: place (layer value 8 bits, order 16), group rank (16; 0 = none),
  // own place inside the group (24), far-first z (32), instance id (32: creation order on ties).
  const uint64_t low = (z << 32) | static_cast<uint32_t>(r->GetInstanceID());
  uint64_t high;
  if (group) {
    const uint64_t place = (Layer8(group->sortingLayerID()) << 16) | Biased16(group->sortingOrder());
    high = (place << 40) | (static_cast<uint64_t>(group->rank_) << 24) | own;
  } else {
    high = own << 40;
  }
  sortScratch_.push_back({(static_cast<unsigned __int128>(high) << 64) | low, r});
}

void RenderSystem::PrefetchForSorting(size_t i) const {
  // Sorting is bound by memory: a renderer, its object and its transform lie apart, and the address
  // of each is read from the one before. Asking for them a few renderers ahead, each once the one
  // before it has arrived, hides most of the waiting.
  constexpr size_t kRenderer = 12, kObject = 7, kTransform = 3;
  const size_t count = sorted_.size();
  if (i + kRenderer < count) {
    if (const Renderer* r = sorted_[i + kRenderer]) PrefetchObject<Renderer>(*r);
  }
  if (i + kObject < count) {
    if (const Renderer* r = sorted_[i + kObject]) PrefetchObject<GameObject>(r->gameObject());
  }
  if (i + kTransform < count) {
    if (const Renderer* r = sorted_[i + kTransform]) PrefetchObject<Transform>(r->gameObject().transform());
  }
}

const std::vector<Renderer*>& RenderSystem::CollectSorted() {
  sortScratch_.clear();
  RefreshLayerValues();
  // Enabled groups rank in the order they were enabled. A group that turned on or off since the
  // last pass makes the renderers below it look for their group again.
  uint32_t rank = 0;
  for (SortingGroup* g : groups_) {
    const bool on = g->isActiveAndEnabled();
    if (on) {
      rank = std::min<uint32_t>(rank + 1, 0xFFFF);
      g->rank_ = rank;
    }
    if (on != g->counted_) {
      g->counted_ = on;
      groupIndexStale_ = true;
      ForgetGroupsBelow(g->gameObject());
    }
  }
  if (groupIndexStale_) {
    groupIndexStale_ = false;
    groupIndex_.clear();
    for (const SortingGroup* g : groups_) {
      if (g->counted_) groupIndex_.push_back({&g->gameObject(), g});
    }
    // Two groups on one object: the first enabled one counts.
    std::sort(groupIndex_.begin(), groupIndex_.end(), [](const GroupRef& a, const GroupRef& b) {
      return a.object != b.object ? a.object < b.object : a.group->rank_ < b.group->rank_;
    });
  }
  // Last frame's order goes in first: the order rarely changes between frames, and sorting
  // nearly sorted input is much cheaper.
  ++collectStamp_;
  size_t carried = 0;
  const size_t count = sorted_.size();
  for (size_t i = 0; i < count; ++i) {
    PrefetchForSorting(i);
    Renderer* r = sorted_[i];
    if (r && r->registryIndex >= 0 && r->collectStamp_ != collectStamp_) {
      AddSortEntry(r);
      ++carried;
    }
  }
  // Every registered renderer came from last frame's list: nobody new to add.
  if (carried != renderers_.size()) {
    for (Renderer* r : renderers_) AddSortEntry(r);
  }
  const auto byKey = [](const SortEntry& a, const SortEntry& b) { return a.key < b.key; };
  const auto first = sortScratch_.begin();
  const auto newcomers = first + static_cast<std::ptrdiff_t>(carried);
  const auto last = sortScratch_.end();
  sorted_.clear();
  const auto place = [this](Renderer* r) {
    r->drawIndex_ = static_cast<int>(sorted_.size());
    sorted_.push_back(r);
  };
  // Most frames change nothing: checking is one pass, sorting many. Renderers that joined since (a
  // pooled bullet taken again) are few: they are sorted alone and merged into the kept order. Keys are
  // unique (they end in the instance id), so this gives exactly the full sort's order.
  const bool keptInOrder = std::is_sorted(first, newcomers, byKey);
  if (keptInOrder && newcomers == last) {
    for (const auto& e : sortScratch_) sorted_.push_back(e.renderer);
  } else if (keptInOrder) {
    std::sort(newcomers, last, byKey);
    auto kept = first, joined = newcomers;
    while (kept != newcomers && joined != last)
      place(byKey(*joined, *kept) ? (joined++)->renderer : (kept++)->renderer);
    for (; kept != newcomers; ++kept) place(kept->renderer);
    for (; joined != last; ++joined) place(joined->renderer);
  } else {
    std::sort(first, last, byKey);
    for (const auto& e : sortScratch_) place(e.renderer);
  }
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
