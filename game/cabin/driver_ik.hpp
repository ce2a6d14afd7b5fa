// NEW_RAVIK_Player_IKController: sends the seated driver's right hand to the
// hazard switch, the ignition key and the light switch and back, and parks
// the gear hand on the gear knob. One HandlePos per cabin holds where each
// reach goes; the IK constraints come from the current cabin.
//
//   auto* ik = car->AddComponent<NEW_RAVIK_Player_IKController>();
//   ik->handlePosList = {cabin0};   // filled by the body's customisation loader
//   ik->Open_hazard();              // the hand goes, waits 0.4 s, comes back
//
// At most one reach runs at a time; a request while one runs is ignored. A
// cabin without IK or hand positions, or an index past the list, is skipped.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace ravik {

class Zelto_CarControllerV3;
class NEW_RAVIK_Yeni_Modifiye_2;
class TwoBoneIK;

class NEW_RAVIK_Player_IKController : public Component {
 public:
  struct HandlePos {
    Ref<Object> hazardPos_EL1, startEnginePos_EL1, lightPos_EL1;
    Ref<Object> hazardPos_EL2, startEnginePos_EL2, lightPos_EL2;
    Ref<Object> elKonum_EL1, elKonum1_EL1, elKonum2_EL1;  // reach guide, its rest and reach poses
    Ref<Object> elKonum_EL2, elKonum1_EL2, elKonum2_EL2;
    std::vector<Ref<Object>> vitesPos_EL1, vitesPos_EL2;  // gear hand per gear knob
    Ref<Object> original_2_SagElKonum;                    // where the hand returns, when set
  };
  static constexpr float kHold = 0.4f;     // s at the switch
  static constexpr float kArrive = 0.01f;  // m: close enough
  static constexpr float kFirstPlace = 7;  // s after start the gear hand is parked

  Ref<Object> originalPos;
  Ref<NEW_RAVIK_Yeni_Modifiye_2> yeniModifiye;
  float moveSpeed = 0.1f;  // share of the remaining way a second (the car templates set their own)
  bool isMovingToHazard = false, isMovingToLight = false, isMovingToStart = false;
  Ref<Object> originalVitesPos;
  std::vector<HandlePos> handlePosList;  // by interior index
  Ref<Zelto_CarControllerV3> carController;

  void Open_hazard();
  void Open_StartEngine(float value);
  void Open_LightEngine();
  void SetSteerHandle_Pos();
  void SetSteerHandle(Object& at);
  void OnChangeGear() {}

  bool reaching() const { return isMovingToHazard || isMovingToLight || isMovingToStart; }

  void Start() override;

 private:
  enum class Reach { Hazard, Start, Light };
  const HandlePos* Current() const;
  bool Request(Reach kind, float hold);
  Routine ReachRoutine(Ref<Object> target, Ref<Object> guide, Ref<Object> guideRest, Ref<Object> guideReach, bool set1,
                       Reach kind, float hold);
};

}  // namespace ravik
