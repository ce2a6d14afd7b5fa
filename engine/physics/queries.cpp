// Ray, sweep and overlap queries with layer masks and the trigger option.
#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/internal.hpp"

namespace ravik {

using namespace physics_detail;

namespace {

// Bullet asks needsCollision about a proxy before the narrow test, so an object turned down here
// yields no result. In a Bullet collision world the proxy's m_clientObject is its
// btCollisionObject, which makes the cast valid.
bool Accepts(btBroadphaseProxy* proxy, LayerMask mask, QueryTriggers triggers) {
  return QueryAccepts(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
}

// Turns one Bullet result into the engine's hit. The part number picks the collider within the
// owner; an object with no owner gives a null collider and so a null rigidbody. The distance is in
// world units, so callers scale Bullet's 0 to 1 fraction first.
RaycastHit MakeHit(const btCollisionObject* o, Vec3 point, Vec3 normal, float distance, int part) {
  RaycastHit h;
  Owner* w = OwnerOf(o);
  h.point = point;
  // Normalizing a zero vector would divide by zero and give NaN, so a zero normal passes through
  // unchanged.
  h.normal = glm::length(normal) > 0 ? glm::normalize(normal) : normal;
  h.distance = distance;
  h.collider = w ? w->ColliderFor(part) : nullptr;
  h.rigidbody = h.collider ? h.collider->attachedRigidbody() : nullptr;
  // Bullet reports a compound's child index in the same field as a mesh's triangle, so the number
  // counts as a triangle just for mesh colliders.
  if (h.collider && h.collider->kind() == ShapeKind::Mesh) h.triangleIndex = part;
  return h;
}

// Keeps the nearest ray hit, plus the part number that Bullet's own closest-hit callback does not
// store.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  LayerMask mask;
  QueryTriggers triggers;
  int part = -1;
  ClosestRay(const btVector3& a, const btVector3& b, LayerMask m, QueryTriggers t)
      : ClosestRayResultCallback(a, b), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* p) const override { return Accepts(p, mask, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // Read during the call, because the shape info belongs to the running test. Each result Bullet
    // passes on is at least as near as the one before, so the last part stored matches the final
    // hit.
    part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
};

// Gathers the hits along the whole ray instead of narrowing to the nearest.
struct AllRay : btCollisionWorld::RayResultCallback {
  LayerMask mask;
  QueryTriggers triggers;
  btVector3 from, to;
  // Fraction and hit, in the order Bullet visits objects, which need not be by distance;
  // RaycastAll sorts them.
  std::vector<std::pair<float, RaycastHit>> hits;
  float length;
  AllRay(const btVector3& a, const btVector3& b, LayerMask m, QueryTriggers t)
      : mask(m), triggers(t), from(a), to(b), length((b - a).length()) {
    // Rays against convex shapes use Bullet's sub-simplex cast rather than the GJK one.
    m_flags |= btTriangleRaycastCallback::kF_UseSubSimplexConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* p) const override { return Accepts(p, mask, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    m_collisionObject = r.m_collisionObject;
    // Bullet may give the normal in the object's own frame. Only the basis is applied, since a
    // direction must not pick up the object's position.
    btVector3 n =
        normalInWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The fraction runs from 0 at from to 1 at to. On a 20 m ray a fraction of 0.25 gives a point
    // and a distance 5 m out.
    btVector3 p = from.lerp(to, r.m_hitFraction);
    int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    hits.push_back({r.m_hitFraction, MakeHit(r.m_collisionObject, Gl(p), Gl(n), r.m_hitFraction * length, part)});
    // Returning the hit's own fraction would shorten the ray to it and drop what lies beyond.
    return m_closestHitFraction;  // keep looking
  }
};

// The counterpart of ClosestRay for a swept convex shape; the part is kept for the same reason.
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  LayerMask mask;
  QueryTriggers triggers;
  int part = -1;
  ClosestSweep(const btVector3& a, const btVector3& b, LayerMask m, QueryTriggers t)
      : ClosestConvexResultCallback(a, b), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* p) const override { return Accepts(p, mask, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
};

// Collects the distinct colliders that touch a probe object, from the contact points contactTest
// reports.
struct Overlaps : btCollisionWorld::ContactResultCallback {
  LayerMask mask;
  QueryTriggers triggers;
  // The probe, compared by address to tell which side of a contact is the other object.
  const btCollisionObject* self;
  std::vector<Collider*> found;
  Overlaps(LayerMask m, QueryTriggers t, const btCollisionObject* s) : mask(m), triggers(t), self(s) {}
  bool needsCollision(btBroadphaseProxy* p) const override { return Accepts(p, mask, triggers); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // A positive distance is a gap: Bullet can report points that are near but still apart.
    // Exactly 0 counts as touching.
    if (cp.getDistance() > 0) return 0;
    // The probe may come as either side of the pair, so the other object and its part index must
    // be taken from the same side.
    bool firstIsSelf = w0->getCollisionObject() == self;
    const btCollisionObject* other = firstIsSelf ? w1->getCollisionObject() : w0->getCollisionObject();
    Owner* o = OwnerOf(other);
    if (!o) return 0;
    Collider* c = o->ColliderFor(firstIsSelf ? i1 : i0);
    // One collider can give several contact points. Four points spread over two colliders leave
    // two entries, in the order first met.
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

// Guards the normalize in the cast queries. The dot product is a squared length, so 1e-12 refuses
// directions of about 1e-6 or shorter. An infinite maxDistance is refused too, as the ray's end
// point must be finite.
bool Usable(Vec3 origin, Vec3 dir, float maxDistance) {
  return Finite(origin) && Finite(dir) && std::isfinite(maxDistance) && maxDistance > 0 && glm::dot(dir, dir) > 1e-12f;
}

// Tests a temporary object that is not added to the world. The shape is borrowed and must outlive
// the call; the list is moved out because returning a member would otherwise copy it.
std::vector<Collider*> Overlap(WorldImpl& w, btCollisionShape& shape, const btTransform& t, LayerMask mask,
                               QueryTriggers triggers) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(t);
  Overlaps cb(mask, triggers, &probe);
  w.dyn.contactTest(&probe, cb);
  return std::move(cb.found);
}

}  // namespace

// The direction need not be unit length. On false, hit is left as the caller passed it.
bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
  if (!Usable(origin, direction, maxDistance)) return false;
  impl_->SyncDirty();
  Vec3 dir = glm::normalize(direction);
  // The ray is exactly maxDistance long, so fraction times maxDistance is the distance: 0.2 of a
  // 50 m ray is 10 m.
  btVector3 from = Bt(origin), to = Bt(origin + dir * maxDistance);
  ClosestRay cb(from, to, mask, triggers);
  impl_->dyn.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  hit = MakeHit(cb.m_collisionObject, Gl(cb.m_hitPointWorld), Gl(cb.m_hitNormalWorld),
                cb.m_closestHitFraction * maxDistance, cb.part);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
  if (!Usable(origin, direction, maxDistance)) return {};
  impl_->SyncDirty();
  Vec3 dir = glm::normalize(direction);
  btVector3 from = Bt(origin), to = Bt(origin + dir * maxDistance);
  AllRay cb(from, to, mask, triggers);
  impl_->dyn.rayTest(from, to, cb);
  // Sorting must come before the filter below, which keeps the first hit it sees for a collider. A
  // at 0.5, B at 0.2 and A at 0.3 come out as B at 0.2, then A at 0.3.
  std::sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
  // A ray through a mesh vertex meets several triangles: one hit a collider.
  std::vector<RaycastHit> out;
  for (auto& [f, h] : cb.hits)
    if (std::none_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == h.collider; }))
      out.push_back(h);
  return out;
}

// The distance is how far the centre travels before contact, not how far off the contact point is:
// a 0.5 m sphere sent straight at a wall 10 m away reports about 9.5.
bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              LayerMask mask, QueryTriggers triggers) {
  // Written as !(radius > 0) so that NaN, which fails every comparison, is refused along with zero
  // and negatives.
  if (!Usable(origin, direction, maxDistance) || !(radius > 0) || !std::isfinite(radius)) return false;
  impl_->SyncDirty();
  Vec3 dir = glm::normalize(direction);
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), Bt(origin));
  btTransform to(btQuaternion::getIdentity(), Bt(origin + dir * maxDistance));
  ClosestSweep cb(from.getOrigin(), to.getOrigin(), mask, triggers);
  impl_->dyn.convexSweepTest(&sphere, from, to, cb);
  if (!cb.hasHit()) return false;
  hit = MakeHit(cb.m_hitCollisionObject, Gl(cb.m_hitPointWorld), Gl(cb.m_hitNormalWorld),
                cb.m_closestHitFraction * maxDistance, cb.part);
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
  if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) return {};
  impl_->SyncDirty();
  btSphereShape sphere(radius);
  return Overlap(*impl_, sphere, btTransform(btQuaternion::getIdentity(), Bt(center)), mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec3 center, Vec3 half, Quat rotation, LayerMask mask,
                                                QueryTriggers triggers) {
  if (!Finite(center) || !Finite(half) || !std::isfinite(rotation.w)) return {};
  impl_->SyncDirty();
  // Negative half extents are mirrored and flat ones get a minimum thickness: (-1, 0, 2) becomes
  // (1, 0.0001, 2).
  btBoxShape box(Bt(glm::max(glm::abs(half), Vec3(1e-4f))));
  return Overlap(*impl_, box, Bt(center, glm::normalize(rotation)), mask, triggers);
}

// Builds the full overlap list just to see whether it is empty, so it costs as much as
// OverlapSphere. Refused input reads as no overlap.
bool PhysicsWorld::CheckSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
  return !OverlapSphere(center, radius, mask, triggers).empty();
}

namespace Physics {
namespace {
// Null when there is no current world or that world has no physics. The functions below turn null
// into false, an empty list, no action or a default value, so game code need not check.
PhysicsWorld* Current() {
  World* w = World::Current();
  return w ? PhysicsWorld::Of(*w) : nullptr;
}
}  // namespace

bool Raycast(Vec3 o, Vec3 d, RaycastHit& hit, float max, LayerMask mask, QueryTriggers t) {
  PhysicsWorld* p = Current();
  return p && p->Raycast(o, d, hit, max, mask, t);
}
bool Raycast(Vec3 o, Vec3 d, float max, LayerMask mask, QueryTriggers t) {
  RaycastHit hit;
  return Raycast(o, d, hit, max, mask, t);
}
std::vector<RaycastHit> RaycastAll(Vec3 o, Vec3 d, float max, LayerMask mask, QueryTriggers t) {
  PhysicsWorld* p = Current();
  return p ? p->RaycastAll(o, d, max, mask, t) : std::vector<RaycastHit>{};
}
bool SphereCast(Vec3 o, float r, Vec3 d, RaycastHit& hit, float max, LayerMask mask, QueryTriggers t) {
  PhysicsWorld* p = Current();
  return p && p->SphereCast(o, r, d, hit, max, mask, t);
}
std::vector<Collider*> OverlapSphere(Vec3 c, float r, LayerMask mask, QueryTriggers t) {
  PhysicsWorld* p = Current();
  return p ? p->OverlapSphere(c, r, mask, t) : std::vector<Collider*>{};
}
std::vector<Collider*> OverlapBox(Vec3 c, Vec3 h, Quat q, LayerMask mask, QueryTriggers t) {
  PhysicsWorld* p = Current();
  return p ? p->OverlapBox(c, h, q, mask, t) : std::vector<Collider*>{};
}
bool CheckSphere(Vec3 c, float r, LayerMask mask, QueryTriggers t) {
  PhysicsWorld* p = Current();
  return p && p->CheckSphere(c, r, mask, t);
}
// Without a physics world the request is dropped, not kept for a later one.
void IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsWorld* p = Current()) p->IgnoreLayerCollision(a, b, ignore);
}
void SyncTransforms() {
  if (PhysicsWorld* p = Current()) p->SyncTransforms();
}
Vec3 gravity() {
  PhysicsWorld* p = Current();
  return p ? p->gravity() : Vec3(0, -9.81f, 0);
}
}  // namespace Physics

}  // namespace ravik
