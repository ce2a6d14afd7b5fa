/*
 * Places the camera each late frame, either on an orbit around target or along a timed flight to a
 * part. FocusOnPart records the start and goal poses and starts focusT_; LateUpdate plays that
 * flight before anything else, and isFocusingPart then holds the camera still until InvokePart
 * releases it. The part button methods are generated from the slot table and end in FocusButton,
 * which looks up the anchor on the active car's model.
 */
#include "game/modification/showroom_camera.hpp"

#include "engine/core/world.hpp"
#include "game/modification/active_car.hpp"
#include "game/modification/slot_model.hpp"

namespace ravik {
namespace {
constexpr float kPartOffsetY = 0.5f, kPartOffsetZ = -2;  // the view from a part's anchor
constexpr Vec3 kReturnOffset{-2.2f, 1, 6.5f};
constexpr float kFocusedOrbitSpeed = 0.5f;

float EaseOutQuad(float t) { return 1 - (1 - t) * (1 - t); }
float EaseInOut(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }
}  // namespace

void NewRavik_Online_ShowromCam::Start() {
  distance = 7;
  originalDistance = 7;
}

// Wraps at most once, and only beyond a full turn, before clamping: with limits 5 and 35, 400
// becomes 40 and then 35.
float NewRavik_Online_ShowromCam::ClampAngle(float a, float lo, float hi) {
  if (a < -360) a += 360;
  if (a > 360) a -= 360;
  return Clamp(a, lo, hi);
}

void NewRavik_Online_ShowromCam::LateUpdate() {
  Transform& t = transform();
  if (focusT_ >= 0) {
    focusT_ = std::min(1.f, focusT_ + Time::deltaTime() / std::max(0.01f, focusDuration));
    t.SetPositionAndRotation(Lerp(fromPos_, goalPos_, EaseOutQuad(focusT_)),
                             Slerp(fromRot_, goalRot_, EaseInOut(focusT_)));
    if (focusT_ >= 1) {
      focusT_ = -1;
      orbitSpeed = kFocusedOrbitSpeed;
    }
    return;
  }
  Object* tgt = target.get();
  if (!tgt || isFocusingPart) return;
  if (orbitingNow) orbitX += Time::deltaTime() * orbitSpeed;
  orbitY = ClampAngle(orbitY, minY, maxY);
  Quat want = Euler(orbitY, orbitX, 0);
  Vec3 pos = tgt->transform().position() + want * Vec3(-framing.x, -framing.y, -distance);
  if (smooth) {
    // At 60 frames a second k is about 0.17; at 0.1 s a frame or longer it is 1, so the camera
    // lands on the orbit without overshooting.
    float k = Clamp01(Time::unscaledDeltaTime() * kFollowRate);
    t.SetPositionAndRotation(Lerp(t.position(), pos, k), Slerp(t.rotation(), want, k));
  } else {
    t.SetPositionAndRotation(pos, want);
  }
}

void NewRavik_Online_ShowromCam::OnDrag(Vec2 d) {
  if (isFocusingPart) return;
  orbitX += d.x * dragSpeed * kDragScale;
  orbitY -= d.y * dragSpeed * kDragScale;
}

void NewRavik_Online_ShowromCam::FocusOnPart(Object* part, float x, float y, float z) {
  if (!part) return;
  isFocusingPart = true;
  currentPart = part;
  Transform& p = part->transform();
  // An unrotated part at (1, 0, 3) with offset (0, 0.5, -2) puts the camera at (1, 0.5, 1).
  goalPos_ = p.position() + p.rotation() * Vec3(x, y, z);
  goalRot_ = LookRotation(p.position() - goalPos_);
  fromPos_ = transform().position();
  fromRot_ = transform().rotation();
  focusT_ = 0;
}

// The flight lasts focusDuration, while the orbit resumes after kReturnSeconds; cancelling first
// makes a repeated call restart that wait.
void NewRavik_Online_ShowromCam::ReturnToDefault() {
  if (!isFocusingPart) return;
  if (Object* home = kameraPos.get()) FocusOnPart(home, kReturnOffset.x, kReturnOffset.y, kReturnOffset.z);
  CancelInvoke("InvokePart");
  Invoke("InvokePart", kReturnSeconds, [this] { InvokePart(); });
}

void NewRavik_Online_ShowromCam::FocusButton(std::string_view button) {
  NEW_RAVIK_Yeni_Modifiye_2* m = ActiveSlotModel();
  if (!m) return;
  for (const SlotInfo& s : kSlots)
    if (s.button == button) {
      FocusOnPart(m->Anchor(s).get(), 0, kPartOffsetY, kPartOffsetZ);
      return;
    }
}

#define RAVIK_SHOWROOM_DEF_B(name) \
  void NewRavik_Online_ShowromCam::name() { FocusButton(#name); }
#define RAVIK_SHOWROOM_DEF__
// A row with B(name) in its button column becomes a method; a row with _ there expands to nothing.
#define RAVIK_SHOWROOM_DEFINE(kind, kindName, field, list, record, select, mech, key, stem, anchor, msg, load, flags, \
                              what, handler, button, ...)                                                             \
  RAVIK_SHOWROOM_DEF_##button
RAVIK_PART_SLOTS(RAVIK_SHOWROOM_DEFINE)
#undef RAVIK_SHOWROOM_DEFINE

}  // namespace ravik
