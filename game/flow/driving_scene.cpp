/*
 * Brings the player's car into the map and switches controls, cameras and cabin parts as the
 * player drives, walks or flies the drone. Start spawns the car or asks the room for it, WatchBody
 * waits for its body, and BundleLoaded_CloseLoading schedules the wiring and the repeating HUD
 * refresh. Mode changes meet in Denetleme, which a frame later turns _playerDurum, droneAktif and
 * the camera mode into one View for ApplyView. Stored preferences carry the chosen map, car model
 * and control layout. The static Instance of each subclass is held between OnEnable and OnDisable.
 */
#include "game/flow/driving_scene.hpp"

#include "engine/audio/audio_source.hpp"
#include "vehicle/core/body_lamps.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "vehicle/input/mobile_buttons.hpp"
#include "game/flow/car_hub.hpp"
#include "game/flow/event_hub.hpp"
#include "game/common/pref_keys.hpp"
#include "engine/anim/animation.hpp"
#include "game/common/wallets.hpp"
#include "vehicle/core/camera.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik {

// The two handles are static and so outlive any scene object; the reset empties both.
RAVIK_STATIC_RESET(DrivingSceneStatics, [] {
  NEW_RAVIK_Demo::Instance = nullptr;
  NEW_RAVIK_PhotonDemo::Instance = nullptr;
});

namespace {

// Also the layout used when no choice is stored; SetMobileController shows steerObje for it.
constexpr int kSteeringWheelMode = 2;
constexpr int kDriftPreset = 2, kPlainPreset = 0;

// An empty handle is skipped, and an object already in the wanted state is not touched, so
// repeated visibility passes cause no needless SetActive calls.
void SetShown(const Ref<Object>& o, bool on) {
  if (Object* x = o.get(); x && x->activeSelf() != on) x->SetActive(on);
}
void SetShown(const std::vector<Ref<Object>>& list, bool on) {
  for (const auto& o : list) SetShown(o, on);
}
// With no store at all the caller gets its fallback, just as for a missing key.
int GetInt(std::string_view key, int fallback) {
  PrefStore* p = PrefStore::Current();
  return p ? p->GetInt(key, fallback) : fallback;
}
bool HasKey(std::string_view key) {
  PrefStore* p = PrefStore::Current();
  return p && p->HasKey(key);
}
// Without a store the value is dropped silently.
void SetInt(std::string_view key, int v) {
  if (PrefStore* p = PrefStore::Current()) p->SetInt(key, v);
}

}  // namespace

// Clearing happens only while the slot still points here, so a controller disabled late can't wipe
// out one that has since taken its place.
void NEW_RAVIK_Demo::SetInstance(bool on) {
  if (on)
    Instance = this;
  else if (Instance.get() == this)
    Instance = nullptr;
}

void NEW_RAVIK_PhotonDemo::SetInstance(bool on) {
  if (on)
    Instance = this;
  else if (Instance.get() == this)
    Instance = nullptr;
}

// Gives an index into the group's points, or -1 when there are none. With 4 points, actor 5 gives
// (5 - 1) % 4 = 0, the same point as actor 1.
int NEW_RAVIK_DrivingScene::OnlineSpawnPoint(int actorNumber, int count) {
  if (count <= 0) return -1;
  // Actor numbers start at 1; a number past the list wraps round it.
  int n = (actorNumber - 1) % count;
  // C++ keeps the sign of the dividend in %, so actor 0 with 4 points gives -1, which is lifted to
  // 3.
  return n < 0 ? n + count : n;
}

// The handle set on this scene wins; the global registry is the fallback. The result can be null,
// so callers test it.
Zelto_SceneManager* NEW_RAVIK_DrivingScene::sceneManager() const {
  return _sceneManager.get() ? _sceneManager.get() : Zelto_SceneManager::Instance.get();
}

// Null when there is no registry or no player vehicle yet, which is normal online until the
// networked car arrives.
Zelto_CarControllerV3* NEW_RAVIK_DrivingScene::playerCar() const {
  Zelto_SceneManager* sm = sceneManager();
  return sm ? sm->activePlayerVehicle.get() : nullptr;
}

void NEW_RAVIK_DrivingScene::OnEnable() {
  SetInstance(true);
  ShowMapVariant();
}

// Ends the body-placed connection and the repeating HUD refresh, both of which would otherwise
// call into a disabled controller.
void NEW_RAVIK_DrivingScene::OnDisable() {
  SetInstance(false);
  bodyPlaced_.Disconnect();
  CancelInvoke("UpdateInvoke");
}

// Objects are only turned on here, never off, so the variants that were not chosen must already be
// inactive.
void NEW_RAVIK_DrivingScene::ShowMapVariant() {
  if (!online()) {
    int map = GetInt(keys::kMapID, 0);
    if (map == 0) {
      SetShown(GetInt(keys::kIsSnow, 0) == 1 ? snowMap : normalMap, true);
      SetShown(map1, true);
    } else if (map == 1) {
      SetShown(GetInt(keys::kIsYesilMap1, 0) == 1 ? koyYesilMap1 : koyMap1, true);
      SetShown(map2, true);
    } else {
      Log::Warn(Cat("driving scene: stored map ", map, " is not 0 or 1; no map is shown"));
    }
    return;
  }
  // Variants 0 and 1 belong to the first map, 2 and 3 to the village map. Variant 3 shows
  // koyYesilMap1 and map2 and sets mapID to 1, which makes OnlineSpawn read koySpawnPos. An
  // out-of-range value leaves mapID and posID as they were.
  int variant = GetInt(keys::kOnlineMapID, 0);
  if (variant < 0 || variant > 3) {
    Log::Warn(Cat("driving scene: room map ", variant, " is not one of 0..3"));
    return;
  }
  const Ref<Object>* shown[] = {&normalMap, &snowMap, &koyMap1, &koyYesilMap1};
  SetShown(*shown[variant], true);
  SetShown(variant < 2 ? map1 : map2, true);
  mapID = variant >= 2 ? 1 : 0;
  posID = 0;
}

Object* NEW_RAVIK_DrivingScene::SpawnPlayerCar() {
  Zelto_SceneManager* sm = sceneManager();
  if (!sm) {
    Log::Error("driving scene: no vehicle registry; no car spawned");
    return nullptr;
  }
  int map = GetInt(keys::kMapID, 0);
  if (map != 0 && map != 1) return nullptr;  // logged by the map variant
  const std::vector<SpanwPos>& groups = map == 1 ? koySpawnPos : spawnPos;
  int group = GetInt(keys::kSceneIndex2, 0);
  // An empty list also ends up at group 0, so the lookup below must test for emptiness again
  // before indexing.
  if (group < 0 || group >= int(groups.size())) {
    Log::Warn(Cat("driving scene: spawn group ", group, " is not one of the ", groups.size(), "; using 0"));
    group = 0;
  }
  // Offline only the first point of the group is used.
  Transform* point = nullptr;
  if (!groups.empty() && !groups[size_t(group)].spawnPoints.empty())
    if (Object* o = groups[size_t(group)].spawnPoints[0].get()) point = &o->transform();
  if (!point) {
    Log::Warn(Cat("driving scene: spawn group ", group, " of map ", map, " has no point; no car spawned"));
    return nullptr;
  }
  Vec3 pos = point->position() + Vec3(0, kSpawnLift, 0);
  // Only the yaw of the point is kept, so a tilted marker doesn't tilt the car.
  Quat rot = Euler(0, point->eulerAngles().y, 0);
  int model = GetInt(keys::kActiveVehicleIndex, 0);
  if (model < 0 || model >= int(sm->spawnableVehicles.size())) {
    Log::Warn(
        Cat("driving scene: car model ", model, " is not one of the ", sm->spawnableVehicles.size(), "; using 0"));
    model = 0;
  }
  // The old car goes only after a spawn point has been found; the early returns above leave it in
  // place.
  if (Zelto_CarControllerV3* old = sm->activePlayerVehicle.get()) Destroy(&old->object());
  // Registering as player makes this the car that playerCar() returns. The engine stays off until
  // the player starts it.
  Object* car = sm->SpawnVehicle(model, pos, rot, /*registerAsPlayer=*/true, /*isControllable=*/true,
                                 /*isEngineRunning=*/false);
  if (!car) return nullptr;
  _carControllerV3 = car->GetComponent<Zelto_CarControllerV3>();
  if (Zelto_Camera* cam = sm->activePlayerCamera.get()) cam->SetTarget(_carControllerV3.get());
  return car;
}

// Online, the car is requested at once only if the room is already joined. With no room service
// set, nothing is spawned.
void NEW_RAVIK_DrivingScene::Start() {
  if (!online()) {
    SpawnPlayerCar();
  } else if (room) {
    if (reconnectIfFails && !room->ConnectedAndReady()) {
      connectedWithThis = true;
      room->StartFallbackConnection();  // spawns nothing: the room's map comes again once joined
    } else if (room->ConnectedAndReady()) {
      OnlineSpawn();
    }
  }
  // The panel goes 5 s after start whether or not a body was placed. A body found ready at the 0.5
  // s check gets its controls at 0.5 + 5 = 5.5 s.
  SetShown(aracLoading, true);
  Invoke("InvokeLoading", kLoadingCheck, [this] { WatchBody(); });
  Invoke("HideLoading", kLoadingHide, [this] { SetShown(aracLoading, false); });
}

// Can run twice online, once from the timer in Start and once from PlayerCarArrived; the one that
// finds no car does nothing.
void NEW_RAVIK_DrivingScene::WatchBody() {
  Zelto_CarControllerV3* car = playerCar();
  if (!car) return;  // online: the car arrives later and calls in
  bool already = false;
  Event<>* placed = bodyPlaced ? bodyPlaced(car->object(), already) : nullptr;
  // The earlier connection is dropped first, so a signal from a previous car no longer starts the
  // wiring.
  bodyPlaced_.Disconnect();
  if (placed) bodyPlaced_ = placed->Connect(this, [this] { BundleLoaded_CloseLoading(); });
  // A body that came with the car, or was placed before we looked, counts as placed now.
  if (!placed || already) BundleLoaded_CloseLoading();
}

// Only sends a request. The new car comes back later through PlayerCarArrived, which registers it
// and points the camera at it.
void NEW_RAVIK_DrivingScene::OnlineSpawn() {
  Zelto_SceneManager* sm = sceneManager();
  if (!room || !sm) return;
  const std::vector<SpanwPos>& groups = mapID == 1 ? koySpawnPos : spawnPos;
  const SpanwPos* group = posID >= 0 && posID < int(groups.size()) ? &groups[size_t(posID)] : nullptr;
  int index = group ? OnlineSpawnPoint(room->LocalActor(), int(group->spawnPoints.size())) : -1;
  Object* point = index >= 0 ? group->spawnPoints[size_t(index)].get() : nullptr;
  // Without a usable point the car is asked for at the world origin with no rotation.
  Vec3 pos = point ? point->transform().position() : Vec3(0);
  Quat rot = point ? point->transform().rotation() : Quat(1, 0, 0, 0);
  // A car replaced inside the room keeps its place.
  Zelto_CarControllerV3* old = sm->activePlayerVehicle.get();
  // A position of exactly zero is taken as no place worth keeping, so such a car is respawned at
  // the actor's point.
  if (old && old->transform().position() != Vec3(0)) {
    pos = old->transform().position();
    rot = old->transform().rotation();
  }
  // Brings the yaw into 0..360: -90 becomes fmod(270, 360) = 270, and 45 becomes fmod(405, 360) =
  // 45.
  float yaw = std::fmod(EulerAngles(rot).y + 360.f, 360.f);
  rot = Euler(0, yaw, 0);
  // Must follow the reads of the old car's position and rotation above.
  if (old) room->DestroyPlayerCar(old->object());
  int model = GetInt(keys::kActiveVehicleIndex, 0);
  if (model < 0 || model >= int(onlineVehicles.size())) {
    Log::Warn(Cat("driving scene: car model ", model, " has no networked car; using 0"));
    model = 0;
  }
  if (onlineVehicles.empty()) return;
  room->InstantiatePlayerCar(onlineVehicles[size_t(model)], pos + Vec3(0, kOnlineSpawnLift, 0), rot);
}

// The online counterpart of the end of SpawnPlayerCar. It calls WatchBody itself because the timer
// from Start may have fired before there was a car.
void NEW_RAVIK_DrivingScene::PlayerCarArrived(Object& car) {
  Zelto_SceneManager* sm = sceneManager();
  auto* c = car.GetComponent<Zelto_CarControllerV3>();
  if (!sm || !c) return;
  sm->RegisterPlayerVehicle(c, /*isControllable=*/true, /*engineState=*/false);
  _carControllerV3 = c;
  if (Zelto_Camera* cam = sm->activePlayerCamera.get()) cam->SetTarget(c);
  WatchBody();
}

void NEW_RAVIK_DrivingScene::BundleLoaded_CloseLoading() {
  Log::Info("driving scene: the car's body is placed; controls in 5 s");
  Invoke("InvokeGuncelle", kWiringDelay, [this] { InvokeGuncelle(); });
  // A second car would otherwise add a second refresh loop. The first refresh falls due together
  // with the wiring, then four follow each second.
  CancelInvoke("UpdateInvoke");
  InvokeRepeating("UpdateInvoke", kWiringDelay, kHudRate, [this] { UpdateInvoke(); });
}

// Restores the stored control choices, hooks up the car's walker and events, and requests a
// visibility pass. It runs again for a replaced car, so its steps must bear repeating.
void NEW_RAVIK_DrivingScene::InvokeGuncelle() {
  Zelto_CarControllerV3* car = playerCar();
  if (!_carControllerV3.get()) _carControllerV3 = car;
  car = _carControllerV3.get();
  if (car && describeCar) cabin = describeCar(car->object());

  SetShown(Zelto_Controller, true);
  // No car counts as automatic, so one of the two gear layouts is shown in either case.
  bool automatic = !car || car->AutomaticGear;
  SetShown(dnrpVites, automatic);
  SetShown(manuelVites, !automatic);
  // SetMobileController writes the index back, so on a first run the default becomes the stored
  // choice.
  SetMobileController(HasKey(keys::kSaveMobileController) ? GetInt(keys::kSaveMobileController, kSteeringWheelMode)
                                                          : kSteeringWheelMode);
  Zelto_SceneManager* sm = sceneManager();
  if (HasKey(keys::kSaveDriftController)) {
    int drift = GetInt(keys::kSaveDriftController, 0);
    // Only 0 and 2 are acted on; another stored number leaves the drift object and the behavior
    // preset as they are. A missing key is treated as plain and stored as 0.
    if (drift == 2 || drift == 0) {
      SetShown(driftObje, drift == 2);
      if (sm) sm->SetBehavior(drift == 2 ? kDriftPreset : kPlainPreset);
    }
  } else {
    SetShown(driftObje, false);
    if (sm) sm->SetBehavior(kPlainPreset);
    SetInt(keys::kSaveDriftController, 0);
  }
  // -1 marks a missing key: it takes the plain pedals like 0, but also writes the 0.
  int pedals = HasKey(keys::kGasControlType) ? GetInt(keys::kGasControlType, 0) : -1;
  NEW_RAVIK_MobileButtons* mb = mobileButtons.get();
  if (pedals == 1) {
    SetShown(gradualGas, true);
    SetShown(gradualFren, true);
    SetShown(gradualControll_icon, true);
    SetShown(normalGas, false);
    SetShown(normalFren, false);
    if (mb) mb->useGradualThrottle = mb->useGradualbrake = true;
    // The flag describes the plain pedals, so it is false while the gradual ones show.
    // Select_ControllType reads it to decide which way to switch.
    currentControll = false;
  } else if (pedals == 0 || pedals == -1) {
    SetShown(normalGas, true);
    SetShown(normalFren, true);
    SetShown(gradualGas, false);
    SetShown(gradualFren, false);
    if (pedals == 0) SetShown(gradualControll_icon, false);  // a missing key leaves the icon as it is
    if (mb) mb->useGradualThrottle = mb->useGradualbrake = false;
    currentControll = true;
    if (pedals == -1) SetInt(keys::kGasControlType, 0);
  }
  // Has to come after the pedal flags are set; the call inside SetMobileController ran before
  // them.
  if (mb) mb->CheckMobileButtons();

  // The walker the car carries, and the event hooks.
  AllCars_Player* hub = car ? car->GetComponent<AllCars_Player>() : nullptr;
  // Filled only while empty, so a walker or position set beforehand is kept. The walker is handed
  // to the on-foot side even if it is null.
  if (!FPS_Player.get() && hub) FPS_Player = hub->FPS_KARAKTER;
  if (OnFootSide* side = onFoot()) side->TakeWalker(*this, FPS_Player.get());
  if (!FPS_PLAYER_POS.get() && hub) FPS_PLAYER_POS = hub->FPS_SPAWN_POS;
  if (EventManager* events = EventManager::Instance.get()) {
    // Old connections are dropped before new ones are made, so rewiring doesn't make one event
    // call the handlers twice.
    carEvents_.Disconnect();
    sitEvents_.Disconnect();
    // The handler captures a handle and checks it at each event, rather than holding a raw pointer
    // to a hub that may be destroyed with its car.
    Ref<AllCars_Player> hubRef = hub;
    if (hub)
      carEvents_ = events->OnAraba_In_Bin.Connect(this, [hubRef] {
        if (AllCars_Player* h = hubRef.get()) h->KarakterDenetle();
      });
    sitEvents_ = events->OnOturEnum.Connect(this, &NEW_RAVIK_DrivingScene::DenetleCayIc);
  }
  Denetleme();
  SetShown(Zelto_Cam, true);
  SetShown(ZeltoCam_Listener, true);
  // Listeners run before the view is applied, since Denetleme waits for the next frame.
  OnCarReady();
}

// Without a car or a describer the previous cabin is kept.
void NEW_RAVIK_DrivingScene::RefreshCabin() {
  if (Zelto_CarControllerV3* car = _carControllerV3.get(); car && describeCar) cabin = describeCar(car->object());
}

void NEW_RAVIK_DrivingScene::UpdateInvoke() {
  if (!_carControllerV3.get()) _carControllerV3 = playerCar();
  Zelto_CarControllerV3* car = _carControllerV3.get();
  // Reversing counts as moving too: only a car at a standstill may be left or started.
  bool still = car && std::fabs(car->speed) <= kStandstill;
  if (Button* b = startEngineButton.get()) b->interactable = still;
  if (refreshEngineLabels) refreshEngineLabels();
  // On foot the button stays usable whatever the car does, since it is then the way back in.
  if (Button* b = in_Buton.get()) b->interactable = still || _playerDurum == PlayerDurum::disarida;
  if (online() && room && room->ConnectedAndReady()) {
    if (Text* t = _oda_kişi_sayısı.get()) t->text = Cat(room->PlayerCount());
    if (Text* t = oda_adi.get()) t->text = room->RoomName();
    if (Text* t = sifre_text.get()) t->text = room->RoomHasPassword() ? kMaskedPassword : kNoPassword;
  }
}

// The speed is tested again here because the button's interactable state can be a whole HUD
// interval, 0.25 s, out of date.
void NEW_RAVIK_DrivingScene::StartEngineButton() {
  if (Zelto_CarControllerV3* car = playerCar(); car && std::fabs(car->speed) <= kStandstill) car->KillOrStartEngine();
}

void NEW_RAVIK_DrivingScene::GiveReward(float xp) {
  // NaN or infinity is dropped before it can reach the balance.
  if (!Finite(xp)) return;
  // A reward of 999 shows no ad and 1000 does. The money is passed on either way, without waiting
  // for the ad's result.
  if (xp >= kAdReward && showInterstitialAd) showInterstitialAd();
  if (NEW_RAVIK_LevelManager* money = NEW_RAVIK_LevelManager::Instance.get()) money->SetMoney(xp);
}

void NEW_RAVIK_DrivingScene::ShowLevel() {
  Invoke("ShowLevel", kShowLevelDelay, [this] {
    // Looked up when the timer fires, so the texts show the balance of that moment.
    NEW_RAVIK_LevelManager* money = NEW_RAVIK_LevelManager::Instance.get();
    if (!money) return;
    for (const auto& t : lvlText)
      if (Text* x = t.get()) x->text = NumberText(money->CurrentLevel);
  });
}

// The order of the tests is the priority: a flying drone wins even while the player is on foot,
// and on foot wins over the car camera's mode. With no camera the view counts as outside.
NEW_RAVIK_DrivingScene::View NEW_RAVIK_DrivingScene::CurrentView() const {
  if (droneAktif) return View::Drone;
  if (_playerDurum == PlayerDurum::disarida) return View::OnFoot;
  Zelto_SceneManager* sm = sceneManager();
  Zelto_Camera* cam = zeltoCamera.get() ? zeltoCamera.get() : (sm ? sm->activePlayerCamera.get() : nullptr);
  if (!cam || cam->cameraMode != Zelto_Camera::CameraMode::FPS) return View::OutsideCamera;
  return View::Cockpit;
}

void NEW_RAVIK_DrivingScene::Denetleme() {
  // The scene is passed as a parameter, not captured: a coroutine's frame copies its parameters,
  // while captures live in the lambda object, which is gone before the routine resumes.
  StartRoutine([](NEW_RAVIK_DrivingScene* self) -> Routine {
    co_await Wait::NextFrame();  // the camera has taken its new mode
    self->ApplyView(self->CurrentView());
  }(this));
}

void NEW_RAVIK_DrivingScene::CabinAudioCheck() {
  if (Zelto_CarControllerV3* car = playerCar())
    if (hearCabin) hearCabin(car->object(), std::nullopt);
}

// The cabin's sounds as the view hears them: the inside flag, how far the
// indicator ticks and the belt chime carry, how loud the gear click is.
void NEW_RAVIK_DrivingScene::CabinSounds(View v, bool afterSounds) {
  Zelto_CarControllerV3* car = playerCar();
  // The drone view changes none of these sounds, so they stay as the previous view set them.
  if (!car || v == View::Drone) return;
  // ApplyView calls this twice in a row. The first pass only reports an outside camera to the
  // cabin; the second sets distances and volumes and then reports the cockpit. On foot neither
  // pass calls hearCabin.
  if (!afterSounds) {
    if (hearCabin && v == View::OutsideCamera) hearCabin(car->object(), false);
    return;
  }
  const bool cockpit = v == View::Cockpit;
  // On foot the ticks use 3 and 5 m; cockpit and outside camera share 20 and 21 m.
  const float a = v == View::OnFoot ? kFootMin : fpsMin, b = v == View::OnFoot ? kFootMax : fpsMax;
  // The gear click is silent on foot, 1 in the cockpit and 0.1 from outside.
  const float g = v == View::OnFoot ? 0 : cockpit ? GearfpsVolume : GeartpsVolume;
  // Lamps of other types fail the cast below and are skipped, as are those without an indicator
  // sound.
  std::vector<CarLamp*> lamps = car->AllLights();
  if (!lamps.empty())
    for (CarLamp* l : lamps)
      if (auto* lamp = dynamic_cast<cabin::Zelto_Light*>(l))
        if (AudioSource* s = lamp->indicatorSound.get()) {
          s->minDistance = a;
          s->maxDistance = b;
        }
  if (AudioSource* gear = car->gearShiftingSound.get()) gear->volume = g;
  if (AudioSource* belt = car->KemerSound.get()) {
    // On foot the belt chime uses the same short range as the outside camera, 0.2 to 0.5 m.
    belt->minDistance = cockpit ? kemer_fpsMin : kemer_tpsMin;
    belt->maxDistance = cockpit ? kemer_fpsMax : kemer_tpsMax;
  }
  if (hearCabin && cockpit) hearCabin(car->object(), true);
}

void NEW_RAVIK_DrivingScene::ApplyView(View v) {
  lastView = v;
  // The lists are read afresh before anything is switched, because c below refers to this same
  // cabin.
  RefreshCabin();
  CabinSounds(v, false);
  CabinSounds(v, true);
  const CarCabinView& c = cabin;
  bool cockpit = v == View::Cockpit;
  // Away from the cockpit the base interior stands in for the chosen variant. Entering the cockpit
  // switches neither group here.
  if (!cockpit) {
    SetShown(c.interiorBase, true);
    SetShown(c.interiorActive, false);
  }
  if (v == View::OnFoot || v == View::OutsideCamera) {
    // A mirror goes back to its anchor only if both exist.
    if (Object* m = c.sagAyna.get(); m && c.aynaKonumSag.get())
      m->transform().SetPositionAndRotation(c.aynaKonumSag->transform().position(),
                                            c.aynaKonumSag->transform().rotation());
    if (Object* m = c.solAyna.get(); m && c.aynaKonumSol.get())
      m->transform().SetPositionAndRotation(c.aynaKonumSol->transform().position(),
                                            c.aynaKonumSol->transform().rotation());
  }
  SetShown(c.TPS_CAM_IC, !cockpit);
  if (v != View::OnFoot) {
    // The drone view gets the low-detail interior, the cockpit and outside camera the high-detail
    // one.
    SetShown(c.FPS_IC_KOTU, v == View::Drone);
    SetShown(c.FPS_IC_IYI, v != View::Drone);
  }
  if (v != View::OnFoot) SetShown(kameraAyarla_Buton, cockpit);
  // These panels are only closed here; returning to the cockpit doesn't reopen them.
  if (!cockpit) SetShown(cockpitOnly, false);
  switch (v) {
    case View::Drone:
      SetShown(c.surenKarakter, false);
      break;
    case View::OnFoot:
      if (c.isSurucEl) SetShown(c.surenKarakter, false);
      break;
    case View::OutsideCamera:
      SetShown(c.surenKarakter, false);
      break;
    case View::Cockpit:
      // The driver's body shows in the cockpit alone, and only if isSurucEl is set. On foot with
      // that flag clear, it is left as it was.
      SetShown(c.surenKarakter, c.isSurucEl);
      break;
  }
  SetShown(c.surenAyak, cockpit);
  if (v == View::Drone) {
    // Offline the drone view leaves the seated character as the previous view had it; online it is
    // shown.
    if (online()) SetShown(c.arabadakiKarakter, true);
  } else {
    SetShown(c.arabadakiKarakter, v == View::OutsideCamera);
  }
  // Needs both the cockpit and the mirror setting, so turning the setting off hides the mirror
  // views even when driving.
  SetShown(c.Aynalar, cockpit && aynaOpened);
  if (v == View::OnFoot) {  // the on-foot row ends with the interiors
    SetShown(c.FPS_IC_KOTU, false);
    SetShown(c.FPS_IC_IYI, true);
  }
}

void NEW_RAVIK_DrivingScene::SetMobileController(int index) {
  Zelto_SceneManager* sm = sceneManager();
  // 3 is the steering stick, which the mobile buttons show themselves.
  if (index >= 0 && index <= 3) {
    if (sm) sm->SetMobileController(index);
    // Index 3 therefore hides all three objects, and an index outside 0..3 changes neither them
    // nor the registry's setting.
    SetShown(steerObje, index == 2);
    SetShown(touchObje, index == 1);
    SetShown(arrowObje, index == 0);
  }
  SetInt(keys::kSaveMobileController, index);
  if (NEW_RAVIK_MobileButtons* mb = mobileButtons.get()) mb->CheckMobileButtons();
}

// A toggle: from plain pedals currentControll is true, so the gradual ones appear, 1 is stored and
// the flag turns false. The next call reverses all of it.
void NEW_RAVIK_DrivingScene::Select_ControllType() {
  bool toGradual = currentControll;
  SetShown(gradualGas, toGradual);
  SetShown(gradualFren, toGradual);
  SetShown(gradualControll_icon, toGradual);
  SetShown(normalGas, !toGradual);
  SetShown(normalFren, !toGradual);
  if (NEW_RAVIK_MobileButtons* mb = mobileButtons.get()) mb->useGradualThrottle = mb->useGradualbrake = toGradual;
  SetInt(keys::kGasControlType, toGradual ? 1 : 0);
  currentControll = !currentControll;
}

void NEW_RAVIK_DrivingScene::SetDritController() {
  Zelto_SceneManager* sm = sceneManager();
  // The drift object's own visibility is the state being toggled; no separate flag has to be kept
  // in step. The stored 0 or 2 is what InvokeGuncelle accepts.
  bool on = driftObje.get() && driftObje->activeSelf();
  SetShown(driftObje, !on);
  if (sm) sm->SetBehavior(on ? kPlainPreset : kDriftPreset);
  SetInt(keys::kSaveDriftController, on ? 0 : 2);
}

namespace {

constexpr float kGetOutPitch = 10;  // degrees down

}  // namespace

void NEW_RAVIK_DrivingScene::arabadan_in() {
  if (_playerDurum == PlayerDurum::disarida) return;
  Zelto_CarControllerV3* car = playerCar();
  // The same limit as the HUD button, enforced here for callers that don't go through it.
  if (!car || std::fabs(car->speed) > kStandstill) return;
  // The walker and door position are taken from a fresh cabin, as the car's lists can change after
  // wiring.
  RefreshCabin();
  Object* walker = cabin.FPS_KARAKTER.get();
  Object* at = cabin.FPS_SPAWN_POS.get();
  // Out at the door, facing the way the car faces.
  Quat facing = Euler(0, car->transform().eulerAngles().y, 0);
  if (walker && at) walker->transform().SetPositionAndRotation(at->transform().position(), facing);
  SetShown(cabin.arabadakiKarakter, false);
  SetShown(cabin.FPS_KARAKTER, true);
  // Set before the hooks and the event run, so whatever they call already sees the player on foot.
  _playerDurum = PlayerDurum::disarida;
  if (AllCars_Player* hub = car->GetComponent<AllCars_Player>()) hub->playerOnFoot = true;
  if (onGetInOut) onGetInOut(true);
  OnFootSide* side = onFoot();
  if (side) side->GotOut(*this, car->object(), EulerAngles(facing).y);
  if (EventManager* events = EventManager::Instance.get()) events->OnAraba_In_Bin_Fonc();
  // The position is set a second time after the hooks and the event, so the walker ends at the
  // door even if one of them moved it.
  if (walker && at) walker->transform().SetPosition(at->transform().position());
  if (side) side->MarkerCamera(tpsMainCamera.get());
  // Detached from the car, so the car's movement no longer carries the walker along.
  if (walker) walker->transform().SetParent(nullptr, true);
  SetShown(ZeltoCam_Listener, false);
  SetShown(Zelto_Cam, false);
  // The car keeps no controls of its own while nobody sits in it.
  if (Zelto_SceneManager* sm = sceneManager()) sm->SetControl(false);
  SetShown(Zelto_Controller, false);
  SetShown(carHud, false);
  SetShown(kameraAyarla_Buton, false);
  SetShown(cockpitOnly, false);
  SetShown(walkControls, true);
  // Walking starts in third person, matching the marker camera chosen above.
  SetShown(tpscam, true);
  SetShown(fpscam, false);
  Denetleme();
}

void NEW_RAVIK_DrivingScene::arabaya_bin() {
  if (_playerDurum == PlayerDurum::arabada) return;
  Zelto_CarControllerV3* car = playerCar();
  OnFootSide* side = onFoot();
  // Comes before the walker is hidden and attached to the car, while a seated walker can still
  // stand up.
  if (side) side->GettingIn(*this);
  SetShown(cabin.arabadakiKarakter, true);
  if (Object* walker = cabin.FPS_KARAKTER.get()) {
    SetShown(cabin.FPS_KARAKTER, false);
    // Attached to the car again, so the hidden walker travels with it until the next exit.
    if (car) walker->transform().SetParent(&car->transform(), true);
  }
  SetShown(tpscam, false);
  SetShown(fpscam, false);
  SetShown(walkControls, false);
  SetShown(carHud, true);
  SetShown(ZeltoCam_Listener, true);
  SetShown(Zelto_Cam, true);
  // As in arabadan_in, the state changes before the hooks and the event.
  _playerDurum = PlayerDurum::arabada;
  if (car)
    if (AllCars_Player* hub = car->GetComponent<AllCars_Player>()) hub->playerOnFoot = false;
  if (onGetInOut) onGetInOut(false);
  if (side) side->GotIn(*this, car ? &car->object() : nullptr);
  if (EventManager* events = EventManager::Instance.get()) events->OnAraba_In_Bin_Fonc();
  if (side) side->MarkerCamera(Zelto_Cam.get());
  if (Zelto_SceneManager* sm = sceneManager()) sm->SetControl(true);
  SetShown(Zelto_Controller, true);
  Denetleme();
  CloseAllDoor();
}

void NEW_RAVIK_DrivingScene::CloseAllDoor() {
  if (Zelto_CarControllerV3* car = playerCar())
    if (auto* hub = car->GetComponent<AllCars_Player>()) SetShown(hub->kapiObjeler, false);
}

OnFootSide* NEW_RAVIK_DrivingScene::onFoot() const { return GetComponent<OnFootSide>(); }

// Swaps the camera rigs, then tells the on-foot side and the markers; TPS_kameraDegis is its
// mirror image. The rig left active is what ShowDrone later reads to restore the view.
void NEW_RAVIK_DrivingScene::kameraDegis() {
  SetShown(fpscam, true);
  SetShown(tpscam, false);
  if (OnFootSide* side = onFoot()) {
    side->WalkerView(*this, true);
    side->MarkerCamera(fpsMainCamera.get());
  }
}

void NEW_RAVIK_DrivingScene::TPS_kameraDegis() {
  SetShown(tpscam, true);
  SetShown(fpscam, false);
  if (OnFootSide* side = onFoot()) {
    side->WalkerView(*this, false);
    side->MarkerCamera(tpsMainCamera.get());
  }
}

void NEW_RAVIK_DrivingScene::SetFPS_Cam_90() {
  // The angle is absolute, not a step: calls alternate between 90 and 0.
  if (OnFootSide* side = onFoot()) side->RollCamera(is90 ? 0.f : 90.f);
  is90 = !is90;
}

void NEW_RAVIK_DrivingScene::ShowDrone(bool on) {
  droneAktif = on;
  SetShown(DroneController, on);
  SetShown(drone, on);
  // While the drone flies the keys and sticks are its own: the car's and the
  // walker's controls step aside and come back with the view they left.
  bool onFoot = _playerDurum == PlayerDurum::disarida;
  SetShown(Zelto_Controller, !on && !onFoot);
  SetShown(carHud, !on && !onFoot);
  SetShown(walkControls, !on && onFoot);
  // One camera renders at a time: the drone's, or the one of the view it left.
  bool eyes = fpscam.get() && fpscam->activeSelf();
  if (on) {
    droneLeftEyes_ = eyes;
    SetShown(Zelto_Cam, false);
    SetShown(tpscam, false);
    SetShown(fpscam, false);
  } else {
    SetShown(Zelto_Cam, !onFoot);
    SetShown(tpscam, onFoot && !droneLeftEyes_);
    SetShown(fpscam, onFoot && droneLeftEyes_);
  }
  // The local bool hides the method of the same name, hence the explicit this.
  if (OnFootSide* side = this->onFoot()) {
    Object* back = onFoot ? (droneLeftEyes_ ? fpsMainCamera.get() : tpsMainCamera.get()) : Zelto_Cam.get();
    // The drone's first child is taken as its camera. Without a drone or a child, the markers are
    // given null while it flies.
    Object* lens = nullptr;
    if (Object* d = drone.get())
      if (d->transform().childCount() > 0) lens = &d->transform().children().front()->object();
    side->MarkerCamera(on ? lens : back);
  }
}

void NEW_RAVIK_DrivingScene::Drone_AktifEt() {
  // Placed before it is shown, so it doesn't appear at its old spot for a moment.
  if (Object* d = drone.get())
    if (Object* at = FPS_PLAYER_POS.get())
      d->transform().SetPositionAndRotation(at->transform().position(), at->transform().rotation());
  ShowDrone(true);
  Denetleme();
}

void NEW_RAVIK_DrivingScene::Drone_AktifEt_Karakter() {
  if (Object* d = drone.get())
    if (Object* walker = FPS_Player.get())
      d->transform().SetPositionAndRotation(walker->transform().position() + Vec3(0, 2, 0),
                                            walker->transform().rotation());
  ShowDrone(true);
}

void NEW_RAVIK_DrivingScene::Drone_Kapat() {
  // Clears droneAktif first, so the pass requested below picks the view the player left.
  ShowDrone(false);
  if (Object* d = drone.get())
    if (Object* at = FPS_PLAYER_POS.get())
      d->transform().SetPositionAndRotation(at->transform().position(), at->transform().rotation());
  Denetleme();
}

void NEW_RAVIK_DrivingScene::InitBehavior() {
  // Applies the index kept by SetBehavior; nothing is written to the preferences.
  if (Zelto_SceneManager* sm = sceneManager()) sm->SetBehavior(selectedBehaviorIndex);
}

void NEW_RAVIK_DrivingScene::CayIcButton(int cayIc) {
  if (onCayIcOnline) onCayIcOnline(cayIc);
  // Offline the walker drinks at once; in a room the call comes back to it.
  if (onCayIcOnline) return;
  if (Object* walker = FPS_Player.get())
    if (auto* a = walker->GetComponentInChildren<Animator>(true)) a->SetBool("CayIc", cayIc != 0);
}

void NEW_RAVIK_DrivingScene::DenetleCayIc(oturEnum state) {
  // The tea button exists only while seated. Standing up also sends 0, which ends the drinking;
  // other states hide the button and leave the drinking alone.
  SetShown(cayIc_buton, state == oturEnum::oturdu);
  if (state == oturEnum::ayakta) CayIcButton(0);
}

}  // namespace ravik
