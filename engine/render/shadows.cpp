// The sun's cascaded shadow atlas: fitting the cascades to the view,
// picking their casters, and keeping the atlas while nothing it holds moves.
#include "engine/render/detail/frame.hpp"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/render/detail/gpu_mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace ravik::render {

using shaders::Kind;

namespace {

constexpr float kCasterReach = 60;  // metres behind a cascade (towards the sun) that still cast
// Between even (0) and logarithmic (1) splits; a chase camera keeps the car in the first.
constexpr float kCascadeLambda = 0.5f;

}  // namespace

void Renderer::EnsureShadowMap(int w, int h) {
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
bool Renderer::RenderShadows(const View& v) {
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

}  // namespace ravik::render
