/*
 * Runs the tyre smoke and the exhaust flame as small state machines stepped once a frame on game
 * time. Smoke recycles a fixed pool of sphere objects: a negative age marks a free slot, emitting
 * claims one, and the ageing pass moves, fades and frees it. The exhaust reads the car's state
 * each frame, and two countdowns then decide when it bangs and when the flame changes shape. Both
 * build their objects in Start and check again in Update, so an update that comes first still
 * works.
 */
#include "vehicle/core/car_effects.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/audio/audio_source.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/sound_sources.hpp"
#include "vehicle/core/settings.hpp"
#include "vehicle/core/wheel_collider.hpp"

namespace ravik {

namespace {
std::shared_ptr<Mesh> PuffMesh() {
  static std::shared_ptr<Mesh> m = Mesh::Create(Primitives::Sphere(0.5f, 12, 8));
  return m;
}
// One material serves every puff, so a puff's own colour has to go through its renderer's
// override; writing to the material would tint all the smoke at once.
std::shared_ptr<Material> PuffMaterial() {
  static std::shared_ptr<Material> m = [] {
    auto mat = Material::Create("Unlit");
    mat->blend = BlendMode::Transparent;
    mat->renderQueue = 3100;
    return mat;
  }();
  return m;
}
}  // namespace

// ---- tyre smoke ----

Zelto_WheelCollider* Zelto_WheelSmoke::Wheel() { return GetComponent<Zelto_WheelCollider>(); }

void Zelto_WheelSmoke::Start() { Build(); }

void Zelto_WheelSmoke::Build() {
  if (!puffs_.empty()) return;
  // The puffs stay where they were let go: they hang in the world, not on the car.
  for (int i = 0; i < kPuffs; ++i) {
    Object* o = world().Create(Cat(object().name, "_Smoke", i));
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = PuffMesh();
    r->sharedMaterials = {PuffMaterial()};
    r->castShadows = ShadowCasting::Off;
    o->SetActive(false);
    puffs_.push_back({o, r, -1, Vec3(0)});
  }
}

int Zelto_WheelSmoke::livePuffs() const {
  return static_cast<int>(std::count_if(puffs_.begin(), puffs_.end(), [](const Puff& p) { return p.age >= 0; }));
}

void Zelto_WheelSmoke::Update() {
  const float dt = Time::deltaTime();
  // With game time stopped, live puffs hang as they are and no new ones start.
  if (dt <= 0) return;
  if (puffs_.empty()) Build();
  Zelto_WheelCollider* w = Wheel();
  const float radius = w ? w->wheelSize : 0.35f;
  if (emitting) {
    toNext_ -= dt;
    // A slow frame catches up: from 0, a 0.25 s frame takes the countdown to -0.25 and starts
    // three puffs, leaving 0.05 s to wait.
    while (toNext_ <= 0) {
      toNext_ += 1 / kPuffRate;
      auto free = std::find_if(puffs_.begin(), puffs_.end(), [](const Puff& p) { return p.age < 0; });
      // Ten puffs a second living 1.4 s each keep about 14 in the air, the whole pool. When none
      // is free, the puff is skipped rather than a live one cut short.
      if (free == puffs_.end()) break;
      Object* o = free->obj.get();
      if (!o) continue;
      Object* model = w ? w->wheelModel.get() : nullptr;
      Vec3 centre = model ? model->transform().position() : transform().position();
      Vec3 ground = centre - Vec3(0, radius * 0.8f, 0);
      o->transform().SetPosition(ground + Vec3(random_.Range(-0.1f, 0.1f), 0, random_.Range(-0.1f, 0.1f)));
      free->drift = {random_.Range(-0.25f, 0.25f), random_.Range(0.35f, 0.6f), random_.Range(-0.5f, -0.2f)};
      // Turned once into world space, so a puff keeps its course when the wheel later turns away.
      free->drift = transform().rotation() * free->drift;
      free->age = 0;
      o->SetActive(true);
    }
  } else {
    // Leaves nothing to wait for, so smoke starts in the first frame of the next emission.
    toNext_ = 0;
  }
  for (Puff& p : puffs_) {
    if (p.age < 0) continue;
    Object* o = p.obj.get();
    p.age += dt;
    if (!o || p.age >= kPuffLife) {
      p.age = -1;
      if (o) o->SetActive(false);
      continue;
    }
    const float t = p.age / kPuffLife;
    o->transform().SetPosition(o->transform().position() + p.drift * dt);
    o->transform().SetLocalScale(Vec3(radius * (0.6f + 2.2f * t)));
    if (MeshRenderer* r = p.renderer.get()) {
      // The alpha factor climbs until t is 1/6, about 0.23 s, where it peaks near 0.83, then falls
      // evenly to 0 at the end of life.
      Color c = startColor;
      c.a = startColor.a * (1 - t) * std::min(1.f, t * 6);  // swells in, thins out
      r->SetOverride(0).colors["_BaseColor"] = c;
    }
  }
}

// ---- exhaust flame ----

void Zelto_Exhaust::Start() {
  Build();
  if (bang_.get()) return;
  // The bang is heard a street away and is muffled in the cabin with the engine.
  constexpr float kNear = 3, kFar = 60;  // m
  Zelto_Settings* s = Zelto_Settings::Instance();
  SoundSpec spec{"Exhaust Bang Sound AudioSource", Vec3(0), s && !s->audioMixer.empty() ? s->audioMixer : "Car", kNear,
                 kFar};
  // Without a clip the source stays empty and the flame still works, only silently.
  if (auto clip = Zelto_Settings::ResolveClip("exhaust_bang")) bang_ = NewSoundSource(object(), spec, clip);
}

bool Zelto_Exhaust::Backfires() const {
  const Zelto_CarControllerV3* car = GetComponentInParent<Zelto_CarControllerV3>();
  return car && car->Vehicle && car->useExhaustFlame && car->pressingEgzoz && car->engineRunning;
}

void Zelto_Exhaust::Build() {
  if (flame_.get()) return;
  Object* f = world().Create("ExhaustFlame", &object());
  auto* r = f->AddComponent<MeshRenderer>();
  static std::shared_ptr<Mesh> mesh = Mesh::Create(Primitives::Sphere(0.5f, 14, 10));
  auto mat = Material::Create("Emissive");
  mat->SetColor("_BaseColor", Color(1, 0.55f, 0.15f, 0.85f));
  mat->SetColor("_EmissionColor", Color(4, 1.6f, 0.35f, 1));
  mat->blend = BlendMode::Additive;
  mat->renderQueue = 3100;
  r->mesh = mesh;
  r->sharedMaterials = {mat};
  r->castShadows = ShadowCasting::Off;
  f->SetActive(false);
  flame_ = f;
}

// False in the dark moments of the flicker too, even while flaming() is true.
bool Zelto_Exhaust::flameShown() const {
  Object* f = flame_.get();
  return f && f->activeSelf();
}

void Zelto_Exhaust::Update() {
  if (!flame_.get()) Build();
  Object* f = flame_.get();
  if (!f) return;
  const bool was = backfiring_;
  // The previous value is kept in `was` beforehand, since the press is recognised by comparing the
  // two.
  backfiring_ = Backfires();
  if (!previewFlame && !backfiring_) {
    if (f->activeSelf()) f->SetActive(false);
    return;
  }
  if (backfiring_) {
    // The first bang goes off as the button goes down, the rest at random gaps.
    if (!was) toBang_ = 0;
    toBang_ -= Time::deltaTime();
    if (toBang_ <= 0) {
      toBang_ = random_.Range(kBangGapMin, kBangGapMax);
      if (AudioSource* a = bang_.get()) a->Play();
      toFlicker_ = 0;  // and the flame leaps with it
    }
  }
  toFlicker_ -= Time::deltaTime();
  if (toFlicker_ > 0) return;
  // Set afresh rather than added to, so a long frame changes the flame once and owes no further
  // flickers.
  toFlicker_ = kFlickerSeconds;
  // A flame pops: it shows most of the time, at a length that jumps about.
  bool on = random_.Value() > 0.15f;
  f->SetActive(on);
  // A backfire throws a bigger flame than the tuning panel's preview.
  const float size = backfiring_ ? kBackfireSize : 1.f;
  // With the default length, a backfire reaches from 0.32 * 1.7 * 0.6, about 0.33 m, to about 0.63
  // m.
  float reach = length * size * random_.Range(0.6f, 1.15f);
  f->transform().SetLocalScale({0.09f * size, 0.09f * size, reach});
  // The sphere scales about its centre; moving it back by half the reach holds its front end at
  // the pipe while the length jumps.
  f->transform().SetLocalPosition({0, 0, -reach * 0.5f});
}

}  // namespace ravik
