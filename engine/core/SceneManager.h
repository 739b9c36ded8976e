#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// The objects of one loaded scene. The scene owns its root objects.
struct SceneData {
  uint64_t id = 0;  // unique for the process: a handle to an unloaded scene matches no loaded one
  int buildIndex = -1;
  std::string name;
  std::vector<std::unique_ptr<GameObject>> roots;
  bool isLoaded = false;
};

// A light handle to a loaded scene, safe to keep: once the scene is unloaded (a load replaced it) the
// handle is invalid and reads as empty (no name, build index -1, no roots).
class Scene {
 public:
  Scene() = default;
  explicit Scene(const SceneData* data) : id_(data ? data->id : 0) {}
  bool IsValid() const { return Data() != nullptr; }
  int buildIndex() const;
  std::string name() const;
  bool isLoaded() const;
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  // The same loaded scene (a reload of a build index is a new scene).
  bool operator==(const Scene& o) const { return id_ == o.id_; }

 private:
  // The scene while it is loaded in the current engine, else null.
  SceneData* Data() const;
  uint64_t id_ = 0;
};

// A scene load in progress. Progress rises to 0.9 while loading and holds there until activation is
// allowed; activation happens at the end of a frame, then progress is 1 and isDone is true.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  // Runs at once when already done.
  void OnCompleted(std::function<void()> callback);

 private:
  friend class SceneManager;
  void Complete();
  float progress_ = 0.0f;
  bool done_ = false;
  bool allowActivation_ = true;
  std::vector<std::function<void()>> completed_;
};

// Builds the content of a scene into the (already active) new scene.
using SceneBuilder = std::function<void(Scene)>;

// The build list of scenes and the one loaded scene (plus the persistent scene for objects that
// survive loads). Loading replaces the current scene: its objects are destroyed on activation.
class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  int sceneCountInBuildSettings() const;

  // Loads at once when no frame is running, else at the end of the current frame.
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  Scene GetActiveScene() { return Scene(active_); }
  SceneData& ActiveSceneData() { return *active_; }
  Scene persistentScene() { return Scene(persistent_.get()); }
  void MoveToPersistentScene(GameObject* root);
  // The loaded scene with this id, or null.
  SceneData* FindLoadedScene(uint64_t id);

  // Every root of the loaded scenes: the persistent scene first, then the active one.
  void ForEachRoot(const std::function<void(GameObject&)>& fn);

  // The first component of type T on an active object in the loaded scenes, depth-first.
  template <class T>
  T* FindFirstObjectOfType() {
    T* found = nullptr;
    ForEachRoot([&](GameObject& root) {
      if (!found) found = root.GetComponentInChildren<T>(false);
    });
    return found;
  }

  // Internal: end-of-frame work (load progress and activation).
  void RunEndOfFrame();
  // Internal: destroys every object of every scene (engine shutdown).
  void DestroyAll();

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  struct Load {
    int buildIndex;
    std::shared_ptr<AsyncOperation> op;
  };
  void Activate(int buildIndex);
  void DestroySceneObjects(SceneData& scene);

  std::vector<Entry> buildList_;
  std::unique_ptr<SceneData> persistent_;
  std::unique_ptr<SceneData> current_;
  SceneData* active_ = nullptr;
  std::vector<Load> loads_;
};

// The first active component of type T in the loaded scenes.
template <class T>
T* FindObjectOfType();

}  // namespace engine

#include "engine/core/Engine.h"

namespace engine {
template <class T>
T* FindObjectOfType() {
  return Engine::Current().Scenes().FindFirstObjectOfType<T>();
}
}  // namespace engine
