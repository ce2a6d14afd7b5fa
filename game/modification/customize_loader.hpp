// NEW_RAVIK_CustomizeLoader: sits on a car body and, one second after the
// body starts, hands the body's parts to the car root: its option lists to
// the root's slot model, its wheels onto the root's wheel anchors, and the
// rest (interiors, mirrors, lamps, doors, gauges, siren) to whoever listens
// to OnValuesLoaded (the hub). The slot model binds `allLights` 5 s after
// the body is placed.
//
//   auto* loader = body->AddComponent<NEW_RAVIK_CustomizeLoader>();
//   loader->Parent_Modifiye = bodySlots;   // the body's own option lists
//   loader->allLights = {...};             // the scene's body binder fills it
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class Object;
class Transform;
class Animator;
class NEW_RAVIK_Yeni_Modifiye_2;
namespace cabin {
class Zelto_Light;
}

class NEW_RAVIK_CustomizeLoader : public Component {
 public:
  // One interior variant's object group and mirror anchors.
  struct AracIcleri_Ozel {
    std::vector<Ref<Object>> aracIc;
    Ref<Object> aynaKonumSol, aynaKonumSag;
  };

  Ref<NEW_RAVIK_Yeni_Modifiye_2> Child_yeniModifiye;  // the car root's, found at start
  Ref<NEW_RAVIK_Yeni_Modifiye_2> Parent_Modifiye;     // the body's own: its lists are the body's options
  Ref<cabin::Zelto_Light> UzunHeadLight;              // the high beam
  Ref<Object> FL, FR, RL, RR;                         // the body's wheel models
  std::vector<Ref<Object>> TPS_CAM_IC, FPS_IC_IYI, FPS_IC_KOTU, LAYER_IC_Obje;
  Ref<Animator> kmAnim, rpmAnim;
  std::vector<Ref<Animator>> aynaAnimasyonlar;
  std::vector<Ref<Object>> Aynalar;
  std::vector<Ref<cabin::Zelto_Light>> allLights;
  std::vector<Ref<Object>> kapiObjeler;
  std::vector<AracIcleri_Ozel> aracIcler_Ozel;
  Ref<Object> solAyna, sagAyna, Orjinal_solAynaPos, Orjinal_sagAynaPos;
  std::vector<Ref<Object>> onObje, arkaObje;  // parts a collision can tear off
  std::vector<Ref<Object>> egzozList;
  Ref<Object> PoliceSiren, reflection;
  std::vector<Ref<Object>> surenKarakter;  // the driving driver's objects

  // Raised by loadAllValue once the lists are in place, for the root's
  // components that take the body's parts (the hub).
  Event<NEW_RAVIK_CustomizeLoader&> OnValuesLoaded;
  bool valuesLoaded() const { return valuesLoaded_; }

  static Transform& FindRootParent(Transform& currentTransform);
  void UpdateValuesFromParent();
  void loadAllValue();

  // The root's wheel anchors the body's wheels go onto (FL, FR, RL, RR);
  // empty for a car whose wheels the body places itself.
  std::vector<Ref<Object>> wheelAnchors;

  void Start() override;
  // The wheels it moved onto the root go with the body.
  void OnDestroy() override;

 private:
  bool valuesLoaded_ = false;
  std::vector<Ref<Object>> movedWheels_;
};

}  // namespace ravik
