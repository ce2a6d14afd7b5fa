/*
 * Seats a character on a chair and stands it up again, either alone or in a room shared with other
 * players. CharacterSitHandler connects the chair's two buttons to TrySit and StandUp when the
 * character enters the chair's trigger. Outside a room these act at once and keep isOccupiedLocal;
 * in a room they send a buffered call, and RPC_Sit or RPC_StandUp makes the change when it arrives
 * and keeps currentOccupant. The seated state lives in the character's controller, where the
 * handler reads it to ignore triggers until the character stands.
 */
#include "game/world/chairs.hpp"

#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/controls.hpp"
#include "game/flow/event_hub.hpp"
#include "game/world/walker.hpp"

namespace ravik {

// The room hooks are static and shared by all chairs. After this reset they are empty, so the code
// below tests each hook before calling it.
RAVIK_STATIC_RESET(ChairRoomStatics, [] { Chair::room = {}; });

namespace {

constexpr const char* kChairTag = "Chair";

void Show(const Ref<Object>& o, bool on) {
  if (Object* x = o.get(); x && x->activeSelf() != on) x->SetActive(on);
}

void RaiseSeated(oturEnum state) {
  if (EventManager* hub = EventManager::Instance.get()) hub->CayIcDenetle(state);
}

NEW_RAVIK_ONLINE_ThirdPersonController* Body(Object* character) {
  return character ? character->GetComponent<NEW_RAVIK_ONLINE_ThirdPersonController>() : nullptr;
}

void SetCentreHeight(Object& character, float y) {
  if (auto* cc = character.GetComponent<CharacterController>()) {
    Vec3 c = cc->center();
    cc->SetCenter({c.x, y, c.z});
  }
}

void SetSitting(Object& character, bool on) {
  if (auto* a = character.GetComponentInChildren<Animator>(true)) a->SetBool("Otur", on);
}

}  // namespace

void Chair::TrySit(int player, Object* character) {
  if (IsOccupied() || !character) return;
  // The controller stays off until Seat or RestoreControls turns it on again, which in a room
  // means until the call comes back.
  if (auto* b = Body(character)) b->SetEnabled(false);
  Show(oturButton, false);
  for (const auto& o : Character_mobileScreen) Show(o, false);
  Show(kalkButon, true);
  RaiseSeated(oturEnum::oturdu);
  if (InRoom()) {
    int view = room.viewIdOf ? room.viewIdOf(*character) : 0;
    // Seating happens when the call comes back, on the sender too.
    if (room.sendAllBuffered) room.sendAllBuffered(*this, kSitCall, player, view);
    return;
  }
  Seat(*character);
  isOccupiedLocal = true;
}

void Chair::Seat(Object& character) {
  if (auto* b = Body(&character)) {
    // Set before the controller is enabled, so it is already marked as seated when it runs again.
    b->_oturEnum = oturEnum::oturdu;
    b->SetEnabled(true);
  }
  SetSitting(character, true);
  if (Object* p = sitPoint.get()) {
    character.transform().SetPositionAndRotation(p->transform().position(), p->transform().rotation());
    // The pose was written through the transform, so physics is brought up to date before the
    // controller's centre changes.
    Physics::SyncTransforms();
  }
  SetCentreHeight(character, OturmaHeight);
}

// Undoes the animation, state and centre height of Seat, but not the position. Screen buttons and
// the controller's enabled state are left to RestoreControls.
void Chair::Unseat(Object& character) {
  SetSitting(character, false);
  if (auto* b = Body(&character)) b->_oturEnum = oturEnum::ayakta;
  SetCentreHeight(character, kStandingHeight);
}

void Chair::RestoreControls(Object* character) {
  Show(oturButton, true);
  for (const auto& o : Character_mobileScreen) Show(o, true);
  Show(kalkButon, false);
  RaiseSeated(oturEnum::ayakta);
  if (auto* b = Body(character)) b->SetEnabled(true);
}

void Chair::StandUp(int player, Object* character) {
  if (!IsOccupied()) return;
  // Alone, the chair is freed here. In a room only the occupant sends the call, and
  // currentOccupant stays set until RPC_StandUp handles it.
  if (!InRoom()) {
    if (character) Unseat(*character);
    isOccupiedLocal = false;
  } else if (player == currentOccupant) {
    int view = character && room.viewIdOf ? room.viewIdOf(*character) : 0;
    if (room.sendAllBuffered) room.sendAllBuffered(*this, kStandCall, player, view);
  }
  RestoreControls(character);
}

void Chair::RPC_Sit(int actorNumber, int characterViewID, int sender) {
  Object* character = room.findView ? room.findView(characterViewID) : nullptr;
  if (!character) return;  // the character has left
  int owner = room.viewOwner ? room.viewOwner(characterViewID) : 0;
  // Players may seat only themselves: a call from actor 3 that names actor 3 but a view owned by
  // actor 5 is logged and dropped.
  if (actorNumber != sender || owner != sender) {
    Log::Warn(Cat("chair ", name(), ": a sit from actor ", sender, " names actor ", actorNumber, " and view ",
                  characterViewID, " of actor ", owner, "; ignored"));
    return;
  }
  // The first call to arrive wins. If actors 2 and 5 both press, and the call of 2 comes first,
  // the call of 5 ends here, and on the machine of 5 the controls return. A repeated call from the
  // occupant passes and seats it again.
  if (currentOccupant != 0 && currentOccupant != actorNumber) {
    // Someone sat first: the refused sitter stands where it was, with its controls back.
    if (actorNumber == LocalActor()) RestoreControls(character);
    return;
  }
  currentOccupant = actorNumber;
  // Kept so that Update can notice when the character is gone and free the chair.
  occupantView_ = character;
  Seat(*character);
}

void Chair::RPC_StandUp(int actorNumber, int characterViewID, int sender) {
  Object* character = room.findView ? room.findView(characterViewID) : nullptr;
  if (!character) return;
  int owner = room.viewOwner ? room.viewOwner(characterViewID) : 0;
  // The occupant must match too, so a stand call from somebody who was refused the chair does not
  // empty it.
  if (actorNumber != sender || owner != sender || actorNumber != currentOccupant) return;
  currentOccupant = 0;
  occupantView_ = nullptr;
  Unseat(*character);
}

void Chair::OnPlayerLeft(int actorNumber) {
  // Zero means that nobody sits here, so it never counts as a player who left.
  if (actorNumber != 0 && actorNumber == currentOccupant) {
    currentOccupant = 0;
    occupantView_ = nullptr;
  }
}

void Chair::Update() {
  // An occupant whose character is gone holds the chair no longer.
  if (currentOccupant != 0 && !occupantView_.get()) currentOccupant = 0;
}

bool CharacterSitHandler::Seated() const {
  auto* b = GetComponent<NEW_RAVIK_ONLINE_ThirdPersonController>();
  return b && b->_oturEnum == oturEnum::oturdu;
}

void CharacterSitHandler::OnTriggerEnter(Collider& other) {
  // Seated, the neighbouring chairs' triggers touch the character too: it keeps its own chair.
  if (!other.object().CompareTag(kChairTag) || !Acts() || Seated()) return;
  Chair* chair = other.GetComponent<Chair>();
  // The tagged collider may sit on a child of the chair, so the parents are searched as well.
  if (!chair) chair = other.GetComponentInParent<Chair>();
  if (!chair) return;
  // Drops the buttons of the previous chair first; otherwise they would still act for this
  // character.
  Unbind();
  // Recorded before the occupied test, so leaving an occupied chair still goes through the whole
  // of OnTriggerExit.
  currentChair = chair;
  if (chair->IsOccupied()) return;
  Show(chair->oturButton, true);
  Show(chair->arabayaBin, false);
  // The button callbacks hold Refs, so a click after the chair is destroyed does nothing. The
  // player number is the one read at entry.
  Ref<Chair> c = chair;
  Ref<Object> me = &object();
  int player = Chair::LocalActor();
  if (Object* b = chair->oturButton.get())
    if (auto* button = b->GetComponent<Button>())
      sit_ = button->onClick.Connect(this, [c, me, player] {
        if (Chair* ch = c.get()) ch->TrySit(player, me.get());
      });
  if (Object* b = chair->kalkButon.get())
    if (auto* button = b->GetComponent<Button>())
      stand_ = button->onClick.Connect(this, [c, me, player] {
        if (Chair* ch = c.get()) ch->StandUp(player, me.get());
      });
}

void CharacterSitHandler::OnTriggerExit(Collider& other) {
  if (!other.object().CompareTag(kChairTag) || !Acts() || Seated()) return;
  Chair* chair = other.GetComponent<Chair>();
  if (!chair) chair = other.GetComponentInParent<Chair>();
  // Where the triggers of two chairs overlap, the character can enter B before it leaves A. The
  // exit from A is then ignored, and the buttons of B stay connected.
  if (!chair || chair != currentChair.get()) return;
  Show(chair->oturButton, false);
  Unbind();
  Show(chair->arabayaBin, true);
  currentChair = nullptr;
}

void CharacterSitHandler::Unbind() {
  sit_.Disconnect();
  stand_.Disconnect();
}

void CharacterSitHandler::OnDisable() {
  // Getting into the car from a chair's side leaves no button behind.
  if (Chair* c = currentChair.get()) Show(c->oturButton, false);
  Unbind();
  currentChair = nullptr;
}

}  // namespace ravik
