/*
 * Polls the car's light flags and writes them as emission and base colour on the lamp lenses.
 * Polling begins when the body loader reports a finished load. Head and fog lamps are repainted at
 * each poll, while each arrow group has a blink routine that the poll starts and stops. The
 * routine's id is kept in a field, where 0 means not running, so a group has at most one.
 */
#include "game/cabin/dash_lights.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/graphic.hpp"
#include "game/modification/body_placement.hpp"
#include "game/modification/slot_model.hpp"

namespace ravik {

namespace {
constexpr float kLampGlow = 4;  // emission of a lit lens, times its colour
}  // namespace

void DashLamp::Set(const Color& c) const {
  MeshRenderer* r = renderer.get();
  if (!r) return;
  // The cluster's on and off colours scale the lens's own colour.
  const Color lit(glow.r * c.r, glow.g * c.g, glow.b * c.b, 1);
  // With a white c, a glow channel of 0.5 gives emission 2 and base 0.55. With a black c the
  // emission is 0 and the base stays at 0.1, so an unlit lens is still visible.
  PropertyBlock& p = r->SetOverride(0);
  p.colors["_EmissionColor"] = Color(lit.r * kLampGlow, lit.g * kLampGlow, lit.b * kLampGlow, 1);
  p.colors["_BaseColor"] = Color(0.1f + 0.9f * lit.r, 0.1f + 0.9f * lit.g, 0.1f + 0.9f * lit.b, 1);
}

// --- NEW_RAVIK_dashLight ----------------------------------------------------

void NEW_RAVIK_dashLight::Start() {
  if (!yeniModifiye.get()) yeniModifiye = object().GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get();
  if (CarBodyPlacement* loader = m ? m->carLoader.get() : nullptr)
    placed_ = loader->OnBundleLoadComplete.Connect(this, [this] { InvokeLoad(); });
}

void NEW_RAVIK_dashLight::OnDestroy() { placed_.Disconnect(); }

void NEW_RAVIK_dashLight::InvokeLoad() {
  // The old timer goes first, so after another load one timer polls, again from its first delay.
  CancelInvoke("InvokeUpdate");
  InvokeRepeating("InvokeUpdate", kFirstPoll, kPollEvery, [this] { InvokeUpdate(); });
}

void NEW_RAVIK_dashLight::Paint(const std::vector<DashLamp>& lamps, bool on) const {
  for (const DashLamp& l : lamps) l.Set(on ? onColor : offColor);
}

// The list comes by pointer because the routine reads it after each wait; InvokeUpdate passes the
// component's own vectors, which stay in place. The loop has no end of its own and begins with the
// lit phase.
Routine NEW_RAVIK_dashLight::Blink(const std::vector<DashLamp>* lamps) {
  for (bool on = true;; on = !on) {
    Paint(*lamps, on);
    co_await Wait::Seconds(blinkInterval);
  }
}

void NEW_RAVIK_dashLight::InvokeUpdate() {
  // While the headlight list is empty nothing is painted, fog lamps and arrows included.
  if (lightImage.empty()) return;
  if (!carController.get()) carController = object().GetComponent<Zelto_CarControllerV3>();
  Zelto_CarControllerV3* car = carController.get();
  // The second driving model lights its cluster from its own manager.
  if (!car || !car->Vehicle) return;
  Paint(fogImage, car->FogLightOn);
  Paint(lightImage, car->lowBeamHeadLightsOn);
  using IO = Zelto_CarControllerV3::IndicatorsOn;
  struct Arrow {
    IO state;
    RoutineId* routine;
    const std::vector<DashLamp>* lamps;
  };
  const Arrow arrows[3] = {{IO::Right, &RightblinkCoroutine, &rightIndi},
                           {IO::Left, &LeftblinkCoroutine, &leftIndi},
                           {IO::All, &HazardblinkCoroutine, &hazardIndi}};
  const IO now = car->indicatorsOn;
  // One state matches at most one row, so going from Right to All stops the right blink and starts
  // the hazard one in the same poll.
  for (const Arrow& a : arrows) {
    if (a.state == now) {
      // A running blink keeps its phase.
      if (!*a.routine) *a.routine = StartRoutine(Blink(a.lamps));
    } else if (*a.routine) {
      StopRoutine(*a.routine);
      *a.routine = 0;
      // The routine may have been stopped in its lit phase, so the lamps are put out here.
      Paint(*a.lamps, false);
    }
  }
}

}  // namespace ravik
