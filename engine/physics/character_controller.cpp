#include "engine/physics/character_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/internal.hpp"

namespace ravik {

using namespace physics_detail;

namespace {
// Slides per move: enough for a corner of two walls and the floor.
constexpr int kMaxSlides = 4;
// Passes pushing the capsule out of whatever it overlaps.
constexpr int kMaxRecoveries = 4;
// How far inside a step's edge the ground is felt for (m).
constexpr float kEdgeProbe = 0.05f;

struct SweepHit {
  bool hit = false;
  float distance = 0;
  Vec3 normal{0};
  Vec3 point{0};
};

struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
  const btCollisionObject* self;
  LayerMask mask;
  GroundRay(const btCollisionObject* s, LayerMask m, const btVector3& a, const btVector3& b)
      : ClosestRayResultCallback(a, b), self(s), mask(m) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    return QueryAccepts(static_cast<btCollisionObject*>(p->m_clientObject), mask, QueryTriggers::Ignore, self);
  }
};

struct NotMe : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* self;
  LayerMask mask;
  btVector3 dir;
  NotMe(const btCollisionObject* s, LayerMask m, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(s), mask(m), dir((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    return QueryAccepts(static_cast<btCollisionObject*>(p->m_clientObject), mask, QueryTriggers::Ignore, self);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(dir) > -1e-4f) return 1;  // moving away from it
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
};

struct Penetrations : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  LayerMask mask;
  Vec3 push{0};
  Penetrations(const btCollisionObject* s, LayerMask m) : self(s), mask(m) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    return QueryAccepts(static_cast<btCollisionObject*>(p->m_clientObject), mask, QueryTriggers::Ignore, self);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() >= 0) return 0;
    // The normal points from object 1 to object 0.
    Vec3 n = Gl(cp.m_normalWorldOnB);
    if (w0->getCollisionObject() != self) n = -n;
    Vec3 p = n * -cp.getDistance();
    if (glm::length(p) > glm::length(push)) push = p;
    return 0;
  }
};
}  // namespace

CharacterController::CharacterController() {
  Access::S(*this).controller = true;
  SetRadius(0.5f);
  SetHeight(2.f);
}

CharacterController::CharacterController(const CharacterController& o)
    : Cloneable(o),
      slopeLimit(o.slopeLimit),
      stepOffset(o.stepOffset),
      skinWidth(o.skinWidth),
      minMoveDistance(o.minMoveDistance) {
  Access::S(*this).controller = true;
}

unsigned CharacterController::Move(Vec3 motion) {
  if (!Finite(motion)) {
    if (!warned_)
      Log::Warn(Cat("physics: CharacterController::Move on '", name(), "' with a motion that is not finite"));
    warned_ = true;
    return flags_;
  }
  ColliderState& s = Access::S(*this);
  WorldImpl* w = s.world;
  Vec3 start = transform().position();
  float dt = World::Current() ? World::Current()->time().deltaTime : 0.f;
  if (!w || !isActiveAndEnabled()) {
    transform().SetPosition(start + motion);
    return flags_ = kCollidedNone;
  }
  if (glm::length(motion) < minMoveDistance) return flags_;
  w->SyncDirty();
  if (!s.objectInWorld || !s.shape) return flags_;
  auto* shape = static_cast<btConvexShape*>(s.shape.get());
  btCollisionObject* self = s.object.get();
  LayerMask mask = w->CollidesWith(object().layer);
  Quat rot = transform().rotation();
  Vec3 offset = rot * (center() * transform().lossyScale());
  Vec3 pos = start + offset;  // capsule centre
  float skin = std::max(skinWidth, 0.001f);
  float walkable = std::cos(Clamp(slopeLimit, 0, 90) * kDeg2Rad);

  auto sweep = [&](Vec3 from, Vec3 delta) {
    SweepHit out;
    float len = glm::length(delta);
    if (len < 1e-6f) return out;
    btTransform a(Bt(rot), Bt(from)), b(Bt(rot), Bt(from + delta + delta / len * skin));
    NotMe cb(self, mask, a.getOrigin(), b.getOrigin());
    w->dyn.convexSweepTest(shape, a, b, cb);
    if (!cb.hasHit()) return out;
    out.hit = true;
    out.distance = std::max(cb.m_closestHitFraction * (len + skin) - skin, 0.f);
    out.normal = glm::normalize(Gl(cb.m_hitNormalWorld));
    out.point = Gl(cb.m_hitPointWorld);
    return out;
  };
  // A capsule resting on the edge of a step sees a slanted normal; the
  // surface just inside the edge tells a step from a steep slope.
  auto walkableUnder = [&](const SweepHit& h) {
    if (h.normal.y >= walkable) return true;
    Vec3 in = -h.normal;  // into the surface, along the ground
    in.y = 0;
    float len = glm::length(in);
    Vec3 at = h.point + (len > 1e-5f ? in / len * kEdgeProbe : Vec3(0));
    btVector3 a = Bt(at + Vec3(0, kEdgeProbe, 0)), b = Bt(at - Vec3(0, kEdgeProbe, 0));
    GroundRay ray(self, mask, a, b);
    w->dyn.rayTest(a, b, ray);
    return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= walkable;
  };
  auto place = [&](Vec3 p) {
    self->setWorldTransform(Bt(p, rot));
    w->dyn.updateSingleAabb(self);
  };

  // Out of anything we were put into.
  for (int i = 0; i < kMaxRecoveries; ++i) {
    place(pos);
    Penetrations pen(self, mask);
    w->dyn.contactTest(self, pen);
    if (glm::length(pen.push) < 1e-4f) break;
    pos += pen.push;
  }

  float upMove = motion.y;
  Vec3 horizontal(motion.x, 0, motion.z);
  struct Result {
    Vec3 pos;
    unsigned flags = kCollidedNone;
    bool grounded = false;
  };

  // One try at the move; `stepUp` lifts first so a low step is climbed.
  auto attempt = [&](Vec3 p, bool stepUp) {
    Result r{p};
    float lift = 0;
    if (upMove > 0) {
      SweepHit h = sweep(p, {0, upMove, 0});
      if (h.hit) r.flags |= kCollidedAbove;
      p.y += h.hit ? h.distance : upMove;
    } else if (stepUp) {
      SweepHit h = sweep(p, {0, stepOffset, 0});
      lift = h.hit ? h.distance : stepOffset;
      p.y += lift;
    }
    // Along the ground, sliding on what it meets.
    Vec3 remaining = horizontal;
    for (int i = 0; i < kMaxSlides && glm::length(remaining) > 1e-6f; ++i) {
      SweepHit h = sweep(p, remaining);
      if (!h.hit) {
        p += remaining;
        break;
      }
      float len = glm::length(remaining);
      Vec3 dir = remaining / len;
      p += dir * h.distance;
      Vec3 left = dir * (len - h.distance);
      Vec3 n = h.normal;
      if (n.y < walkable) {
        // A wall or a slope too steep: slide along it, never up it.
        r.flags |= kCollidedSides;
        n.y = 0;
        if (glm::length(n) < 1e-4f) break;
        n = glm::normalize(n);
        left -= n * glm::dot(left, n);
        left.y = 0;
      } else {
        left -= n * glm::dot(left, n);
      }
      remaining = left;
    }
    // Down: undo the lift and fall as asked, sliding off steep ground.
    Vec3 down(0, -(lift + std::max(-upMove, 0.f)), 0);
    if (upMove <= 0) down.y -= 2 * skin;  // feel for the ground under a level move
    for (int i = 0; i < kMaxSlides && glm::length(down) > 1e-6f; ++i) {
      SweepHit h = sweep(p, down);
      if (!h.hit) {
        p += down;
        break;
      }
      float len = glm::length(down);
      p += down / len * h.distance;
      if (walkableUnder(h)) {
        r.flags |= kCollidedBelow;
        r.grounded = true;
        break;
      }
      r.flags |= kCollidedSides;
      Vec3 left = down / len * (len - h.distance);
      down = left - h.normal * glm::dot(left, h.normal);
    }
    if (upMove <= 0 && !r.grounded) p.y += 2 * skin;  // the feel was not a fall
    r.pos = p;
    return r;
  };

  bool canStep = upMove <= 0 && glm::length(horizontal) > 1e-6f && stepOffset > 0;
  Result res = attempt(pos, canStep);
  // A lift that lands nowhere walkable was no step: move without it.
  if (canStep && !res.grounded) res = attempt(pos, false);
  pos = res.pos;
  unsigned flags = res.flags;
  bool grounded = res.grounded;

  place(pos);
  Vec3 end = pos - offset;
  transform().SetPosition(end);
  s.syncedVersion = transform().version();
  velocity_ = dt > 0 ? (end - start) / dt : Vec3(0);
  grounded_ = grounded;
  flags_ = flags;
  return flags;
}

}  // namespace ravik
