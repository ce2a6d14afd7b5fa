// A walker: a capsule moved by sweeps, sliding along walls, climbing steps
// and walkable slopes, never pushed by bodies.
//
//   auto* cc = person->AddComponent<CharacterController>();
//   cc->SetRadius(0.3f);
//   cc->SetHeight(1.8f);
//   cc->SetCenter({0, 0.9f, 0});            // the object's origin at the feet
//   // each Update:
//   velocity.y += gravity * dt;
//   unsigned flags = cc->Move(velocity * dt);
//   if (cc->isGrounded()) velocity.y = -2;
//
// It is a collider too: triggers report it, rays hit it, and dynamic bodies
// bump into it. Moving its transform by hand places it there.
#pragma once

#include "engine/physics/collider.hpp"

namespace ravik {

enum CollisionFlags : unsigned { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

class CharacterController : public Cloneable<CharacterController, CapsuleCollider> {
 public:
  float slopeLimit = 45;      // degrees: steeper ground is a wall
  float stepOffset = 0.3f;    // m: taller steps are walls
  float skinWidth = 0.02f;    // m kept between the capsule and the world
  float minMoveDistance = 0;  // m: shorter moves are ignored

  CharacterController();
  CharacterController(const CharacterController& o);

  // Moves by `motion` (world metres) as far as the world allows; returns
  // which sides touched (CollisionFlags bits).
  unsigned Move(Vec3 motion);
  bool isGrounded() const { return grounded_; }
  unsigned collisionFlags() const { return flags_; }
  Vec3 velocity() const { return velocity_; }  // of the last move, m/s

 private:
  bool grounded_ = false;
  unsigned flags_ = 0;
  Vec3 velocity_{0};
  bool warned_ = false;
};

}  // namespace ravik
