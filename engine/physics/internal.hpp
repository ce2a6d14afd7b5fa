// Private to engine/physics: the Bullet side of the components.
//
// Each component keeps its Bullet objects in a state struct that the world
// implementation reaches through `Access`. Changes are queued (dirty lists)
// and applied by Sync() before a step or a query, so the order in which
// components are enabled, disabled or added never matters.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace ravik {
class WheelCollider;
class Joint;
class CharacterController;
}  // namespace ravik

namespace ravik::physics_detail {

inline btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 Gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat Gl(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Bt(Vec3 p, Quat q) { return btTransform(Bt(q), Bt(p)); }

// Logs a refused non-finite input once per place in the code.
bool FiniteOrWarn(Vec3 v, std::string_view where, bool& warned);
bool FiniteOrWarn(float v, std::string_view where, bool& warned);
bool FiniteOrWarn(Quat q, std::string_view where, bool& warned);

enum class Kind : uint8_t { Static, Kinematic, Dynamic };

// What a Bullet collision object stands for (its user pointer).
struct Owner {
  Rigidbody* body = nullptr;     // a body's object
  Collider* collider = nullptr;  // a static, trigger or controller object
  Kind kind = Kind::Static;
  bool trigger = false;
  Rigidbody* triggerBody = nullptr;  // body a trigger moves with
  Object* object() const;
  bool alive() const;
  int layer() const { return object() ? object()->layer : 0; }
  // The collider hit, given the child or triangle index Bullet reports.
  Collider* ColliderFor(int index) const;
};

inline Owner* OwnerOf(const btCollisionObject* o) { return o ? static_cast<Owner*>(o->getUserPointer()) : nullptr; }

struct WorldImpl;

struct ColliderState {
  WorldImpl* world = nullptr;  // set while enabled in a physics world
  std::unique_ptr<btCollisionShape> shape;
  std::shared_ptr<TriangleMesh> keepMesh;     // owns the tree a mesh shape views
  std::unique_ptr<btCollisionObject> object;  // static, trigger or controller
  bool objectInWorld = false;
  Owner owner;
  Rigidbody* body = nullptr;  // body it is part of
  bool dirty = false;
  bool controller = false;
  uint64_t syncedVersion = 0;
  uint64_t id = 0;  // names the collider in contact pairs
};

struct BodyState {
  WorldImpl* world = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::vector<Collider*> colliders;  // child order of the compound
  bool useCompound = false;
  bool inWorld = false;
  bool dirty = false;
  int generation = 0;  // bumps on every rebuild, joints follow it
  Owner owner;
  Vec3 com{0};                                 // local centre of mass in use
  Vec3 force{0}, torque{0};                    // this fixed step's, world
  Vec3 pendingVelocity{0}, pendingAngular{0};  // before the body exists
  Vec3 prevPos{0}, curPos{0};
  Quat prevRot{1, 0, 0, 0}, curRot{1, 0, 0, 0};
  uint64_t writtenVersion = 0;
  bool hasTarget = false;
  Vec3 targetPos{0};
  Quat targetRot{1, 0, 0, 0};
  Vec3 startPos{0};
  Quat startRot{1, 0, 0, 0};
  Vec3 preVelocity{0}, preAngular{0}, preCom{0};  // at the start of the step
  int depth = 0;                                  // in the hierarchy, for writing parents first
  uint64_t snapVersion = 0;
  bool handMoved = false;
  bool warned = false;
};

struct JointState {
  std::unique_ptr<btTypedConstraint> constraint;
  Rigidbody* a = nullptr;  // the joint's own body
  Rigidbody* b = nullptr;  // connected, or null for the world
  int genA = 0, genB = 0;  // body generations it was made for
};

// One touching pair of colliders, as found in a step.
struct PairKey {
  uint64_t a, b;
  bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};
struct PairData {
  // Raw pointers are safe: a collider leaving the world takes its pairs.
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool trigger = false;
  Vec3 impulseOnA{0};
  Vec3 relVelAB{0};                     // velocity of b relative to a
  std::vector<ContactPoint> pointsOnA;  // normal from b toward a
};

struct Access {
  static ColliderState& S(Collider& c) { return *c.state_; }
  static BodyState& S(Rigidbody& r) { return *r.state_; }
  static const ColliderState& S(const Collider& c) { return *c.state_; }
  static const BodyState& S(const Rigidbody& r) { return *r.state_; }
  static Rigidbody& Fields(Rigidbody& r) { return r; }
  static Vec3 BodyComField(const Rigidbody& r) { return r.com_; }
  static bool BodyComSet(const Rigidbody& r) { return r.comSet_; }
  static Vec3 BodyInertiaField(const Rigidbody& r) { return r.inertia_; }
  static bool BodyInertiaSet(const Rigidbody& r) { return r.inertiaSet_; }
};

struct Filter : btOverlapFilterCallback {
  WorldImpl* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct WorldImpl {
  explicit WorldImpl(World& w);
  ~WorldImpl();

  World& world;
  PhysicsWorld* outer = nullptr;
  Filter filter;  // before the Bullet world, which keeps a pointer to it
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dyn{&dispatcher, &broadphase, &solver, &config};
  int substeps = 1;
  uint32_t ignore[32] = {};  // bit b of ignore[a]: layers a and b pass through

  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::vector<WheelCollider*> wheels;
  std::vector<Joint*> joints;
  std::vector<Collider*> dirtyColliders;
  std::vector<Rigidbody*> dirtyBodies;
  struct Hook {
    int id;
    std::function<void(float)> fn;
  };
  std::vector<Hook> hooks;
  int nextHook = 1;
  uint64_t nextColliderId = 1;
  int systems[3] = {0, 0, 0};

  std::map<PairKey, PairData> pairs, previous;

  bool Ignored(int a, int b) const { return a >= 0 && a < 32 && b >= 0 && b < 32 && (ignore[a] >> b & 1u); }
  LayerMask CollidesWith(int layer) const { return layer >= 0 && layer < 32 ? ~ignore[layer] : kAllLayers; }

  // Registration, called by the components.
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);  // leaving: sends pending exits
  void AddBody(Rigidbody* b);
  void RemoveBody(Rigidbody* b);
  void MarkCollider(Collider* c);
  void MarkBody(Rigidbody* b);
  void AddWheel(WheelCollider* w) { wheels.push_back(w); }
  void RemoveWheel(WheelCollider* w) { std::erase(wheels, w); }
  void AddJoint(Joint* j) { joints.push_back(j); }
  void RemoveJoint(Joint* j) { std::erase(joints, j); }

  void Sync();       // pending changes and hand-moved transforms
  void SyncDirty();  // pending changes only (queries)
  void ResolveCollider(Collider* c);
  void DetachCollider(Collider* c);
  void RebuildBody(Rigidbody* b);
  void BuildShape(Collider* c);
  void SyncTransforms();
  void Teleport(Rigidbody* r);  // to its transform's pose
  void Step(float dt);
  void GatherContacts();
  void Dispatch();
  void SortBodies();
  void WriteBack();
  void Interpolate(float alpha);
  void ExitPairsOf(Collider* c);

  // Nearest enabled body up the hierarchy from `o`, or null.
  Rigidbody* FindBody(Object& o) const;
};

// The pose of an object without scale.
struct Pose {
  Vec3 p{0};
  Quat q{1, 0, 0, 0};
};
// A transform's pose; one that is not finite reads as the origin (and is
// logged once) so it never reaches Bullet.
Pose WorldPose(const Transform& t);
inline btTransform ToBt(const Pose& pose) { return Bt(pose.p, pose.q); }

// A collider's own frame in the world: its object's pose moved by `center`
// (scaled with the object).
Pose ColliderPose(const Collider& c);

// Tells whether a query should see a Bullet object: layers, triggers, and
// an object to leave out.
bool QueryAccepts(const btCollisionObject* o, LayerMask mask, QueryTriggers triggers,
                  const btCollisionObject* skip = nullptr, const Rigidbody* skipBody = nullptr);

}  // namespace ravik::physics_detail
