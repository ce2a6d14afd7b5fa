#include "scenes/map/map_car.hpp"

#include <cstdio>
#include <string>

#include "engine/assets/content_file.hpp"
#include "engine/assets/model_objects.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "game/cabin/cabin_controls.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/engine_sound.hpp"
#include "vehicle/testing/test_drive.hpp"

namespace ravik::map {

namespace {

// Remembers which catalogue model a car was made as.
class MapCarModel : public Component {
 public:
  int model = -1;
};

std::string TemplateName(int model) {
  char name[16];
  std::snprintf(name, sizeof name, "car_%02d", model);
  return name;
}

// Shows option 0 of every slot, as a car with nothing bought wears.
void StockOptions(Object& o) {
  if (auto* extras = o.GetComponent<NodeExtras>()) {
    if (extras->Has("slot") && extras->Has("option") && extras->GetInt("option", 0) != 0) {
      o.SetActive(false);
      return;
    }
    // Far-off stand-ins: the renderer picks them by distance from their siblings.
  }
  for (Transform* c : o.transform().children()) StockOptions(c->object());
}

}  // namespace

Object* SpawnMapCar(World& world, ContentFile* content, int modelIndex, Vec3 pos, Quat rot) {
  VehicleDress bare;  // the physics body draws nothing: the content's body does
  bare.box = [](Object&, Vec3, Color) {};
  bare.wheel = [](Object&) {};
  Object* car = SpawnTestVehicle(world, modelIndex, pos, rot, /*engineRunning=*/false, &bare);
  if (!car) return nullptr;
  car->AddComponent<MapCarModel>()->model = modelIndex;
  car->AddComponent<Zelto_EngineSound>();
  car->AddComponent<Zelto_CabinControls>();
  auto body = content ? content->Template(TemplateName(modelIndex)) : nullptr;
  if (body) {
    Object* model = BuildModel(world, body, &car->transform());
    // The template's origin is on the ground under the car: put it where the wheels stand.
    float lift = car->transform().position().y - pos.y;
    model->transform().SetLocalPosition({0, -lift, 0});
    model->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    StockOptions(*model);
    if (auto* cc = car->GetComponent<Zelto_CarControllerV3>()) {
      if (Transform* hood = model->transform().FindDeep("HoodCamera")) cc->hoodCam = &hood->object();
      // The cockpit's wheel turns with the steering.
      if (Transform* interior = model->transform().FindDeep("interior_0"))
        if (Transform* wheel = interior->FindDeep("steering_wheel")) {
          cc->SteeringWheel = &wheel->object();
          cc->orgSteeringWheelRot = wheel->localRotation();
        }
    }
  }
  return car;
}

int ModelOf(const Object& car) {
  auto* m = car.GetComponent<MapCarModel>();
  return m ? m->model : -1;
}

CarCabinView DescribeCar(Object& car) {
  CarCabinView v;
  if (Transform* interior = car.transform().FindDeep("interior_0")) v.FPS_IC_IYI.push_back(&interior->object());
  if (Transform* out = car.transform().FindDeep("FPS_SPAWN_POS")) v.FPS_SPAWN_POS = &out->object();
  if (Transform* l = car.transform().FindDeep("mirror_L")) v.solAyna = &l->object();
  if (Transform* r = car.transform().FindDeep("mirror_R")) v.sagAyna = &r->object();
  return v;
}

}  // namespace ravik::map
