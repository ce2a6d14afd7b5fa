// A hinge between a body and another body (or the world): doors, lids,
// swaying parts. Optional spring toward a target angle, limits and motor.
//
//   auto* hinge = door->AddComponent<HingeJoint>();   // door has a Rigidbody
//   hinge->connectedBody = carBody;                    // null: the world
//   hinge->anchor = {0, 0, -0.5f};                     // local to the door
//   hinge->axis = {0, 1, 0};
//   hinge->useLimits = true;
//   hinge->limits = {0, 70, 0};
//   hinge->useSpring = true;
//   hinge->spring = {50, 5, 0};                        // pulls it shut
//
// Angles are degrees (the spring works per radian), measured from the pose
// the bodies had when the joint was made. Spring, limits and motor take
// effect at the next physics step; see joint.hpp for the rest.
#pragma once

#include "engine/physics/joint.hpp"

namespace ravik {

struct JointSpring {
  float spring = 0;          // N m per radian away from the target
  float damper = 0;          // N m per radian a second
  float targetPosition = 0;  // degrees
};
struct JointLimits {
  float min = 0, max = 0;  // degrees
  float bounciness = 0;    // 0..1
};
struct JointMotor {
  float targetVelocity = 0;  // degrees a second
  float force = 0;           // most torque it may use, N m
  bool freeSpin = false;     // only drives, never brakes
};

class HingeJoint : public Cloneable<HingeJoint, Joint> {
 public:
  Vec3 axis{1, 0, 0};  // local to this object
  bool useSpring = false;
  JointSpring spring;
  bool useLimits = false;
  JointLimits limits;
  bool useMotor = false;
  JointMotor motor;

  float angle() const;     // degrees
  float velocity() const;  // degrees a second

 protected:
  bool Make() override;
  void Drive(float h) override;
};

}  // namespace ravik
