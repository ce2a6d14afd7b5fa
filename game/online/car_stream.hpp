// NEW_RAVIK_OnlinePhotonNetwork: the car state stream. On the owner's client
// it writes the driver's inputs, gear state and pose ten times a second; on
// every other client it eases its copy toward the owner's pose (projected by
// the owner's velocity, at most kMaxProjection ahead) and snaps when the
// copy is 15 m or more away, and hands the received inputs to the copy's
// controller so lamps, wheels and the steering wheel follow. It also sends
// and takes the light state ("SyncLightsRPC"), puts the car on its layers by
// owner, shows the name tag over remote cars and fixes their wheels.
//
//   stream->Sync();   // after a dashboard button in a room: the lights go out to the others
//
// What a peer streams is checked once, where it is read: non-finite values
// and near-zero rotations drop the message, pedals are clamped to their
// ranges and the gear to the car's gearbox.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/online/photon_view.hpp"

namespace ravik {

class Rigidbody;
class Zelto_CarControllerV3;
class Zelto_WheelCollider;

class NEW_RAVIK_OnlinePhotonNetwork : public Component, public PhotonObserver, public CarOnlinePart {
 public:
  Kind OnlineKind() const override { return Kind::Stream; }
  static constexpr float kSnapDistance = 15;     // m: at or beyond it the copy jumps
  static constexpr float kEaseRate = 5;          // 1/s: share of the error closed per second
  static constexpr float kMaxProjection = 0.5f;  // s: a stale message projects no further ahead
  static constexpr float kLayerDelay = 1;        // s after each body placement
  static constexpr float kRemoteFixDelay = 5;    // s after start: remote copies turn kinematic
  static constexpr float kWheelFixDelay = 1;     // s after that: their wheels are sized
  static constexpr float kMaxSpeed = 150;        // m/s a stream may claim

  struct Inputs {
    float throttle = 0, brake = 0, steer = 0, handbrake = 0, clutch = 0;
    int gear = 0;
    bool changingGear = false, semiAutomaticGear = false, engineRunning = false, horn = false;
  };

  bool Vehicle = true;  // a car on our controller: the stream and the correction run
  Ref<Zelto_CarControllerV3> carController;
  Ref<Rigidbody> rigid;
  Vec3 receivedPosition{0};
  Quat receivedRotation{1, 0, 0, 0};
  Vec3 receivedVelocity{0};
  double receiveTime = 0;  // game seconds
  Inputs received;
  bool isMinee = false;
  Ref<Object> Oyuncu_isim_Panel;  // the floating name tag
  Ref<Object> BodyCollider, AracSes;
  std::string myLayer = "Zelto", doorLayer = "DoorRaycast", otherPlayerLayer = "Fren";
  std::vector<Ref<Object>> doors, exhausts;  // the hub's door and exhaust objects

  // Sends the light state to the others.
  void Sync();
  void InvokeLoadObje();

  // One correction step of a remote copy: `pos` and `rot` move toward the
  // received pose. Pure, so the rules can be checked without a world.
  static void Correct(Vec3& pos, Quat& rot, Vec3 recvPos, Quat recvRot, Vec3 recvVel, float sinceReceipt, float dt);
  // Reads a stream message; false (nothing changed) when it is not a sound one.
  bool Read(const net::Args& values, double now);

  bool OnPhotonRpc(const net::RpcCall& c) override;
  void OnPhotonStreamRead(const net::Args& values) override;
  bool OnPhotonStreamWrite(net::Args& values) override;

  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void RemoteWheelFix();
  Connection bodyPlaced_;
};

// The layer number of a layer name used by the cars (0 for an unknown one).
int CarLayer(std::string_view name);
void SetLayerRecursively(Object* o, int layer);

}  // namespace ravik
