/*
 * Draws one world into its window and render textures, once per Render call, which a hook in the
 * world's render phase makes. Render gathers the world's renderers, batches, probes, lights and
 * cameras into the shared Impl, then brings the sky cube and probes up to date before any camera
 * draws. RenderTarget draws a group of cameras into one scene buffer through DrawView and hands
 * the result to post-processing. DrawView fills and uploads the uniform block for each view, so
 * views must be drawn one after another. Warm runs the same draw path on a tiny target.
 */
#include "engine/render/render_system.hpp"

#include <time.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/context.hpp"
#include "engine/render/detail/frame.hpp"
#include "engine/render/detail/gpu_mesh.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_batch.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/pipeline_settings.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"

namespace ravik {

namespace {
// The system constructed last, not owned here; its destructor clears this unless a newer one has
// taken over.
RenderSystem* gCurrent = nullptr;
}  // namespace

// The constructor is private, so std::make_unique cannot reach it. The caller owns the result, and
// drawing stops when it is destroyed.
std::unique_ptr<RenderSystem> RenderSystem::Install(World& world, Window& window) {
  auto rs = std::unique_ptr<RenderSystem>(new RenderSystem(world, window));
  return rs;
}

RenderSystem::RenderSystem(World& w, Window& win) : world_(w), window_(win), impl_(std::make_unique<Impl>()) {
  RenderContext::Attach();
  impl_->floatTargets = gl::HasFloatTargets();
  // A software rasteriser takes every extra tap on every pixel: with any
  // degree of anisotropic filtering the map's frame took 2.6 times the
  // processor time (and its first use compiled for seconds), so the texture
  // quality setting leaves filtering plain there.
  const char* gpuName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // A null renderer string becomes empty, which matches no software name and so counts as
  // hardware.
  std::string gpu = gpuName ? gpuName : "";
  bool software = gpu.find("llvmpipe") != std::string::npos || gpu.find("softpipe") != std::string::npos ||
                  gpu.find("swrast") != std::string::npos;
  if (gl::HasExtension("GL_EXT_texture_filter_anisotropic") && !software)
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &impl_->maxAnisotropy);
  // Static, so several systems in one process log the message once.
  static bool told = false;
  if (software && !told) Log::Info(Cat("render: ", gpu, " draws in software; no anisotropic filtering"));
  told = told || software;
  if (!impl_->floatTargets) Log::Warn("render: no floating-point colour buffers; drawing in 8 bits");
  glGenBuffers(1, &impl_->frameUbo);
  glGenVertexArrays(1, &impl_->emptyVao);
  // The world may outlive this system or go first: the hook checks a flag
  // that this system's end clears, so neither order touches freed memory.
  alive_ = std::make_shared<bool>(true);
  // The hook holds its own reference to the flag, so the flag outlives this object, and `this` is
  // touched only after the flag reads true. With `drawEvery_` at 3, hook calls 0, 3 and 6 draw.
  world_.AddSystem(
      Phase::Render,
      [this, alive = alive_] {
        if (*alive && hookFrames_++ % static_cast<uint64_t>(drawEvery_) == 0) Render();
      },
      kRenderOrder);
  gCurrent = this;
  // Gives Screen a size before the first frame is drawn.
  Screen::SetSize(window_.width(), window_.height());
}

RenderSystem::~RenderSystem() {
  *alive_ = false;
  // Freed by hand because members are otherwise destroyed after this body, when the context would
  // already be detached.
  impl_.reset();
  // A newer system on the same context keeps it attached.
  if (gCurrent == this) {
    RenderContext::Detach();
    gCurrent = nullptr;
  }
}

RenderSystem* RenderSystem::Current() { return gCurrent; }

void RenderSystem::SetProfiling(bool on) { impl_->profile = on; }

// Reads the default framebuffer, so the context must be current; framebuffer 0 stays bound.
std::shared_ptr<Texture> RenderSystem::ReadPixels() {
  int w = window_.width(), h = window_.height();
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // Overwrites the alpha byte of each pixel (3, 7, 11 and so on), so the picture is opaque
  // whatever the screen held there.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  auto t = Texture::FromPixels(w, h, std::move(px));
  if (t) t->name = "screen";
  return t;
}

// Draws each material four times, with shadows off and on and with lamps off and on, so that Draw
// asks for the programs a real frame would. Two materials make eight draws. Programs that were
// already cached do not count in the result.
int RenderSystem::Warm(const std::vector<const Material*>& materials) {
  Impl& I = *impl_;
  size_t before = I.programs.size();
  // A triangle over one pixel of a small target in the scene's format: the
  // software renderer builds its code for a program with the target's
  // format and the draw's state, so the warm draw matches a real one.
  static const std::shared_ptr<Mesh> kSpeck = [] {
    MeshData d;
    // Bottom left, top left, bottom right: clockwise, to match the front face set below.
    d.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}};
    d.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    d.uv0 = {{0, 0}, {0, 1}, {1, 0}};
    d.indices = {0, 1, 2};
    d.ComputeBounds();
    return Mesh::Create(std::move(d));
  }();
  constexpr int kSize = 4;
  if (!I.Ensure(I.warmTarget, kSize, kSize, true)) return 0;
  render::Renderer R{0, I, world_, stats_, Environment::Get(), PipelineSettings::Get()};
  // The block must be filled and uploaded although the picture is thrown away, since the programs
  // read it.
  R.FillBlock(render::View{});
  I.UploadBlock();
  glBindFramebuffer(GL_FRAMEBUFFER, I.warmTarget.fbo);
  glViewport(0, 0, kSize, kSize);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  Mat4 model = glm::scale(Mat4(1), Vec3(0.01f));
  for (int shadows = 0; shadows < 2; ++shadows)
    for (int lamps = 0; lamps < 2; ++lamps) {
      // Only the flag changes; no shadow map is drawn. It must be cleared after the loops, or it
      // would outlive the warming.
      I.shadowsOn = shadows != 0;
      R.warmLights = lamps != 0;
      for (const Material* m : materials) {
        if (!m) continue;
        render::DrawItem item{&model, kSpeck->bounds(), 0, true, kSpeck.get()};
        item.mat = m;
        item.kind = render::KindOf(m->shader);
        item.count = 3;
        R.Draw(item, false);
      }
    }
  I.shadowsOn = false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glUseProgram(0);
  glBindVertexArray(0);
  // Hands the queued draws to the driver now instead of leaving them for the next frame.
  glFlush();
  gl::CheckErrors("warming the programs");
  return static_cast<int>(I.programs.size() - before);
}

namespace render {

// Copies a camera into a plain View for a target of the given pixel size.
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
  // The rect holds fractions of the target, measured from the bottom left as glViewport does. On a
  // 1280 wide target x = 0.5 and width = 0.5 give 640 and 640. Sizes are at least 1, so a tiny
  // rect still has a pixel.
  v.x = static_cast<int>(std::lround(c.rect.x * targetW));
  v.y = static_cast<int>(std::lround(c.rect.y * targetH));
  v.w = std::max(1, static_cast<int>(std::lround(c.rect.width * targetW)));
  v.h = std::max(1, static_cast<int>(std::lround(c.rect.height * targetH)));
  return v;
}

// Fills the processor's copy of the uniform block from the view, the computed sky and the
// environment. Nothing reaches the GPU until UploadBlock, so ComputeSky must have run before and
// the upload must follow.
void Renderer::FillBlock(const View& v) {
  FrameBlock& b = I.block;
  b.viewProj = v.proj * v.view;
  b.invViewProj = glm::inverse(b.viewProj);
  // The w component tells the shaders the projection: 1 orthographic, 0 perspective.
  b.cameraPos = Vec4(v.pos, v.ortho ? 1.f : 0.f);
  b.camForward = Vec4(v.forward, 0);
  b.sunDir = Vec4(I.sky.toSun, 0);
  b.sunColor = I.sky.sunColor;
  b.ambSky = I.sky.ambSky;
  b.ambEquator = I.sky.ambEq;
  b.ambGround = I.sky.ambGround;
  // 0 is no fog, 1 linear, 2 exponential and 3 the remaining mode.
  float mode = !env.fog ? 0.f : env.fogMode == FogMode::Linear ? 1.f : env.fogMode == FogMode::Exponential ? 2.f : 3.f;
  b.fogColor = Vec4(V3(env.fogColor), mode);
  // Keeps the division below finite. Fog from 50 to 250 gives 1/200 = 0.005; equal distances give
  // 1/0.001 = 1000.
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

// Draws a view into `fbo`.
void Renderer::DrawView(View& v, GLuint fbo, bool probe) {
  v.pass = ++I.passCounter;
  FillBlock(v);
  PickLods(v);
  Lap();
  // Probe faces skip the shadow pass altogether. It runs before the framebuffer and viewport are
  // set below, so whatever it leaves bound does not matter.
  I.shadowsOn = !probe && RenderShadows(v);
  Lap(&stats.shadowMs);
  if (!I.shadowsOn) I.block.shadowParams = Vec4(0);
  // Uploaded after the shadow pass so that the block carries the final shadow parameters for this
  // view.
  I.UploadBlock();

  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(v.x, v.y, v.w, v.h);
  glEnable(GL_SCISSOR_TEST);
  // glClear ignores the viewport but obeys the scissor; without it a camera on half the screen
  // would wipe the other half.
  glScissor(v.x, v.y, v.w, v.h);
  // A depth clear does nothing while depth writes are off.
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
    // Keeps the colours of the cameras before it and draws over them, whatever their depth.
    case ClearFlags::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case ClearFlags::Nothing:
      break;
  }
  glDisable(GL_SCISSOR_TEST);
  glFrontFace(v.mirrored ? GL_CCW : GL_CW);
  glActiveTexture(GL_TEXTURE0 + kUnitShadow);
  // Binding 0 keeps an earlier view's shadow map from staying on the unit.
  glBindTexture(GL_TEXTURE_2D, I.shadowsOn ? I.shadowTex : 0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  // ReflectionFor reads this during the draws: inside a probe it hands out the sky cube. It is
  // reset below so that camera views get probes again.
  inProbe = probe;
  Frustum fr = FrustumOf(v.proj * v.view);
  Collect(v, fr);
  for (const DrawItem& it : I.opaque) Draw(it, probe);
  Lap(&stats.opaqueMs);
  // After the opaque things, so that they hide it, and before the transparent ones, which blend
  // over it.
  if (v.clear == ClearFlags::Skybox) DrawSky();
  Lap(&stats.skyMs);
  for (const DrawItem& it : I.transparent) Draw(it, probe);
  Lap(&stats.transparentMs);
  inProbe = false;
  // Puts back the state that draws may have changed, ready for the next view.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);
}

// Draws the group at w by h times `scale`, then post-processes to w by h: 1280 by 720 at 0.5 is
// drawn at 640 by 360. The group must not be empty. If no scene buffer can be had, nothing is
// drawn.
void Renderer::RenderTarget(const std::vector<Camera*>& group, RenderTexture* rt, int w, int h, float scale) {
  int sw = std::max(1, static_cast<int>(std::lround(w * scale)));
  int sh = std::max(1, static_cast<int>(std::lround(h * scale)));
  ColorTarget* scene = I.SceneTarget(sw, sh);
  if (!scene) return;
  const Camera* first = group.front();
  // True when the first camera covers the whole target and paints each pixel itself, by sky or by
  // colour.
  bool full = first->rect.x <= 0 && first->rect.y <= 0 && first->rect.width >= 1 && first->rect.height >= 1 &&
              (first->clearFlags == ClearFlags::Skybox || first->clearFlags == ClearFlags::SolidColor);
  // Scene buffers are reused, so any part the first camera leaves alone would show an older
  // picture; black goes there first.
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
    // The cameras share one buffer and one post pass, so a single camera with post-processing off
    // turns it off for the group.
    post = post && c->postProcessing;
  }
  Lap();
  PostProcess(*scene, rt, w, h, post);
  Lap(&stats.postMs);
}

}  // namespace render

using render::Renderer;

void RenderSystem::Render() {
  Impl& I = *impl_;
  // Counters start again here, so stats() describes the latest call and not a running total.
  stats_ = {};
  const Environment& env = Environment::Get();
  const PipelineSettings& ps = PipelineSettings::Get();
  int screenW = window_.width(), screenH = window_.height();
  Screen::SetSize(screenW, screenH);

  // What this world holds this frame.
  I.renderers.clear();
  // The registries span worlds, so each list below is filtered down to this one.
  for (MeshRenderer* r : MeshRenderer::all())
    if (&r->world() == &world_) I.renderers.push_back(r);
  for (MeshRenderer* r : I.renderers)
    if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(r)) s->Skin();
  // Batches first: they say which parts they draw in the parts' place.
  ++I.frame;
  I.batches.clear();
  for (MeshBatch* b : MeshBatch::all())
    if (&b->world() == &world_) {
      b->Refresh(I.frame);
      I.batches.push_back(b);
    }
  I.probes.clear();
  for (ReflectionProbe* p : ReflectionProbe::all())
    if (&p->world() == &world_) I.probes.push_back(p);
  I.sun = env.sun.get();
  // A disabled sun, or one from another world, is dropped. While `env.sun` is set the search below
  // picks no other, so the scene then has no sun.
  if (I.sun && (!I.sun->isActiveAndEnabled() || &I.sun->world() != &world_)) I.sun = nullptr;
  I.localLights.clear();
  float brightest = -1;
  for (Light* l : Light::all()) {
    if (&l->world() != &world_) continue;
    if (l->type == LightType::Directional) {
      // Starting from -1 lets a light of intensity 0 be chosen; on a tie the first one stays.
      // Other directional lights do not join the local ones.
      if (!env.sun && l->intensity > brightest) {
        brightest = l->intensity;
        I.sun = l;
      }
    } else if (l->intensity > 0 && l->range > 0) {
      I.localLights.push_back(l);
    }
  }
  I.sky = render::ComputeSky(env, I.sun);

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
    // The comparison is exact: while the key stays the same the cube is kept, and a sky value must
    // enter the key for its change to cause a redraw.
    if (!I.skyCubeValid || !std::equal(key, key + 16, I.skyCubeKey)) {
      R.RenderSkyCube();
      std::copy(key, key + 16, I.skyCubeKey);
      I.skyCubeValid = true;
    }
  }
  // After the sky cube, because objects drawn into a probe reflect that cube.
  for (ReflectionProbe* p : I.probes)
    if (p->pending()) R.RenderProbe(*p);

  // Cameras by target: render textures first, so the screen can show them.
  std::vector<Camera*> cams;
  for (Camera* c : Camera::allCameras())
    if (&c->world() == &world_) cams.push_back(c);
  stats_.cameras = static_cast<int>(cams.size());
  std::vector<RenderTexture*> targets;
  // Lists each render texture once, in order of first appearance: cameras on A, B, A give A, B.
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
    // With no camera for the screen it is cleared to black, or an old picture would remain.
    if (group.empty()) {
      glViewport(0, 0, screenW, screenH);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      // The render scale applies to the screen alone; render textures draw at their own size.
      R.RenderTarget(group, nullptr, screenW, screenH, std::clamp(ps.renderScale, 0.2f, 2.f));
    }
  }

  // Scene buffers no target used for a while go.
  for (auto it = I.sceneTargets.begin(); it != I.sceneTargets.end();) {
    // The count grows each frame and the buffer goes once it passes 120, about two seconds at 60
    // frames a second. erase returns the next element, so the loop does not step again.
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
  // GL's default winding, the opposite of the one our meshes use.
  glFrontFace(GL_CCW);
  glUseProgram(0);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
  gl::CheckErrors("the frame");
}

}  // namespace ravik
