/*
 * Builds animator controllers from JSON and registers the loaders for controllers and clips. A
 * load runs from Resources through LoadJsonKind, which finds and reads the file, to the Parse of
 * the asset type. A controller's Parse loads each state's clip through Resources in turn, so one
 * controller load can set off several clip loads. The first problem ends the parse with a message
 * and a null result, so callers never see a half-filled controller.
 */
#include "engine/anim/AnimatorController.h"

#include <fstream>
#include <iterator>

#include "engine/res/JsonAsset.h"
#include "engine/res/Resources.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Nothing is returned only when the file cannot be opened; an empty file gives an empty string,
// which is left to the parser. Stream buffer iterators keep whitespace that formatted reading
// would skip.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Fits any T with a static Parse(text, source, error) that returns a shared pointer, null on
// failure with `error` filled in.
template <class T>
LoadResult<T> LoadJsonKind(const ResourceRequest& request) {
  const auto kExtensions = {std::string_view(".json")};
  const std::optional<std::filesystem::path> file = request.FindFile(kExtensions);
  if (!file) return LoadResult<T>::Fail(request.NotFoundMessage(kExtensions));
  const std::optional<std::string> text = ReadFile(*file);
  if (!text) return LoadResult<T>::Fail("cannot read " + file->string());
  std::string error;
  std::shared_ptr<T> asset = T::Parse(*text, file->string(), error);
  if (!asset) return LoadResult<T>::Fail(std::move(error));
  return LoadResult<T>::Ok(std::move(asset));
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text,
                                                              const std::string& source, std::string& error) {
  const std::optional<Json> parsed = ParseJsonText(text, source, error);
  if (!parsed) return nullptr;
  // Returns a null pointer constant, which converts to Parse's result, so a check can fail in one
  // statement. A message reads like "<source>: layers[0].states[2].speed: expected a number >= 0".
  const auto fail = [&](const std::string& where, const std::string& what) {
    error = source + ": " + where + ": " + what;
    return nullptr;
  };
  const Json& doc = *parsed;
  const auto layers = doc.is_object() ? doc.find("layers") : doc.end();
  // The object test comes first, so `layers` is dereferenced only when it came from a real lookup.
  if (!doc.is_object() || layers == doc.end() || !layers->is_array() || layers->empty()) {
    return fail("layers", "expected a non-empty array");
  }
  auto controller = std::make_shared<AnimatorController>();
  for (size_t l = 0; l < layers->size(); ++l) {
    const Json& lj = (*layers)[l];
    const std::string where = "layers[" + std::to_string(l) + "]";
    if (!lj.is_object()) return fail(where, "expected an object");
    Layer layer;
    if (const auto name = lj.find("name"); name != lj.end() && name->is_string())
      layer.name = name->get<std::string>();
    const auto states = lj.find("states");
    if (states == lj.end() || !states->is_array() || states->empty()) {
      return fail(where + ".states", "expected a non-empty array");
    }
    for (size_t s = 0; s < states->size(); ++s) {
      const Json& sj = (*states)[s];
      const std::string swhere = where + ".states[" + std::to_string(s) + "]";
      State state;
      // A state that is not an object takes the end iterator and is reported as a missing name, so
      // the lookups below can rely on an object.
      const auto name = sj.is_object() ? sj.find("name") : sj.end();
      if (name == sj.end() || !name->is_string() || name->get<std::string>().empty()) {
        return fail(swhere + ".name", "expected a state name");
      }
      state.name = name->get<std::string>();
      const auto clip = sj.find("clip");
      if (clip == sj.end() || !clip->is_string()) return fail(swhere + ".clip", "expected a clip path");
      // Parse can be called directly, before anyone has registered the clip loader that the next
      // line needs. Repeating it for each state costs only the two HasLoader checks.
      RegisterAnimationLoaders();
      state.clip = Resources::Load<AnimationClip>(clip->get<std::string>());
      if (!state.clip) return fail(swhere + ".clip", "cannot load clip \"" + clip->get<std::string>() + "\"");
      if (const auto speed = sj.find("speed"); speed != sj.end()) {
        // Zero is allowed, and a missing key keeps the default of 1. The negated comparison would
        // also refuse a NaN.
        if (!speed->is_number() || !(speed->get<float>() >= 0.0f))
          return fail(swhere + ".speed", "expected a number >= 0");
        state.speed = speed->get<float>();
      }
      layer.states.push_back(std::move(state));
    }
    // Checked after all the layer's states are read, so the default may name any of them, whatever
    // the order. An explicit "" fails because state names cannot be empty; an empty defaultState
    // in the result therefore means the key was absent.
    if (const auto def = lj.find("default"); def != lj.end()) {
      if (!def->is_string()) return fail(where + ".default", "expected a state name");
      layer.defaultState = def->get<std::string>();
      bool found = false;
      for (const State& s : layer.states) found = found || s.name == layer.defaultState;
      if (!found) return fail(where + ".default", "no state \"" + layer.defaultState + "\"");
    }
    controller->layers_.push_back(std::move(layer));
  }
  return controller;
}

// The two kinds are tested separately, so a loader already registered for one stays in place while
// the other is still added.
void RegisterAnimationLoaders() {
  if (!Resources::HasLoader<AnimationClip>())
    Resources::RegisterLoader<AnimationClip>(LoadJsonKind<AnimationClip>);
  if (!Resources::HasLoader<AnimatorController>()) {
    Resources::RegisterLoader<AnimatorController>(LoadJsonKind<AnimatorController>);
  }
}

}  // namespace engine
