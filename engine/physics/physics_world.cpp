/*
 * Runs the rigid body simulation on Bullet and keeps it in step with the engine's transforms.
 * Components register with WorldImpl and are marked dirty; nothing is built until Sync, which
 * resolves colliders first, then bodies, then picks up transforms moved by hand. Step syncs, runs
 * the substeps with forces, wheels, hooks and joints ahead of Bullet, and writes the poses back;
 * contacts are dispatched in a later phase, and Interpolate blends the last two poses for display.
 * Transform version numbers tie this together: a version other than the one last recorded here
 * means someone else moved the object. Bullet places a body at its centre of mass, so poses are
 * shifted by the body's `com` on the way in and out.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <unordered_map>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/internal.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace ravik {

using namespace physics_detail;

namespace {
// Most substeps one fixed step may take.
constexpr int kMaxSubsteps = 16;
// Interpolation writes come before the cameras' LateUpdate and rendering.
constexpr int kInterpolationOrder = -1000;

// One entry for each live PhysicsWorld, added by its constructor and erased by its destructor.
// Of() takes the first match, so if two were made for the same World the older one is found.
std::vector<std::pair<const World*, PhysicsWorld*>>& Registry() {
  static std::vector<std::pair<const World*, PhysicsWorld*>> r;
  return r;
}
}  // namespace

Object* RaycastHit::object() const { return collider ? &collider->object() : nullptr; }

namespace physics_detail {

// The caller owns `warned`, so each place that passes its own flag logs once, yet bad values go on
// being refused every time.
bool FiniteOrWarn(Vec3 v, std::string_view where, bool& warned) {
  if (Finite(v)) return true;
  if (!warned) Log::Warn(Cat("physics: ", where, " was given a value that is not finite; ignored"));
  warned = true;
  return false;
}
bool FiniteOrWarn(float v, std::string_view where, bool& warned) { return FiniteOrWarn(Vec3(v), where, warned); }
// Also refuses a quaternion shorter than about 1e-6 (squared length 1e-12): it holds no usable
// rotation, and inverting or normalizing it would divide by almost zero.
bool FiniteOrWarn(Quat q, std::string_view where, bool& warned) {
  bool ok =
      std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) && glm::dot(q, q) > 1e-12f;
  if (ok) return true;
  if (!warned) Log::Warn(Cat("physics: ", where, " was given a rotation that is not finite; ignored"));
  warned = true;
  return false;
}

// Bullet asks this when two bounding boxes start to overlap, and a pair refused here gets no
// contact test at all. The answer is not asked again while the boxes stay overlapped, which is why
// a change to the layer matrix has to re-add the objects. Objects without an Owner fall back to
// Bullet's group and mask bits.
bool Filter::needBroadphaseCollision(btBroadphaseProxy* pa, btBroadphaseProxy* pb) const {
  auto* oa = static_cast<btCollisionObject*>(pa->m_clientObject);
  auto* ob = static_cast<btCollisionObject*>(pb->m_clientObject);
  Owner* a = OwnerOf(oa);
  Owner* b = OwnerOf(ob);
  if (!a || !b) return (pa->m_collisionFilterGroup & pb->m_collisionFilterMask) != 0;
  if (a->kind == Kind::Static && b->kind == Kind::Static) return false;
  if (a->trigger && b->trigger) return false;
  // Kinematic things (bodies, walkers) meet static ones only as triggers:
  // a parked remote car reports nothing against the road.
  if (a->kind != Kind::Dynamic && b->kind != Kind::Dynamic && !a->trigger && !b->trigger) return false;
  // What rides under a body (its triggers, a walker parented to a car)
  // never meets that body.
  if (a->collider && b->body && a->collider->transform().IsChildOf(b->body->transform())) return false;
  if (b->collider && a->body && b->collider->transform().IsChildOf(a->body->transform())) return false;
  return !world->Ignored(a->layer(), b->layer());
}

// Decides whether a query may report an object. `skip` leaves out one collision object, while
// `skipBody` leaves out a whole body along with the triggers riding on it, which are separate
// objects and known only by their triggerBody.
bool QueryAccepts(const btCollisionObject* o, LayerMask mask, QueryTriggers triggers, const btCollisionObject* skip,
                  const Rigidbody* skipBody) {
  if (o == skip) return false;
  Owner* w = OwnerOf(o);
  if (!w || !w->alive()) return false;
  if (w->trigger && triggers == QueryTriggers::Ignore) return false;
  if (skipBody && (w->body == skipBody || w->triggerBody == skipBody)) return false;
  return (mask & LayerBit(w->layer())) != 0;
}

namespace {
// Two surfaces meet with the average of their friction and of their
// bounciness (Bullet would multiply them, so one dead surface kills any
// bounce).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // Friction 0.8 against 0.2 gives 0.5, where a product would give 0.16.
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}
// Bodies sliding over a mesh catch on the edges between its triangles;
// Bullet's edge information turns those contacts back to the face normal.
bool SmoothMeshEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                     const btCollisionObjectWrapper* w1, int part1, int index1) {
  // Runs only for objects flagged CF_CUSTOM_MATERIAL_CALLBACK, which ResolveCollider sets on mesh
  // colliders. A mesh reaches the contact test as single triangles, and Bullet wants the
  // triangle's side as the first wrapper, so the arguments swap when it is the second object.
  if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
    btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
  else if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
    btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
  return false;
}
}  // namespace

WorldImpl::WorldImpl(World& w) : world(w) {
  // These three callbacks are Bullet globals, shared by every physics world in the process; the
  // overlap filter below belongs to this world alone.
  gContactAddedCallback = SmoothMeshEdges;
  gCalculateCombinedFrictionCallback = AverageFriction;
  gCalculateCombinedRestitutionCallback = AverageRestitution;
  filter.world = this;
  dyn.getPairCache()->setOverlapFilterCallback(&filter);
  dyn.setGravity({0, -9.81f, 0});
  // A box landing flat on a mesh needs all four corners at once, or it
  // lands on one and spins away.
  config.setConvexConvexMultipointIterations(3, 3);
  config.setPlaneConvexMultipointIterations(3, 3);
  // Our own substeps already split the step; Bullet must not split again.
  dyn.getSolverInfo().m_numIterations = 10;
}

// The loops walk copies, so a call that edits the lists cannot upset the iteration. Colliders go
// before bodies because DetachCollider still reaches into the body's state to take the shape out.
WorldImpl::~WorldImpl() {
  // Components may outlive the physics: leave each with no world.
  for (Joint* j : std::vector<Joint*>(joints)) j->DetachFromWorld();
  for (WheelCollider* w : std::vector<WheelCollider*>(wheels)) w->DetachFromWorld();
  for (Collider* c : std::vector<Collider*>(colliders)) {
    DetachCollider(c);
    Access::S(*c).world = nullptr;
  }
  for (Rigidbody* b : std::vector<Rigidbody*>(bodies)) {
    BodyState& s = Access::S(*b);
    if (s.inWorld) dyn.removeRigidBody(s.body.get());
    s.inWorld = false;
    s.world = nullptr;
  }
}

// The nearest body wins, starting with the object itself. A body not registered in this world is
// passed over, so a collider under a disabled body falls through to one further up, or to none.
Rigidbody* WorldImpl::FindBody(Object& o) const {
  for (Object* x = &o; x; x = x->parent())
    for (auto& c : x->components())
      if (auto* r = dynamic_cast<Rigidbody*>(c.get()); r && r->alive() && Access::S(*r).world == this) return r;
  return nullptr;
}

// Only registers the collider; its shape and Bullet object are made at the next Sync. Ids count
// upwards and are not handed out again after a removal.
void WorldImpl::AddCollider(Collider* c) {
  ColliderState& s = Access::S(*c);
  if (s.world == this) return;
  s.world = this;
  s.id = nextColliderId++;
  colliders.push_back(c);
  MarkCollider(c);
}

void WorldImpl::RemoveCollider(Collider* c) {
  ColliderState& s = Access::S(*c);
  if (s.world != this) return;
  // Pairs are ended while the collider is still attached, and both lists must drop the pointer, or
  // the next Sync would visit a collider that has left.
  ExitPairsOf(c);
  DetachCollider(c);
  std::erase(colliders, c);
  std::erase(dirtyColliders, c);
  s.dirty = false;
  s.world = nullptr;
}

void WorldImpl::MarkCollider(Collider* c) {
  ColliderState& s = Access::S(*c);
  // The flag keeps a collider in the list at most once, however many changes come before the next
  // Sync.
  if (s.dirty || s.world != this) return;
  s.dirty = true;
  dirtyColliders.push_back(c);
}

void WorldImpl::AddBody(Rigidbody* b) {
  BodyState& s = Access::S(*b);
  if (s.world == this) return;
  s.world = this;
  bodies.push_back(b);
  MarkBody(b);
  // Colliders below may now belong to this body.
  for (Collider* c : b->object().GetComponentsInChildren<Collider>())
    if (Access::S(*c).world == this) MarkCollider(c);
}

void WorldImpl::RemoveBody(Rigidbody* b) {
  BodyState& s = Access::S(*b);
  if (s.world != this) return;
  if (s.inWorld) {
    // Velocities are kept across the absence: a body switched off at 20 m/s has 20 m/s again when
    // RebuildBody puts it back, unless it is kinematic by then.
    s.pendingVelocity = Gl(s.body->getLinearVelocity());
    s.pendingAngular = Gl(s.body->getAngularVelocity());
    dyn.removeRigidBody(s.body.get());
  }
  s.inWorld = false;
  for (Joint* j : std::vector<Joint*>(joints)) j->BodyLeaving(b);
  // DetachCollider erases from s.colliders, hence the copy. It also marks this body dirty, so the
  // erase from dirtyBodies has to come after this loop.
  for (Collider* c : std::vector<Collider*>(s.colliders)) {
    ExitPairsOf(c);
    DetachCollider(c);
    MarkCollider(c);  // static, or part of a body further up
  }
  s.colliders.clear();
  std::erase(bodies, b);
  std::erase(dirtyBodies, b);
  s.dirty = false;
  s.world = nullptr;
  // Triggers are not listed in s.colliders, so those riding on this body are found by their
  // triggerBody and resolved again.
  for (Collider* c : colliders)
    if (Access::S(*c).owner.triggerBody == b) MarkCollider(c);
}

void WorldImpl::MarkBody(Rigidbody* b) {
  BodyState& s = Access::S(*b);
  if (s.dirty || s.world != this) return;
  s.dirty = true;
  dirtyBodies.push_back(b);
}

// Takes a collider out of whatever holds it now.
void WorldImpl::DetachCollider(Collider* c) {
  ColliderState& s = Access::S(*c);
  if (s.body) {
    BodyState& bs = Access::S(*s.body);
    // Bullet holds plain pointers to shapes, and BuildShape may replace this one. It is therefore
    // taken out of the compound, or swapped for the empty shape when the body used it directly.
    if (bs.compound && s.shape) bs.compound->removeChildShape(s.shape.get());
    if (bs.body && bs.body->getCollisionShape() == s.shape.get()) bs.body->setCollisionShape(bs.empty.get());
    std::erase(bs.colliders, c);
    MarkBody(s.body);
    s.body = nullptr;
  }
  if (s.objectInWorld) dyn.removeCollisionObject(s.object.get());
  s.objectInWorld = false;
  s.owner.triggerBody = nullptr;
}

// Puts a collider where it now belongs. A solid collider under a body becomes part of that body's
// shape and only marks the body for rebuilding; a static collider, trigger or walker gets a
// collision object of its own. Detaching first means it can be called again after any change
// without adding the collider twice.
void WorldImpl::ResolveCollider(Collider* c) {
  ColliderState& s = Access::S(*c);
  s.dirty = false;
  DetachCollider(c);
  if (s.world != this || !c->isActiveAndEnabled()) return;
  BuildShape(c);
  Rigidbody* body = s.controller ? nullptr : FindBody(c->object());
  if (body && !c->isTrigger()) {
    s.body = body;
    Access::S(*body).colliders.push_back(c);
    MarkBody(body);
    return;
  }
  // A collision object of its own: static, trigger or walker.
  if (!s.object) s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape.get());
  s.owner = {};
  s.owner.collider = c;
  s.owner.trigger = c->isTrigger();
  s.owner.triggerBody = c->isTrigger() ? body : nullptr;
  bool moving = s.controller || body;
  // A trigger under a car moves with it and counts as kinematic; the same trigger on a bare object
  // is static.
  s.owner.kind = moving ? Kind::Kinematic : Kind::Static;
  int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (c->kind() == ShapeKind::Mesh) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  s.object->setCollisionFlags(flags);
  s.object->setUserPointer(&s.owner);
  s.object->setFriction(c->material().friction);
  s.object->setRestitution(c->material().bounciness);
  // Triggers and walkers are tested every step, even beside sleeping bodies.
  if (moving || c->isTrigger()) s.object->setActivationState(DISABLE_DEACTIVATION);
  s.object->setWorldTransform(ToBt(ColliderPose(*c)));
  s.syncedVersion = c->transform().version();
  dyn.addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  s.objectInWorld = true;
}

// Takes the body out of the world, works out shape, mass and flags afresh, and adds it again with
// its velocity. The btRigidBody is created once and reused by later rebuilds. Colliders must be
// resolved before this runs, since it reads their shapes.
void WorldImpl::RebuildBody(Rigidbody* r) {
  BodyState& s = Access::S(*r);
  s.dirty = false;
  if (s.world != this) return;
  if (!s.body) {
    s.empty = std::make_unique<btEmptyShape>();
    s.compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, s.empty.get());
    s.body = std::make_unique<btRigidBody>(info);
    s.owner.body = r;
    s.body->setUserPointer(&s.owner);
  }
  btRigidBody* b = s.body.get();
  bool wasIn = s.inWorld;
  Vec3 vel = wasIn ? Gl(b->getLinearVelocity()) : s.pendingVelocity;
  Vec3 ang = wasIn ? Gl(b->getAngularVelocity()) : s.pendingAngular;
  if (wasIn) dyn.removeRigidBody(b);
  s.inWorld = false;

  // Where each collider sits relative to the body's object.
  Pose bodyPose = WorldPose(r->transform());
  Quat inv = glm::inverse(bodyPose.q);
  std::erase_if(s.colliders, [](Collider* c) { return !Access::S(*c).shape; });
  std::vector<Pose> rel;
  Vec3 centroid{0};
  float volume = 0;
  for (Collider* c : s.colliders) {
    Pose cp = ColliderPose(*c);
    rel.push_back({inv * (cp.p - bodyPose.p), inv * cp.q});
    btVector3 mn, mx;
    Access::S(*c).shape->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 ext = mx - mn;
    // Each collider weighs in by the volume of its bounding box: volume 8 at height 0 and volume 2
    // at height 1 put the centre at 0.2. The floor of 1e-6 keeps a flat shape from having no
    // weight. A centre set on the Rigidbody overrides the result.
    float v = std::max(ext.x() * ext.y() * ext.z(), 1e-6f);
    centroid += rel.back().p * v;
    volume += v;
  }
  s.com = Access::BodyComSet(*r) ? Access::BodyComField(*r) : (volume > 0 ? centroid / volume : Vec3(0));

  // One shape at the centre of mass needs no compound (and keeps CCD).
  while (s.compound->getNumChildShapes() > 0) s.compound->removeChildShapeByIndex(s.compound->getNumChildShapes() - 1);
  btCollisionShape* shape = s.empty.get();
  s.useCompound = false;
  // Used directly only if the shape sits within 0.1 mm of the centre of mass and is not turned.
  // The absolute value of w is compared because q and -q are the same rotation.
  if (s.colliders.size() == 1 && glm::length(rel[0].p - s.com) < 1e-4f &&
      std::fabs(std::fabs(rel[0].q.w) - 1) < 1e-6f) {
    shape = Access::S(*s.colliders[0]).shape.get();
  } else if (!s.colliders.empty()) {
    for (size_t i = 0; i < s.colliders.size(); ++i)
      s.compound->addChildShape(Bt(rel[i].p - s.com, rel[i].q), Access::S(*s.colliders[i]).shape.get());
    shape = s.compound.get();
    s.useCompound = true;
  }
  b->setCollisionShape(shape);

  float mass = r->isKinematic() ? 0.f : r->mass();
  btVector3 inertia(0, 0, 0);
  if (!r->isKinematic()) {
    if (Access::BodyInertiaSet(*r))
      inertia = Bt(Access::BodyInertiaField(*r));
    else if (shape != s.empty.get())
      shape->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a body with no shape: a small ball
  }
  b->setMassProps(mass, inertia);
  // Must follow setMassProps, which flags a body of zero mass as static; a kinematic body has mass
  // 0 here and would keep that flag.
  int flags = b->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (r->isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b->setCollisionFlags(flags);
  s.owner.kind = r->isKinematic() ? Kind::Kinematic : Kind::Dynamic;

  btTransform t = ToBt(bodyPose) * btTransform(btQuaternion::getIdentity(), Bt(s.com));
  b->setWorldTransform(t);
  b->setInterpolationWorldTransform(t);
  b->setDamping(0, 0);  // our own drag, applied per substep
  unsigned fr = r->constraints();
  b->setLinearFactor(
      {fr & kFreezePositionX ? 0.f : 1.f, fr & kFreezePositionY ? 0.f : 1.f, fr & kFreezePositionZ ? 0.f : 1.f});
  b->setAngularFactor(
      {fr & kFreezeRotationX ? 0.f : 1.f, fr & kFreezeRotationY ? 0.f : 1.f, fr & kFreezeRotationZ ? 0.f : 1.f});
  // Sleep once the body's energy per kilogram stays below the threshold.
  float sleepSpeed = std::sqrt(2 * r->sleepThreshold());
  // Energy per kilogram is v²/2, so a threshold of 0.005 gives a speed of 0.1. The same number
  // serves for metres and radians per second.
  b->setSleepingThresholds(sleepSpeed, sleepSpeed);
  if (!s.colliders.empty()) {
    // Bullet has one friction and one bounciness per body, so the first collider's material stands
    // for the whole body.
    const PhysicsMaterial& m = s.colliders.front()->material();
    b->setFriction(m.friction);
    b->setRestitution(m.bounciness);
  }
  b->setCcdMotionThreshold(0);
  b->setCcdSweptSphereRadius(0);
  // Bullet sweeps a sphere only for convex shapes, so compounds are left out. With a smallest half
  // extent of 0.6, the sweep starts once the body moves more than 0.3 in a substep, using a radius
  // of 0.48.
  if (r->collisionDetection() == CollisionDetection::Continuous && !s.useCompound && shape != s.empty.get()) {
    btVector3 mn, mx;
    shape->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 e = (mx - mn) * 0.5f;
    float smallest = std::min({e.x(), e.y(), e.z()});
    b->setCcdMotionThreshold(smallest * 0.5f);
    b->setCcdSweptSphereRadius(smallest * 0.8f);
  }
  dyn.addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Comes after addRigidBody, which may give the body the world's gravity and would undo a zero
  // set earlier.
  if (!r->useGravity()) {
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity({0, 0, 0});
  } else {
    b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(dyn.getGravity());
  }
  if (r->isKinematic()) {
    b->setActivationState(DISABLE_DEACTIVATION);
    b->setLinearVelocity({0, 0, 0});
    b->setAngularVelocity({0, 0, 0});
  } else {
    b->forceActivationState(ACTIVE_TAG);
    b->activate(true);
    // The factors are 0 on frozen axes, so speed from before an axis was frozen does not carry on.
    b->setLinearVelocity(Bt(vel) * b->getLinearFactor());
    b->setAngularVelocity(Bt(ang) * b->getAngularFactor());
  }
  s.pendingVelocity = s.pendingAngular = Vec3(0);
  s.inWorld = true;
  // Equal previous and current poses leave Interpolate nothing to blend until a step moves the
  // body.
  s.curPos = s.prevPos = bodyPose.p;
  s.curRot = s.prevRot = bodyPose.q;
  s.writtenVersion = r->transform().version();
  ++s.generation;
}

// A bad position becomes the origin and a bad rotation the identity, so that no NaN gets into
// Bullet's bounding boxes. The flags are static, so each kind is logged once per run, not once per
// object.
Pose WorldPose(const Transform& t) {
  Pose p{t.position(), t.rotation()};
  static bool warnedP = false, warnedQ = false;
  if (!FiniteOrWarn(p.p, "a physics object's transform position", warnedP)) p.p = Vec3(0);
  if (!FiniteOrWarn(p.q, "a physics object's transform rotation", warnedQ)) p.q = Quat(1, 0, 0, 0);
  return p;
}

void WorldImpl::Sync() {
  SyncDirty();
  SyncTransforms();
}

void WorldImpl::SyncDirty() {
  // Colliders first (they tell their bodies), then the bodies.
  for (size_t i = 0; i < dirtyColliders.size(); ++i) {
    Collider* c = dirtyColliders[i];
    if (Access::S(*c).dirty) ResolveCollider(c);
  }
  dirtyColliders.clear();
  for (size_t i = 0; i < dirtyBodies.size(); ++i) {
    Rigidbody* b = dirtyBodies[i];
    if (Access::S(*b).dirty) RebuildBody(b);
  }
  dirtyBodies.clear();
}

// Transforms moved by hand since the last step move their bodies.
void WorldImpl::SyncTransforms() {
  // Every write made here records the version it left behind, so a different version means an
  // outside move. Colliders merged into a body have no object of their own and are skipped below.
  for (Rigidbody* r : bodies)
    if (Access::S(*r).inWorld && r->transform().version() != Access::S(*r).writtenVersion) Teleport(r);
  for (Collider* c : colliders) {
    ColliderState& s = Access::S(*c);
    if (!s.objectInWorld || c->transform().version() == s.syncedVersion) continue;
    Pose p = ColliderPose(*c);
    s.object->setWorldTransform(ToBt(p));
    s.object->setInterpolationWorldTransform(ToBt(p));
    // Refreshes the bounding box at once, so a query made before the next step finds the object in
    // its new place.
    dyn.updateSingleAabb(s.object.get());
    s.syncedVersion = c->transform().version();
  }
}

// Keeps the velocity and drops the previous pose, so the body is not drawn sliding from the old
// place to the new one.
void WorldImpl::Teleport(Rigidbody* r) {
  BodyState& s = Access::S(*r);
  if (!s.inWorld) return;
  Pose p = WorldPose(r->transform());
  btTransform t = ToBt(p) * btTransform(btQuaternion::getIdentity(), Bt(s.com));
  s.body->setWorldTransform(t);
  s.body->setInterpolationWorldTransform(t);
  s.body->activate(true);
  dyn.updateSingleAabb(s.body.get());
  s.curPos = s.prevPos = p.p;
  s.curRot = s.prevRot = p.q;
  s.writtenVersion = r->transform().version();
}

void WorldImpl::Step(float dt) {
  // Written this way round so that NaN is refused along with zero and negative steps.
  if (!(dt > 0)) return;
  Sync();
  for (Rigidbody* r : bodies) {
    BodyState& s = Access::S(*r);
    if (!s.inWorld) continue;
    s.preVelocity = Gl(s.body->getLinearVelocity());
    s.preAngular = Gl(s.body->getAngularVelocity());
    s.preCom = Gl(s.body->getCenterOfMassPosition());
    if (s.hasTarget) {
      s.startPos = s.curPos;
      s.startRot = s.curRot;
    }
  }
  pairs.clear();
  int n = std::clamp(substeps, 1, kMaxSubsteps);
  float h = dt / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    for (Rigidbody* r : bodies) {
      BodyState& s = Access::S(*r);
      if (!s.inWorld || !r->alive()) continue;
      btRigidBody* b = s.body.get();
      if (r->isKinematic()) {
        if (s.hasTarget) {
          // With 4 substeps k runs 0.25, 0.5, 0.75, 1, so a kinematic body reaches its target
          // exactly in the last one.
          float k = static_cast<float>(i + 1) / static_cast<float>(n);
          Pose p{glm::mix(s.startPos, s.targetPos, k), glm::slerp(s.startRot, s.targetRot, k)};
          b->setWorldTransform(ToBt(p) * btTransform(btQuaternion::getIdentity(), Bt(s.com)));
        }
        continue;
      }
      if (b->getActivationState() == ISLAND_SLEEPING) continue;
      // Bullet clears applied forces after each stepSimulation, so the stored force is applied
      // anew every substep and dropped only when the whole step is done.
      if (glm::dot(s.force, s.force) > 0) b->applyCentralForce(Bt(s.force));
      if (glm::dot(s.torque, s.torque) > 0) b->applyTorque(Bt(s.torque));
      // For drag of 0 or more the factor stays above 0 and at most 1, however large the drag; 1 -
      // drag * h would turn the velocity round once drag * h passes 1. Drag 2 with h 0.01 gives
      // about 0.98.
      float ld = 1.f / (1.f + r->drag() * h), ad = 1.f / (1.f + r->angularDrag() * h);
      b->setLinearVelocity(b->getLinearVelocity() * ld);
      btVector3 w = b->getAngularVelocity() * ad;
      float wmax = r->maxAngularVelocity();
      if (w.length2() > wmax * wmax) w *= wmax / w.length();
      b->setAngularVelocity(w);
    }
    if (i == 0) {
      // Each wheel finds its body once a step; bodies share their mass out.
      std::unordered_map<Rigidbody*, int> perBody;
      for (WheelCollider* w : wheels)
        if (Rigidbody* r = w->PrepareStep()) ++perBody[r];
      // Needs the finished count, hence the second loop: four wheels on one car are each told 4.
      for (WheelCollider* w : wheels) w->SetWheelCount(perBody[w->body()]);
    }
    for (WheelCollider* w : wheels) w->Substep(h, i, n);
    for (size_t k = 0; k < hooks.size(); ++k) {
      // The function is copied before the call, so a hook that removes itself or adds others does
      // not destroy the one running.
      auto fn = hooks[k].fn;
      fn(h);
    }
    for (Joint* j : joints) j->Substep(h);
    // Zero substeps makes Bullet advance by exactly h, without its own time accumulator. Wheels,
    // hooks and joints come before it so that what they apply counts in this same substep.
    dyn.stepSimulation(h, 0, h);
    GatherContacts();
  }
  for (Rigidbody* r : bodies) {
    BodyState& s = Access::S(*r);
    s.force = s.torque = Vec3(0);
    if (s.hasTarget) {
      s.hasTarget = false;
    }
  }
  WriteBack();
}

// Parents before children: a body under another body (a swaying part on a
// car) is written after it, so the parent's move does not drag it.
void WorldImpl::SortBodies() {
  // Depth counts all ancestors, with or without a body, and is worked out anew on each call
  // because objects can be reparented. The sort runs only when the order is broken.
  bool sorted = true;
  int last = -1;
  for (Rigidbody* r : bodies) {
    BodyState& s = Access::S(*r);
    s.depth = 0;
    for (Transform* t = r->transform().parent(); t; t = t->parent()) ++s.depth;
    if (s.depth < last) sorted = false;
    last = s.depth;
  }
  if (!sorted)
    std::stable_sort(bodies.begin(), bodies.end(),
                     [](Rigidbody* a, Rigidbody* b) { return Access::S(*a).depth < Access::S(*b).depth; });
}

void WorldImpl::WriteBack() {
  SortBodies();
  for (Rigidbody* r : bodies) {
    BodyState& s = Access::S(*r);
    if (!s.inWorld || !r->alive()) continue;
    const btTransform& t = s.body->getWorldTransform();
    Quat q = glm::normalize(Gl(t.getRotation()));
    // Undoes the centre of mass offset: with com (0, 0.2, 0) and no rotation, a Bullet origin at
    // height 1.2 puts the object at height 1.
    Vec3 p = Gl(t.getOrigin()) - q * s.com;
    // Done before the early exit, so a body at rest ends with equal poses and Interpolate stops
    // blending it.
    s.prevPos = s.curPos;
    s.prevRot = s.curRot;
    // The version is checked too, because a parent written earlier in this loop may have dragged a
    // body whose own pose did not change.
    if (p == s.curPos && q == s.curRot && r->transform().version() == s.writtenVersion) continue;
    s.curPos = p;
    s.curRot = q;
    r->transform().SetPositionAndRotation(p, q);
    s.writtenVersion = r->transform().version();
  }
}

void WorldImpl::Interpolate(float alpha) {
  SortBodies();
  // Moved by hand since the last write: left alone (the next step
  // teleports it). Anything else that moved in this pass was dragged by a
  // parent written before it, and is put back.
  for (Rigidbody* r : bodies) {
    BodyState& s = Access::S(*r);
    // This loop has to finish before any pose is written, or a child dragged by its parent's write
    // would pass for one moved by hand.
    s.snapVersion = r->transform().version();
    s.handMoved = s.snapVersion != s.writtenVersion;
  }
  for (Rigidbody* r : bodies) {
    BodyState& s = Access::S(*r);
    if (!s.inWorld || !r->alive() || s.handMoved) continue;
    bool moving = s.prevPos != s.curPos || s.prevRot != s.curRot;
    if (r->interpolation() == Interpolation::Interpolate && moving) {
      // Alpha 0 shows the previous pose and 1 the current one: from 10 to 10.4 at 0.25 gives 10.1.
      // Only the transform changes; Bullet's body and curPos keep the simulated pose.
      r->transform().SetPositionAndRotation(glm::mix(s.prevPos, s.curPos, alpha),
                                            glm::slerp(s.prevRot, s.curRot, alpha));
    } else if (r->transform().version() != s.snapVersion) {
      r->transform().SetPositionAndRotation(s.curPos, s.curRot);
    } else {
      continue;
    }
    // Claims the blended pose as our own write; otherwise the next Sync would teleport the body
    // back to it.
    s.writtenVersion = r->transform().version();
  }
}

}  // namespace physics_detail

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<WorldImpl>(world)) {
  impl_->outer = this;
  Registry().push_back({&world, this});
  // The systems hold this bare pointer to the implementation, so the destructor removes them
  // before freeing it.
  WorldImpl* w = impl_.get();
  impl_->systems[0] = world.AddSystem(Phase::FixedPhysics, [w] { w->Step(w->world.time().fixedDeltaTime); });
  impl_->systems[1] = world.AddSystem(Phase::FixedContacts, [w] { w->Dispatch(); });
  impl_->systems[2] = world.AddSystem(
      Phase::Tween, [w] { w->Interpolate(w->world.time().fixedInterpolation); }, kInterpolationOrder);
}

PhysicsWorld::~PhysicsWorld() {
  for (int id : impl_->systems) impl_->world.RemoveSystem(id);
  std::erase_if(Registry(), [this](auto& e) { return e.second == this; });
  impl_.reset();
}

PhysicsWorld* PhysicsWorld::Of(const World& world) {
  for (auto& [w, p] : Registry())
    if (w == &world) return p;
  return nullptr;
}

Vec3 PhysicsWorld::gravity() const { return Gl(impl_->dyn.getGravity()); }

void PhysicsWorld::SetGravity(Vec3 g) {
  static bool warned = false;
  if (!FiniteOrWarn(g, "PhysicsWorld::SetGravity", warned)) return;
  impl_->dyn.setGravity(Bt(g));
  for (Rigidbody* r : impl_->bodies)
    if (auto& b = Access::S(*r).body; b && r->useGravity()) {
      // Bullet does not move sleeping bodies, so they are woken to feel the change. Bodies not
      // built yet pick up the new gravity in RebuildBody.
      b->setGravity(Bt(g));
      b->activate(true);
    }
}

int PhysicsWorld::substeps() const { return impl_->substeps; }
void PhysicsWorld::SetSubsteps(int n) { impl_->substeps = std::clamp(n, 1, kMaxSubsteps); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) {
    Log::Warn(Cat("physics: IgnoreLayerCollision with layers ", a, " and ", b, " outside 0..31"));
    return;
  }
  // Sets the bit in both rows, so a lookup gives the same answer in either order: for layers 3 and
  // 5, bit 5 of ignore[3] and bit 3 of ignore[5].
  auto set = [&](int x, int y) {
    if (ignore)
      impl_->ignore[x] |= 1u << y;
    else
      impl_->ignore[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Pairs already found keep colliding unless the objects are re-added.
  for (Collider* c : impl_->colliders) impl_->MarkCollider(c);
  // The next Sync takes everything out and adds it again, which makes Bullet ask the filter anew;
  // rebuilt bodies that are not kinematic keep their velocity.
  for (Rigidbody* r : impl_->bodies) impl_->MarkBody(r);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return impl_->Ignored(a, b); }

int PhysicsWorld::AddSubstepHook(std::function<void(float)> fn) {
  int id = impl_->nextHook++;
  impl_->hooks.push_back({id, std::move(fn)});
  return id;
}

void PhysicsWorld::RemoveSubstepHook(int id) {
  std::erase_if(impl_->hooks, [id](auto& h) { return h.id == id; });
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }
void PhysicsWorld::Step(float dt) { impl_->Step(dt); }
void PhysicsWorld::DispatchContacts() { impl_->Dispatch(); }
// Clamping keeps the result between the last two poses, with no extrapolation beyond the current
// one.
void PhysicsWorld::WriteInterpolatedPoses(float alpha) { impl_->Interpolate(Clamp01(alpha)); }

}  // namespace ravik
