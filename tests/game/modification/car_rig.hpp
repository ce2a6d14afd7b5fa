// A car root and a small body made in code, for the slot model's tests: a
// few slots of each kind of mechanism, three options each, and a placement
// whose completion event the test raises.
#pragma once

#include <memory>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/store/prefs.hpp"
#include "game/modification/body_placement.hpp"
#include "game/modification/customize_loader.hpp"
#include "game/modification/interior_variant.hpp"
#include "game/modification/slot_model.hpp"

namespace ravik::test {

using M = NEW_RAVIK_Yeni_Modifiye_2;
inline constexpr int kOptions = 3;

struct CarRig {
  Object* root = nullptr;
  M* slots = nullptr;
  CarBodyPlacement* placement = nullptr;
  Object* body = nullptr;
  M* bodySlots = nullptr;
  std::vector<TexturePtr> coverLooks;
  Ref<MeshRenderer> seatCover;
};

inline CarRig MakeCar(World& world, int model, bool remote = false) {
  CarRig c;
  c.root = world.Create("Car");
  c.root->SetActive(false);  // the fields are set before the components wake
  c.placement = c.root->AddComponent<CarBodyPlacement>();
  c.slots = c.root->AddComponent<M>();
  c.slots->remoteCopy = remote;
  c.slots->carLoader = c.placement;
  c.slots->prevCarID = model;
  c.root->SetActive(true);
  return c;
}

template <class R>
void Options(World& world, Object* parent, std::vector<R>& list, const char* name) {
  list.resize(kOptions);
  for (int i = 0; i < kOptions; ++i) {
    // Option 0 is "none": an empty node, as the content makes it.
    Object* o = world.Create(std::string(name) + "_" + std::to_string(i), parent);
    list[static_cast<size_t>(i)].items.push_back(o);
    if (i > 0) list[static_cast<size_t>(i)].items.push_back(world.Create("part", o));
  }
}

// Places a body whose own slot model carries the option lists.
inline void PlaceBody(World& world, CarRig& c) {
  c.body = world.Create("body", c.root);
  c.bodySlots = c.body->AddComponent<M>();
  Options(world, c.body, c.bodySlots->onTampon, "onTampon");
  Options(world, c.body, c.bodySlots->spoiler, "spoiler");
  Options(world, c.body, c.bodySlots->jant, "jant");
  Options(world, c.body, c.bodySlots->aracIcModifiye, "interior");
  auto* seat = world.Create("seat", c.body)->AddComponent<MeshRenderer>();
  seat->sharedMaterials = {Material::Create()};
  c.seatCover = seat;
  c.bodySlots->koltukOrtuGoruntu.resize(kOptions);
  for (int i = 0; i < kOptions; ++i) {
    c.coverLooks.push_back(Texture::Create(2, 2, Color(0.1f * float(i), 0.2f, 0.3f, 1)));
    auto& look = c.bodySlots->koltukOrtuGoruntu[static_cast<size_t>(i)];
    look.modelMesh = {seat};
    look.modelIndex = {0};
    look.modelSkin = {c.coverLooks.back()};
  }
  auto* loader = c.body->AddComponent<NEW_RAVIK_CustomizeLoader>();
  loader->Parent_Modifiye = c.bodySlots;
  c.placement->instantiatedObject = c.body;
  c.placement->OnBundleLoadComplete();
}

// Runs the world on a virtual clock at `fps` for `seconds` of game time.
inline void Play(World& world, double fps, double seconds) {
  const int frames = static_cast<int>(seconds * fps + 0.5);
  for (int i = 0; i < frames; ++i) world.Frame(1.0 / fps);
}

}  // namespace ravik::test
