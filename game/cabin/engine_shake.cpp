/*
 * Shakes the car's transform with smooth noise and then puts it back. A trigger stores its
 * settings and starts the Vibrate coroutine, replacing one already running; vibrationCoroutine is
 * non-zero while a shake is under way. Left alone, the routine fades out, settles and clears that
 * id itself, whereas a stop cuts it off without the settling blend. The noise function keeps no
 * state besides its lookup table.
 */
#include "game/cabin/engine_shake.hpp"

#include <cmath>
#include <cstdint>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "vehicle/core/car_controller.hpp"

namespace ravik {

namespace {
constexpr float kTurnScale = 0.1f;  // degrees of turn per unit of shake

// Ken Perlin's permutation, repeated so that lookups need no wrap.
const uint8_t* Permutation() {
  static uint8_t p[512];
  static bool made = false;
  if (!made) {
    static const uint8_t base[256] = {
        151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
        8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
        117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
        71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
        55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
        18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
        124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
        28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
        129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
        242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
        181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
        67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};
    for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
    made = true;
  }
  return p;
}

// Eases 0..1 with a zero slope at both ends (0.5 stays 0.5), so neighbouring noise cells join
// without a visible kink.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The low three bits of the hash pick one of eight directions; the result is the offset's dot
// product with it.
float Grad(uint8_t hash, float x, float y) {
  switch (hash & 7) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x;
    case 5:
      return -x;
    case 6:
      return y;
    default:
      return -y;
  }
}
}  // namespace

float PerlinNoise(float x, float y) {
  const uint8_t* p = Permutation();
  const float fx = std::floor(x), fy = std::floor(y);
  // The mask repeats the pattern every 256 units and also works below zero: -0.25 falls in cell
  // -1, which becomes 255, with a fraction of 0.75.
  const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
  x -= fx;
  y -= fy;
  const float u = Fade(x), v = Fade(y);
  // Hashes the cell's four corners. The largest index is 255 + 255 + 1 = 511, the table's last
  // entry.
  const uint8_t aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
  const float n =
      Lerp(Lerp(Grad(aa, x, y), Grad(ba, x - 1, y), u), Lerp(Grad(ab, x, y - 1), Grad(bb, x - 1, y - 1), u), v);
  // The corner gradients reach at most one in size: n stays within [-1, 1].
  return Clamp01(0.5f + 0.5f * n);
}

void NEW_RAVIK_MotorTitreme::Start() {
  if (!carController.get()) carController = object().GetComponent<Zelto_CarControllerV3>();
  if (!carRigidbody.get()) carRigidbody = object().GetComponent<Rigidbody>();
}

void NEW_RAVIK_MotorTitreme::OnDestroy() {
  if (vibrationCoroutine) StopRoutine(vibrationCoroutine);
  vibrationCoroutine = 0;
}

void NEW_RAVIK_MotorTitreme::TriggerEngineVibration(float customDuration, float customIntensity) {
  // Values of zero or less keep the current setting, and positive ones stay in force for later
  // shakes too.
  if (customDuration > 0) vibrationDuration = customDuration;
  if (customIntensity > 0) vibrationIntensity = customIntensity;
  StartEngineVibration();
}

void NEW_RAVIK_MotorTitreme::StartEngineVibration() {
  // Two routines would both move the same transform, so the old one ends before a new one begins.
  if (vibrationCoroutine) StopRoutine(vibrationCoroutine);
  vibrationCoroutine = 0;
  vibrationCoroutine = StartRoutine(Vibrate());
}

void NEW_RAVIK_MotorTitreme::StopEngineVibration() {
  if (vibrationCoroutine) StopRoutine(vibrationCoroutine);
  vibrationCoroutine = 0;
  if (Rigidbody* rb = carRigidbody.get()) {
    // The body is brought to rest even if no shake was running, so a call also halts a moving car.
    rb->SetVelocity(Vec3(0));
    rb->SetAngularVelocity(Vec3(0));
  }
}

Routine NEW_RAVIK_MotorTitreme::Vibrate() {
  Transform& t = transform();
  originalPosition = t.position();
  const Quat originalRotation = t.rotation();
  for (float elapsed = 0; elapsed < vibrationDuration;) {
    const float dt = Time::deltaTime();
    elapsed += dt;
    // Fades linearly: with an intensity of 0.1 over 2 s, k is 0.075 after 0.5 s. A duration of
    // zero never enters the loop, so nothing is divided by it.
    const float k = vibrationIntensity * (1 - elapsed / vibrationDuration);
    const float tf = static_cast<float>(Time::time()) * vibrationFrequency;
    const float th = tf * 0.5f;
    // Spreads the noise from 0..1 to -1..1, so 0.5 means no push and 0.75 half a push.
    auto jitter = [](float n) { return 2 * n - 1; };
    // The three axes read the noise along different lines, so they do not move in step. Each push
    // adds to the current position, and the offsets pile up over the shake.
    t.SetPosition(t.position() +
                  k * dt * Vec3(jitter(PerlinNoise(tf, 0)), jitter(PerlinNoise(0, tf)), jitter(PerlinNoise(tf, tf))));
    const Vec3 turn =
        k * kTurnScale * Vec3(jitter(PerlinNoise(th, 0)), jitter(PerlinNoise(0, th)), jitter(PerlinNoise(th, th)));
    t.SetRotation(t.rotation() * Euler(turn.x, turn.y, turn.z));
    co_await Wait::NextFrame();
  }
  // The settling blend runs from this fixed pose, not from the current one, so it is even: halfway
  // back after 0.15 s.
  const Vec3 fromPos = t.position();
  const Quat fromRot = t.rotation();
  for (float e = 0; e < kSettleTime;) {
    e += Time::deltaTime();
    const float f = Clamp01(e / kSettleTime);
    t.SetPositionAndRotation(Lerp(fromPos, originalPosition, f), Slerp(fromRot, originalRotation, f));
    co_await Wait::NextFrame();
  }
  // Written once more to land exactly on the remembered pose.
  t.SetPositionAndRotation(originalPosition, originalRotation);
  // Marks the shake as over, so shaking() turns false and a later stop has no routine to end.
  vibrationCoroutine = 0;
}

}  // namespace ravik
