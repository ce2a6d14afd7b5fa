// The draw list of a view: levels of detail, what is seen and in what order,
// the lights each object takes, and one draw with its material's values.
#include "engine/render/detail/frame.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/render/detail/gpu_mesh.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_batch.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"

namespace ravik::render {

using shaders::Kind;

// Turns one view into sorted draw items and issues each as a GL draw. PickLods stamps the
// renderers of LOD groups with the view's pass number, and Collect reads those stamps as it fills
// the opaque and transparent lists, so PickLods has to run first for the same view. Draw then
// turns one item into a program variant, uniforms, textures, blend state and an indexed draw. The
// lists, the local lights and the frame block live in the shared Impl. Items hold bare pointers to
// meshes, materials and matrices, which have to stay alive until the items are drawn.
Kind KindOf(const std::string& shader) {
  static const std::unordered_map<std::string, Kind> kinds = {
      {"Standard", Kind::Standard}, {"Unlit", Kind::Unlit},        {"Glass", Kind::Glass},
      {"Emissive", Kind::Emissive}, {"Shadow", Kind::ShadowDecal},
  };
  auto it = kinds.find(shader);
  if (it != kinds.end()) return it->second;
  // Kept for the life of the process, so a bad name on a material drawn every frame logs one line,
  // not one per draw.
  static std::vector<std::string> warned;
  if (std::find(warned.begin(), warned.end(), shader) == warned.end()) {
    warned.push_back(shader);
    Log::Warn(Cat("render: no shader named \"", shader, "\"; drawing with Standard"));
  }
  return Kind::Standard;
}

namespace {

// A material's property with the renderer's override on top.
struct Props {
  // Must not be null: each lookup falls through to it when the override lacks the name.
  const Material* m;
  // Null when there is no override, as for the items of a batch.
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
  // An override entry wins even when its pointer is empty, so it can hide the material's texture.
  Texture* T(const char* name) const {
    if (o) {
      auto it = o->textures.find(name);
      if (it != o->textures.end()) return it->second.get();
    }
    auto& mt = m->textures();
    auto it = mt.find(name);
    return it != mt.end() ? it->second.get() : nullptr;
  }
  // The name counts before the layer: a _BaseColor on the material beats a _Color in the override.
  // White is left when neither name is set.
  Color Base() const {
    Color fallback = C("_Color", Color::White());
    return C("_BaseColor", fallback);
  }
};

}  // namespace

// --- levels of detail ----------------------------------------------------
void Renderer::PickLods(const View& v) {
  for (LODGroup* g : LODGroup::all()) {
    if (&g->world() != &world) continue;
    // The bounds' largest side against the view's height at its distance.
    Bounds b = g->worldBounds();
    Vec3 sz = b.size();
    // The share is the part of the view's height the group fills. With a 60 degree field of view,
    // a 2 m object 10 m away gives 2 / (2 * 10 * 0.577), about 0.17. In an orthographic view
    // distance drops out, and orthoSize is half the height: 2 m at size 5 gives 0.2.
    float extent = std::max({sz.x, sz.y, sz.z});
    float share;
    if (v.ortho)
      share = extent / (2 * v.orthoSize);
    else {
      // The floor keeps the division finite when the camera sits at the group's centre.
      float dist = std::max(glm::length(b.center() - v.pos), 1e-3f);
      share = extent / (2 * dist * std::tan(v.fovY * 0.5f * kDeg2Rad));
    }
    int level = g->LevelFor(share, ps.lodBias);
    // The setting rules out the finer levels but stops at the last one that exists: with 3 levels
    // and a setting of 5, level 2 is used. A negative level is left alone, and then none of the
    // group's renderers is marked for drawing.
    if (level >= 0) level = std::max(level, std::min(ps.maximumLodLevel, static_cast<int>(g->levels.size()) - 1));
    g->currentLevel = level;
    for (size_t i = 0; i < g->levels.size(); ++i)
      for (auto& ref : g->levels[i].renderers)
        if (MeshRenderer* r = ref.get()) {
          // Stamps are compared with the current pass number, so nothing has to be reset between
          // views; an old stamp just stops matching. A claimed renderer without a matching lodDraw
          // is hidden, while one that no group claims draws as usual. The last level gets
          // lodShadow whichever level was chosen.
          r->lodClaim = v.pass;
          if (static_cast<int>(i) == level) r->lodDraw = v.pass;
          if (i + 1 == g->levels.size()) r->lodShadow = v.pass;
        }
  }
}

Bounds WorldBounds(const Bounds& local, const Mat4& m) {
  // The centre moves with the matrix; the half extents by its absolute
  // values, which bounds every rotated corner.
  Vec3 c = Vec3(m * Vec4(local.center(), 1));
  Vec3 e = local.size() * 0.5f;
  Mat3 a(m);
  Vec3 r(0);
  // Column i is the local axis i in world space. A box with half extents of 1 turned 45 degrees
  // about Y gets 0.707 + 0.707 = 1.414 in x and z and keeps 1 in y.
  for (int i = 0; i < 3; ++i) r += glm::abs(a[i]) * e[i];
  return {c - r, c + r};
}

void Renderer::Collect(const View& v, const Frustum& fr) {
  // The lists hold one view at a time, so a view's items have to be drawn before the next view is
  // collected.
  I.opaque.clear();
  I.transparent.clear();
  auto add = [&](DrawItem item) {
    Kind kind = item.kind = KindOf(item.mat->shader);
    item.queue = item.mat->renderQueue;
    // Glass and shadow decals blend whatever their material's blend mode says. Cutout stays with
    // the opaque items, since it writes depth and needs no back-to-front order.
    bool transparent = kind == Kind::Glass || kind == Kind::ShadowDecal || item.mat->blend == BlendMode::Transparent ||
                       item.mat->blend == BlendMode::Additive;
    (transparent ? I.transparent : I.opaque).push_back(item);
  };
  // Front to back, with large things (the ground) late so that what stands
  // on them hides their pixels before they are shaded.
  auto depth = [&](const Bounds& wb) { return glm::length(wb.center() - v.pos) + 0.5f * glm::length(wb.size()); };
  for (MeshRenderer* r : I.renderers) {
    if (r->castShadows == ShadowCasting::ShadowsOnly) continue;
    // Masking with 31 keeps the shift inside 32 bits; layer 32 would count as layer 0.
    if (!(v.mask & (1u << (r->object().layer & 31)))) continue;
    if (r->lodClaim == v.pass && r->lodDraw != v.pass) continue;
    std::shared_ptr<Mesh> mesh = r->drawnMesh();
    if (!mesh) continue;
    // What a batch draws in this renderer's place.
    uint64_t merged = r->batchFrame == I.frame ? r->batchedSubmeshes : 0;
    size_t subs = mesh->submeshCount();
    // Skips the renderer when batches draw all its submeshes: for 3 submeshes the full mask is
    // binary 111. A count of 64 is handled apart because shifting a 64-bit value by 64 is
    // undefined.
    if (merged && subs <= 64 && merged == (subs == 64 ? ~uint64_t{0} : (uint64_t{1} << subs) - 1)) continue;
    Bounds wb = r->worldBounds();
    if (!fr.Visible(wb)) {
      stats.culled++;
      continue;
    }
    DrawItem item{&r->transform().localToWorld(), wb, r->object().layer, r->receiveShadows, mesh.get()};
    // Half the box's diagonal is added to the distance. A flat 100 m square centred on the viewer
    // gets about 71 and so falls behind a 1 m cube 10 m away, which gets about 10.9.
    item.dist = depth(wb);
    ReflectionFor(wb, item.cube, item.cubeMips, item.reflIntensity);
    const MeshData& d = mesh->data();
    for (size_t s = 0; s < subs; ++s) {
      // The mask has 64 bits, so submeshes from index 64 on are drawn here and never taken as
      // merged.
      if (s < 64 && (merged >> s & 1)) continue;
      item.first = 0;
      item.count = static_cast<uint32_t>(d.indices.size());
      if (!d.submeshes.empty()) {
        item.first = d.submeshes[s].firstIndex;
        item.count = d.submeshes[s].indexCount;
      }
      if (!item.count) continue;
      item.mat = nullptr;
      // With fewer materials than submeshes the last one repeats: 2 materials over 4 submeshes
      // give 0, 1, 1, 1. An empty slot gets the default, because add reads the material at once.
      if (!r->sharedMaterials.empty()) item.mat = r->sharedMaterials[std::min(s, r->sharedMaterials.size() - 1)].get();
      if (!item.mat) item.mat = DefaultMaterial();
      item.ov = r->GetOverride(s);
      add(item);
    }
  }
  for (MeshBatch* b : I.batches) {
    const Mat4& model = b->transform().localToWorld();
    for (const MeshBatch::Group& g : b->groups()) {
      // The group follows its parts' level of detail.
      const MeshRenderer* rep = g.representative.get();
      // A group whose representative is gone is not drawn at all.
      if (!rep || (rep->lodClaim == v.pass && rep->lodDraw != v.pass)) continue;
      if (!(v.mask & (1u << (g.layer & 31)))) continue;
      Bounds wb = WorldBounds(g.mesh->bounds(), model);
      if (!fr.Visible(wb)) {
        stats.culled++;
        continue;
      }
      DrawItem item{&model, wb, g.layer, g.receiveShadows, g.mesh.get()};
      item.dist = depth(wb);
      ReflectionFor(wb, item.cube, item.cubeMips, item.reflIntensity);
      item.first = 0;
      item.count = static_cast<uint32_t>(g.mesh->data().indices.size());
      item.mat = g.material.get();
      item.ov = nullptr;
      add(item);
    }
  }
  // Front to back in steps of depth: a metre each within 16 m, where
  // things overlap most, then bands each four times deeper than the one
  // before. Within a step, by material, so that draws that share a
  // program and its values follow one another: the software renderer pays
  // for every change, in time and in the memory of its binned frame.
  auto band = [](float d) {
    constexpr float kNear = 16;
    // Distances of 3.7, 20, 64 and 256 m fall in bands 3, 16, 17 and 18.
    if (d < kNear) return static_cast<int>(d);
    return static_cast<int>(kNear) + static_cast<int>(std::log2(d / kNear) * 0.5f);
  };
  for (DrawItem& it : I.opaque) it.band = band(it.dist);
  std::sort(I.opaque.begin(), I.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.band != b.band) return a.band < b.band;
    // Comparing addresses only brings equal materials together; the order among different
    // materials means nothing and can change from run to run.
    if (a.mat != b.mat) return a.mat < b.mat;
    return a.dist < b.dist;
  });
  std::sort(I.transparent.begin(), I.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    // Contact shadows go first, right on the ground, under the glass.
    bool da = a.kind == Kind::ShadowDecal, db = b.kind == Kind::ShadowDecal;
    if (da != db) return da;
    // Blending depends on order, so within one queue the farthest item goes first. A lower queue
    // goes first whatever its distance.
    if (a.queue != b.queue) return a.queue < b.queue;
    return a.dist > b.dist;
  });
}

// One material, made at first use and shared by all the items that lack their own, so a change to
// it would show on each of them.
const Material* Renderer::DefaultMaterial() {
  static auto m = [] {
    auto mm = Material::Create("Standard");
    mm->SetColor("_BaseColor", Color(0.8f, 0.8f, 0.8f));
    return mm;
  }();
  return m.get();
}

// Writes the strongest lights that reach the box, best first, and returns how many. Each array
// needs room for kMaxLights entries; those past the returned count are left unset.
int Renderer::PickLights(const Bounds& b, int layer, Vec4* pos, Vec4* col, Vec4* dir, Vec4* spot) {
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
    // The point of the box nearest the light, or the light's own position when it is inside. For a
    // box reaching x = 1 and a light at x = 4 the squared distance is 9, so a range of 3 still
    // counts. A white light of intensity 2 then scores 2 * 3 / (1 + 9) = 0.6.
    Vec3 q = glm::clamp(p, b.min, b.max);
    float d2 = glm::dot(q - p, q - p);
    if (d2 > l->range * l->range) continue;
    float score = l->intensity * (l->color.r + l->color.g + l->color.b) / (1 + d2);
    // Candidates sit in a fixed array, so lights in reach after the 64th are not weighed.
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
    // The angles are full cone angles, hence the halving. An outer 60 and inner 30 degrees give
    // cosines 0.866 and 0.966, and a stored factor of about 10. The inner cone is held within the
    // outer one; when they are equal the floor caps the factor at 1000.
    float inner = std::cos(std::clamp(std::min(l->innerSpotAngle, l->spotAngle), 0.f, 179.f) * 0.5f * kDeg2Rad);
    dir[i] = Vec4(l->direction(), outer);
    spot[i] = Vec4(1 / std::max(inner - outer, 1e-3f), 0, 0, 0);
  }
  return n;
}

void Renderer::BindTexture(int unit, Texture* t, Texture* fallback) {
  GLuint h = t ? t->glHandle() : 0;
  if (!h) h = fallback->glHandle();
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, h);
  // The settings' texture quality: anisotropic filtering where the GPU has it.
  if (t && h && I.maxAnisotropy > 1 && t->filter == TextureFilter::Trilinear) {
    int want = std::clamp(ps.anisotropicFiltering, 1, static_cast<int>(I.maxAnisotropy));
    // The parameter goes to the texture bound just above, so the bind has to come first.
    // Remembering the value saves a GL call on each later bind.
    if (t->appliedAnisotropy != want) {
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(want));
      t->appliedAnisotropy = want;
    }
  }
}

void Renderer::Draw(const DrawItem& it, bool probe) {
  // Has to come first: the vertex array and index count read at the end belong to the uploaded
  // mesh.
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
    if (I.shadowsOn && it.receiveShadows && !probe) bits |= shaders::kShadows;
    constexpr float kGlossy = 0.55f;  // smoothness from which the cube map shows
    float coat = p.F("_ClearCoat", 0);
    // One glossy trait is enough. The default smoothness of 0.5 lies under the threshold, so a
    // plain Standard material goes without the cube map.
    if (p.F("_Smoothness", 0.5f) >= kGlossy || p.F("_Metallic", 0) > 0.2f || coat > 0) bits |= shaders::kReflect;
    if (coat > 0) bits |= shaders::kClearCoat;
  }
  if (!it.mesh->data().colors.empty()) bits |= shaders::kVertexColor;
  if ((it.kind == Kind::Standard || it.kind == Kind::Unlit) && it.mat->blend == BlendMode::Cutout)
    bits |= shaders::kCutout;
  Vec4 lpos[kMaxLights], lcol[kMaxLights], ldir[kMaxLights], lspot[kMaxLights];
  int lights = 0;
  if (it.kind == Kind::Standard) {
    lights = PickLights(it.bounds, it.layer, lpos, lcol, ldir, lspot);
    // While warming, the lit variant is chosen even with no light in reach, so that it gets built;
    // the light count sent is then 0.
    if (lights || warmLights) bits |= shaders::kLights;
  }
  const Program* prog = I.programs.Get(it.kind, bits);
  if (!prog) return;
  glUseProgram(prog->id);

  const Mat4& model = *it.model;
  glUniformMatrix4fv(prog->model, 1, GL_FALSE, &model[0][0]);
  if (prog->normalMat >= 0) {
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale: a mesh
    // stretched by 2 in x has its normals' x halved. It is worked out only for programs that use
    // it.
    Mat3 nm = glm::transpose(glm::inverse(Mat3(model)));
    glUniformMatrix3fv(prog->normalMat, 1, GL_FALSE, &nm[0][0]);
  }
  auto setC = [](GLint loc, Color c) {
    if (loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
  };
  auto setF = [](GLint loc, float f) {
    if (loc >= 0) glUniform1f(loc, f);
  };
  // Uniforms keep their values in the program between draws, so defaults are sent too; otherwise
  // an item would inherit the values of the last one drawn with that program.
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
    // These two values sit in the block shared by all draws, and uploading replaces the whole
    // buffer, so it is done only when they differ from the previous item's. It must happen before
    // the draw call.
    I.block.reflParams.x = it.reflIntensity;
    I.block.reflParams.y = it.cubeMips;
    I.UploadBlock();
  }

  // Blending and faces.
  if (it.kind == Kind::ShadowDecal) {
    glEnable(GL_BLEND);
    // Multiplies what is already there by the decal's colour: 0.8 under a decal of 0.5 becomes
    // 0.4. The negative polygon offset pulls the decal towards the viewer, so it does not fight in
    // depth with the ground it lies on.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -2.f);
  } else if (it.kind == Kind::Glass) {
    glEnable(GL_BLEND);
    // The source is added in full, as for colour already multiplied by its alpha; only the
    // background is dimmed by alpha.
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
    // Each branch sets blending and the depth mask itself, so no draw leans on the one before.
    // After a blended draw the mask stays off, and glClear obeys it, so depth must be made
    // writable again before it is cleared.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  if (it.mat->doubleSided || it.kind == Kind::Glass)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);

  glBindVertexArray(it.mesh->gpu()->vao);
  // Keeps the range inside the uploaded indices: with 300 of them, a range of 90 from 240 is cut
  // to 60. GL takes the start as a byte offset, here 240 * 4 = 960.
  uint32_t first = std::min(it.first, it.mesh->gpu()->indexCount);
  uint32_t count = std::min(it.count, it.mesh->gpu()->indexCount - first);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
  // The other branches do not touch the offset, so it would carry over to the next item if left
  // on.
  if (it.kind == Kind::ShadowDecal) glDisable(GL_POLYGON_OFFSET_FILL);
  stats.drawCalls++;
  stats.triangles += count / 3;
}

}  // namespace ravik::render
