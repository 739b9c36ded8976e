/*
 * Loads the theme from its JSON asset and answers the static accessors. Get registers the loaders
 * on the first read and asks Instance, which calls the function given to SetLoader. That one asks
 * the engine's resources for a theme, whose loader fetches the text under the same path and parses
 * it with ReadJson. If nothing comes back, a default-built theme answers.
 */
#include "framework/TamborelTheme.h"

#include <nlohmann/json.hpp>

#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"

namespace Tamborel {
namespace {

engine::Vector3 ReadVector(const nlohmann::json& j) {
  // A missing component reads as 0, not as the theme's default: {"x": 0.9} gives (0.9, 0, 0).
  return {j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f)};
}

engine::AnimationCurve ReadCurve(const nlohmann::json& j) {
  std::vector<engine::Keyframe> keys;
  for (const auto& k : j) {
    if (!k.is_array() || k.size() < 2) throw std::runtime_error("a curve key is not [time, value, ...]");
    // Absent tangents are 0, so [0.5, 2] becomes the key (0.5, 2, 0, 0).
    keys.push_back({k[0].get<float>(), k[1].get<float>(), k.size() > 2 ? k[2].get<float>() : 0.0f,
                    k.size() > 3 ? k[3].get<float>() : 0.0f});
  }
  return engine::AnimationCurve(std::move(keys));
}

}  // namespace

TamborelTheme::TamborelTheme()
    : buttonInCurve(engine::AnimationCurve::Linear(0, 0, 1, 1)),
      buttonOutCurve({{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 1, 0, 0}}) {}

// Fields are assigned as they are read, so a failure part way leaves the earlier ones changed; the
// loader drops such an object.
bool TamborelTheme::ReadJson(const std::string& text, std::string& error) {
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("the document is not an object");
    if (j.contains("fontAsset")) fontAsset = j.at("fontAsset").get<std::string>();
    if (j.contains("fontMaterial")) fontMaterial = j.at("fontMaterial").get<std::string>();
    if (j.contains("buttonInScale")) buttonInScale = ReadVector(j.at("buttonInScale"));
    if (j.contains("buttonOutScale")) buttonOutScale = ReadVector(j.at("buttonOutScale"));
    if (j.contains("buttonInCurve")) buttonInCurve = ReadCurve(j.at("buttonInCurve"));
    if (j.contains("buttonOutCurve")) buttonOutCurve = ReadCurve(j.at("buttonOutCurve"));
    if (j.contains("buttonInDuration")) buttonInDuration = j.at("buttonInDuration").get<float>();
    if (j.contains("buttonOutDuration")) buttonOutDuration = j.at("buttonOutDuration").get<float>();
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

void TamborelTheme::RegisterLoader() {
  // A resource loader already registered stays, while the SetLoader call below replaces the
  // earlier function on every call.
  if (!engine::Resources::HasLoader<TamborelTheme>()) {
    engine::Resources::RegisterLoader<TamborelTheme>([](const engine::ResourceRequest& request) {
      const auto text = engine::Resources::Load<engine::TextAsset>(request.Path());
      if (!text) return engine::LoadResult<TamborelTheme>::Fail("no theme asset " + request.Path());
      auto theme = std::make_shared<TamborelTheme>();
      std::string error;
      if (!theme->ReadJson(text->text(), error)) {
        return engine::LoadResult<TamborelTheme>::Fail("bad theme asset " + request.Path() + ": " + error);
      }
      return engine::LoadResult<TamborelTheme>::Ok(std::move(theme));
    });
  }
  SetLoader([](const std::string& name) { return engine::Resources::Load<TamborelTheme>(name); });
}

const TamborelTheme& TamborelTheme::Get() {
  static bool registered = false;
  if (!registered) {
    RegisterLoader();
    registered = true;
  }
  // Instance keeps nothing while the asset is missing, so each read tries the load again and logs
  // again.
  if (const TamborelTheme* theme = Instance()) return *theme;
  static const TamborelTheme defaults;
  return defaults;
}

}  // namespace Tamborel
