// Zelto_Settings: the car kind's settings asset: driving behaviours, the
// mobile controls, and the cabin's clips (names of the content's sounds).
//
//   Zelto_Settings::SetResourceLoader([](std::string_view path) { ... });  // the scenes do this
//   if (Zelto_Settings* s = Zelto_Settings::Instance()) play(s->kemerClip);
//   const Zelto_Settings& s = Zelto_Settings::InstanceOrDefaults();   // for the behaviours
//
// The asset is loaded on first use from the resources path
// "Zelto Assets/Zelto_Settings" and kept. A missing asset leaves Instance
// empty (its clips unplayed, the game playing on) and the look-up is
// repeated at the next use.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ravik {

class AudioClip;

class Zelto_Settings {
 public:
  // How a car drives: the aids and grip a behaviour sets on every car.
  struct BehaviorType {
    std::string behaviorName;
    bool steeringHelper = true;
    bool counterSteering = true;
    bool ABS = true, ESP = true, TCS = true;
    float steerHelperLinearVelStrength = 0.1f;
    float steerHelperAngularVelStrength = 0.1f;
    float highspeedsteerAngle = 8;
    float counterSteeringFactor = 0.5f;
    float frontSidewaysStiffness = 1, rearSidewaysStiffness = 1;
    float forwardStiffness = 1;
    bool driftMode = false;
  };
  enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

  std::vector<BehaviorType> behaviorTypes;
  int behaviorSelectedIndex = 0;
  bool overrideBehavior = true;

  bool mobileControllerEnabled = false;
  MobileController mobileController = MobileController::SteeringWheel;
  float UIButtonSensitivity = 3;  // pedal and arrow rise a second
  float UIButtonGravity = 5;      // and fall
  float gyroSensitivity = 2.5f;   // steer per unit of tilt

  std::string audioMixer;         // mixer group of the car sounds
  std::string gearShiftingClips;  // one clip
  std::string kapiAcilmaSes, kapiKapanmaSes, suspanSes, bagajAcilmaSes, bagajKapanmaSes, kemerClip, kemerTikSes;
  std::string indicatorClip;  // the flasher relay's tick

  static inline constexpr std::string_view kResourcePath = "Zelto Assets/Zelto_Settings";
  using Loader = std::function<std::shared_ptr<Zelto_Settings>(std::string_view path)>;
  static void SetResourceLoader(Loader loader);
  // Turns a clip name of the settings into a sound (the scenes hand in the
  // content file's look-up); without it, clips stay unplayed.
  using ClipResolver = std::function<std::shared_ptr<AudioClip>(std::string_view name)>;
  static void SetClipResolver(ClipResolver resolver);
  static std::shared_ptr<AudioClip> ResolveClip(std::string_view name);
  static bool HasResourceLoader();
  // The loaded asset, or null when it cannot be found (asked again next time).
  static Zelto_Settings* Instance();
  // The asset, or the built-in defaults when it is missing.
  static const Zelto_Settings& InstanceOrDefaults();
  // The built-in behaviours: Simulator, Racing, SemiArcade, Drift, Fun.
  static std::shared_ptr<Zelto_Settings> Defaults();
  static void ResetForTests();

  const BehaviorType* SelectedBehavior() const;
  // Index of the behaviour of that name, or -1.
  int BehaviorIndex(std::string_view name) const;
};

}  // namespace ravik
