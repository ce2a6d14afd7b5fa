/*
 * Draws falling particles as one mesh of quads whose corners are rewritten on the CPU every frame.
 * Awake sets up the renderer and material, Build lays out the fixed parts (seeds, texture
 * coordinates, indices) when the count changes, and LateUpdate fills in the positions. No particle
 * carries state from frame to frame: its place follows from its seed, the summed time and the
 * camera's box.
 */
#include "engine/render/particles.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace ravik {

namespace {
// Floor rounds down, so negatives wrap upwards too: -0.25 gives 0.75.
float Wrap01(float v) { return v - std::floor(v); }
}  // namespace

// Overwrites velocity, width, length, sway and color, so tune those after this call; count,
// halfSize and brightness stay as they are.
void ParticleField::SetKind(Kind k) {
  kind_ = k;
  if (k == Kind::Rain) {
    velocity = {0.6f, -11, 0.3f};
    width = 0.015f;
    length = 0.55f;
    sway = 0;
    color = {0.72f, 0.78f, 0.86f, 0.32f};
  } else {
    velocity = {0.25f, -1.3f, 0.1f};
    width = 0.07f;
    length = 0.07f;
    sway = 0.35f;
    color = {0.95f, 0.96f, 1.0f, 0.85f};
  }
}

void ParticleField::Awake() {
  renderer_ = object().GetComponent<MeshRenderer>();
  if (!renderer_) renderer_ = object().AddComponent<MeshRenderer>();
  renderer_->castShadows = ShadowCasting::Off;
  renderer_->receiveShadows = false;
  material_ = Material::Create("Unlit");
  material_->blend = BlendMode::Transparent;
  material_->doubleSided = true;
  material_->renderQueue = 3100;  // over other transparent things
  renderer_->sharedMaterials = {material_};
}

void ParticleField::OnEnable() {
  if (renderer_) renderer_->SetEnabled(true);
}

void ParticleField::OnDisable() {
  if (renderer_) renderer_->SetEnabled(false);
}

void ParticleField::Build() {
  Random& rng = world().random();
  size_t n = size_t(std::max(0, count));
  seeds_.resize(n);
  phases_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    seeds_[i] = {rng.Range(0.f, 1.f), rng.Range(0.f, 1.f), rng.Range(0.f, 1.f)};
    phases_[i] = rng.Range(0.f, 6.2831853f);
  }
  MeshData d;
  d.name = "particles";
  d.positions.assign(n * 4, Vec3(0));
  d.normals.assign(n * 4, Vec3(0, 0, -1));
  d.uv0.resize(n * 4);
  d.indices.resize(n * 6);
  for (size_t i = 0; i < n; ++i) {
    uint32_t v = uint32_t(i * 4);
    d.uv0[i * 4 + 0] = {0, 0};
    d.uv0[i * 4 + 1] = {1, 0};
    d.uv0[i * 4 + 2] = {1, 1};
    d.uv0[i * 4 + 3] = {0, 1};
    uint32_t q[6] = {v, v + 3, v + 2, v, v + 2, v + 1};
    for (int k = 0; k < 6; ++k) d.indices[i * 6 + size_t(k)] = q[k];
  }
  mesh_ = Mesh::Create(std::move(d));
  renderer_->mesh = mesh_;
  built_ = count;
}

void ParticleField::LateUpdate() {
  if (!renderer_) return;
  // built_ starts at -1, so the default count triggers the first build here.
  if (built_ != count) Build();
  Camera* cam = Camera::main();
  if (!cam || seeds_.empty()) {
    drawn_ = 0;
    return;
  }
  time_ += world().time().deltaTime;
  Transform& ct = cam->transform();
  Vec3 eye = ct.position();
  Vec3 right = ct.right();
  Vec3 fwd = ct.forward();
  Vec3 size = halfSize * 2.f;
  // A velocity near zero has no direction to normalize, so straight down stands in.
  Vec3 fall = glm::length(velocity) > 1e-4f ? glm::normalize(velocity) : Vec3(0, -1, 0);
  // Streaks stand along their fall and turn their face to the camera.
  Vec3 across = glm::cross(fall, fwd);
  // Looking straight along the fall makes the cross product vanish; the camera's right keeps the
  // quad's width.
  if (glm::length(across) < 1e-3f) across = right;
  across = glm::normalize(across) * (width * 0.5f);
  Vec3 along = fall * (length * 0.5f);
  // A flake ignores the fall direction: both its sides are perpendicular to the view, so it faces
  // the camera squarely.
  if (kind_ == Kind::Snow) along = glm::normalize(glm::cross(fwd, across)) * (length * 0.5f);
  // The box is anchored to the world (the particles do not move with the
  // camera), and wraps round it.
  Vec3 low = eye - halfSize;
  MeshData& d = mesh_->EditData();
  size_t n = seeds_.size();
  for (size_t i = 0; i < n; ++i) {
    Vec3 p = seeds_[i] * size + velocity * time_;
    if (sway > 0) {
      float s = std::sin(time_ * 1.3f + phases_[i]) * sway;
      p.x += s;
      p.z += std::cos(time_ * 1.1f + phases_[i]) * sway;
    }
    // Into the box round the camera, in each axis.
    Vec3 rel = p - low;
    // With seed 0.5, a box 18 high, fall -11 and time 2, p.y is 9 - 22 = -13. For an eye at height
    // 0, low.y is -9, so rel.y is -4, which wraps from -0.222 to 0.778 and lands at height 5, one
    // box height above p.
    Vec3 w{Wrap01(rel.x / size.x), Wrap01(rel.y / size.y), Wrap01(rel.z / size.z)};
    Vec3 c = low + w * size;
    d.positions[i * 4 + 0] = c - across - along;
    d.positions[i * 4 + 1] = c + across - along;
    d.positions[i * 4 + 2] = c + across + along;
    d.positions[i * 4 + 3] = c - across + along;
  }
  // Wrapping bounds the centres only; the extra metre leaves room for the quad corners that stick
  // out past the box.
  d.bounds = {low - Vec3(1), low + size + Vec3(1)};
  Color c = color;
  c.r *= brightness;
  c.g *= brightness;
  c.b *= brightness;
  material_->SetColor("_BaseColor", c);
  drawn_ = int(n);
}

}  // namespace ravik
