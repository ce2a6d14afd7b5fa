// The car's small show effects: tyre smoke, the exhaust flame and the wheel
// swap of the tuning panel.
//
//   Zelto_WheelSmoke   sits on a wheel and puffs smoke from where its tyre
//                      meets the road while `emitting` is on, in `startColor`
//   Zelto_Exhaust      sits at an exhaust's end; `previewFlame` shows a
//                      flickering flame there. On the road the car
//                      backfires through it while the driver holds the
//                      exhaust button (`pressingEgzoz`), the engine runs and
//                      the flame is tuned on (`useExhaustFlame`): the flame
//                      shows and a bang goes off at short random gaps
//   Zelto_WheelSwap    remembers a wheel's own model and size while another
//                      model is fitted over it (Zelto_Customization::ChangeWheels)
//
// The puffs and the flame time themselves on game time, so they look the
// same at any frame rate, and stop with the game's time scale.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"

namespace ravik {

class AudioSource;
class Material;
class MeshRenderer;
class Zelto_WheelCollider;

class Zelto_WheelSmoke : public Component {
 public:
  static constexpr int kPuffs = 14;
  static constexpr float kPuffLife = 1.4f;       // s a puff lives
  static constexpr float kPuffRate = 10;         // puffs a second while emitting
  Color startColor{0.82f, 0.82f, 0.84f, 0.45f};  // alpha: how thick the smoke is
  bool emitting = false;

  void Start() override;
  void Update() override;
  int livePuffs() const;

 private:
  struct Puff {
    Ref<Object> obj;
    Ref<MeshRenderer> renderer;
    float age = -1;  // < 0: unused
    Vec3 drift{0};
  };
  void Build();
  Zelto_WheelCollider* Wheel();
  std::vector<Puff> puffs_;
  float toNext_ = 0;
  Random random_{7};
};

class Zelto_Exhaust : public Component {
 public:
  static constexpr float kFlickerSeconds = 0.06f;
  static constexpr float kBangGapMin = 0.08f, kBangGapMax = 0.3f;  // s between two bangs
  static constexpr float kBackfireSize = 1.7f;                     // of the preview flame's size
  bool previewFlame = false;
  float length = 0.32f;  // m, the flame's reach behind the pipe

  void Start() override;
  void Update() override;
  bool flameShown() const;  // this very frame (the flame flickers)
  bool flaming() const { return previewFlame || backfiring_; }
  bool backfiring() const { return backfiring_; }

 private:
  void Build();
  bool Backfires() const;
  Ref<Object> flame_;
  Ref<AudioSource> bang_;
  float toFlicker_ = 0, toBang_ = 0;
  bool backfiring_ = false;
  Random random_{11};
};

class Zelto_WheelSwap : public Component {
 public:
  Ref<Object> fitted;               // the model fitted over the wheel's own, or none
  float stockSize = 0;              // the wheel's size before the first swap
  std::vector<Ref<Object>> hidden;  // the wheel model's children switched off
};

}  // namespace ravik
