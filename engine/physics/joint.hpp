// Joints hold a body to another body, or to the world.
//
//   auto* hitch = trailer->AddComponent<BallJoint>();  // trailer has a Rigidbody
//   hitch->connectedBody = truckBody;                   // null: the world
//   hitch->anchor = {0, 0.4f, 3.1f};                    // local to the trailer
//
// A joint is made at the first physics step where both bodies are in the
// world, from the pose they have then; it goes when either body leaves, and
// is made again when it comes back. Changing the anchor, axis or bodies
// takes effect after Changed(). HingeJoint and BallJoint are the kinds.
#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Rigidbody;
namespace physics_detail {
struct WorldImpl;
struct JointState;
}  // namespace physics_detail

class Joint : public Component {
 public:
  Ref<Rigidbody> connectedBody;  // null: the world
  Vec3 anchor{0};                // local to this object
  bool enableCollision = false;  // between the two bodies

  Joint();
  Joint(const Joint& o);
  ~Joint() override;

  void Changed() { rebuild_ = true; }

  void OnEnable() override;
  void OnDisable() override;

  // Called by the physics world.
  void Substep(float h);
  void BodyLeaving(Rigidbody* b);
  void DetachFromWorld();

 protected:
  physics_detail::JointState& state() const { return *state_; }
  // Makes the Bullet constraint (into state()) for the bodies there.
  virtual bool Make() = 0;
  // Each substep while the joint stands: motors, springs, limits.
  virtual void Drive(float) {}

 private:
  void Destroy();
  bool Build();
  physics_detail::WorldImpl* world_ = nullptr;
  std::unique_ptr<physics_detail::JointState> state_;
  bool rebuild_ = true;
};

// Holds the anchor points of both bodies together; they turn freely about
// it (a tow hitch).
class BallJoint : public Cloneable<BallJoint, Joint> {
 protected:
  bool Make() override;
};

}  // namespace ravik
