/*
 * Flips or copies a switch state into an animator's bool: the door keeps and inverts its own
 * state, while the overlay's handlers pass on that of the toggle they are given.
 */
#include "game/cabin/doors.hpp"

#include "engine/anim/animation.hpp"
#include "engine/ui/controls.hpp"

namespace ravik {

void KapiDenetleme::OpenClose_Door() {
  isOpened = !isOpened;
  Animator* a = kapiAnim.get();
  if (!a || !a->controller || a->controller->params.empty()) return;
  // Drives the first parameter the controller yields, so no fixed parameter name is needed.
  a->SetBool(a->controller->params.begin()->first, isOpened);
}

namespace KODLAR {
namespace {
void Set(const Ref<Animator>& a, const char* name, const Toggle& t) {
  if (Animator* x = a.get()) x->SetBool(name, t.isOn());
}
}  // namespace

void Animasyon_Yonetici::SanrufToggle(const Toggle& t) { Set(sanrufAnimator, "Sanruf", t); }
void Animasyon_Yonetici::OnSagToggle(const Toggle& t) { Set(onSagAnimator, "on_Sag", t); }
void Animasyon_Yonetici::OnSolToggle(const Toggle& t) { Set(onSolAnimator, "on_Sol", t); }
void Animasyon_Yonetici::BagajToggle(const Toggle& t) { Set(BagajAnimator, "Bagaj", t); }
}  // namespace KODLAR

}  // namespace ravik
