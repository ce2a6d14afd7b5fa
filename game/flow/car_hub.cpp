/*
 * Keeps a car's references to its parts current and applies them in timed steps. The loader's
 * placement event runs LoadBunle, which subscribes to the new body's customisation loader and
 * schedules VisualKapa and InvokeSingle_Denetleme; TakeBodyParts fills fields those steps read, so
 * it has to run before them. Room state is copied from the network view into inRoom and
 * ownedLocally, and the visibility steps branch on these two. Engine toggles pass through
 * StartEngine to a delayed InvokeStartEngine, and the Restart event leads to Settle, which holds
 * the rigid bodies while the trailers are put back.
 */
#include "game/flow/car_hub.hpp"

#include "engine/anim/animation.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/store/prefs.hpp"
#include "vehicle/core/body_lamps.hpp"
#include "game/flow/body_loader.hpp"
#include "game/flow/driving_scene.hpp"
#include "game/common/pref_keys.hpp"
#include "game/modification/customize_loader.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/camera.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik {

namespace {
RAVIK_STATIC_RESET(CarHubStatics, [] { AllCars_Player::AllCars_Player_Instance = nullptr; });

void Show(const std::vector<Ref<Object>>& objects, bool on) {
  for (const auto& r : objects)
    if (Object* o = r.get()) o->SetActive(on);
}
void Show(const Ref<Object>& r, bool on) {
  if (Object* o = r.get()) o->SetActive(on);
}
}  // namespace

void AllCars_Player::OnEnable() {
  restart_ = Restart.Connect(this, [this] { Res(); });
}

void AllCars_Player::OnDisable() {
  restart_.Disconnect();
  bodyPlaced_.Disconnect();
  handOver_.Disconnect();
  CancelInvoke("KarakterDenetle");
}

void AllCars_Player::Start() {
  AllCars_Player_Instance = this;
  if (!yeniModifiye.get()) yeniModifiye = object().GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  if (!carController.get()) carController = object().GetComponent<Zelto_CarControllerV3>();
  for (Component* c : object().GetComponents<Component>())
    if (auto* part = dynamic_cast<CarOnlinePart*>(c)) {
      // Stream and Sync parts have their own slots and the remaining kind, View, falls through to
      // pw. If two parts share a kind, the later one found replaces the earlier.
      Ref<Component>& slot = part->OnlineKind() == CarOnlinePart::Kind::Stream ? zeltoPhotonNetwork
                             : part->OnlineKind() == CarOnlinePart::Kind::Sync ? rpcModifiye
                                                                               : pw;
      slot = c;
    }
  // Has to follow the search, because it reads pw, which the loop has just filled.
  RefreshRoomState();
  if (NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get())
    if (CarBodyPlacement* loader = m->carLoader.get())
      bodyPlaced_ = loader->OnBundleLoadComplete.Connect(this, [this] { LoadBunle(); });
}

// Without a view the cast gives null, so inRoom is false and the && keeps view from being
// dereferenced for ownedLocally. Both are stored copies and go stale until the next call.
void AllCars_Player::RefreshRoomState() {
  auto* view = dynamic_cast<CarOnlinePart*>(pw.get());
  inRoom = view && view->InRoomNow();
  ownedLocally = inRoom && view->OwnedHere();
}

void AllCars_Player::LoadBunle() {
  RefreshRoomState();
  // The body's loader hands its parts over about a second from now.
  handOver_.Disconnect();
  if (NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get())
    if (CarBodyPlacement* loader = m->carLoader.get())
      if (Object* body = loader->instantiatedObject.get())
        if (auto* c = body->GetComponentInChildren<NEW_RAVIK_CustomizeLoader>(true))
          handOver_ = c->OnValuesLoaded.Connect(this, [this](NEW_RAVIK_CustomizeLoader& l) { TakeBodyParts(l); });
  // At 2 s this falls after the hand-over at about 1 s, so VisualKapa sees the siren, gauges and
  // mirrors of the new body.
  Invoke("VisualKapa", kVisualDelay, [this] { VisualKapa(); });
  Invoke("InvokeSingle_Denetleme", kDriverDelay, [this] { InvokeSingle_Denetleme(); });
}

// Merges in two ways: a field behind a check keeps its earlier value when the body brings none,
// while a plain assignment replaces the old value even with an empty list or reference.
void AllCars_Player::TakeBodyParts(NEW_RAVIK_CustomizeLoader& l) {
  if (l.UzunHeadLight.get()) UzunHeadLight = l.UzunHeadLight;
  if (!l.surenKarakter.empty()) surenKarakter = l.surenKarakter;
  egzozList = l.egzozList;
  if (l.PoliceSiren.get()) PoliceSiren = l.PoliceSiren;
  if (l.reflection.get()) reflection = l.reflection;
  TPS_CAM_IC = l.TPS_CAM_IC;
  FPS_IC_IYI = l.FPS_IC_IYI;
  FPS_IC_KOTU = l.FPS_IC_KOTU;
  LAYER_IC_Obje = l.LAYER_IC_Obje;
  Aynalar = l.Aynalar;
  AllLights = l.allLights;
  // kmAnim decides for both gauges: a body with kmAnim but no rpmAnim clears rpmAnim, and one with
  // rpmAnim alone changes neither.
  if (l.kmAnim.get()) {
    kmAnim = l.kmAnim;
    rpmAnim = l.rpmAnim;
  }
  aynalar = l.aynaAnimasyonlar;
  // Doors are added to the list, not swapped in, and compared by object, so a repeated hand-over
  // does not list the same door twice.
  for (const auto& door : l.kapiObjeler) {
    bool known = false;
    for (const auto& k : kapiObjeler) known = known || k.get() == door.get();
    if (!known) kapiObjeler.push_back(door);
  }
  const int p = yeniModifiye.get() ? yeniModifiye->aracIcModifiyeID : 0;
  // Copies one interior to the same index, growing the list as needed. From an empty list with p =
  // 3, take(0) makes the size 1 and take(3) makes it 4, leaving 1 and 2 as empty entries. If the
  // loader has three interiors, index 3 is past its end and nothing happens.
  auto take = [&](size_t i) {
    if (i >= l.aracIcler_Ozel.size()) return;
    if (aracIcler_Ozel.size() <= i) aracIcler_Ozel.resize(i + 1);
    aracIcler_Ozel[i] = {l.aracIcler_Ozel[i].aracIc, l.aracIcler_Ozel[i].aynaKonumSol,
                         l.aracIcler_Ozel[i].aynaKonumSag};
  };
  take(0);
  // The test keeps a negative id from becoming a huge size_t and entry 0 from being taken twice.
  if (p > 0) take(static_cast<size_t>(p));
  Orjinal_sagAynaPos = l.Orjinal_sagAynaPos;
  Orjinal_solAynaPos = l.Orjinal_solAynaPos;
  sagAyna = l.sagAyna;
  solAyna = l.solAyna;
}

void AllCars_Player::VisualKapa() {
  // The driving scene's cinematic camera frames this kind of vehicle.
  if (!inRoom) {
    NEW_RAVIK_DrivingScene* scene = NEW_RAVIK_Demo::Instance.get();
    if (!scene) scene = NEW_RAVIK_PhotonDemo::Instance.get();
    Zelto_CarControllerV3* car = carController.get();
    if (Animator* a = scene ? scene->cinematicAnimator.get() : nullptr; a && car) {
      if (car->carType == Zelto_CarControllerV3::CarType::otobus)
        a->SetBool("Otobus", true);
      else
        a->SetBool("Araba", true);
    }
  }
  PrefStore* prefs = PrefStore::Current();
  NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get();
  // The setting is stored per car id and defaults to 0, so the siren stays hidden until a 1 is
  // stored, and also when there is no preference store.
  if (Object* siren = PoliceSiren.get(); siren && m)
    siren->SetActive(prefs && prefs->GetInt(Cat(keys::kPoliceSirenCar, m->CarID), 0) == 1);
  if (!ayakAnim.empty() && m) {
    const int i = m->aracIcModifiyeID;
    // An interior id outside the list leaves the pedal poses as they were.
    if (i >= 0 && i < static_cast<int>(ayakAnim.size())) {
      normalPos = ayakAnim[static_cast<size_t>(i)].normalPos;
      gazPos = ayakAnim[static_cast<size_t>(i)].gazPos;
      frenPos = ayakAnim[static_cast<size_t>(i)].frenPos;
    }
  }
  if ((kmAnim.get() || rpmAnim.get()) && zeltoVisual.get()) zeltoVisual->SetEnabled(false);
  // Offline cars come here too, since ownedLocally needs a room. In the garage,
  // InvokeSingle_Denetleme hides FPS_IC_KOTU again 5 s later.
  if (!ownedLocally) {
    Show(FPS_IC_KOTU, true);
    Show(orjinalPos, false);
    Show(Aynalar, false);
  }
}

void AllCars_Player::InvokeSingle_Denetleme() {
  // On a remote car the two figures are opposites: with playerOnFoot true, FPS_KARAKTER shows and
  // arabadakiKarakter hides. The return keeps room cars out of the garage pose below.
  if (inRoom) {
    Show(FPS_KARAKTER, playerOnFoot);
    if (!ownedLocally) {
      Show(arabadakiKarakter, !playerOnFoot);
      Show(surenKarakter, false);
      Show(surenAyak, false);
    }
    return;
  }
  // Only where no driving camera follows a player: the garage.
  if (hasPlayerCamera) return;
  if (Zelto_SceneManager* scene = Zelto_SceneManager::Instance.get(); scene && scene->activePlayerCamera.get()) return;
  // The garage: the driver stands beside the car, not in it.
  Show(surenAyak, false);
  Show(FPS_KARAKTER, true);
  Show(surenKarakter, false);
  Show(FPS_IC_KOTU, false);
}

// Applies the room half of InvokeSingle_Denetleme without its delay, so a later change of
// playerOnFoot can be shown. It uses the stored room state and does not refresh it.
void AllCars_Player::KarakterDenetle() {
  if (!inRoom) return;
  Show(FPS_KARAKTER, playerOnFoot);
  if (ownedLocally) return;
  Show(arabadakiKarakter, !playerOnFoot);
  Show(surenKarakter, false);
  Show(surenAyak, false);
}

ravik::CarLamp* AllCars_Player::HubLamp(size_t i) const { return i < AllLights.size() ? AllLights[i].get() : nullptr; }

// The flag changes at once, but InvokeStartEngine reads it 0.5 s later, so it acts on the value
// held then, not on the one passed here.
void AllCars_Player::StartEngine(bool isStart) {
  Started = isStart;
  Invoke("InvokeStartEngine", kEngineDelay, [this] { InvokeStartEngine(); });
}

// The value is copied into the routine, so a toggle during the wait does not alter what this run
// applies.
Routine AllCars_Player::GaugesLater(bool enabled) {
  co_await Wait::Seconds(kGaugeDelay);
  if (Animator* a = kmAnim.get()) a->SetEnabled(enabled);
  if (Animator* a = rpmAnim.get()) a->SetEnabled(enabled);
}

// Called with the engine's state before the toggle: false when starting.
void AllCars_Player::InvokeStartEngine() {
  if (Zelto_CarControllerV3* car = carController.get()) car->IcLightOn = !Started;
  if (Animator* km = kmAnim.get()) {
    // On a start Started is false: the gauge bools go true now, 0.5 s after StartEngine, and the
    // animators are switched off at 2.5 s. zeltoVisual takes the opposite state at once.
    StartRoutine(GaugesLater(Started));
    if (Component* v = zeltoVisual.get()) v->SetEnabled(!Started);
    if (km->object().activeInHierarchy()) {
      if (Animator* rpm = rpmAnim.get()) rpm->SetBool("KiaRPM", !Started);
      km->SetBool("KiaKM", !Started);
    }
  }
  // KiaAyna follows Started itself, the reverse of KiaKM and KiaRPM: false on a start, true on a
  // stop. Mirrors inactive at this moment miss the change.
  for (const auto& mirror : aynalar)
    if (Animator* a = mirror.get(); a && a->object().activeInHierarchy()) a->SetBool("KiaAyna", Started);
}

void AllCars_Player::Res() { StartRoutine(Settle()); }

// The hold lasts 4 + 1 = 5 s. Handles are resolved again after each wait, because an object may be
// gone by then.
Routine AllCars_Player::Settle() {
  for (const auto& r : rigid)
    if (Rigidbody* b = r.get()) b->SetKinematic(true);
  co_await Wait::Seconds(kSettleHold);
  // Trailers and anchors pair by index, so three trailers with two anchors move two. Anchor poses
  // are read after the 4 s hold, not when the respawn began.
  for (size_t i = 0; i < romorklar.size() && i < romorkTransform.size(); ++i) {
    Object* trailer = romorklar[i].get();
    Object* anchor = romorkTransform[i].get();
    if (trailer && anchor)
      trailer->transform().SetPositionAndRotation(anchor->transform().position(), anchor->transform().rotation());
  }
  co_await Wait::Seconds(kSettleRelease);
  for (const auto& r : rigid)
    if (Rigidbody* b = r.get()) b->SetKinematic(false);
}

}  // namespace ravik
