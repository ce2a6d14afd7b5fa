#include "scenes/host/playtest_game.hpp"

#include <algorithm>
#include <cmath>

#include "vehicle/core/body_lamps.hpp"
#include "game/cabin/power_window.hpp"
#include "game/flow/car_hub.hpp"
#include "game/modification/interior_variant.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/anim/animation.hpp"
#include "engine/core/world.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/text.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/services/open_address.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "game/flow/driving_scene.hpp"
#include "game/world/walker.hpp"
#include "game/common/wallets.hpp"
#include "vehicle/core/camera.hpp"
#include "engine/render/texture.hpp"
#include "game/modification/paint.hpp"
#include "game/modification/plates.hpp"
#include "game/modification/shown_options.hpp"
#include "game/modification/slot_model.hpp"
#include "game/online/car_sync.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/car_effects.hpp"
#include "vehicle/core/wheel_collider.hpp"
#include "vehicle/core/scene_manager.hpp"
#include "vehicle/pardo/vehicle_controller.hpp"

namespace ravik {

namespace {
// Outside pages a journey asked to open: recorded, never opened.
std::vector<std::string> gOpened;
}  // namespace

PlaytestGame::PlaytestGame(HostOptions o)
    : host_([&] {
        o.headless = true;
        o.virtualClock = true;
        // Nobody watches a journey: the world is drawn five times a game second
        // (enough for what follows the picture over time), and whole for each shot.
        o.drawEvery = std::max(1, o.fps / 5);
        return o;
      }()) {
  gOpened.clear();
  SetOpenAddressHook([](const std::string& url) {
    gOpened.push_back(url);
    return true;
  });
  ok_ = host_.Start();
}

void PlaytestGame::SetPref(const std::string& key, const std::string& type, const std::string& value) {
  PrefStore* p = PrefStore::Current();
  if (!p) return;
  if (type == "int") {
    int v = 0;
    ParseInt(value, v);
    p->SetInt(key, v);
  } else if (type == "float") {
    float v = 0;
    ParseFloat(value, v);
    p->SetFloat(key, v);
  } else {
    p->SetString(key, value);
  }
  p->Commit();
}

std::string PlaytestGame::PrefJson(const std::string& key) {
  PrefStore* p = PrefStore::Current();
  if (!p) return "null";
  switch (p->TypeOf(key)) {
    case PrefType::Int:
      return Cat(p->GetInt(key));
    case PrefType::Float: {
      // JSON has no NaN or infinity: those go out as text.
      float f = p->GetFloat(key);
      if (std::isnan(f)) return "\"NaN\"";
      if (std::isinf(f)) return f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
      return NumberText(f);
    }
    case PrefType::String:
      return nlohmann::json(p->GetString(key)).dump();
    case PrefType::None:
      break;
  }
  return "null";
}

void PlaytestGame::BeginGame() {}

void PlaytestGame::Step() {
  host_.Step();
  // With a room server the other players live in real time: keep pace with the wall clock.
  if (host_.options().region.empty()) return;
  using Clock = std::chrono::steady_clock;
  if (frames_++ == 0) started_ = Clock::now();
  auto due = started_ + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(double(frames_) * host_.frameSeconds()));
  if (Clock::now() < due) std::this_thread::sleep_until(due);
}

std::string PlaytestGame::SceneName() { return host_.world().scenes().activeName(); }

std::vector<PlaytestTarget::Control> PlaytestGame::VisibleControls() {
  UiSystem& ui = host_.ui();
  ui.UpdateLayout();
  std::vector<Control> out;
  for (auto& c : ui.VisibleControls())
    out.push_back({c.name, c.text, c.rect.min.x, c.rect.min.y, c.rect.size().x, c.rect.size().y});
  return out;
}

bool PlaytestGame::Shown(const std::string& name, std::string& text) {
  UiSystem& ui = host_.ui();
  ui.UpdateLayout();
  for (auto& c : ui.VisibleControls())
    if (c.name == name) {
      text = c.text;
      return true;
    }
  Object* o = ui.FindUiObject(name);
  if (!o || !ui.IsVisible(o)) return false;
  if (auto* t = o->GetComponentInChildren<Text>()) text = t->shown();
  return true;
}

std::optional<PlaytestTarget::Control> PlaytestGame::Reach(const std::string& name, std::string& why) {
  UiSystem& ui = host_.ui();
  ui.UpdateLayout();
  Object* o = ui.FindControl(name);
  if (!o) {
    why = Cat("no control named ", name, " in scene ", SceneName());
    return std::nullopt;
  }
  ui.ScrollIntoView(o);
  ui.UpdateLayout();
  if (!ui.IsVisible(o)) {
    why = Cat("control ", name, " is hidden");
    return std::nullopt;
  }
  Vec2 p = ui.ControlCenter(o);
  Object* cover = nullptr;
  if (!ui.PointHits(o, p, &cover)) {
    why = cover ? Cat("control ", name, " is covered by ", cover->name) : Cat("control ", name, " cannot be pressed");
    return std::nullopt;
  }
  Rect r = ui.VisibleRect(o);
  std::string text;
  for (auto& c : ui.VisibleControls())
    if (c.object.get() == o) text = c.text;
  // Centre the press on the visible part: the driver taps the rectangle's middle.
  Vec2 sz = r.size();
  return Control{name, text, p.x - sz.x / 2, p.y - sz.y / 2, sz.x, sz.y};
}

void PlaytestGame::Pointer(int type, float x, float y) {
  InputEvent e;
  e.type = static_cast<InputEvent::Type>(type);
  e.x = x;
  e.y = y;
  host_.Inject(e);
}

void PlaytestGame::PointerDown(float x, float y) { Pointer(InputEvent::PointerDown, x, y); }
void PlaytestGame::PointerMove(float x, float y) { Pointer(InputEvent::PointerMove, x, y); }
void PlaytestGame::PointerUp(float x, float y) { Pointer(InputEvent::PointerUp, x, y); }

void PlaytestGame::Key(const std::string& name, bool down) {
  InputEvent e;
  e.type = down ? InputEvent::KeyDown : InputEvent::KeyUp;
  e.key = name;
  host_.Inject(e);
}

void PlaytestGame::TypeText(const std::string& text) {
  InputEvent e;
  e.type = InputEvent::Text;
  e.text = text;
  host_.Inject(e);
}

void PlaytestGame::Wheel(float notches) {
  // Over the world, not a control: the pointer rests in the middle first.
  UiSystem* ui = UiSystem::Current();
  float x = ui ? ui->screenWidth() * 0.5f : 0, y = ui ? ui->screenHeight() * 0.5f : 0;
  Pointer(InputEvent::PointerMove, x, y);
  InputEvent e;
  e.type = InputEvent::Wheel;
  e.wheelY = notches;
  e.x = x;
  e.y = y;
  host_.Inject(e);
}

bool PlaytestGame::Goto(const std::string& object, std::string& why) {
  Object* o = host_.world().Find(object);
  if (!o) {
    why = Cat("no object named ", object, " in scene ", SceneName());
    return false;
  }
  NEW_RAVIK_DrivingScene* scene = NEW_RAVIK_Demo::Instance.get();
  if (!scene) scene = NEW_RAVIK_PhotonDemo::Instance.get();
  // On foot the walker goes there, in the car the car does: it stands on the
  // spot facing the way the spot faces, at rest, as if it had driven there.
  constexpr float kLift = 0.6f;  // m: the car settles onto its wheels
  Transform& at = o->transform();
  Object* who = nullptr;
  Vec3 lift(0);
  if (scene && scene->_playerDurum == player_Durum::disarida) {
    who = scene->FPS_Player.get();
  } else if (Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get(); sm && sm->activePlayerVehicle.get()) {
    who = &sm->activePlayerVehicle->object();
    lift = Vec3(0, kLift, 0);
  }
  if (!who) {
    why = Cat("goto: no player to move in scene ", SceneName());
    return false;
  }
  float yaw = at.eulerAngles().y;
  who->transform().SetPositionAndRotation(at.position() + lift, Euler(0, yaw, 0));
  // On foot the camera turns with it, so keys walk the same way from any start.
  if (auto* body = who->GetComponent<NEW_RAVIK_ONLINE_ThirdPersonController>()) body->_cameraTargetYaw = yaw;
  if (auto* rb = who->GetComponent<Rigidbody>()) {
    rb->SetVelocity(Vec3(0));
    rb->SetAngularVelocity(Vec3(0));
  }
  Physics::SyncTransforms();
  return true;
}

// km/h over the ground, whichever driving model moves the car.
static double Speed(Zelto_CarControllerV3& car) {
  auto* rb = car.GetComponent<Rigidbody>();
  return rb ? glm::length(rb->velocity()) * kKmhPerMs : std::fabs(car.speed);
}

// The colours as set on the car's renderers, by channel.
static nlohmann::json PaintJson(Object& root) {
  nlohmann::json out = nlohmann::json::object();
  const std::pair<const char*, PaintChannel> channels[] = {{"body", PaintChannel::Body},
                                                           {"rim", PaintChannel::Rim},
                                                           {"glass", PaintChannel::Glass},
                                                           {"speaker", PaintChannel::Speaker}};
  for (const auto& [name, ch] : channels) {
    Color c;
    PaintManager* m = FindPaintManager(root, ch);
    if (m && m->AppliedColor(c)) out[name] = {c.r, c.g, c.b, c.a};
  }
  // The skin on the body: the picture's name, null for the model's own look.
  auto* body = root.GetComponent<NEW_RAVIK_BodyColor>();
  out["skin"] = body && body->savedTexture ? nlohmann::json(body->savedTexture->name) : nlohmann::json(nullptr);
  if (body && body->savedTexture) out["skinSize"] = {body->savedTexture->width(), body->savedTexture->height()};
  return out;
}

// The four texts as drawn on the car's first plate.
static nlohmann::json PlateJson(Object& root) {
  nlohmann::json out = nlohmann::json::array();
  auto* p = root.GetComponent<NEW_RAVIK_Plaka>();
  PlateFace* face = p && !p->plaka1List.empty() ? p->plaka1List.front().get() : nullptr;
  if (face)
    for (int i = 0; i < 4; ++i) out.push_back(face->text(i));
  return out;
}

// Whichever driving model runs the car's engine.
static bool Running(Zelto_CarControllerV3& car) {
  if (auto* heavy = car.GetComponent<Pardo::VehiclePhysics2::VehicleController>()) return heavy->engineRunning();
  return car.engineRunning;
}

std::string PlaytestGame::StateJson() {
  nlohmann::json s;
  s["scene"] = SceneName();
  auto* money = NEW_RAVIK_LevelManager::Instance.get();
  s["money"] = money ? nlohmann::json(money->CurrentLevel) : nlohmann::json(nullptr);
  s["opened"] = gOpened;
  s["cars"] = nlohmann::json::array();
  // In a room: its players and whether this client is its master.
  if (const net::Client& c = host_.net(); c.InRoom()) {
    s["room"] = {{"name", c.room().name}, {"players", c.players().size()}, {"master", c.IsMasterClient()}};
  }
  Zelto_SceneManager* reg = Zelto_SceneManager::Instance.get();
  Zelto_CarControllerV3* mine = reg ? reg->activePlayerVehicle.get() : nullptr;
  for (auto* car : host_.world().FindObjectsOfType<Zelto_CarControllerV3>()) {
    Vec3 p = car->transform().position();
    // The player's own car first, as `cars.0`.
    auto& list = s["cars"];
    auto* slots = car->GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
    nlohmann::json shown = nlohmann::json::array();
    if (slots)
      for (int v : ShownOptions(*slots)) shown.push_back(v);
    nlohmann::json entry = {{"local", car == mine || !reg},      {"model", slots ? slots->prevCarID : -1},
                            {"position", {p.x, p.y, p.z}},       {"speed", Speed(*car)},
                            {"engine", Running(*car)},           {"plate", PlateJson(car->object())},
                            {"paint", PaintJson(car->object())}, {"shown", shown}};
    // The car's sounds playing now, and those heard in the last second (a
    // tick is over in a blink), by source name.
    nlohmann::json sounds = nlohmann::json::array(), heard = nlohmann::json::array();
    const double now = host_.world().time().time;
    for (AudioSource* a : car->object().GetComponentsInChildren<AudioSource>()) {
      if (a->isPlaying()) sounds.push_back(a->object().name);
      if (a->isPlaying() || (a->lastPlayed() >= 0 && now - a->lastPlayed() < 1)) heard.push_back(a->object().name);
    }
    entry["sounds"] = sounds;
    entry["heard"] = heard;
    // The show effects: puffs of tyre smoke in the air, an exhaust flame
    // showing, the front-left wheel's size, the headlights' colour, the light
    // bar on.
    int puffs = 0;
    bool flame = false;
    for (auto* sm : car->object().GetComponentsInChildren<Zelto_WheelSmoke>()) puffs += sm->livePuffs();
    for (auto* ex : car->object().GetComponentsInChildren<Zelto_Exhaust>()) flame = flame || ex->flaming();
    auto* fl = car->FrontLeftWheelCollider.get();
    auto* hubOfCar = car->GetComponent<AllCars_Player>();
    Object* bar = hubOfCar ? hubOfCar->PoliceSiren.get() : nullptr;
    Color headlight = Color::White();
    for (CarLamp* l : car->AllLights())
      if (l->IsHeadlight()) {
        headlight = l->LightColor();
        break;
      }
    entry["effects"] = {{"smoke", puffs},
                        {"flame", flame},
                        {"wheelSize", fl ? fl->wheelSize : 0.f},
                        {"headlight", {headlight.r, headlight.g, headlight.b}},
                        {"siren", bar ? nlohmann::json(bar->activeSelf()) : nlohmann::json(nullptr)}};
    // The cabin's switches as the car holds them.
    using IO = Zelto_CarControllerV3::IndicatorsOn;
    const IO ind = car->indicatorsOn;
    float highBeam = 0;
    if (auto* hub = car->GetComponent<AllCars_Player>())
      if (auto* far = hub->UzunHeadLight.get()) highBeam = far->intensity();
    bool door = false;  // the driver's door stands open
    if (auto* hub = car->GetComponent<AllCars_Player>())
      for (const Ref<Object>& d : hub->kapiObjeler)
        if (d.get() && d->name == "door_FL")
          if (auto* a = d->GetComponent<Animator>()) door = a->GetBool("on_Sol");
    float window = -1;
    if (slots)
      if (const Arac_Ic_Modifiye* v = slots->CurrentInterior())
        if (auto* w = dynamic_cast<NEW_RAVIK_OpenWindow*>(v->OnSolCamAcma.get())) window = w->currentOpenness;
    entry["cabin"] = {{"lowBeam", bool(car->lowBeamHeadLightsOn)},
                      {"fog", bool(car->FogLightOn)},
                      {"highBeam", highBeam > 0},
                      {"indicators", ind == IO::Left    ? "left"
                                     : ind == IO::Right ? "right"
                                     : ind == IO::All   ? "hazard"
                                                        : "off"},
                      {"window", window},
                      {"door", door},
                      {"timeScale", Time::timeScale()},
                      {"steer", car->steerInput},
                      {"boost", car->boostInput}};
    // Online cars carry the name tag their owner sent.
    if (auto* sync = car->GetComponent<NEW_CarModificationSync>()) {
      entry["name"] = sync->nickName;
      // The emoji shown over the car or its walker, -1 for none.
      int emoji = -1;
      for (const auto* list : {&sync->ArabaEmojiler, &sync->KarakterEmojiler})
        for (size_t i = 0; i < list->size(); ++i)
          if (const Object* o = (*list)[i].get(); o && o->activeSelf()) emoji = int(i);
      entry["emoji"] = emoji;
    }
    // The car's driver on foot, as this client shows it: how far from the
    // car's door it stands, and whether it holds a cup of tea.
    if (auto* hub = car->GetComponent<AllCars_Player>())
      if (Object* w = hub->FPS_KARAKTER.get()) {
        Object* door = hub->FPS_SPAWN_POS.get();
        Vec3 wp = w->transform().position();
        auto* anim = w->GetComponentInChildren<Animator>(true);
        entry["walker"] = {{"shown", w->activeInHierarchy()},
                           {"position", {wp.x, wp.y, wp.z}},
                           {"fromDoor", door ? glm::length(wp - door->transform().position()) : -1.f},
                           {"tea", anim && anim->GetBool("CayIc")}};
      }
    if (car == mine)
      list.insert(list.begin(), entry);
    else
      list.push_back(entry);
  }
  // The player's body and view in a driving scene.
  NEW_RAVIK_DrivingScene* scene = NEW_RAVIK_Demo::Instance.get();
  if (!scene) scene = NEW_RAVIK_PhotonDemo::Instance.get();
  if (scene) {
    Object* walker = scene->FPS_Player.get();
    auto* body = walker ? walker->GetComponent<NEW_RAVIK_ONLINE_ThirdPersonController>() : nullptr;
    Vec3 p = walker ? walker->transform().position() : Vec3(0);
    s["player"] = {{"onFoot", scene->_playerDurum == player_Durum::disarida},
                   {"seated", body && body->_oturEnum == oturEnum::oturdu},
                   {"drone", scene->droneAktif},
                   {"position", {p.x, p.y, p.z}}};
    if (Object* d = scene->drone.get()) {
      Vec3 dp = d->transform().position();
      s["player"]["dronePosition"] = {dp.x, dp.y, dp.z};
    }
    if (Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get())
      if (Zelto_Camera* cam = sm->activePlayerCamera.get())
        s["camera"] = {{"mode", int(cam->cameraMode)},
                       {"distance", cam->TPSDistance},
                       {"height", cam->TPSHeight},
                       {"fov", cam->fieldOfView}};
  }
  // The mixer's cabin settings, as the car last wrote them.
  nlohmann::json mix = nlohmann::json::object();
  if (AudioSystem* audio = AudioSystem::Current())
    for (const char* name : {"attenuation", "lowPassFrequency", "lowPassQ", "Volumes"}) {
      float v = 0;
      mix[name] = audio->mixer().GetFloat(name, v) ? nlohmann::json(v) : nlohmann::json(nullptr);
    }
  s["mix"] = mix;
  return s.dump();
}

bool PlaytestGame::Shot(const std::string& path, std::string& why) { return host_.SavePicture(path, why); }

void PlaytestGame::Quit() {}

}  // namespace ravik
