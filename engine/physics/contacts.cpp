// Trigger and collision reports: which colliders touch after each substep,
// compared with the step before, sent as Enter, Stay and Exit.
#include "engine/core/object.hpp"
#include "engine/physics/internal.hpp"

namespace ravik::physics_detail {

namespace {
// Contacts closer than this count as touching (Bullet keeps points a little
// apart to keep resting contact stable).
constexpr float kTouchSlack = 0.02f;

uint64_t Id(const Collider* c) { return Access::S(*c).id; }

// Velocity at world point `p` from the values kept before the step: the linear part plus spin
// crossed with the arm from the centre of mass. A spin of (0, 0, 2) with an arm of (1, 0, 0) adds
// (0, 2, 0). Without a body the result is zero.
Vec3 PointVelocity(const Owner* o, Vec3 p) {
  if (!o || !o->body) return Vec3(0);
  const BodyState& s = Access::S(*o->body);
  return s.preVelocity + glm::cross(s.preAngular, p - s.preCom);
}

// Every component that hears about `c`: its object's, and its body's object's.
std::vector<Ref<Component>> Receivers(Collider* c) {
  // The list is collected before anything is called, because a callback may destroy or disable
  // components further along; the senders check each reference again before using it.
  std::vector<Ref<Component>> out;
  auto add = [&](Object& o) {
    if (!o.alive() || !o.activeInHierarchy()) return;
    for (auto& comp : o.components())
      if (comp->alive() && comp->enabled()) out.push_back(comp.get());
  };
  add(c->object());
  // A collider on a child object also reports to its body's object. When both are the same object
  // it is added once, so nothing hears an event twice.
  if (Rigidbody* r = c->attachedRigidbody(); r && &r->object() != &c->object()) add(r->object());
  return out;
}

// Still in this world: callbacks may have taken it out.
bool Live(Collider* c) { return c && Access::S(*c).world; }

enum class Stage { Enter, Stay, Exit };

void SendTrigger(Collider* to, Collider& other, Stage st) {
  for (auto& ref : Receivers(to)) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (st == Stage::Enter)
      c->OnTriggerEnter(other);
    else if (st == Stage::Stay)
      c->OnTriggerStay(other);
    else
      c->OnTriggerExit(other);
  }
}

void SendCollision(Collider* to, const Collision& col, Stage st) {
  for (auto& ref : Receivers(to)) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (st == Stage::Enter)
      c->OnCollisionEnter(col);
    else if (st == Stage::Stay)
      c->OnCollisionStay(col);
    else
      c->OnCollisionExit(col);
  }
}

// The stored data is from a's side, so b's view flips each signed value: an impulse of (0, 5, 0)
// on a reads (0, -5, 0) for b, and normals and relative velocity turn around the same way.
Collision MakeCollision(const PairData& d, bool forA) {
  Collision c;
  Collider* self = forA ? d.a : d.b;
  Collider* other = forA ? d.b : d.a;
  c.thisCollider = self;
  c.collider = other;
  c.rigidbody = other ? other->attachedRigidbody() : nullptr;
  c.impulse = forA ? d.impulseOnA : -d.impulseOnA;
  c.relativeVelocity = forA ? d.relVelAB : -d.relVelAB;
  c.contacts.reserve(d.pointsOnA.size());
  for (ContactPoint p : d.pointsOnA) {
    if (!forA) {
      p.normal = -p.normal;
      std::swap(p.thisCollider, p.otherCollider);
    }
    c.contacts.push_back(p);
  }
  return c;
}
}  // namespace

// Called after every substep: the latest points win, impulses add up.
void WorldImpl::GatherContacts() {
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int np = m->getNumContacts();
    if (np == 0) continue;
    Owner* oa = OwnerOf(m->getBody0());
    Owner* ob = OwnerOf(m->getBody1());
    if (!oa || !ob || !oa->alive() || !ob->alive()) continue;
    bool trigger = oa->trigger || ob->trigger;
    for (int k = 0; k < np; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Points 0.01 apart count as touching between solid colliders but not for a trigger, which
      // needs a distance of 0 or less.
      float limit = trigger ? 0.f : kTouchSlack;
      if (pt.getDistance() > limit) continue;
      // Looked up per point, since a compound body holds several colliders and one manifold can
      // feed several pairs.
      Collider* ca = oa->ColliderFor(pt.m_index0);
      Collider* cb = ob->ColliderFor(pt.m_index1);
      if (!ca || !cb || ca == cb || !ca->alive() || !cb->alive()) continue;
      // The smaller id goes first, so a pair has one key whichever order Bullet reports it in: ids
      // 9 and 4 give the key {4, 9} with `swap` set, and the signs below follow `swap`.
      bool swap = Id(ca) > Id(cb);
      Collider* first = swap ? cb : ca;
      Collider* second = swap ? ca : cb;
      PairData& d = pairs[{Id(first), Id(second)}];
      if (!d.a) {
        d.a = first;
        d.b = second;
        d.trigger = trigger;
      }
      if (trigger) break;  // overlap is all a trigger needs
      // Bullet's normal points from body 1 to body 0.
      Vec3 nrm = Gl(pt.m_normalWorldOnB);
      Vec3 onA = Gl(pt.getPositionWorldOnA()), onB = Gl(pt.getPositionWorldOnB());
      Vec3 p = (onA + onB) * 0.5f;
      Vec3 impulse0 = nrm * pt.getAppliedImpulse();
      Owner* fo = swap ? ob : oa;
      Owner* so = swap ? oa : ob;
      Vec3 nFirst = swap ? -nrm : nrm;
      d.impulseOnA += swap ? -impulse0 : impulse0;
      // Set at the first point recorded for the pair; later points and substeps leave it alone.
      if (d.pointsOnA.empty()) d.relVelAB = PointVelocity(so, p) - PointVelocity(fo, p);
      ContactPoint cp{p, nFirst, pt.getDistance(), first, second};
      d.pointsOnA.push_back(cp);
    }
  }
  // Keep only the points of the last substep that saw each pair.
  for (auto& [key, d] : pairs)
    if (d.pointsOnA.size() > 8) d.pointsOnA.erase(d.pointsOnA.begin(), d.pointsOnA.end() - 8);
}

void WorldImpl::Dispatch() {
  std::map<PairKey, PairData> now = std::move(pairs);
  pairs.clear();
  std::map<PairKey, PairData> before = std::move(previous);
  // Replaced before any callback runs, and copied rather than moved: ExitPairsOf may erase from
  // `previous` while the loops below walk the local maps.
  previous = now;
  for (auto& [key, d] : now) {
    Collider* a = d.a;
    Collider* b = d.b;
    if (!Live(a) || !Live(b)) continue;
    Stage st = before.count(key) ? Stage::Stay : Stage::Enter;
    if (d.trigger) {
      SendTrigger(a, *b, st);
      // The first receiver may have taken either collider out of the world, so both are checked
      // again before the other side is told.
      if (Live(a) && Live(b)) SendTrigger(b, *a, st);
    } else {
      Collision ca = MakeCollision(d, true);
      Collision cb = MakeCollision(d, false);
      SendCollision(a, ca, st);
      if (Live(a) && Live(b)) SendCollision(b, cb, st);
    }
  }
  for (auto& [key, d] : before) {
    if (now.count(key)) continue;
    Collider* a = d.a;
    Collider* b = d.b;
    if (!Live(a) || !Live(b)) continue;
    if (d.trigger) {
      SendTrigger(a, *b, Stage::Exit);
      if (Live(a) && Live(b)) SendTrigger(b, *a, Stage::Exit);
    } else {
      // An ended touch has no force or points, so Exit carries zero impulse and an empty contact
      // list; the relative velocity is still the one from the last touching step.
      PairData e = d;
      e.impulseOnA = Vec3(0);
      e.pointsOnA.clear();
      SendCollision(a, MakeCollision(e, true), Stage::Exit);
      if (Live(a) && Live(b)) SendCollision(b, MakeCollision(e, false), Stage::Exit);
    }
  }
}

// A collider leaves the world: whoever touched it hears Exit now, while it
// can still be named.
void WorldImpl::ExitPairsOf(Collider* c) {
  uint64_t id = Id(c);
  std::vector<PairData> gone;
  // Matching pairs are set aside and erased before any callback runs, so a receiver that removes
  // another collider cannot upset this iteration, and a later Dispatch does not repeat the Exit.
  for (auto it = previous.begin(); it != previous.end();) {
    if (it->first.a == id || it->first.b == id) {
      gone.push_back(it->second);
      it = previous.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(pairs, [id](auto& e) { return e.first.a == id || e.first.b == id; });
  for (PairData& d : gone) {
    Collider* other = d.a == c ? d.b : d.a;
    if (!other || !other->isActiveAndEnabled()) continue;
    if (d.trigger) {
      SendTrigger(other, *c, Stage::Exit);
    } else {
      d.impulseOnA = Vec3(0);
      d.pointsOnA.clear();
      SendCollision(other, MakeCollision(d, d.a == other), Stage::Exit);
    }
  }
}

}  // namespace ravik::physics_detail
