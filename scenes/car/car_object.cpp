/*
 * Builds a car in two stages. BuildCar assembles the root and keeps it inactive while it adds the
 * cabin, loader, slot, hub and paint components and points them at one another, then activates it
 * once the wiring is done. The visible body comes separately: the loader places it under a mount
 * object and calls the binder, which hands it to BindCarBody. Callbacks that run after BuildCar
 * returns hold Ref handles and check them, since the car may have been destroyed in the meantime.
 */
#include "scenes/car/car_object.hpp"
#include "scenes/car/wheel_kit.hpp"

#include "engine/assets/model_objects.hpp"
#include "engine/audio/audio_source.hpp"
#include "vehicle/core/settings.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/cabin/cabin_audio.hpp"
#include "vehicle/core/damage.hpp"
#include "game/cabin/dash_lights.hpp"
#include "vehicle/core/dashboard_dials.hpp"
#include "vehicle/pardo/vehicle_controller.hpp"
#include "game/cabin/driver_hands.hpp"
#include "game/cabin/driver_ik.hpp"
#include "game/cabin/heavy_cabin.hpp"
#include "game/cabin/engine_shake.hpp"
#include "game/flow/body_loader.hpp"
#include "game/flow/car_hub.hpp"
#include "game/flow/content_manager.hpp"
#include "game/modification/paint.hpp"
#include "game/modification/plates.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/customization.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/car_models.hpp"
#include "vehicle/core/wheel_collider.hpp"
#include "vehicle/core/vehicle_assembly.hpp"

namespace ravik {

namespace {
constexpr float kLift = 0.02f;    // the physics root stands this much above its rest height
constexpr float kReachSpeed = 8;  // share of the way a second the driver's hand reaches with

// The cabin's sounds, by the content's names; a coach is the bus kind.
void DressSounds(Zelto_CarControllerV3& c, const CarModel& m) {
  // The kind chosen here is read again in BuildCar, where carType decides whether a second-model
  // car gets its air brake component, so this must run before that test.
  const bool bus = m.kind == BodyKind::Coach;
  c.carType = bus ? Zelto_CarControllerV3::CarType::otobus : Zelto_CarControllerV3::CarType::araba;
  c.engineStartClip = "engine_start";
  c.engineStartMarsClip = "starter_loop";
  c.CamAcmaSoundClip = "window_motor_loop";
  c.HornClip = bus ? "horn_lorry_loop" : "horn_car_loop";
  if (bus) c.airbrakeClip = {"air_brake_1", "air_brake_2", "air_brake_3"};
  // The controller made its sources when it woke, before it had these names.
  auto fill = [](Ref<AudioSource>& source, const std::string& name) {
    // Only a live source that has no clip yet is filled, so a clip set earlier is kept.
    if (AudioSource* s = source.get(); s && !s->clip) s->clip = Zelto_Settings::ResolveClip(name);
  };
  fill(c.engineStartMarsSound, c.engineStartMarsClip);
  fill(c.CamAcmaSound, c.CamAcmaSoundClip);
  fill(c.HornSound, c.HornClip);
  // The list can be empty, and front() on an empty vector is undefined. The source starts with the
  // first clip of the list.
  if (!c.airbrakeClip.empty()) fill(c.airbrakeSound, c.airbrakeClip.front());
}
}  // namespace

namespace {
// Rear-glass stickers are templates of the content file.
Object* SpawnContentTemplate(const std::string& name, Transform* parent) {
  // Gives null when there is no content manager, no template of that name or no current world, so
  // a caller must expect no object back.
  NEW_RAVIK_CarBundleManager* content = NEW_RAVIK_CarBundleManager::Instance.get();
  auto tpl = content ? content->GetPrefab(name) : nullptr;
  return tpl && World::Current() ? BuildModel(*World::Current(), tpl, parent) : nullptr;
}
}  // namespace

SpawnedCar BuildCar(World& world, int modelIndex, Vec3 pos, Quat rot, bool remoteCopy) {
  // The hook is static and shared by every car; one that is already installed is left in place.
  if (!NEW_RAVIK_Yeni_Modifiye_2::spawnTemplate) NEW_RAVIK_Yeni_Modifiye_2::spawnTemplate = SpawnContentTemplate;
  const int count = static_cast<int>(CarModels::All().size());
  // With a catalogue of 5 models, both -1 and 5 are logged and become 0. The corrected index is
  // the one used below for the template name and the slot model's car id.
  if (modelIndex < 0 || modelIndex >= count) {
    Log::Warn(Cat("Car model ", modelIndex, " is not in the catalogue of ", count, "; using model 0"));
    modelIndex = 0;
  }
  const CarModel& m = CarModels::Get(modelIndex);
  SpawnedCar car;
  car.root = AssembleVehicle(world, modelIndex, pos, rot, false);
  car.root->SetActive(false);  // every field is set before the components wake
  car.controller = car.root->GetComponent<Zelto_CarControllerV3>();
  if (car.controller) DressSounds(*car.controller, m);
  car.root->AddComponent<NEW_RAVIK_MotorTitreme>();
  // The cabin: cluster lamps and dials, the driver's hands and reaches.
  car.root->AddComponent<NEW_RAVIK_dashLight>();
  // Kept in a local because the readings callback, the slot model and the hub all need this same
  // component.
  auto* dials = car.root->AddComponent<Zelto_DashboardObjects>();
  car.root->AddComponent<NEW_RAVIK_Player_IKController>()->moveSpeed = kReachSpeed;
  car.root->AddComponent<Zelto_DriverHands>();
  car.root->AddComponent<NEW_RAVIK_InsideVehicle>();
  car.root->AddComponent<VehicleDamageSystemFixed>();
  if (m.secondModel) {
    car.root->AddComponent<Pardo_Dahs_UI>();
    car.root->AddComponent<Vehicle_Pardo_Light>();
    // The cluster's fuel and heat needles read that model's own drivetrain.
    dials->secondModelReadings = [root = Ref<Object>(car.root), carTank = car.controller
                                                                              ? car.controller->fuelTankCapacity
                                                                              : 0.f](float& tank, float& heat) {
      // The callback holds a Ref to the root and looks the drivetrain up at each call, so it copes
      // with a car that is gone. carTank, however, is copied while building: a later change to the
      // controller's tank capacity does not reach it.
      Object* o = root.get();
      auto* heavy = o ? o->GetComponent<Pardo::VehiclePhysics2::VehicleController>() : nullptr;
      // False means no reading was made, and tank and heat keep the values the caller passed in.
      if (!heavy) return false;
      const float capacity = heavy->powertrain.tuning.fuelTankCapacity;
      // Rescales the fuel from the drivetrain's tank to the controller's. With 30 left of 120 and
      // a carTank of 60, the result is 30 / 120 * 60 = 15. A capacity of zero reads as empty
      // instead of dividing by it.
      tank = capacity > 0 ? heavy->powertrain.state.fuelTank / capacity * carTank : 0.f;
      heat = heavy->powertrain.state.engineHeat;
      return true;
    };
    if (car.controller && car.controller->carType == Zelto_CarControllerV3::CarType::otobus)
      car.root->AddComponent<Zelto_AirBrake>()->airbrakeClip = car.controller->airbrakeClip;
  }

  // The body's origin is on the ground; the physics root rides above it.
  Object* mount = world.Create("BodyMount", car.root);
  // Lowers the mount by the root's ride height. A wheel radius of 0.4 and a suspension distance of
  // 0.2 give 0.4 + 0.1 + 0.02, so the mount sits at y = -0.52 and the body's origin meets the
  // ground.
  mount->transform().SetLocalPosition({0, -(m.wheelRadius + m.suspensionDistance * 0.5f + kLift), 0});

  car.loader = car.root->AddComponent<NEW_RAVIK_CarSpriteLoader>();
  car.loader->spriteName = CarModels::TemplateName(modelIndex);
  car.loader->spawnPos = mount;
  // The binder runs when the body is placed, which may be after the car was destroyed; through the
  // Ref it then does nothing.
  Ref<Object> rootRef = car.root;
  car.loader->binder = [rootRef](Object& body) {
    if (Object* r = rootRef.get()) BindCarBody(body, *r);
  };

  car.slots = car.root->AddComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  car.slots->carLoader = car.loader;
  car.slots->prevCarID = modelIndex;
  car.slots->_controller = car.controller;
  // Must agree with the hub's controllType below: both are chosen from m.secondModel, here as a
  // number and there as an enum.
  car.slots->controllType = m.secondModel ? 1 : 0;
  car.slots->remoteCopy = remoteCopy;
  car.slots->zeltoVisual = dials;
  if (car.controller) car.controller->yeniModifiye = car.slots;  // the tuning record's key, the camera's interior

  car.hub = car.root->AddComponent<AllCars_Player>();
  car.hub->controllType = m.secondModel ? AllCars_Player::ControllType::Pardo : AllCars_Player::ControllType::Zelto;
  car.hub->yeniModifiye = car.slots;
  car.hub->carController = car.controller;
  car.hub->zeltoVisual = dials;
  if (auto* rb = car.root->GetComponent<Rigidbody>()) car.hub->rigid.push_back(rb);
  if (car.controller) {
    // Wheels and anchors are paired by position, front left, front right, rear left, rear right,
    // so both arrays must keep the same order. A missing wheel leaves its anchor unset.
    Zelto_WheelCollider* wheels[] = {
        car.controller->FrontLeftWheelCollider.get(), car.controller->FrontRightWheelCollider.get(),
        car.controller->RearLeftWheelCollider.get(), car.controller->RearRightWheelCollider.get()};
    Ref<Object>* anchors[] = {&car.hub->FL, &car.hub->FR, &car.hub->RL, &car.hub->RR};
    for (int i = 0; i < 4; ++i)
      if (wheels[i]) *anchors[i] = wheels[i]->wheelModel;
  }
  // Paint: one source and one manager for each channel, and the plates.
  auto* body = car.root->AddComponent<NEW_RAVIK_BodyColor>();
  auto* glass = car.root->AddComponent<NEW_RAVIK_CamColor>();
  // The body and glass colours refer to each other, so both components have to exist before either
  // link is made.
  body->camBoya = glass;
  glass->colorUygula = body;
  // Sources and managers are matched by index in the loop below. A new channel needs an entry at
  // the same place in both arrays and a higher loop bound; a swapped entry would tie a source to
  // another channel's manager.
  PaintSource* sources[] = {body, glass, car.root->AddComponent<NEW_RAVIK_HoparlorBoya>(),
                            car.root->AddComponent<NEW_RAVIK_JantColor>(), car.root->AddComponent<ic_boya>()};
  PaintManager* managers[] = {
      car.root->AddComponent<BD_VehicleUpgrade_PaintManager>(), car.root->AddComponent<Vehicle_CamPaintManager>(),
      car.root->AddComponent<Vehicle_HoparlorPaintManager>(), car.root->AddComponent<Vehicle_JantPaintManager>(),
      car.root->AddComponent<Vehicle_IcPaintManager>()};
  for (int i = 0; i < 5; ++i) {
    managers[i]->source = sources[i];
    sources[i]->paintManager = managers[i];
  }
  car.root->AddComponent<NEW_RAVIK_Plaka>()->remoteCopy = remoteCopy;
  // The copy's tuning, once its keys are its own.
  if (!remoteCopy && car.controller) {
    // A remote copy never gets this handler, so the stored looks and stats of the local player are
    // not put on someone else's car.
    Ref<Zelto_CarControllerV3> ctl = car.controller;
    car.slots->OnDressed.Connect(car.slots, [ctl] {
      if (auto* c = ctl.get()) {
        // The looks come first because they may change the wheels, and the stats loaded next
        // include a wheel size that belongs to the fitted wheel.
        car::WearStoredLooks(*c);
        Zelto_Customization::LoadStats(c);
      }
    });
  }
  car.root->AddComponent<CarBodyStart>()->loader = car.loader;
  // Components wake from here on. A field they read on waking has to be set above this line.
  car.root->SetActive(true);
  return car;
}

SpawnedCar SpawnPlayerCar(World& world, int modelIndex, Vec3 pos, Quat rot) {
  SpawnedCar car = BuildCar(world, modelIndex, pos, rot, false);
  // The root is already active here, so a component that looks at the name while waking inside
  // BuildCar does not see "PlayerCar" yet.
  car.root->name = "PlayerCar";
  return car;
}

}  // namespace ravik
