// The scene's lighting by hand, and the car's reflection that follows it.
//
// ManuelHava: a lighting panel whose buttons and fields step or type the
// sky, the ambient light, the car's reflection strength and the sun.
// Nothing it sets is stored. The fields take finite numbers only.
//
// MobileReflectionProbeController: refreshes a reflection probe only when
// its target has moved far enough or is moving, one face a frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Light;
class Text;
class Material;
class InputField;
class ReflectionProbe;
class Rigidbody;
class AllCars_Player;

class ManuelHava : public Component {
 public:
  float minIntensity = 0, maxIntensity = 3;  // the ambient level's range
  static constexpr float kMaxReflection = 0.75f;
  static constexpr float kMaxSun = 6;
  static constexpr float kSunFieldMax = 5;  // what a typed sun above it rewrites the field to

  Ref<Light> sunLight;
  Ref<AllCars_Player> carPlayer;
  Ref<ReflectionProbe> reflectionProbe;
  Ref<Text> gunesText, cevreIsikText, reflectionText;
  std::vector<std::shared_ptr<Material>> skyboxes;  // nullptr entries: the procedural sky
  int skyboxIndex = 0;

  void ChangeSkybox(int step);
  void IncreaseHDRIntensity(float step);
  void IncreaseHDRIntensity(InputField& field);
  void IncreaseReflection(float step);
  void IncreaseReflection(InputField& field);
  void ChangeIntensity(float step);
  void ChangeIntensity(InputField& field);

 private:
  bool FindProbe();
};

class MobileReflectionProbeController : public Component {
 public:
  Ref<Object> target;
  float checkIntervals = 5;       // s between movement checks
  float movementThresholds = 50;  // m since the last render
  float speedThresholds = 0;      // m/s of the target
  Ref<ReflectionProbe> probe;
  Vec3 lastPosition{0};
  Ref<Rigidbody> rb;
  static constexpr float kFirstUpdate = 2;  // s after start

  void CheckAndUpdateProbe();
  void FirstUpdate();
  void Start() override;
  void OnDisable() override;
  void OnEnable() override;

 private:
  void Render();
  bool started_ = false;
};

}  // namespace ravik
