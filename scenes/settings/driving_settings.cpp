/*
 * Builds the pause, settings, lighting and language panels of the driving scene in code, along
 * with the service warnings, the weather, the sky presets and the stage, and wires their buttons
 * to the components that do the work. BuildDrivingSettings is the way in: it hangs most components
 * on one inactive rules object, fills their fields, connects the buttons and wakes the object as
 * its last step. Button handlers run long after the building is over, so they hold Refs and test
 * them on each press. BuildLanguagePanel and BuildServiceWarnings stand outside the private
 * namespace, so other screens can call them too. Times of day and weathers are passed round as
 * plain indices, so the order of the lists here has to agree from one to the next.
 */
#include "scenes/settings/driving_settings.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/beat_detector.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/pipeline_settings.hpp"
#include "engine/services/remote_config.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/widgets.hpp"
#include "game/flow/body_loader.hpp"
#include "game/flow/car_hub.hpp"
#include "game/flow/driving_scene.hpp"
#include "game/modification/slot_model.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/settings/ads.hpp"
#include "game/settings/graphics_settings.hpp"
#include "game/settings/interface.hpp"
#include "game/settings/language.hpp"
#include "game/settings/lighting.hpp"
#include "game/settings/main_menu.hpp"
#include "game/settings/services.hpp"
#include "game/settings/stage.hpp"
#include "scenes/host/game_host.hpp"
#include "scenes/settings/services.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik {

namespace {

constexpr float kFade = 0.18f;    // s of a panel's fade
constexpr float kSwap = 0.12f;    // s between closing one panel and opening the next
constexpr Vec2 kStep{84, 76};     // a level's - and + buttons
constexpr Vec2 kChoice{176, 76};  // a sky, a weather, a switch
// Distance from one level row to the next: the 76 high step buttons leave 16 free between rows.
constexpr float kRow = 92;
constexpr float kShadeAlpha = 0.72f;  // the HUD behind an open panel, darkened

// The driving scene's other screens that the jobs do not close themselves,
// and what Escape presses to close each: its own back, close or button; a
// card that pays takes the plain reward.
constexpr std::pair<const char*, const char*> kMapEscapes[] = {
    {"HoodPanel", "HoodDone"},        {"DronePanel", "DroneClose"}, {"ChatPanel", "ChatButton"},
    {"PlayerPanel", "PlayersButton"}, {"TaxiFinish", "TaxiPay"},    {"CargoFinish", "CargoDeliver"},
    {"ParkDone", "ParkReward"},
};

// The same point serves as both of Place's reference points, so pos counts from the parent's
// corner or edge that anchor names: with {0, 1} a y of -120 is 120 below the top. An empty key
// leaves the text blank, for a caller that sets it itself, as LevelRow does.
Button* Btn(Object* parent, const std::string& name, const std::string& key, Vec2 anchor, Vec2 pos, Vec2 size) {
  Button* b = ui::MakeButton(parent, name, "", size);
  ui::Rt(b)->Place(anchor, anchor, pos, size);
  if (!key.empty()) ui::Localize(b->object().GetComponentInChildren<Text>(), key);
  return b;
}

// Places its text the way Btn does, but hands the key to the localization every time, so it suits
// fixed captions. Texts that the program writes, such as a level's value, are made with
// ui::MakeText instead.
Text* Label(Object* parent, const std::string& name, const std::string& key, Vec2 anchor, Vec2 pos, Vec2 size,
            float fontSize = theme::kFontSize, Text::HAlign align = Text::HAlign::Left) {
  Text* t = ui::MakeText(parent, name, "", fontSize, align);
  ui::Rt(t)->Place(anchor, anchor, pos, size);
  ui::Localize(t, key);
  return t;
}

// The handler is moved into the button and runs after the building function has returned. It must
// capture by value, never a reference to a local, and hold scene objects as Refs.
template <class F>
void OnClick(Button* b, F fn) {
  b->onClick.Connect(b, std::move(fn));
}

// A small accent strip on a switch: shown while the switch is on.
Object* Marker(Button* b) {
  // The width comes from kChoice, not from the button it is given: 176 - 40 = 136, which leaves 20
  // free at either side. A button of another size would need its own strip.
  Image* m = ui::MakeImage(&b->object(), b->object().name + "On", theme::kAccent, {kChoice.x - 40, 6});
  ui::Rt(m)->Place({0.5f, 0}, {0.5f, 0}, {0, 6}, {kChoice.x - 40, 6});
  // The strip lies on top of the button and must not catch the press meant for it.
  m->raycastTarget = false;
  return &m->object();
}

// A sky of the given colours (the procedural sky's shape, these tints).
std::shared_ptr<Material> Sky(Color zenith, Color horizon, Color ground, float exposure) {
  // Each call makes a new material, so two skies never share their colours or exposure. Overcast
  // alone makes four of them per weather.
  auto m = Material::Create("Sky");
  m->SetColor("_SkyTint", zenith);
  m->SetColor("_HorizonColor", horizon);
  m->SetColor("_GroundColor", ground);
  m->SetFloat("_Exposure", exposure);
  return m;
}

// The four skies: morning, noon, evening (the sun's own colours) and a
// moonlit night; rain and snow skies are overcast versions of each.
std::vector<GrafficSettings::SkyClass> Skies(float heading) {
  // The heading is the same for each sky; the hour moves the light. The night passes its own lower
  // elevation of 42 in place of 60.
  auto at = [heading](float hours, float elevation = 60) {
    return Environment::SunRotation(hours, heading, elevation);
  };
  // The index is the time of day: 0 morning, 1 noon, 2 evening, 3 night. The fog colours, the sky
  // buttons and the skies in Overcast follow the same order, so a sky moved here has to move there
  // too.
  std::vector<GrafficSettings::SkyClass> s(4);
  // The values are positional and must keep the order of SkyClass's fields. The first, the sky
  // material, is null for the three daylight skies, and the lighting panel's list skips them for
  // that. The second is the sun's strength: Overcast starts from the same 2.2, 3.0, 1.6 and 0.28,
  // so a change here needs one there to keep cloudy light in proportion.
  s[0] = {nullptr, 2.2f, 0.42f, 1, at(8.5f), {1, 0.93f, 0.82f, 1}, 0.6f};
  s[1] = {nullptr, 3.0f, 0.5f, 1, at(13), {1, 0.98f, 0.94f, 1}, 0.6f};
  s[2] = {nullptr, 1.6f, 0.3f, 0.8f, at(17.6f), {1, 0.62f, 0.38f, 1}, 0.8f};
  // Night: the key light is the moon, high and blue; the sky a dark tint.
  s[3] = {Sky({0.004f, 0.008f, 0.025f}, {0.02f, 0.03f, 0.06f}, {0.01f, 0.01f, 0.012f}, 1),
          0.28f,
          0.1f,
          0.35f,
          at(11, 42),
          {0.62f, 0.72f, 1, 1},
          0.25f};
  return s;
}

// Makes one cloudy weather for the four times of day. brightness scales the sky's exposure, grey
// sets its colour and sunScale weakens the sun. For rain (0.55, 0.55, 0.35) noon gets an exposure
// of 1 * 0.55 = 0.55 and a sun of 3.0 * 0.35 = 1.05; at night the exposure falls to 0.08 * 0.55 =
// 0.044.
GrafficSettings::WheatherTime Overcast(float brightness, float grey, float sunScale) {
  GrafficSettings::WheatherTime w;
  // Morning, noon, evening, night, before the weather's own brightness is applied.
  const float dayExposure[4] = {0.85f, 1, 0.6f, 0.08f};
  for (int t = 0; t < 4; ++t) {
    float e = dayExposure[t] * brightness;
    // The three tints are shares of the one grey with a little more blue than red, so the cloud
    // looks cool and the ground stays darker than the sky.
    w.skyboxes[size_t(t)] = Sky({grey * 0.8f, grey * 0.85f, grey * 0.92f}, {grey, grey, grey * 1.02f},
                                {grey * 0.4f, grey * 0.4f, grey * 0.42f}, e);
  }
  w.reflectionIntensity = 0.7f;
  w.flareInstesity = 0.01f;  // no sun disc under cloud
  w.sabahSun = 2.2f * sunScale;
  w.ogleSun = 3.0f * sunScale;
  w.aksamSun = 1.6f * sunScale;
  w.geceSun = 0.28f * sunScale;
  return w;
}

// The level rows: a label, -, the value, +.
void LevelRow(Object* panel, int row, const std::string& id, const std::string& key, std::vector<Ref<Button>>& buttons,
              Ref<Text>& result) {
  // Row 0 stands at -120 and row 5 at -120 - 5 * 92 = -580, so its buttons end at -656, well above
  // the Back button at the foot of the 900 high panel.
  float y = -120 - row * kRow;
  Label(panel, Cat(id, "Label"), key, {0, 1}, {40, y}, {360, 70});
  Button* down = Btn(panel, Cat(id, "Down"), "", {0, 1}, {410, y}, kStep);
  ui::Localize(down->object().GetComponentInChildren<Text>(), "settings.minus");
  Text* value = ui::MakeText(panel, Cat(id, "Result"), "", theme::kFontSize, Text::HAlign::Center);
  ui::Rt(value)->Place({0, 1}, {0, 1}, {504, y}, {140, 70});
  Button* up = Btn(panel, Cat(id, "Up"), "", {0, 1}, {654, y}, kStep);
  ui::Localize(up->object().GetComponentInChildren<Text>(), "settings.plus");
  // No click is connected here. The pair and the value's text go out through the parameters, which
  // are fields of GrafficSettings, and replace whatever the list held. Swapping the two would turn
  // the steps round.
  buttons = {up, down};  // the first steps up
  result = value;
}

// Streaks or flakes round the camera, with their sound.
Object* Weather(World& w, const char* name, ParticleField::Kind kind, int count, std::shared_ptr<AudioClip> clip,
                Ref<AudioSource>& sound) {
  // The sound sits on the outer object and the particles on a child, so switching the outer one
  // turns both on or off together.
  Object* o = w.Create(name);
  Object* field = w.Create(Cat(name, "Particles"), o);
  auto* p = field->AddComponent<ParticleField>();
  p->SetKind(kind);
  p->count = count;
  // Without a clip there is no source and the caller's Ref is left as it was, so code that plays
  // the sound has to allow for a null one.
  if (clip) {
    auto* a = o->AddComponent<AudioSource>();
    a->clip = std::move(clip);
    a->loop = true;
    // Waking the weather object does not start the sound by itself; that is up to the holder of
    // the Ref.
    a->playOnAwake = false;
    a->volume = 0.45f;
    sound = a;
  }
  o->SetActive(false);
  return o;
}

// The player's car carries a reflection probe that follows it: placed once
// the car is there, as the hub's `reflection` object.
class CarProbe : public Component {
 public:
  // The car may arrive after this component starts, so it is looked for twice a second, the first
  // time after half a second.
  void Start() override {
    InvokeRepeating("FindCar", 0.5f, 0.5f, [this] { FindCar(); });
  }
  // The scene manager, its active vehicle and the hub on that vehicle can each still be missing.
  // Any gap just leaves the search to the next repeat.
  void FindCar() {
    Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
    auto* car = sm ? sm->activePlayerVehicle.get() : nullptr;
    auto* hub = car ? car->object().GetComponent<AllCars_Player>() : nullptr;
    if (!hub) return;
    // Cancelled before the test below, so a hub that already has its probe ends the search as well
    // instead of being asked again twice a second.
    CancelInvoke("FindCar");
    if (hub->reflection.get()) return;
    // As a child of the car the probe is destroyed with it and starts 1.2 above the car's root.
    Object* o = world().Create("reflection", &car->object());
    o->transform().SetLocalPosition({0, 1.2f, 0});
    auto* probe = o->AddComponent<ReflectionProbe>();
    probe->radius = 30;
    auto* follow = o->AddComponent<MobileReflectionProbeController>();
    follow->target = &car->object();
    // Stored on the hub so that another search finds it and does not add a second probe.
    hub->reflection = o;
  }
};

// The city stage: eight light bars on its back wall, the four lamps above
// it pulsing on the beats of its music.
void BuildStage(World& w, Object* map, std::shared_ptr<AudioClip> music) {
  // A missing map or a map without an object named "stage" simply gets no stage.
  Transform* stageT = map ? map->transform().FindDeep("stage") : nullptr;
  if (!stageT) return;
  Object* stage = &stageT->object();
  AudioSystem* audio = AudioSystem::Current();
  // The group has to exist before the source plays into it and the detector listens to it. The
  // test keeps a later build from adding it twice, and without an audio system the stage is still
  // built.
  if (audio && !audio->mixer().HasGroup("Stage")) audio->mixer().AddGroup("Stage");
  Object* speaker = w.Create("StageMusic", stage);
  speaker->transform().SetLocalPosition({0, 2, 0});
  auto* src = speaker->AddComponent<AudioSource>();
  src->clip = std::move(music);
  src->loop = true;
  // Fully positional: the music belongs to the stage and fades as the listener moves away from it,
  // between the two distances below.
  src->spatialBlend = 1;
  src->minDistance = 10;
  src->maxDistance = 90;
  src->volume = 0.8f;
  src->outputGroup = "Stage";

  // The bars stand on the back wall as a world-space board.
  Object* board = ui::MakeCanvas(w, "StageBars");
  auto* canvas = board->GetComponent<Canvas>();
  canvas->renderMode = Canvas::RenderMode::WorldSpace;
  // Attached without keeping its world placement, because the local position, rotation and scale
  // are all set right after and count from the stage.
  board->transform().SetParent(&stage->transform(), false);
  board->transform().SetLocalPosition({0, 4.7f, 4.65f});
  board->transform().SetLocalRotation(AngleAxis(180, Vec3Up));
  // Canvas units become hundredths of a world unit: the 1500 by 300 board is 15 wide and 3 high on
  // the wall.
  board->transform().SetLocalScale(Vec3(0.01f));
  ui::Rt(board)->sizeDelta = {1500, 300};
  auto* ctl = stage->AddComponent<StageController>();
  for (int i = 0; i < 8; ++i) {
    Image* bar = ui::MakeImage(board, Cat("StageBar", i), Color(1, 1, 1, 0.5f), {150, 300});
    // Bars of 150 start 185 apart, which leaves 35 between them. The last starts at 20 + 7 * 185 =
    // 1315 and ends at 1465, inside the 1500 wide board.
    ui::Rt(bar)->Place({0, 0.5f}, {0, 0.5f}, {20 + i * 185.f, 0}, {150, 300});
    bar->raycastTarget = false;
    ctl->beatBars.emplace_back(bar);
  }
  ctl->stageColors = {{1, 0.2f, 0.6f, 1}, {0.2f, 0.5f, 1, 1}, {1, 0.75f, 0.1f, 1}, {0.3f, 1, 0.5f, 1}};
  // Pointers to the controller's four fields, so that one loop can fill them. The lamps used are
  // the even ones, stage_light_0, 2, 4 and 6, in this order; a lamp the map lacks leaves its field
  // unset.
  Ref<Object>* effects[] = {&ctl->pinkflare, &ctl->blueflare, &ctl->lightning, &ctl->vlight};
  for (int k = 0; k < 4; ++k)
    if (Transform* l = stageT->FindDeep(Cat("stage_light_", k * 2))) *effects[k] = &l->object();
  // It is given the mixer group's name and not the source, so the name must be the same as the
  // speaker's outputGroup or the lamps have no beat to follow.
  auto* beats = stage->AddComponent<AudioBeatDetector>();
  beats->group = "Stage";
}

}  // namespace

// Builds the hidden language panel and returns it for the caller to show. A language button calls
// SetLanguage and leaves the panel open, so the player can see the change or pick again; the OK
// button closes it. askOnFirstStart also hands the panel to the language component, which can then
// open it by itself.
Object* BuildLanguagePanel(Object* parent, dil_Secme_Panel& language, bool askOnFirstStart) {
  // In the middle, over whatever the screen shows.
  Object* panel = ui::MakePanel(parent, "LanguagePanel", {460, 520});
  ui::Rt(panel)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {460, 520});
  // Opaque: on the first start it stands over the welcome panel, whose text would show through.
  if (auto* img = panel->GetComponent<Image>()) img->color.a = 1;
  Label(panel, "LanguageTitle", "language.title", {0.5f, 1}, {0, -14}, {400, 50}, 34, Text::HAlign::Center);
  const char* ids[] = {"LangArabic", "LangFrench", "LangGermany", "LangSpanish", "LangTurkish"};
  const char* native[] = {"العربية", "Français", "Deutsch", "Español", "Türkçe"};
  Ref<dil_Secme_Panel> lang = &language;
  Ref<Object> self = panel;
  for (int i = 0; i < 5; ++i) {
    // Made without Btn and its key: each name stays in its own language whatever the current one
    // is, so a player can find it after a wrong choice.
    Button* b = ui::MakeButton(panel, ids[i], native[i], {380, 64});
    // The fifth button ends at -70 - 4 * 72 - 64 = -422, and the OK button's top is at -520 + 14 +
    // 64 = -442. A sixth language needs a taller panel.
    ui::Rt(b)->Place({0.5f, 1}, {0.5f, 1}, {0, -70 - i * 72.f}, {380, 64});
    // Read now and copied into the handler, so availableLanguages must hold its names before this
    // function is called, in the order of the two arrays above. An index past its end gives an
    // empty name rather than reading outside the list.
    std::string name = language.availableLanguages.size() > size_t(i) ? language.availableLanguages[size_t(i)] : "";
    OnClick(b, [lang, name] {
      if (auto* l = lang.get()) l->SetLanguage(name);
    });
  }
  Button* back = Btn(panel, "LanguageBackButton", "common.ok", {0.5f, 0}, {0, 14}, {220, 64});
  OnClick(back, [self] {
    if (Object* p = self.get()) p->SetActive(false);
  });
  panel->SetActive(false);
  if (askOnFirstStart) language.dilPanel = panel;
  return panel;
}

// Builds two hidden warnings and puts the components that work with them on the rules object. In
// BuildDrivingSettings that object is still asleep at this point, so the panel and the store page
// are in place before the components start. Another caller should keep to the same order.
void BuildServiceWarnings(GameHost& host, Object* canvas, Object& rules) {
  const BuildSettingsData& s = BuildSettings(host);
  // The version warning: its button opens the store page.
  Object* version = ui::MakePanel(canvas, "VersionWarning", {760, 240});
  ui::Rt(version)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 240});
  Label(version, "VersionWarningText", "services.version_warning", {0.5f, 1}, {0, -20}, {700, 110}, 30,
        Text::HAlign::Center);
  Button* update = Btn(version, "VersionUpdateButton", "services.update", {0.5f, 0}, {-130, 24}, {240, 76});
  Button* later = Btn(version, "VersionLaterButton", "services.later", {0.5f, 0}, {130, 24}, {240, 76});
  version->SetActive(false);
  auto* invoker = rules.AddComponent<All_Firebase_Invoker>();
  invoker->FirebaseConfigData.versionUyari_Panel = version;
  invoker->storePage = s.storePage;
  Ref<All_Firebase_Invoker> inv = invoker;
  // Opening the store page leaves the warning up; Later is the button that hides it.
  OnClick(update, [inv] {
    if (auto* i = inv.get()) i->OpenConsole();
  });
  Ref<Object> vref = version;
  OnClick(later, [vref] {
    if (Object* v = vref.get()) v->SetActive(false);
  });

  // The connection warning: a strip that takes no taps.
  Object* net = ui::MakePanel(canvas, "ConnectionWarning", {620, 64});
  ui::Rt(net)->Place({0.5f, 1}, {0.5f, 1}, {0, -190}, {620, 64});
  net->GetComponent<Image>()->color = Color(0.55f, 0.08f, 0.06f, 0.85f);
  // Taps go through the strip to the HUD underneath, so driving can go on while the connection is
  // down.
  net->GetComponent<Image>()->raycastTarget = false;
  Label(net, "ConnectionWarningText", "services.no_connection", {0.5f, 0.5f}, {0, 0}, {600, 56}, 28,
        Text::HAlign::Center);
  net->SetActive(false);
  rules.AddComponent<Mobile_wifi>()->uyariPaneli = net;
  rules.AddComponent<Firebase_Mesaj>();
}

// Needs parts.sceneObj. The canvas, the driving scene, the sun, and the map may each be null, and
// the steps that use them are then skipped or replaced. The order on the canvas matters as well:
// pause button, then the veil, then the panels, so that the veil covers the first and not the
// last.
void BuildDrivingSettings(GameHost& host, const DrivingSettingsParts& parts) {
  World& w = host.world();
  // Over the HUD, under the ad screen.
  Object* canvas = parts.canvas ? parts.canvas : ui::MakeCanvas(w, "SettingsCanvas", 20);
  NEW_RAVIK_DrivingScene* demo = parts.scene;
  const BuildSettingsData& cfg = BuildSettings(host);
  Object* rules = w.Create("SettingsRules");
  rules->SetActive(false);  // filled first, then woken

  // ---- the graphics settings and the environment they switch ----
  auto* g = parts.sceneObj->AddComponent<GrafficSettings>();
  g->drivingScene = demo;
  g->sunLight = parts.sun;
  if (parts.sun) g->LightPos = &parts.sun->object();
  g->cameras = {parts.camera};
  float heading = 35;
  g->skyClass = Skies(heading);
  // Indexed by the weather button's number: 0 clear, 1 rain, 2 snow. Entry 0 keeps its defaults,
  // as clear weather uses skyClass. The size must agree with the count of weather buttons made
  // further down, 3 on the snow map and 2 elsewhere.
  g->havaDurumu.resize(parts.snowMap ? 3 : 2);
  g->havaDurumu[1] = Overcast(0.55f, 0.55f, 0.35f);
  if (parts.snowMap) {
    g->havaDurumu[2] = Overcast(0.8f, 0.78f, 0.55f);
    g->havaDurumu[2].reflectionIntensity = 0.75f;
  }
  // Empty groups for things that belong to one time of day, in the order of skyClass. Nothing is
  // put in them here.
  const char* times[] = {"MorningObjects", "NoonObjects", "EveningObjects", "NightObjects"};
  Ref<Object>* timeSlots[] = {&g->SabahObje, &g->OgleObje, &g->AksamObje, &g->GeceObje};
  for (int i = 0; i < 4; ++i) *timeSlots[i] = w.Create(times[i]);
  g->NormalObje = w.Create("ClearWeather");
  g->hasFogColors = true;
  // Morning and noon keep the fog the scene has at this moment, so the environment must be set up
  // before this function is called.
  Color fog = Environment::Get().fogColor;
  g->fogColors = {fog, fog, Color(0.62f, 0.5f, 0.45f), Color(0.02f, 0.025f, 0.04f)};
  // The fog under cloud, again from morning to night. The snow map replaces the whole list with
  // paler colours.
  g->cloudFogColors = {Color(0.5f, 0.52f, 0.55f), Color(0.58f, 0.6f, 0.63f), Color(0.34f, 0.33f, 0.34f),
                       Color(0.03f, 0.035f, 0.045f)};
  if (parts.snowMap)
    g->cloudFogColors = {Color(0.72f, 0.74f, 0.78f), Color(0.8f, 0.82f, 0.85f), Color(0.5f, 0.5f, 0.54f),
                         Color(0.05f, 0.055f, 0.07f)};
  g->YagmurObje = Weather(w, "Rain", ParticleField::Kind::Rain, 1100, parts.rainClip, g->rainSound);
  // Built on each map, with or without snow. What depends on snowMap is its entry in havaDurumu
  // and its button.
  g->KarObje = Weather(w, "Snow", ParticleField::Kind::Snow, 900, parts.snowClip, g->snowSound);
  // The road darkens and shines when it rains.
  if (parts.map)
    for (auto* r : parts.map->GetComponentsInChildren<MeshRenderer>(true))
      for (auto& m : r->sharedMaterials)
        if (m && m->name == "asphalt" &&
            std::find(g->roadMaterials.begin(), g->roadMaterials.end(), m) == g->roadMaterials.end())
          g->roadMaterials.push_back(m);
  // The map's glowing materials: lit windows and lamp heads.
  if (parts.map)
    for (auto* r : parts.map->GetComponentsInChildren<MeshRenderer>(true))
      for (auto& m : r->sharedMaterials)
        if (Color e = m ? m->GetColor("_EmissionColor", Color::Black()) : Color::Black();
            m && e.r + e.g + e.b > 0 &&
            std::find(g->windowMaterials.begin(), g->windowMaterials.end(), m) == g->windowMaterials.end())
          g->windowMaterials.push_back(m);
  g->bodyPlaced = demo ? demo->bodyPlaced : nullptr;
  // Looked up at each call instead of being stored, since the car may not exist yet and the active
  // one can change. Null means there is no car at the moment.
  g->playerCar = []() -> Object* {
    Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
    auto* car = sm ? sm->activePlayerVehicle.get() : nullptr;
    return car ? &car->object() : nullptr;
  };

  // The HUD's way in to the pause, under the veil that the panels lay over
  // the HUD while they are open; first in the bottom row, clear of the
  // steering wheel and the walking stick.
  Button* pauseButton = Btn(canvas, "PauseButton", "pause.button", {0.5f, 0}, {-440, 40}, {220, 84});
  Image* shade = ui::MakeImage(canvas, "PanelShade", Color(0.01f, 0.012f, 0.02f, kShadeAlpha), {1920, 1080});
  ui::Rt(shade)->Stretch(0, 0, 0, 0);
  shade->object().SetActive(false);

  // ---- the pause panel ----
  Object* pause = ui::MakePanel(canvas, "PausePanel", {640, 860});
  ui::Rt(pause)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 860});
  Label(pause, "PauseTitle", "pause.title", {0.5f, 1}, {0, -24}, {580, 64}, theme::kTitleSize, Text::HAlign::Center)
      ->style = FontStyle::Bold;
  const char* pauseIds[] = {"PauseResume", "PauseSettings", "PauseLighting", "PauseGarage", "PauseQuit"};
  const char* pauseKeys[] = {"pause.resume", "pause.settings", "pause.lighting", "pause.garage", "pause.quit"};
  Button* pauseButtons[5];
  for (int i = 0; i < 5; ++i) {
    pauseButtons[i] = Btn(pause, pauseIds[i], pauseKeys[i], {0.5f, 1}, {0, -110 - i * 100.f}, {420, 84});
    pauseButtons[i]->object().AddComponent<HoverButton>();
  }
  // The outside pages, one small button each.
  Label(pause, "LinksTitle", "links.title", {0.5f, 0}, {0, 120}, {580, 44}, 26, Text::HAlign::Center)->color =
      theme::kMutedText;
  const char* linkIds[] = {"LinkShortVideo", "LinkPhotos", "LinkVideos", "LinkSkinSite"};
  const char* linkKeys[] = {"links.short_video", "links.photos", "links.videos", "links.skin_site"};
  Button* links[4];
  // Four buttons of 138 start 150 apart, and the last ends at 24 + 3 * 150 + 138 = 612 in the 640
  // wide panel, so a fifth does not fit in this row.
  for (int i = 0; i < 4; ++i) links[i] = Btn(pause, linkIds[i], linkKeys[i], {0, 0}, {24 + i * 150.f, 30}, {138, 76});
  pause->SetActive(false);
  auto* social = rules->AddComponent<SocialMedia_Manager>();
  social->profiles = cfg.profiles;
  social->skinSiteHome = cfg.skinSite;
  social->skinSiteCategory = cfg.skinSiteCategory;
  social->skinSiteSegments = cfg.skinSiteSegments;
  // Asked when it is needed, so the answer follows the car in use. -1 stands for no active car, or
  // one without modification slots.
  social->activeModel = [] {
    Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
    auto* car = sm ? sm->activePlayerVehicle.get() : nullptr;
    auto* slots = car ? car->object().GetComponent<NEW_RAVIK_Yeni_Modifiye_2>() : nullptr;
    return slots ? slots->prevCarID : -1;
  };
  Ref<SocialMedia_Manager> soc = social;
  OnClick(links[0], [soc] {
    if (auto* s = soc.get()) s->ShortVideo();
  });
  OnClick(links[1], [soc] {
    if (auto* s = soc.get()) s->Photos();
  });
  OnClick(links[2], [soc] {
    if (auto* s = soc.get()) s->Videos();
  });
  OnClick(links[3], [soc] {
    if (auto* s = soc.get()) s->SkinSite();
  });

  auto* pausing = rules->AddComponent<PausePanel>();
  pausing->panel = pause;
  auto* menu = rules->AddComponent<MainMenu>();
  // The menu borrows the driving scene's loading screen; without that scene it has none.
  if (demo) menu->Loading = demo->aracLoading;

  // ---- the settings panel ----
  Object* settings = ui::MakePanel(canvas, "SettingsPanel", {1560, 900});
  ui::Rt(settings)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1560, 900});
  Label(settings, "SettingsTitle", "settings.title", {0, 1}, {40, -24}, {700, 64}, theme::kTitleSize)->style =
      FontStyle::Bold;
  // The level rows fill the left half: their + buttons end at 654 + 84 = 738, short of the right
  // column at 800. Each row hands its buttons and value straight to the fields of the graphics
  // settings.
  LevelRow(settings, 0, "RenderScale", "settings.render_scale", g->RenderScaleButonlar, g->RenderScale_Result);
  LevelRow(settings, 1, "Shadow", "settings.shadows", g->shadow.buttons, g->shadow.result);
  LevelRow(settings, 2, "CameraDistance", "settings.view_distance", g->cameraMesafe.buttons, g->cameraMesafe.result);
  LevelRow(settings, 3, "ObjeDistance", "settings.object_detail", g->objeMesafe.buttons, g->objeMesafe.result);
  LevelRow(settings, 4, "Texture", "settings.textures", g->dokuKalite.buttons, g->dokuKalite.result);
  LevelRow(settings, 5, "Lights", "settings.lights", g->light.buttons, g->light.result);

  // Switches.
  float rx = 800;
  // The right column holds up to four choices side by side: the last ends at 800 + 3 * 184 + 176 =
  // 1528, inside the 1560 wide panel.
  Label(settings, "SwitchesLabel", "settings.switches", {0, 1}, {rx, -100}, {700, 50}, 28)->color = theme::kMutedText;
  const char* switchIds[] = {"FogButton", "BloomButton", "MirrorButton", "HandsButton"};
  const char* switchKeys[] = {"settings.fog", "settings.bloom", "settings.mirrors", "settings.hands"};
  Button* sw[4];
  for (int i = 0; i < 4; ++i)
    sw[i] = Btn(settings, switchIds[i], switchKeys[i], {0, 1}, {rx + i * 184.f, -156}, kChoice);
  g->fogObje = Marker(sw[0]);
  g->bloomObje = Marker(sw[1]);
  g->AynaObje = Marker(sw[2]);
  // Not switched off below like the mirrors' strip, so the hands switch starts out as on.
  g->SurucuElObje = Marker(sw[3]);
  // The switches start as the scene is: fog and bloom as set, no mirrors yet.
  g->fogObje->SetActive(Environment::Get().fog);
  g->bloomObje->SetActive(PipelineSettings::Get().bloom.enabled);
  g->AynaObje->SetActive(false);
  Ref<GrafficSettings> gs = g;
  // The switches' handlers do not touch the strips: GrafficSettings was given those above and
  // holds the state they show.
  OnClick(sw[0], [gs] {
    if (auto* x = gs.get()) x->setFog();
  });
  OnClick(sw[1], [gs] {
    if (auto* x = gs.get()) x->setBloom();
  });
  OnClick(sw[2], [gs] {
    if (auto* x = gs.get()) x->SetAyna();
  });
  OnClick(sw[3], [gs] {
    if (auto* x = gs.get()) x->SetSurucuEl();
  });

  // Time of day and weather; the chosen one is green.
  Label(settings, "SkyLabel", "settings.time_of_day", {0, 1}, {rx, -262}, {700, 50}, 28)->color = theme::kMutedText;
  const char* skyKeys[] = {"settings.morning", "settings.noon", "settings.evening", "settings.night"};
  // Its images are added in the order of the skies, so an image's index is also the sky's.
  // SetToggleFalse is given the index of the chosen one.
  auto* skyMarks = rules->AddComponent<KODLAR::Buton_Kapatici>();
  for (int i = 0; i < 4; ++i) {
    Button* b = Btn(settings, Cat("Sky", i), skyKeys[i], {0, 1}, {rx + i * 184.f, -318}, kChoice);
    Image* mark = ui::MakeImage(&b->object(), Cat("Sky", i, "Mark"), Color(1, 1, 1, 1), {kChoice.x - 40, 6});
    ui::Rt(mark)->Place({0.5f, 0}, {0.5f, 0}, {0, 6}, {kChoice.x - 40, 6});
    mark->raycastTarget = false;
    skyMarks->allToggleImages.emplace_back(mark);
    Ref<KODLAR::Buton_Kapatici> marks = skyMarks;
    OnClick(b, [gs, marks, i] {
      if (auto* x = gs.get()) x->ChangeSky(i);
      if (auto* m = marks.get()) m->SetToggleFalse(i);
    });
  }
  Ref<GrafficSettings> gsMarks = g;
  // Marks the right button when the time of day changes by some way other than a press, such as a
  // restored setting. The enum is cast straight to an index, so its values must run in the order
  // of the sky buttons.
  g->OnChanged.Connect(skyMarks, [gsMarks, marks = Ref<KODLAR::Buton_Kapatici>(skyMarks)] {
    if (auto* x = gsMarks.get(); x && marks.get()) marks->SetToggleFalse(int(x->wheatherTime));
  });
  Label(settings, "WeatherLabel", "settings.weather", {0, 1}, {rx, -424}, {700, 50}, 28)->color = theme::kMutedText;
  const char* weatherKeys[] = {"settings.clear", "settings.rain", "settings.snow"};
  int weathers = parts.snowMap ? 3 : 2;  // snow falls on the snow map
  for (int i = 0; i < weathers; ++i) {
    Button* b = Btn(settings, Cat("Weather", i), weatherKeys[i], {0, 1}, {rx + i * 184.f, -480}, kChoice);
    // The number passed is the index into havaDurumu, so the buttons, their keys and that list
    // share one order.
    OnClick(b, [gs, i] {
      if (auto* x = gs.get()) x->ChangeWheather(i);
    });
  }
  Button* toLighting = Btn(settings, "SettingsLightingButton", "pause.lighting", {0, 1}, {rx, -600}, {360, 76});
  Button* toLanguage = Btn(settings, "LanguageButton", "language.button", {0, 1}, {rx + 376, -600}, {360, 76});
  Button* settingsBack = Btn(settings, "SettingsBackButton", "common.back", {0.5f, 0}, {0, 30}, {300, 84});
  settings->SetActive(false);

  // ---- the lighting panel ----
  Object* lighting = ui::MakePanel(canvas, "LightingPanel", {980, 620});
  ui::Rt(lighting)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {980, 620});
  Label(lighting, "LightingTitle", "lighting.title", {0, 1}, {40, -24}, {700, 64}, theme::kTitleSize)->style =
      FontStyle::Bold;
  auto* hava = rules->AddComponent<ManuelHava>();
  hava->sunLight = parts.sun;
  // The first entry is null and stands for the clear daylight skies, which have no material of
  // their own. After it come the night and then the noon version of each cloudy weather, so the
  // snow map offers four entries and other maps three.
  hava->skyboxes = {nullptr};
  for (auto& s : g->skyClass)
    if (s.skyboxes) hava->skyboxes.push_back(s.skyboxes);
  // Index 1 is noon. Clear weather has no sky here and is passed over.
  for (auto& wt : g->havaDurumu)
    if (wt.skyboxes[1]) hava->skyboxes.push_back(wt.skyboxes[1]);
  Ref<ManuelHava> hv = hava;
  // The rows' order is tied to the labels array and to the branches on i below: 0 ambient, 1
  // reflection, 2 sun. A row added or moved has to change in all three places.
  struct LRow {
    const char* id;
    const char* key;
    float step;
  } rows[] = {{"Ambient", "lighting.ambient", 0.1f},
              {"Reflection", "lighting.reflection", 0.05f},
              {"Sun", "lighting.sun", 0.25f}};
  Label(lighting, "SkyboxLabel", "lighting.sky", {0, 1}, {40, -120}, {300, 70});
  Button* skyPrev = Btn(lighting, "SkyboxPrev", "settings.minus", {0, 1}, {360, -120}, kStep);
  Button* skyNext = Btn(lighting, "SkyboxNext", "settings.plus", {0, 1}, {460, -120}, kStep);
  OnClick(skyPrev, [hv] {
    if (auto* h = hv.get()) h->ChangeSkybox(-1);
  });
  OnClick(skyNext, [hv] {
    if (auto* h = hv.get()) h->ChangeSkybox(1);
  });
  Ref<Text>* labels[] = {&hava->cevreIsikText, &hava->reflectionText, &hava->gunesText};
  for (int i = 0; i < 3; ++i) {
    float y = -216 - i * 96.f;
    Label(lighting, Cat(rows[i].id, "Label"), rows[i].key, {0, 1}, {40, y}, {300, 70});
    Button* down = Btn(lighting, Cat(rows[i].id, "Down"), "settings.minus", {0, 1}, {360, y}, kStep);
    Button* up = Btn(lighting, Cat(rows[i].id, "Up"), "settings.plus", {0, 1}, {460, y}, kStep);
    InputField* field = ui::MakeInputField(lighting, Cat(rows[i].id, "Field"), "0.0", {200, 76});
    ui::Rt(field)->Place({0, 1}, {0, 1}, {566, y}, {200, 76});
    Text* value = ui::MakeText(lighting, Cat(rows[i].id, "Value"), "", theme::kFontSize, Text::HAlign::Center);
    ui::Rt(value)->Place({0, 1}, {0, 1}, {790, y}, {150, 70});
    *labels[i] = value;
    // Copied out because rows is gone by the time a button is pressed.
    float step = rows[i].step;
    Ref<InputField> fr = field;
    if (i == 0) {
      OnClick(down, [hv, step] {
        if (auto* h = hv.get()) h->IncreaseHDRIntensity(-step);
      });
      OnClick(up, [hv, step] {
        if (auto* h = hv.get()) h->IncreaseHDRIntensity(step);
      });
      // The text the event carries is not used. The field itself is passed, which picks the
      // overload that takes an InputField and not the one that takes a signed step.
      field->onEndEdit.Connect(field, [hv, fr](const std::string&) {
        if (auto* h = hv.get(); h && fr.get()) h->IncreaseHDRIntensity(*fr.get());
      });
    } else if (i == 1) {
      OnClick(down, [hv, step] {
        if (auto* h = hv.get()) h->IncreaseReflection(-step);
      });
      OnClick(up, [hv, step] {
        if (auto* h = hv.get()) h->IncreaseReflection(step);
      });
      field->onEndEdit.Connect(field, [hv, fr](const std::string&) {
        if (auto* h = hv.get(); h && fr.get()) h->IncreaseReflection(*fr.get());
      });
    } else {
      OnClick(down, [hv, step] {
        if (auto* h = hv.get()) h->ChangeIntensity(-step);
      });
      OnClick(up, [hv, step] {
        if (auto* h = hv.get()) h->ChangeIntensity(step);
      });
      field->onEndEdit.Connect(field, [hv, fr](const std::string&) {
        if (auto* h = hv.get(); h && fr.get()) h->ChangeIntensity(*fr.get());
      });
    }
  }
  Button* lightingBack = Btn(lighting, "LightingBackButton", "common.back", {0.5f, 0}, {0, 30}, {300, 84});
  lighting->SetActive(false);

  // ---- the language ----
  auto* language = rules->AddComponent<dil_Secme_Panel>();
  language->restoreOnly = true;
  // The first start asks in the garage; the map only restores the choice.
  Object* languagePanel = BuildLanguagePanel(canvas, *language, false);

  // ---- moving between the panels: each fades out as the next fades in ----
  auto fade = [rules](Object* from, Object* to) {
    // Each direction gets a component of its own, since the panel to close and the panel to open
    // are fixed once here. Either may be null, for a fade with just one side.
    auto* a = rules->AddComponent<UI_AnimOpenClose>();
    a->fadeDuration = kFade;
    a->acilmaGecikmesi = kSwap;
    if (from) a->kapanacakGOArray = {from};
    if (to) a->acilacakGOArray = {to};
    return Ref<UI_AnimOpenClose>(a);
  };
  auto go = [](Ref<UI_AnimOpenClose> a) {
    if (auto* x = a.get()) x->GecisliAc();
  };
  // No fade leads from lighting back to settings: Back and Escape in the lighting panel go to the
  // pause panel, whichever panel opened it.
  Ref<UI_AnimOpenClose> pauseToSettings = fade(pause, settings), settingsToPause = fade(settings, pause),
                        pauseToLighting = fade(pause, lighting), lightingToPause = fade(lighting, pause),
                        settingsToLighting = fade(settings, lighting);
  Ref<PausePanel> pp = pausing;
  Ref<MainMenu> mm = menu;
  OnClick(pauseButtons[0], [pp] {
    if (auto* p = pp.get()) p->Resume();
  });
  OnClick(pauseButtons[1], [go, pauseToSettings] { go(pauseToSettings); });
  OnClick(pauseButtons[2], [go, pauseToLighting] { go(pauseToLighting); });
  OnClick(pauseButtons[3], [mm] {
    if (auto* m = mm.get()) m->LoadLevel("garage");
  });
  OnClick(pauseButtons[4], [mm] {
    if (auto* m = mm.get()) m->Exit();
  });
  OnClick(settingsBack, [go, settingsToPause] { go(settingsToPause); });
  OnClick(lightingBack, [go, lightingToPause] { go(lightingToPause); });
  OnClick(toLighting, [go, settingsToLighting] { go(settingsToLighting); });
  Ref<Object> langRef = languagePanel;
  // Shown on top of the settings, which stay open, so closing it needs no fade and the settings
  // are there again at once.
  OnClick(toLanguage, [langRef] {
    if (Object* l = langRef.get()) l->SetActive(true);
  });

  auto* veil = rules->AddComponent<PanelShade>();
  veil->shade = &shade->object();
  // A new panel has to be listed here as well as among the Escape layers below, or the HUD stays
  // bright behind it.
  veil->panels = {pause, settings, lighting, languagePanel};

  // The HUD's way in, and Escape: the open panel closes first.
  OnClick(pauseButton, [pp] {
    if (auto* p = pp.get()) p->Toggle();
  });
  auto* back = rules->AddComponent<EscapeBack>();
  // The order decides which layer Escape closes when two are open. The language panel comes before
  // the settings it covers; the other way round, Escape would fade out the settings and leave the
  // languages standing.
  back->layers = {{languagePanel,
                   [langRef] {
                     if (Object* l = langRef.get()) l->SetActive(false);
                   }},
                  {lighting, [go, lightingToPause] { go(lightingToPause); }},
                  {settings, [go, settingsToPause] { go(settingsToPause); }},
                  {pause, [pp] {
                     if (auto* p = pp.get()) p->Resume();
                   }}};
  // These are matched by object name because other code builds them. In the room, for example,
  // ChatPanel is closed by pressing ChatButton, which toggles it. Renaming either there needs the
  // same change in kMapEscapes.
  for (auto [panel, button] : kMapEscapes) back->layers.push_back(EscapeBack::Named(panel, button));
  // With nothing left to close, Escape opens the pause, so the same key both enters and leaves the
  // menu.
  back->whenNoneOpen = [pp] {
    if (auto* p = pp.get()) p->Pause();
  };

  BuildServiceWarnings(host, canvas, *rules);
  AddAds(host, *rules);
  BuildStage(w, parts.map, parts.stageMusic);
  rules->AddComponent<CarProbe>();
  // Must stay last. Components on this object start only now, with their panels, lists and Refs
  // filled; one added below this line could start before its fields are set.
  rules->SetActive(true);
}

}  // namespace ravik
