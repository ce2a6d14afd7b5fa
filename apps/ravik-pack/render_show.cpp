/*
 * Renders one content scene into a hidden window and saves the picture as a PNG. The scene is
 * written to GLB bytes in memory and imported again, so the picture also depends on the GLB writer
 * and importer. The built object tree is then pruned of lower detail levels and unwanted options,
 * lit for day or night, and run for a few frames before the pixels are read. Pruning and dimming
 * have to come before those frames to show in the picture.
 */
#include "render_show.hpp"

#include "engine/assets/model.hpp"
#include "engine/assets/model_objects.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_system.hpp"

#include <fstream>
#include <set>

namespace ravik::content {
namespace {

constexpr int kWarmFrames = 4;

bool EndsWith(const std::string& s, const char* t) {
  // The size test comes first because the subtraction is unsigned and would wrap round for a name
  // shorter than the tail.
  std::string tail(t);
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Walks the tree depth first and stops at a node it switches off, so `shown` is not asked about
// anything below that node.
void Prune(Transform& t, const std::function<bool(const std::string&, int)>& shown) {
  Object& o = t.object();
  const std::string& name = o.name;
  if (EndsWith(name, "_LOD1") || EndsWith(name, "_LOD2")) {
    o.SetActive(false);
    return;
  }
  if (auto* x = o.GetComponent<NodeExtras>()) {
    // A node needs both extras to count as a choice; one with only "option" stays on and its
    // children are still visited.
    if (x->Has("option") && x->Has("slot") && !shown(name, x->GetInt("option"))) {
      o.SetActive(false);
      return;
    }
  }
  for (Transform* c : t.children()) Prune(*c, shown);
}

}  // namespace

bool RenderShow(const Scene& scene, const PreviewCamera& cam, int width, int height, const std::string& path,
                bool ground, const std::function<bool(const std::string&, int)>& shown) {
  auto win = Window::Open({.width = width, .height = height, .hidden = true, .vsync = false});
  if (!win) return false;
  World world(std::make_unique<ManualClock>());
  auto renderer = RenderSystem::Install(world, *win);
  {
    auto& env = Environment::Get();
    Object* sunObj = world.Create("Sun");
    auto* sun = sunObj->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->shadows = true;
    sunObj->transform().SetRotation(Environment::SunRotation(cam.night ? 20.6f : 15.5f, 35, 55));
    sun->intensity = cam.night ? 0.15f : 2.6f;
    sun->color = cam.night ? Color(0.5f, 0.6f, 1.0f) : Color(1, 0.96f, 0.9f);
    env.sun = sun;
    if (ground) {
      auto m = ravik::Material::Create("Standard");
      m->SetColor("_BaseColor", Color(0.35f, 0.35f, 0.36f));
      m->SetFloat("_Smoothness", 0.35f);
      Object* g = world.Create("Ground");
      auto* r = g->AddComponent<MeshRenderer>();
      r->mesh = ravik::Mesh::Create(Primitives::Plane({200, 200}, 4));
      r->sharedMaterials = {m};
    }
    std::vector<uint8_t> glb = WriteGlb(scene);
    auto model = ImportGlb(glb, scene.nodes[scene.root].name);
    if (!model) return false;
    Object* root = BuildModel(world, model);
    if (root) Prune(root->transform(), shown);
    // A place's lit windows and lamps are packed at their night glow; by day
    // the game dims them as at noon, and so does the preview.
    constexpr float kDayGlow = 0.12f;
    // Renderers can share a material, so each one is dimmed only on its first insertion. A glow of
    // 1.0 becomes 0.12; a second pass would take it to 0.0144.
    std::set<ravik::Material*> dimmed;
    if (root && !cam.night && scene.nodes[scene.root].extras.value("template", "") == "map")
      for (auto* r : root->GetComponentsInChildren<MeshRenderer>(true))
        for (auto& m : r->sharedMaterials)
          if (m && dimmed.insert(m.get()).second) {
            Color e = m->GetColor("_EmissionColor", Color::Black());
            m->SetColor("_EmissionColor", Color(e.r * kDayGlow, e.g * kDayGlow, e.b * kDayGlow, e.a));
          }
    Object* camObj = world.Create("Main Camera");
    camObj->tag = "MainCamera";
    auto* camera = camObj->AddComponent<Camera>();
    camera->fieldOfView = cam.fovDegrees;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 2500;
    camObj->transform().SetPosition(cam.eye);
    camObj->transform().LookAt(cam.target);
    // The clock is manual, so time moves only by these steps. Four frames are drawn and swapped,
    // then a fifth is drawn and read back without a swap.
    for (int f = 0; f < kWarmFrames; ++f) {
      world.Frame(1 / 60.0);
      win->Swap();
    }
    world.Frame(1 / 60.0);
    auto px = renderer->ReadPixels();
    if (!px) return false;
    auto bytes = px->EncodePNG();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  renderer.reset();
  return true;
}

}  // namespace ravik::content
