// Online_Walker: the walk of a car's driver on foot, streamed on the car's
// second view (the driver's). The owner's client writes where its walker
// stands, which way it faces and how fast it goes while it is out of the car
// and not seated; every other copy eases its walker there with the car
// stream's correction and turns the walking floats from that speed, so the
// others see the driver walk between getting out, a chair and the car.
//
//   car->AddComponent<Online_Walker>()->walker = hub->FPS_KARAKTER;
//
// Sitting, standing and getting in stay with their calls: a copy follows the
// stream only while its walker is shown and standing and the last message is
// fresh. A message with a value that is not a number, a rotation of about zero
// length or a claimed speed beyond kMaxSpeed is dropped or capped where it is
// read.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/online/photon_view.hpp"

namespace ravik {

class Animator;

class Online_Walker : public Component, public PhotonObserver {
 public:
  static constexpr int kView = 1;                 // the car's second view
  static constexpr float kMaxSpeed = 12;          // m/s a walker may claim (a sprint is 5.3)
  static constexpr float kFresh = 1;              // s: an older message no longer moves the copy
  static constexpr float kWalkSpeed = 2;          // m/s that reads as a full stick
  static constexpr float kStickRange = 3;         // the walking floats' full stick
  static constexpr float kStandingSpeed = 0.15f;  // m/s under which the copy stands

  Ref<Object> walker;  // the driver on foot (the car hub's FPS_KARAKTER)
  Vec3 receivedPosition{0};
  Quat receivedRotation{1, 0, 0, 0};
  Vec3 receivedVelocity{0};
  double receiveTime = -1;  // game seconds; below 0 nothing has arrived

  // Reads a stream message; false (nothing changed) when it is not a sound one.
  bool Read(const net::Args& values, double now);
  // The walking floats ("Yatay", "Dikey") for a velocity seen from a facing.
  static Vec2 StickOf(Vec3 velocity, Quat facing);

  int StreamViewOffset() const override { return kView; }
  void OnPhotonStreamRead(const net::Args& values) override;
  bool OnPhotonStreamWrite(net::Args& values) override;
  void Update() override;

 private:
  bool Standing(const Object& w) const;
  Animator* Anim() const;
  Vec3 lastSent_{0};
  double lastSentTime_ = -1;
};

}  // namespace ravik
