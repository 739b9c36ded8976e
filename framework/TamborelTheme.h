#pragma once
#include <memory>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Vector3.h"
#include "framework/Singletons.h"

namespace Tamborel {

// The framework's theme: the text font and its material, and the press animation of buttons. One asset
// named "TamborelTheme" among the resources (TamborelTheme.json), loaded on the first read.
//
// Asset format (every field optional; a missing one keeps the default of a new asset):
//   {"fontAsset": "<font resource path>", "fontMaterial": "<material resource path>",
//    "buttonInScale": {"x":..,"y":..,"z":..}, "buttonOutScale": {...},
//    "buttonInCurve": [[time, value, inTangent, outTangent], ...], "buttonOutCurve": [...],
//    "buttonInDuration": 0.1, "buttonOutDuration": 0.2}
class TamborelTheme : public ScriptableObjectSingleton<TamborelTheme> {
 public:
  TamborelTheme();

  // Fonts and materials are referred to by resource path; the renderer resolves them.
  static std::string FontAsset() { return Get().fontAsset; }
  static std::string FontMaterial() { return Get().fontMaterial; }
  static engine::Vector3 ButtonInScale() { return Get().buttonInScale; }
  static engine::Vector3 ButtonOutScale() { return Get().buttonOutScale; }
  static engine::AnimationCurve ButtonInCurve() { return Get().buttonInCurve; }
  static engine::AnimationCurve ButtonOutCurve() { return Get().buttonOutCurve; }
  static float ButtonInDuration() { return Get().buttonInDuration; }
  static float ButtonOutDuration() { return Get().buttonOutDuration; }

  // Reads the asset text; false with `error` naming the problem. Fields not in the text keep their values.
  bool ReadJson(const std::string& text, std::string& error);
  // Installs the resource loader of the theme (done on the first read too).
  static void RegisterLoader();

  std::string fontAsset;
  std::string fontMaterial;
  engine::Vector3 buttonInScale{0.96f, 0.96f, 0.96f};
  engine::Vector3 buttonOutScale{1, 1, 1};
  engine::AnimationCurve buttonInCurve;
  engine::AnimationCurve buttonOutCurve;
  float buttonInDuration = 0.1f;
  float buttonOutDuration = 0.2f;

 private:
  // The loaded asset; without one (already reported by Instance) the defaults of a new asset answer,
  // so a caller never reads through null.
  static const TamborelTheme& Get();
};

}  // namespace Tamborel
