/*
 * Spawns the drivable cars of the map and translates between a car object and what the driving
 * scene asks about it. SpawnMapCar adds engine sound, cabin controls and the hidden job props to a
 * spawned car; the other functions read components from a finished car and fall back to -1,
 * nullptr or a default view when one is missing.
 */
#include "scenes/map/map_car.hpp"

#include "engine/core/object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "vehicle/core/car_models.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "game/cabin/cabin_controls.hpp"
#include "game/flow/body_loader.hpp"
#include "game/flow/car_hub.hpp"
#include "game/modification/slot_model.hpp"
#include "scenes/car/car_object.hpp"
#include "vehicle/core/engine_sound.hpp"

namespace ravik::map {

namespace {

constexpr float kSignAboveRoof = 0.14f;  // m

// The jobs know the car by its colliders' tags (the body "FM", the cabin
// "Car") and show a taxi sign or a load on its roof while one runs.
void DressForJobs(SpawnedCar& car) {
  car.root->tag = "FM";
  if (Transform* cabin = car.root->transform().Find("Cabin")) cabin->object().tag = "Car";
  // The tags are set on any car, but the roof props need the hub to hold them and the slots to
  // tell the model.
  if (!car.hub || !car.slots) return;
  const CarModel& m = CarModels::Get(car.slots->prevCarID);
  // Heights are measured from the car's root. With a wheel radius of 0.35, suspension travel of
  // 0.2 and a body 1.5 high, ground is -0.45, the roof 1.05 and the sign sits at 1.19.
  float ground = -(m.wheelRadius + m.suspensionDistance * 0.5f);
  float roof = ground + m.bodySize().y;
  Object* sign = car.root->world().Create("TaxiSign", car.root);
  sign->transform().SetLocalPosition({0, roof + kSignAboveRoof, -0.1f});
  auto* r = sign->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Create(Primitives::RoundedBox({0.62f, 0.22f, 0.26f}, 0.05f));
  auto lit = Material::Create("Emissive");
  lit->SetColor("_BaseColor", Color(1, 0.78f, 0.1f));
  r->sharedMaterials = {lit};
  sign->SetActive(false);
  car.hub->taksiGorevObje = sign;
  Object* load = car.root->world().Create("CargoLoad", car.root);
  load->transform().SetLocalPosition({0, roof + 0.3f, -0.3f});
  auto* lr = load->AddComponent<MeshRenderer>();
  // The load takes 70% of the body width, at most 1.2 m: a 1.6 m body gives 1.12, a 2 m body the
  // full 1.2.
  lr->mesh = Mesh::Create(Primitives::RoundedBox({std::min(1.2f, m.bodySize().x * 0.7f), 0.5f, 1.4f}, 0.04f));
  auto crate = Material::Create("Standard");
  crate->SetColor("_BaseColor", Color(0.62f, 0.45f, 0.25f));
  lr->sharedMaterials = {crate};
  load->SetActive(false);
  car.hub->KargoGorevObje = load;
}

}  // namespace

Object* SpawnMapCar(World& world, int modelIndex, Vec3 pos, Quat rot) {
  SpawnedCar car = SpawnPlayerCar(world, modelIndex, pos, rot);
  if (!car.root) return nullptr;
  car.root->AddComponent<Zelto_EngineSound>();
  car.root->AddComponent<Zelto_CabinControls>();
  DressForJobs(car);
  return car.root;
}

int ModelOf(const Object& car) {
  auto* m = car.GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  return m ? m->prevCarID : -1;
}

Event<>* BodyPlaced(Object& car, bool& alreadyPlaced) {
  auto* loader = car.GetComponent<NEW_RAVIK_CarSpriteLoader>();
  // An object that exists while a load is still running does not count as placed, so the caller
  // waits for the event.
  alreadyPlaced = loader && loader->instantiatedObject.get() && !loader->isLoading;
  // The event belongs to the loader component, so the pointer must not be kept after the car is
  // destroyed.
  return loader ? &loader->OnBundleLoadComplete : nullptr;
}

CarCabinView DescribeCar(Object& car) {
  CarCabinView v;
  auto* hub = car.GetComponent<AllCars_Player>();
  if (!hub) return v;
  v.TPS_CAM_IC = hub->TPS_CAM_IC;
  v.FPS_IC_IYI = hub->FPS_IC_IYI;
  v.FPS_IC_KOTU = hub->FPS_IC_KOTU;
  v.surenKarakter = hub->surenKarakter;
  v.Aynalar = hub->Aynalar;
  v.surenAyak = hub->surenAyak;
  v.arabadakiKarakter = hub->arabadakiKarakter;
  v.FPS_KARAKTER = hub->FPS_KARAKTER;
  v.FPS_SPAWN_POS = hub->FPS_SPAWN_POS;
  v.solAyna = hub->solAyna;
  v.sagAyna = hub->sagAyna;
  v.isSurucEl = hub->isSurucEl;
  if (!hub->aracIcler_Ozel.empty()) {
    const auto& base = hub->aracIcler_Ozel[0];
    v.interiorBase = base.aracIc;
    v.aynaKonumSol = base.aynaKonumSol;
    v.aynaKonumSag = base.aynaKonumSag;
    auto* slots = hub->yeniModifiye.get();
    // Entry 0 is the base interior and supplies the mirror positions. With three entries, ID 2
    // sets interiorActive to entry 2, while -1, 0 or 3 leave it at its default.
    size_t active = slots ? size_t(std::max(0, slots->aracIcModifiyeID)) : 0;
    if (active > 0 && active < hub->aracIcler_Ozel.size()) v.interiorActive = hub->aracIcler_Ozel[active].aracIc;
  }
  return v;
}

}  // namespace ravik::map
