/*
 * Turns fingers, held keys and controller tilt into stick values, and applies two of the small
 * sticks to an object's roll and a camera's field of view. Keys have no path of their own:
 * KeyPressedStick::Update builds pointer events from KeyFrame's centre and reach and sends them
 * through the handlers a finger uses. OnDrag maps the screen point to a value, moves the knob and
 * stores or sends the result. Fingers take priority over keys, which relies on the sticks
 * reporting presses and releases through NoteFinger.
 */
#include "game/world/sticks.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace ravik {

namespace {

constexpr int kKeyFinger = -77;        // the pointer id key presses use
constexpr float kPadDeadZone = 0.15f;  // a resting controller stick reads a little off centre

float Sign(float v) { return v > 0 ? 1.f : (v < 0 ? -1.f : 0.f); }

bool AnyHeld(const Input& in, const std::vector<std::string>& keys) {
  for (const std::string& k : keys)
    if (in.GetKey(k)) return true;
  return false;
}

// How far the keys and the controller push a stick this frame.
Vec2 KeyDirection(const StickKeys& k) {
  Input* in = Input::Current();
  if (!in) return Vec2(0);
  Vec2 d(0);
  if (AnyHeld(*in, k.left)) d.x -= 1;
  if (AnyHeld(*in, k.right)) d.x += 1;
  if (AnyHeld(*in, k.down)) d.y -= 1;
  if (AnyHeld(*in, k.up)) d.y += 1;
  if (!k.padX.empty() || !k.padY.empty()) {
    Vec2 pad(k.padX.empty() ? 0 : in->GetPadAxis(k.padX), k.padY.empty() ? 0 : -in->GetPadAxis(k.padY));
    // The dead zone tests the length of the pair, not each axis: (0.1, 0.1) is 0.14 long and
    // ignored, while (0.5, 0.1) passes with its small part intact. Nothing is rescaled.
    if (glm::length(pad) > kPadDeadZone) d += pad;
  }
  return d;
}

}  // namespace

// ---- keys press the stick ----

void KeyPressedStick::NoteFinger(const PointerEvent& e, bool down) {
  // Key-made events are left out; if they set the flag, Update would take its own press for a
  // finger, return early and never send the release.
  if (!e.fromKey) fingerDown_ = down;
}

void KeyPressedStick::OnDisable() {
  // A stick hidden while held lets go, so what it drives does not stay pushed.
  bool held = fingerDown_ || keyDown_;
  // Cleared by hand because the event below is marked fromKey, which NoteFinger ignores.
  fingerDown_ = false;
  keyDown_ = false;
  if (held) {
    PointerEvent e;
    e.pointer = kKeyFinger;
    e.fromKey = true;
    e.cancelled = true;
    OnPointerUp(e);
  }
}

void KeyPressedStick::Update() {
  if (fingerDown_) return;
  Vec2 d = KeyDirection(keys);
  bool pushed = glm::length(d) > 1e-4f;
  if (!pushed && !keyDown_) return;
  Vec2 centre, reach;
  if (!KeyFrame(centre, reach)) return;
  PointerEvent e;
  e.pointer = kKeyFinger;
  e.fromKey = true;
  e.pressPosition = centre;
  if (!pushed) {
    keyDown_ = false;
    e.position = centre;
    OnPointerUp(e);
    return;
  }
  // The press lands on the centre first, because floating sticks put their base where the press
  // is. With a reach of 200 pixels, holding right then drags to centre + (200, 0), which OnDrag
  // reads back as 1.
  if (!keyDown_) {
    keyDown_ = true;
    e.position = centre;
    OnPointerDown(e);
  }
  e.position = centre + d * reach;
  OnDrag(e);
}

// ---- the configurable sticks ----

Vec2 Joystick_Base::Radius() const {
  RectTransform* bg = background.get();
  return bg ? bg->size() * 0.5f : Vec2(0);
}

// Fields set directly skip the setters, so the absolute values are taken again here. Centring the
// knob makes an anchoredPosition of zero its rest.
void Joystick_Base::StartStep() {
  handleRange = std::fabs(handleRange);
  deadZone = std::fabs(deadZone);
  baseRect = GetComponent<RectTransform>();
  canvas = GetComponentInParent<Canvas>(true);
  if (!canvas.get()) Log::Error(Cat(name(), ": The Joystick is not placed inside a canvas"));
  if (RectTransform* bg = background.get()) bg->pivot = Vec2(0.5f);
  if (RectTransform* h = handle.get()) {
    h->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    h->pivot = Vec2(0.5f);
    h->anchoredPosition = Vec2(0);
  }
}

void Joystick_Base::ShowBackground(bool on) {
  if (RectTransform* bg = background.get(); bg && bg->object().activeSelf() != on) bg->object().SetActive(on);
}

void Joystick_Base::MoveBackground(Vec2 screen) {
  if (RectTransform* bg = background.get()) bg->anchoredPosition = ScreenPointToAnchoredPosition(screen);
  ShowBackground(true);
  // The drag that follows measures from where the base is now.
  if (UiSystem* ui = UiSystem::Current()) ui->UpdateLayout();
}

void Joystick_Base::OnPointerDown(const PointerEvent& e) {
  NoteFinger(e, true);
  OnDrag(e);
}

// Screen pixels become radii: with a radius of 64 canvas units and a scale of 1.5, a finger 48
// pixels right of the centre gives 48 / 96 = 0.5, and the knob moves to 32 at handleRange 1.
// HandleInput may rewrite input, so the knob and lookAction come after it.
void Joystick_Base::OnDrag(const PointerEvent& e) {
  RectTransform* bg = background.get();
  if (!bg) return;
  Vec2 centre = bg->screenPosition();
  Vec2 radius = Radius();
  float scale = bg->scaleFactor();
  if (radius.x <= 0 || radius.y <= 0 || scale <= 0) return;
  input = (e.position - centre) / (radius * scale);
  // The unused axis is dropped before the length is taken, so sideways travel cannot lift a
  // vertical stick out of its dead zone.
  if (axisOptions == AxisOptions::Horizontal) input.y = 0;
  if (axisOptions == AxisOptions::Vertical) input.x = 0;
  float m = glm::length(input);
  HandleInput(m, m > 1e-6f ? input / m : Vec2(0), radius);
  if (RectTransform* h = handle.get()) h->anchoredPosition = input * radius * handleRange;
  if (lookAction) lookAction(Direction());
}

void Joystick_Base::HandleInput(float magnitude, Vec2 normalised, Vec2) {
  if (magnitude > deadZone) {
    if (magnitude > 1) input = normalised;
  } else {
    input = Vec2(0);
  }
}

void Joystick_Base::OnPointerUp(const PointerEvent& e) {
  NoteFinger(e, false);
  input = Vec2(0);
  if (RectTransform* h = handle.get()) h->anchoredPosition = Vec2(0);
  if (lookAction) lookAction(Vec2(0));
}

// Measures the angle from straight up and splits the disc into eight sectors of 45 degrees. An
// input of (0.2, 0.9) lies 12.5 degrees off, so Horizontal gives 0 and Vertical 1; (0.6, 0.6) lies
// at 45 and gives 1 for both.
float Joystick_Base::Snap(float value, AxisOptions snapAxis) const {
  // Also keeps a zero input away from normalize.
  if (value == 0) return value;
  if (axisOptions != AxisOptions::Both) return Sign(value);
  float angle = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(input), Vec2(0, 1)), -1.f, 1.f)));
  if (snapAxis == AxisOptions::Horizontal) return angle < 22.5f || angle > 157.5f ? 0.f : Sign(value);
  return angle > 67.5f && angle < 112.5f ? 0.f : Sign(value);
}

// A snapped axis gives -1, 0 or 1 and bypasses scale_; otherwise an input of 0.5 at scale 50 reads
// 25.
float Joystick_Base::Horizontal() const { return snapX ? Snap(input.x, AxisOptions::Horizontal) : input.x * scale_.x; }

float Joystick_Base::Vertical() const { return snapY ? Snap(input.y, AxisOptions::Vertical) : input.y * scale_.y; }

Vec2 Joystick_Base::ScreenPointToAnchoredPosition(Vec2 screen) const {
  RectTransform* base = baseRect.get();
  RectTransform* bg = background.get();
  Vec2 local;
  if (!base || !bg || !base->ScreenToLocal(screen, local)) return Vec2(0);
  // Adding pivot * size moves the origin from the base's pivot to its lower left corner, and
  // subtracting anchorMax * size moves it to the anchor. In a 400 wide base with pivot 0.5 and
  // anchorMax 0, local x -100 becomes 100.
  return local - bg->anchorMax * base->size() + base->pivot * base->size();
}

bool Joystick_Base::KeyFrame(Vec2& centre, Vec2& reach) const {
  RectTransform* bg = background.get();
  if (!bg || !bg->laidOut()) return false;
  centre = bg->screenPosition();
  reach = Radius() * bg->scaleFactor();
  return true;
}

// ---- the placement modes ----

template <class Family>
void FloatingStick<Family>::StartStep() {
  Family::StartStep();
  this->ShowBackground(false);
}

template <class Family>
void FloatingStick<Family>::OnPointerDown(const PointerEvent& e) {
  // The base moves under the finger first, so the drag inside the family's OnPointerDown starts at
  // about zero.
  this->MoveBackground(e.position);
  Family::OnPointerDown(e);
}

template <class Family>
void FloatingStick<Family>::OnPointerUp(const PointerEvent& e) {
  this->ShowBackground(false);
  Family::OnPointerUp(e);
}

// The base follows a finger that goes past the rim by more than the threshold.
template <class Base>
static void Follow(Base& stick, float threshold, float magnitude, Vec2 normalised, Vec2 radius) {
  // The base moves by the excess only: at threshold 1 and radius 100, a magnitude of 1.5 shifts it
  // 50 units toward the finger, which then lies 1 radius away.
  if (magnitude <= threshold) return;
  if (RectTransform* bg = stick.background.get()) bg->anchoredPosition += normalised * (magnitude - threshold) * radius;
}

template <class Family>
void DynamicStick<Family>::HandleInput(float magnitude, Vec2 normalised, Vec2 radius) {
  Follow(*this, moveThreshold, magnitude, normalised, radius);
  Family::HandleInput(magnitude, normalised, radius);
}

template <class Family>
void VariableStick<Family>::StartStep() {
  Family::StartStep();
  // Home is recorded before SetMode, which in Fixed mode writes fixedPosition back to the
  // background.
  if (RectTransform* bg = this->background.get()) fixedPosition = bg->anchoredPosition;
  SetMode(joystickType);
}

// Switches modes at run time; call it after StartStep has recorded the home position. Assigning
// joystickType alone leaves the background's place and visibility as they were.
template <class Family>
void VariableStick<Family>::SetMode(JoystickType type) {
  joystickType = type;
  if (type == JoystickType::Fixed) {
    if (RectTransform* bg = this->background.get()) bg->anchoredPosition = fixedPosition;
    this->ShowBackground(true);
  } else {
    this->ShowBackground(false);
  }
}

template <class Family>
void VariableStick<Family>::OnPointerDown(const PointerEvent& e) {
  if (joystickType != JoystickType::Fixed) this->MoveBackground(e.position);
  Log::Debug("BASIYOR");
  Family::OnPointerDown(e);
}

template <class Family>
void VariableStick<Family>::OnPointerUp(const PointerEvent& e) {
  if (joystickType != JoystickType::Fixed) this->ShowBackground(false);
  Family::OnPointerUp(e);
}

template <class Family>
void VariableStick<Family>::HandleInput(float magnitude, Vec2 normalised, Vec2 radius) {
  if (joystickType == JoystickType::Dynamic) Follow(*this, std::fabs(moveThreshold), magnitude, normalised, radius);
  Family::HandleInput(magnitude, normalised, radius);
}

// The template bodies live in this source file, so other files can link only against the
// combinations instantiated here; a new family or mode needs its own line.
template class FloatingStick<Joystick>;
template class FloatingStick<Joystick_Drone>;
template class DynamicStick<Joystick>;
template class DynamicStick<Joystick_Drone>;
template class VariableStick<Joystick>;
template class VariableStick<Joystick_Drone>;

// ---- the walking stick ----

void UIVirtualJoystick::OnDrag(const PointerEvent& e) {
  if (!e.fromKey && !e.cancelled) NoteFinger(e, true);
  RectTransform* box = containerRect.get();
  Vec2 local;
  if (!box || box->size().x <= 0 || box->size().y <= 0 || !box->ScreenToLocal(e.position, local)) return;
  // In a box 200 wide, a local x of 40 gives 40 / 200 * 2.5 = 0.5, and 80 reaches the rim.
  Vec2 position = local / box->size() * kPositionScale;
  if (glm::length(position) > 1) position = glm::normalize(position);
  Vec2 out = position;
  // Inversion and the multiplier reach the event only; the knob and the joystick values keep the
  // finger's own direction.
  if (invertXOutputValue) out.x = -out.x;
  if (invertYOutputValue) out.y = -out.y;
  joystickOutputEvent(out * magnitudeMultiplier);
  if (RectTransform* h = handleRect.get()) {
    h->anchoredPosition = position * joystickRange;
    joystickXValue = position.x;
    joystickYValue = position.y;
  }
}

void UIVirtualJoystick::OnPointerUp(const PointerEvent& e) {
  NoteFinger(e, false);
  joystickOutputEvent(Vec2(0));
  if (RectTransform* h = handleRect.get()) h->anchoredPosition = Vec2(0);
  joystickXValue = joystickYValue = 0;
}

bool UIVirtualJoystick::KeyFrame(Vec2& centre, Vec2& reach) const {
  RectTransform* box = containerRect.get();
  if (!box || !box->laidOut()) return false;
  centre = box->screenPosition();
  reach = box->size() / kPositionScale * box->scaleFactor();
  return true;
}

// ---- the small sticks ----

void SmallStick::Start() {
  jsContainer = GetComponent<Image>();
  const auto& kids = transform().children();
  if (!kids.empty()) joystick = kids.front()->object().GetComponent<Image>();
}

void SmallStick::OnDrag(const PointerEvent& e) {
  if (!e.fromKey) NoteFinger(e, true);
  RectTransform* base = GetComponent<RectTransform>();
  Vec2 p;
  if (!base || base->size().x <= 0 || base->size().y <= 0 || !base->ScreenToLocal(e.position, p)) return;
  InputDirection = Value(p, base->size());
  if (Image* knob = joystick.get())
    if (RectTransform* k = knob->rectTransform()) k->anchoredPosition = Knob(InputDirection, base->size());
}

void SmallStick::OnPointerUp(const PointerEvent& e) {
  NoteFinger(e, false);
  InputDirection = Vec3(0);
  if (Image* knob = joystick.get())
    if (RectTransform* k = knob->rectTransform()) k->anchoredPosition = Vec2(0);
}

bool SmallStick::KeyFrame(Vec2& centre, Vec2& reach) const {
  RectTransform* base = GetComponent<RectTransform>();
  if (!base || !base->laidOut()) return false;
  centre = base->LocalToScreen(base->rect().center());
  reach = base->size() * 0.5f * base->scaleFactor();
  return true;
}

// Sideways travel is ignored. On a base 200 high, p.y 50 gives 0.5 and 150 is held at 1.
Vec3 JoyStick::Value(Vec2 p, Vec2 size) const { return {0, std::clamp(p.y / (size.y / 2), -1.f, 1.f), 0}; }

Vec3 JoyStick3::Value(Vec2 p, Vec2 size) const {
  Vec2 v(p.x / (size.x / 2), p.y / (size.y / 2));
  if (glm::length(v) > 1) v = glm::normalize(v);
  return {v, 0};
}

Vec3 JoyStickYaty::Value(Vec2 p, Vec2 size) const { return {std::clamp(p.x / (size.x / 2), -1.f, 1.f), 0, 0}; }

Vec3 joy::Value(Vec2 p, Vec2 size) const {
  Vec2 v(p.x / size.x, p.y / size.y);
  if (glm::length(v) > 1) v = glm::normalize(v);
  return {v, 0};
}

// ---- what the small sticks drive ----

void TransformRotationController::Update() {
  JoyStickYaty* stick = joystick.get();
  Object* target = targetObject.get();
  if (!stick || !target) return;
  float x = stick->InputDirection.x;
  float dt = Time::deltaTime();
  if (std::fabs(x) > kDeadZone) {
    float delta = x * rotationSpeed * (invertRotation ? -1.f : 1.f);
    // The smoothed target stays delta ahead of the current roll, so the turn goes on while the
    // stick is pushed. Unsmoothed, delta is a speed: 2 degrees a second for 0.02 s adds 0.04.
    if (smoothRotation)
      currentRotation = SmoothDamp(currentRotation, currentRotation + delta, currentRotationVelocity, smoothTime, dt);
    else
      currentRotation += delta * dt;
    Vec3 e = target->transform().localEulerAngles();
    target->transform().SetLocalRotation(Euler(e.x, e.y, currentRotation));
  } else {
    currentRotationVelocity = 0;
  }
}

void TransformRotationController::CheckYatay() {
  if (Object* target = targetObject.get()) {
    Vec3 e = target->transform().localEulerAngles();
    target->transform().SetLocalRotation(Euler(e.x, e.y, 0));
  }
  // Without this the next push would bring back the old roll.
  currentRotation = 0;
}

void CameraFovController::Awake() {
  if (!targetCamera.get()) targetCamera = Camera::main();
  if (Camera* c = targetCamera.get()) targetFov = c->fieldOfView;
}

void CameraFovController::Update() {
  JoyStick* stick = joystick.get();
  Camera* cam = targetCamera.get();
  if (!stick || !cam) return;
  float y = stick->InputDirection.y;
  // Returning here stops the easing too, so the view holds where it is once the stick is let go.
  if (std::fabs(y) < kDeadZone) return;
  float dt = Time::deltaTime();
  // Pushing up narrows the view: from 40, full stick for 0.02 s gives 40 - 30 * 0.02 = 39.4.
  targetFov = std::clamp(targetFov - changeSpeed * y * dt, minFov, maxFov);
  cam->fieldOfView = Lerp(cam->fieldOfView, targetFov, Clamp01(dt * kEase));
}

}  // namespace ravik
