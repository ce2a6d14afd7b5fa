/*
 * Turns clicks and holds on the cabin overlay's buttons into changes on the active player car.
 * Awake hooks a component to its button's events. A dashboard click acts at once or after a short
 * delay and then refreshes the button's grey, while the ignition key, window switches and pedals
 * just record the press and do their work frame by frame. References to the car's parts are bound
 * some seconds after the start or on the first press, and frame code returns early until then. The
 * window ramp and the count of held pedals are shared between components, so a change to one
 * button's handling can affect its neighbours.
 */
#include "game/cabin/dashboard_buttons.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "game/cabin/driver_ik.hpp"
#include "game/cabin/power_window.hpp"
#include "game/flow/car_hub.hpp"
#include "game/modification/interior_variant.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/camera.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"
#include "vehicle/pardo/vehicle_controller.hpp"

namespace ravik {

namespace {
using Car = Zelto_CarControllerV3;
using IO = Car::IndicatorsOn;
using AP = Car::AmericanParkOn;

constexpr float kKemerFirst = 1, kKemerEvery = 1;  // s: the belt's check
// One green hold lasts as long as a white half plus a red half (0.45 + 0.45 = 0.9 s), so a pass of
// the belt loop takes the same time fastened or not.
constexpr float kGreenHold = 0.9f, kBlinkHalf = 0.45f;

Image* ImageOf(const Ref<Object>& o) { return o.get() ? o->GetComponent<Image>() : nullptr; }

// An unset reference is skipped, so a button may leave out the icons it has no use for.
void Show(const Ref<Object>& o, bool on) {
  if (Object* x = o.get()) x->SetActive(on);
}

// The first call looks the component up and keeps it on the car for later calls. The result is
// null when the car has none or holds another type, so callers test it.
NEW_RAVIK_Player_IKController* IkOf(Car& car) {
  if (!car.playerIK.get()) car.playerIK = car.object().GetComponent<NEW_RAVIK_Player_IKController>();
  return dynamic_cast<NEW_RAVIK_Player_IKController*>(car.playerIK.get());
}

// Light buttons send the car's light state to a room's other players; the
// hub knows whether the car is in one. Offline there is nobody to tell.
void Sync(Car& car) {
  auto* hub = car.object().GetComponent<AllCars_Player>();
  if (hub && hub->inRoom && hub->onLightsChanged) hub->onLightsChanged();
}
}  // namespace

// Looked up afresh on each call rather than kept, since the active car can change or be absent
// between a click and a delayed call. Callers must handle null.
Zelto_CarControllerV3* PlayerVehicle() {
  Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
  return sm ? sm->activePlayerVehicle.get() : nullptr;
}

// --- Zelto_UIDashboardButton ------------------------------------------------

void Zelto_UIDashboardButton::Awake() {
  if (!button.get()) button = object().GetComponent<Button>();
  if (Button* b = button.get()) click_ = b->onClick.Connect(this, [this] { OnClicked(); });
}

void Zelto_UIDashboardButton::Start() {
  // Just the belt button needs timers: a check once a second, and a single look at the engine
  // after one second to set the icons before anyone has clicked.
  if (_buttonType != ButtonType::Kemer) return;
  InvokeRepeating("InvokeKemer", kKemerFirst, kKemerEvery, [this] { InvokeKemer(); });
  Invoke("InvokeStartEngine", kKemerFirst, [this] { InvokeStartEngine(); });
}

void Zelto_UIDashboardButton::OnEnable() { RefreshImage(); }

// The handler captures this component, so the connection must not outlive it.
void Zelto_UIDashboardButton::OnDestroy() { click_.Disconnect(); }

// On the second driving model the lamp and engine switches work its own
// lights manager and engine; true when the click was taken so.
bool HeavyClick(Car& a, Zelto_UIDashboardButton::ButtonType type) {
  // The controller's presence on the car's object is what marks the second driving model. Types
  // without a case below, such as ABS, return false and are then handled on the car itself.
  auto* heavy = a.object().GetComponent<Pardo::VehiclePhysics2::VehicleController>();
  if (!heavy) return false;
  using B = Zelto_UIDashboardButton::ButtonType;
  auto& lm = heavy->lightsManager;
  switch (type) {
    case B::Headlights:
      lm.ToggleLowBeam();
      return true;
    case B::LeftIndicator:
      lm.ToggleLeftBlinkers();
      return true;
    case B::RightIndicator:
      lm.ToggleRightBlinkers();
      return true;
    case B::HazardLights:
      lm.ToggleHazard();
      return true;
    case B::FogLights:
      lm.extraLights.On = !lm.extraLights.On;
      return true;
    case B::Start:
      // Toggles at once, unlike the car's own engine, which waits kStartDelay after the click.
      heavy->engineRunning() ? heavy->StopEngine() : heavy->StartEngine();
      return true;
    default:
      return false;
  }
}

void Zelto_UIDashboardButton::OnClicked() {
  Car* a = PlayerVehicle();
  using B = ButtonType;
  // Clearing the pointer skips the switch, so one click can't toggle both models, yet RefreshImage
  // at the end still runs.
  if (a && HeavyClick(*a, _buttonType)) a = nullptr;
  if (a) switch (_buttonType) {
      case B::Start:
        // The car is looked up again when the delay ends, so no pointer is held across the 0.2 s.
        Invoke("InvokeStartStopEngine", kStartDelay, [this] { InvokeStartStopEngine(); });
        break;
      case B::ABS:
        a->ABS = !a->ABS;
        break;
      case B::ESP:
        a->ESP = !a->ESP;
        break;
      case B::TCS:
        a->TCS = !a->TCS;
        break;
      case B::SH:
        a->steeringHelper = !a->steeringHelper;
        break;
      case B::Headlights:
        a->lowBeamHeadLightsOn = !a->lowBeamHeadLightsOn;
        Sync(*a);
        break;
      case B::LeftIndicator:
      case B::RightIndicator: {
        const IO side = _buttonType == B::LeftIndicator ? IO::Left : IO::Right;
        // A second click on the lit side turns it off, and any other state goes straight to the
        // clicked side: with the hazards on (All), a left click gives Left, not Off.
        if (a->indicatorsOn == side) {
          a->indicatorsOn = IO::Off;
        } else {
          a->indicatorsOn = side;
          // Indicators and American park lights exclude each other: in these cases, switching one
          // on switches the other off. Keep both halves if a lamp mode is added, as both are plain
          // fields on the car.
          a->americanParkOn = AP::Off;
        }
        Sync(*a);
        break;
      }
      case B::GearDown:
        a->GearShiftDown();
        break;
      case B::HazardLights:
        if (a->indicatorsOn == IO::All) {
          a->indicatorsOn = IO::Off;
        } else {
          a->indicatorsOn = IO::All;
          a->americanParkOn = AP::Off;
        }
        // The hand reaches for the switch whether the hazards go on or off.
        if (auto* ik = IkOf(*a)) ik->Open_hazard();
        Sync(*a);
        break;
      case B::AmericanParkLights:
        if (a->americanParkOn == AP::On) {
          a->americanParkOn = AP::Off;
        } else {
          a->americanParkOn = AP::On;
          a->indicatorsOn = IO::Off;
        }
        Sync(*a);
        break;
      case B::FogLights:
        a->FogLightOn = !a->FogLightOn;
        Sync(*a);
        break;
      case B::GogusLights:
        a->GogusLightOn = !a->GogusLightOn;
        break;
      case B::SlowMo:
        // The earlier scale isn't remembered: from a scale of 0.5 one click gives 0.2 and the next
        // gives 1.
        Time::SetTimeScale(Time::timeScale() == kSlowMo ? 1.f : kSlowMo);
        break;
      case B::ChangeCamera:
        if (Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get())
          if (Zelto_Camera* cam = sm->activePlayerCamera.get()) cam->ChangeCamera();
        break;
      case B::Kemer:
        ToggleKemer();
        break;
      default:
        break;
    }
  RefreshImage();
}

// Runs on enable and after a click, not each frame, so a flag changed elsewhere shows in the grey
// at the next of these. An aid that is on gets the darker shade, 0.15 against 0.25.
void Zelto_UIDashboardButton::RefreshImage() {
  Car* a = PlayerVehicle();
  Button* b = button.get();
  Image* img = b ? b->object().GetComponent<Image>() : nullptr;
  if (!a || !img) return;
  auto grey = [&](bool on) {
    const float g = on ? kFlagOn : kFlagOff;
    img->color = Color(g, g, g, 1);
  };
  switch (_buttonType) {
    case ButtonType::ABS:
      grey(a->ABS);
      break;
    case ButtonType::ESP:
      grey(a->ESP);
      break;
    case ButtonType::TCS:
      grey(a->TCS);
      break;
    case ButtonType::SH:
      grey(a->steeringHelper);
      break;
    case ButtonType::Headlights:
      // Either beam counts as lit, although the click toggles just the low one.
      grey(a->lowBeamHeadLightsOn || a->isUzunFar);
      break;
    default:
      break;
  }
}

// Start and stop icons are opposites, so one call keeps them and the driving controls in step with
// a single engine state.
void Zelto_UIDashboardButton::ShowEngine(bool running) {
  Show(StopEngine, running);
  Show(startEngine, !running);
  for (const Ref<Object>& c : controller) Show(c, running);
}

// The engine as the player hears it: the second driving model runs its own.
static bool EngineRunning(const Car& a) {
  if (auto* heavy = a.object().GetComponent<Pardo::VehiclePhysics2::VehicleController>()) return heavy->engineRunning();
  return a.engineRunning;
}

void Zelto_UIDashboardButton::InvokeStartStopEngine() {
  Car* a = PlayerVehicle();
  if (!a) return;
  if (auto* heavy = a->object().GetComponent<Pardo::VehiclePhysics2::VehicleController>())
    heavy->engineRunning() ? heavy->StopEngine() : heavy->StartEngine();
  else
    a->KillOrStartEngine();
  // The icons follow what the engine reports after the toggle, not what the click meant to do.
  ShowEngine(EngineRunning(*a));
}

// Changes nothing on the engine; it brings the icons in line with it. The ignition key calls this
// as well after it has worked the second model's engine.
void Zelto_UIDashboardButton::InvokeStartEngine() {
  if (Car* a = PlayerVehicle()) ShowEngine(EngineRunning(*a));
}

void Zelto_UIDashboardButton::StopCarEngine() {
  Car* a = PlayerVehicle();
  // KillOrStartEngine is a toggle, so without the running check this would start a stopped engine.
  if (!a || !a->engineRunning) return;
  a->KillOrStartEngine();
  ShowEngine(false);
}

// The belt state and its icons flip even without a car; the warning sound is the part that needs
// one.
void Zelto_UIDashboardButton::ToggleKemer() {
  Car* a = PlayerVehicle();
  isKemer = !isKemer;
  Show(KemerBos, !isKemer);
  Show(KemerVar, isKemer);
  if (!a) return;
  if (isKemer)
    a->StopKemerSound();
  else
    a->PlayKemerSound();
}

void Zelto_UIDashboardButton::InvokeKemer() {
  Car* a = PlayerVehicle();
  if (!a || !a->engineRunning) return;
  // The warning sounds only from the belt button, and only while unfastened.
  AudioSource* warn = a->KemerSound.get();
  // Once the blink routine is active, isKemerActive holds this back, so the check starts the sound
  // ahead of the blinking and doesn't restart it each second.
  if (_buttonType == ButtonType::Kemer && !isKemer && !(warn && warn->isPlaying()) && !isKemerActive)
    a->PlayKemerSound();
  if (!isExit) {
    // A routine stopped from outside doesn't reach its own last lines, so its id and active flag
    // are cleared here. A stale id would keep the branch below from starting a new one.
    if (kemerCoroutine) StopRoutine(kemerCoroutine);
    kemerCoroutine = 0;
    isKemerActive = false;
  } else if (!kemerCoroutine) {
    kemerCoroutine = StartRoutine(KemerWarning());
  }
}

void Zelto_UIDashboardButton::IssExits() { kemerCoroutine = StartRoutine(KemerWarning()); }

Routine Zelto_UIDashboardButton::KemerWarning() {
  isKemerActive = true;
  while (isKemerActive && isExit) {
    // The belt is read once per pass, so after a toggle the icons swap at once but the new colour
    // can lag by up to 0.9 s.
    if (isKemer) {
      if (Image* i = ImageOf(KemerVar)) i->color = Color(0, 1, 0, 1);
      co_await Wait::Seconds(kGreenHold);
    } else {
      if (Image* i = ImageOf(KemerBos)) i->color = Color::White();
      co_await Wait::Seconds(kBlinkHalf);
      if (Image* i = ImageOf(KemerBos)) i->color = Color(1, 0, 0, 1);
      co_await Wait::Seconds(kBlinkHalf);
    }
  }
  if (!isKemer)
    if (Image* i = ImageOf(KemerBos)) i->color = Color::White();
  // Frees the slot so that the next InvokeKemer can start the routine again.
  kemerCoroutine = 0;
}

void Zelto_UIDashboardButton::OnGearSlider(float value) {
  Car* a = PlayerVehicle();
  // Rounding up splits the bar in three: 0 gives 0, anything above 0 up to 0.5 gives 1, and
  // anything above that gives 2. For example, 0.3 becomes ceil(0.6) = 1, neutral. A drag sends
  // many values, so the gear changes just when the step differs from the last one.
  const int d = static_cast<int>(std::ceil(2 * value));
  if (!a || d == gearDirection) return;
  gearDirection = d;
  a->semiAutomaticGear = true;
  // Reverse and drive pick the gear first and then release neutral; the middle step leaves the
  // gear as it is and sets neutral alone.
  if (d == 2) {
    a->ChangeGear(-1);
    a->NGear = false;
  } else if (d == 1) {
    a->NGear = true;
  } else if (d == 0) {
    a->ChangeGear(0);
    a->NGear = false;
  }
}

// --- StartEngine_Mars -------------------------------------------------------

void StartEngine_Mars::Awake() {
  if (!button.get()) button = object().GetComponent<Button>();
  if (Button* b = button.get()) {
    down_ = b->onPointerDown.Connect(this, [this] { OnPointerDown(); });
    up_ = b->onPointerUp.Connect(this, [this] { OnPointerUp(); });
  }
}

void StartEngine_Mars::Start() {
  constexpr float kFirstLook = 7;  // s: the car and its cabin are bound by then
  Invoke("InvokeStart", kFirstLook, [this] { InvokeStart(); });
}

void StartEngine_Mars::OnDestroy() {
  down_.Disconnect();
  up_.Disconnect();
}

// A hold cut off by disabling the object doesn't carry over. The cranking time left is not touched
// here.
void StartEngine_Mars::OnEnable() {
  pressing = false;
  isEngineTriggered = false;
  timer = 0;
}

// A cabin with otoGear set gives its own startDelay, others a random number of whole seconds. The
// countdown takes off 1 per full second, so a startDelay of 1.5 needs two seconds of holding (1.5,
// 0.5, -0.5).
float StartEngine_Mars::NewCrankTime() {
  NEW_RAVIK_Yeni_Modifiye_2* slots = yeniModifiye.get();
  const Arac_Ic_Modifiye* v = slots ? slots->CurrentInterior() : nullptr;
  if (v && v->otoGear) return v->startDelay;
  return static_cast<float>(world().random().Range(kCrankMin, kCrankMax));
}

void StartEngine_Mars::InvokeStart() {
  if (Car* a = PlayerVehicle()) yeniModifiye = a->object().GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  // Both values start equal; a difference later means that a crank was begun and some of it
  // counted.
  randomValue = originalRandom = NewCrankTime();
}

void StartEngine_Mars::OnPointerDown() {
  pressing = true;
  Car* a = PlayerVehicle();
  if (!a) return;
  // Unless it was set from outside, the car is bound by this first press, and Update does nothing
  // before that. The cabin slots must be bound ahead of the crank time below, which reads them.
  if (!controller.get()) controller = a;
  if (!yeniModifiye.get()) yeniModifiye = a->object().GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  // A key held before the first look cranks for a time of its own.
  if (Type == TypeEnum::start && originalRandom <= 0) randomValue = originalRandom = NewCrankTime();
}

void StartEngine_Mars::OnPointerUp() {
  pressing = false;
  if (Car* c = controller.get(); c && Type == TypeEnum::start) {
    if (AudioSource* s = c->engineStartMarsSound.get(); s && s->isPlaying()) s->Stop();
    c->CheckStopSarsinti();
  }
  timer = 0;
  // Arms the key again: while it is held, this flag limits one press to one engine toggle.
  isEngineTriggered = false;
  if (Type == TypeEnum::start) randomValue = originalRandom = NewCrankTime();
}

void StartEngine_Mars::IgnitionHand(float seconds) {
  if (Car* c = controller.get())
    if (auto* ik = IkOf(*c)) ik->Open_StartEngine(seconds);
}

// Takes the pose's world position and local scale; the key keeps its own rotation.
void StartEngine_Mars::KeyPose(const Ref<Object>& pose) {
  Object* key = StartObje.get();
  Object* p = pose.get();
  if (!key || !p) return;
  key->transform().SetPosition(p->transform().position());
  key->transform().SetLocalScale(p->transform().localScale());
}

void StartEngine_Mars::Update() {
  Button* b = button.get();
  if (b && !b->IsInteractable()) {
    // Losing interactability ends the hold, so cranking doesn't resume by itself once the button
    // is usable again.
    pressing = false;
    return;
  }
  Car* c = controller.get();
  if (!c) return;
  auto* heavy = c->object().GetComponent<Pardo::VehiclePhysics2::VehicleController>();
  if (Type == TypeEnum::start && heavy) {
    // The second model's starter: it cranks as long as the car's, then runs.
    if (pressing && !isEngineTriggered && heavy->engineRunning()) {
      heavy->StopEngine();
      // Without this latch the next frame would see a stopped engine and a held key, and begin
      // cranking it again.
      isEngineTriggered = true;
    } else if (pressing && !isEngineTriggered) {
      timer += Time::deltaTime();
      // Both assignments belong to the if. With 3 drawn, three full seconds of holding bring the
      // count to 0, and the engine starts in that same frame.
      if (timer >= 1) timer = 0, randomValue -= 1;
      if (randomValue <= 0) {
        heavy->StartEngine();
        isEngineTriggered = true;
      }
    }
    // Repeated each frame until release, so the icons also catch an engine state that changes
    // after the call.
    if (Zelto_UIDashboardButton* ui = uiController.get(); ui && isEngineTriggered) ui->InvokeStartEngine();
    return;
  }
  if (Type == TypeEnum::start) {
    // A running engine is switched off at once, without a count. The dashboard button is preferred
    // for the toggle because it also updates the icons; the bare call is the fallback.
    if (pressing && !isEngineTriggered && c->engineRunning) {
      if (Zelto_UIDashboardButton* ui = uiController.get())
        ui->InvokeStartStopEngine();
      else
        c->KillOrStartEngine();
      isEngineTriggered = true;
      IgnitionHand(kHandHold);
      KeyPose(buyukStart);
    } else if (pressing && !isEngineTriggered) {
      AudioSource* crank = c->engineStartMarsSound.get();
      // Tested before the count below, so when the last second runs out the engine starts on the
      // following frame.
      if (randomValue <= 0) {
        if (crank && crank->isPlaying()) crank->Stop();
        c->CheckStopSarsinti();
        if (Zelto_UIDashboardButton* ui = uiController.get())
          ui->InvokeStartStopEngine();
        else
          c->KillOrStartEngine();
        isEngineTriggered = true;
        randomValue = static_cast<float>(world().random().Range(kCrankMin, kCrankMax));
        KeyPose(kucukStart);
      } else {
        // The playing check makes sound and hand start together once per crank. If the clip ends
        // early, both are started again, the hand for the time still left.
        if (crank && !crank->isPlaying()) {
          crank->Play();
          IgnitionHand(randomValue);
        }
        // The count is in whole seconds of holding; an early release starts over.
        timer += Time::deltaTime();
        if (timer >= 1) {
          timer = 0;
          randomValue -= 1;
        }
        c->CheckSarsinti(randomValue);
      }
    } else if (!pressing && !c->engineRunning && randomValue != originalRandom) {
      IgnitionHand(kHandHold);
    }
    if (!pressing) timer = 0;
  } else {
    NEW_RAVIK_Yeni_Modifiye_2* slots = yeniModifiye.get();
    const Arac_Ic_Modifiye* v = slots ? slots->CurrentInterior() : nullptr;
    if (auto* w = v ? dynamic_cast<NEW_RAVIK_OpenWindow*>(v->OnSolCamAcma.get()) : nullptr) {
      if (Type == TypeEnum::camAcma) {
        // With the pane fully open and the button still held, neither branch runs: the flag stays
        // set and the hand stays at the switch until release. Closing mirrors this at 0.
        if (pressing && w->currentOpenness < 1) {
          w->isOpeningButtonPressed = true;
          w->isClosingButtonPressed = false;
        } else if (!pressing) {
          w->isOpeningButtonPressed = false;
        }
      } else {
        if (pressing && w->currentOpenness > 0) {
          w->isClosingButtonPressed = true;
          w->isOpeningButtonPressed = false;
        } else if (!pressing) {
          w->isClosingButtonPressed = false;
        }
      }
    }
  }
  WindowRamp();
}

// The hold ramp of the power window: the hand goes to the switch while a
// window button is held, and the pane moves only once the ramp reaches 1.
void StartEngine_Mars::WindowRamp() {
  Car* c = controller.get();
  NEW_RAVIK_Yeni_Modifiye_2* slots = yeniModifiye.get();
  const Arac_Ic_Modifiye* v = slots ? slots->CurrentInterior() : nullptr;
  auto* w = v ? dynamic_cast<NEW_RAVIK_OpenWindow*>(v->OnSolCamAcma.get()) : nullptr;
  if (!c || !w) return;
  // Several buttons run this each frame; the ramp moves once a frame, so a
  // second of holding brings the hand to the switch.
  static const void* rampCar = nullptr;
  static int64_t rampFrame = -1;
  // These statics are shared by all instances, so the first button to get here moves the ramp for
  // the frame. Without the check, three buttons would fill it in a third of a second.
  if (rampCar == c && rampFrame == Time::frameCount()) return;
  rampCar = c;
  rampFrame = Time::frameCount();
  if (w->isOpeningButtonPressed || w->isClosingButtonPressed) {
    c->isCam = true;
    c->camTimer = std::min(1.f, c->camTimer + Time::deltaTime());
  } else {
    // The motor falls silent as soon as both switches are released, while the ramp runs back at
    // the speed it rose: let go at 0.4 and it takes 0.4 s to reach 0. A new press goes on from
    // wherever it stands.
    if (AudioSource* motor = c->CamAcmaSound.get(); motor && motor->isPlaying()) motor->Stop();
    c->isCam = false;
    c->camTimer = std::max(0.f, c->camTimer - Time::deltaTime());
  }
}

// --- Zelto_UIController -----------------------------------------------------

void Zelto_UIController::Awake() {
  if (!button.get()) button = object().GetComponent<Button>();
  if (Button* b = button.get()) {
    down_ = b->onPointerDown.Connect(this, [this] { OnPointerDown(); });
    up_ = b->onPointerUp.Connect(this, [this] { OnPointerUp(); });
  }
}

void Zelto_UIController::Start() {
  constexpr float kFind = 5;  // s: the car is placed by then
  Invoke("FindPlayerObject", kFind, [this] { FindPlayerObject(); });
}

void Zelto_UIController::OnDestroy() {
  down_.Disconnect();
  up_.Disconnect();
}

void Zelto_UIController::OnEnable() { pressing = false; }

void Zelto_UIController::FindPlayerObject() {
  Log::Info("AYAKALR BULUNDU UILK");
  // Buttons that are not pedals stop here, as they have no foot to move. For pedals the references
  // follow a second later, about 6 s after the start, and LateUpdate idles until then.
  if (!gaz && !elfreni) return;
  Car* a = PlayerVehicle();
  carPlayer_ = a ? a->object().GetComponent<AllCars_Player>() : nullptr;
  Invoke("InitializeReferences", 1, [this] { InitializeReferences(); });
}

void Zelto_UIController::InitializeReferences() {
  AllCars_Player* hub = carPlayer_.get();
  if (!hub) return;
  Log::Info("AYAKALR BULUNDU");
  footTransform = hub->orjinalAyakPos;
  gazPos = hub->gazPos;
  frenPos = hub->frenPos;
  normalPos = hub->normalPos;
}

namespace {
int pedalsDown = 0;  // pedals held: the foot goes back to rest only when none is
}

void Zelto_UIController::OnPointerDown() {
  if (controllType == ControllType::down) pressing = true;
  // normalPress doubles as the mark that this pedal isn't counted yet, so it must be read before
  // the lines below clear it. A repeated press without a release then counts once.
  if ((gaz || elfreni) && normalPress) ++pedalsDown;
  if (gaz) gazPress = true, frenPress = false, normalPress = false;
  if (elfreni) frenPress = true, gazPress = false, normalPress = false;
  if (isKorna)
    if (Car* a = PlayerVehicle()) a->isKorna = true;
}

void Zelto_UIController::OnPointerUp() {
  pressing = false;
  // Mirrors the press: gas down 1, brake down 2, gas up 1, brake up 0. The released gas pedal
  // leaves the foot alone while the count is 1, so it doesn't pull against the brake.
  if ((gaz || elfreni) && !normalPress) pedalsDown = std::max(0, pedalsDown - 1);
  if (gaz || elfreni) gazPress = frenPress = false, normalPress = true;
  if (isKorna)
    if (Car* a = PlayerVehicle()) a->isKorna = false;
}

void Zelto_UIController::LateUpdate() {
  Object* foot = footTransform.get();
  if (!foot || !(gaz || elfreni)) return;
  // Both pedals move the one foot: a pressed pedal takes it, and it goes
  // back to rest only once neither is held.
  if (normalPress && pedalsDown > 0) return;
  Object* p = (gazPress ? gazPos : frenPress ? frenPos : normalPos).get();
  if (!p) return;
  const float dt = Time::deltaTime();
  Transform& t = foot->transform();
  t.SetPosition(SmoothDamp(t.position(), p->transform().position(), currentVelocity, kFootSmoothing, dt));
  const Vec3 e = EulerAngles(t.rotation()), target = EulerAngles(p->transform().rotation());
  // Smooths the difference from 0 instead of the angle itself, so the wrap at 360 does no harm:
  // from 350 to 10 the foot turns 20 degrees on, not 340 back. Pitch and roll are taken from the
  // target at once.
  const float yaw = e.y + SmoothDamp(0.f, DeltaAngle(e.y, target.y), angleVelocity, kFootSmoothing, dt);
  t.SetRotation(Euler(target.x, yaw, target.z));
}

}  // namespace ravik
