/*
 * Keeps the shared list of enabled renderers, gives a renderer private material copies on request,
 * and works out its box in the world. Enabling, disabling and destroying each step one counter, so
 * MeshBatch can compare two numbers instead of two lists. sharedMaterials and owned_ run in
 * parallel: a slot counts as private while both hold the same pointer.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/core/object.hpp"
#include "engine/render/detail/registry.hpp"

namespace ravik {

using Renderers = detail::Registry<MeshRenderer>;

// owned_ starts empty here, so material() on the copy clones again instead of editing a material
// the original still holds.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Cloneable<MeshRenderer>(o),
      mesh(o.mesh),
      sharedMaterials(o.sharedMaterials),
      castShadows(o.castShadows),
      receiveShadows(o.receiveShadows),
      shadowMesh(o.shadowMesh),
      overrides_(o.overrides_) {}

namespace {
// Can rise without a change to the list, as when an already disabled renderer is destroyed, so
// only a difference between two readings has meaning.
uint64_t gSetVersion = 0;
}  // namespace

MeshRenderer::~MeshRenderer() {
  Renderers::Remove(this);
  ++gSetVersion;
}
void MeshRenderer::OnEnable() {
  Renderers::Add(this);
  ++gSetVersion;
}
void MeshRenderer::OnDisable() {
  Renderers::Remove(this);
  ++gSetVersion;
}
const std::vector<MeshRenderer*>& MeshRenderer::all() { return Renderers::list(); }
uint64_t MeshRenderer::setVersion() { return gSetVersion; }

Material* MeshRenderer::material() {
  if (sharedMaterials.empty()) sharedMaterials.push_back(Material::Create("Standard"));
  if (owned_.size() < sharedMaterials.size()) owned_.resize(sharedMaterials.size(), nullptr);
  // Putting another material in slot 0 breaks the pointer match, and the next call clones that one
  // too.
  if (!sharedMaterials[0] || owned_[0] != sharedMaterials[0].get()) {
    sharedMaterials[0] = sharedMaterials[0] ? sharedMaterials[0]->Clone() : Material::Create("Standard");
    owned_[0] = sharedMaterials[0].get();
  }
  return sharedMaterials[0].get();
}

std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
  if (owned_.size() < sharedMaterials.size()) owned_.resize(sharedMaterials.size(), nullptr);
  for (size_t i = 0; i < sharedMaterials.size(); ++i) {
    if (owned_[i] == sharedMaterials[i].get() && sharedMaterials[i]) continue;
    sharedMaterials[i] = sharedMaterials[i] ? sharedMaterials[i]->Clone() : Material::Create("Standard");
    owned_[i] = sharedMaterials[i].get();
  }
  return sharedMaterials;
}

PropertyBlock& MeshRenderer::SetOverride(size_t slot) {
  if (overrides_.size() <= slot) overrides_.resize(slot + 1);
  return overrides_[slot];
}

const PropertyBlock* MeshRenderer::GetOverride(size_t slot) const {
  if (slot >= overrides_.size() || overrides_[slot].Empty()) return nullptr;
  return &overrides_[slot];
}

Bounds MeshRenderer::worldBounds() const {
  auto m = drawnMesh();
  if (!m) return {};
  const Bounds& b = m->bounds();
  const Mat4& w = transform().localToWorld();
  // The box's centre moves with the matrix; its half extents by the matrix's
  // absolute values, which bounds every rotated corner.
  Vec3 c = Vec3(w * Vec4(b.center(), 1));
  Vec3 e = b.size() * 0.5f;
  Mat3 a(w);
  Vec3 r(0);
  // A cube with half extents 1, turned 45 degrees about y, gets 0.707 + 0.707 = 1.414 in x and z
  // and keeps 1 in y.
  for (int i = 0; i < 3; ++i) r += glm::abs(a[i]) * e[i];
  Bounds out;
  out.min = c - r;
  out.max = c + r;
  return out;
}

}  // namespace ravik
