// The driving scene's event hub and its respawn button.
//
//   auto* hub = sceneObj->AddComponent<EventManager>();        // one per driving scene
//   manualLever->onClick.Connect([] { EventManager::Instance->SnapToClosestPosition(2); });
//   EventManager::Instance->OnChangeGear.Connect(this, &Car::OnGear);   // lever position 0 = reverse
//
//   auto* respawn = button->AddComponent<NEW_RAVIK_ObjectLauncher>();
//   respawn->spawnPos = {...};                               // the first map's points
//   respawn->OnPositionButtonClick();                        // back to the nearest point
//
// The on-screen gear levers, the camera button and the get-in button raise
// their events here; the car controller and the driving-scene controller
// listen. `Instance` reads empty once the hub is disabled or destroyed.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/statics.hpp"
#include "game/flow/car_hub.hpp"
#include "game/flow/on_foot_state.hpp"

namespace ravik {

class Transform;
class Button;
class Zelto_SceneManager;

class EventManager : public Component {
 public:
  static inline Ref<EventManager> Instance;

  Ref<Object> gearHandlePos;              // the manual lever's knob
  std::vector<Ref<Object>> gearPos;       // knob position per manual lever position
  Ref<Object> DNRP_gearHandlePos;         // the automatic lever's knob
  std::vector<Ref<Object>> DNRP_gearPos;  // knob position per D/N/R/P

  Event<int> OnChangeGear;       // manual lever position (0 reverse, 1 first, ...)
  Event<int> DNRP_OnChangeGear;  // 0 D, 1 N, 2 R, 3 P
  Event<> OnAraba_In_Bin;        // the get-in/get-out button
  Event<oturEnum> OnOturEnum;    // the walker sat down or stood up

  // In a room: whether the player's car is the local player's own. Offline
  // scenes leave it empty, which reads as "not in a room".
  std::function<bool()> inRoom;
  std::function<bool()> playerCarOwnedLocally;

  void ChangeGear(int gear) { OnChangeGear(gear); }
  void SnapToClosestPosition(int gear);
  void DNRP_ChangeGear(int gear) { DNRP_OnChangeGear(gear); }
  void DNRP_SnapToClosestPosition(int gear);
  void CayIcDenetle(oturEnum state) { OnOturEnum(state); }
  void ChangeCamera();
  void OnAraba_In_Bin_Fonc() { OnAraba_In_Bin(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool InRoom() const { return inRoom && inRoom(); }
  bool OwnedLocally() const { return playerCarOwnedLocally && playerCarOwnedLocally(); }
  static void MoveKnob(Ref<Object>& knob, std::vector<Ref<Object>>& positions, int index);
};

// The respawn button: puts the player's car on the nearest spawn point and
// tells every car hub to settle.
class NEW_RAVIK_ObjectLauncher : public Component {
 public:
  using onRestart = StaticEvent<>;
  // Every car hub settles (one event with the hubs' own; emptied by the scene clean-up).
  static inline onRestart& Restart = AllCars_Player::Restart;

  Ref<Button> launchButton;
  std::vector<Ref<Object>> spawnPos;     // the first map's points
  std::vector<Ref<Object>> KoyspawnPos;  // the village map's points
  Ref<Zelto_SceneManager> sceneManager;
  std::function<bool()> inRoom;  // empty: offline
  std::function<bool()> playerCarOwnedLocally;

  void OnPositionButtonClick();
  // The stored map choice decides, in the online scene too.
  const std::vector<Ref<Object>>& GetActiveSpawnArray() const;
  // The nearest live point (first of equals wins); -1 when there is none.
  int GetClosestPositionId(Vec3 position) const;
  Transform* GetTransformById(int positionId) const;
  void TeleportToClosestPosition();
  // The room's emoji buttons: the emoji goes to every player, through the
  // own car's call that the room sets.
  std::function<void(int)> sendEmoji;
  void verla(int id);
};

// Whether a trigger zone of the car's nose kind is touched.
class PlayerColliderCheck : public Component {
 public:
  bool IsInsideSpawnZone = false;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace ravik
