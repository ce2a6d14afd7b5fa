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
#include "game/cabin/mobile_buttons.hpp"
#include "game/flow/driving_scene.hpp"
#include "game/flow/event_hub.hpp"
#include "vehicle/core/camera.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik::map {

namespace {

constexpr Vec2 kPedal{150, 250}, kBrake{170, 180}, kLever{112, 76}, kTop{250, 84}, kWheel{300, 300}, kArrow{150, 150};
constexpr float kMargin = 48;
constexpr Vec2 kSwitch{96, 64};  // a dashboard switch

Button* Hold(Object* parent, const std::string& name, const std::string& label, Vec2 size,
             std::vector<std::string> keys) {
  Button* b = ui::MakeButton(parent, name, label, size);
  b->keys = std::move(keys);
  return b;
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
    Button* b = ui::MakeButton(parent, sw.name, sw.label, kSwitch);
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
  Button* high = Hold(controls, "HighBeamButton", "Selektör", kSwitch, {"k"});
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
    Button* b = Hold(canvas, name, label, kSwitch, {key});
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
  Object* panel = ui::MakePanel(canvas, "ScreenPanel", {760, 200});
  ui::Rt(panel)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {760, 200});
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
  panel->SetActive(false);
  screen->onClick.Connect(screen, [panelRef] {
    if (Object* p = panelRef.get()) p->SetActive(!p->activeSelf());
  });

  swing("DoorToggle", "Kapı", "door_FL", -kMargin - 400, &KODLAR::Animasyon_Yonetici::OnSolToggle,
        &KODLAR::Animasyon_Yonetici::onSolAnimator);
  swing("BootToggle", "Bagaj", "boot", -kMargin - 476, &KODLAR::Animasyon_Yonetici::BagajToggle,
        &KODLAR::Animasyon_Yonetici::BagajAnimator);
}

}  // namespace

Object* BuildHud(World& w, NEW_RAVIK_DrivingScene& scene, EventManager& hub, NEW_RAVIK_ObjectLauncher& respawn) {
  Object* canvas = ui::MakeCanvas(w, "DrivingHud");

  // Speed and gear, top middle.
  Object* gauge = ui::MakePanel(canvas, "SpeedPanel", {300, 150});
  ui::Rt(gauge)->Place({0.5f, 1}, {0.5f, 1}, {0, -24}, {300, 150});
  Text* speed = ui::MakeText(gauge, "SpeedText", "0", 72);
  ui::Rt(speed)->Place({0, 0.5f}, {0, 0.5f}, {24, 8}, {170, 90});
  speed->hAlign = Text::HAlign::Right;
  Text* unit = ui::MakeText(gauge, "SpeedUnit", "km/h", 24);
  ui::Rt(unit)->Place({0, 0}, {0, 0}, {120, 14}, {80, 30});
  unit->color = theme::kMutedText;
  Text* gear = ui::MakeText(gauge, "GearText", "P", 64);
  ui::Rt(gear)->Place({1, 0.5f}, {1, 0.5f}, {-26, 0}, {80, 90});
  gear->hAlign = Text::HAlign::Center;
  auto* dash = canvas->AddComponent<NEW_RAVIK_DashboardInputs>();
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
  start->onClick.Connect(start, [sceneRef, start] {
    auto* s = sceneRef.get();
    if (!s) return;
    s->StartEngineButton();
    // The button names what it will do next.
    Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
    Zelto_CarControllerV3* car = sm ? sm->activePlayerVehicle.get() : nullptr;
    if (Text* label = start->object().GetComponentInChildren<Text>())
      ui::Localize(label, car && car->engineRunning ? "hud.stop_engine" : "hud.start_engine");
  });
  out->onClick.Connect(out, [sceneRef] {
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
  Button* handbrake = Hold(controls, "Handbrake", "El freni", {200, 84}, {"space"});
  ui::Rt(handbrake)->Place({1, 0}, {1, 0}, {-kMargin - 380, kMargin}, {200, 84});
  Button* horn = Hold(controls, "Horn", "Korna", {150, 84}, {"h"});
  ui::Rt(horn)->Place({1, 0}, {1, 0}, {-kMargin - 180, kMargin + 200}, {150, 84});
  scene.normalGas = &gas->object();
  scene.normalFren = &brake->object();
  // The pedals move the driver's right foot; the horn sends a hand to it.
  gas->object().AddComponent<Zelto_UIController>()->gaz = true;
  brake->object().AddComponent<Zelto_UIController>()->elfreni = true;
  horn->object().AddComponent<Zelto_UIController>()->isKorna = true;
  BuildDashboardButtons(controls, canvas);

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
  return canvas;
}

}  // namespace ravik::map
