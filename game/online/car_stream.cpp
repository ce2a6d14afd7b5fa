/*
 * Keeps the copies of a networked car in step with its owner's. The owner's side packs inputs,
 * gear state, pose and velocity into a fixed list of 13 values; the receiving side checks that
 * list as a whole, stores it in the received fields, and FixedUpdate eases the copy toward them on
 * each physics step. Start has to run first, because it finds the controller and body and seeds
 * those fields with the car's own pose. Light states travel apart from the stream, as a call of
 * their own. Layers and wheel sizes are set by delayed calls.
 */
#include "game/online/car_stream.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/net/client.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "game/flow/body_loader.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/wheel_collider.hpp"

namespace ravik {

namespace {

// The project's collision layers by name.
struct NamedLayer {
  std::string_view name;
  int layer;
};
constexpr NamedLayer kLayers[] = {{"Zelto", 8}, {"DoorRaycast", 9}, {"Fren", 10}, {"HEAD", 11}, {"ENGEL", 12}};

constexpr float kMinQuatLength = 1e-3f;  // a rotation shorter than this says nothing

}  // namespace

// "Fren" gives 10; a name that is not in the table gives 0 without any message, so a mistyped
// layer name puts the object on layer 0.
int CarLayer(std::string_view name) {
  for (const NamedLayer& l : kLayers)
    if (l.name == name) return l.layer;
  return 0;
}

// Overwrites whatever layer a child had, so a part that needs its own layer must be set after its
// parent. A null object is skipped, which lets callers pass unset references straight in.
void SetLayerRecursively(Object* o, int layer) {
  if (!o) return;
  o->layer = layer;
  for (Transform* c : o->transform().children()) SetLayerRecursively(&c->object(), layer);
}

void NEW_RAVIK_OnlinePhotonNetwork::Correct(Vec3& pos, Quat& rot, Vec3 recvPos, Quat recvRot, Vec3 recvVel,
                                            float sinceReceipt, float dt) {
  // The distance is measured to the pose as received, not to the projected target, and a snap
  // takes that pose without projection.
  if (glm::length(pos - recvPos) >= kSnapDistance) {
    pos = recvPos;
    rot = recvRot;
    return;
  }
  // With a 0.02 s step k is 0.1, so a tenth of the remaining error closes per step. The clamp
  // stops a step longer than 0.2 s from overshooting the target.
  float k = std::clamp(dt * kEaseRate, 0.f, 1.f);
  // A message that is late stands still beyond kMaxProjection rather than
  // flinging the copy ahead along a stale velocity.
  Vec3 target = recvPos + recvVel * std::clamp(sinceReceipt, 0.f, kMaxProjection);
  // At 20 m/s and 0.2 s since receipt the target lies 4 m past the received position; at 2 s the
  // projection is held to 0.5 s, which is 10 m.
  pos += (target - pos) * k;
  // A quaternion and its negative are the same rotation, but blending between opposite signs would
  // turn the car the long way round.
  if (glm::dot(rot, recvRot) < 0) recvRot = -recvRot;  // the short way round
  rot = glm::normalize(glm::lerp(rot, recvRot, k));
}

bool NEW_RAVIK_OnlinePhotonNetwork::Read(const net::Args& v, double now) {
  // throttle, brake, steer, handbrake, clutch, gear, changing, semi-automatic, engine, horn, position, rotation,
  // velocity
  if (v.size() != 13) return false;
  for (int i = 0; i < 5; ++i)
    if (!v[size_t(i)].isNumber() || !std::isfinite(v[size_t(i)].asFloat())) return false;
  // The gear must be an integer: it is later used as a gear number, not as an analogue input like
  // the five values before it.
  if (!v[5].isInt()) return false;
  for (int i = 6; i < 10; ++i)
    if (!v[size_t(i)].isBool()) return false;
  if (!v[10].isFloats(3) || !v[11].isFloats(4) || !v[12].isFloats(3)) return false;
  Vec3 p = v[10].asVec3(), vel = v[12].asVec3();
  Quat q = v[11].asQuat();
  float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // Finiteness is tested before any clamping, because std::clamp lets a NaN through. The length
  // test also protects the division that normalises the rotation below.
  if (!Finite(p) || !Finite(vel) || !std::isfinite(len) || len < kMinQuatLength) return false;
  Inputs in;
  in.throttle = std::clamp(v[0].asFloat(), -1.f, 1.f);
  in.brake = std::clamp(v[1].asFloat(), 0.f, 1.f);
  in.steer = std::clamp(v[2].asFloat(), -1.f, 1.f);
  in.handbrake = std::clamp(v[3].asFloat(), 0.f, 1.f);
  in.clutch = std::clamp(v[4].asFloat(), 0.f, 1.f);
  // Without a controller, or with an empty gear list, the range still includes 0. A car with six
  // gears accepts -1 to 5.
  int gears = 1;
  if (Zelto_CarControllerV3* c = carController.get()) gears = std::max(1, int(c->gears.size()));
  // Clamped as a 64-bit value before the cast, so a huge number cannot wrap round into a valid
  // gear.
  in.gear = int(std::clamp<int64_t>(v[5].asInt(), -1, gears - 1));
  in.changingGear = v[6].asBool();
  in.semiAutomaticGear = v[7].asBool();
  in.engineRunning = v[8].asBool();
  in.horn = v[9].asBool();
  // The stored state is written only from here on, after the last check, so a refused message
  // leaves the previous one whole.
  received = in;
  receivedPosition = p;
  receivedRotation = Quat(q.w / len, q.x / len, q.y / len, q.z / len);
  float speed = glm::length(vel);
  // Scaling keeps the direction: a claimed 300 m/s is halved to 150 along the same heading.
  receivedVelocity = speed > kMaxSpeed ? vel * (kMaxSpeed / speed) : vel;
  // The local time of receipt, not a time from the sender; FixedUpdate projects from it, so the
  // two clocks need not agree.
  receiveTime = now;
  return true;
}

void NEW_RAVIK_OnlinePhotonNetwork::OnPhotonStreamRead(const net::Args& values) {
  if (!Vehicle || !carController.get()) return;
  if (!Read(values, Time::time())) Log::Warn(Cat("stream: a malformed car state for ", object().name, " was dropped"));
}

bool NEW_RAVIK_OnlinePhotonNetwork::OnPhotonStreamWrite(net::Args& out) {
  Zelto_CarControllerV3* c = carController.get();
  if (!Vehicle || !c) return false;
  Rigidbody* rb = rigid.get();
  // The order and types are the layout Read expects by index, so a change here needs the same
  // change there. Without a rigidbody the velocity is zero and receivers do not project.
  out = {c->throttleInput,
         float(c->brakeInput),
         c->steerInput,
         c->handbrakeInput,
         c->clutchInput,
         c->currentGear,
         c->changingGear,
         c->semiAutomaticGear,
         c->engineRunning,
         c->hornInput,
         net::Value::Vec3(transform().position()),
         net::Value::Quat(transform().rotation()),
         net::Value::Vec3(rb ? rb->velocity() : Vec3(0))};
  return true;
}

bool NEW_RAVIK_OnlinePhotonNetwork::OnPhotonRpc(const net::RpcCall& call) {
  // False leaves the call to other observers. Once the name matches, the result is true even when
  // the arguments are refused or the car is the local player's own.
  if (call.method != "SyncLightsRPC") return false;
  Zelto_CarControllerV3* c = carController.get();
  const net::Args& a = call.args;
  if (!c || OwnedLocally(object()) || a.size() != 4 || !a[0].isBool() || !a[1].isBool() || !a[2].isInt() ||
      !a[3].isInt())
    return true;
  int indicator = int(a[2].asInt()), park = int(a[3].asInt());
  c->lowBeamHeadLightsOn.Set(a[0].asBool());
  c->FogLightOn.Set(a[1].asBool());
  // The two states are checked separately from the lamps: an indicator value of 7 leaves the
  // indicators as they were while the beams still change.
  if (indicator >= 0 && indicator <= 3) c->indicatorsOn.Set(Zelto_CarControllerV3::IndicatorsOn(indicator));
  if (park == 0 || park == 1) c->americanParkOn.Set(Zelto_CarControllerV3::AmericanParkOn(park));
  return true;
}

void NEW_RAVIK_OnlinePhotonNetwork::Sync() {
  Zelto_CarControllerV3* c = carController.get();
  PhotonView* v = ViewOf(object());
  if (!c || !v) return;
  v->RPC("SyncLightsRPC",
         {bool(c->lowBeamHeadLightsOn), bool(c->FogLightOn), int(c->indicatorsOn.get()), int(c->americanParkOn.get())});
}

void NEW_RAVIK_OnlinePhotonNetwork::Start() {
  if (!carController.get()) carController = GetComponent<Zelto_CarControllerV3>();
  if (!rigid.get()) rigid = GetComponent<Rigidbody>();
  if (Vehicle) {
    // FixedUpdate may correct a copy before its first message arrives. With its own pose and zero
    // velocity as the target, it stays where it was spawned.
    receivedPosition = transform().position();
    receivedRotation = transform().rotation();
    receiveTime = Time::time();
    if (Zelto_CarControllerV3* c = carController.get()) {
      c->photonNetwork = this;
      // FixedUpdate also copies gear and engine state from here, so without these two lines a copy
      // would show neutral and a stopped engine until the first message.
      received.gear = c->currentGear;
      received.engineRunning = c->engineRunning;
    }
    if (PhotonView* v = ViewOf(object())) object().name = Cat(object().name, v->viewId);
  }
  // Body placement can finish more than once, and new parts need layers again, so the work hangs
  // on the event instead of running once here.
  if (auto* loader = GetComponent<NEW_RAVIK_CarSpriteLoader>())
    bodyPlaced_ = loader->OnBundleLoadComplete.Connect(
        this, [this] { Invoke("InvokeLoadObje", kLayerDelay, [this] { InvokeLoadObje(); }); });
  if (InRoom() && !OwnedLocally(object())) Invoke("RemoteWheelFix", kRemoteFixDelay, [this] { RemoteWheelFix(); });
}

// The handler captures this component, so the link is cut when the component is disabled.
void NEW_RAVIK_OnlinePhotonNetwork::OnDisable() { bodyPlaced_.Disconnect(); }

void NEW_RAVIK_OnlinePhotonNetwork::InvokeLoadObje() {
  if (!InRoom()) {
    SetLayerRecursively(BodyCollider.get(), CarLayer("HEAD"));
    return;
  }
  if (OwnedLocally(object())) {
    // The whole car comes first, then the parts with layers of their own. In the other order the
    // recursive pass would overwrite any of those parts that sit below the car.
    SetLayerRecursively(&object(), CarLayer(myLayer));
    SetLayerRecursively(BodyCollider.get(), CarLayer("HEAD"));
  } else {
    SetLayerRecursively(&object(), CarLayer(otherPlayerLayer));
    // A remote copy makes no engine sound of its own.
    if (Object* s = AracSes.get()) Destroy(s);
    for (auto& e : exhausts)
      if (Object* o = e.get()) Destroy(o);
  }
  for (auto& d : doors) SetLayerRecursively(d.get(), CarLayer(doorLayer));
}

void NEW_RAVIK_OnlinePhotonNetwork::RemoteWheelFix() {
  // Ownership is tested again because five seconds have passed since the call was scheduled.
  if (OwnedLocally(object())) return;
  // Remote copies are moved only by the correction.
  if (Rigidbody* rb = rigid.get()) rb->SetKinematic(true);
  Invoke("RemoteWheelSize", kWheelFixDelay, [this] {
    // The controller and wheels are looked up when the delay ends, not when it starts. Collider
    // radius and model scale both come from wheelSize, so the visible tyre and the physical one
    // match.
    Zelto_CarControllerV3* c = carController.get();
    if (!c) return;
    for (Zelto_WheelCollider* w : {c->FrontLeftWheelCollider.get(), c->FrontRightWheelCollider.get(),
                                   c->RearLeftWheelCollider.get(), c->RearRightWheelCollider.get()}) {
      if (!w) continue;
      if (Object* p = w->newPivot_transform.get()) p->SetActive(true);
      if (WheelCollider* wc = w->wheelCollider()) wc->radius = w->wheelSize;
      if (Object* m = w->wheelModel.get()) m->transform().SetLocalScale(Vec3(w->wheelSize));
    }
  });
}

void NEW_RAVIK_OnlinePhotonNetwork::FixedUpdate() {
  net::Client* client = RoomClient();
  if (!client || !client->IsConnected()) return;
  Zelto_CarControllerV3* c = carController.get();
  if (Vehicle && !c) return;
  const bool inRoom = client->InRoom();
  if (Vehicle && c) {
    isMinee = OwnedLocally(object());
    // Set on each physics step, so a change of owner or leaving the room hands control over
    // without an extra call.
    c->externalController = inRoom && !isMinee;
    c->canControl = !inRoom || isMinee;
  }
  // Connected but outside a room, the car has already been given back to the local controls above
  // and needs no correction.
  if (!inRoom || isMinee) return;
  if (Object* tag = Oyuncu_isim_Panel.get(); tag && !tag->activeSelf()) tag->SetActive(true);
  if (!Vehicle) return;
  Vec3 pos = transform().position();
  Quat rot = transform().rotation();
  Correct(pos, rot, receivedPosition, receivedRotation, receivedVelocity, float(Time::time() - receiveTime),
          Time::fixedDeltaTime());
  // Until RemoteWheelFix makes the body kinematic the pose is set directly; afterwards it goes
  // through the body's own move calls.
  if (Rigidbody* rb = rigid.get(); rb && rb->isKinematic()) {
    rb->MovePosition(pos);
    rb->MoveRotation(rot);
  } else if (rb) {
    rb->SetPositionAndRotation(pos, rot);
  } else {
    transform().SetPositionAndRotation(pos, rot);
  }
  // Values go both to the controller's inputs block and to its live fields, so the two agree on a
  // copy that no local driver steers.
  c->inputs.throttleInput = c->throttleInput = received.throttle;
  c->inputs.brakeInput = received.brake;
  c->brakeInput.Set(received.brake);
  c->inputs.steerInput = c->steerInput = received.steer;
  c->inputs.handbrakeInput = c->handbrakeInput = received.handbrake;
  c->inputs.clutchInput = c->clutchInput = received.clutch;
  c->inputs.hornInput = c->hornInput = received.horn;
  c->currentGear = received.gear;
  c->changingGear = received.changingGear;
  c->semiAutomaticGear = received.semiAutomaticGear;
  c->engineRunning = received.engineRunning;
}

}  // namespace ravik
