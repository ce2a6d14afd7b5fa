/*
 * Moves one or two panes by a signed step of openness; opening and closing share the same path and
 * differ only in the sign.
 */
#include "game/cabin/power_window.hpp"

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace ravik {

namespace {
void Pose(const Ref<Object>& pane, const Ref<Object>& closed, const Ref<Object>& open, float openness) {
  Object* p = pane.get();
  Object* c = closed.get();
  Object* o = open.get();
  if (!p || !c || !o) return;
  // Local poses are blended, so the pane meets its markers only if all three share a parent space.
  const Transform& ct = c->transform();
  const Transform& ot = o->transform();
  p->transform().SetLocalPose(Lerp(ct.localPosition(), ot.localPosition(), openness),
                              Slerp(ct.localRotation(), ot.localRotation(), openness));
}
}  // namespace

void NEW_RAVIK_OpenWindow::OpenWindowContinuous() { Step(Time::deltaTime() * animationSpeed); }
void NEW_RAVIK_OpenWindow::CloseWindowContinuous() { Step(-Time::deltaTime() * animationSpeed); }

void NEW_RAVIK_OpenWindow::Step(float by) {
  // At 0.3 a second, a 0.02 s frame adds 0.006, so 0.998 ends at 1, not 1.004.
  currentOpenness = Clamp01(currentOpenness + by);
  currentOpenness2 = Clamp01(currentOpenness2 + by);
  Pose(windowMesh, closedTransform, openTransform, currentOpenness);
  Pose(windowMesh2, closedTransform2, openTransform2, currentOpenness2);
}

}  // namespace ravik
