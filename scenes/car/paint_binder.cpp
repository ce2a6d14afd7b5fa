// Puts a placed body's paint, plates and hinged panels in the hands of the
// car's components: every material slot named "paint", "glass", "rim",
// "speaker" or "interior" gets the part of its channel, every node marked
// `plate` a plate face, every hinged bonnet or boot lid its hinge.
#include <nlohmann/json.hpp>

#include "engine/assets/model_objects.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/modification/paint.hpp"
#include "game/modification/panel_hinge.hpp"
#include "game/modification/plates.hpp"
#include "scenes/car/car_object.hpp"

namespace ravik {
namespace {

// Visits the node first and then its children, depth first. The callback may add components, but
// it must not add or remove siblings of the node it is given, as their list is being iterated.
template <class F>
void Walk(Object& o, F&& fn) {
  fn(o);
  for (Transform* c : o.transform().children()) Walk(c->object(), fn);
}

// One part covers one material slot, so a renderer with two matching slots puts two parts on the
// same object, told apart by index.
template <class Part>
Part* AddPart(MeshRenderer& r, int slot, PaintChannel ch) {
  auto* p = r.object().AddComponent<Part>();
  p->bodyRenderer = &r;
  p->index = slot;
  p->channel = ch;
  return p;
}

// Tests the node and all its ancestors, past the body up to the top of the hierarchy, for a
// substring. A pane under "interior_rear" matches "interior_" even if its own name says nothing.
bool Inside(const Object& o, std::string_view word) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (t->object().name.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace

void BindCarPaint(Object& body, Object& root) {
  auto* bodyColor = root.GetComponent<NEW_RAVIK_BodyColor>();
  bool stockKnown = false;
  std::vector<Ref<PlateFace>> faces;
  Walk(body, [&](Object& o) {
    for (MeshRenderer* r : o.GetComponents<MeshRenderer>())
      for (int k = 0; k < static_cast<int>(r->sharedMaterials.size()); ++k) {
        const auto& mat = r->sharedMaterials[static_cast<size_t>(k)];
        // An empty material slot has no name to match, but k still counts it, so the indices of
        // later slots stay right.
        if (!mat) continue;
        const std::string& n = mat->name;
        if (n == "paint") {
          AddPart<Zelto_VehicleUpgrade_Paint>(*r, k, PaintChannel::Body);
          // The first paint slot met in the walk sets the stock colour; later ones are ignored,
          // even if they differ. White stands in when the material has no "_BaseColor".
          if (!stockKnown && bodyColor) {
            bodyColor->AdoptBodyDefault(mat->GetColor("_BaseColor", Color::White()));
            stockKnown = true;
          }
        } else if (n == "glass") {
          auto* g = AddPart<Vehicle_CamPaint>(*r, k, PaintChannel::Glass);
          // The two flags are tested separately, so a pane can carry both or neither.
          g->isOnCam = Inside(o, "windscreen");
          g->isIcCam = Inside(o, "interior_");
        } else if (n == "rim") {
          AddPart<Vehicle_JantPaint>(*r, k, PaintChannel::Rim);
        } else if (n == "speaker") {
          AddPart<Vehicle_HoparlorPaint>(*r, k, PaintChannel::Speaker);
        } else if (n == "interior") {
          AddPart<Vehicle_IcPaint>(*r, k, PaintChannel::Interior);
        } else if (n == "plate") {
          // Plates are picked by material name, like the paint channels, and collected for the
          // single component added after the walk.
          auto* f = o.AddComponent<PlateFace>();
          f->renderer = r;
          f->materialSlot = k;
          faces.push_back(f);
        }
      }
    // Needs both the "hinge" extra and the exact name "boot" or "bonnet"; a hinge on another node
    // is passed over here.
    if (const NodeExtras* x = o.GetComponent<NodeExtras>();
        x && x->Has("hinge") && (o.name == "boot" || o.name == "bonnet")) {
      auto* h = o.AddComponent<PanelHinge>();
      h->openDegrees = x->GetFloat("openDegrees", h->openDegrees);
      // The axis is JSON text inside the extra, such as "[1, 0, 0]". Text that does not parse to
      // an array of three leaves the hinge's default axis.
      auto axis = nlohmann::json::parse(x->GetString("axis"), nullptr, false);
      if (axis.is_array() && axis.size() == 3)
        h->axis = {axis[0].get<float>(), axis[1].get<float>(), axis[2].get<float>()};
    }
  });
  // A body without plate slots gets no plate component at all.
  if (!faces.empty()) body.AddComponent<VehicleUpgrade_Plaka>()->faces = std::move(faces);
}

}  // namespace ravik
