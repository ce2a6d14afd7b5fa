#include "scenes/map/map_hud.hpp"

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/widgets.hpp"
#include "game/cabin/dashboard.hpp"
#include "game/cabin/dashboard_buttons.hpp"
#include "game/cabin/doors.hpp"
#include "game/cabin/video_screen.hpp"
#include "engine/ui/input_field.hpp"
#include "game/flow/car_hub.hpp"
#include "engine/anim/animation.hpp"
#include "vehicle/input/mobile_buttons.hpp"
#include "game/world/hood_camera.hpp"
#include "game/flow/driving_scene.hpp"
#include "game/flow/event_hub.hpp"
#include "vehicle/core/camera.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik::map {

namespace {

constexpr Vec2 kPedal{150, 250}, kBrake{170, 180}, kLever{112, 76}, kTop{250, 84}, kWheel{300, 300}, kArrow{150, 150};
constexpr float kMargin = 48;
constexpr Vec2 kSwitch{112, 64};  // a dashboard switch
constexpr float kSwitchPad = 6;   // the label's inset: longer words keep a readable size

Button* Hold(Object* parent, const std::string& name, const std::string& label, Vec2 size,
             std::vector<std::string> keys) {
  Button* b = ui::MakeButton(parent, name, label, size);
  b->keys = std::move(keys);
  return b;
}

// A switch's label stays on one line and shrinks to fit, so a long word of
// another language does not break over the arrow or the lamp.
Button* SwitchButton(Object* parent, const std::string& name, const std::string& label) {
  Button* b = ui::MakeButton(parent, name, label, kSwitch);
  if (Text* t = b->object().GetComponentInChildren<Text>(true)) {
    ui::Rt(t)->Stretch(kSwitchPad);
    t->wrap = false;
  }
  return b;
}

// A round gauge's marks: zero at `zero` degrees anticlockwise from straight
// up, and the readings clockwise from there, as the needles turn.
struct DialTicks {
  float diameter;
  float zero;                  // degrees
  float step;                  // degrees between ticks
  int count;                   // ticks, zero included
  int majorEvery;              // every n-th tick is long
  int redFrom, redTo;          // the ticks drawn red
  float needleFrom, needleTo;  // the needle's span from the centre
};
// 500 rpm a tick up to 8000 (1000 rpm is 33.3 degrees), red from the limiter.
constexpr DialTicks kRpmTicks{136, 140, 500 / 30.f, 17, 2, 13, 17, 30, 62};
// 20 km/h a tick up to 240 (1.13 degrees a km/h).
constexpr DialTicks kSpeedTicks{136, 140, 20 * 1.13f, 13, 2, 0, 0, 30, 62};
// Empty, half and full over 270 degrees; empty is red.
constexpr DialTicks kFuelTicks{40, 135, 135, 3, 1, 0, 1, 4, 17};

Object* MakeDial(Object* parent, const char* name, Vec2 centre, const DialTicks& d, Ref<Object>& needleOut) {
  const float r = d.diameter / 2;
  Image* face = ui::MakeImage(parent, name, theme::kControl, {d.diameter, d.diameter});
  ui::Rt(face)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, centre, {d.diameter, d.diameter});
  face->cornerRadius = r;
  face->raycastTarget = false;
  Image* inner = ui::MakeImage(&face->object(), "Face", Color(0.03f, 0.035f, 0.045f, 0.9f), Vec2(d.diameter - 6));
  inner->cornerRadius = r - 3;
  inner->raycastTarget = false;
  const bool small = d.diameter < 60;
  for (int i = 0; i < d.count; ++i) {
    // Each mark hangs off a pivot at the centre, turned to its reading.
    Object* pivot = ui::MakeObject(&face->object(), Cat("Tick", i), {2, 2});
    pivot->transform().SetLocalRotation(Euler(0, 0, d.zero - i * d.step));
    const bool major = i % d.majorEvery == 0;
    const Vec2 size = small ? Vec2(3, 6) : major ? Vec2(4, 14) : Vec2(2, 8);
    const Color c = i >= d.redFrom && i < d.redTo ? Color(0.95f, 0.2f, 0.15f, 1) : theme::kText;
    Image* tick = ui::MakeImage(pivot, "Mark", c, size);
    ui::Rt(tick)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, r - 5 - size.y / 2}, size);
    tick->raycastTarget = false;
  }
  // The needle turns in its zero's frame; the dashboard sets its own angle.
  Object* zero = ui::MakeObject(&face->object(), "NeedleZero", {2, 2});
  zero->transform().SetLocalRotation(Euler(0, 0, d.zero));
  Object* needle = ui::MakeObject(zero, "Needle", {2, 2});
  const Vec2 size(small ? 3 : 5, d.needleTo - d.needleFrom);
  Image* bar = ui::MakeImage(needle, "NeedleBar", theme::kAccent, size);
  ui::Rt(bar)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, (d.needleFrom + d.needleTo) / 2}, size);
  bar->cornerRadius = size.x / 2;
  bar->raycastTarget = false;
  needleOut = needle;
  return &face->object();
}

// The dashboard's switches, in two rows beside the speed panel: lamps and
// indicators on the left, the key, belt, windows and aids on the right.
// Keys press them as a finger would.
void BuildDashboardButtons(Object* controls, Object* canvas) {
  using B = Zelto_UIDashboardButton::ButtonType;
  struct Switch {
    const char* name;
    const char* label;
    B type;
    const char* key;
  };
  auto place = [](Button* b, float x, float y, bool) { ui::Rt(b)->Place({0.5f, 1}, {0.5f, 1}, {x, y}, kSwitch); };
  auto dashButton = [&](Object* parent, const Switch& sw, float x, float y) {
    Button* b = SwitchButton(parent, sw.name, sw.label);
    place(b, x, y, x > 0);
    if (*sw.key) b->keys = {sw.key};
    auto* d = b->object().AddComponent<Zelto_UIDashboardButton>();
    d->button = b;
    d->_buttonType = sw.type;
    return d;
  };
  const float row1 = -24, row2 = -24 - kSwitch.y - 12;
  const float left0 = -150 - 12 - kSwitch.x / 2, step = -(kSwitch.x + 10);
  const Switch lamps[] = {{"LightsButton", "Far", B::Headlights, "l"},
                          {"FogLampButton", "Sis", B::FogLights, "j"},
                          {"LeftIndicatorButton", "◀", B::LeftIndicator, "q"},
                          {"RightIndicatorButton", "▶", B::RightIndicator, "e"}};
  for (int i = 0; i < 4; ++i) dashButton(controls, lamps[i], left0 + step * (3 - i), row1);
  dashButton(controls, {"HazardButton", "Dörtlü", B::HazardLights, "x"}, left0 + step * 3, row2);
  Button* high = SwitchButton(controls, "HighBeamButton", "Selektör");
  high->keys = {"k"};
  place(high, left0 + step * 2, row2, false);
  dashButton(controls, {"SlowMoButton", "Yavaş", B::SlowMo, "m"}, left0 + step, row2);
  dashButton(controls, {"CameraSwitch", "Görüş", B::ChangeCamera, ""}, left0, row2);

  const float right0 = 150 + 12 + kSwitch.x / 2, rstep = kSwitch.x + 10;
  // The belt shows its state: a red-blinking warning while unfastened.
  auto* belt = dashButton(canvas, {"BeltButton", "Kemer", B::Kemer, "b"}, right0, row1);
  Image* unfastened = ui::MakeImage(&belt->object(), "BeltOpen", Color::White(), {18, 18});
  ui::Rt(unfastened)->Place({1, 1}, {1, 1}, {-8, -8}, {18, 18});
  unfastened->cornerRadius = 9;
  unfastened->raycastTarget = false;
  Image* fastened = ui::MakeImage(&belt->object(), "BeltClosed", Color(0, 1, 0, 1), {18, 18});
  ui::Rt(fastened)->Place({1, 1}, {1, 1}, {-8, -8}, {18, 18});
  fastened->cornerRadius = 9;
  fastened->raycastTarget = false;
  fastened->object().SetActive(false);
  belt->KemerBos = &unfastened->object();
  belt->KemerVar = &fastened->object();
  belt->isExit = true;

  // The ignition key cranks while held; the windows move while held.
  auto held = [&](const char* name, const char* label, const char* key, StartEngine_Mars::TypeEnum type, float x,
                  float y) {
    Button* b = SwitchButton(canvas, name, label);
    b->keys = {key};
    place(b, x, y, true);
    auto* m = b->object().AddComponent<StartEngine_Mars>();
    m->button = b;
    m->Type = type;
    return m;
  };
  held("IgnitionKey", "Kontak", "i", StartEngine_Mars::TypeEnum::start, right0 + rstep, row1);
  held("WindowDown", "Cam ▼", "o", StartEngine_Mars::TypeEnum::camAcma, right0 + rstep * 2, row1);
  held("WindowUp", "Cam ▲", "p", StartEngine_Mars::TypeEnum::camKapatma, right0 + rstep * 3, row1);
  const Switch aids[] = {{"AbsButton", "ABS", B::ABS, ""},
                         {"EspButton", "ESP", B::ESP, ""},
                         {"TcsButton", "TCS", B::TCS, ""},
                         {"SteerHelpButton", "SH", B::SH, ""}};
  for (int i = 0; i < 4; ++i) dashButton(controls, aids[i], right0 + rstep * i, row2);

  // The driver's door and the boot swing open and shut.
  auto* doors = canvas->AddComponent<KODLAR::Animasyon_Yonetici>();
  Ref<KODLAR::Animasyon_Yonetici> doorsRef = doors;
  auto swing = [&](const char* name, const char* label, const char* part, float y,
                   void (KODLAR::Animasyon_Yonetici::*act)(const Toggle&),
                   Ref<Animator> KODLAR::Animasyon_Yonetici::*slot) {
    Toggle* t = ui::MakeToggle(canvas, name, label);
    ui::Rt(t)->Place({0, 1}, {0, 1}, {kMargin, y}, {250, 64});
    Ref<Toggle> tRef = t;
    t->onValueChanged.Connect(t, [doorsRef, tRef, part, act, slot](bool) {
      auto* d = doorsRef.get();
      Zelto_CarControllerV3* car = PlayerVehicle();
      auto* hub = car ? car->object().GetComponent<AllCars_Player>() : nullptr;
      if (!d || !hub || !tRef.get()) return;
      for (const Ref<Object>& door : hub->kapiObjeler)
        if (door.get() && door->name == part) d->*slot = door->GetComponent<Animator>();
      (d->*act)(*tRef.get());
    });
  };
  // The in-car screen's panel: a link to play, or the demo.
  Button* screen = ui::MakeButton(canvas, "ScreenButton", "Ekran", {250, 64});
  ui::Rt(screen)->Place({0, 1}, {0, 1}, {kMargin, -kMargin - 552}, {250, 64});
  screen->keys = {"v"};
  Object* panel = ui::MakePanel(canvas, "ScreenPanel", {760, 240});
  ui::Rt(panel)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {760, 240});
  InputField* url = ui::MakeInputField(panel, "VideoUrl", "https://…", {700, 72});
  ui::Rt(url)->Place({0.5f, 1}, {0.5f, 1}, {0, -20}, {700, 72});
  auto* video = panel->AddComponent<VideoDemoScript>();
  video->urlInput = url;
  Ref<VideoDemoScript> videoRef = video;
  Ref<Object> panelRef = panel;
  const std::pair<const char*, const char*> actions[] = {
      {"VideoPlay", "Oynat"}, {"VideoDemo", "Demo"}, {"VideoClose", "Kapat"}};
  for (int i = 0; i < 3; ++i) {
    Button* b = ui::MakeButton(panel, actions[i].first, actions[i].second, {220, 72});
    ui::Rt(b)->Place({0.5f, 0}, {0.5f, 0}, {-240.f + 240 * i, 20}, {220, 72});
    b->onClick.Connect(b, [videoRef, panelRef, i] {
      auto* v = videoRef.get();
      if (!v) return;
      if (i == 0) v->PlayFromUrlField();
      if (i == 1) v->LoadUrlForACustomPlayer();
      if (i == 2)
        if (Object* p = panelRef.get()) p->SetActive(false);
    });
    if (i == 2) b->keys = {"escape"};
  }
  Text* none = ui::MakeText(panel, "VideoNone", "Bu sürümde video kaynağı tanımlı değil", 26, Text::HAlign::Center);
  ui::Rt(none)->Place({0.5f, 1}, {0.5f, 1}, {0, -96}, {700, 34});
  none->color = theme::kMutedText;
  panel->SetActive(false);
  screen->onClick.Connect(screen, [panelRef] {
    if (Object* p = panelRef.get()) p->SetActive(!p->activeSelf());
  });

  swing("DoorToggle", "Kapı", "door_FL", -kMargin - 400, &KODLAR::Animasyon_Yonetici::OnSolToggle,
        &KODLAR::Animasyon_Yonetici::onSolAnimator);
  swing("BootToggle", "Bagaj", "boot", -kMargin - 476, &KODLAR::Animasyon_Yonetici::BagajToggle,
        &KODLAR::Animasyon_Yonetici::BagajAnimator);
}

// The clean view: *Gizle* hides the switches, the speed panel and the cabin
// toggles so that the car fills the screen, leaving the pedals, wheel, lever
// and a plain speed readout; *Göster* brings them back. F4 presses whichever shows.
void BuildCleanView(Object* canvas, Object* controls) {
  Button* hide = ui::MakeButton(controls, "HideHud", "Gizle", {200, 64});
  ui::Rt(hide)->Place({0.5f, 1}, {0.5f, 1}, {-262, -176}, {200, 64});
  hide->keys = {"f4"};
  Button* show = ui::MakeButton(controls, "ShowHud", "Göster", {200, 64});
  ui::Rt(show)->Place({0.5f, 1}, {0.5f, 1}, {-262, -24}, {200, 64});
  show->keys = {"f4"};
  show->object().SetActive(false);

  Object* plain = ui::MakePanel(controls, "PlainSpeed", {200, 88});
  ui::Rt(plain)->Place({0.5f, 1}, {0.5f, 1}, {0, -24}, {200, 88});
  Text* kmh = ui::MakeText(plain, "PlainSpeedText", "0", 44, Text::HAlign::Center);
  ui::Rt(kmh)->Place({0.5f, 1}, {0.5f, 1}, {0, -4}, {180, 52});
  Slider* revs = ui::MakeSlider(plain, "PlainRevs", 0, 8000, 0, {170, 16});
  ui::Rt(revs)->Place({0.5f, 0}, {0.5f, 0}, {0, 10}, {170, 16});
  revs->interactable = false;
  auto* readout = plain->AddComponent<KODLAR::arac_hiz>();
  readout->hizText = kmh;
  readout->hizslider = revs;
  plain->SetActive(false);

  std::vector<Ref<Object>> busy;
  for (const char* name :
       {"SpeedPanel",   "LightsButton",    "FogLampButton", "LeftIndicatorButton", "RightIndicatorButton",
        "HazardButton", "HighBeamButton",  "SlowMoButton",  "CameraSwitch",        "BeltButton",
        "IgnitionKey",  "WindowDown",      "WindowUp",      "AbsButton",           "EspButton",
        "TcsButton",    "SteerHelpButton", "DoorToggle",    "BootToggle",          "ScreenButton",
        "SteeringMode"})
    if (Transform* t = canvas->transform().FindDeep(name)) busy.push_back(&t->object());
  busy.push_back(&hide->object());
  // One motor hides the busy set and shows the clean one, the other the reverse.
  auto* toClean = canvas->AddComponent<NEW_RAVIK_ArabaMotor>();
  toClean->arabaButonlarKapat = busy;
  toClean->arabaButonlarAc = {&show->object(), plain};
  auto* toFull = canvas->AddComponent<NEW_RAVIK_ArabaMotor>();
  toFull->arabaButonlarKapat = toClean->arabaButonlarAc;
  toFull->arabaButonlarAc = busy;
  Ref<NEW_RAVIK_ArabaMotor> cleanRef = toClean, fullRef = toFull;
  hide->onClick.Connect(hide, [cleanRef] {
    if (auto* m = cleanRef.get()) m->ButonKapa(), m->ButonAc();
  });
  show->onClick.Connect(show, [fullRef] {
    if (auto* m = fullRef.get()) m->ButonKapa(), m->ButonAc();
  });
}

}  // namespace

Object* BuildHud(World& w, NEW_RAVIK_DrivingScene& scene, EventManager& hub, NEW_RAVIK_ObjectLauncher& respawn) {
  Object* canvas = ui::MakeCanvas(w, "DrivingHud");

  // Speed and gear, top middle: a tachometer with the gear in it, the fuel
  // under it, and a speedometer with the speed in figures.
  Object* gauge = ui::MakePanel(canvas, "SpeedPanel", {300, 150});
  ui::Rt(gauge)->Place({0.5f, 1}, {0.5f, 1}, {0, -24}, {300, 150});
  auto* dash = canvas->AddComponent<NEW_RAVIK_DashboardInputs>();
  Object* tach = MakeDial(gauge, "Tachometer", {-78, 0}, kRpmTicks, dash->RPMNeedle);
  Object* speedo = MakeDial(gauge, "Speedometer", {78, 0}, kSpeedTicks, dash->KMHNeedle);
  Text* speed = ui::MakeText(speedo, "SpeedText", "0", 44);
  ui::Rt(speed)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {96, 52});
  speed->hAlign = Text::HAlign::Center;
  Text* unit = ui::MakeText(speedo, "SpeedUnit", "km/h", 16);
  ui::Rt(unit)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -24}, {60, 20});
  unit->hAlign = Text::HAlign::Center;
  unit->color = theme::kMutedText;
  Text* gear = ui::MakeText(tach, "GearText", "P", 52);
  ui::Rt(gear)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {96, 60});
  gear->hAlign = Text::HAlign::Center;
  dash->fuelGauge = MakeDial(tach, "FuelGauge", {0, -47}, kFuelTicks, dash->fuelNeedle);
  dash->speedText = speed;
  dash->GearText = gear;

  // Top left: engine, get out, camera.
  Button* start = ui::MakeButton(canvas, "StartEngine", "Motoru çalıştır", kTop);
  ui::Rt(start)->Place({0, 1}, {0, 1}, {kMargin, -kMargin}, kTop);
  Button* out = ui::MakeButton(canvas, "GetOut", "Arabadan in", kTop);
  ui::Rt(out)->Place({0, 1}, {0, 1}, {kMargin, -kMargin - 100}, kTop);
  out->keys = {"g"};
  Button* camera = ui::MakeButton(canvas, "CameraButton", "Kamera", kTop);
  ui::Rt(camera)->Place({1, 1}, {1, 1}, {-kMargin, -kMargin}, kTop);
  Ref<NEW_RAVIK_DrivingScene> sceneRef = &scene;
  // The button names what it will do next, whoever started or stopped the engine.
  Text* stopLabel =
      ui::MakeText(&start->object(), "StopLabel", "Motoru durdur", theme::kFontSize, Text::HAlign::Center);
  ui::Rt(stopLabel)->Stretch(12);
  stopLabel->autoSize = true;
  stopLabel->object().SetActive(false);
  Object* labelsObj = ui::MakeObject(&start->object(), "EngineLabels", {2, 2});
  auto* labels = labelsObj->AddComponent<Zelto_UIDashboardButton>();
  labels->_buttonType = Zelto_UIDashboardButton::ButtonType::Start;
  if (Transform* l = start->object().transform().Find("Label")) labels->startEngine = &l->object();
  labels->StopEngine = &stopLabel->object();
  scene.refreshEngineLabels = [labels = Ref<Zelto_UIDashboardButton>(labels)] {
    if (Zelto_UIDashboardButton* l = labels.get()) l->InvokeStartEngine();
  };
  Ref<Zelto_UIDashboardButton> labelsRef = labels;
  start->onClick.Connect(start, [sceneRef, labelsRef] {
    auto* s = sceneRef.get();
    if (!s) return;
    s->StartEngineButton();
    if (auto* l = labelsRef.get()) l->InvokeStartEngine();
  });
  Ref<Object> canvasRef = canvas;
  out->onClick.Connect(out, [sceneRef, canvasRef] {
    EndCleanView(canvasRef.get());  // the HUD comes back whole with the player
    if (auto* s = sceneRef.get()) s->arabadan_in();
  });
  camera->onClick.Connect(camera, [sceneRef] {
    if (Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get())
      if (Zelto_Camera* cam = sm->activePlayerCamera.get()) cam->ChangeCamera();
    if (EventManager* h = EventManager::Instance.get()) h->ChangeCamera();
  });
  Button* back = ui::MakeButton(canvas, "RespawnButton", "Yola dön", kTop);
  ui::Rt(back)->Place({1, 1}, {1, 1}, {-kMargin, -kMargin - 100}, kTop);
  Ref<NEW_RAVIK_ObjectLauncher> respawnRef = &respawn;
  back->onClick.Connect(back, [respawnRef] {
    if (auto* r = respawnRef.get()) r->OnPositionButtonClick();
  });
  respawn.launchButton = back;
  scene.startEngineButton = start;
  scene.in_Buton = out;

  // The driving controls appear once the car is wired.
  Object* controls = ui::MakeObject(canvas, "DrivingControls", {10, 10});
  ui::Rt(controls)->Stretch();
  controls->SetActive(false);
  scene.Zelto_Controller = {controls};

  // Bottom right: pedals and handbrake. Keys press them.
  Button* gas = Hold(controls, "GasPedal", "Gaz", kPedal, {"w", "up"});
  ui::Rt(gas)->Place({1, 0}, {1, 0}, {-kMargin, kMargin}, kPedal);
  Button* brake = Hold(controls, "BrakePedal", "Fren", kBrake, {"s", "down"});
  ui::Rt(brake)->Place({1, 0}, {1, 0}, {-kMargin - 180, kMargin}, kBrake);
  // The handbrake sits beside the horn, above the bottom row of camera buttons.
  Button* handbrake = Hold(controls, "Handbrake", "El freni", {200, 84}, {"space"});
  ui::Rt(handbrake)->Place({1, 0}, {1, 0}, {-kMargin - 346, kMargin + 200}, {200, 84});
  Button* horn = Hold(controls, "Horn", "Korna", {150, 84}, {"h"});
  ui::Rt(horn)->Place({1, 0}, {1, 0}, {-kMargin - 180, kMargin + 200}, {150, 84});
  scene.normalGas = &gas->object();
  scene.normalFren = &brake->object();
  // The pedals move the driver's right foot; the horn sends a hand to it.
  gas->object().AddComponent<Zelto_UIController>()->gaz = true;
  brake->object().AddComponent<Zelto_UIController>()->elfreni = true;
  horn->object().AddComponent<Zelto_UIController>()->isKorna = true;
  BuildDashboardButtons(controls, canvas);
  if (Transform* key = canvas->transform().FindDeep("IgnitionKey"))
    if (auto* m = key->object().GetComponent<StartEngine_Mars>()) m->uiController = labels;

  // Bottom left: the steering wheel (its halves take A/D) or the arrows.
  Object* wheelObj = ui::MakeObject(controls, "SteeringWheel", kWheel);
  ui::Rt(wheelObj)->Place({0, 0}, {0, 0}, {kMargin, kMargin}, kWheel);
  // A round wheel: rim, three spokes and a hub; the halves under it take the presses.
  Image* rim = ui::MakeImage(wheelObj, "WheelRim", theme::kControl, kWheel);
  rim->cornerRadius = kWheel.x / 2;
  rim->raycastTarget = false;
  Image* inner = ui::MakeImage(&rim->object(), "WheelInner", Color(0.05f, 0.06f, 0.08f, 0.55f), kWheel - Vec2(64));
  inner->cornerRadius = (kWheel.x - 64) / 2;
  inner->raycastTarget = false;
  Image* spokeAcross = ui::MakeImage(&rim->object(), "WheelSpokeAcross", theme::kControl, {kWheel.x - 40, 30});
  spokeAcross->raycastTarget = false;
  Image* spokeDown = ui::MakeImage(&rim->object(), "WheelSpokeDown", theme::kControl, {30, kWheel.y / 2 - 20});
  ui::Rt(spokeDown)->Place({0.5f, 0}, {0.5f, 0}, {0, 20}, {30, kWheel.y / 2 - 20});
  spokeDown->raycastTarget = false;
  Image* hubImg = ui::MakeImage(&rim->object(), "WheelHub", theme::kAccent, {70, 70});
  hubImg->cornerRadius = 35;
  hubImg->raycastTarget = false;
  auto* wheel = wheelObj->AddComponent<NEW_RAVIK_SteeringWheel>();
  wheel->rim = &rim->object();
  Button* left = Hold(wheelObj, "SteerLeft", "", {kWheel.x / 2, kWheel.y}, {"a", "left"});
  ui::Rt(left)->Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {kWheel.x / 2, kWheel.y});
  Button* right = Hold(wheelObj, "SteerRight", "", {kWheel.x / 2, kWheel.y}, {"d", "right"});
  ui::Rt(right)->Place({1, 0.5f}, {1, 0.5f}, {0, 0}, {kWheel.x / 2, kWheel.y});
  for (Button* half : {left, right})
    if (auto* img = half->object().GetComponent<Image>()) img->color = Color(1, 1, 1, 0);
  wheel->leftHalf = left;
  wheel->rightHalf = right;
  scene.steerObje = wheelObj;

  Object* arrows = ui::MakeObject(controls, "Arrows", {340, 150});
  ui::Rt(arrows)->Place({0, 0}, {0, 0}, {kMargin, kMargin}, {340, 150});
  Button* arrowLeft = Hold(arrows, "LeftArrow", "◀", kArrow, {"a", "left"});
  ui::Rt(arrowLeft)->Place({0, 0}, {0, 0}, {0, 0}, kArrow);
  Button* arrowRight = Hold(arrows, "RightArrow", "▶", kArrow, {"d", "right"});
  ui::Rt(arrowRight)->Place({1, 0}, {1, 0}, {0, 0}, kArrow);
  arrows->SetActive(false);
  scene.arrowObje = arrows;

  auto* mb = canvas->AddComponent<NEW_RAVIK_MobileButtons>();
  mb->gasButton = gas;
  mb->brakeButton = brake;
  mb->handbrakeButton = handbrake;
  mb->hornButton = horn;
  if (Transform* far = canvas->transform().FindDeep("HighBeamButton"))
    mb->UzunFarButton = far->object().GetComponent<Button>();
  mb->leftButton = arrowLeft;
  mb->rightButton = arrowRight;
  mb->steeringWheel = wheel;
  scene.mobileButtons = mb;

  // Tilt steering: the device's lean steers (A and D lean it on a desktop).
  Object* tilt = ui::MakePanel(controls, "TiltHint", {300, 110});
  ui::Rt(tilt)->Place({0, 0}, {0, 0}, {kMargin, kMargin + 200}, {300, 110});
  Text* tiltText = ui::MakeText(tilt, "TiltHintText", "Eğerek sür\nA / D", 28, Text::HAlign::Center);
  ui::Rt(tiltText)->Stretch(10);
  tilt->SetActive(false);
  scene.touchObje = tilt;

  // The steering stick: drag it sideways (A and D push it).
  Image* stickBase = ui::MakeImage(controls, "SteerStick", theme::kControl, {240, 240});
  stickBase->cornerRadius = 120;
  ui::Rt(stickBase)->Place({0, 0}, {0, 0}, {kMargin + 30, kMargin + 30}, {240, 240});
  Image* stickKnob = ui::MakeImage(&stickBase->object(), "SteerStickKnob", theme::kAccent, {96, 96});
  stickKnob->cornerRadius = 48;
  stickKnob->raycastTarget = false;
  auto* stick = stickBase->object().AddComponent<Zelto_UIJoystick>();
  stick->backgroundSprite = ui::Rt(stickBase);
  stick->handleSprite = ui::Rt(stickKnob);
  stick->keys = {{"a", "left"}, {"d", "right"}, {}, {}, "", ""};
  stickBase->object().SetActive(false);
  mb->joystick = &stickBase->object();
  Ref<Zelto_UIJoystick> stickRef = stick;
  mb->joystickHorizontal = [stickRef] {
    const Zelto_UIJoystick* j = stickRef.get();
    return j ? j->InputHorizontal() : 0.f;
  };

  // Nitro, while the car has it tuned on: beside the pedals, or beside the wheel in the wheel mode.
  Button* nos = Hold(controls, "NosButton", "Nitro", {150, 84}, {"1"});
  ui::Rt(nos)->Place({1, 0}, {1, 0}, {-kMargin - 562, kMargin + 200}, {150, 84});
  Button* nosWheel = Hold(controls, "NosWheelButton", "Nitro", {150, 84}, {"1"});
  // Beside the wheel, above the bottom row of buttons.
  ui::Rt(nosWheel)->Place({0, 0}, {0, 0}, {kMargin + kWheel.x + 24, kMargin + 100}, {150, 84});
  nos->object().SetActive(false);
  nosWheel->object().SetActive(false);
  mb->NOSButton = nos;
  mb->NOSButtonSteeringWheel = nosWheel;
  // The exhaust, held to backfire, while the car has the flame tuned on: above the horn.
  Button* egzoz = Hold(controls, "ExhaustButton", "Egzoz", {150, 84}, {"2"});
  ui::Rt(egzoz)->Place({1, 0}, {1, 0}, {-kMargin - 180, kMargin + 300}, {150, 84});
  egzoz->object().SetActive(false);
  mb->egzozButton = egzoz;

  // The steering mode, kept for the next drive.
  // Under the lamp switches, from their left edge to the clean-view button.
  Dropdown* modes = ui::MakeDropdown(controls, "SteeringMode", {"Oklar", "Eğim", "Direksiyon", "Kol"}, 2, {266, 64});
  ui::Rt(modes)->Place({0.5f, 1}, {0.5f, 1}, {-507, -176}, {266, 64});
  modes->onValueChanged.Connect(modes, [sceneRef](int i) {
    if (auto* s = sceneRef.get()) s->SetMobileController(i);
  });
  auto* display = canvas->AddComponent<NEW_RAVIK_UIDashboardDisplay>();
  display->mobileControllersDropdown = modes;
  display->color_Off = Color(1, 1, 1, 0.2f);
  // Each lamp switch carries a lamp that lights with the car's.
  auto lampDot = [&](const char* button, Ref<Image> NEW_RAVIK_UIDashboardDisplay::*slot) {
    Transform* t = canvas->transform().FindDeep(button);
    if (!t) return;
    Image* dot = ui::MakeImage(&t->object(), "Lamp", display->color_Off, {16, 16});
    ui::Rt(dot)->Place({1, 1}, {1, 1}, {-7, -7}, {16, 16});
    dot->cornerRadius = 8;
    dot->raycastTarget = false;
    display->*slot = dot;
  };
  lampDot("LightsButton", &NEW_RAVIK_UIDashboardDisplay::Headlights);
  lampDot("FogLampButton", &NEW_RAVIK_UIDashboardDisplay::FogLights);
  lampDot("LeftIndicatorButton", &NEW_RAVIK_UIDashboardDisplay::leftIndicator);
  lampDot("RightIndicatorButton", &NEW_RAVIK_UIDashboardDisplay::rightIndicator);
  lampDot("HazardButton", &NEW_RAVIK_UIDashboardDisplay::hazardIndicator);

  // Right middle: the D/N/R/P lever and the manual H lever.
  Object* dnrp = ui::MakePanel(controls, "AutoLever", {140, 4 * 86 + 24});
  ui::Rt(dnrp)->Place({1, 0.5f}, {1, 0.5f}, {-kMargin, 40}, {140, 4 * 86 + 24});
  const char* autoNames[] = {"D", "N", "R", "P"};
  for (int i = 0; i < 4; ++i) {
    Button* b = ui::MakeButton(dnrp, Cat("Gear_", autoNames[i]), autoNames[i], kLever);
    ui::Rt(b)->Place({0.5f, 1}, {0.5f, 1}, {0, -12 - i * 86.f}, kLever);
    b->onClick.Connect(b, [i] {
      if (EventManager* h = EventManager::Instance.get()) h->DNRP_SnapToClosestPosition(i);
    });
    hub.DNRP_gearPos.push_back(&b->object());
  }
  scene.dnrpVites = dnrp;

  Object* manual = ui::MakePanel(controls, "ManualLever", {140, 6 * 72 + 24});
  ui::Rt(manual)->Place({1, 0.5f}, {1, 0.5f}, {-kMargin, 40}, {140, 6 * 72 + 24});
  const char* manualNames[] = {"R", "1", "2", "3", "4", "5"};
  for (int i = 0; i < 6; ++i) {
    Button* b = ui::MakeButton(manual, Cat("Gear_M", manualNames[i]), manualNames[i], {112, 64});
    ui::Rt(b)->Place({0.5f, 1}, {0.5f, 1}, {0, -12 - i * 72.f}, {112, 64});
    b->onClick.Connect(b, [i] {
      if (EventManager* h = EventManager::Instance.get()) h->SnapToClosestPosition(i);
    });
    hub.gearPos.push_back(&b->object());
  }
  manual->SetActive(false);
  scene.manuelVites = manual;

  // The loading note while the car settles in.
  Object* loading = ui::MakePanel(canvas, "AracLoading", {520, 110});
  ui::Rt(loading)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 110});
  Text* note = ui::MakeText(loading, "AracLoadingText", "Araç hazırlanıyor…", 34);
  ui::Rt(note)->Stretch();
  note->hAlign = Text::HAlign::Center;
  loading->SetActive(false);
  scene.aracLoading = loading;
  BuildCleanView(canvas, controls);
  return canvas;
}

void EndCleanView(Object* hud) {
  Transform* show = hud ? hud->transform().FindDeep("ShowHud") : nullptr;
  if (!show || !show->object().activeSelf()) return;
  std::vector<NEW_RAVIK_ArabaMotor*> motors = hud->GetComponents<NEW_RAVIK_ArabaMotor>();
  if (motors.size() != 2) return;
  motors[1]->ButonKapa();
  motors[1]->ButonAc();
}

void AddToCleanView(Object* hud, Object* shown) {
  if (!hud || !shown) return;
  // BuildCleanView adds the motor to the clean view first, the one back second.
  std::vector<NEW_RAVIK_ArabaMotor*> motors = hud->GetComponents<NEW_RAVIK_ArabaMotor>();
  if (motors.size() != 2) return;
  motors[0]->arabaButonlarKapat.push_back(shown);
  motors[1]->arabaButonlarAc.push_back(shown);
}

void SetVideoSources(Object* hud, const std::vector<std::string>& hosts, const std::string& demo) {
  Transform* panel = hud ? hud->transform().FindDeep("ScreenPanel") : nullptr;
  auto* video = panel ? panel->object().GetComponent<VideoDemoScript>() : nullptr;
  if (!video) return;
  video->videoHosts = hosts;
  video->demoLink = demo;
  auto usable = [&](const char* name, bool on) {
    if (Transform* t = panel->FindDeep(name))
      if (auto* b = t->object().GetComponent<Button>()) b->interactable = on;
  };
  usable("VideoPlay", !hosts.empty());
  usable("VideoDemo", !demo.empty() && video->Allowed(demo));
  if (Transform* t = panel->FindDeep("VideoNone")) t->object().SetActive(hosts.empty());
}

}  // namespace ravik::map
