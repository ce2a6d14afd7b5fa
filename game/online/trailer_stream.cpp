/*
 * Keeps a trailer's copies in step with its owner. The owner writes position, rotation and
 * velocity; a copy checks them in `Read` and stores them with their arrival time. Each physics
 * step then corrects the copy's pose from those stored values, using the same `Correct` as the car
 * stream.
 */
#include "game/online/trailer_stream.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/net/client.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/online/car_stream.hpp"

namespace ravik {

namespace {
constexpr float kMinQuatLength = 1e-3f;  // a rotation shorter than this says nothing
}

void Online_Trailer::Start() {
  if (!rigid.get()) rigid = GetComponent<Rigidbody>();
  // Until the owner speaks, the copy stays where it stands.
  receivedPosition = transform().position();
  receivedRotation = transform().rotation();
  receiveTime = Time::time();
}

// All or nothing: every check comes before the first store, so a rejected message leaves the last
// good pose and its time in place.
bool Online_Trailer::Read(const net::Args& v, double now) {
  if (v.size() != 3 || !v[0].isFloats(3) || !v[1].isFloats(4) || !v[2].isFloats(3)) return false;
  Vec3 p = v[0].asVec3(), vel = v[2].asVec3();
  Quat q = v[1].asQuat();
  // The length also guards the division below: (0, 0, 0, 2) has length 2 and is stored as (0, 0,
  // 0, 1).
  float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (!Finite(p) || !Finite(vel) || !std::isfinite(len) || len < kMinQuatLength) return false;
  // Scaling keeps the direction: a velocity at twice the limit is halved.
  if (glm::length(vel) > NEW_RAVIK_OnlinePhotonNetwork::kMaxSpeed)
    vel *= NEW_RAVIK_OnlinePhotonNetwork::kMaxSpeed / glm::length(vel);
  receivedPosition = p;
  receivedRotation = q / len;
  receivedVelocity = vel;
  receiveTime = now;
  return true;
}

void Online_Trailer::OnPhotonStreamRead(const net::Args& values) { Read(values, Time::time()); }

bool Online_Trailer::OnPhotonStreamWrite(net::Args& values) {
  Rigidbody* rb = rigid.get();
  // Order and types must match what `Read` accepts. Without a body the velocity goes out as zero.
  values = {net::Value::Vec3(transform().position()), net::Value::Quat(transform().rotation()),
            net::Value::Vec3(rb ? rb->velocity() : Vec3(0))};
  return true;
}

void Online_Trailer::FixedUpdate() {
  net::Client* client = RoomClient();
  // Out of a room, or not ready yet: the copy stays where it is.
  if (!client || !client->IsConnected() || !client->InRoom() || OwnedLocally(object())) return;
  if (!ViewOf(object())) return;
  Vec3 pos = transform().position();
  Quat rot = transform().rotation();
  // The age grows until the next accepted message: one received at 10.0 s is 0.5 s old at 10.5 s.
  NEW_RAVIK_OnlinePhotonNetwork::Correct(pos, rot, receivedPosition, receivedRotation, receivedVelocity,
                                         float(Time::time() - receiveTime), Time::fixedDeltaTime());
  if (Rigidbody* rb = rigid.get()) {
    rb->SetPositionAndRotation(pos, rot);
  } else {
    transform().SetPositionAndRotation(pos, rot);
  }
}

}  // namespace ravik
