#include "scenes/map/map_car.hpp"

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "game/cabin/cabin_controls.hpp"
#include "game/flow/body_loader.hpp"
#include "game/flow/car_hub.hpp"
#include "game/modification/slot_model.hpp"
#include "scenes/car/car_object.hpp"
#include "vehicle/core/engine_sound.hpp"

namespace ravik::map {

Object* SpawnMapCar(World& world, int modelIndex, Vec3 pos, Quat rot) {
  SpawnedCar car = SpawnPlayerCar(world, modelIndex, pos, rot);
  if (!car.root) return nullptr;
  car.root->AddComponent<Zelto_EngineSound>();
  car.root->AddComponent<Zelto_CabinControls>();
  return car.root;
}

int ModelOf(const Object& car) {
  auto* m = car.GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  return m ? m->prevCarID : -1;
}

Event<>* BodyPlaced(Object& car, bool& alreadyPlaced) {
  auto* loader = car.GetComponent<NEW_RAVIK_CarSpriteLoader>();
  alreadyPlaced = loader && loader->instantiatedObject.get() && !loader->isLoading;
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
    size_t active = slots ? size_t(std::max(0, slots->aracIcModifiyeID)) : 0;
    if (active > 0 && active < hub->aracIcler_Ozel.size()) v.interiorActive = hub->aracIcler_Ozel[active].aracIc;
  }
  return v;
}

}  // namespace ravik::map
