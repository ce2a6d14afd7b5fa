// AllCars_Player: the hub on every car object, the player's car and remote
// copies alike. It holds what the rest of the game needs to reach the car's
// parts (driver, interiors, mirrors, lamps, siren, pedal poses, trailers),
// most of it taken from the body when its customisation loader hands over,
// and runs three timed steps after each body placement: the visuals at
// +2 s, the driver's visibility at +7 s, and the interior lamp and gauges
// 0.5 s after each engine start or stop.
//
//   hub->StartEngine(false);  // the engine is being started: lamp off at +0.5 s
//   hub->Res();               // respawn settle: kinematic for 5 s
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/statics.hpp"
#include "vehicle/core/game_links.hpp"

namespace ravik {

class Object;
class Animator;
class Rigidbody;
class TwoBoneIK;
class Zelto_CarControllerV3;
class NEW_RAVIK_Yeni_Modifiye_2;
class NEW_RAVIK_CustomizeLoader;
namespace cabin {
class Zelto_Light;
}

// A part of a car's online life as the hub finds it on the car (the room's
// components implement it; offline a car has none).
class CarOnlinePart {
 public:
  enum class Kind { Stream, Sync, View };
  virtual ~CarOnlinePart() = default;
  virtual Kind OnlineKind() const = 0;
  // For the view: whether the game is in a room and this client owns the car.
  virtual bool InRoomNow() const { return false; }
  virtual bool OwnedHere() const { return false; }
};

class AllCars_Player : public Component, public CarHubLink {
 public:
  enum class ControllType { Zelto = 0, Pardo = 1, MOTO = 2 };
  // Pedal-foot poses of one interior variant.
  struct AyakAnim_Class {
    Ref<Object> normalPos, gazPos, frenPos;
    Ref<Object> orjinalAyakPos;  // the pedal foot's IK target
  };
  struct AracIcleri_Ozel {
    std::vector<Ref<Object>> aracIc;
    Ref<Object> aynaKonumSol, aynaKonumSag;
  };
  // One cabin's reach data for the driver's left hand (the stalk and the
  // window switch) and for the gear lever with its three poses.
  struct elSinyal_Class {
    bool EL1_Yetismedi = false, EL2_Yetismedi = false;  // hand 1 or 2 cannot reach the stalk
    Ref<Object> EL1_solDireksiyonKonum_orjinal, solTarget, EL2_solDireksiyonKonum_orjinal;
    Ref<Object> solEl_sinyalEl_Konum, solEl2_sinyalEl_Konum, solEl_camEl_Konum;
    Ref<Object> solEl_kapaliSinyal, solEl_sagSinyal, solEl_solSinyal;  // stalk poses
    Ref<Object> sinyalKolu;                                            // the indicator stalk
    Ref<Object> vitesModel;
    Ref<Object> vitesNormal, vitesIleri, vitesGeri;
    Ref<TwoBoneIK> EL1_sinyal_TWOBoneIK, EL2_sinyal_TWOBoneIK;
    Ref<Object> solEL1_Obje, solEl1_Konum1Orjinal, solEl1_Konum2;  // hand 1's reach guide and its poses
    Ref<Object> solEL2_Obje, solEl2_Konum1Orjinal, solEl2_Konum2;
    Ref<Object> ileri_solEl1_Konum, ileri_solEl2_Konum;
  };

  static inline Ref<AllCars_Player> AllCars_Player_Instance;  // the hub that started last
  // The respawn's signal (the scene event hub raises it): every enabled hub
  // in the scene settles its car.
  static inline StaticEvent<> Restart;

  static constexpr float kVisualDelay = 2;  // s after the body is placed
  static constexpr float kDriverDelay = 7;
  static constexpr float kEngineDelay = 0.5f;                  // after an engine toggle
  static constexpr float kGaugeDelay = 2;                      // after that, the gauge animators
  static constexpr float kSettleHold = 4, kSettleRelease = 1;  // s of the respawn settle

  bool isSkin = true;
  ControllType controllType = ControllType::Zelto;
  Ref<Object> FL, FR, RL, RR;  // wheel anchors the body's wheels go onto
  Ref<Object> FPS_KARAKTER, arabadakiKarakter, surenAyak, FPS_SPAWN_POS;
  Ref<Object> rainObje, karObje, taksiGorevObje, KargoGorevObje;
  std::vector<Ref<Object>> surenKarakter;
  Ref<Animator> radyoAnimator, karakterAnim, kmAnim, rpmAnim;
  std::vector<Ref<Rigidbody>> rigid;
  std::vector<Ref<Object>> romorkTransform, romorklar;
  Ref<NEW_RAVIK_Yeni_Modifiye_2> yeniModifiye;
  Ref<Zelto_CarControllerV3> carController;
  Ref<Component> zeltoVisual, player;
  std::vector<Ref<Animator>> aynalar;  // mirror animators (the sync component's)
  std::vector<Ref<Object>> kapiObjeler, Aynalar, TPS_CAM_IC, FPS_IC_IYI, FPS_IC_KOTU, orjinalPos, LAYER_IC_Obje;
  bool isSurucEl = true;
  std::vector<AyakAnim_Class> ayakAnim;
  Ref<Object> normalPos, gazPos, frenPos;
  Ref<Object> orjinalAyakPos;                               // the pedal foot's IK target
  Ref<Object> DebriyajAyak, depriyajNormal, depriyajBasma;  // the clutch foot, its rest and pressed poses
  std::vector<elSinyal_Class> ElSinyal_Class;               // by interior index
  std::vector<AracIcleri_Ozel> aracIcler_Ozel;
  Ref<Object> solAyna, sagAyna, Orjinal_solAynaPos, Orjinal_sagAynaPos;
  std::vector<Ref<Object>> egzozList;
  std::vector<Ref<cabin::Zelto_Light>> AllLights;
  Ref<cabin::Zelto_Light> UzunHeadLight;
  Ref<Object> PoliceSiren, reflection;
  bool Started = false;  // the value last passed to StartEngine
  // The chase camera's placement for this car (the driving zoom's preset).
  float TpsDistance = 6.5f, TpsHeight = 2, TpsPitch = 7;  // m behind, m above, degrees down
  float tpsDistance() const override { return TpsDistance; }
  float tpsHeight() const override { return TpsHeight; }
  float tpsPitch() const override { return TpsPitch; }

  // The car's state stream, sync component and network view, found when the hub starts.
  Ref<Component> zeltoPhotonNetwork, rpcModifiye, pw;
  // Room state, read from the network view: offline every car counts as
  // not owned locally (it shows the low-detail interior to the outside).
  bool inRoom = false;
  bool ownedLocally = false;
  void RefreshRoomState();
  bool playerOnFoot = false;  // the walker's input record says the player is on foot (the scene keeps it)
  Ref<Component> mobileRig;   // that input record, on the walker this car carries
  // True while a driving camera follows the player (not the garage); the
  // vehicle registry's active player camera counts as well.
  bool hasPlayerCamera = false;
  // In a room, the light buttons hand the car's light state to the room's
  // state stream through this.
  std::function<void()> onLightsChanged;

  void StartEngine(bool isStart) override;
  ravik::CarLamp* HubLamp(size_t i) const override;
  void KarakterDenetle();
  void Res();
  void LoadBunle();
  void VisualKapa();
  void InvokeSingle_Denetleme();
  void InvokeStartEngine();
  // Takes what the body's customisation loader hands over.
  void TakeBodyParts(NEW_RAVIK_CustomizeLoader& loader);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  Routine Settle();
  Routine GaugesLater(bool enabled);
  Connection bodyPlaced_, handOver_, restart_;
};

}  // namespace ravik
