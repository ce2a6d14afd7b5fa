// NEW_RAVIK_CarSpriteLoader: places one named template of the content file
// and announces it. Every car carries one for its body (the slot model's
// `carLoader`); the garage and the maps use one for their own content.
//
//   auto* loader = car->AddComponent<NEW_RAVIK_CarSpriteLoader>();
//   loader->spriteName = "car_00";
//   loader->spawnPos = car;          // the body becomes its child
//   loader->binder = BindCarBody;    // attaches the body's components by node names
//   loader->OnBundleLoadComplete.Connect(...);
//   loader->LoadFromManager();       // waits for the content file (20 s), then the template (5 s)
//
// The placed object is named as the template. Placing again replaces the
// earlier object. A time-out ends without the event (and logs why).
#pragma once

#include <functional>
#include <string>

#include "engine/core/routine.hpp"
#include "game/modification/body_placement.hpp"

namespace ravik {

class NEW_RAVIK_CarSpriteLoader : public CarBodyPlacement {
 public:
  static constexpr float kManagerTimeout = 20;  // s of game time waiting for the content file
  static constexpr float kTemplateTimeout = 5;  // s looking for the template

  std::string spriteName;
  Ref<Object> spawnPos;
  bool map = false;     // map content: starts by itself, placed in world space
  bool garaj = false;   // garage content: placed in world space
  Ref<Object> colider;  // a placeholder shown until the body exists
  float progress = 0;
  bool isLoading = false;
  bool isQuitting = false;
  // Attaches the body's components (lamps, customisation loader, option
  // lists) before the event is raised; set by the scene that builds the car.
  std::function<void(Object& placed)> binder;

  void LoadFromManager();
  void SafeStop();
  void UpdateProgress(float value, const std::string& status);

  void Start() override;
  void OnDestroy() override;

 private:
  Routine InstantiateWithProgress();
  RoutineId loadRoutine_ = 0;
};

}  // namespace ravik

namespace ravik {

// Starts a car's body load offline: 0.5 s after it starts when the content
// file is already open, otherwise as soon as the content manager has loaded
// it. Stands in for the appearance sync's start rule until online play
// brings that component.
class CarBodyStart : public Component {
 public:
  static constexpr float kOfflineDelay = 0.5f;
  Ref<NEW_RAVIK_CarSpriteLoader> loader;
  void Start() override;

 private:
  Connection loaded_;
};

}  // namespace ravik
