/*
 * Builds a drivable car out of engine parts and runs it. SpawnYardCar assembles the body, sound
 * and wheels and hands them to the YardCar component. FixedUpdate then turns keys and pad into
 * steering, motor and brake values on the wheel colliders, and Update copies the resulting wheel
 * poses to the visible tyres and tunes the engine sound to the speed. Wheel order is shared by all
 * of these: indices 0 and 1 are the front pair, 2 and 3 the rear.
 */
#include "scenes/yard/yard_car.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"

namespace ravik::yard {
namespace {

constexpr float kMass = 1250;           // kg
constexpr float kWheelRadius = 0.34f;   // m
// From centre to full lock takes 1 / 2.5 = 0.4 s, and from one lock to the other 0.8 s.
constexpr float kSteerSpeed = 2.5f;     // full lock a second, from the keys
constexpr float kSteerAtSpeed = 0.35f;  // share of lock left at top speed

// Keys in one list are alternatives, so holding two of them still counts as 1; keys from both
// lists cancel to 0.
float Axis(const Input& in, std::initializer_list<std::string_view> plus, std::initializer_list<std::string_view> minus) {
  return (in.AnyKey(plus) ? 1.f : 0.f) - (in.AnyKey(minus) ? 1.f : 0.f);
}

std::shared_ptr<Material> Paint(Color c, float metallic, float smooth) {
  auto m = Material::Create("Standard");
  m->SetColor("_BaseColor", c);
  m->SetFloat("_Metallic", metallic);
  m->SetFloat("_Smoothness", smooth);
  return m;
}

void AddMesh(Object* o, MeshData d, std::shared_ptr<Material> m) {
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Create(std::move(d));
  r->sharedMaterials = {std::move(m)};
}

// One second of a four-cylinder hum at 30 Hz firing: whole periods, so it loops cleanly.
std::shared_ptr<AudioClip> EngineTone() {
  constexpr int kRate = 44100;
  constexpr float kFiring = 30;  // Hz at pitch 1
  std::vector<float> s(kRate);
  uint32_t noise = 12345;
  for (int i = 0; i < kRate; ++i) {
    float t = static_cast<float>(i) / kRate;
    float ph = 2 * 3.14159265f * kFiring * t;
    noise = noise * 1664525u + 1013904223u;
    // The top 24 bits give a value from 0 to just under 1, which becomes noise of at most 0.02
    // either way. The fixed seed makes the clip the same every time. With the noise swelling to
    // 0.04 at most, the sum stays within 0.32 + 0.18 + 0.1 + 0.06 + 0.04 = 0.7, so it cannot clip.
    float n = (static_cast<float>(noise >> 8) / 16777216.f - 0.5f) * 0.04f;
    s[static_cast<size_t>(i)] = 0.32f * std::sin(ph) + 0.18f * std::sin(2 * ph + 0.4f) + 0.1f * std::sin(3 * ph + 1.1f) +
                                0.06f * std::sin(6 * ph) + n * (1 + std::sin(ph));
  }
  return AudioClip::FromSamples("yard_engine", s, 1, kRate);
}

}  // namespace

float YardCar::speedKmh() const {
  auto* rb = GetComponent<Rigidbody>();
  // Uses the whole velocity, so sliding sideways and falling count too. The top speed of 42 m/s
  // reads as 151.2 km/h; without a Rigidbody the result is 0.
  return rb ? glm::length(rb->velocity()) * 3.6f : 0;
}

void YardCar::FixedUpdate() {
  Input* in = Input::Current();
  auto* rb = GetComponent<Rigidbody>();
  // Leaving here keeps the wheels' last torque, brake and steering values, as nothing below resets
  // them.
  if (!in || !rb) return;
  float throttle = Axis(*in, {"w", "up"}, {"s", "down"});
  float steerIn = Axis(*in, {"d", "right"}, {"a", "left"});
  if (in->padConnected()) {
    throttle += in->GetPadAxis("righttrigger") - in->GetPadAxis("lefttrigger");
    steerIn += in->GetPadAxis("leftx");
  }
  // Keys and pad are added together, so W with a full right trigger gives 2 and must be cut back
  // to 1.
  throttle = Clamp(throttle, -1, 1);
  steerIn = Clamp(steerIn, -1, 1);
  bool handbrake = in->GetKey("space") || in->GetPadButton("b");

  float dt = Time::fixedDeltaTime();
  steer_ = MoveTowards(steer_, steerIn, kSteerSpeed * dt);
  Vec3 v = rb->velocity();
  // Signed speed along the nose: negative means rolling backwards, and sideways sliding does not
  // count.
  float forwardSpeed = glm::dot(v, transform().forward());
  // Full lock shrinks as speed grows: 34 degrees at rest, about 23 at 21 m/s and 11.9 at 42 m/s.
  float lock = maxSteer * Lerp(1.f, kSteerAtSpeed, std::fabs(forwardSpeed) / topSpeed);

  // Pressing against the motion brakes; from rest it drives that way.
  float drive = 0, brake = 0;
  // With W held while rolling back at 2 m/s, the car brakes until it is slower than 0.5 m/s, then
  // drives forward. Reverse mirrors this with 60% of the torque, 420 N m a wheel, and stops
  // pushing at a quarter of top speed, 10.5 m/s.
  if (throttle > 0) {
    if (forwardSpeed < -0.5f) brake = throttle;
    else drive = forwardSpeed < topSpeed ? throttle : 0;
  } else if (throttle < 0) {
    if (forwardSpeed > 0.5f) brake = -throttle;
    else drive = forwardSpeed > -topSpeed / 4 ? throttle * 0.6f : 0;
  }
  for (int i = 0; i < 4; ++i) {
    WheelCollider* w = wheels[static_cast<size_t>(i)].get();
    if (!w) continue;
    bool front = i < 2;
    w->steerAngle = front ? steer_ * lock : 0;
    w->motorTorque = front ? 0 : drive * maxTorque;
    // The handbrake adds 5000 N m to each rear wheel, on top of up to 2500 from braking. The hold
    // below asks for at least 750 and uses max so that it cannot weaken a stronger brake. It needs
    // a throttle of exactly 0, so even a lightly pressed trigger releases it.
    w->brakeTorque = brake * maxBrake + (!front && handbrake ? maxBrake * 2 : 0);
    // Held still with nothing pressed, like a car left in gear.
    if (throttle == 0 && std::fabs(forwardSpeed) < 0.3f) w->brakeTorque = std::max(w->brakeTorque, maxBrake * 0.3f);
  }
}

void YardCar::Update() {
  // The tone rises with the car's speed, like revs in one long gear.
  if (AudioSource* src = engineSound.get()) {
    // Back to m/s, then to a share of top speed: at 21 m/s the load is 0.5, pitch 2.6 and volume
    // 0.55.
    float load = Clamp01(speedKmh() / 3.6f / topSpeed);
    src->pitch = 1 + load * 3.2f;
    src->volume = 0.35f + 0.4f * load;
  }
  for (int i = 0; i < 4; ++i) {
    WheelCollider* w = wheels[static_cast<size_t>(i)].get();
    Object* vis = visuals[static_cast<size_t>(i)].get();
    if (!w || !vis) continue;
    Vec3 p;
    Quat q;
    w->GetWorldPose(p, q);
    // Written in world space, because the visuals are children of the car and not of the wheel
    // colliders.
    vis->transform().SetPositionAndRotation(p, q);
  }
}

Object* SpawnYardCar(World& world, Vec3 position) {
  // The same name as the one the yard's reset button looks up.
  Object* car = world.Create("TestCar");
  car->transform().SetPosition(position);
  auto* rb = car->AddComponent<Rigidbody>();
  rb->SetMass(kMass);
  // Below the body's origin, which makes the car less eager to roll over in bends.
  rb->SetCenterOfMass({0, -0.15f, 0});
  rb->SetInterpolation(Interpolation::Interpolate);
  car->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4.2f});
  car->transform();

  auto paint = Paint(Color(0.72f, 0.06f, 0.05f), 0.6f, 0.85f);
  Object* body = world.Create("Body", car);
  AddMesh(body, Primitives::RoundedBox({1.8f, 0.62f, 4.3f}, 0.22f, 5), paint);
  Object* cabin = world.Create("Cabin", car);
  cabin->transform().SetLocalPosition({0, 0.52f, -0.25f});
  AddMesh(cabin, Primitives::RoundedBox({1.55f, 0.5f, 2.1f}, 0.2f, 4), Paint(Color(0.05f, 0.06f, 0.08f), 0.2f, 0.95f));

  auto* self = car->AddComponent<YardCar>();
  auto* tone = car->AddComponent<AudioSource>();
  tone->clip = EngineTone();
  tone->loop = true;
  tone->spatialBlend = 0.6f;
  tone->minDistance = 4;
  // Started after the clip and looping are set, so that it has something to play.
  tone->Play();
  self->engineSound = tone;
  auto tyre = Paint(Color(0.03f, 0.03f, 0.03f), 0, 0.35f);
  // Same order as the wheels array. The wheelbase is 1.35 + 1.3 = 2.65 m and the track 1.64 m.
  const Vec3 spots[4] = {{-0.82f, -0.05f, 1.35f}, {0.82f, -0.05f, 1.35f}, {-0.82f, -0.05f, -1.3f}, {0.82f, -0.05f, -1.3f}};
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int i = 0; i < 4; ++i) {
    Object* wo = world.Create(names[i], car);
    wo->transform().SetLocalPosition(spots[i]);
    auto* w = wo->AddComponent<WheelCollider>();
    w->radius = kWheelRadius;
    w->suspensionDistance = 0.22f;
    w->suspensionSpring = {42000, 4200, 0.45f};
    self->wheels[static_cast<size_t>(i)] = w;
    Object* vis = world.Create(std::string(names[i]) + "Mesh", car);
    Object* tyreMesh = world.Create("Tyre", vis);
    // The quarter turn lays the cylinder on its side. It sits on a child because Update overwrites
    // the parent's rotation each frame and would wipe it out there.
    tyreMesh->transform().SetLocalRotation(Euler(0, 0, 90));
    AddMesh(tyreMesh, Primitives::Cylinder(kWheelRadius, 0.24f, 20), tyre);
    self->visuals[static_cast<size_t>(i)] = vis;
  }
  return car;
}

}  // namespace ravik::yard
