#include "engine/anim/two_bone_ik.hpp"

#include "engine/core/object.hpp"

namespace ravik {

void TwoBoneIK::Solve() {
  Object *a = root.get(), *b = mid.get(), *c = tip.get(), *t = target.get();
  if (!a || !b || !c || !t) return;
  float wPos = Clamp01(weight), wRot = Clamp01(targetRotationWeight);
  if (wPos <= 0 && wRot <= 0) return;
  Transform &A = a->transform(), &B = b->transform(), &C = c->transform();
  Vec3 pa = A.position(), pb = B.position(), pc = C.position();
  Vec3 goal = glm::mix(pc, t->transform().position(), wPos);
  float lab = glm::length(pb - pa), lbc = glm::length(pc - pb);
  if (lab < 1e-5f || lbc < 1e-5f) return;
  Quat tipRot = C.rotation();

  if (wPos > 0) {
    Vec3 toGoal = goal - pa;
    float dist = std::clamp(glm::length(toGoal), std::fabs(lab - lbc) + 1e-4f, lab + lbc - 1e-4f);
    // Bend plane: from the hint when there is one, otherwise the current bend.
    Vec3 bendRef = pb - pa;
    if (Object* h = hint.get()) bendRef = glm::mix(bendRef, h->transform().position() - pa, Clamp01(hintWeight));
    Vec3 dir = glm::length(toGoal) > 1e-6f ? glm::normalize(toGoal) : glm::normalize(pc - pa);
    Vec3 side = bendRef - dir * glm::dot(bendRef, dir);
    if (glm::length(side) < 1e-5f) side = glm::cross(dir, Vec3Right);
    if (glm::length(side) < 1e-5f) side = glm::cross(dir, Vec3Up);
    side = glm::normalize(side);
    // Law of cosines for the angle at the root.
    float cosA = Clamp((lab * lab + dist * dist - lbc * lbc) / (2 * lab * dist), -1.f, 1.f);
    float sinA = std::sqrt(std::max(0.f, 1 - cosA * cosA));
    Vec3 newB = pa + (dir * cosA + side * sinA) * lab;
    Vec3 newC = pa + dir * dist;
    // Turn the root so its child lands on newB, then the mid so the tip lands on newC.
    Quat qa = glm::rotation(glm::normalize(pb - pa), glm::normalize(newB - pa));
    A.SetRotation(qa * A.rotation());
    Vec3 curC = C.position(), curB = B.position();
    Quat qb = glm::rotation(glm::normalize(curC - curB), glm::normalize(newC - curB));
    B.SetRotation(qb * B.rotation());
  }
  Quat want = glm::slerp(tipRot, t->transform().rotation(), wRot);
  C.SetRotation(want);
}

}  // namespace ravik
