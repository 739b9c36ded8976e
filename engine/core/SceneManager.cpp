/*
 * Switches between scenes and keeps their root objects, with one persistent scene beside one
 * replaceable current scene. Scene handles store an id and look it up on each call. Load requests
 * made during a frame, and all async ones, queue in loads_, which RunEndOfFrame works through from
 * the front; Activate then tears down the old scene, installs the new one and runs its builder.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

namespace {
std::unique_ptr<SceneData> NewSceneData() {
  static uint64_t next = 0;
  auto data = std::make_unique<SceneData>();
  // Ids start at 1, which leaves 0 to mean no scene in a handle.
  data->id = ++next;
  return data;
}
}  // namespace

SceneData* Scene::Data() const {
  if (id_ == 0 || !Engine::HasCurrent()) return nullptr;
  return Engine::Current().Scenes().FindLoadedScene(id_);
}
int Scene::buildIndex() const {
  const SceneData* data = Data();
  return data ? data->buildIndex : -1;
}
std::string Scene::name() const {
  const SceneData* data = Data();
  return data ? data->name : std::string();
}
bool Scene::isLoaded() const {
  const SceneData* data = Data();
  return data && data->isLoaded;
}
int Scene::rootCount() const {
  const SceneData* data = Data();
  return data ? static_cast<int>(data->roots.size()) : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  const SceneData* data = Data();
  if (!data) return out;
  for (auto& r : data->roots) out.push_back(r.get());
  return out;
}

SceneData* SceneManager::FindLoadedScene(uint64_t id) {
  for (SceneData* s : {persistent_.get(), current_.get()}) {
    if (s && s->id == id) return s;
  }
  return nullptr;
}

void AsyncOperation::OnCompleted(std::function<void()> callback) {
  if (done_) {
    callback();
    return;
  }
  completed_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
  progress_ = 1.0f;
  done_ = true;
  // The list is moved out first, so a callback that calls OnCompleted runs its new callback at
  // once and leaves this loop's list alone.
  auto callbacks = std::move(completed_);
  completed_.clear();
  for (auto& cb : callbacks) {
    try {
      cb();
    } catch (...) {
      Debug::LogException("Exception in a scene load's completion callback");
    }
  }
}

SceneManager::SceneManager() : persistent_(NewSceneData()), current_(NewSceneData()) {
  persistent_->name = "DontDestroyOnLoad";
  persistent_->isLoaded = true;
  current_->name = "Untitled";
  current_->isLoaded = true;
  active_ = current_.get();
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  if (buildIndex < 0) return;
  // Registering index 3 in an empty list makes four entries; 0 to 2 have no builder, so loading
  // them is refused, yet they count in sceneCountInBuildSettings. Registering an index again
  // replaces its entry.
  if (static_cast<size_t>(buildIndex) >= buildList_.size())
    buildList_.resize(static_cast<size_t>(buildIndex) + 1);
  buildList_[static_cast<size_t>(buildIndex)] = {std::move(name), std::move(builder)};
}

int SceneManager::sceneCountInBuildSettings() const {
  return static_cast<int>(buildList_.size());
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= buildList_.size() ||
      !buildList_[buildIndex].builder) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  if (!Engine::Current().Loop().InFrame()) {
    Activate(buildIndex);
    return;
  }
  auto op = std::make_shared<AsyncOperation>();
  // Starting at 0.9 skips the loading steps, but the request still waits behind earlier ones.
  op->progress_ = 0.9f;
  loads_.push_back({buildIndex, op});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= buildList_.size() ||
      !buildList_[buildIndex].builder) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return nullptr;
  }
  // Starts at progress 0: the first two end-of-frame runs that reach it give 0.45 and 0.9, and the
  // third activates it.
  loads_.push_back({buildIndex, op});
  return op;
}

void SceneManager::RunEndOfFrame() {
  // One load at a time, in request order. Loading takes two frames to reach 0.9.
  while (!loads_.empty()) {
    Load& load = loads_.front();
    if (load.op->progress_ < 0.9f) {
      load.op->progress_ = load.op->progress_ + 0.45f >= 0.9f ? 0.9f : load.op->progress_ + 0.45f;
      return;
    }
    // A load held here also blocks every load queued behind it.
    if (!load.op->allowActivation_) return;
    // Taken off the queue before activation, because a builder or callback may queue more loads
    // and so invalidate the reference.
    Load done = std::move(load);
    loads_.erase(loads_.begin());
    Activate(done.buildIndex);
    done.op->Complete();
  }
}

void SceneManager::Activate(int buildIndex) {
  // The old objects go while their scene is still the active one, so their teardown can still look
  // it up. Replacing current_ frees the old data, hence active_ is reset before the builder runs.
  DestroySceneObjects(*current_);
  current_->isLoaded = false;
  auto next = NewSceneData();
  next->buildIndex = buildIndex;
  next->name = buildList_[static_cast<size_t>(buildIndex)].name;
  next->isLoaded = true;
  current_ = std::move(next);
  active_ = current_.get();
  // Copy: a builder may register scenes.
  const SceneBuilder builder = buildList_[static_cast<size_t>(buildIndex)].builder;
  try {
    builder(Scene(active_));
  } catch (...) {
    // The scene is loaded with what the builder made before it failed, and the game goes on.
    Debug::LogException("Exception in the builder of scene " + active_->name);
  }
}

// Ends only when roots is empty, so roots added during teardown are destroyed too.
void SceneManager::DestroySceneObjects(SceneData& scene) {
  ObjectRegistry& registry = Engine::Current().Objects();
  while (!scene.roots.empty()) registry.DestroyNow(scene.roots.back().get());
}

void SceneManager::MoveToPersistentScene(GameObject* root) {
  SceneData* from = root->scene();
  if (!from || from == persistent_.get()) return;
  for (size_t i = 0; i < from->roots.size(); ++i) {
    if (from->roots[i].get() == root) {
      // Ownership is taken out before the erase, which would otherwise delete the object. An
      // object that is not a root is not found and stays put.
      std::unique_ptr<GameObject> owned = std::move(from->roots[i]);
      from->roots.erase(from->roots.begin() + static_cast<std::ptrdiff_t>(i));
      owned->SetSceneRecursive(persistent_.get());
      persistent_->roots.push_back(std::move(owned));
      return;
    }
  }
}

void SceneManager::ForEachRoot(const std::function<void(GameObject&)>& fn) {
  for (SceneData* s : {persistent_.get(), current_.get()}) {
    // Indexing with a fresh size each step lets fn add roots, which are then visited as well.
    for (size_t i = 0; i < s->roots.size(); ++i) fn(*s->roots[i]);
  }
}

void SceneManager::DestroyAll() {
  // Dropped loads never complete, so their callbacks do not run.
  loads_.clear();
  DestroySceneObjects(*current_);
  DestroySceneObjects(*persistent_);
}

}  // namespace engine
