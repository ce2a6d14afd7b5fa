// Chairs: the walking character sits on them and drinks tea. Walking into a
// chair's trigger shows the sit button; sitting puts the character on the
// seat point, hides the walking controls and shows the stand-up button, and
// the scene's event hub hears the new state (so the tea button can show).
//
//   auto* chair = chairObj->AddComponent<Chair>();          // tagged "Chair", with a trigger
//   chair->sitPoint = anchor; chair->oturButton = sit; chair->kalkButon = stand;
//   walker->AddComponent<CharacterSitHandler>();           // on the walking character
//
// In a room a chair is shared: "RPC_Sit" and "RPC_StandUp" go to every
// player, buffered for late joiners. The room's transport is the online
// scene's; it fills `Chair::room` and hands each arriving call to the
// receivers below with the sender the server stamped. The receivers trust
// nothing in the payload: the actor must be the sender, the character view
// the sender's own, a taken chair stays with its occupant, and only the
// occupant stands up.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/statics.hpp"

namespace ravik {

class Button;
class Object;

class Chair : public Component {
 public:
  // What a room offers the chairs; empty members read as "not in a room".
  struct Room {
    std::function<bool()> inRoom;
    std::function<int()> localActor;  // the local player's actor number
    // Sends a named call with two ints on a chair's view to every player, buffered for late joiners.
    std::function<void(const Chair& chair, const std::string& name, int, int)> sendAllBuffered;
    std::function<Object*(int viewID)> findView;  // a character by its view id; nullptr when unknown
    std::function<int(int viewID)> viewOwner;     // the actor that owns a view; 0 when unknown
    std::function<int(Object& character)> viewIdOf;
  };
  static inline Room room;
  static constexpr const char* kSitCall = "RPC_Sit";
  static constexpr const char* kStandCall = "RPC_StandUp";
  static constexpr float kStandingHeight = 0.97f;  // m, the controller's centre standing

  Ref<Object> sitPoint;
  int viewID = 0;           // the chair's scene view in a room (the same on every client)
  int currentOccupant = 0;  // actor number in a room; 0 free
  bool isOccupiedLocal = false;
  Ref<Object> oturButton, kalkButon, arabayaBin;
  std::vector<Ref<Object>> Character_mobileScreen;
  float OturmaHeight = 1;  // m, the controller's centre seated

  static bool InRoom() { return room.inRoom && room.inRoom(); }
  static int LocalActor() { return room.localActor ? room.localActor() : 0; }
  bool IsOccupied() const { return InRoom() ? currentOccupant != 0 : isOccupiedLocal; }

  void TrySit(int player, Object* character);
  void StandUp(int player, Object* character);
  // Receivers of the room's calls; `sender` is the actor the server stamped.
  void RPC_Sit(int actorNumber, int characterViewID, int sender);
  void RPC_StandUp(int actorNumber, int characterViewID, int sender);
  // The room lost a player: a chair it held is free again.
  void OnPlayerLeft(int actorNumber);

  void Update() override;

 private:
  void Seat(Object& character);
  void Unseat(Object& character);
  // The local player's buttons and walking controls after standing or a refused sit.
  void RestoreControls(Object* character);
  Ref<Object> occupantView_;  // the occupant's character, to free the chair when it goes
};

// On the walking character: which chair's trigger it stands in, and the
// sit and stand buttons bound to that chair.
class CharacterSitHandler : public Component {
 public:
  Ref<Chair> currentChair;
  Ref<Object> kapiButon;  // the door button, set by the driving scene
  // Whether this character is the local player's (offline always).
  std::function<bool()> ownedLocally;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnDisable() override;

 private:
  bool Acts() const { return !Chair::InRoom() || (ownedLocally && ownedLocally()); }
  bool Seated() const;
  void Unbind();
  Connection sit_, stand_;
};

}  // namespace ravik
