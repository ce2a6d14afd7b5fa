/*
 * Runs the fades behind menu buttons, plus small helpers that turn, scale, tint or hide interface
 * objects. A panel transition first cancels what is still running on its lists, then starts its
 * fades, with opens from the open list going through a delay; a fade-out ends by deactivating its
 * object. Objects and images are held by Ref and resolved at the moment of use, so entries that no
 * longer exist are skipped.
 */
#include "game/settings/interface.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/flow/menu_gates.hpp"

namespace ravik {

namespace {
void SetAlpha(Image& img, float a) {
  Color c = img.color;
  c.a = a;
  img.color = c;
}
}  // namespace

// ---- panel transitions ----

CanvasGroup* UI_AnimOpenClose::GetOrAddCanvasGroup(Object& o) {
  auto* g = o.GetComponent<CanvasGroup>();
  return g ? g : o.AddComponent<CanvasGroup>();
}

// Has to run before a transition starts its own tweens, because it would kill those too. Fades are
// found through the CanvasGroup or Image they animate, delayed opens through the component that
// scheduled them.
void UI_AnimOpenClose::StopRunning() {
  // The pending open and every fade this component started end here, their
  // completions unrun: a later call owns the panels from now on.
  Tweens::Kill(this);
  // So do the pending opens of other transitions that would open one of
  // the panels this one moves: the newest call owns them.
  auto mine = [this](const Ref<Object>& r) {
    for (auto* list : {&acilacakGOArray, &kapanacakGOArray, &toggleObject})
      for (auto& m : *list)
        if (m.get() && m.get() == r.get()) return true;
    return false;
  };
  // One shared panel is enough to cancel the other component's whole delayed open, including
  // panels that only it lists, so its loop can stop at the first match.
  for (auto* other : world().FindObjectsOfType<UI_AnimOpenClose>())
    if (other != this)
      for (auto& r : other->acilacakGOArray)
        if (mine(r)) {
          Tweens::Kill(other);
          break;
        }
  auto stop = [](const std::vector<Ref<Object>>& list) {
    for (auto& r : list)
      if (Object* o = r.get())
        if (auto* g = o->GetComponent<CanvasGroup>()) Tweens::Kill(g);
  };
  stop(acilacakGOArray);
  stop(kapanacakGOArray);
  stop(toggleObject);
  for (auto* list : {&acilacakImageArray, &kapanacakImageArray})
    for (auto& r : *list)
      if (Image* i = r.get()) Tweens::Kill(i);
}

// Fades from the current alpha, so a half-open panel closes from where it stands. The completion
// holds a Ref because the object may be destroyed before the fade ends.
void UI_AnimOpenClose::FadeOut(Object& o) {
  CanvasGroup* g = GetOrAddCanvasGroup(o);
  Ref<Object> ref = &o;
  Tweens::Fade(*g, 0, fadeDuration).SetRealTime().OnComplete([ref] {
    if (Object* x = ref.get()) x->SetActive(false);
  });
}

void UI_AnimOpenClose::FadeIn(Object& o) {
  CanvasGroup* g = GetOrAddCanvasGroup(o);
  o.SetActive(true);
  g->alpha = 0;
  Tweens::Fade(*g, 1, fadeDuration).SetRealTime();
}

void UI_AnimOpenClose::CloseStep() {
  for (auto& r : kapanacakImageArray)
    if (Image* img = r.get()) {
      Ref<Image> ref = img;
      Tweens::Fade(*img, 0, fadeDuration).SetRealTime().OnComplete([ref] {
        if (Image* i = ref.get()) i->object().SetActive(false);
      });
    }
  for (auto& r : kapanacakGOArray)
    if (Object* o = r.get()) FadeOut(*o);
}

void UI_AnimOpenClose::OpenStep() {
  for (auto& r : acilacakImageArray)
    if (Image* img = r.get()) {
      img->object().SetActive(true);
      SetAlpha(*img, 0);
      Tweens::Fade(*img, 1, fadeDuration).SetRealTime();
    }
  for (auto& r : acilacakGOArray)
    if (Object* o = r.get()) FadeIn(*o);
}

// With the default times the close fades run from 0 to 0.25 s, and the open fades start at 0.5 s
// and finish at 0.75 s. Passing this as the delayed call's owner lets StopRunning cancel it.
void UI_AnimOpenClose::GecisliAc() {
  StopRunning();
  CloseStep();
  Tweens::DelayedCall(
      acilmaGecikmesi, [this] { OpenStep(); }, this)
      .SetRealTime();
}

void UI_AnimOpenClose::Ac() {
  StopRunning();
  Tweens::DelayedCall(
      acilmaGecikmesi, [this] { OpenStep(); }, this)
      .SetRealTime();
}

// Also cancels an open still waiting from GecisliAc or Ac, so those panels do not appear after the
// close.
void UI_AnimOpenClose::Kapa() {
  StopRunning();
  CloseStep();
}

void UI_AnimOpenClose::ToggleAc() {
  StopRunning();
  for (auto& r : toggleObject)
    if (Object* o = r.get()) {
      if (o->activeInHierarchy())
        FadeOut(*o);
      else
        FadeIn(*o);
    }
}

// ---- small components ----

void ScrollPositionKeeper::SavePosition() {
  if (ScrollView* s = scrollRect.get()) savedPosition = s->normalizedPosition();
}

void ScrollPositionKeeper::LoadPosition() {
  // The layout is brought up to date first, because a normalised position is a fraction of the
  // scroll range and depends on the content's size.
  if (UiSystem* ui = UiSystem::Current()) ui->UpdateLayout();
  if (ScrollView* s = scrollRect.get()) s->SetNormalizedPosition(savedPosition);
}

void HoverButton::Start() { originalScale = transform().localScale(); }
// hoverScale replaces the local scale instead of multiplying it, so a button whose own scale is
// far from 1 needs its own value. Releasing the pointer restores the original scale even while it
// is still over the button.
void HoverButton::OnPointerEnter(const PointerEvent&) { transform().SetLocalScale(hoverScale); }
void HoverButton::OnPointerDown(const PointerEvent&) { transform().SetLocalScale(hoverScale); }
void HoverButton::OnPointerExit(const PointerEvent&) { transform().SetLocalScale(originalScale); }
void HoverButton::OnPointerUp(const PointerEvent&) { transform().SetLocalScale(originalScale); }

void Spinner::Update() {
  if (Object* p = Progress.get())
    p->transform().SetLocalRotation(p->transform().localRotation() *
                                    AngleAxis(RotationSpeed * world().time().deltaTime, Vec3(0, 0, 1)));
}

void UIToggleManager::Start() {
  for (auto& r : images)
    if (Image* i = r.get()) originalAlphas[i] = i->color.a;
}

void UIToggleManager::ToggleUIAndObjects() {
  for (auto& r : images)
    if (Image* i = r.get()) {
      float orig = originalAlphas.count(i) ? originalAlphas[i] : 1;
      // An image whose alpha matches its original to about one part in a million counts as shown
      // and drops to 0.0001; any other value goes back to the original. With an original of 0.8,
      // presses give 0.0001, 0.8, 0.0001.
      float tol = std::max(std::fabs(orig) * 1e-6f, 8 * std::numeric_limits<float>::min());
      SetAlpha(*i, std::fabs(i->color.a - orig) <= tol ? 0.0001f : orig);
    }
  for (auto& r : objects)
    if (Object* o = r.get()) o->SetActive(!o->activeSelf());
}

namespace KODLAR {

void buton_Gizleci::ButonGizle(bool on) {
  for (auto* r : {&handlerimage, &steerimage, &pardosteerimage})
    if (Image* i = r->get()) SetAlpha(*i, on ? 1.f : 0.f);
}

void Buton_Kapatici::SetFalse() {
  for (auto& r : kapanacaklar)
    if (Object* o = r.get()) o->SetActive(false);
}

void Buton_Kapatici::SetTrue() {
  if (isModifiyeci) {
    if (Modifiye_Buton* d = denetle.get()) d->CheckMoidifye();
    return;
  }
  for (auto& r : acilacaklar)
    if (Object* o = r.get()) o->SetActive(true);
}

void Buton_Kapatici::SetToggleFalse(int index) {
  for (auto& r : allToggleImages)
    if (Image* i = r.get()) i->color = Color(1, 1, 1, 1);
  if (index >= 0 && index < int(allToggleImages.size()))
    if (Image* i = allToggleImages[size_t(index)].get()) i->color = Color(0, 1, 0, 1);
}

void CanvasYaziCevir::Update() {
  Camera* c = camera.get() ? camera.get() : Camera::main();
  if (c) transform().LookAt(c->transform().position());
}

void YaziyiCevir::Start() {
  if (Camera* c = Camera::main()) _cameraTransform = &c->object();
  InvokeRepeating("UpdateLookAt", 1, 0.5f, [this] { UpdateLookAt(); });
}

void YaziyiCevir::UpdateLookAt() {
  Object* cam = _cameraTransform.get();
  // When the remembered camera is gone, this tick only looks for a new one; turning resumes on a
  // later tick, half a second on at the earliest.
  if (!cam) {
    if (Camera* c = Camera::main()) _cameraTransform = &c->object();
    return;
  }
  Vec3 p = cam->transform().position();
  p.y = transform().position().y;  // turn about the vertical only
  transform().LookAt(p);
}

}  // namespace KODLAR

void barText::Reset() {
  mevcutYuzde = 10;
  if (Text* t = yuzdeText.get()) t->text = "%10";
}

float barText::RastgeleHiz() { return world().random().Range(5.f, 25.f); }

void barText::OnEnable() {
  Reset();
  running_ = StartRoutine(Count());
}

void barText::OnDisable() {
  StopRoutine(running_);
  Reset();
}

// The target climbs evenly, 10 points a second with the defaults, while the shown value chases it
// by at most mevcutHiz points a second. At 5 s the target is 50; from 30 at speed 20, a 0.1 s
// frame moves the value to 32. Low speeds fall behind, so toplamSure sets the pace and not a
// strict end.
Routine barText::Count() {
  float elapsed = 0;
  mevcutHiz = RastgeleHiz();
  while (mevcutYuzde < maxYuzde) {
    co_await Wait::NextFrame();
    float dt = world().time().deltaTime;
    elapsed += dt;
    float target = elapsed / toplamSure * maxYuzde;
    float stepMax = mevcutHiz * dt;
    mevcutYuzde = std::fabs(target - mevcutYuzde) <= stepMax ? target
                  : target > mevcutYuzde                     ? mevcutYuzde + stepMax
                                                             : mevcutYuzde - stepMax;
    mevcutYuzde = std::min(mevcutYuzde, maxYuzde);
    if (Text* t = yuzdeText.get()) t->text = "%" + std::to_string(int(mevcutYuzde));
    if (world().random().Range(0.f, 1.f) < 0.01f) mevcutHiz = RastgeleHiz();
  }
  if (Text* t = yuzdeText.get()) t->text = "%100";
}

void ButonImage::CheckImage() {
  bool was = isOpened;
  isOpened = !isOpened;
  for (auto& r : bgImage)
    if (Image* i = r.get()) i->color = was ? Color(0, 0, 0, 0.8f) : Color(0, 0, 0, 0.01f);
  for (auto& r : iconImage)
    if (Image* i = r.get()) i->color = was ? Color(1, 1, 1, 0.8f) : Color(0, 0, 0, 0.01f);
  for (auto& r : obje)
    if (Object* o = r.get()) o->SetActive(was);
}

void ToggleAcma_Kapama::Acma() {
  if (Object* o = Obje.get()) o->SetActive(!o->activeInHierarchy());
}

}  // namespace ravik
