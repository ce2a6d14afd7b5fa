// The garage's touch input around the showroom camera: a drag anywhere on
// the free part of the screen orbits the car, the wheel or a two-finger
// pinch zooms, a short touch is a tap.
//
//   auto* drag = surface->AddComponent<UI_MobileScreenDrag>();   // a full-screen image behind the panels
//   drag->newRavik_Online_ShowromCam = cam;
//   auto* zoom = cam->object().AddComponent<Camera_ZoomGarage>();
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/pointer.hpp"

namespace ravik {

class Object;
class Camera;
class NewRavik_Online_ShowromCam;

// Orbit distance limits, shared by the pinch and the wheel.
inline constexpr float kShowroomMinDistance = 3, kShowroomMaxDistance = 15;

// Forwards drags on its surface to the showroom camera; hides `kapanacak`
// while a drag lasts.
class UI_MobileScreenDrag : public Component, public PointerHandler {
 public:
  static constexpr float kWheelStep = 0.12f;  // of the distance a notch
  Ref<NewRavik_Online_ShowromCam> newRavik_Online_ShowromCam;
  Ref<Object> kapanacak;

  void Awake() override;
  bool HandlesDrag() const override { return true; }
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  bool HandlesScroll() const override { return true; }
  void OnScroll(float notches, Vec2 position) override;
};

// Raw touches: one finger gives taps and swipes, two give the pinch.
class Camera_ZoomGarage : public Component {
 public:
  float maxDistanceForTap = 40;    // pixels
  float maxDurationForTap = 0.4f;  // s
  bool controlCamera = true, cameraControlEnabled = true, ignoreUI = false;
  Ref<Camera> cam;
  Ref<NewRavik_Online_ShowromCam> newRavik_Online_ShowromCam;
  Event<Vec2> onStartTouch, onEndTouch, onTap, onSwipe;
  Event<float, float> onPinch;  // old and new finger distance, pixels

  bool isTouching() const { return touching_; }
  void Update() override { UpdateWithTouch(); }
  void UpdateWithTouch();
  void OnSwipe(Vec2 delta);
  void OnPinch(Vec2 centre, float oldDistance, float newDistance, Vec2 touchDelta);
  // The pinch's effect on an orbit distance: spreading the fingers comes closer.
  static float PinchedDistance(float distance, float oldDistance, float newDistance);

 private:
  Vec2 touch0StartPosition_{0}, touch0LastPosition_{0};
  float touch0StartTime_ = 0;
  bool touching_ = false;
};

}  // namespace ravik
