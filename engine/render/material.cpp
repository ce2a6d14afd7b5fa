/*
 * Stores shader properties in maps by name, where each setter raises the version so that a reader
 * can notice a change, and each getter falls back when the name is missing.
 */
#include "engine/render/material.hpp"

namespace ravik {

std::shared_ptr<Material> Material::Create(std::string shader) {
  auto m = std::make_shared<Material>();
  m->shader = std::move(shader);
  m->name = m->shader;
  return m;
}

std::shared_ptr<Material> Material::Lit(Color baseColor, float metallic, float smoothness) {
  auto m = Create("Standard");
  m->SetColor("_BaseColor", baseColor);
  m->SetFloat("_Metallic", metallic);
  m->SetFloat("_Smoothness", smoothness);
  return m;
}

std::shared_ptr<Material> Material::Clone() const {
  // Copies the property maps, but the texture pointers in them still lead to the same textures.
  auto m = std::make_shared<Material>(*this);
  m->version_ = 1;
  return m;
}

void Material::SetKeyword(const std::string& kw, bool on) {
  // Switching off stores false instead of erasing, so HasKeyword() checks the value as well as the
  // key.
  keywords_[kw] = on;
  ++version_;
}

Color Material::GetColor(const std::string& prop, Color fallback) const {
  auto it = colors_.find(prop);
  return it == colors_.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& prop, float fallback) const {
  auto it = floats_.find(prop);
  return it == floats_.end() ? fallback : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& prop) const {
  auto it = textures_.find(prop);
  return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasKeyword(const std::string& kw) const {
  auto it = keywords_.find(kw);
  return it != keywords_.end() && it->second;
}

}  // namespace ravik
