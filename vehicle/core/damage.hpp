// VehicleDamageSystemFixed: hard front or rear hits knock body parts
// (bumpers, lamps and the like) off the car; they fly off as loose bodies
// and vanish a few seconds later.
//
//   auto* damage = car->AddComponent<VehicleDamageSystemFixed>();
//   damage->frontDetachableParts = {frontBumper, grille};   // the body hands these over
//
// A hit counts when the collision's impulse over the fixed step passes
// `minCollisionForce`; where the first contact lies, ahead of or behind the
// car by more than 0.3 of its forward axis, picks the side. Parts are known
// only from 8 s after the car starts, when their rest poses are recorded.
#pragma once

#include <map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Transform;

class VehicleDamageSystemFixed : public Component {
 public:
  enum class HitDirection { Front = 0, Rear = 1, Unknown = 2 };
  static constexpr float kRecordAfter = 8;  // s after start
  static constexpr float kSide = 0.3f;      // dot with forward beyond which a hit is front or rear

  float minCollisionForce = 15;  // impulse over the fixed step
  std::vector<Ref<Object>> frontDetachableParts, rearDetachableParts;
  float detachmentForce = 8;
  float upwardForce = 0.3f;
  float disableAfterSeconds = 6;
  float frontDetachProbability = 0.6f;
  int minFrontPartsToDetach = 1, maxFrontPartsToDetach = 3;
  float rearDetachProbability = 0.5f;
  int minRearPartsToDetach = 1, maxRearPartsToDetach = 2;
  struct Rest {
    Ref<Object> parent;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
  };
  std::map<const Object*, Rest> originalParents;  // recorded rest state by part

  void Start() override;
  void OnCollisionEnter(const Collision& c) override;
  void SaveOriginalTransforms();
  // What a collision does, from its impulse and first contact (none: Unknown).
  HitDirection Direction(const Vec3* firstContact) const;
  void Hit(float force, HitDirection dir, Vec3 point);
  void ResetAllParts();
  void ResetSinglePart(Object& part);
  // How many parts a side loses for a force.
  int CountFor(float force, int min, int max, int candidates) const;

 private:
  bool Attached(const Object& part) const;
  void DetachSide(bool front, float force, Vec3 point);
  void Detach(Ref<Object> part, Vec3 point);
};

}  // namespace ravik
