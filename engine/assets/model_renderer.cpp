// Renderers for built templates: one GPU-side set of meshes, materials and
// textures per template, shared by every object built from it.
#include <map>

#include "engine/assets/model_objects.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"
#include "engine/render/texture.hpp"

namespace ravik::detail {

namespace {

// Blended materials move to this queue; the others keep the one Material::Create gave them.
constexpr int kTransparentQueue = 3000;

// What the objects of one template have in common. `meshes` and `materials` run parallel to the
// template's own lists, so a template index works in both.
struct SharedModel {
  std::weak_ptr<const ModelTemplate> model;
  std::vector<std::shared_ptr<Mesh>> meshes;
  std::vector<std::shared_ptr<Material>> materials;
  std::shared_ptr<Material> fallback;
};

std::map<const ModelTemplate*, SharedModel>& Cache() {
  static std::map<const ModelTemplate*, SharedModel> cache;
  return cache;
}

// `textures` has one slot per template image and is passed to the calls for all materials of a
// template, so materials that use the same picture share one texture.
std::shared_ptr<Material> MakeMaterial(const ModelTemplate& t, const ModelMaterial& m,
                                       std::vector<std::shared_ptr<Texture>>& textures) {
  auto image = [&](int i, bool srgb) -> std::shared_ptr<Texture> {
    if (i < 0 || static_cast<size_t>(i) >= t.images.size()) return nullptr;
    // The first use of an image decodes it and sets its srgb flag; later uses get that same
    // texture. After a failed decode the slot is null and the material goes without that map.
    if (!textures[static_cast<size_t>(i)]) {
      const ModelImage& img = t.images[static_cast<size_t>(i)];
      textures[static_cast<size_t>(i)] = Texture::FromFile(img.bytes, Cat(t.source, ": image ", img.name));
      if (auto& tex = textures[static_cast<size_t>(i)]) {
        tex->name = img.name;
        tex->srgb = srgb;
      }
    }
    return textures[static_cast<size_t>(i)];
  };
  auto mat = Material::Create("Standard");
  mat->name = m.name;
  mat->SetColor("_BaseColor", m.baseColor);
  mat->SetFloat("_Metallic", m.metallic);
  // Smoothness is the opposite of roughness: roughness 0.3 becomes 0.7.
  mat->SetFloat("_Smoothness", 1 - m.roughness);
  mat->doubleSided = m.doubleSided;
  if (m.emissive != Vec3(0)) mat->SetColor("_EmissionColor", Color(m.emissive.x, m.emissive.y, m.emissive.z, 1));
  if (auto tex = image(m.baseColorImage, true)) mat->SetTexture("_BaseMap", tex);
  if (auto tex = image(m.normalImage, false)) mat->SetTexture("_BumpMap", tex);
  if (auto tex = image(m.emissiveImage, true)) mat->SetTexture("_EmissionMap", tex);
  if (m.alpha == ModelAlpha::Blend) {
    mat->blend = BlendMode::Transparent;
    mat->renderQueue = kTransparentQueue;
  } else if (m.alpha == ModelAlpha::Mask) {
    mat->blend = BlendMode::Cutout;
    mat->SetFloat("_Cutoff", m.alphaCutoff);
  }
  return mat;
}

// Finds or builds the shared set. The returned reference stays valid when other templates are
// added, as std::map does not move its elements.
SharedModel& Shared(const std::shared_ptr<const ModelTemplate>& model) {
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();)
    it = it->second.model.expired() && it->first != model.get() ? cache.erase(it) : std::next(it);
  SharedModel& s = cache[model.get()];
  // The key is a bare address, so the weak pointer has to confirm that the entry belongs to this
  // very template. A new entry holds an empty one and falls through to be built.
  if (s.model.lock() == model) return s;
  s = SharedModel{};
  s.model = model;
  std::vector<std::shared_ptr<Texture>> textures(model->images.size());
  for (const ModelMaterial& m : model->materials) s.materials.push_back(MakeMaterial(*model, m, textures));
  // The meshes read the template's own data, which lives as long as they do.
  for (const ModelMesh& m : model->meshes) s.meshes.push_back(Mesh::Share({model, &m.data}));
  s.fallback = Material::Create("Standard");
  return s;
}

}  // namespace

// Needs the object of each node to exist already: `made` is read at the node's own index and at
// those of its joints.
void AttachRenderer(const std::shared_ptr<const ModelTemplate>& model, int node, const std::vector<Object*>& made) {
  const ModelNode& n = model->nodes[static_cast<size_t>(node)];
  int mesh = n.mesh;
  if (mesh < 0 || static_cast<size_t>(mesh) >= model->meshes.size()) return;
  SharedModel& s = Shared(model);
  Object& o = *made[static_cast<size_t>(node)];
  MeshRenderer* r;
  if (n.skin >= 0 && static_cast<size_t>(n.skin) < model->skins.size()) {
    const ModelSkin& skin = model->skins[static_cast<size_t>(n.skin)];
    auto* sr = o.AddComponent<SkinnedMeshRenderer>();
    // The order of the joints must be kept, because bones[j] pairs with bindposes[j].
    for (size_t j = 0; j < skin.joints.size(); ++j) sr->bones.push_back(made[static_cast<size_t>(skin.joints[j])]);
    sr->bindposes = skin.inverseBind;
    if (skin.skeleton >= 0)
      sr->rootBone = made[static_cast<size_t>(skin.skeleton)];
    else if (!skin.joints.empty())
      sr->rootBone = made[static_cast<size_t>(skin.joints[0])];
    r = sr;
  } else {
    r = o.AddComponent<MeshRenderer>();
  }
  r->mesh = s.meshes[static_cast<size_t>(mesh)];
  // BuildModel added the extras in its first pass, so they can be read here. Another value, or
  // none, leaves the renderer's default.
  if (auto* x = o.GetComponent<NodeExtras>()) {
    std::string shadows = x->GetString("shadows");
    if (shadows == "off")
      r->castShadows = ShadowCasting::Off;
    else if (shadows == "only")
      r->castShadows = ShadowCasting::ShadowsOnly;
  }
  // A bad index still pushes an entry, the fallback, so positions in sharedMaterials match the
  // mesh's list.
  for (int m : model->meshes[static_cast<size_t>(mesh)].materials)
    r->sharedMaterials.push_back(
        m >= 0 && static_cast<size_t>(m) < s.materials.size() ? s.materials[static_cast<size_t>(m)] : s.fallback);
}

}  // namespace ravik::detail

namespace ravik {

// May be called before or after BuildModel, since both go through Shared and get the same
// materials. The fallback material is not in the list.
std::vector<std::shared_ptr<Material>> TemplateMaterials(const std::shared_ptr<const ModelTemplate>& model) {
  if (!model) return {};
  return detail::Shared(model).materials;
}

}  // namespace ravik
