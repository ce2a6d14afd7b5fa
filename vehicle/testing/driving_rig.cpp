/*
 * Builds a ready-to-drive scene and lets a key pass control between its vehicles. BuildDrivingRig
 * first makes sure settings can be loaded, then creates the managers, the vehicles, an optional
 * trailer and the camera, and lastly registers the saloon as the player's vehicle. BoxDress
 * supplies the drawing callbacks that vehicle and trailer building can use. The switcher sits on
 * the same object as the managers and finds the vehicles through the scene manager.
 */
#include "vehicle/testing/driving_rig.hpp"

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "vehicle/core/camera.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/car_models.hpp"
#include "vehicle/core/engine_sound.hpp"
#include "vehicle/core/scene_manager.hpp"
#include "vehicle/core/settings.hpp"
#include "vehicle/input/input_manager.hpp"
#include "vehicle/pardo/vehicle_controller.hpp"

namespace ravik {

namespace {
constexpr float kTyreWidth = 0.24f;  // of a wheel modelled at radius 1: scaled with it
std::shared_ptr<Material> Paint(Color c, float metallic, float smooth) { return Material::Lit(c, metallic, smooth); }
}  // namespace

VehicleDress BoxDress() {
  VehicleDress d;
  d.box = [](Object& part, Vec3 size, Color c) {
    auto* r = part.AddComponent<MeshRenderer>();
    // The rounding follows the thinnest side, so it fits flat parts too: a 1.7 by 0.7 by 3.0 box
    // gets 0.126.
    float round = std::min({size.x, size.y, size.z}) * 0.18f;
    r->mesh = Mesh::Create(Primitives::RoundedBox(size, round, 3));
    r->sharedMaterials = {Paint(c, 0.5f, 0.8f)};
  };
  d.wheel = [](Object& model) {
    // Static, so all wheels share one tyre and one rim material, while each box part gets a paint
    // of its own.
    static auto tyre = Paint(Color(0.03f, 0.03f, 0.03f), 0, 0.35f);
    static auto rim = Paint(Color(0.75f, 0.76f, 0.78f), 0.9f, 0.7f);
    Object* t = model.world().Create("Tyre", &model);
    t->transform().SetLocalRotation(Euler(0, 0, 90));
    auto* r = t->AddComponent<MeshRenderer>();
    // 0.24 / 0.33 is about 0.73 at radius 1; scaled down to a 0.33 wheel it is 0.24 again.
    r->mesh = Mesh::Create(Primitives::Cylinder(1, kTyreWidth / 0.33f, 20));
    r->sharedMaterials = {tyre};
    Object* h = model.world().Create("Rim", &model);
    h->transform().SetLocalRotation(Euler(0, 0, 90));
    auto* rr = h->AddComponent<MeshRenderer>();
    // Slightly wider than the tyre, so the rim's end faces stand proud instead of lying in the
    // same plane and flickering.
    rr->mesh = Mesh::Create(Primitives::Cylinder(0.62f, kTyreWidth / 0.33f + 0.05f, 12));
    rr->sharedMaterials = {rim};
  };
  return d;
}

DrivingRig BuildDrivingRig(World& world, Object* cameraObject, Vec3 carAt, Vec3 lorryAt, bool withTrailer,
                           const VehicleDress* dress) {
  DrivingRig rig;
  // The yard has no settings asset of its own: the built-in behaviours do.
  if (!Zelto_Settings::HasResourceLoader()) {
    auto defaults = Zelto_Settings::Defaults();
    // Installed before any component is added below, so settings looked up during creation find
    // it. Every path gets the same defaults, and a loader already present is kept.
    Zelto_Settings::SetResourceLoader([defaults](std::string_view) { return defaults; });
  }
  Object* hub = world.Create("Vehicles");
  rig.scene = hub->AddComponent<Zelto_SceneManager>();
  rig.input = hub->AddComponent<Zelto_InputManager>();
  hub->AddComponent<TestVehicleSwitcher>();
  rig.car = AssembleVehicle(world, CarModels::kStarter, carAt, Quat(1, 0, 0, 0), true, dress);
  rig.car->AddComponent<Zelto_EngineSound>();
  rig.lorry = AssembleVehicle(world, CarModels::kLorry, lorryAt, Quat(1, 0, 0, 0), true, dress);
  rig.lorry->AddComponent<Zelto_EngineSound>();
  if (withTrailer) {
    // The trailer stands uncoupled behind a third vehicle, 8 m to the saloon's -x side, so the
    // saloon starts without a load.
    Object* pickup = AssembleVehicle(world, 10, carAt + Vec3(-8, 0, 0), Quat(1, 0, 0, 0), false, dress);
    rig.trailer = SpawnTestTrailer(world, pickup, false, dress);
  }
  if (cameraObject) {
    rig.camera = cameraObject->AddComponent<Zelto_Camera>();
    // The callback keeps a Ref and tests it on each call, rather than relying on the raw pointer
    // staying valid.
    if (auto* cam = cameraObject->GetComponent<Camera>())
      rig.camera->onFieldOfView = [ref = Ref<Camera>(cam)](float fov) {
        if (Camera* c = ref.get()) c->fieldOfView = fov;
      };
    rig.scene->RegisterCamera(rig.camera);
  }
  rig.scene->RegisterPlayerVehicle(rig.car->GetComponent<Zelto_CarControllerV3>());
  return rig;
}

void TestVehicleSwitcher::Update() {
  Input* in = Input::Current();
  auto* sm = Zelto_SceneManager::Instance.get();
  if (!in || !sm || !in->GetKeyDown("v")) return;
  auto all = sm->Vehicles();
  if (all.empty()) return;
  // Index 0 also serves when the active vehicle is not in the list. Otherwise the choice wraps
  // round: with three vehicles, index 2 leads to (2 + 1) % 3 = 0.
  size_t next = 0;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == sm->activePlayerVehicle.get()) next = (i + 1) % all.size();
  auto* car = all[next];
  // The one handed over starts its engine, as a driver would on getting in.
  car->StartEngine(true);
  // A heavy vehicle carries both controllers, so its own engine needs starting as well; if it is
  // already running the call does nothing.
  if (auto* heavy = car->object().GetComponent<Pardo::VehiclePhysics2::VehicleController>()) heavy->StartEngine();
  sm->RegisterPlayerVehicle(car);
}

}  // namespace ravik
