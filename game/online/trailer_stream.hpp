// Online_Trailer: the stream of a networked trailer. The owner writes its
// pose and its body's velocity; every other copy follows it with the car
// stream's correction (eased within 15 m, projected at most half a second
// ahead, snapped beyond) while the client is in a room.
//
//   trailer->AddComponent<Online_Trailer>();   // on an object the room made ("OnlineTrailers/…")
//
// A message with a value that is not a number, or a rotation of about zero
// length, is dropped where it is read.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/online/photon_view.hpp"

namespace ravik {

class Rigidbody;

class Online_Trailer : public Component, public PhotonObserver {
 public:
  Ref<Rigidbody> rigid;  // the trailer's body (found on the object when empty)
  Vec3 receivedPosition{0};
  Quat receivedRotation{1, 0, 0, 0};
  Vec3 receivedVelocity{0};
  double receiveTime = 0;  // game seconds

  // Reads a stream message; false (nothing changed) when it is not a sound one.
  bool Read(const net::Args& values, double now);

  void OnPhotonStreamRead(const net::Args& values) override;
  bool OnPhotonStreamWrite(net::Args& values) override;

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace ravik
