// Private to engine/render: compiled programs by kind and variant, with
// their uniform locations looked up once.
#pragma once

#include <map>
#include <memory>

#include "engine/render/detail/gl.hpp"
#include "engine/render/detail/shaders.hpp"

namespace ravik {

// Texture units, fixed for every program.
enum TextureUnit : int {
  kUnitBase = 0,
  kUnitBump,
  kUnitMetal,
  kUnitEmission,
  kUnitShadow,
  kUnitReflection,
  kUnitSource,
  kUnitBloom
};

struct Program {
  GLuint id = 0;
  // Material properties.
  GLint model = -1, normalMat = -1, baseST = -1, baseColor = -1, tint = -1, emission = -1, metallic = -1,
        smoothness = -1, clearCoat = -1, clearCoatSmooth = -1, cutoff = -1, alpha = -1, bumpScale = -1, brightness = -1,
        fog = -1, softness = -1;
  // Lights.
  GLint lightCount = -1, lightPos = -1, lightColor = -1, lightDir = -1, lightSpot = -1;
  // Passes.
  GLint lightViewProj = -1, texel = -1, threshold = -1, step = -1, bloomIntensity = -1, exposure = -1, contrast = -1,
        toneMap = -1, smooth = -1, face = -1, faceSize = -1, skyExposure = -1;
};

class Programs {
 public:
  // nullptr when the variant does not build (logged once).
  const Program* Get(shaders::Kind kind, unsigned bits);
  void Clear();
  size_t size() const { return cache_.size(); }

 private:
  std::map<std::pair<int, unsigned>, std::unique_ptr<Program>> cache_;
};

}  // namespace ravik
