/*
 * Carries a driver's walk between clients as three values: position, rotation and velocity. The
 * sending side works out the velocity from the distance between two successive writes. The
 * receiving side checks and stores each message in Read, and Update then moves the walker a little
 * each frame from that stored state. Both directions rest while the walker is hidden or seated.
 */
#include "game/online/walker_stream.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/net/client.hpp"
#include "game/online/car_stream.hpp"

namespace ravik {

namespace {
constexpr float kMinQuatLength = 1e-3f;    // a rotation shorter than this says nothing
constexpr const char* kSitParam = "Otur";  // the walker's animator: seated
}  // namespace

bool Online_Walker::Read(const net::Args& v, double now) {
  if (v.size() != 3 || !v[0].isFloats(3) || !v[1].isFloats(4) || !v[2].isFloats(3)) return false;
  Vec3 p = v[0].asVec3(), vel = v[2].asVec3();
  Quat q = v[1].asQuat();
  float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (!Finite(p) || !Finite(vel) || !std::isfinite(len) || len < kMinQuatLength) return false;
  // Scaling the whole vector keeps its direction: a claimed (24, 0, 0) becomes (12, 0, 0).
  if (float s = glm::length(vel); s > kMaxSpeed) vel *= kMaxSpeed / s;
  receivedPosition = p;
  receivedRotation = q / len;
  receivedVelocity = vel;
  receiveTime = now;
  return true;
}

// Height is dropped and the rest turned into the walker's own axes. 1 m/s along its z gives (0,
// 1.5), and 2 m/s or more stays at 3.
Vec2 Online_Walker::StickOf(Vec3 velocity, Quat facing) {
  Vec3 local = glm::inverse(facing) * Vec3(velocity.x, 0, velocity.z);
  if (glm::length(local) < kStandingSpeed) return Vec2(0);
  auto axis = [](float v) { return std::clamp(v / kWalkSpeed * kStickRange, -kStickRange, kStickRange); };
  return {axis(local.x), axis(local.z)};
}

Animator* Online_Walker::Anim() const {
  Object* w = walker.get();
  return w ? w->GetComponentInChildren<Animator>(true) : nullptr;
}

bool Online_Walker::Standing(const Object& w) const {
  if (!w.activeInHierarchy()) return false;  // in the car
  Animator* a = Anim();
  return !(a && a->GetBool(kSitParam));  // a chair holds a seated walker
}

void Online_Walker::OnPhotonStreamRead(const net::Args& values) { Read(values, Time::time()); }

bool Online_Walker::OnPhotonStreamWrite(net::Args& values) {
  Object* w = walker.get();
  if (!w || !Standing(*w)) {
    // Forgetting the last sample makes the first write after a pause send zero velocity, not the
    // jump between the two places.
    lastSentTime_ = -1;
    return false;
  }
  const double now = Time::time();
  Vec3 p = w->transform().position();
  Vec3 vel(0);
  // 0.5 m in 0.1 s gives 5 m/s. Two writes at the same game time would divide by zero, so the
  // second sends zero.
  if (lastSentTime_ >= 0 && now > lastSentTime_) vel = (p - lastSent_) / float(now - lastSentTime_);
  lastSent_ = p;
  lastSentTime_ = now;
  values = {net::Value::Vec3(p), net::Value::Quat(w->transform().rotation()), net::Value::Vec3(vel)};
  return true;
}

void Online_Walker::Update() {
  net::Client* client = RoomClient();
  if (!client || !client->InRoom() || OwnedLocally(object()) || !ViewOf(object())) return;
  Object* w = walker.get();
  if (!w || !Standing(*w)) return;
  Animator* a = Anim();
  const float since = float(Time::time() - receiveTime);
  // The test for below 0 matters at game time 0, where the initial -1 gives an age of exactly 1,
  // which is not above kFresh.
  if (receiveTime < 0 || since > kFresh) {
    // The owner went quiet (got in, sat down, or dropped): the copy stands still.
    if (a) {
      a->SetFloat("Dikey", 0);
      a->SetFloat("Yatay", 0);
    }
    return;
  }
  Vec3 pos = w->transform().position();
  Quat rot = w->transform().rotation();
  NEW_RAVIK_OnlinePhotonNetwork::Correct(pos, rot, receivedPosition, receivedRotation, receivedVelocity, since,
                                         Time::deltaTime());
  w->transform().SetPositionAndRotation(pos, rot);
  if (a) {
    Vec2 stick = StickOf(receivedVelocity, rot);
    a->SetFloat("Yatay", stick.x);
    a->SetFloat("Dikey", stick.y);
  }
}

}  // namespace ravik
