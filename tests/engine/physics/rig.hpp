// Test scenery: mesh ground, boxes and a four-wheeled rig on WheelColliders.
#pragma once

#include <memory>

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace ravik::test {

// A world whose time moves only when a test calls Frame(), with physics attached. Scenery made
// here belongs to the world; the helpers hand out plain pointers.
struct PhysicsFixture {
  World world{std::make_unique<ManualClock>()};
  // Declared after world because it is built from it, and so destroyed before it.
  PhysicsWorld physics{world};

  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest frame, so 0.3 s gives 15 even if the division comes out
    // just under. Less than 0.01 s runs no frame.
    int frames = static_cast<int>(s / 0.02f + 0.5f);
    for (int i = 0; i < frames; ++i) world.Frame(0.02);
  }

  // A square of triangles, `half` metres each way, rising `rise` per metre of z.
  Object* Ground(float half = 200, float rise = 0, int cells = 20) {
    std::vector<Vec3> v;
    std::vector<uint32_t> idx;
    // With the defaults, 2 * 200 / 20 = 20 m a cell.
    float step = 2 * half / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z)
      for (int x = 0; x <= cells; ++x) {
        float px = -half + step * static_cast<float>(x), pz = -half + step * static_cast<float>(z);
        v.push_back({px, pz * rise, pz});
      }
    // Vertices are stored row by row along x, cells + 1 to a row: with 20 cells, at(1, 2) is 2 *
    // 21 + 1 = 43.
    auto at = [&](int x, int z) { return static_cast<uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
      for (int x = 0; x < cells; ++x) {
        // Two triangles share the cell's diagonal. Both are wound so that the cross product of
        // their edges points up.
        idx.insert(idx.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
      }
    Object* g = world.Create("Ground");
    g->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Make(std::move(v), std::move(idx)));
    return g;
  }

  // Without a mass there is no Rigidbody: the box is fixed scenery, or a part of a body it is
  // later parented to.
  Object* Box(const char* name, Vec3 pos, Vec3 size, float mass = 0) {
    Object* o = world.Create(name);
    o->transform().SetPosition(pos);
    o->AddComponent<BoxCollider>()->SetSize(size);
    if (mass > 0) o->AddComponent<Rigidbody>()->SetMass(mass);
    return o;
  }

  struct Rig {
    Object* root = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};
    void Drive(float motor, float brake) {
      // Torques stay set until the next call, so one call drives the rig for any number of frames.
      for (auto* w : wheels) {
        w->motorTorque = motor;
        w->brakeTorque = brake;
      }
    }
    // Signed speed along the nose: negative when rolling backwards.
    float forwardSpeed() const { return glm::dot(body->velocity(), body->rotation() * Vec3Forward); }
  };

  // A saloon-sized body on four wheels, facing +z, wheels just touching.
  Rig Car(Vec3 pos, Quat rot = Quat(1, 0, 0, 0)) {
    Rig r;
    r.root = world.Create("Car");
    r.root->transform().SetPositionAndRotation(pos, rot);
    auto* shell = r.root->AddComponent<BoxCollider>();
    shell->SetSize({1.8f, 0.6f, 4.2f});
    shell->SetCenter({0, 0.1f, 0});
    Object* roof = world.Create("Roof", r.root);  // a second shape: the body is a compound
    roof->transform().SetLocalPosition({0, 0.65f, -0.2f});
    roof->AddComponent<BoxCollider>()->SetSize({1.6f, 0.5f, 2.2f});
    r.body = r.root->AddComponent<Rigidbody>();
    r.body->SetMass(1200);
    r.body->SetCenterOfMass({0, -0.1f, 0});
    // Front pair first, then the rear, with negative x leading in each. Tests rely on wheels[0]
    // being a front wheel.
    const Vec3 at[4] = {{-0.8f, -0.1f, 1.3f}, {0.8f, -0.1f, 1.3f}, {-0.8f, -0.1f, -1.3f}, {0.8f, -0.1f, -1.3f}};
    for (int i = 0; i < 4; ++i) {
      Object* w = world.Create("Wheel", r.root);
      w->transform().SetLocalPosition(at[i]);
      auto* wc = w->AddComponent<WheelCollider>();
      wc->radius = 0.33f;
      wc->suspensionDistance = 0.2f;
      r.wheels[i] = wc;
    }
    return r;
  }
};

}  // namespace ravik::test
