#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

// How a material draws. The shader is chosen by name:
//   "Sprites/Default"  the sprite's pixels times the renderer's colour;
//   "Sprites/Fill"     the same, then "_FillColor" blended over the shape by "_FillPhase" (0..1);
//   "Sprites/Additive" added to what is below;
//   "UI/GreyScale"     the sprite's pixels in grey.
// Unknown names draw like "Sprites/Default".
class Material {
 public:
  explicit Material(std::string name, std::string shader = "Sprites/Default");
  // A copy that can be changed without touching the original.
  static std::shared_ptr<Material> Copy(const Material& source);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }
  Color color() const {
    return properties_.HasColor("_Color") ? properties_.GetColor("_Color") : Color::white();
  }
  void SetColor(Color c) { properties_.SetColor("_Color", c); }

  void SetFloat(std::string_view name, float v) { properties_.SetFloat(name, v); }
  void SetColor(std::string_view name, Color c) { properties_.SetColor(name, c); }
  float GetFloat(std::string_view name) const { return properties_.GetFloat(name); }
  Color GetColor(std::string_view name) const { return properties_.GetColor(name); }
  bool HasProperty(std::string_view name) const {
    return properties_.HasFloat(name) || properties_.HasColor(name);
  }

  // The value a renderer draws with: the block's when it has one, else the material's.
  float ResolveFloat(std::string_view name, const MaterialPropertyBlock* block) const;
  Color ResolveColor(std::string_view name, const MaterialPropertyBlock* block) const;

  // The shared default sprite material.
  static const std::shared_ptr<Material>& Default();

 private:
  std::string name_;
  std::string shader_;
  MaterialPropertyBlock properties_;
};

}  // namespace engine
