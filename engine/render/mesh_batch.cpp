/*
 * Merges the still, opaque meshes below an object into a few larger ones, one for each mix of
 * material, level of detail, layer and shadow reception. Refresh() drives it: Stale() compares
 * every member with what was recorded at the last build, and Rebuild() starts over from the
 * enabled renderers if anything differs. Parts found to have moved go into moving_, which
 * Rebuild() reads to leave them out. Each member then gets the frame number and a mask of the
 * submeshes that were merged.
 */
#include "engine/render/mesh_batch.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

#include "engine/core/object.hpp"
#include "engine/render/detail/registry.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"

namespace ravik {

using Batches = detail::Registry<MeshBatch>;

MeshBatch::~MeshBatch() { Batches::Remove(this); }
void MeshBatch::OnEnable() { Batches::Add(this); }
void MeshBatch::OnDisable() { Batches::Remove(this); }
const std::vector<MeshBatch*>& MeshBatch::all() { return Batches::list(); }

namespace {

constexpr size_t kMaxSubmeshes = 64;  // the width of a member's mask

// Blended submeshes draw back to front with the rest of their kind, so they
// stay with their renderer.
bool Mergeable(const Material* m) {
  if (!m) return false;
  if (m->blend == BlendMode::Transparent || m->blend == BlendMode::Additive) return false;
  return m->shader != "Glass" && m->shader != "Shadow";
}

std::vector<MeshRenderer*> EnabledBelow(const Object& root) {
  std::vector<MeshRenderer*> out = root.GetComponentsInChildren<MeshRenderer>();
  out.erase(std::remove_if(out.begin(), out.end(), [](MeshRenderer* r) { return !r->isActiveAndEnabled(); }),
            out.end());
  return out;
}

// Exact comparison on purpose: a pose that nobody touched is bit for bit the same, and any change
// at all must count as movement.
bool SamePose(const Transform& t, Vec3 p, Quat q, Vec3 s) {
  return t.localPosition() == p && t.localRotation() == q && t.localScale() == s;
}

}  // namespace

bool MeshBatch::Stale() {
  if (!built_) return true;
  const Transform* root = &transform();
  bool stale = false;
  size_t link = 0;
  for (const Member& m : members_) {
    // links_ holds the chains of all members end to end. With chains of 2 and 3 links, the first
    // member owns entries 0 and 1, the second 2 to 4. The cursor moves on before any `continue`,
    // or later members would read the wrong links.
    size_t first = link;
    link += m.links;
    MeshRenderer* r = m.renderer.get();
    if (!r || !r->isActiveAndEnabled()) {
      stale = true;
      continue;
    }
    std::shared_ptr<Mesh> mesh = r->drawnMesh();
    bool same = mesh.get() == m.mesh && mesh->version() == m.meshVersion &&
                r->sharedMaterials.size() == m.materials.size() && r->object().layer == m.layer &&
                r->receiveShadows == m.receiveShadows && r->castShadows == m.castShadows;
    for (size_t i = 0; same && i < m.materials.size(); ++i) same = r->sharedMaterials[i].get() == m.materials[i];
    // Only merged submeshes matter here: an override set on one of them can't show in the merged
    // mesh, so it has to leave the batch.
    for (size_t s = 0; same && s < kMaxSubmeshes; ++s) same = !((m.submeshes >> s & 1) && r->GetOverride(s));
    stale = stale || !same;
    // Every part that moved is found now, so that wheels starting to turn
    // together cost one rebuild, not one each.
    const Transform* t = &r->transform();
    size_t k = first;
    for (; t && t != root && k < link; t = t->parent(), ++k) {
      const Link& l = links_[k];
      if (!SamePose(*t, l.position, l.rotation, l.scale)) {
        // Rebuild() does not clear this list, so a part that moved once stays out of later merges
        // too and does not force a rebuild each frame.
        if (std::find(moving_.begin(), moving_.end(), t) == moving_.end()) moving_.push_back(t);
        stale = true;
      }
    }
    if (t != root || k != link) stale = true;  // moved in the hierarchy
  }
  if (stale) return true;
  // Something somewhere switched on or off: is it here?
  if (MeshRenderer::setVersion() != rendererSet_) {
    // Stored even if the list turns out equal, so the search below the object runs once per change
    // of the set and not every frame.
    rendererSet_ = MeshRenderer::setVersion();
    std::vector<MeshRenderer*> now = EnabledBelow(object());
    if (!std::equal(now.begin(), now.end(), seen_.begin(), seen_.end())) return true;
  }
  return false;
}

void MeshBatch::Rebuild() {
  ++rebuilds_;
  built_ = true;
  rendererSet_ = MeshRenderer::setVersion();
  members_.clear();
  links_.clear();
  seen_.clear();
  groups_.clear();

  // Each level of detail draws on its own, so it merges on its own.
  std::unordered_map<const MeshRenderer*, std::pair<const LODGroup*, int>> lodOf;
  // A renderer listed in several levels or groups keeps the last entry found.
  for (const LODGroup* g : LODGroup::all())
    for (size_t i = 0; i < g->levels.size(); ++i)
      for (const Ref<MeshRenderer>& ref : g->levels[i].renderers)
        if (const MeshRenderer* r = ref.get()) lodOf[r] = {g, static_cast<int>(i)};

  // Parts share a merged mesh only if all of these agree, since the result is drawn with one
  // material, level, layer and shadow setting.
  struct Key {
    const Material* material;
    const LODGroup* lod;
    int level, layer;
    bool receive;
    bool operator==(const Key&) const = default;
  };
  struct Building {
    Key key;
    std::shared_ptr<Material> material;
    MeshData data;
    bool uv = false, tangents = false, colors = false;
    MeshRenderer* representative = nullptr;
  };
  std::vector<Building> building;
  std::vector<int> remap;

  const Transform* root = &transform();
  for (MeshRenderer* r : EnabledBelow(object())) {
    // Recorded before any test can skip the renderer, because Stale() compares this list with all
    // enabled renderers; leaving out the skipped ones would make the two differ.
    seen_.push_back(r);
    if (dynamic_cast<SkinnedMeshRenderer*>(r) || r->castShadows == ShadowCasting::ShadowsOnly) continue;
    std::shared_ptr<Mesh> mesh = r->drawnMesh();
    if (!mesh || r->sharedMaterials.empty()) continue;
    const MeshData& d = mesh->data();
    if (d.positions.empty() || d.normals.size() != d.positions.size()) continue;
    // The pose under the batch, from the local poses: what moved stays out.
    Mat4 rel(1);
    std::vector<Link> chain;
    const Transform* t = &r->transform();
    bool still = true;
    for (; t && t != root; t = t->parent()) {
      if (std::find(moving_.begin(), moving_.end(), t) != moving_.end()) still = false;
      chain.push_back({t->localPosition(), t->localRotation(), t->localScale()});
      Mat4 local = glm::translate(Mat4(1), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                   glm::scale(Mat4(1), t->localScale());
      // Walking upwards puts each parent's matrix on the left, so the child's pose applies first.
      // The root's own pose is left out: the merged vertices are in the batch's space, and moving
      // the whole batch needs no rebuild.
      rel = local * rel;
    }
    // A null `t` means the walk ran past the top without meeting the root.
    if (!t || !still) continue;

    // Submeshes from the 65th on have no bit in the mask and stay with their renderer.
    size_t subs = std::min(mesh->submeshCount(), kMaxSubmeshes);
    uint64_t mask = 0;
    for (size_t s = 0; s < subs; ++s) {
      // Submeshes beyond the material list use its last entry: with 2 materials, submesh 2 takes
      // material 1.
      const Material* mat = r->sharedMaterials[std::min(s, r->sharedMaterials.size() - 1)].get();
      if (Mergeable(mat) && !r->GetOverride(s)) mask |= uint64_t{1} << s;
    }
    if (!mask) continue;

    // The inverse transpose keeps normals perpendicular to the surface under uneven scale;
    // tangents lie in the surface and take the plain matrix.
    Mat3 normalMat = glm::transpose(glm::inverse(Mat3(rel)));
    Mat3 basis(rel);
    auto lod = lodOf.find(r);
    for (size_t s = 0; s < subs; ++s) {
      if (!(mask >> s & 1)) continue;
      uint32_t first = 0, count = static_cast<uint32_t>(d.indices.size());
      if (!d.submeshes.empty()) {
        first = d.submeshes[s].firstIndex;
        count = d.submeshes[s].indexCount;
      }
      first = std::min<uint32_t>(first, static_cast<uint32_t>(d.indices.size()));
      // Cut to the indices that exist: with 90 indices, a range of 20 from 80 becomes 10.
      count = std::min<uint32_t>(count, static_cast<uint32_t>(d.indices.size()) - first);
      const std::shared_ptr<Material>& material = r->sharedMaterials[std::min(s, r->sharedMaterials.size() - 1)];
      Key key{material.get(), lod == lodOf.end() ? nullptr : lod->second.first,
              lod == lodOf.end() ? -1 : lod->second.second, r->object().layer, r->receiveShadows};
      auto it = std::find_if(building.begin(), building.end(), [&](const Building& b) { return b.key == key; });
      if (it == building.end()) {
        building.push_back({key, material, {}, false, false, false, r});
        it = building.end() - 1;
      }
      Building& b = *it;
      MeshData& out = b.data;
      bool uv = d.uv0.size() == d.positions.size(), tan = d.tangents.size() == d.positions.size(),
           col = d.colors.size() == d.positions.size();
      // Attributes one part has and another lacks get the value the
      // renderer would have read for the part without them.
      auto widen = [&](bool& has, bool want, auto& vec, auto fill) {
        // Has to run before this part's vertices are added, as it fills exactly the ones already
        // there. If 100 vertices without colour come first and a coloured part follows, those 100
        // turn white and the arrays stay equally long.
        if (want && !has) {
          vec.assign(out.positions.size(), fill);
          has = true;
        }
      };
      widen(b.uv, uv, out.uv0, Vec2(0));
      widen(b.tangents, tan, out.tangents, Vec4(1, 0, 0, 1));
      widen(b.colors, col, out.colors, Vec4(1));
      // Maps the part's vertex numbers to merged ones, -1 for not copied yet. A vertex shared by
      // triangles is copied once, and vertices this submesh doesn't use are not copied. For
      // indices 7, 9, 7 after 100 merged vertices, the output is 100, 101, 100.
      remap.assign(d.positions.size(), -1);
      for (uint32_t i = first; i < first + count; ++i) {
        uint32_t v = d.indices[i];
        if (v >= d.positions.size()) continue;
        if (remap[v] < 0) {
          remap[v] = static_cast<int>(out.positions.size());
          out.positions.push_back(Vec3(rel * Vec4(d.positions[v], 1)));
          out.normals.push_back(normalMat * d.normals[v]);
          if (b.uv) out.uv0.push_back(uv ? d.uv0[v] : Vec2(0));
          if (b.tangents)
            out.tangents.push_back(tan ? Vec4(basis * Vec3(d.tangents[v]), d.tangents[v].w) : Vec4(1, 0, 0, 1));
          if (b.colors) out.colors.push_back(col ? d.colors[v] : Vec4(1));
        }
        out.indices.push_back(static_cast<uint32_t>(remap[v]));
      }
    }
    Member m;
    m.renderer = r;
    // The mesh and material pointers are kept for comparison only; Stale() does not follow them.
    m.mesh = mesh.get();
    m.meshVersion = mesh->version();
    for (const auto& mat : r->sharedMaterials) m.materials.push_back(mat.get());
    m.layer = r->object().layer;
    m.receiveShadows = r->receiveShadows;
    m.castShadows = r->castShadows;
    m.submeshes = mask;
    m.links = chain.size();
    members_.push_back(std::move(m));
    // Appended in the same order as members_, which the running cursor in Stale() relies on.
    links_.insert(links_.end(), chain.begin(), chain.end());
  }

  for (Building& b : building) {
    if (b.data.indices.empty()) continue;
    b.data.name = object().name + " merged " + b.key.material->name;
    b.data.ComputeBounds();
    Group g;
    g.mesh = Mesh::Create(std::move(b.data));
    g.material = b.material;
    g.representative = b.representative;
    g.layer = b.key.layer;
    g.receiveShadows = b.key.receive;
    groups_.push_back(std::move(g));
  }
}

void MeshBatch::Refresh(uint64_t frame) {
  if (Stale()) Rebuild();
  // Runs on every refresh, rebuilt or not, so that each live member carries the current frame
  // number with its mask.
  for (const Member& m : members_)
    if (MeshRenderer* r = m.renderer.get()) {
      r->batchFrame = frame;
      r->batchedSubmeshes = m.submeshes;
    }
}

}  // namespace ravik
