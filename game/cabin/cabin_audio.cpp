/*
 * Turns the camera mode and the driver's window into mixer settings. Offline, SesDenetler runs on
 * a timer and reads the camera itself. In a room, SesDenetle schedules one such check, and a timer
 * on the locally owned car runs InvokeEvenet, which relies on the Inside flag that check stored.
 * Every write passes through Set or SetVolumes, and both ask Writes first.
 */
#include "game/cabin/cabin_audio.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/object.hpp"
#include "game/cabin/power_window.hpp"
#include "game/flow/car_hub.hpp"
#include "game/modification/interior_variant.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/camera.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik {

namespace {
Mixer* TheMixer() {
  AudioSystem* a = AudioSystem::Current();
  return a ? &a->mixer() : nullptr;
}
}  // namespace

AllCars_Player* NEW_RAVIK_InsideVehicle::hub() const { return object().GetComponent<AllCars_Player>(); }

// A car without a hub component counts as offline and may write; with a hub in a room, ownership
// decides.
bool NEW_RAVIK_InsideVehicle::Writes() const {
  const AllCars_Player* h = hub();
  return !h || !h->inRoom || h->ownedLocally;
}

void NEW_RAVIK_InsideVehicle::Set(float attenuation, float frequency, float q) const {
  if (!Writes()) return;
  if (Mixer* m = TheMixer()) {
    m->SetFloat("attenuation", attenuation);
    m->SetFloat("lowPassFrequency", frequency);
    m->SetFloat("lowPassQ", q);
  }
}

void NEW_RAVIK_InsideVehicle::SetVolumes(float v) const {
  if (!Writes()) return;
  if (Mixer* m = TheMixer()) m->SetFloat("Volumes", v);
}

void NEW_RAVIK_InsideVehicle::Start() {
  Set(originalAttenuation, kOpenHz, kOpenQ);
  SetVolumes(kVolumesInside);
  if (!yeniModifiye.get()) yeniModifiye = object().GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  const AllCars_Player* h = hub();
  // A remote copy in a room gets neither timer. The choice is made once, from the state at Start.
  if (h && h->inRoom) {
    if (h->ownedLocally) InvokeRepeating("InvokeEvenet", kFirstCheck, kCheckEvery, [this] { InvokeEvenet(); });
  } else {
    InvokeRepeating("SesDenetler", kFirstCheck, kCheckEvery, [this] { SesDenetler(); });
  }
}

void NEW_RAVIK_InsideVehicle::OnDisable() {
  CancelInvoke("InvokeEvenet");
  Set(originalAttenuation, kOpenHz, kOpenQ);
  SetVolumes(kVolumesInside);
}

void NEW_RAVIK_InsideVehicle::SesDenetle() {
  const AllCars_Player* h = hub();
  if (!h || !h->inRoom || !h->ownedLocally) return;
  yeniModifiye = object().GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  Invoke("SesDenetler", kOnlineCheck, [this] { SesDenetler(); });
}

void NEW_RAVIK_InsideVehicle::SesDenetler() {
  Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
  Zelto_Camera* cam = sm ? sm->activePlayerCamera.get() : nullptr;
  // Without a camera, both Inside and the mixer keep their last values.
  if (!cam) return;
  Inside = cam->cameraMode == Zelto_Camera::CameraMode::FPS;
  if (!Inside) {
    ApplyOutsideVehicleMixerSettings();
    return;
  }
  // The closed-window values go in first, so a car whose window is missing or of another type
  // keeps them. The row below replaces level and filter, but not "Volumes".
  ApplyInsideVehicleMixerSettings();
  // A driver's window let down lets the street in, offline as in a room.
  NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get();
  const Arac_Ic_Modifiye* v = m ? m->CurrentInterior() : nullptr;
  if (auto* w = v ? dynamic_cast<NEW_RAVIK_OpenWindow*>(v->OnSolCamAcma.get()) : nullptr) {
    const Row r = WindowRow(w->currentOpenness);
    Set(r.attenuation, r.frequency, r.q);
  }
}

void NEW_RAVIK_InsideVehicle::ApplyInsideVehicleMixerSettings() {
  Set(interiorAttenuation, lowPassFrequency, lowPassQ);
  SetVolumes(kVolumesInside);
}

void NEW_RAVIK_InsideVehicle::ApplyOutsideVehicleMixerSettings() {
  Set(originalAttenuation, kOpenHz, kOpenQ);
  SetVolumes(kVolumesOutside);
}

// Each band includes its lower bound: 0.5 gives {-2, 10000, 0.75}, while 0.29 falls through to the
// closed-window row. A value above 1 or a NaN matches no band and gets that row too.
NEW_RAVIK_InsideVehicle::Row NEW_RAVIK_InsideVehicle::WindowRow(float o) const {
  if (o >= 0.7f && o <= 1) return {-1, 15000, 0.65f};
  if (o >= 0.5f && o < 0.7f) return {-2, 10000, 0.75f};
  if (o >= 0.3f && o < 0.5f) return {-4, 5000, 0.9f};
  return {interiorAttenuation, lowPassFrequency, lowPassQ};
}

void NEW_RAVIK_InsideVehicle::InvokeEvenet() {
  if (!yeniModifiye.get()) yeniModifiye = object().GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  const AllCars_Player* h = hub();
  if (!h || !h->inRoom) return;
  if (Inside) {
    NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get();
    const Arac_Ic_Modifiye* v = m ? m->CurrentInterior() : nullptr;
    auto* w = v ? dynamic_cast<NEW_RAVIK_OpenWindow*>(v->OnSolCamAcma.get()) : nullptr;
    // With no window to follow, the mixer stays as SesDenetler left it.
    if (!w) return;
    const Row r = WindowRow(w->currentOpenness);
    Set(r.attenuation, r.frequency, r.q);
  } else {
    Set(originalAttenuation, kOpenHz, kOpenQ);
  }
}

}  // namespace ravik
