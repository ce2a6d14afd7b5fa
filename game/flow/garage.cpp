/*
 * Runs the garage screen: first-run store entries, the loading panel, and button handlers that act
 * on the car on show. Awake shows the panel, then Start connects the progress text and closes the
 * panel at once or when the content manager reports that everything is loaded. Most handlers look
 * the active car up again on each call and do nothing if it or the needed component is absent, so
 * they hold no car between clicks. Choices are kept in PrefStore under keys that end in the car's
 * id.
 */
#include "game/flow/garage.hpp"

#include <cmath>

#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/graphic.hpp"
#include "game/flow/body_loader.hpp"
#include "game/flow/car_hub.hpp"
#include "game/flow/content_manager.hpp"
#include "engine/ui/input_field.hpp"
#include "game/common/pref_keys.hpp"
#include "game/modification/active_car.hpp"
#include "game/modification/color_picker.hpp"
#include "game/modification/paint.hpp"
#include "game/modification/panel_hinge.hpp"
#include "game/modification/plates.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/customization.hpp"
#include "game/modification/showroom_camera.hpp"
#include "game/modification/slot_catalogue.hpp"
#include "game/modification/slot_model.hpp"

namespace ravik {
namespace {
constexpr int kFirstRunSeed = keys::kOwnedMark;  // the seeded keys read as owned
constexpr float kStartOrbitX = 488.7796f, kStartOrbitY = 12.68f, kStartDistance = 5;
constexpr float kNoticeSeconds = 3;

// Null both when there is no active car and when the car lacks the component, so one test in the
// caller covers both.
template <class T>
T* OnActiveCar() {
  Object* car = ActivePlayerCar();
  return car ? car->GetComponent<T>() : nullptr;
}

std::string TextOf(const Ref<InputField>& f) {
  InputField* i = f.get();
  return i ? i->text() : std::string();
}
}  // namespace

void NEW_RAVIK_Main::Awake() {
  PrefStore* p = PrefStore::Current();
  // Compared with the exact mark, not with zero, so any other stored value runs the seeding again.
  if (p && p->GetInt(keys::kFirstRun, 0) != kFirstRunSeed) {
    p->SetInt(keys::kFirstRun, kFirstRunSeed);
    p->SetInt(keys::kCar0, kFirstRunSeed);
    if (Object* info = ilkBilgilendirme.get()) info->SetActive(true);
    // Marks option 0 of two part kinds for ten leading digits: d = 3 writes "3Ring0" and
    // "3Spoiler0".
    for (int d = 0; d <= 9; ++d) {
      p->SetInt(Cat(d, "Ring0"), kFirstRunSeed);
      p->SetInt(Cat(d, "Spoiler0"), kFirstRunSeed);
    }
  }
  // Done in Awake because Start may already close the panel; showing it any later could cover a
  // garage that is ready.
  if (Object* l = aracLoading.get())
    if (!l->activeSelf()) l->SetActive(true);
}

void NEW_RAVIK_Main::Start() {
  MainInstance = this;
  GarageControls::Register(this);
  if (NewRavik_Online_ShowromCam* cam = showroomCam.get()) {
    cam->orbitX = kStartOrbitX;
    cam->orbitY = kStartOrbitY;
    cam->distance = kStartDistance;
  }
  // The loading panel says how far the content file has come.
  InvokeLoading();
  if (auto* m = NEW_RAVIK_CarBundleManager::Instance.get()) {
    // The event is awaited only while loading is unfinished. Content that is already loaded closes
    // the panel directly, without relying on another event.
    if (m->isLoaded)
      ClosePanel();
    else
      m->OnAllBundlesLoaded.Connect(this, [this] { ClosePanel(); });
  }
}

// InvokeLoading keeps this connection so that progress reports stop writing to the label once the
// garage is disabled.
void NEW_RAVIK_Main::OnDisable() { progress_.Disconnect(); }

void NEW_RAVIK_Main::Update() {
  // The light bar's button is there only for a car that has one.
  if (Object* b = SirenButon.get()) {
    Object* car = ActivePlayerCar();
    auto* hub = car ? car->GetComponent<AllCars_Player>() : nullptr;
    // Asks whether the car has a light bar object, not whether it is lit, so a bar that is
    // switched off keeps its button.
    bool has = hub && hub->PoliceSiren.get();
    if (b->activeSelf() != has) b->SetActive(has);
  }
}

void NEW_RAVIK_Main::ClosePanel() {
  // The garage object is loaded before the panel is hidden, so the panel still covers the screen
  // during that call.
  if (auto* l = garajLoader.get()) l->LoadFromManager();
  if (Object* p = aracLoading.get()) p->SetActive(false);
}

void NEW_RAVIK_Main::InvokeLoading() {
  if (auto* m = NEW_RAVIK_CarBundleManager::Instance.get())
    progress_ = m->OnProgressUpdated.Connect(this, [this](float v, std::string s) { UpdateProgress(v, s); });
}

void NEW_RAVIK_Main::UpdateProgress(float progress, const std::string& status) {
  // Rounded to the nearest whole percent: 0.456 becomes 45.6 and shows as 46%.
  if (Text* t = loadingText.get()) t->text = Cat(status, " (", static_cast<int>(std::lround(progress * 100)), "%)");
}

void NEW_RAVIK_Main::SaveModifiye() {
  // The slot model's own save writes every field as it stands, a preview of a
  // part that was never bought included, which would make every part free.
  // The garage save keeps the stored choice for a slot whose shown option the
  // copy does not own.
  NEW_RAVIK_Yeni_Modifiye_2* m = ActiveSlotModel();
  PrefStore* p = PrefStore::Current();
  if (!m || !p) return;
  for (const SlotInfo* s : SlotsByLoad()) {
    std::string key = Cat(s->selectionKey, m->CarID);
    int value = m->Field(*s);
    // A slot without an ownership stem counts as owned. Otherwise the key joins stem, car id and
    // option, so each option is owned separately for each car.
    bool owned = s->ownershipStem.empty() || p->GetInt(Cat(s->ownershipStem, m->CarID, value), 0) == keys::kOwnedMark;
    // With option 2 stored and an unowned option 5 on preview, value goes from 5 back to 2 and the
    // store is unchanged. A slot that was never stored gets 0.
    if (!owned) value = p->GetInt(key, 0);
    p->SetInt(key, value);
  }
}

void NEW_RAVIK_Main::Police_Siren() {
  AllCars_Player* hub = AllCars_Player::AllCars_Player_Instance.get();
  NEW_RAVIK_Yeni_Modifiye_2* m = ActiveSlotModel();
  if (!hub || !m) return;
  Object* siren = hub->PoliceSiren.get();
  if (!siren) return;  // a car without a light bar stores nothing
  // The new state is taken from the object itself, so the stored 1 or 0 matches what is on screen
  // even if the store held something else.
  bool on = !siren->activeSelf();
  siren->SetActive(on);
  if (PrefStore* p = PrefStore::Current()) p->SetInt(Cat("PoliceSiren_Car_", m->CarID), on ? 1 : 0);
}

void NEW_RAVIK_Main::ToggleObject(Object* o) {
  if (o) o->SetActive(!o->activeSelf());
}

// This and the three setters below write straight to the showroom camera, with no range check
// here, and do nothing without one.
void NEW_RAVIK_Main::ToggleAutoRotation(bool state) {
  if (auto* c = showroomCam.get()) c->orbitingNow = state;
}
void NEW_RAVIK_Main::SetHorizontal(float v) {
  if (auto* c = showroomCam.get()) c->orbitX = v;
}
void NEW_RAVIK_Main::SetVertical(float v) {
  if (auto* c = showroomCam.get()) c->orbitY = v;
}
void NEW_RAVIK_Main::SetDistancee(float v) {
  if (auto* c = showroomCam.get()) c->distance = v;
}

// Updates only the label; Apply_TrafficCount is what stores the number.
void NEW_RAVIK_Main::ChangeTraffic_Count(float v) {
  if (Text* t = trafficCount.get()) t->text = NumberText(v);
}

void NEW_RAVIK_Main::Apply_TrafficCount(float v) {
  // The cast drops the fraction, so 7.9 is stored as 7.
  if (PrefStore* p = PrefStore::Current()) p->SetInt("TrafikSayisi", static_cast<int>(v));
}

void NEW_RAVIK_Main::textureUygula() {
  if (auto* body = OnActiveCar<NEW_RAVIK_BodyColor>()) body->DownloadByCode(TextOf(textureInputField));
}

void NEW_RAVIK_Main::textureSil() {
  if (auto* body = OnActiveCar<NEW_RAVIK_BodyColor>()) body->DeleteTexture();
}

void NEW_RAVIK_Main::savePlaka() {
  if (auto* p = OnActiveCar<NEW_RAVIK_Plaka>())
    p->ApplyPlaka(TextOf(plaka_ilk_Input), TextOf(plaka_iki_Input), TextOf(plaka_uc_Input), TextOf(plaka_alt_Input));
}

void NEW_RAVIK_Main::SaveColor() {
  Object* car = ActivePlayerCar();
  if (!car) return;
  // The speaker channel is left out because SaveHoparlorBoyaColor saves it separately. A channel
  // the car has no source for is skipped.
  for (PaintChannel ch : {PaintChannel::Body, PaintChannel::Rim, PaintChannel::Glass})
    if (PaintSource* s = FindPaintSource(*car, ch)) s->SaveColor();
}

void NEW_RAVIK_Main::LoadColor() {
  Object* car = ActivePlayerCar();
  PaintSource* body = car ? FindPaintSource(*car, PaintChannel::Body) : nullptr;
  if (!body) return;
  // Id changes only once a body paint source is found; without one it keeps the previous car's
  // key.
  Id = body->carID;
  // A car with no stored colour starts from black at half opacity.
  if (NEW_RAVIK_PaintPicker* glass = Campicker.get())
    glass->SetColor(ReadStoredColor(Cat("Selectedcolorr", Id), Color{0, 0, 0, 0.5f}));
}

void NEW_RAVIK_Main::SaveHoparlorBoyaColor() {
  Object* car = ActivePlayerCar();
  if (PaintSource* s = car ? FindPaintSource(*car, PaintChannel::Speaker) : nullptr) s->SaveColor();
}

void NEW_RAVIK_Main::SaveZelto_Suspan() {
  if (auto* c = OnActiveCar<Zelto_CarControllerV3>()) Zelto_Customization::SaveStats(c);
}

void NEW_RAVIK_Main::Open_Close_Bagaj(bool isActive) {
  Object* car = ActivePlayerCar();
  if (!car) return;
  // Searches all hinges below the car and moves only those whose object is named exactly "boot";
  // other panels stay as they are.
  for (PanelHinge* h : car->GetComponentsInChildren<PanelHinge>())
    if (h->object().name == "boot") h->Open(isActive);
}

void NEW_RAVIK_Main::ShowNotice(const std::string& text) {
  Text* t = noticeText.get();
  if (!t) return;
  t->text = text;
  // The text's parent is taken as the panel, so a background around the text shows and hides with
  // it; a text without a parent is switched itself.
  Object& panel = t->transform().parent() ? t->transform().parent()->object() : t->object();
  panel.SetActive(true);
  Ref<Object> pr = &panel;
  // Drops the hide still pending from an earlier notice. With notices at 0 s and 2 s, the second
  // stays until 5 s instead of vanishing at 3 s.
  CancelInvoke("HideNotice");
  Invoke("HideNotice", kNoticeSeconds, [pr] {
    if (Object* o = pr.get()) o->SetActive(false);
  });
}

}  // namespace ravik
