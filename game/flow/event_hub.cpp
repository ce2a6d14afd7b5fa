/*
 * Passes lever and camera input on to the driving scene and puts the player's car back on a spawn
 * point. EventManager is reached through a static handle that OnEnable fills; the snap methods
 * raise an event and then move the lever's knob. NEW_RAVIK_ObjectLauncher picks a spawn list from
 * the stored map, finds the nearest point and moves the car there, finishing a button respawn at
 * the end of the frame. Both treat an empty room callback as offline.
 */
#include "game/flow/event_hub.hpp"

#include <limits>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/controls.hpp"
#include "game/flow/driving_scene.hpp"
#include "game/common/pref_keys.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik {

RAVIK_STATIC_RESET(EventHubStatics, [] { EventManager::Instance = nullptr; });

void EventManager::OnEnable() { Instance = this; }

// The handle is cleared only if it still names this hub, so another hub enabled in the meantime
// keeps its registration. The component is destroyed in either case, which makes disabling final.
void EventManager::OnDisable() {
  // The hub goes with its scene: a disabled hub must not take lever events.
  if (Instance.get() == this) Instance = nullptr;
  ravik::Destroy(this);
}

void EventManager::MoveKnob(Ref<Object>& knob, std::vector<Ref<Object>>& positions, int index) {
  if (index < 0 || index >= int(positions.size())) return;
  Object* k = knob.get();
  Object* at = positions[size_t(index)].get();
  if (k && at) k->transform().SetPosition(at->transform().position());
}

void EventManager::SnapToClosestPosition(int gear) {
  if (InRoom() && !OwnedLocally()) return;
  // The event goes out before the knob moves and whatever the index: with six knob positions, gear
  // 7 still reaches the listeners while MoveKnob leaves the knob alone.
  OnChangeGear(gear);
  MoveKnob(gearHandlePos, gearPos, gear);
}

void EventManager::DNRP_SnapToClosestPosition(int gear) {
  if (InRoom() && !OwnedLocally()) return;
  DNRP_OnChangeGear(gear);
  MoveKnob(DNRP_gearHandlePos, DNRP_gearPos, gear);
}

void EventManager::ChangeCamera() {
  NEW_RAVIK_DrivingScene* scene = nullptr;
  // Ownership is asked first because an owned car is in a room too; testing InRoom first would
  // stop its camera from changing.
  if (OwnedLocally())
    scene = NEW_RAVIK_PhotonDemo::Instance.get();
  else if (InRoom())
    return;  // a remote car in a room: nothing at all
  else
    scene = NEW_RAVIK_Demo::Instance.get();
  if (!scene) return;
  scene->Denetleme();
  scene->CabinAudioCheck();
}

// --- Respawn ---------------------------------------------------------------

void NEW_RAVIK_ObjectLauncher::verla(int id) {
  if (sendEmoji) sendEmoji(id);
}

// The map is read again on each call, so a position id fits only the list that was active when it
// was found. A missing store or any value but 1 gives spawnPos.
const std::vector<Ref<Object>>& NEW_RAVIK_ObjectLauncher::GetActiveSpawnArray() const {
  PrefStore* prefs = PrefStore::Current();
  int map = prefs ? prefs->GetInt(keys::kMapID, 0) : 0;
  return map == 1 ? KoyspawnPos : spawnPos;
}

int NEW_RAVIK_ObjectLauncher::GetClosestPositionId(Vec3 position) const {
  const auto& points = GetActiveSpawnArray();
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < points.size(); ++i) {
    Object* o = points[i].get();
    // Empty entries are skipped but keep their index. Distances 8, empty, 3, 3 give 2: 8 beats
    // infinity, 3 beats 8, and the last 3 is not strictly less.
    if (!o) continue;
    Transform* t = &o->transform();
    float d = glm::distance(t->position(), position);
    if (d < bestDistance) {  // strictly nearer: the first of equals stays
      bestDistance = d;
      best = int(i);
    }
  }
  return best;
}

Transform* NEW_RAVIK_ObjectLauncher::GetTransformById(int positionId) const {
  const auto& points = GetActiveSpawnArray();
  // Also catches the -1 of GetClosestPositionId, so callers can chain the two without a check.
  if (positionId < 0 || positionId >= int(points.size())) return nullptr;
  Object* o = points[size_t(positionId)].get();
  return o ? &o->transform() : nullptr;
}

namespace {
Zelto_CarControllerV3* PlayerCar(const Ref<Zelto_SceneManager>& sm) {
  Zelto_SceneManager* s = sm.get() ? sm.get() : Zelto_SceneManager::Instance.get();
  return s ? s->activePlayerVehicle.get() : nullptr;
}
}  // namespace

void NEW_RAVIK_ObjectLauncher::TeleportToClosestPosition() {
  Zelto_CarControllerV3* car = PlayerCar(sceneManager);
  if (!car) return;
  Transform* to = GetTransformById(GetClosestPositionId(car->transform().position()));
  if (to) car->transform().SetPositionAndRotation(to->position(), to->rotation());
}

void NEW_RAVIK_ObjectLauncher::OnPositionButtonClick() {
  Zelto_CarControllerV3* car = PlayerCar(sceneManager);
  if (!car) return;
  Rigidbody* body = car->rigid();
  if (!body) return;
  if (Button* b = launchButton.get()) b->interactable = false;
  // Only the routine below undoes this and re-enables the button, so no return may be added before
  // StartRoutine.
  body->SetKinematic(true);
  body->SetCollisionDetection(CollisionDetection::Discrete);
  // With no spawn point the car stays where it is; it is never left frozen.
  if (Transform* to = GetTransformById(GetClosestPositionId(body->position()))) {
    car->transform().SetPositionAndRotation(to->position(), to->rotation());
    body->SetVelocity(Vec3(0));
    body->SetAngularVelocity(Vec3(0));
    Physics::SyncTransforms();
  } else {
    Log::Warn("respawn: the map has no spawn point; the car stays where it is");
  }
  Ref<Rigidbody> kept = body;
  Ref<Zelto_CarControllerV3> keptCar = car;
  // The values are parameters, not captures: a coroutine keeps its parameters in its frame, while
  // captures would die with this temporary lambda. The Refs allow for a car destroyed before the
  // frame ends.
  StartRoutine([](NEW_RAVIK_ObjectLauncher* self, Ref<Rigidbody> rb, Ref<Zelto_CarControllerV3> c) -> Routine {
    co_await Wait::EndOfFrame();
    if (Rigidbody* r = rb.get()) {
      r->SetCollisionDetection(CollisionDetection::Continuous);
      r->SetKinematic(false);
    }
    if (Button* b = self->launchButton.get()) b->interactable = true;
    bool inRoom = self->inRoom && self->inRoom();
    bool owned = self->playerCarOwnedLocally && self->playerCarOwnedLocally();
    // Also raised when no spawn point was found; in a room, only for an owned car.
    if (c.get() && (!inRoom || owned)) Restart();
  }(this, kept, keptCar));
}

void PlayerColliderCheck::OnTriggerEnter(Collider& other) {
  if (other.object().CompareTag("quenta_kaput")) IsInsideSpawnZone = true;
}

void PlayerColliderCheck::OnTriggerExit(Collider& other) {
  if (other.object().CompareTag("quenta_kaput")) IsInsideSpawnZone = false;
}

}  // namespace ravik
