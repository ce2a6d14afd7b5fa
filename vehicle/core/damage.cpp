/*
 * Turns a hard collision into loose body parts. OnCollisionEnter works out force and side, Hit
 * passes these to DetachSide, which draws the parts and schedules a Detach for each after a short
 * random delay, and Detach schedules the hiding. The map originalParents ties it together:
 * SaveOriginalTransforms fills it, Attached reads it to tell whether a part still hangs where it
 * was recorded, and ResetSinglePart restores from it. Until a part is recorded it counts as not
 * attached, so hits leave it alone.
 */
#include "vehicle/core/damage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace ravik {

namespace {
const char* Name(VehicleDamageSystemFixed::HitDirection d) {
  using H = VehicleDamageSystemFixed::HitDirection;
  return d == H::Front ? "Front" : d == H::Rear ? "Rear" : "Unknown";
}

std::string F1(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

// A part without a collider of its own gets a box round its meshes, so it
// lands on the road instead of falling through it.
Collider* ColliderOf(Object& part) {
  if (Collider* c = part.GetComponent<Collider>()) return c;
  Bounds b;
  bool any = false;
  // The box starts from the first non-empty mesh bounds rather than from the default value of b,
  // and grows over the rest. Without such a mesh the result is null and the part gets no collider
  // here.
  for (MeshRenderer* r : part.GetComponentsInChildren<MeshRenderer>()) {
    Bounds w = r->worldBounds();
    if (w.Empty()) continue;
    if (!any) b = w;
    b.Encapsulate(w.min);
    b.Encapsulate(w.max);
    any = true;
  }
  if (!any) return nullptr;
  auto* box = part.AddComponent<BoxCollider>();
  // The 0.05 floor on each side gives a flat mesh a box with some thickness.
  box->SetSize(glm::max(b.size(), Vec3(0.05f)));
  // Renderer bounds are in world space while the box centre is local to the part, hence the
  // conversion.
  box->SetCenter(part.transform().InverseTransformPoint(b.center()));
  return box;
}
}  // namespace

void VehicleDamageSystemFixed::Start() {
  Invoke("SaveOriginalTransforms", kRecordAfter, [this] { SaveOriginalTransforms(); });
}

void VehicleDamageSystemFixed::SaveOriginalTransforms() {
  for (auto* list : {&frontDetachableParts, &rearDetachableParts})
    for (const Ref<Object>& p : *list) {
      Object* o = p.get();
      // The first record wins: a second run must not overwrite a rest pose with that of a part
      // already knocked off. A part without a parent is recorded with a null one, so Attached
      // stays false for it.
      if (!o || originalParents.count(o)) continue;
      Transform* parent = o->transform().parent();
      originalParents[o] = {parent ? &parent->object() : nullptr, o->transform().localPosition(),
                            o->transform().localRotation()};
      // The part's own collider stays off while it hangs on the car; Detach switches it on.
      if (Collider* c = o->GetComponent<Collider>()) c->SetEnabled(false);
    }
}

bool VehicleDamageSystemFixed::Attached(const Object& part) const {
  auto it = originalParents.find(&part);
  if (it == originalParents.end()) return false;
  const Transform* parent = part.transform().parent();
  return parent && it->second.parent.get() == &parent->object();
}

VehicleDamageSystemFixed::HitDirection VehicleDamageSystemFixed::Direction(const Vec3* first) const {
  if (!first) return HitDirection::Unknown;
  const Vec3 to = *first - transform().position();
  // A contact at the car's own centre has no direction.
  if (glm::length(to) < 1e-6f) return HitDirection::Unknown;
  // The dot product is the cosine of the angle to the car's nose. A contact at 60 degrees gives
  // 0.5 and counts as front, one straight to the side gives 0 and stays Unknown, which costs no
  // parts.
  const float d = glm::dot(glm::normalize(to), transform().forward());
  return d > kSide ? HitDirection::Front : d < -kSide ? HitDirection::Rear : HitDirection::Unknown;
}

void VehicleDamageSystemFixed::OnCollisionEnter(const Collision& c) {
  // The car's own loose parts do not count.
  if (c.collider)
    for (auto* list : {&frontDetachableParts, &rearDetachableParts})
      for (const Ref<Object>& p : *list)
        if (p.get() == &c.collider->object()) return;
  const float force = glm::length(c.impulse) / Time::fixedDeltaTime();
  // Written as a negated comparison so that a NaN force is turned away too.
  if (!(force > minCollisionForce)) return;
  const Vec3* first = c.contacts.empty() ? nullptr : &c.contacts.front().point;
  const HitDirection dir = Direction(first);
  Log::Info(Cat("Şiddetli çarpışma! Kuvvet: ", F1(force), ", Yön: ", Name(dir)));
  Hit(force, dir, first ? *first : transform().position());
}

void VehicleDamageSystemFixed::Hit(float force, HitDirection dir, Vec3 point) {
  if (dir == HitDirection::Front) DetachSide(true, force, point);
  if (dir == HitDirection::Rear) DetachSide(false, force, point);
}

int VehicleDamageSystemFixed::CountFor(float force, int min, int max, int candidates) const {
  // The share runs from 0 at the threshold to 1 at three times the threshold. With a threshold of
  // 15 and 1 to 3 parts, a force of 30 gives 0.5 and so 2 parts, and 45 or more gives 3.
  const float s = Clamp01((force - minCollisionForce) / (2 * minCollisionForce));
  int n =
      static_cast<int>(std::nearbyint(static_cast<float>(min) + static_cast<float>(max - min) * s));  // halves to even
  if (n < min) n = min;
  // Applied after the lower bound, so a side with fewer parts left than the minimum loses no more
  // than it has.
  if (n > std::min(max, candidates)) n = std::min(max, candidates);
  return n;
}

void VehicleDamageSystemFixed::DetachSide(bool front, float force, Vec3 point) {
  std::vector<Ref<Object>> candidates;
  for (const Ref<Object>& p : front ? frontDetachableParts : rearDetachableParts)
    if (Object* o = p.get(); o && o->activeInHierarchy() && Attached(*o)) candidates.push_back(p);
  if (candidates.empty()) return;
  const int n = front ? CountFor(force, minFrontPartsToDetach, maxFrontPartsToDetach, int(candidates.size()))
                      : CountFor(force, minRearPartsToDetach, maxRearPartsToDetach, int(candidates.size()));
  const float chance = front ? frontDetachProbability : rearDetachProbability;
  Random& rnd = world().random();
  // Drawing from a copy keeps the full candidate list for the fallback pick and the log line.
  std::vector<Ref<Object>> pool = candidates, chosen;
  for (int k = 0; k < n && !pool.empty(); ++k) {
    const int i = rnd.Range(0, static_cast<int>(pool.size()));
    Ref<Object> part = pool[static_cast<size_t>(i)];
    // A drawn part leaves the pool whether or not it passes the chance roll, so n is the number of
    // tries and the same part cannot be chosen twice.
    pool.erase(pool.begin() + i);
    if (chance >= rnd.Value()) chosen.push_back(part);
  }
  // If all rolls fail, one part still comes off, so a hit that counts is always visible while the
  // side has an attached, active part.
  if (chosen.empty()) chosen.push_back(candidates[static_cast<size_t>(rnd.Range(0, int(candidates.size())))]);
  Log::Info(
      Cat(front ? "Ön çarpışma: " : "Arka çarpışma: ", chosen.size(), "/", candidates.size(), " parça ayrılacak"));
  for (const Ref<Object>& p : chosen) {
    const float delay = rnd.Range(0.f, front ? 0.3f : 0.2f);
    Invoke(Cat("detach ", p.get() ? p->name : std::string()), delay, [this, p, point] { Detach(p, point); });
  }
}

void VehicleDamageSystemFixed::Detach(Ref<Object> part, Vec3 point) {
  Object* o = part.get();
  // Checked again because the delay has passed: the part may be gone, or an earlier hit may have
  // scheduled it too and already taken it off.
  if (!o || !Attached(*o)) return;
  o->transform().SetParent(nullptr);  // off the car's body first, or its collider joins the car
  if (Collider* c = ColliderOf(*o)) c->SetEnabled(true);
  auto* rb = o->GetComponent<Rigidbody>();
  if (!rb) rb = o->AddComponent<Rigidbody>();
  rb->SetKinematic(false);
  rb->SetUseGravity(true);
  rb->SetMass(2);
  rb->SetDrag(0.5f);
  rb->SetAngularDrag(0.8f);
  rb->SetInterpolation(Interpolation::Interpolate);
  Vec3 away = o->transform().position() - point;
  // A part sitting exactly on the hit point has no direction away from it, and normalizing zero
  // length would give NaN.
  away = glm::length(away) > 1e-6f ? glm::normalize(away) : transform().forward();
  const Vec3 dir = glm::normalize(away + Vec3Up * upwardForce);
  Random& rnd = world().random();
  const float push = detachmentForce * rnd.Range(1.2f, 1.8f);
  // VelocityChange ignores mass, so push is a speed: with a detachmentForce of 8 it lies between
  // 9.6 and 14.4.
  rb->AddForce(dir * push, ForceMode::VelocityChange);
  rb->AddTorque(Vec3(rnd.Range(-30.f, 30.f), rnd.Range(-30.f, 30.f), rnd.Range(-30.f, 30.f)),
                ForceMode::VelocityChange);
  Log::Info(Cat("Kuvvet uygulandı: ", F1(push), ", Yön: ", dir.x, " ", dir.y, " ", dir.z));
  Log::Info(Cat("Parça ayrıldı: ", o->name));
  // The callback holds the part by Ref and looks it up again, since it may be destroyed before the
  // time is up.
  Invoke(Cat("hide ", o->name), disableAfterSeconds, [part] {
    Object* x = part.get();
    if (!x) return;
    if (Rigidbody* b = x->GetComponent<Rigidbody>()) Destroy(b);
    if (Collider* c = x->GetComponent<Collider>()) c->SetEnabled(false);
    x->SetActive(false);
    Log::Info(Cat("Parça gizlendi: ", x->name));
  });
}

void VehicleDamageSystemFixed::ResetSinglePart(Object& part) {
  part.SetActive(true);
  if (Rigidbody* b = part.GetComponent<Rigidbody>()) Destroy(b);
  if (Collider* c = part.GetComponent<Collider>()) c->SetEnabled(false);
  // The parent goes back first, because the recorded pose is local to it. If the recorded parent
  // no longer exists, the part keeps its current place.
  if (auto it = originalParents.find(&part); it != originalParents.end() && it->second.parent.get()) {
    part.transform().SetParent(&it->second.parent->transform());
    part.transform().SetLocalPose(it->second.position, it->second.rotation);
  }
  Log::Info(Cat("Parça resetlendi: ", part.name));
}

void VehicleDamageSystemFixed::ResetAllParts() {
  // Pending detach and hide calls go first; otherwise a part just restored could still drop off or
  // vanish.
  CancelInvoke();
  StopAllRoutines();
  for (auto* list : {&frontDetachableParts, &rearDetachableParts})
    for (const Ref<Object>& p : *list)
      if (Object* o = p.get()) ResetSinglePart(*o);
  Log::Info("Tüm parçalar resetlendi!");
}

}  // namespace ravik
