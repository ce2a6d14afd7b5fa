// A two-bone IK constraint: bends root → mid → tip so the tip reaches a target.
//
//   auto* ik = arm->AddComponent<TwoBoneIK>();
//   ik->root = upperArm; ik->mid = forearm; ik->tip = hand; ik->hint = elbowHint;
//   ik->target = steeringGrip;
//   ik->weight = 1;                 // 0 leaves the animated pose
//   ik->targetRotationWeight = 1;   // the hand takes the target's rotation
//
// Solved after the animators each frame, so it bends the animated pose. A
// missing bone or target leaves the pose as it is.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class Object;

class TwoBoneIK : public Component {
 public:
  Ref<Object> root, mid, tip;
  Ref<Object> target;
  Ref<Object> hint;  // which way the middle joint bends; optional
  float weight = 1;  // position weight, 0..1
  float targetRotationWeight = 1;
  float hintWeight = 1;

  void OnEnable() override;
  void OnDisable() override;
  void Solve();
};

}  // namespace ravik
