// The driving-scene controllers: NEW_RAVIK_Demo runs the single-player map,
// NEW_RAVIK_PhotonDemo the online one. They are one implementation; the
// online twin differs only where `online()` says so.
//
//   auto* demo = sceneObj->AddComponent<NEW_RAVIK_Demo>();
//   demo->normalMap = city; demo->spawnPos = {{points}}; demo->startEngineButton = start; ...
//   demo->describeCar = [](Object& car) { return CarCabinView{...}; };   // the car's cabin groups
//
// On start the controller shows the chosen map variant, spawns the player's
// active car at a spawn point with the engine off, and 5 s after the body is
// placed wires the controls; from then on it keeps the get-out and
// start-engine buttons usable only at a standstill. The visibility pass
// picks one of four views (drone, on foot, outside camera, cockpit) and
// shows the interior, driver and mirrors that suit it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/flow/on_foot_state.hpp"

namespace ravik {

class Transform;
class Button;
class Text;
class Zelto_SceneManager;
class Zelto_CarControllerV3;
class Zelto_Camera;
class Animator;
class NEW_RAVIK_MobileButtons;
class NEW_RAVIK_DrivingScene;

// The scene's on-foot side: the walker, its cameras and sticks, its chair and
// the markers. It sits above this folder, on the scene's object; the scene
// calls it at each step that concerns the walker.
class OnFootSide {
 public:
  virtual ~OnFootSide() = default;
  // The wiring took the car's walker (its input record, body and sticks).
  virtual void TakeWalker(NEW_RAVIK_DrivingScene& scene, Object* walker) = 0;
  // Out of the car, facing this yaw; back in (a seated walker stands first).
  virtual void GotOut(NEW_RAVIK_DrivingScene& scene, Object& car, float yaw) = 0;
  virtual void GettingIn(NEW_RAVIK_DrivingScene& scene) = 0;
  virtual void GotIn(NEW_RAVIK_DrivingScene& scene, Object* car) = 0;
  virtual void WalkerView(NEW_RAVIK_DrivingScene& scene, bool firstPerson) = 0;
  virtual void RollCamera(float degrees) = 0;
  // The camera the markers project with changed to this one.
  virtual void MarkerCamera(Object* camera) = 0;
};

// One spawn group.
struct SpanwPos {
  std::vector<Ref<Object>> spawnPoints;
};

// The car's parts that the visibility pass switches (the hub's groups).
struct CarCabinView {
  std::vector<Ref<Object>> TPS_CAM_IC;      // interior seen from outside
  std::vector<Ref<Object>> FPS_IC_IYI;      // high-detail interior
  std::vector<Ref<Object>> FPS_IC_KOTU;     // low-detail interior
  std::vector<Ref<Object>> surenKarakter;   // the driver's body
  std::vector<Ref<Object>> Aynalar;         // mirror views
  std::vector<Ref<Object>> interiorBase;    // entry 0's interior group
  std::vector<Ref<Object>> interiorActive;  // the chosen variant's group (empty for variant 0)
  Ref<Object> surenAyak, arabadakiKarakter, FPS_KARAKTER;
  Ref<Object> solAyna, sagAyna;  // mirrors and their home anchors
  Ref<Object> aynaKonumSol, aynaKonumSag;
  Ref<Object> FPS_SPAWN_POS;
  bool isSurucEl = true;
};

// What the online controller needs of the room service (the lobby manager
// provides it, game/online).
class DrivingRoom {
 public:
  virtual ~DrivingRoom() = default;
  virtual bool ConnectedAndReady() const = 0;  // connected, and in a room
  virtual int LocalActor() const = 0;
  // Networked instantiation: the car arrives later, on every client.
  virtual void InstantiatePlayerCar(const std::string& resource, Vec3 pos, Quat rot) = 0;
  virtual void DestroyPlayerCar(Object& car) = 0;
  // Connects, joins a random open room or makes one (the scene was opened without a room).
  virtual void StartFallbackConnection() = 0;
  virtual std::string RoomName() const = 0;
  virtual int PlayerCount() const = 0;
  virtual bool RoomHasPassword() const = 0;
};

class NEW_RAVIK_DrivingScene : public Component {
 public:
  enum class View { Drone, OnFoot, OutsideCamera, Cockpit };
  using PlayerDurum = player_Durum;  // in the car, on foot

  // Map variants.
  Ref<Object> normalMap, snowMap, koyMap1, koyYesilMap1;
  std::vector<Ref<Object>> map1, map2;
  // Spawn groups of the first map and of the village map.
  std::vector<SpanwPos> spawnPos, koySpawnPos;
  // Controls.
  std::vector<Ref<Object>> Zelto_Controller;
  Ref<Object> steerObje, arrowObje, touchObje, driftObje, normalGas, normalFren, gradualGas, gradualFren,
      gradualControll_icon, manuelVites, dnrpVites;
  Ref<Button> in_Buton, startEngineButton;
  // The start button's two labels; they follow the engine at each HUD refresh,
  // whichever of the button, the key or a keyboard started or stopped it.
  // Set by the scene that builds the cabin's button.
  std::function<void()> refreshEngineLabels;
  Ref<Object> kapiButon, kameraAyarla_Buton, cayIc_buton, aracLoading;
  // On foot: the walking controls, the get-in button, the walker's two
  // cameras (the render cameras, and the rigs that follow its points), the
  // sticks for each view, the drone's controls and body, the markers.
  Ref<Object> walkControls;
  std::vector<Ref<Object>> carHud;       // the car's own buttons and dials, hidden on foot
  std::vector<Ref<Object>> cockpitOnly;  // panels that close when the view leaves the cockpit
  Ref<Button> arabayaBin_Buton;
  Ref<Object> tpsMainCamera, fpsMainCamera, fpscam, tpscam;
  Ref<Object> DroneController, drone;
  Ref<Zelto_Camera> zeltoCamera;
  Ref<Object> Zelto_Cam, ZeltoCam_Listener;
  // The cinematic camera's rig: its bools "Araba" and "Otobus" frame a car or a bus.
  Ref<Animator> cinematicAnimator;
  Ref<NEW_RAVIK_MobileButtons> mobileButtons;
  Ref<Zelto_SceneManager> _sceneManager;
  std::vector<Ref<Text>> lvlText;  // the scene's balance texts
  // The ads service's interstitial, shown before a large reward; empty: no ad.
  std::function<void()> showInterstitialAd;

  // What the scene knows of a car: its cabin groups (until the car hub
  // supplies them) and the signal that its body is placed (none: at once;
  // `alreadyPlaced` set when the body is there before the scene asks).
  std::function<CarCabinView(Object& car)> describeCar;
  std::function<Event<>*(Object& car, bool& alreadyPlaced)> bodyPlaced;
  // Tells a car's cabin sound whether the view is inside it (nullopt: the
  // cabin looks again for itself). Empty: the cars have no cabin sound.
  std::function<void(Object& car, std::optional<bool> inside)> hearCabin;

  // Run-time state.
  Ref<Zelto_CarControllerV3> _carControllerV3;
  Ref<Object> FPS_Player;  // the walking character of the car
  Ref<Object> FPS_PLAYER_POS;
  bool is90 = false;
  // The room's side of the tea and the emoji buttons; empty offline.
  std::function<void(int cayIc)> onCayIcOnline;
  // The room's side of getting out and back in (the other players see it); empty offline.
  std::function<void(bool onFoot)> onGetInOut;
  CarCabinView cabin;
  PlayerDurum _playerDurum = PlayerDurum::arabada;
  bool droneAktif = false;
  bool currentControll = true;  // plain pedals
  bool aynaOpened = true;       // the graphics settings' mirror switch
  int selectedBehaviorIndex = 0;
  View lastView = View::OutsideCamera;
  Event<> OnCarReady;  // the controls are wired (TB + 5 s)

  // Online only.
  int mapID = 0, posID = 0;
  int actorNumber = 1;
  DrivingRoom* room = nullptr;
  bool reconnectIfFails = true;
  bool connectedWithThis = false;
  std::vector<std::string> onlineVehicles;  // resource path of each model's networked car
  Ref<Text> oda_adi, _oda_kişi_sayısı, sifre_text;
  static constexpr const char* kNoPassword = "Şifresiz";
  static constexpr const char* kMaskedPassword = "Şifreli ••••";  // never the password itself

  static constexpr float kLoadingCheck = 0.5f;  // s after start: find the body loader
  static constexpr float kLoadingHide = 5;      // s after start: hide the loading panel
  static constexpr float kWiringDelay = 5;      // s after the body is placed
  static constexpr float kHudRate = 0.25f;      // s between HUD refreshes
  static constexpr float kStandstill = 1;       // km/h: get out and start only below this
  static constexpr float kSpawnLift = 0.5f;     // m above the spawn point (offline)
  static constexpr float kOnlineSpawnLift = 1;  // m (online)
  static constexpr float kAdReward = 1000;      // rewards from this much show an interstitial first
  static constexpr float kShowLevelDelay = 1;   // s before the balance texts refresh

  virtual bool online() const = 0;

  // The online spawn point of an actor among `count` points: (n - 1) mod count.
  static int OnlineSpawnPoint(int actorNumber, int count);

  void ShowMapVariant();
  // The offline spawn: returns the car, or nullptr when nothing could be spawned (logged).
  Object* SpawnPlayerCar();
  // The online spawn: asks the room service for the player's car at the
  // actor's spawn point (or where the old car stood).
  void OnlineSpawn();
  // The player's networked car has arrived: it becomes the player vehicle.
  void PlayerCarArrived(Object& car);
  void BundleLoaded_CloseLoading();
  void InvokeGuncelle();
  void UpdateInvoke();
  void Denetleme();
  View CurrentView() const;
  void ApplyView(View v);
  // Asks the player's car to hear the cabin as the camera now is.
  void CabinAudioCheck();
  void CabinSounds(View v, bool afterSounds);
  // Sound distances of the views (m) and the gear click's loudness.
  static constexpr float fpsMin = 20, fpsMax = 21, GeartpsVolume = 0.1f, GearfpsVolume = 1;
  static constexpr float kemer_fpsMin = 1, kemer_fpsMax = 1.1f, kemer_tpsMin = 0.2f, kemer_tpsMax = 0.5f;
  static constexpr float kFootMin = 3, kFootMax = 5;  // the indicator ticks heard on foot

  void SetMobileController(int index);
  void Select_ControllType();
  void SetDritController();
  void arabadan_in();
  void arabaya_bin();
  void CloseAllDoor();
  void kameraDegis();      // the walker's first-person view
  void TPS_kameraDegis();  // its third-person view
  void SetFPS_Cam_90();    // roll the walker's camera for a portrait shot
  void Drone_AktifEt();
  void Drone_AktifEt_Karakter();
  void Drone_Kapat();
  void SetBehavior(int index) { selectedBehaviorIndex = index; }
  void InitBehavior();
  void CayIcButton(int cayIc);
  void DenetleCayIc(oturEnum state);
  void StartEngineButton();
  // A mission's reward: an interstitial first from kAdReward on, then the money.
  void GiveReward(float xp);
  // The balance texts a second from now.
  void ShowLevel();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 protected:
  virtual void SetInstance(bool on) = 0;
  Zelto_SceneManager* sceneManager() const;
  Zelto_CarControllerV3* playerCar() const;
  void WatchBody();
  Connection bodyPlaced_, carEvents_, sitEvents_;
  // The car's hub, looked up live: its lists change as the body dresses.
  void RefreshCabin();
  void ShowDrone(bool on);
  OnFootSide* onFoot() const;
  bool droneLeftEyes_ = false;  // the walker looked through its eyes when the drone took off
};

class NEW_RAVIK_Demo : public NEW_RAVIK_DrivingScene {
 public:
  static inline Ref<NEW_RAVIK_Demo> Instance;
  bool online() const override { return false; }

 protected:
  void SetInstance(bool on) override;
};

class NEW_RAVIK_PhotonDemo : public NEW_RAVIK_DrivingScene {
 public:
  static inline Ref<NEW_RAVIK_PhotonDemo> Instance;
  bool online() const override { return true; }

 protected:
  void SetInstance(bool on) override;
};

}  // namespace ravik
