// Private to engine/render: what the passes of a frame share. RenderSystem
// owns one Impl (the GL objects and the frame's lists); each frame it makes a
// Renderer over it, whose passes live one to a file: shadows.cpp, sky.cpp,
// probes.cpp, post_process.cpp and draw_list.cpp, with the views and the
// order of the frame in render_system.cpp.
#pragma once

#include <time.h>

#include <cstdint>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/detail/gl.hpp"
#include "engine/render/detail/programs.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/pipeline_settings.hpp"
#include "engine/render/render_system.hpp"

namespace ravik {

class MeshBatch;
class MeshRenderer;
class ReflectionProbe;
class RenderTexture;

namespace render {

using shaders::Kind;

constexpr int kMaxCascades = 4;
constexpr int kMaxLights = 8;
constexpr int kSkyCubeSize = 64;

// Mirrors the Frame block of the shaders (std140).
struct FrameBlock {
  Mat4 viewProj;
  Mat4 shadowMat;
  Vec4 cascadeScale[kMaxCascades];
  Vec4 cascadeOffset[kMaxCascades];
  Vec4 cameraPos, camForward, sunDir, sunColor, ambSky, ambEquator, ambGround, fogColor, fogParams, cascadeFar,
      cascadeTexel, shadowParams, reflParams, skyZenith, skyHorizon, skyGround, skyGlow, sunDisc, skyHorizonAway;
  Mat4 invViewProj;
};

struct Plane {
  Vec3 n;
  float d;
};
struct Frustum {
  Plane p[6];
  bool Visible(const Bounds& b) const {
    for (const Plane& pl : p) {
      Vec3 v(pl.n.x >= 0 ? b.max.x : b.min.x, pl.n.y >= 0 ? b.max.y : b.min.y, pl.n.z >= 0 ? b.max.z : b.min.z);
      if (glm::dot(pl.n, v) + pl.d < 0) return false;
    }
    return true;
  }
  bool Visible(Vec3 c, float r) const {
    for (const Plane& pl : p)
      if (glm::dot(pl.n, c) + pl.d < -r) return false;
    return true;
  }
};

inline Frustum FrustumOf(const Mat4& m) {
  auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  Vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  Frustum f;
  for (int i = 0; i < 6; ++i) {
    Vec3 n(planes[i]);
    float l = glm::length(n);
    f.p[i] = {n / l, planes[i].w / l};
  }
  return f;
}

inline Vec4 V4(Color c, float scale = 1) { return {c.r * scale, c.g * scale, c.b * scale, c.a}; }
inline Vec3 V3(Color c) { return {c.r, c.g, c.b}; }

struct ColorTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int w = 0, h = 0;
  int unusedFrames = 0;
};

struct View {
  Mat4 view{1}, proj{1};
  Vec3 pos{0}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
  bool ortho = false;
  float fovY = 60, aspect = 1, orthoSize = 5, nearClip = 0.1f, farClip = 1000;
  uint32_t mask = 0xffffffffu;
  bool shadows = true;
  bool mirrored = false;  // cube faces: the image is flipped, so is the winding
  ClearFlags clear = ClearFlags::Skybox;
  Color background;
  int x = 0, y = 0, w = 1, h = 1;
  uint64_t pass = 0;
};

struct DrawItem {
  const Mat4* model;  // a renderer's or a batch's, alive through the frame
  Bounds bounds;      // world
  int layer;
  bool receiveShadows;
  Mesh* mesh;
  const Material* mat = nullptr;
  const PropertyBlock* ov = nullptr;
  uint32_t first = 0, count = 0;
  float dist = 0;
  int queue = 0;
  Kind kind = Kind::Standard;
  GLuint cube = 0;
  float cubeMips = 0;
  float reflIntensity = 0;
  int band = 0;
};

// A box's world bounds under a matrix.
Bounds WorldBounds(const Bounds& local, const Mat4& m);

struct ShadowCaster {
  int cascade;
  Mesh* mesh;
  const Mat4* model;
};

struct SkyState {
  Vec4 zenith, horizon, horizonAway, ground, glow, disc;
  Vec3 toSun{0, 1, 0};
  Vec4 sunColor{0};
  Vec4 ambSky, ambEq, ambGround;
  float exposure = 1;
};

// The GL cube map's faces: where each looks, and its image axes.
struct CubeFace {
  Vec3 f, r, u;
};
extern const CubeFace kFaces[6];

SkyState ComputeSky(const Environment& env, Light* sun);
// The program kind of a material's shader name; Standard, with a warning
// once, for a name the renderer does not have.
Kind KindOf(const std::string& shader);
View ViewOfCamera(const Camera& c, int targetW, int targetH);

}  // namespace render

struct RenderSystem::Impl {
  Programs programs;
  GLuint frameUbo = 0, emptyVao = 0;
  std::vector<render::ColorTarget> sceneTargets;
  render::ColorTarget bloomA, bloomB, bloomC, bloomD, warmTarget;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowW = 0, shadowH = 0;
  // What the shadow atlas holds: the cascades' matrices and every caster
  // drawn into it. When a frame would draw the same, the atlas is kept.
  std::vector<float> shadowKey, nextShadowKey;
  uint32_t shadowKeyGen = 0;
  std::vector<render::ShadowCaster> shadowCasters;
  GLuint skyCube = 0;
  int skyCubeSize = 0;
  float skyCubeKey[16] = {};
  bool skyCubeValid = false;
  GLuint probeFbo = 0, probeDepth = 0;
  int probeDepthSize = 0;
  uint64_t passCounter = 0;
  bool floatTargets = false;
  bool profile = false;
  float maxAnisotropy = 1;  // 1: the GPU cannot

  // Per frame.
  Light* sun = nullptr;
  render::SkyState sky;
  std::vector<Light*> localLights;
  std::vector<render::DrawItem> opaque, transparent;
  std::vector<MeshRenderer*> renderers;
  std::vector<MeshBatch*> batches;
  uint64_t frame = 0;
  std::vector<ReflectionProbe*> probes;

  // Per view.
  render::FrameBlock block{};
  bool shadowsOn = false;

  ~Impl() {
    programs.Clear();
    auto del = [](render::ColorTarget& t) {
      if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
      if (t.color) glDeleteTextures(1, &t.color);
      if (t.depth) glDeleteRenderbuffers(1, &t.depth);
      t = {};
    };
    for (auto& t : sceneTargets) del(t);
    del(bloomA);
    del(bloomB);
    del(bloomC);
    del(bloomD);
    del(warmTarget);
    if (frameUbo) glDeleteBuffers(1, &frameUbo);
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTex) glDeleteTextures(1, &shadowTex);
    if (skyCube) glDeleteTextures(1, &skyCube);
    if (probeFbo) glDeleteFramebuffers(1, &probeFbo);
    if (probeDepth) glDeleteRenderbuffers(1, &probeDepth);
  }

  GLenum HdrFormat(GLenum& type) const {
    type = floatTargets ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE;
    return floatTargets ? GL_RGBA16F : GL_RGBA8;
  }

  bool Ensure(render::ColorTarget& t, int w, int h, bool depth) {
    if (t.fbo && t.w == w && t.h == h) return true;
    if (!t.fbo) {
      glGenFramebuffers(1, &t.fbo);
      glGenTextures(1, &t.color);
      if (depth) glGenRenderbuffers(1, &t.depth);
    }
    GLenum type;
    GLenum fmt = HdrFormat(type);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(fmt), w, h, 0, GL_RGBA, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (depth) {
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    t.w = w;
    t.h = h;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error(Cat("render: a ", w, "x", h, " colour buffer is not complete"));
      return false;
    }
    return true;
  }

  render::ColorTarget* SceneTarget(int w, int h) {
    for (auto& t : sceneTargets)
      if (t.w == w && t.h == h) {
        t.unusedFrames = 0;
        return &t;
      }
    sceneTargets.push_back({});
    render::ColorTarget& t = sceneTargets.back();
    if (!Ensure(t, w, h, true)) return nullptr;
    return &t;
  }

  void DrawFullscreen() {
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  void UploadBlock() {
    glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(render::FrameBlock), &block, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameUbo);
  }
};

namespace render {

// The passes of one frame over the system's Impl.
struct Renderer {
  // With profiling on, waits for the GPU after each pass and adds the
  // processor time the whole process spent on it (steadier than the clock
  // on a busy machine, where the software renderer's threads wait their turn).
  void Lap(double* into = nullptr) {
    if (!I.profile) return;
    glFinish();
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    double now = static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
    if (into) *into += (now - lapStart) * 1000;
    lapStart = now;
  }
  double lapStart = 0;
  RenderSystem::Impl& I;
  World& world;
  RenderStats& stats;
  const Environment& env;
  const PipelineSettings& ps;

  // shadows.cpp
  void EnsureShadowMap(int w, int h);
  // Fills the block's shadow fields and draws the cascades; false when the
  // view gets no sun shadows.
  bool RenderShadows(const View& v);
  struct Cascade {
    Mat4 lvp{1};
    int x = 0, y = 0;
  };
  Cascade cascades[kMaxCascades];

  // draw_list.cpp
  void PickLods(const View& v);
  void Collect(const View& v, const Frustum& fr);
  int PickLights(const Bounds& b, int layer, Vec4* pos, Vec4* col, Vec4* dir, Vec4* spot);
  void BindTexture(int unit, Texture* t, Texture* fallback);
  void Draw(const DrawItem& it, bool probe);
  static const Material* DefaultMaterial();

  // sky.cpp
  void DrawSky();
  void RenderSkyCube();

  // probes.cpp
  void ReflectionFor(const Bounds& b, GLuint& cube, float& mips, float& intensity);
  GLuint NewCube(int size);
  void RenderProbe(ReflectionProbe& p);

  // post_process.cpp
  void PostProcess(ColorTarget& scene, RenderTexture* rt, int w, int h, bool post);

  // render_system.cpp
  void FillBlock(const View& v);
  // Draws a view into `fbo`.
  void DrawView(View& v, GLuint fbo, bool probe);
  void RenderTarget(const std::vector<Camera*>& group, RenderTexture* rt, int w, int h, float scale);
  bool inProbe = false;
  bool warmLights = false;  // warming: draw as if a lamp were near
};

}  // namespace render
}  // namespace ravik
