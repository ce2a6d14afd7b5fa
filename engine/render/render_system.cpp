#include "engine/render/render_system.hpp"

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/context.hpp"
#include "engine/render/detail/gpu_mesh.hpp"
#include "engine/render/detail/programs.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/pipeline_settings.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"

namespace ravik {

using shaders::Kind;

namespace {

RenderSystem* gCurrent = nullptr;

constexpr int kMaxCascades = 4;
constexpr int kMaxLights = 8;
constexpr float kCasterReach = 60;  // metres behind a cascade (towards the sun) that still cast
constexpr float kCascadeLambda =
    0.5f;  // between even (0) and logarithmic (1) splits; a chase camera keeps the car in the first
constexpr int kSkyCubeSize = 64;
constexpr float kSunDiscBrightness = 25;  // the disc against the sun light's own strength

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

Frustum FrustumOf(const Mat4& m) {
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

Vec4 V4(Color c, float scale = 1) { return {c.r * scale, c.g * scale, c.b * scale, c.a}; }
Vec3 V3(Color c) { return {c.r, c.g, c.b}; }
float Smooth(float a, float b, float x) {
  float t = Clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}

Kind KindOf(const std::string& shader) {
  static const std::unordered_map<std::string, Kind> kinds = {
      {"Standard", Kind::Standard}, {"Unlit", Kind::Unlit},        {"Glass", Kind::Glass},
      {"Emissive", Kind::Emissive}, {"Shadow", Kind::ShadowDecal},
  };
  auto it = kinds.find(shader);
  if (it != kinds.end()) return it->second;
  static std::vector<std::string> warned;
  if (std::find(warned.begin(), warned.end(), shader) == warned.end()) {
    warned.push_back(shader);
    Log::Warn(Cat("render: no shader named \"", shader, "\"; drawing with Standard"));
  }
  return Kind::Standard;
}

// A material's property with the renderer's override on top.
struct Props {
  const Material* m;
  const PropertyBlock* o;
  Color C(const char* name, Color fallback) const {
    if (o) {
      auto it = o->colors.find(name);
      if (it != o->colors.end()) return it->second;
    }
    auto& mc = m->colors();
    auto it = mc.find(name);
    return it != mc.end() ? it->second : fallback;
  }
  float F(const char* name, float fallback) const {
    if (o) {
      auto it = o->floats.find(name);
      if (it != o->floats.end()) return it->second;
    }
    auto& mf = m->floats();
    auto it = mf.find(name);
    return it != mf.end() ? it->second : fallback;
  }
  Texture* T(const char* name) const {
    if (o) {
      auto it = o->textures.find(name);
      if (it != o->textures.end()) return it->second.get();
    }
    auto& mt = m->textures();
    auto it = mt.find(name);
    return it != mt.end() ? it->second.get() : nullptr;
  }
  Color Base() const {
    Color fallback = C("_Color", Color::White());
    return C("_BaseColor", fallback);
  }
};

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
  MeshRenderer* r;
  Mesh* mesh;
  const Material* mat;
  const PropertyBlock* ov;
  uint32_t first, count;
  float dist;
  int queue;
  Kind kind;
  GLuint cube;
  float cubeMips;
  float reflIntensity;
  int band = 0;
};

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

}  // namespace

struct RenderSystem::Impl {
  Programs programs;
  GLuint frameUbo = 0, emptyVao = 0;
  std::vector<ColorTarget> sceneTargets;
  ColorTarget bloomA, bloomB, bloomC, bloomD;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowW = 0, shadowH = 0;
  // What the shadow atlas holds: the cascades' matrices and every caster
  // drawn into it. When a frame would draw the same, the atlas is kept.
  std::vector<float> shadowKey, nextShadowKey;
  uint32_t shadowKeyGen = 0;
  std::vector<ShadowCaster> shadowCasters;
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
  SkyState sky;
  std::vector<Light*> localLights;
  std::vector<DrawItem> opaque, transparent;
  std::vector<MeshRenderer*> renderers;
  std::vector<ReflectionProbe*> probes;

  // Per view.
  FrameBlock block{};
  bool shadowsOn = false;

  ~Impl() {
    programs.Clear();
    auto del = [](ColorTarget& t) {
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

  bool Ensure(ColorTarget& t, int w, int h, bool depth) {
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

  ColorTarget* SceneTarget(int w, int h) {
    for (auto& t : sceneTargets)
      if (t.w == w && t.h == h) {
        t.unusedFrames = 0;
        return &t;
      }
    sceneTargets.push_back({});
    ColorTarget& t = sceneTargets.back();
    if (!Ensure(t, w, h, true)) return nullptr;
    return &t;
  }

  void DrawFullscreen() {
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  void UploadBlock() {
    glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), &block, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameUbo);
  }
};

// ---------------------------------------------------------------------------

std::unique_ptr<RenderSystem> RenderSystem::Install(World& world, Window& window) {
  // Large frame buffers come and go: keep freed memory instead of handing it
  // back to the system each frame (measured: a frame of 118 ms became 47).
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  auto rs = std::unique_ptr<RenderSystem>(new RenderSystem(world, window));
  return rs;
}

RenderSystem::RenderSystem(World& w, Window& win) : world_(w), window_(win), impl_(std::make_unique<Impl>()) {
  RenderContext::Attach();
  impl_->floatTargets = gl::HasFloatTargets();
  if (gl::HasExtension("GL_EXT_texture_filter_anisotropic"))
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &impl_->maxAnisotropy);
  if (!impl_->floatTargets) Log::Warn("render: no floating-point colour buffers; drawing in 8 bits");
  glGenBuffers(1, &impl_->frameUbo);
  glGenVertexArrays(1, &impl_->emptyVao);
  // The world may outlive this system or go first: the hook checks a flag
  // that this system's end clears, so neither order touches freed memory.
  alive_ = std::make_shared<bool>(true);
  world_.AddSystem(
      Phase::Render,
      [this, alive = alive_] {
        if (*alive) Render();
      },
      kRenderOrder);
  gCurrent = this;
  Screen::SetSize(window_.width(), window_.height());
}

RenderSystem::~RenderSystem() {
  *alive_ = false;
  impl_.reset();
  // A newer system on the same context keeps it attached.
  if (gCurrent == this) {
    RenderContext::Detach();
    gCurrent = nullptr;
  }
}

RenderSystem* RenderSystem::Current() { return gCurrent; }

void RenderSystem::SetProfiling(bool on) { impl_->profile = on; }

std::shared_ptr<Texture> RenderSystem::ReadPixels() {
  int w = window_.width(), h = window_.height();
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  auto t = Texture::FromPixels(w, h, std::move(px));
  if (t) t->name = "screen";
  return t;
}

// ---------------------------------------------------------------------------
// The sky and the light of the scene.

static SkyState ComputeSky(const Environment& env, Light* sun) {
  SkyState s;
  Vec3 toSun = sun ? -sun->direction() : glm::normalize(Vec3(0.3f, 0.8f, -0.4f));
  s.toSun = toSun;
  Color sc = sun ? sun->color : Color::Black();
  float si = sun ? sun->intensity : 0;
  s.sunColor = Vec4(sc.r * si, sc.g * si, sc.b * si, 1);

  float e = toSun.y;
  float day = Smooth(-0.02f, 0.3f, e);
  float night = 1 - Smooth(-0.22f, -0.01f, e);
  float dusk = std::max(0.f, 1 - day - night);
  auto mix3 = [&](Vec3 d, Vec3 u, Vec3 n) { return d * day + u * dusk + n * night; };
  Vec3 zen = mix3({0.10f, 0.26f, 0.68f}, {0.12f, 0.15f, 0.34f}, {0.004f, 0.007f, 0.02f});
  Vec3 hor = mix3({0.58f, 0.72f, 0.92f}, {1.0f, 0.5f, 0.24f}, {0.02f, 0.03f, 0.055f});
  Vec3 away = mix3({0.5f, 0.66f, 0.92f}, {0.3f, 0.28f, 0.42f}, {0.015f, 0.022f, 0.045f});
  Vec3 gnd = mix3({0.26f, 0.25f, 0.24f}, {0.16f, 0.11f, 0.09f}, {0.008f, 0.009f, 0.012f});
  Vec3 glow = mix3({0.5f, 0.45f, 0.35f}, {1.3f, 0.5f, 0.16f}, {0.0f, 0.0f, 0.0f});
  float tight = day * 200 + dusk * 12 + night * 12;
  float k = env.skyIntensity;
  if (env.skybox) {
    const Material& m = *env.skybox;
    if (m.HasColor("_SkyTint")) zen = V3(m.GetColor("_SkyTint"));
    if (m.HasColor("_HorizonColor")) hor = away = V3(m.GetColor("_HorizonColor"));
    if (m.HasColor("_GroundColor")) gnd = V3(m.GetColor("_GroundColor"));
    k *= m.GetFloat("_Exposure", 1);
  }
  s.zenith = Vec4(zen * k, 1);
  s.horizon = Vec4(hor * k, 1);
  s.horizonAway = Vec4(away * k, 1);
  s.ground = Vec4(gnd * k, 1);
  s.glow = Vec4(glow * k, tight);
  float discFade = Smooth(-0.03f, 0.02f, e);
  Vec3 disc = Vec3(s.sunColor) * (kSunDiscBrightness * discFade);
  s.disc = Vec4(disc, std::cos(std::clamp(env.sunSize, 0.05f, 10.f) * kDeg2Rad));

  float ai = env.ambientIntensity;
  switch (env.ambientMode) {
    case AmbientMode::Sky:
      s.ambSky = Vec4(glm::mix(zen, (hor + away) * 0.5f, 0.35f) * (0.8f * k * ai), 1);
      s.ambEq = Vec4((hor + away) * (0.25f * k * ai), 1);
      s.ambGround = Vec4((gnd * 0.6f + hor * 0.1f) * (k * ai), 1);
      break;
    case AmbientMode::Trilight:
      s.ambSky = V4(env.ambientSky, ai);
      s.ambEq = V4(env.ambientEquator, ai);
      s.ambGround = V4(env.ambientGround, ai);
      break;
    case AmbientMode::Flat:
      s.ambSky = s.ambEq = s.ambGround = V4(env.ambientSky, ai);
      break;
  }
  return s;
}

// ---------------------------------------------------------------------------

namespace {

View ViewOfCamera(const Camera& c, int targetW, int targetH) {
  View v;
  v.view = c.worldToCameraMatrix();
  v.proj = c.projectionMatrix();
  v.pos = c.transform().position();
  v.forward = c.transform().forward();
  v.right = c.transform().right();
  v.up = c.transform().up();
  v.ortho = c.orthographic;
  v.fovY = c.fieldOfView;
  v.aspect = c.aspect();
  v.orthoSize = c.orthographicSize;
  v.nearClip = c.nearClipPlane;
  v.farClip = c.farClipPlane;
  v.mask = c.cullingMask;
  v.shadows = c.renderShadows;
  v.clear = c.clearFlags;
  v.background = c.backgroundColor;
  v.x = static_cast<int>(std::lround(c.rect.x * targetW));
  v.y = static_cast<int>(std::lround(c.rect.y * targetH));
  v.w = std::max(1, static_cast<int>(std::lround(c.rect.width * targetW)));
  v.h = std::max(1, static_cast<int>(std::lround(c.rect.height * targetH)));
  return v;
}

// The GL cube map's faces: where each looks, and its image axes.
struct CubeFace {
  Vec3 f, r, u;
};
const CubeFace kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},
};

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

  // --- shadows -------------------------------------------------------------
  void EnsureShadowMap(int w, int h) {
    if (I.shadowTex && I.shadowW == w && I.shadowH == h) return;
    if (!I.shadowTex) {
      glGenTextures(1, &I.shadowTex);
      glGenFramebuffers(1, &I.shadowFbo);
    }
    glBindTexture(GL_TEXTURE_2D, I.shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, I.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, I.shadowTex, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error(Cat("render: the ", w, "x", h, " shadow map is not complete"));
    I.shadowW = w;
    I.shadowH = h;
  }

  // Fills the block's shadow fields and draws the cascades; false when the
  // view gets no sun shadows.
  bool RenderShadows(const View& v) {
    Light* sun = I.sun;
    if (!sun || !sun->shadows || !v.shadows || ps.shadowDistance <= 0 || sun->intensity <= 0) return false;
    int count = std::clamp(ps.shadowCascades, 1, kMaxCascades);
    int res = std::clamp(ps.shadowResolution, 128, 4096);
    int atlasW = count > 1 ? res * 2 : res, atlasH = count > 2 ? res * 2 : res;
    if (count == 2) atlasH = res;
    EnsureShadowMap(atlasW, atlasH);

    float nearD = std::max(v.nearClip, 0.05f);
    float farD = std::min(ps.shadowDistance, v.farClip);
    if (farD <= nearD) return false;
    float splits[kMaxCascades + 1];
    splits[0] = nearD;
    for (int i = 1; i <= count; ++i) {
      float t = static_cast<float>(i) / count;
      float lg = nearD * std::pow(farD / nearD, t);
      float un = nearD + (farD - nearD) * t;
      splits[i] = kCascadeLambda * lg + (1 - kCascadeLambda) * un;
    }

    Quat lq = LookRotation(sun->direction(), std::fabs(sun->direction().y) > 0.99f ? Vec3Forward : Vec3Up);
    Mat3 lrot = glm::mat3_cast(lq);
    Vec3 lr = lrot[0], lu = lrot[1], lf = lrot[2];

    const Program* prog = I.programs.Get(Kind::Depth, 0);
    if (!prog) return false;

    float tanY = std::tan(v.fovY * 0.5f * kDeg2Rad), tanX = tanY * v.aspect;
    Mat4 firstInverse(1);
    // Cascades past the count must never be picked: the shader counts the
    // ends a point lies beyond.
    I.block.cascadeFar = Vec4(1e30f);
    for (int c = 0; c < count; ++c) {
      float d0 = splits[c], d1 = splits[c + 1];
      // A sphere round the slice keeps the cascade's size constant as the
      // camera turns, so shadow edges do not crawl.
      Vec3 centre;
      float radius;
      if (v.ortho) {
        float hh = v.orthoSize, hw = hh * v.aspect;
        centre = v.pos + v.forward * ((d0 + d1) * 0.5f);
        radius = glm::length(Vec3(hw, hh, (d1 - d0) * 0.5f));
      } else {
        float mid = (d0 + d1) * 0.5f;
        float k2 = tanX * tanX + tanY * tanY;
        // The centre along the axis that is equally far from both ends.
        float z = std::min(mid * (1 + k2), d1);
        centre = v.pos + v.forward * z;
        float r0 = std::sqrt((z - d0) * (z - d0) + d0 * d0 * k2);
        float r1 = std::sqrt((d1 - z) * (d1 - z) + d1 * d1 * k2);
        radius = std::max(r0, r1);
      }
      radius = std::ceil(radius * 4) / 4;
      float texel = 2 * radius / res;
      // Snap the centre to whole texels in light space.
      Vec3 ls(glm::dot(centre, lr), glm::dot(centre, lu), glm::dot(centre, lf));
      ls.x = std::floor(ls.x / texel) * texel;
      ls.y = std::floor(ls.y / texel) * texel;
      centre = lr * ls.x + lu * ls.y + lf * ls.z;
      Vec3 eye = centre - lf * (radius + kCasterReach);
      Mat4 lm = glm::mat4(lrot);
      lm[3] = Vec4(eye, 1);
      Mat4 lview = glm::inverse(lm);
      Mat4 lproj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.f, 2 * radius + kCasterReach);
      Mat4 lvp = lproj * lview;

      int tx = c % 2, ty = c / 2;
      float tileScale = count > 1 ? 0.5f : 1.f;
      float sx = count > 1 ? 0.5f : 1.f, sy = count > 2 ? 0.5f : 1.f;
      (void)tileScale;
      Mat4 bias(1);
      bias[0][0] = 0.5f * sx;
      bias[1][1] = 0.5f * sy;
      bias[2][2] = 0.5f;
      bias[3] = Vec4(0.5f * sx + tx * sx, 0.5f * sy + ty * sy, 0.5f, 1);
      // This cascade's atlas coordinates as a scale and offset of the first
      // cascade's light space (they share the rotation).
      if (c == 0) {
        I.block.shadowMat = lvp;
        firstInverse = glm::inverse(lvp);
      }
      Mat4 rel = bias * lvp * firstInverse;
      Vec3 sc(rel[0][0], rel[1][1], rel[2][2]);
      // The normal arrives in the first cascade's units per metre, so the
      // push is this cascade's texel in metres.
      constexpr float kNormalOffsetTexels = 1.4f;
      I.block.cascadeScale[c] = Vec4(sc, texel * kNormalOffsetTexels);
      I.block.cascadeOffset[c] = Vec4(Vec3(rel[3]), 0);
      I.block.cascadeFar[c] = d1;
      I.block.cascadeTexel[c] = texel;

      cascades[c] = {lvp, tx * res, ty * res};
    }
    I.block.shadowParams = Vec4(1.f / atlasW, static_cast<float>(count), 0, farD * 0.85f);
    I.block.reflParams.z = Clamp01(sun->shadowStrength);
    I.block.reflParams.w = 1.f / atlasH;

    // The casters of each cascade, then the key of what the atlas would hold.
    std::vector<ShadowCaster>& casters = I.shadowCasters;
    casters.clear();
    std::vector<float>& key = I.nextShadowKey;
    key.clear();
    key.push_back(static_cast<float>(atlasW));
    key.push_back(static_cast<float>(atlasH));
    for (int c = 0; c < count; ++c) {
      const Mat4& lvp = cascades[c].lvp;
      key.insert(key.end(), &lvp[0][0], &lvp[0][0] + 16);
      Frustum fr = FrustumOf(lvp);
      for (MeshRenderer* r : I.renderers) {
        if (r->castShadows == ShadowCasting::Off) continue;
        if (!(sun->cullingMask & (1u << (r->object().layer & 31)))) continue;
        if (r->lodClaim == v.pass && r->lodShadow != v.pass) continue;
        std::shared_ptr<Mesh> m = r->shadowMesh ? r->shadowMesh : r->drawnMesh();
        if (!m) continue;
        // Only opaque materials cast.
        bool anyOpaque = false;
        for (auto& mat : r->sharedMaterials)
          if (!mat || mat->blend == BlendMode::Opaque || mat->blend == BlendMode::Cutout)
            if (!mat || (mat->shader != "Glass" && mat->shader != "Shadow")) anyOpaque = true;
        if (!anyOpaque && !r->sharedMaterials.empty()) continue;
        if (!fr.Visible(r->worldBounds())) continue;
        if (!gpu::Prepare(*m)) continue;
        const Mat4& model = r->transform().localToWorld();
        casters.push_back({c, m.get(), &model});
        // Pointers and counters go into the key bit for bit.
        auto bits = [&](uint64_t v) {
          float f[2];
          std::memcpy(f, &v, sizeof v);
          key.push_back(f[0]);
          key.push_back(f[1]);
        };
        bits(reinterpret_cast<uintptr_t>(m.get()));
        bits(m->version());
        bits(reinterpret_cast<uintptr_t>(m->gpu()));
        key.insert(key.end(), &model[0][0], &model[0][0] + 16);
      }
    }
    uint32_t gen = gl::Generation();
    bool same = I.shadowKeyGen == gen && key.size() == I.shadowKey.size() &&
                std::memcmp(key.data(), I.shadowKey.data(), key.size() * sizeof(float)) == 0;
    if (same) return true;
    std::swap(I.shadowKey, I.nextShadowKey);
    I.shadowKeyGen = gen;

    glBindFramebuffer(GL_FRAMEBUFFER, I.shadowFbo);
    glViewport(0, 0, atlasW, atlasH);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    glUseProgram(prog->id);
    int current = -1;
    for (const ShadowCaster& k : casters) {
      if (k.cascade != current) {
        current = k.cascade;
        const Cascade& cc = cascades[current];
        glViewport(cc.x, cc.y, res, res);
        glUniformMatrix4fv(prog->lightViewProj, 1, GL_FALSE, &cc.lvp[0][0]);
      }
      glUniformMatrix4fv(prog->model, 1, GL_FALSE, &(*k.model)[0][0]);
      glBindVertexArray(k.mesh->gpu()->vao);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(k.mesh->gpu()->indexCount), GL_UNSIGNED_INT, nullptr);
      stats.shadowDrawCalls++;
      stats.shadowTriangles += k.mesh->gpu()->indexCount / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
  }
  struct Cascade {
    Mat4 lvp{1};
    int x = 0, y = 0;
  };
  Cascade cascades[kMaxCascades];

  // --- levels of detail ----------------------------------------------------
  void PickLods(const View& v) {
    for (LODGroup* g : LODGroup::all()) {
      if (&g->world() != &world) continue;
      // The bounds' largest side against the view's height at its distance.
      Bounds b = g->worldBounds();
      Vec3 sz = b.size();
      float extent = std::max({sz.x, sz.y, sz.z});
      float share;
      if (v.ortho)
        share = extent / (2 * v.orthoSize);
      else {
        float dist = std::max(glm::length(b.center() - v.pos), 1e-3f);
        share = extent / (2 * dist * std::tan(v.fovY * 0.5f * kDeg2Rad));
      }
      int level = g->LevelFor(share, ps.lodBias);
      if (level >= 0) level = std::max(level, std::min(ps.maximumLodLevel, static_cast<int>(g->levels.size()) - 1));
      g->currentLevel = level;
      for (size_t i = 0; i < g->levels.size(); ++i)
        for (auto& ref : g->levels[i].renderers)
          if (MeshRenderer* r = ref.get()) {
            r->lodClaim = v.pass;
            if (static_cast<int>(i) == level) r->lodDraw = v.pass;
            if (i + 1 == g->levels.size()) r->lodShadow = v.pass;
          }
    }
  }

  // --- reflections ---------------------------------------------------------
  void ReflectionFor(const Bounds& b, GLuint& cube, float& mips, float& intensity) {
    cube = I.skyCube;
    mips = std::log2(static_cast<float>(std::max(I.skyCubeSize, 1)));
    intensity = env.reflectionIntensity;
    if (inProbe) return;  // a probe must not read the cube it draws into
    float best = 1e30f;
    Vec3 c = b.center();
    for (ReflectionProbe* p : I.probes) {
      if (!p->cube || !p->rendered()) continue;
      float d = glm::length(p->transform().position() - c);
      if (p->radius > 0 && d > p->radius) continue;
      if (d < best) {
        best = d;
        cube = p->cube;
        mips = std::log2(static_cast<float>(std::max(p->cubeSize, 1)));
        intensity = env.reflectionIntensity * p->intensity;
      }
    }
  }

  // --- one view --------------------------------------------------------------
  void FillBlock(const View& v) {
    FrameBlock& b = I.block;
    b.viewProj = v.proj * v.view;
    b.invViewProj = glm::inverse(b.viewProj);
    b.cameraPos = Vec4(v.pos, v.ortho ? 1.f : 0.f);
    b.camForward = Vec4(v.forward, 0);
    b.sunDir = Vec4(I.sky.toSun, 0);
    b.sunColor = I.sky.sunColor;
    b.ambSky = I.sky.ambSky;
    b.ambEquator = I.sky.ambEq;
    b.ambGround = I.sky.ambGround;
    float mode = !env.fog                              ? 0.f
                 : env.fogMode == FogMode::Linear      ? 1.f
                 : env.fogMode == FogMode::Exponential ? 2.f
                                                       : 3.f;
    b.fogColor = Vec4(V3(env.fogColor), mode);
    float span = std::max(env.fogEndDistance - env.fogStartDistance, 1e-3f);
    b.fogParams = Vec4(env.fogDensity, env.fogStartDistance, env.fogEndDistance, 1 / span);
    b.skyZenith = I.sky.zenith;
    b.skyHorizon = I.sky.horizon;
    b.skyHorizonAway = I.sky.horizonAway;
    b.skyGround = I.sky.ground;
    b.skyGlow = I.sky.glow;
    b.sunDisc = I.sky.disc;
    b.shadowParams = Vec4(0);
    b.reflParams = Vec4(env.reflectionIntensity, 0, 0, 0);
  }

  void Collect(const View& v, const Frustum& fr) {
    I.opaque.clear();
    I.transparent.clear();
    for (MeshRenderer* r : I.renderers) {
      if (r->castShadows == ShadowCasting::ShadowsOnly) continue;
      if (!(v.mask & (1u << (r->object().layer & 31)))) continue;
      if (r->lodClaim == v.pass && r->lodDraw != v.pass) continue;
      std::shared_ptr<Mesh> mesh = r->drawnMesh();
      if (!mesh) continue;
      Bounds wb = r->worldBounds();
      if (!fr.Visible(wb)) {
        stats.culled++;
        continue;
      }
      // Front to back, with large things (the ground) late so that what
      // stands on them hides their pixels before they are shaded.
      float dist = glm::length(wb.center() - v.pos) + 0.5f * glm::length(wb.size());
      GLuint cube;
      float mips, refl;
      ReflectionFor(wb, cube, mips, refl);
      const MeshData& d = mesh->data();
      size_t subs = mesh->submeshCount();
      for (size_t s = 0; s < subs; ++s) {
        uint32_t first = 0, count = static_cast<uint32_t>(d.indices.size());
        if (!d.submeshes.empty()) {
          first = d.submeshes[s].firstIndex;
          count = d.submeshes[s].indexCount;
        }
        if (!count) continue;
        const Material* mat = nullptr;
        if (!r->sharedMaterials.empty()) mat = r->sharedMaterials[std::min(s, r->sharedMaterials.size() - 1)].get();
        if (!mat) mat = DefaultMaterial();
        Kind kind = KindOf(mat->shader);
        DrawItem item{r,    mesh.get(), mat, r->GetOverride(s), first, count, dist, mat->renderQueue, kind,
                      cube, mips,       refl};
        bool transparent = kind == Kind::Glass || kind == Kind::ShadowDecal || mat->blend == BlendMode::Transparent ||
                           mat->blend == BlendMode::Additive;
        (transparent ? I.transparent : I.opaque).push_back(item);
      }
    }
    // Front to back in steps of depth: a metre each within 16 m, where
    // things overlap most, then bands each four times deeper than the one
    // before. Within a step, by material, so that draws that share a
    // program and its values follow one another: the software renderer pays
    // for every change, in time and in the memory of its binned frame.
    auto band = [](float d) {
      constexpr float kNear = 16;
      if (d < kNear) return static_cast<int>(d);
      return static_cast<int>(kNear) + static_cast<int>(std::log2(d / kNear) * 0.5f);
    };
    for (DrawItem& it : I.opaque) it.band = band(it.dist);
    std::sort(I.opaque.begin(), I.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.band != b.band) return a.band < b.band;
      if (a.mat != b.mat) return a.mat < b.mat;
      return a.dist < b.dist;
    });
    std::sort(I.transparent.begin(), I.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
      // Contact shadows go first, right on the ground, under the glass.
      bool da = a.kind == Kind::ShadowDecal, db = b.kind == Kind::ShadowDecal;
      if (da != db) return da;
      if (a.queue != b.queue) return a.queue < b.queue;
      return a.dist > b.dist;
    });
  }

  static const Material* DefaultMaterial() {
    static auto m = [] {
      auto mm = Material::Create("Standard");
      mm->SetColor("_BaseColor", Color(0.8f, 0.8f, 0.8f));
      return mm;
    }();
    return m.get();
  }

  int PickLights(const Bounds& b, int layer, Vec4* pos, Vec4* col, Vec4* dir, Vec4* spot) {
    int limit = std::clamp(ps.additionalLights, 0, kMaxLights);
    if (!limit || I.localLights.empty()) return 0;
    struct Cand {
      float score;
      Light* l;
    };
    Cand cands[64];
    int n = 0;
    for (Light* l : I.localLights) {
      if (!(l->cullingMask & (1u << (layer & 31)))) continue;
      Vec3 p = l->transform().position();
      Vec3 q = glm::clamp(p, b.min, b.max);
      float d2 = glm::dot(q - p, q - p);
      if (d2 > l->range * l->range) continue;
      float score = l->intensity * (l->color.r + l->color.g + l->color.b) / (1 + d2);
      if (n < 64) cands[n++] = {score, l};
    }
    std::sort(cands, cands + n, [](const Cand& a, const Cand& c) { return a.score > c.score; });
    n = std::min(n, limit);
    for (int i = 0; i < n; ++i) {
      Light* l = cands[i].l;
      float range = std::max(l->range, 0.01f);
      pos[i] = Vec4(l->transform().position(), 1 / (range * range));
      col[i] = Vec4(V3(l->color) * l->intensity, l->type == LightType::Spot ? 1.f : 0.f);
      float outer = std::cos(std::clamp(l->spotAngle, 1.f, 179.f) * 0.5f * kDeg2Rad);
      float inner = std::cos(std::clamp(std::min(l->innerSpotAngle, l->spotAngle), 0.f, 179.f) * 0.5f * kDeg2Rad);
      dir[i] = Vec4(l->direction(), outer);
      spot[i] = Vec4(1 / std::max(inner - outer, 1e-3f), 0, 0, 0);
    }
    return n;
  }

  void BindTexture(int unit, Texture* t, Texture* fallback) {
    GLuint h = t ? t->glHandle() : 0;
    if (!h) h = fallback->glHandle();
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, h);
    // The settings' texture quality: anisotropic filtering where the GPU has it.
    if (t && h && I.maxAnisotropy > 1 && t->filter == TextureFilter::Trilinear) {
      int want = std::clamp(ps.anisotropicFiltering, 1, static_cast<int>(I.maxAnisotropy));
      if (t->appliedAnisotropy != want) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(want));
        t->appliedAnisotropy = want;
      }
    }
  }

  void Draw(const DrawItem& it, bool probe) {
    if (!gpu::Prepare(*it.mesh)) return;
    Props p{it.mat, it.ov};
    unsigned bits = 0;
    Texture* baseMap = p.T("_BaseMap");
    Texture* bumpMap = nullptr;
    Texture* metalMap = nullptr;
    Texture* emissionMap = nullptr;
    if (baseMap) bits |= shaders::kBaseMap;
    if (it.kind == Kind::Standard) {
      bumpMap = p.T("_BumpMap");
      metalMap = p.T("_MetallicGlossMap");
      emissionMap = p.T("_EmissionMap");
      if (bumpMap) bits |= shaders::kNormalMap;
      if (metalMap) bits |= shaders::kMetalMap;
      if (emissionMap) bits |= shaders::kEmissionMap;
      if (I.shadowsOn && it.r->receiveShadows && !probe) bits |= shaders::kShadows;
      constexpr float kGlossy = 0.55f;  // smoothness from which the cube map shows
      float coat = p.F("_ClearCoat", 0);
      if (p.F("_Smoothness", 0.5f) >= kGlossy || p.F("_Metallic", 0) > 0.2f || coat > 0) bits |= shaders::kReflect;
      if (coat > 0) bits |= shaders::kClearCoat;
    }
    if (!it.mesh->data().colors.empty()) bits |= shaders::kVertexColor;
    if ((it.kind == Kind::Standard || it.kind == Kind::Unlit) && it.mat->blend == BlendMode::Cutout)
      bits |= shaders::kCutout;
    Vec4 lpos[kMaxLights], lcol[kMaxLights], ldir[kMaxLights], lspot[kMaxLights];
    int lights = 0;
    if (it.kind == Kind::Standard) {
      lights = PickLights(it.r->worldBounds(), it.r->object().layer, lpos, lcol, ldir, lspot);
      if (lights) bits |= shaders::kLights;
    }
    const Program* prog = I.programs.Get(it.kind, bits);
    if (!prog) return;
    glUseProgram(prog->id);

    const Mat4& model = it.r->transform().localToWorld();
    glUniformMatrix4fv(prog->model, 1, GL_FALSE, &model[0][0]);
    if (prog->normalMat >= 0) {
      Mat3 nm = glm::transpose(glm::inverse(Mat3(model)));
      glUniformMatrix3fv(prog->normalMat, 1, GL_FALSE, &nm[0][0]);
    }
    auto setC = [](GLint loc, Color c) {
      if (loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
    };
    auto setF = [](GLint loc, float f) {
      if (loc >= 0) glUniform1f(loc, f);
    };
    setC(prog->baseST, p.C("_BaseMap_ST", Color(1, 1, 0, 0)));
    setC(prog->baseColor, p.Base());
    setC(prog->tint, p.C("_TintColor", Color::White()));
    setC(prog->emission, p.C("_EmissionColor", Color::Black()));
    setF(prog->metallic, p.F("_Metallic", 0));
    setF(prog->smoothness, p.F("_Smoothness", 0.5f));
    setF(prog->clearCoat, p.F("_ClearCoat", 0));
    setF(prog->clearCoatSmooth, p.F("_ClearCoatSmoothness", 0.95f));
    setF(prog->cutoff, p.F("_Cutoff", 0.5f));
    setF(prog->bumpScale, p.F("_BumpScale", 1));
    setF(prog->brightness, p.F("_Brightness", 1));
    setF(prog->fog, it.kind == Kind::Emissive ? 0.f : 1.f);
    setF(prog->softness, p.F("_Softness", 0.5f));
    bool blended = it.mat->blend == BlendMode::Transparent || it.mat->blend == BlendMode::Additive;
    setF(prog->alpha, blended ? 1.f : 0.f);
    if (prog->lightCount >= 0) {
      glUniform1i(prog->lightCount, lights);
      if (lights) {
        glUniform4fv(prog->lightPos, lights, &lpos[0][0]);
        glUniform4fv(prog->lightColor, lights, &lcol[0][0]);
        glUniform4fv(prog->lightDir, lights, &ldir[0][0]);
        glUniform4fv(prog->lightSpot, lights, &lspot[0][0]);
      }
    }
    if (baseMap) BindTexture(kUnitBase, baseMap, Texture::White().get());
    if (bumpMap) BindTexture(kUnitBump, bumpMap, Texture::FlatNormal().get());
    if (metalMap) BindTexture(kUnitMetal, metalMap, Texture::White().get());
    if (emissionMap) BindTexture(kUnitEmission, emissionMap, Texture::White().get());
    glActiveTexture(GL_TEXTURE0 + kUnitReflection);
    glBindTexture(GL_TEXTURE_CUBE_MAP, it.cube);
    // Per-object reflection: the nearest probe, else the sky.
    if (I.block.reflParams.x != it.reflIntensity || I.block.reflParams.y != it.cubeMips) {
      I.block.reflParams.x = it.reflIntensity;
      I.block.reflParams.y = it.cubeMips;
      I.UploadBlock();
    }

    // Blending and faces.
    if (it.kind == Kind::ShadowDecal) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_DST_COLOR, GL_ZERO);
      glDepthMask(GL_FALSE);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1.f, -2.f);
    } else if (it.kind == Kind::Glass) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else if (it.mat->blend == BlendMode::Additive) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glDepthMask(GL_FALSE);
    } else if (it.mat->blend == BlendMode::Transparent) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    if (it.mat->doubleSided || it.kind == Kind::Glass)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);

    glBindVertexArray(it.mesh->gpu()->vao);
    uint32_t first = std::min(it.first, it.mesh->gpu()->indexCount);
    uint32_t count = std::min(it.count, it.mesh->gpu()->indexCount - first);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    if (it.kind == Kind::ShadowDecal) glDisable(GL_POLYGON_OFFSET_FILL);
    stats.drawCalls++;
    stats.triangles += count / 3;
  }

  void DrawSky() {
    const Program* prog = I.programs.Get(Kind::Sky, 0);
    if (!prog) return;
    glUseProgram(prog->id);
    if (prog->skyExposure >= 0) glUniform1f(prog->skyExposure, 1.f);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    I.DrawFullscreen();
    stats.drawCalls++;
  }

  // Draws a view into `fbo`.
  void DrawView(View& v, GLuint fbo, bool probe) {
    v.pass = ++I.passCounter;
    FillBlock(v);
    PickLods(v);
    Lap();
    I.shadowsOn = !probe && RenderShadows(v);
    Lap(&stats.shadowMs);
    if (!I.shadowsOn) I.block.shadowParams = Vec4(0);
    I.UploadBlock();

    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(v.x, v.y, v.w, v.h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.w, v.h);
    glDepthMask(GL_TRUE);
    switch (v.clear) {
      case ClearFlags::Skybox:
        // The sky covers every pixel that nothing else does.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case ClearFlags::SolidColor:
        glClearColor(v.background.r, v.background.g, v.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case ClearFlags::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case ClearFlags::Nothing:
        break;
    }
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(v.mirrored ? GL_CCW : GL_CW);
    glActiveTexture(GL_TEXTURE0 + kUnitShadow);
    glBindTexture(GL_TEXTURE_2D, I.shadowsOn ? I.shadowTex : 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    inProbe = probe;
    Frustum fr = FrustumOf(v.proj * v.view);
    Collect(v, fr);
    for (const DrawItem& it : I.opaque) Draw(it, probe);
    Lap(&stats.opaqueMs);
    if (v.clear == ClearFlags::Skybox) DrawSky();
    Lap(&stats.skyMs);
    for (const DrawItem& it : I.transparent) Draw(it, probe);
    Lap(&stats.transparentMs);
    inProbe = false;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);
  }
  bool inProbe = false;

  void PostProcess(ColorTarget& scene, RenderTexture* rt, int w, int h, bool post) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    bool bloom = post && ps.bloom.enabled && ps.bloom.intensity > 0;
    GLuint bloomTex = 0;
    if (bloom) {
      // A quarter-size glow with a tight core, plus an eighth-size wide one
      // added on top: small passes, so nearly free next to the scene.
      int bw = std::max(1, scene.w / 4), bh = std::max(1, scene.h / 4);
      int cw = std::max(1, bw / 2), ch = std::max(1, bh / 2);
      const Program* pre = I.programs.Get(Kind::Prefilter, 0);
      const Program* blur = I.programs.Get(Kind::Blur, 0);
      if (pre && blur && I.Ensure(I.bloomA, bw, bh, false) && I.Ensure(I.bloomB, bw, bh, false) &&
          I.Ensure(I.bloomC, cw, ch, false) && I.Ensure(I.bloomD, cw, ch, false)) {
        auto pass = [&](ColorTarget& to, GLuint from, const Program* prog) {
          glBindFramebuffer(GL_FRAMEBUFFER, to.fbo);
          glViewport(0, 0, to.w, to.h);
          glUseProgram(prog->id);
          glActiveTexture(GL_TEXTURE0 + kUnitSource);
          glBindTexture(GL_TEXTURE_2D, from);
        };
        pass(I.bloomA, scene.color, pre);
        glUniform2f(pre->texel, 1.f / scene.w, 1.f / scene.h);
        float th = std::max(ps.bloom.threshold, 0.f), knee = std::max(th * 0.5f, 1e-3f);
        constexpr float kBloomClamp = 8;  // a sun glint on paint must not flood the picture
        glUniform4f(pre->threshold, th, knee, 0.25f / knee, kBloomClamp);
        I.DrawFullscreen();
        pass(I.bloomB, I.bloomA.color, blur);
        glUniform2f(blur->step, 1.f / bw, 0);
        I.DrawFullscreen();
        pass(I.bloomA, I.bloomB.color, blur);
        glUniform2f(blur->step, 0, 1.f / bh);
        I.DrawFullscreen();
        // Down to an eighth: the prefilter with no threshold is a 4x4 box.
        pass(I.bloomC, I.bloomA.color, pre);
        glUniform2f(pre->texel, 1.f / bw, 1.f / bh);
        glUniform4f(pre->threshold, 0, 1e-3f, 250.f, kBloomClamp);
        I.DrawFullscreen();
        float spread = 1 + 1.5f * Clamp01(ps.bloom.scatter);
        pass(I.bloomD, I.bloomC.color, blur);
        glUniform2f(blur->step, spread / cw, 0);
        I.DrawFullscreen();
        pass(I.bloomC, I.bloomD.color, blur);
        glUniform2f(blur->step, 0, spread / ch);
        I.DrawFullscreen();
        // The wide glow onto the tight one, weighted by the scatter.
        pass(I.bloomA, I.bloomC.color, blur);
        glUniform2f(blur->step, 0, 0);
        glEnable(GL_BLEND);
        float wide = 0.3f + 0.7f * Clamp01(ps.bloom.scatter);
        glBlendColor(wide, wide, wide, 1);
        glBlendFunc(GL_CONSTANT_COLOR, GL_ONE);
        I.DrawFullscreen();
        glDisable(GL_BLEND);
        bloomTex = I.bloomA.color;
      } else {
        bloom = false;
      }
    }
    if (rt) {
      if (!rt->BindTarget()) return;
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, w, h);
    unsigned compBits =
        (post && ps.edgeSmoothing ? shaders::kSmooth : 0u) | (scene.w != w || scene.h != h ? shaders::kScaled : 0u);
    const Program* comp = I.programs.Get(Kind::Composite, compBits);
    if (!comp) return;
    glUseProgram(comp->id);
    glActiveTexture(GL_TEXTURE0 + kUnitSource);
    glBindTexture(GL_TEXTURE_2D, scene.color);
    glActiveTexture(GL_TEXTURE0 + kUnitBloom);
    glBindTexture(GL_TEXTURE_2D, bloom ? bloomTex : Texture::Black()->glHandle());
    glUniform2f(comp->texel, 1.f / scene.w, 1.f / scene.h);
    glUniform1f(comp->bloomIntensity, bloom ? ps.bloom.intensity : 0.f);
    glUniform1f(comp->exposure, std::max(env.exposure, 0.f));
    glUniform1f(comp->contrast, std::max(env.contrast, 0.f));
    glUniform1i(comp->toneMap, ps.toneMapping == ToneMapping::Aces ? 1 : 0);
    I.DrawFullscreen();
    glDepthMask(GL_TRUE);
  }

  void RenderTarget(const std::vector<Camera*>& group, RenderTexture* rt, int w, int h, float scale) {
    int sw = std::max(1, static_cast<int>(std::lround(w * scale)));
    int sh = std::max(1, static_cast<int>(std::lround(h * scale)));
    ColorTarget* scene = I.SceneTarget(sw, sh);
    if (!scene) return;
    const Camera* first = group.front();
    bool full = first->rect.x <= 0 && first->rect.y <= 0 && first->rect.width >= 1 && first->rect.height >= 1 &&
                (first->clearFlags == ClearFlags::Skybox || first->clearFlags == ClearFlags::SolidColor);
    if (!full) {
      glBindFramebuffer(GL_FRAMEBUFFER, scene->fbo);
      glViewport(0, 0, sw, sh);
      glDepthMask(GL_TRUE);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    bool post = true;
    for (Camera* c : group) {
      View v = ViewOfCamera(*c, sw, sh);
      DrawView(v, scene->fbo, false);
      post = post && c->postProcessing;
    }
    Lap();
    PostProcess(*scene, rt, w, h, post);
    Lap(&stats.postMs);
  }

  GLuint NewCube(int size) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_CUBE_MAP, t);
    GLenum type;
    GLenum fmt = I.HdrFormat(type);
    for (int f = 0; f < 6; ++f)
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, static_cast<GLint>(fmt), size, size, 0, GL_RGBA, type,
                   nullptr);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    return t;
  }

  void RenderSkyCube() {
    if (!I.skyCube) {
      I.skyCube = NewCube(kSkyCubeSize);
      I.skyCubeSize = kSkyCubeSize;
    }
    const Program* prog = I.programs.Get(Kind::SkyCube, 0);
    if (!prog) return;
    View v;
    FillBlock(v);
    I.UploadBlock();
    if (!I.probeFbo) glGenFramebuffers(1, &I.probeFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, I.probeFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(prog->id);
    glUniform1f(prog->faceSize, static_cast<float>(I.skyCubeSize));
    glUniform1f(prog->skyExposure, 1.f);
    glViewport(0, 0, I.skyCubeSize, I.skyCubeSize);
    for (int f = 0; f < 6; ++f) {
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, I.skyCube, 0);
      glUniform1i(prog->face, f);
      I.DrawFullscreen();
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, I.skyCube);
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
  }

  void RenderProbe(ReflectionProbe& p) {
    constexpr int kMinProbe = 16, kMaxProbe = 512;
    int size = std::clamp(p.resolution, kMinProbe, kMaxProbe);
    uint32_t gen = gl::Generation();
    if (!p.cube || p.cubeGen != gen || p.cubeSize != size) {
      if (p.cube && p.cubeGen == gen) {
        GLuint old = p.cube;
        glDeleteTextures(1, &old);
      }
      p.cube = NewCube(size);
      p.cubeGen = gen;
      p.cubeSize = size;
    }
    if (!I.probeFbo) glGenFramebuffers(1, &I.probeFbo);
    if (!I.probeDepth) glGenRenderbuffers(1, &I.probeDepth);
    if (I.probeDepthSize != size) {
      glBindRenderbuffer(GL_RENDERBUFFER, I.probeDepth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
      I.probeDepthSize = size;
    }
    Vec3 pos = p.transform().position();
    // Time-sliced probes draw one face a frame and finish on the sixth.
    int first = p.timeSlicing ? p.nextFace : 0;
    int last = p.timeSlicing ? first + 1 : 6;
    for (int f = first; f < last; ++f) {
      glBindFramebuffer(GL_FRAMEBUFFER, I.probeFbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, p.cube, 0);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, I.probeDepth);
      View v;
      const CubeFace& cf = kFaces[f];
      Mat4 m(1);
      m[0] = Vec4(cf.r, 0);
      m[1] = Vec4(cf.u, 0);
      m[2] = Vec4(cf.f, 0);
      m[3] = Vec4(pos, 1);
      v.view = glm::inverse(m);
      v.nearClip = std::max(p.nearClip, 0.01f);
      v.farClip = std::max(p.farClip, v.nearClip + 1);
      v.proj = glm::perspectiveLH_NO(90 * kDeg2Rad, 1.f, v.nearClip, v.farClip);
      v.pos = pos;
      v.forward = cf.f;
      v.right = cf.r;
      v.up = cf.u;
      v.fovY = 90;
      v.aspect = 1;
      v.mask = p.cullingMask;
      v.shadows = false;
      v.mirrored = true;
      v.clear = ClearFlags::Skybox;
      v.w = v.h = size;
      DrawView(v, I.probeFbo, true);
    }
    p.nextFace = last % 6;
    if (last < 6) return;
    glBindTexture(GL_TEXTURE_CUBE_MAP, p.cube);
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    p.MarkRendered();
  }
};

}  // namespace

void RenderSystem::Render() {
  Impl& I = *impl_;
  stats_ = {};
  const Environment& env = Environment::Get();
  const PipelineSettings& ps = PipelineSettings::Get();
  int screenW = window_.width(), screenH = window_.height();
  Screen::SetSize(screenW, screenH);

  // What this world holds this frame.
  I.renderers.clear();
  for (MeshRenderer* r : MeshRenderer::all())
    if (&r->world() == &world_) I.renderers.push_back(r);
  for (MeshRenderer* r : I.renderers)
    if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(r)) s->Skin();
  I.probes.clear();
  for (ReflectionProbe* p : ReflectionProbe::all())
    if (&p->world() == &world_) I.probes.push_back(p);
  I.sun = env.sun.get();
  if (I.sun && (!I.sun->isActiveAndEnabled() || &I.sun->world() != &world_)) I.sun = nullptr;
  I.localLights.clear();
  float brightest = -1;
  for (Light* l : Light::all()) {
    if (&l->world() != &world_) continue;
    if (l->type == LightType::Directional) {
      if (!env.sun && l->intensity > brightest) {
        brightest = l->intensity;
        I.sun = l;
      }
    } else if (l->intensity > 0 && l->range > 0) {
      I.localLights.push_back(l);
    }
  }
  I.sky = ComputeSky(env, I.sun);

  Renderer R{0, I, world_, stats_, env, ps};
  // Meshes without tangents leave that attribute unbound: it reads this.
  glVertexAttrib4f(kAttribTangent, 1, 0, 0, 1);
  glFrontFace(GL_CW);  // our front faces are clockwise
  glCullFace(GL_BACK);

  // The sky's own reflection, redrawn when the sky changes.
  {
    float key[16] = {
        I.sky.zenith.x,  I.sky.zenith.y,  I.sky.zenith.z, I.sky.horizon.x,
        I.sky.horizon.y, I.sky.horizon.z, I.sky.ground.x, I.sky.glow.x,
        I.sky.glow.w,    I.sky.disc.x,    I.sky.disc.y,   I.sky.toSun.x,
        I.sky.toSun.y,   I.sky.toSun.z,   I.sky.ground.y, I.sky.disc.w + I.sky.horizonAway.x + I.sky.horizonAway.z};
    if (!I.skyCubeValid || !std::equal(key, key + 16, I.skyCubeKey)) {
      R.RenderSkyCube();
      std::copy(key, key + 16, I.skyCubeKey);
      I.skyCubeValid = true;
    }
  }
  for (ReflectionProbe* p : I.probes)
    if (p->pending()) R.RenderProbe(*p);

  // Cameras by target: render textures first, so the screen can show them.
  std::vector<Camera*> cams;
  for (Camera* c : Camera::allCameras())
    if (&c->world() == &world_) cams.push_back(c);
  stats_.cameras = static_cast<int>(cams.size());
  std::vector<RenderTexture*> targets;
  for (Camera* c : cams)
    if (c->targetTexture && std::find(targets.begin(), targets.end(), c->targetTexture.get()) == targets.end())
      targets.push_back(c->targetTexture.get());
  for (RenderTexture* t : targets) {
    std::vector<Camera*> group;
    for (Camera* c : cams)
      if (c->targetTexture.get() == t) group.push_back(c);
    R.RenderTarget(group, t, t->width(), t->height(), 1.f);
  }
  {
    std::vector<Camera*> group;
    for (Camera* c : cams)
      if (!c->targetTexture) group.push_back(c);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (group.empty()) {
      glViewport(0, 0, screenW, screenH);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      R.RenderTarget(group, nullptr, screenW, screenH, std::clamp(ps.renderScale, 0.2f, 2.f));
    }
  }

  // Scene buffers no target used for a while go.
  for (auto it = I.sceneTargets.begin(); it != I.sceneTargets.end();) {
    if (++it->unusedFrames > 120) {
      glDeleteFramebuffers(1, &it->fbo);
      glDeleteTextures(1, &it->color);
      glDeleteRenderbuffers(1, &it->depth);
      it = I.sceneTargets.erase(it);
    } else {
      ++it;
    }
  }

  // Leave a plain state for the UI.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenW, screenH);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  glUseProgram(0);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
  gl::CheckErrors("the frame");
}

}  // namespace ravik
