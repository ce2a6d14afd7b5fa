// StageController: the city stage's light bars and effects, on the beat.
// Each beat the detector on the same object reports raises one bar or all
// of them and pulses one effect object; a bar that fills up turns the stage
// to its next colour with a short white flash.
//
//   auto* stage = obj->AddComponent<StageController>();   // beside an AudioBeatDetector
//   stage->beatBars = {...filled images...}; stage->stageColors = {...};
//   stage->pinkflare = a; stage->blueflare = b; stage->lightning = c; stage->vlight = d;
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Image;
enum class BeatEvent;

class StageController : public Component {
 public:
  static constexpr float kMinFill = 0.2f;
  static constexpr float kFlashHalf = 0.1f;  // s to white, then s to the new colour
  static constexpr float kPulse = 0.15f;     // s of an effect's pulse

  std::vector<Ref<Image>> beatBars;
  float beatDecaySpeed = 3;  // per second
  std::vector<Color> stageColors;
  std::function<float(float)> colorTransitionCurve;  // ease in and out over 0..1 by default
  Ref<Object> lightning, pinkflare, blueflare, vlight;
  Ref<Object> startButton;
  int currentColorIndex = 0;
  std::vector<float> currentFillAmounts;
  std::vector<float> currentBeatValues;
  std::map<const Object*, RoutineId> activeCoroutines;

  void MyCallbackEventHandler(BeatEvent e);
  void AddBeatToBar(int barIndex, float intensity);
  void AddBeatToSpecificBar(int barIndex, float intensity) { AddBeatToBar(barIndex, intensity); }
  void AddBeatToRandomBar(float intensity);
  void AddBeatToAllBars(float intensity);
  void ResetAllBars();
  void SetBarColor(int barIndex, Color c);
  void GoStage();

  void Start() override;
  void Update() override;
  int colorChanges() const { return colorChanges_; }

 private:
  void UpdateBar(int i);
  void NextColor();
  void Pulse(Object* o);
  Routine Flash();
  Routine PulseRoutine(Ref<Object> o);
  int colorChanges_ = 0;
  std::map<const Object*, Vec3> restScale_;  // each effect's scale at rest, taken once
};

}  // namespace ravik
