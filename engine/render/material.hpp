// Materials: a shader by name and its properties by name.
//
//   auto paint = Material::Create("Standard");
//   paint->SetColor("_BaseColor", Color(0.8f, 0.1f, 0.1f));
//   paint->SetFloat("_Metallic", 0.6f);
//   paint->SetFloat("_Smoothness", 0.9f);      // 1 - roughness
//   paint->SetTexture("_BaseMap", skin);
//
// Shaders: "Standard" (metal-roughness, lit, shadowed), "Unlit", "Glass"
// (transparent, reflective), "Emissive" (lamps; glows through bloom) and
// "Shadow" (the soft contact shadow under a car). Unknown property names are
// kept and ignored by the shader; an unknown shader draws as "Standard"
// (logged once). A material is shared by every renderer that holds it, until
// a renderer asks for its own copy (MeshRenderer::material).
//
// Properties each shader reads (colours are linear; defaults in brackets):
//   Standard  _BaseColor (white; `_Color` if only that is set), _BaseMap,
//             _BaseMap_ST (tiling xy, offset zw as a colour: 1,1,0,0),
//             _TintColor (white, multiplies the base), _Metallic (0),
//             _Smoothness (0.5; 1 - roughness), _MetallicGlossMap (glTF
//             layout: roughness in G, metal in B, both multiply),
//             _BumpMap (tangent-space normal map), _BumpScale (1),
//             _EmissionColor (black; may exceed 1 to glow), _EmissionMap,
//             _ClearCoat (0..1, a varnish over the paint), _ClearCoatSmoothness
//             (0.95), _Cutoff (0.5, for BlendMode::Cutout).
//             From smoothness 0.55, any metal or clear coat it reflects the
//             sky or the nearest probe; rougher ones reflect the ambient light.
//   Unlit     _BaseColor, _BaseMap, _BaseMap_ST, _EmissionColor, _Brightness
//             (1), _Cutoff. Fogged.
//   Emissive  as Unlit, not fogged: lamps, lit windows (_Brightness 0 is off).
//   Glass     _BaseColor (alpha: how much it tints), _Smoothness (0.5),
//             _BaseMap (stickers, blended by their alpha). Always transparent.
//   Shadow    _BaseColor (rgb the shade, alpha its strength), _Softness
//             (0..1 of the quad's half size that fades; 0.5), _BaseMap (alpha
//             masks the shape). Multiplies what lies beneath; on a quad with
//             uv 0..1.
// BlendMode::Transparent and Additive blend Standard, Unlit and Emissive by
// the base alpha; transparent things draw after opaque ones, by
// `renderQueue`, then far to near.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace ravik {

enum class BlendMode { Opaque, Cutout, Transparent, Additive };

class Material {
 public:
  static std::shared_ptr<Material> Create(std::string shader = "Standard");
  // A Standard material of one colour, metalness and smoothness (0..1 each).
  static std::shared_ptr<Material> Lit(Color baseColor, float metallic, float smoothness);
  std::shared_ptr<Material> Clone() const;

  std::string name;
  std::string shader;
  BlendMode blend = BlendMode::Opaque;
  bool doubleSided = false;
  int renderQueue = 2000;  // draw order among transparent things

  void SetColor(const std::string& prop, Color c) {
    colors_[prop] = c;
    ++version_;
  }
  void SetFloat(const std::string& prop, float v) {
    floats_[prop] = v;
    ++version_;
  }
  void SetTexture(const std::string& prop, std::shared_ptr<Texture> t) {
    textures_[prop] = std::move(t);
    ++version_;
  }
  void SetKeyword(const std::string& kw, bool on);
  Color GetColor(const std::string& prop, Color fallback = Color::White()) const;
  float GetFloat(const std::string& prop, float fallback = 0) const;
  std::shared_ptr<Texture> GetTexture(const std::string& prop) const;
  bool HasKeyword(const std::string& kw) const;
  bool HasColor(const std::string& prop) const { return colors_.count(prop) > 0; }

  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }
  uint64_t version() const { return version_; }

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::map<std::string, bool> keywords_;
  uint64_t version_ = 1;
};

// Per-renderer overrides of material properties, by name, on top of the
// shared material (one block per material slot).
struct PropertyBlock {
  std::map<std::string, Color> colors;
  std::map<std::string, float> floats;
  std::map<std::string, std::shared_ptr<Texture>> textures;
  bool Empty() const { return colors.empty() && floats.empty() && textures.empty(); }
  void Clear() {
    colors.clear();
    floats.clear();
    textures.clear();
  }
};

}  // namespace ravik
