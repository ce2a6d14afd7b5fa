// The police car's emergency lights, part of its body under the hub's
// light-bar object: showing that object starts them, hiding it stops them.
//
//   Siren  alternates a blue and a red lamp, each glowing in turn
//   Cakar  the light bar: a four-step flash over its lamp units, and the
//          siren's wail while it runs
//
//   auto* bar = lightBar->AddComponent<Cakar>();
//   bar->lightUnits.push_back({unitRenderer, 0, /*left*/ true, /*white*/ false, /*top*/ true});
//
// Both time themselves on game time: the siren's timer takes off the time
// since its previous update, so the flashing never follows the frame rate.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"

namespace ravik {

class MeshRenderer;
class Material;
class AudioSource;

class Siren : public Component {
 public:
  Color hdrColorBlue = Color::White(), hdrColorRed = Color::White();
  float onDuration = 0.5f, offDuration = 0.5f;  // s
  float updateRate = 30;                        // updates a second; 0 or less: every frame
  std::vector<Ref<MeshRenderer>> materyalMesh;  // 0 the blue lamp, 1 the red one
  std::vector<int> materyalIndex;               // material slot of each
  float _timer = 0, _updateInterval = 0;
  bool _isHDRActive = false;  // blue lit

  void Awake() override;
  void Update() override;
  void SetState(bool blue);

 private:
  double lastUpdate_ = -1;  // game time of the previous update
};

class Cakar : public Component {
 public:
  struct LightUnit {
    Ref<MeshRenderer> mesh;
    int materialIndex = 0;
    bool isLeftSide = false, isWhite = false, isTop = false;
  };
  static constexpr float kWhiteIntensity = 7;  // exponent of two

  std::vector<LightUnit> lightUnits;
  Color leftColor{0, 0, 1, 1}, rightColor{1, 0, 0, 1}, whiteColor = Color::White();
  float emissionIntensity = 3;  // exponent of two
  float flashInterval = 0.2f;   // s each step lasts
  std::vector<std::shared_ptr<Material>> cachedMaterials;
  RoutineId patternRoutine = 0;
  Ref<AudioSource> sirenSound;  // the wail, heard while the bar runs

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void SetGlow(size_t unit, const Color& c, float intensity);
  void AllDark();

 private:
  Routine Pattern();
};

}  // namespace ravik
