// The car's swinging parts: one door's open-and-shut (KapiDenetleme) and the
// driving overlay's four toggles for the sunroof, the front doors and the boot
// (KODLAR::Animasyon_Yonetici). Each drives an animator's bool.
//
//   door->AddComponent<KapiDenetleme>()->kapiAnim = doorAnimator;
//   door->GetComponent<KapiDenetleme>()->OpenClose_Door();   // opens; again shuts
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class Animator;
class Toggle;

class KapiDenetleme : public Component {
 public:
  Ref<Animator> kapiAnim;
  bool isOpened = false;
  void OpenClose_Door();
};

namespace KODLAR {
class Animasyon_Yonetici : public Component {
 public:
  Ref<Animator> sanrufAnimator, onSagAnimator, onSolAnimator, BagajAnimator;
  void SanrufToggle(const Toggle& t);
  void OnSagToggle(const Toggle& t);
  void OnSolToggle(const Toggle& t);
  void BagajToggle(const Toggle& t);
};
}  // namespace KODLAR

}  // namespace ravik
