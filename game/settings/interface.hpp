// Small interface components driven by button bindings.
//
// UI_AnimOpenClose fades panels out and in: GecisliAc closes its close list
// now and opens its open list after a short delay (real time, so a paused
// game still opens it). Any new call stops the fades and the pending open
// of the earlier one, so a panel opened again is never hidden afterwards by
// an old fade's completion.
//
//   auto* anim = obj->AddComponent<UI_AnimOpenClose>();
//   anim->kapanacakGOArray = {pause}; anim->acilacakGOArray = {settings}; anim->fadeDuration = 0.2f;
//   button->onClick.Connect(anim, &UI_AnimOpenClose::GecisliAc);
#pragma once

#include <map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/pointer.hpp"

namespace ravik {

class Image;
class Text;
class CanvasGroup;
class ScrollView;
class RectTransform;
class Button;
class Camera;
class Modifiye_Buton;

class UI_AnimOpenClose : public Component {
 public:
  std::vector<Ref<Image>> acilacakImageArray;
  std::vector<Ref<Object>> acilacakGOArray;
  std::vector<Ref<Image>> kapanacakImageArray;
  std::vector<Ref<Object>> kapanacakGOArray;
  float fadeDuration = 0.25f;    // s of every fade
  float acilmaGecikmesi = 0.5f;  // s before the open step
  std::vector<Ref<Object>> toggleObject;

  void GecisliAc();
  void Ac();
  void Kapa();
  void ToggleAc();
  static CanvasGroup* GetOrAddCanvasGroup(Object& o);

 private:
  void StopRunning();
  void CloseStep();
  void OpenStep();
  void FadeOut(Object& o);
  void FadeIn(Object& o);
};

class ScrollPositionKeeper : public Component {
 public:
  Ref<ScrollView> scrollRect;
  Vec2 savedPosition{0, 1};
  void Awake() override { SavePosition(); }
  void SavePosition();
  void LoadPosition();
};

class HoverButton : public Component, public PointerHandler {
 public:
  Vec3 originalScale{1};
  Vec3 hoverScale{1.03f, 1.03f, 1.03f};
  void Start() override;
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
};

class Spinner : public Component {
 public:
  Ref<Object> Progress;
  float RotationSpeed = 100;  // degrees a second
  void Update() override;
};

class UIToggleManager : public Component {
 public:
  std::vector<Ref<Image>> images;
  std::vector<Ref<Object>> objects;
  std::map<const Image*, float> originalAlphas;
  void Start() override;
  void ToggleUIAndObjects();
};

namespace KODLAR {

class buton_Gizleci : public Component {
 public:
  Ref<Image> handlerimage, steerimage, pardosteerimage;
  void ButonGizle(bool on);
};

class Buton_Kapatici : public Component {
 public:
  std::vector<Ref<Object>> kapanacaklar, acilacaklar;
  std::vector<Ref<Image>> allToggleImages;
  // The garage's modify opener: SetTrue opens the menu root of the car on
  // show instead of its own list.
  bool isModifiyeci = false;
  Ref<Modifiye_Buton> denetle;
  void SetFalse();
  void SetTrue();
  // Every toggle image white and the one at `index` green; an index outside
  // the list only whitens them.
  void SetToggleFalse(int index);
};

class CanvasYaziCevir : public Component {
 public:
  Ref<Camera> camera;
  void Update() override;
};

class YaziyiCevir : public Component {
 public:
  Ref<Object> _cameraTransform;
  void Start() override;
  void UpdateLookAt();
  void OnDestroy() override { CancelInvoke(); }
};

}  // namespace KODLAR

class barText : public Component {
 public:
  Ref<Text> yuzdeText;
  float toplamSure = 10;  // s to fill
  float maxYuzde = 100;
  float mevcutYuzde = 10;
  float mevcutHiz = 10;
  void OnEnable() override;
  void OnDisable() override;
  float RastgeleHiz();

 private:
  void Reset();
  Routine Count();
  RoutineId running_ = 0;
};

class ButonImage : public Component {
 public:
  bool isOpened = false;
  std::vector<Ref<Image>> bgImage, iconImage;
  std::vector<Ref<Object>> obje;
  void CheckImage();
};

class ToggleAcma_Kapama : public Component {
 public:
  Ref<Object> Obje;
  void Acma();
};

}  // namespace ravik
