/*
 * Looks the player's car up afresh on each call, through the scene manager's activePlayerVehicle.
 * A missing manager, car or slot model gives nullptr, so callers must check the result.
 */
#include "game/modification/active_car.hpp"

#include "engine/core/object.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik {

Object* ActivePlayerCar() {
  Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
  if (!sm) return nullptr;
  Zelto_CarControllerV3* car = sm->activePlayerVehicle.get();
  return car ? &car->object() : nullptr;
}

NEW_RAVIK_Yeni_Modifiye_2* ActiveSlotModel() {
  Object* car = ActivePlayerCar();
  return car ? car->GetComponent<NEW_RAVIK_Yeni_Modifiye_2>() : nullptr;
}

}  // namespace ravik
