// The physics world: rigid bodies, colliders, joints, wheels and queries on
// Bullet, stepped inside the World's fixed steps.
//
//   World world;
//   PhysicsWorld physics(world);            // hooks itself into the frame
//   physics.SetSubsteps(2);                 // fast vehicles: no tunnelling
//   RaycastHit hit;
//   if (Physics::Raycast(origin, Vec3(0, -1, 0), hit, 10, LayerBit(kGroundLayer)))
//     Log::Info(Cat("ground at ", hit.distance));
//
// Each fixed step: pending collider and body changes are applied, the bodies
// are stepped `substeps` times, poses are written back to the transforms, and
// then triggers and collisions are sent to the components of the objects
// involved (OnTriggerEnter/Stay/Exit, OnCollisionEnter/Stay/Exit). Inactive
// objects and disabled components are not in the world and get nothing.
//
// A physics world must not outlive its World: make it after the World and
// let it go first (`World world; PhysicsWorld physics(world);`). Components
// left behind then simply leave the simulation. Queries see colliders added
// or changed this frame, and transforms as they were at the last step (or
// at SyncTransforms). Pointers in query results are good until the end of
// the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"

namespace ravik {

class World;
class Collider;
class Rigidbody;
class Object;

// A set of layers, one bit for each of the 32.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// Whether a query sees trigger colliders.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Vec3 point{0};   // world space
  Vec3 normal{0};  // surface normal, facing the ray
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // of the collider, may be null
  int triangleIndex = -1;          // mesh colliders only
  Object* object() const;
};

namespace physics_detail {
struct WorldImpl;
}

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The physics world of `world`, or null when it has none.
  static PhysicsWorld* Of(const World& world);

  Vec3 gravity() const;
  void SetGravity(Vec3 g);
  // Bullet steps per fixed step; fast compound bodies (cars) need 2 at
  // 200 km/h and 4 at 350 not to pass through walls.
  int substeps() const;
  void SetSubsteps(int n);

  // The collision matrix: pairs of layers that pass through each other.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // Queries. `direction` need not be unit length; `maxDistance` is metres.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = 1e6f, LayerMask mask = kAllLayers,
               QueryTriggers triggers = QueryTriggers::Ignore);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = 1e6f, LayerMask mask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
  // A sphere swept along the ray; `hit.point` is where it first touches.
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = 1e6f,
                  LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
  std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat(1, 0, 0, 0),
                                    LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  bool CheckSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                   QueryTriggers triggers = QueryTriggers::Ignore);

  // Hooks run before each Bullet substep with its length in seconds (the
  // wheels use this; a vehicle layer may too). Returns an id for removal.
  int AddSubstepHook(std::function<void(float)> fn);
  void RemoveSubstepHook(int id);

  // Applies pending changes and hand-moved transforms now, not at the
  // next step (queries do this by themselves).
  void SyncTransforms();

  // One fixed step by hand (the frame calls this; tests and tools may too).
  void Step(float dt);
  void DispatchContacts();
  // Writes interpolated poses of interpolating bodies to their transforms.
  void WriteInterpolatedPoses(float alpha);

  physics_detail::WorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

// The current world's physics, for components; each is a no-op that finds
// nothing when the world has no physics.
namespace Physics {
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = 1e6f, LayerMask mask = kAllLayers,
             QueryTriggers triggers = QueryTriggers::Ignore);
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = 1e6f, LayerMask mask = kAllLayers,
             QueryTriggers triggers = QueryTriggers::Ignore);
std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = 1e6f, LayerMask mask = kAllLayers,
                                   QueryTriggers triggers = QueryTriggers::Ignore);
bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = 1e6f,
                LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat(1, 0, 0, 0),
                                  LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
bool CheckSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::Ignore);
void IgnoreLayerCollision(int a, int b, bool ignore = true);
void SyncTransforms();
Vec3 gravity();
}  // namespace Physics

}  // namespace ravik
