/*
 * Builds shader programs the first time they are asked for and keeps them by kind and variant
 * bits. A new program gets its texture units, its uniform block binding and its uniform locations
 * once, so later draws only look them up. Pointers from Get stay valid until Clear, and both need
 * the GL context current.
 */
#include "engine/render/detail/programs.hpp"

#include "engine/core/text.hpp"

namespace ravik {

const Program* Programs::Get(shaders::Kind kind, unsigned bits) {
  auto key = std::make_pair(static_cast<int>(kind), bits);
  auto it = cache_.find(key);
  // A failed build stays in the cache with id 0, so a broken shader is not compiled again at each
  // draw; Get returns nullptr for it until Clear.
  if (it != cache_.end()) return it->second->id ? it->second.get() : nullptr;
  auto p = std::make_unique<Program>();
  p->id = gl::BuildProgram(Cat(shaders::Name(kind), " (variant ", bits, ")"), shaders::Vertex(kind, bits),
                           shaders::Fragment(kind, bits));
  if (p->id) {
    GLuint id = p->id;
    // glUniform1i writes to the program in use, so this must precede the sampler setup; the new
    // program stays in use afterwards.
    glUseProgram(id);
    GLuint block = glGetUniformBlockIndex(id, "Frame");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(id, block, 0);
    auto loc = [id](const char* n) { return glGetUniformLocation(id, n); };
    auto unit = [&](const char* n, int u) {
      GLint l = loc(n);
      if (l >= 0) glUniform1i(l, u);
    };
    unit("_BaseMap", kUnitBase);
    unit("_BumpMap", kUnitBump);
    unit("_MetallicGlossMap", kUnitMetal);
    unit("_EmissionMap", kUnitEmission);
    unit("uShadowMap", kUnitShadow);
    unit("uReflection", kUnitReflection);
    unit("uSource", kUnitSource);
    // Shares a unit with `uSource`, so an input bound there serves shaders that use either name.
    unit("uScene", kUnitSource);
    unit("uBloom", kUnitBloom);
    // A uniform that the variant lacks gets -1, which glUniform calls ignore.
    p->model = loc("uModel");
    p->normalMat = loc("uNormalMat");
    p->baseST = loc("_BaseMap_ST");
    p->baseColor = loc("_BaseColor");
    p->tint = loc("_TintColor");
    p->emission = loc("_EmissionColor");
    p->metallic = loc("_Metallic");
    p->smoothness = loc("_Smoothness");
    p->clearCoat = loc("_ClearCoat");
    p->clearCoatSmooth = loc("_ClearCoatSmoothness");
    p->cutoff = loc("_Cutoff");
    p->alpha = loc("_Alpha");
    p->bumpScale = loc("_BumpScale");
    p->brightness = loc("_Brightness");
    p->fog = loc("_Fog");
    p->softness = loc("_Softness");
    p->lightCount = loc("uLightCount");
    p->lightPos = loc("uLightPos");
    p->lightColor = loc("uLightColor");
    p->lightDir = loc("uLightDir");
    p->lightSpot = loc("uLightSpot");
    p->lightViewProj = loc("uLightViewProj");
    p->texel = loc("uTexel");
    p->threshold = loc("uThreshold");
    p->step = loc("uStep");
    p->bloomIntensity = loc("uBloomIntensity");
    p->exposure = loc("uExposure");
    p->contrast = loc("uContrast");
    p->toneMap = loc("uToneMap");
    p->smooth = loc("uSmooth");
    p->face = loc("uFace");
    p->faceSize = loc("uFaceSize");
    p->skyExposure = loc("uSkyExposure");
  }
  // Taken before the move, which leaves `p` empty.
  Program* raw = p.get();
  cache_[key] = std::move(p);
  return raw->id ? raw : nullptr;
}

void Programs::Clear() {
  for (auto& [k, p] : cache_)
    if (p->id) glDeleteProgram(p->id);
  cache_.clear();
}

}  // namespace ravik
