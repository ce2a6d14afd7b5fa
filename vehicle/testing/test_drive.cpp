/*
 * Creates static ground and blocks to drive on, and a one-axle trailer placed to fit a given car.
 * The trailer is worked out backwards from the car: the tow ball fixes the root's position, and a
 * ray down to the ground fixes the wheel height. It is put together while inactive, then
 * activated, and only then coupled if asked.
 */
#include "vehicle/testing/test_drive.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/car_models.hpp"
#include "vehicle/core/trailer.hpp"
#include "vehicle/core/wheel_collider.hpp"
#include "vehicle/pardo/vehicle_controller.hpp"

namespace ravik {

namespace {
constexpr Color kTrailerColour{0.85f, 0.62f, 0.12f, 1};
}  // namespace

Object* BuildTestGround(World& world, float half, int cells, float rise) {
  std::vector<Vec3> v;
  std::vector<uint32_t> idx;
  // cells must be at least 1, since it divides here. The defaults give 3000 / 30 = 100 m squares
  // and 31 by 31 vertices.
  float step = 2 * half / float(cells);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x)
      v.push_back({-half + step * float(x), (-half + step * float(z)) * rise, -half + step * float(z)});
  // A row holds one vertex more than it has cells: with 30 cells, at(1, 1) is 31 + 1 = 32.
  auto at = [&](int x, int z) { return uint32_t(z * (cells + 1) + x); };
  // Two triangles per cell, both wound so that the cross product of their edges points up;
  // changing the order of one would turn its face down.
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x)
      idx.insert(idx.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
  Object* g = world.Create("TestGround");
  g->layer = kTestGroundLayer;
  g->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Make(std::move(v), std::move(idx)));
  return g;
}

// The position is the middle of the box, so a block 1 m high standing on ground at 0 needs
// center.y = 0.5.
Object* BuildTestBlock(World& world, const char* name, Vec3 center, Vec3 size, Quat rot) {
  Object* o = world.Create(name);
  o->layer = kTestGroundLayer;
  o->transform().SetPositionAndRotation(center, rot);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

Object* SpawnTestTrailer(World& world, Object* car, bool attach, const VehicleDress* dress) {
  auto* cc = car ? car->GetComponent<Zelto_CarControllerV3>() : nullptr;
  // Tested before anything is created, so a null car or one without the controller leaves no stray
  // objects in the world.
  if (!cc) return nullptr;
  constexpr Vec3 kBox{1.7f, 0.7f, 3.0f};
  constexpr float kRadius = 0.3f, kTravel = 0.15f, kDrawbar = 1.0f;
  Object* root = world.Create("Trailer");
  // Stays inactive until its parts are in place, so fields such as hitch and wheelModel are filled
  // before activation.
  root->SetActive(false);
  root->layer = kVehicleLayer;
  auto* tr = root->AddComponent<Zelto_TruckTrailer>();
  tr->hitch = {0, 0, kBox.z * 0.5f + kDrawbar};
  // Coupling on the tow ball, level with the car.
  Transform& ct = car->transform();
  Vec3 ball = ct.TransformPoint(cc->hitch);
  Quat rot = ct.rotation();
  // Puts the hitch point exactly on the ball. The hitch lies 1.5 + 1.0 = 2.5 m ahead of the root,
  // so with no rotation a ball at z = -2 puts the root at -4.5.
  root->transform().SetPositionAndRotation(ball - rot * tr->hitch, rot);
  auto* box = root->AddComponent<BoxCollider>();
  box->SetSize(kBox);
  box->SetCenter({0, 0.1f, 0});
  if (dress && dress->box) {
    Object* shell = world.Create("Shell", root);
    shell->transform().SetLocalPosition({0, 0.1f, 0});
    dress->box(*shell, kBox, kTrailerColour);
  }
  auto* body = root->AddComponent<Rigidbody>();
  body->SetMass(400);
  body->SetInterpolation(Interpolation::Interpolate);  // shown in step with the car
  // Wheels that stand on the ground below the tow ball.
  float wheelY = -0.1f;
  RaycastHit ground;
  // The ray tests the ground layer alone, and a miss keeps the -0.1 default. With the ball 0.45
  // above the ground, wheelY is -0.45 + 0.3 + 0.075 = -0.075: the wheel's radius plus half the
  // suspension travel above the ground.
  if (PhysicsWorld* pw = PhysicsWorld::Of(world);
      pw &&
      pw->Raycast(ball + Vec3(0, 0.5f, 0) - rot * tr->hitch, Vec3(0, -1, 0), ground, 5, LayerBit(kTestGroundLayer)))
    wheelY = ground.point.y - ball.y + kRadius + kTravel * 0.5f;
  for (int side : {-1, 1}) {
    Object* w = world.Create(side < 0 ? "Wheel_L" : "Wheel_R", root);
    w->layer = kVehicleLayer;
    w->transform().SetLocalPosition({side * 0.75f, wheelY, -0.3f});
    auto* wc = w->AddComponent<WheelCollider>();
    wc->radius = kRadius;
    wc->suspensionDistance = kTravel;
    wc->suspensionSpring = {20000, 2500, 0.5f};
    // Created even without a dress, so wheelModel below has an object to point to.
    Object* model = world.Create("Model", w);
    if (dress && dress->wheel) dress->wheel(*model);
    auto* zw = w->AddComponent<Zelto_WheelCollider>();
    zw->wheelModel = model;
    zw->wheelSize = kRadius;
  }
  root->SetActive(true);
  if (attach) tr->AttachTrailer(cc);
  return root;
}

}  // namespace ravik
