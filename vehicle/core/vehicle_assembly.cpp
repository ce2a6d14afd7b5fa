/*
 * Builds a complete vehicle from a car model's figures: body and cabin colliders, rigid body,
 * wheels, controller and, if a dress is given, its visible parts. The root stays inactive while
 * parts are added and is activated only at the end, so components wake with their settings in
 * place. One list of wheel mounts drives everything about the wheels, and its order decides which
 * wheel lands in which controller slot. Models marked secondModel get a further controller that
 * does the driving.
 */
#include "vehicle/core/vehicle_assembly.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/car_models.hpp"
#include "vehicle/core/wheel_collider.hpp"
#include "vehicle/pardo/vehicle_controller.hpp"

namespace ravik {

namespace {
constexpr float kBodyClearance = 0.12f;  // the body's floor above the wheel mounts' line, below
constexpr Color kBodyColour{0.55f, 0.08f, 0.08f, 1};
constexpr Color kCabinColour{0.12f, 0.14f, 0.18f, 1};
constexpr Color kHeavyColour{0.85f, 0.62f, 0.12f, 1};
}  // namespace

Object* AssembleVehicle(World& world, int modelIndex, Vec3 pos, Quat rot, bool engineRunning,
                        const VehicleDress* dress) {
  const CarModel& m = CarModels::Get(modelIndex);
  Object* root = world.Create(Cat("Vehicle ", m.index, " ", m.name));
  root->SetActive(false);  // everything is set before the components wake
  root->layer = kVehicleLayer;
  // Wheels hang to the target point of their travel: the root stands this
  // high above the ground.
  float rest = m.wheelRadius + m.suspensionDistance * 0.5f;
  // The lift follows the vehicle's own up direction, so pos is the ground point even on a slope.
  // With a 0.35 m wheel and 0.2 m of travel the root stands 0.35 + 0.1 + 0.02 = 0.47 m above it.
  root->transform().SetPositionAndRotation(pos + rot * Vec3(0, rest + 0.02f, 0), rot);

  // Relative to the root, which is level with the wheel mounts: a 0.35 m wheel gives -0.35 + 0.12
  // + 0.1 = -0.13.
  float floorY = -m.wheelRadius + kBodyClearance + 0.1f;
  float lowerH = m.bodySize().y * 0.5f;
  // A little narrower than the tyres' outer edges, so the wheels show.
  float width = std::min(m.bodySize().x, m.track() + 0.05f);
  auto* lower = root->AddComponent<BoxCollider>();
  lower->SetSize({width, lowerH, m.bodySize().z});
  lower->SetCenter({0, floorY + lowerH * 0.5f, m.bodyCentreZ()});
  Object* cabin = world.Create("Cabin", root);
  cabin->layer = kVehicleLayer;
  float cabinH = m.bodySize().y - lowerH;
  // The cabin is short on a second model with several rear axles, nearly full length on one with a
  // single rear axle, and 55% of the body otherwise.
  float cabinL = m.secondModel ? m.bodySize().z * (m.rearAxles > 1 ? 0.28f : 0.95f) : m.bodySize().z * 0.55f;
  // For an 8 m body with several rear axles the cabin is 2.24 m long and centred 2.72 m ahead of
  // the middle, so its front at 3.84 m stays within the body's 4 m.
  float cabinZ = m.bodyCentreZ() + (m.secondModel && m.rearAxles > 1 ? m.bodySize().z * 0.34f : -m.bodySize().z * 0.04f);
  cabin->transform().SetLocalPosition({0, floorY + lowerH + cabinH * 0.5f, cabinZ});
  cabin->AddComponent<BoxCollider>()->SetSize({width * 0.92f, cabinH, cabinL});
  if (dress && dress->box) {
    Object* shell = world.Create("Shell", root);
    // Repeats the lower collider's centre and size, so that the dressed box and the collision box
    // coincide.
    shell->transform().SetLocalPosition({0, floorY + lowerH * 0.5f, m.bodyCentreZ()});
    dress->box(*shell, {width, lowerH, m.bodySize().z}, m.secondModel ? kHeavyColour : kBodyColour);
    dress->box(*cabin, {width * 0.92f, cabinH, cabinL}, kCabinColour);
  }

  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetMass(m.mass);

  struct Mount {
    Vec3 at;
    Axle axle;
    int side;
  };
  std::vector<Mount> mounts;
  float halfTrack = m.track() * 0.5f, halfBase = m.wheelbase * 0.5f;
  // The first four mounts must stay in the order front left, front right, rear left, rear right:
  // the names and the controller's slots below pick them by position.
  mounts.push_back({{-halfTrack, 0, halfBase}, Axle::Front, -1});
  mounts.push_back({{halfTrack, 0, halfBase}, Axle::Front, 1});
  mounts.push_back({{-halfTrack, 0, -halfBase}, Axle::Rear, -1});
  mounts.push_back({{halfTrack, 0, -halfBase}, Axle::Rear, 1});
  for (int extra = 1; extra < m.rearAxles; ++extra) {
    // Each further axle sits 1.35 m behind the last; with a 4 m wheelbase the rear axles are at
    // -2, -3.35 and -4.7.
    float z = -halfBase - 1.35f * float(extra);
    mounts.push_back({{-halfTrack, 0, z}, Axle::Rear, -1});
    mounts.push_back({{halfTrack, 0, z}, Axle::Rear, 1});
  }
  std::vector<Zelto_WheelCollider*> zwheels;
  std::vector<DriveWheel> driveWheels;
  const char* names[] = {"FL", "FR", "RL", "RR"};
  for (size_t i = 0; i < mounts.size(); ++i) {
    Object* w = world.Create(i < 4 ? Cat("Wheel_", names[i]) : Cat("Wheel_R", i), root);
    w->layer = kVehicleLayer;
    w->transform().SetLocalPosition(mounts[i].at);
    auto* wc = w->AddComponent<WheelCollider>();
    wc->radius = m.wheelRadius;
    wc->suspensionDistance = m.suspensionDistance;
    wc->suspensionSpring = {m.spring, m.damper, 0.5f};
    wc->mass = m.secondModel ? 120 : 20;
    wc->forwardFriction = {0.15f, 1.0f, 0.6f, 0.75f, 1};
    wc->sidewaysFriction = {0.15f, 1.0f, 0.5f, 0.8f, 1};
    Object* model = world.Create("Model", w);
    // Hung at half the travel, matching the 0.5 spring target above and the rest height used to
    // place the root.
    model->transform().SetLocalPosition({0, -m.suspensionDistance * 0.5f, 0});
    if (dress && dress->wheel) dress->wheel(*model);
    auto* zw = w->AddComponent<Zelto_WheelCollider>();
    zw->wheelModel = model;
    zw->wheelSize = m.wheelRadius;
    zw->defaultWheelSize = m.wheelRadius;
    zwheels.push_back(zw);
    driveWheels.push_back(
        {wc, mounts[i].axle, mounts[i].side, mounts[i].axle == Axle::Front, mounts[i].axle == Axle::Rear});
  }

  auto* cc = root->AddComponent<Zelto_CarControllerV3>();
  cc->FrontLeftWheelCollider = zwheels[0];
  cc->FrontRightWheelCollider = zwheels[1];
  cc->RearLeftWheelCollider = zwheels[2];
  cc->RearRightWheelCollider = zwheels[3];
  for (size_t i = 4; i < zwheels.size(); ++i) cc->ExtraRearWheelsCollider.push_back(zwheels[i]);
  ApplyModelTuning(m, *cc);
  // Set after ApplyModelTuning so that this value stands whatever the tuning writes.
  cc->centerOfMassOffset = {0, m.comHeight, 0};
  // The tow ball lies 0.25 m behind the body's rear face, at floor height.
  cc->hitch = {0, floorY, m.bodyCentreZ() - m.bodySize().z * 0.5f - 0.25f};
  if (m.secondModel) {
    // The second model drives; the car controller stays for the registry and camera.
    cc->Vehicle = false;
    auto* vc = root->AddComponent<Pardo::VehiclePhysics2::VehicleController>();
    ApplyModelTuning(m, vc->powertrain.tuning);
    vc->centerOfMassOffset = {0, m.comHeight, 0};
    vc->wheels = driveWheels;
    if (m.rearAxles > 1)
      vc->powertrain.transmission.transmissionType = Pardo::VehiclePhysics2::Transmission::TransmissionType::Automatic;
    root->SetActive(true);
    // This engine is started by a call after activation, whereas the plain car gets a flag that
    // has to be set before its components wake.
    if (engineRunning) vc->StartEngine();
    return root;
  }
  cc->runEngineAtAwake = engineRunning;
  root->SetActive(true);
  return root;
}

}  // namespace ravik
