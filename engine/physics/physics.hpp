// Everything engine/physics offers, in one include.
//
//   #include "engine/physics/physics.hpp"
//   PhysicsWorld physics(world);
//   auto* rb = car->AddComponent<Rigidbody>();
//   car->AddComponent<BoxCollider>()->SetSize({1.8f, 1.2f, 4.3f});
//
// physics_world.hpp has the world and its queries; rigidbody.hpp,
// collider.hpp, joint.hpp and hinge_joint.hpp, character_controller.hpp and
// wheel_collider.hpp one component family each.
#pragma once

#include "engine/physics/character_controller.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
