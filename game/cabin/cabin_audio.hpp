// NEW_RAVIK_InsideVehicle: the car's sounds heard from the driver's seat.
// With the cockpit camera the mixer muffles them (a quieter level and a
// low-pass); a driver's window opened a third or more lets more in; any
// other camera hears them open.
//
//   auto* inside = car->AddComponent<NEW_RAVIK_InsideVehicle>();
//   inside->originalAttenuation = 0;        // dB outside
//   // the scene exposes "attenuation", "lowPassFrequency", "lowPassQ" and
//   // "Volumes" on its mixer; the component writes them by name
//
// Offline the car checks the camera once a second from 7 s after it starts;
// in a room the camera change asks for a check 0.15 s later and the open
// window is followed once a second. The mixer is shared by the whole game:
// only the local player's car writes it, never a remote copy.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class NEW_RAVIK_Yeni_Modifiye_2;
class AllCars_Player;

class NEW_RAVIK_InsideVehicle : public Component {
 public:
  static constexpr float kFirstCheck = 7, kCheckEvery = 1;  // s
  static constexpr float kOnlineCheck = 0.15f;              // s after a camera change
  static constexpr float kOpenHz = 22000, kOpenQ = 1;
  static constexpr float kVolumesInside = 4, kVolumesOutside = 11;

  Ref<NEW_RAVIK_Yeni_Modifiye_2> yeniModifiye;
  float interiorAttenuation = -5;  // dB
  float lowPassFrequency = 1700;   // Hz
  float lowPassQ = 0.5f;
  float originalAttenuation = 0;  // dB, the level heard outside
  bool Inside = false;

  void SesDenetle();
  void SesDenetler();
  void InvokeEvenet();
  void ApplyInsideVehicleMixerSettings();
  void ApplyOutsideVehicleMixerSettings();

  void Start() override;
  void OnDisable() override;

  // What a window openness gives inside: level, cut-off and Q.
  struct Row {
    float attenuation, frequency, q;
  };
  Row WindowRow(float openness) const;

 private:
  AllCars_Player* hub() const;
  bool Writes() const;  // offline, or the local player's car in a room
  void Set(float attenuation, float frequency, float q) const;
  void SetVolumes(float v) const;
};

}  // namespace ravik
