/*
 * Builds the driving scene, single-player or online, from stored preferences and the packaged
 * content file. BuildDriving lays down light and fog, picks one map variant, then creates the
 * vehicle manager, cameras and HUD, and passes them to the settings, on-foot, navigation and
 * mission builders. The scene object sleeps throughout, so its components wake with their
 * references already filled; Build wakes it at once, other callers do so themselves. The content
 * file is opened at most once per process and shared by later scenes.
 */
#include "scenes/map/map.hpp"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/anim/animation.hpp"
#include "engine/assets/content_file.hpp"
#include "engine/assets/model_objects.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "scenes/common/sun.hpp"
#include "engine/render/light.hpp"
#include "engine/store/prefs.hpp"
#include "game/cabin/cabin_audio.hpp"
#include "vehicle/input/mobile_buttons.hpp"
#include "engine/ui/controls.hpp"
#include "game/settings/ads.hpp"
#include "game/settings/main_menu.hpp"
#include "game/flow/content_manager.hpp"
#include "game/flow/driving_scene.hpp"
#include "game/flow/event_hub.hpp"
#include "game/common/pref_keys.hpp"
#include "scenes/host/game_host.hpp"
#include "scenes/car/car_settings.hpp"
#include "scenes/map/map_car.hpp"
#include "scenes/map/map_hud.hpp"
#include "scenes/settings/driving_settings.hpp"
#include "scenes/settings/services.hpp"
#include "scenes/map/map_onfoot.hpp"
#include "scenes/missions/missions.hpp"
#include "vehicle/core/camera.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/car_models.hpp"
#include "vehicle/core/scene_manager.hpp"
#include "vehicle/core/settings.hpp"
#include "vehicle/input/input_manager.hpp"

namespace ravik::map {

namespace {

constexpr float kCameraFar = 1500;  // m: the city is a kilometre across

// Static colliders from the map's own triangles, where the node asks for one.
void AddColliders(Object& o) {
  auto* extras = o.GetComponent<NodeExtras>();
  auto* ref = o.GetComponent<ModelMeshRef>();
  // The mesh index comes from the model data, so both ends of its range are checked before it is
  // used.
  if (extras && ref && ref->model && extras->GetString("collider") == "mesh" && ref->mesh >= 0 &&
      ref->mesh < int(ref->model->meshes.size())) {
    const MeshData& d = ref->model->meshes[size_t(ref->mesh)].data;
    if (!d.indices.empty()) o.AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Make(d.positions, d.indices));
  }
  // The walk goes on below nodes that ask for nothing, so a collider node nested under a plain
  // group is still found.
  for (Transform* c : o.transform().children()) AddColliders(c->object());
}

// The spawn points of a map, in group order, each group by its index.
std::vector<SpanwPos> SpawnGroups(Object& map) {
  // Ordered maps sort the groups and the points within them, whatever order the nodes have in the
  // model.
  std::map<int, std::map<int, Ref<Object>>> groups;
  Transform* spawns = map.transform().FindDeep("spawns");
  if (spawns)
    for (Transform* s : spawns->children()) {
      auto* x = s->object().GetComponent<NodeExtras>();
      // A node without extras counts as group 0, index 0. When two points share a group and index,
      // the later child replaces the earlier one.
      int g = x ? x->GetInt("spawnGroup", 0) : 0;
      int i = x ? x->GetInt("spawnIndex", 0) : 0;
      groups[g][i] = &s->object();
    }
  // Group numbers close up here: groups 2 and 5 come out as elements 0 and 1. A map without a
  // "spawns" node gives an empty list.
  std::vector<SpanwPos> out;
  for (auto& [g, points] : groups) {
    SpanwPos group;
    for (auto& [i, t] : points) group.spawnPoints.push_back(t);
    out.push_back(std::move(group));
  }
  return out;
}

void Sun(World& w) {
  Environment& env = Environment::Get();
  // The environment is shared between scenes, so it is reset before this scene's values go in;
  // otherwise settings from the last scene could linger.
  env.Reset();
  env.fogColor = {0.66f, 0.74f, 0.84f};
  env.fogMode = FogMode::Exponential;
  // By the usual exponential law about 37% of a surface's own colour is left at 400 m (0.0025 *
  // 400 = 1), and about 2% at the 1500 m far plane, so the clipping edge is lost in fog.
  env.fogDensity = 0.0025f;
  AddSun(w, 15, 35);
}

// The visibility pass follows the camera however its mode was changed (button, key or pad).
class CameraModeWatch : public Component {
 public:
  Ref<Zelto_Camera> camera;
  Ref<NEW_RAVIK_DrivingScene> scene;
  void Update() override {
    Zelto_Camera* c = camera.get();
    NEW_RAVIK_DrivingScene* s = scene.get();
    if (!c || !s) return;
    // Comparing with the last seen mode keeps the pass from running each frame. A camera that
    // starts in another mode than FreeTPS triggers it on the first update.
    if (c->cameraMode != last_) {
      // Stored before the call, so a mode change made inside Denetleme is noticed on the next
      // update.
      last_ = c->cameraMode;
      s->Denetleme();
    }
  }

 private:
  Zelto_Camera::CameraMode last_ = Zelto_Camera::CameraMode::FreeTPS;
};

std::unique_ptr<ContentFile> gContent;
// Remembers the attempt, not the result: after a failed open, Content keeps returning nullptr
// without trying again.
bool gContentTried = false;

}  // namespace

std::string PackagedFolder(GameHost& host) {
  std::string dir = host.options().packagedDir;
  if (dir.empty()) {
    std::error_code ec;
    // The error_code overload returns an empty path when the link can't be read, instead of
    // throwing.
    dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string();
  }
  return dir;
}

ContentFile* Content(GameHost& host) {
  if (!gContentTried) {
    gContentTried = true;
    gContent = ContentFile::Open(PackagedFolder(host) + "/config.dat");
  }
  return gContent.get();
}

PlayerCarState PlayerCar() {
  PlayerCarState s;
  Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
  Zelto_CarControllerV3* car = sm ? sm->activePlayerVehicle.get() : nullptr;
  // Without a scene manager or an active car the defaults stand: exists is false and model is -1.
  if (!car) return s;
  s.exists = true;
  s.car = car;
  s.model = ModelOf(car->object());
  s.position = car->transform().position();
  s.speedKmh = car->speed;
  s.engine = car->engineRunning;
  return s;
}

// Waking comes last, once BuildDriving has connected everything.
void Build(GameHost& host) { BuildDriving(host, false).sceneObj->SetActive(true); }

DrivingParts BuildDriving(GameHost& host, bool online) {
  World& w = host.world();
  Sun(w);
  ContentFile* content = Content(host);
  PrefStore* prefs = PrefStore::Current();
  // Without a preference store the plain city is built.
  int mapID = prefs ? prefs->GetInt(keys::kMapID, 0) : 0;
  bool snow = prefs && prefs->GetInt(keys::kIsSnow, 0) == 1;
  bool green = prefs && prefs->GetInt(keys::kIsYesilMap1, 0) == 1;
  if (online) {
    // The room's map: 0 city, 1 snowy city, 2 village, 3 green village.
    int variant = std::clamp(prefs ? prefs->GetInt(keys::kOnlineMapID, 0) : 0, 0, 3);
    // The room's variant overrides the player's own stored choice. Variant 1 gives map 0 with
    // snow, variant 3 gives map 1 in green; a stored 7 is clamped to 3 first.
    mapID = variant >= 2 ? 1 : 0;
    snow = variant == 1;
    green = variant == 3;
  }

  // The driving settings: the on-screen controls drive, and keys press them;
  // the cars' clips are the content file's sounds.
  InstallCarSettings(content, true);

  // The cars' bodies come through the one content manager, kept across
  // scenes; the map made first (without the garage) makes it.
  if (!NEW_RAVIK_CarBundleManager::Instance.get()) {
    Object* m = w.Create("ContentManager");
    // Kept inactive until both folders are set, so the manager does not wake without them. Later
    // scenes find the Instance and skip this block, which leaves the first folders in force.
    m->SetActive(false);
    auto* manager = m->AddComponent<NEW_RAVIK_CarBundleManager>();
    manager->packagedFolder = PackagedFolder(host);
    manager->persistentFolder = host.options().dataDir;
    w.DontDestroyOnLoad(m);
    m->SetActive(true);
  }

  Object* sceneObj = w.Create("DrivingScene");
  sceneObj->SetActive(false);  // filled first, then woken
  auto* hub = sceneObj->AddComponent<EventManager>();
  NEW_RAVIK_DrivingScene* demo =
      online ? static_cast<NEW_RAVIK_DrivingScene*>(sceneObj->AddComponent<NEW_RAVIK_PhotonDemo>())
             : sceneObj->AddComponent<NEW_RAVIK_Demo>();

  // Only the variant that will be shown is built.
  const char* name = mapID == 1 ? (green ? "village_green" : "village") : (snow ? "city_snow" : "city");
  Object* mapObj = nullptr;
  // Single-player mapID is not clamped, so another number builds no map and mapObj stays null for
  // the builders further down.
  if (mapID == 0 || mapID == 1) {
    // A missing content file and a missing template both end in the logged error, and the scene is
    // still built without a map.
    auto tmpl = content ? content->Template(name) : nullptr;
    if (tmpl) {
      mapObj = BuildModel(w, tmpl);
      AddColliders(*mapObj);
      mapObj->SetActive(false);
    } else {
      Log::Error(Cat("map: the map ", name, " is not in the content file"));
    }
  }
  if (mapObj) {
    // Exactly one of the four map slots is filled. The nested choice yields a reference, so the
    // assignment below writes into the controller itself.
    Ref<Object>& slot =
        mapID == 1 ? (green ? demo->koyYesilMap1 : demo->koyMap1) : (snow ? demo->snowMap : demo->normalMap);
    slot = mapObj;
    (mapID == 1 ? demo->koySpawnPos : demo->spawnPos) = SpawnGroups(*mapObj);
  }

  Object* vehicles = w.Create("Vehicles");
  auto* sm = vehicles->AddComponent<Zelto_SceneManager>();
  auto* input = vehicles->AddComponent<Zelto_InputManager>();
  input->mobileSource = &NEW_RAVIK_MobileButtons::mobileInputs;
  for (int i = 0; i < int(CarModels::All().size()); ++i)
    sm->spawnableVehicles.push_back([i, content](World& world, Vec3 pos, Quat rot) {
      // Spawners are pushed in catalogue order, so the position in spawnableVehicles is the model
      // index. The content pointer may be captured because gContent lives as long as the process.
      Object* car = SpawnMapCar(world, i, pos, rot);
      if (car) AttachWalker(world, *car, content);
      return car;
    });

  Object* camObj = w.Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = 60;
  cam->farClipPlane = kCameraFar;
  camObj->AddComponent<AudioListener>();
  auto* zc = camObj->AddComponent<Zelto_Camera>();
  // Holding a Ref makes the callback do nothing once the camera is gone.
  zc->onFieldOfView = [ref = Ref<Camera>(cam)](float fov) {
    if (Camera* c = ref.get()) c->fieldOfView = fov;
  };
  sm->RegisterCamera(zc);

  // The cinematic camera circles the car; its rig pulls back and up for a bus.
  Object* pivot = w.Create("Cinematic Camera Pivot");
  // The clips below address this child by name, so the two must stay the same. Being a child of
  // the pivot, its offset follows the pivot's turning.
  w.Create("Cinematic Frame", pivot);
  auto frameAt = [](const char* name, Vec3 p, float pitch) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    Quat q = AngleAxis(pitch, Vec3Right);
    // A single key at time 0 makes each clip a fixed pose; the visible movement comes from the
    // half-second transitions between them.
    clip->channels.push_back({"Cinematic Frame", AnimationClip::Property::Position, {0.f}, {Vec4(p, 0)}});
    clip->channels.push_back({"Cinematic Frame", AnimationClip::Property::Rotation, {0.f}, {Vec4(q.x, q.y, q.z, q.w)}});
    return clip;
  };
  auto rig = std::make_shared<AnimatorController>();
  rig->AddBool("Araba");
  rig->AddBool("Otobus");
  int carShot = rig->AddState("Araba", frameAt("Araba", Vec3(0), 0));
  int busShot = rig->AddState("Otobus", frameAt("Otobus", Vec3(0, 2.2f, -7), 10));
  // Each transition tests only its own bool, so whoever sets them should keep just one true; with
  // both set, either state could leave for the other.
  rig->AddTransition(carShot, busShot, {{"Otobus", Condition::If}}, 0.5f);
  rig->AddTransition(busShot, carShot, {{"Araba", Condition::If}}, 0.5f);
  zc->cinematicCamera = pivot;
  demo->cinematicAnimator = pivot->AddComponent<Animator>(rig);

  demo->_sceneManager = sm;
  demo->zeltoCamera = zc;
  demo->Zelto_Cam = camObj;
  demo->describeCar = [](Object& car) { return DescribeCar(car); };
  demo->bodyPlaced = [](Object& car, bool& already) { return BodyPlaced(car, already); };
  demo->hearCabin = [](Object& car, std::optional<bool> inside) {
    auto* cabin = car.GetComponent<NEW_RAVIK_InsideVehicle>();
    if (!cabin) return;
    // A given value sets the cabin state directly; an empty one asks the cabin to work it out
    // itself.
    if (inside)
      cabin->Inside = *inside;
    else
      cabin->SesDenetle();
  };
  auto* respawn = sceneObj->AddComponent<NEW_RAVIK_ObjectLauncher>();
  respawn->sceneManager = sm;
  // The groups are flattened in order: groups of 3 and 2 points become entries 0 to 4. This has to
  // follow the SpawnGroups assignment above, or the lists would be empty.
  for (auto& g : demo->spawnPos)
    for (auto& p : g.spawnPoints) respawn->spawnPos.push_back(p);
  for (auto& g : demo->koySpawnPos)
    for (auto& p : g.spawnPoints) respawn->KoyspawnPos.push_back(p);
  Object* hud = BuildHud(w, *demo, *hub, *respawn);
  SetVideoSources(hud, BuildSettings(host).videoHosts, BuildSettings(host).videoDemo);
  // Settings, the pause panel on Escape, the weather and the services.
  DrivingSettingsParts parts;
  parts.sceneObj = sceneObj;
  parts.scene = demo;
  parts.camera = cam;
  parts.sun = Environment::Get().sun.get();
  parts.map = mapObj;
  // The snow preference can still be 1 while the village is chosen, so the map is tested too.
  parts.snowMap = snow && mapID == 0;
  if (content) {
    parts.rainClip = content->Sound("rain_loop");
    parts.snowClip = content->Sound("wind_loop");
    parts.stageMusic = content->Sound("stage_beat_loop");
  }
  BuildDrivingSettings(host, parts);
  BuildOnFoot(w, *demo, *hud, mapObj);
  BuildCameraControls(w, *demo, *hud, *sceneObj, *zc, *sm);
  BuildNavigation(w, *demo, *hud, content, name, mapObj, mapID);
  missions::MissionServices jobs;
  // A large reward shows an interstitial first.
  jobs.showInterstitialAd = [] {
    if (auto* a = NewRavikOnline_Admob::NewRavikOnline_Admob_Instance.get()) a->ShowInterstitialAd();
  };
  std::vector<missions::EscapeClose> jobPanels = missions::BuildMissions(w, mapObj, name, *demo, *sm, jobs);
  // The bar is looked up by name, so this must follow BuildMissions; a null result is ignored.
  AddToCleanView(hud, w.Find("MissionBar"));
  // Escape closes an open job panel before it pauses the game.
  if (auto* back = w.FindObjectOfType<EscapeBack>(true)) {
    std::vector<EscapeBack::Layer> layers;
    for (const missions::EscapeClose& c : jobPanels)
      layers.push_back({c.panel, [panel = Ref<Object>(c.panel), press = Ref<Button>(c.press)] {
                          // Pressing the panel's own button runs whatever is connected to it; the
                          // panel is hidden directly only when that button no longer exists.
                          if (Button* b = press.get())
                            b->onClick();
                          else if (Object* p = panel.get())
                            p->SetActive(false);
                        }});
    // Job panels go ahead of the existing layers and keep their order: A and B before a pause
    // layer give A, B, pause.
    back->layers.insert(back->layers.begin(), layers.begin(), layers.end());
  }
  auto* watch = sceneObj->AddComponent<CameraModeWatch>();
  watch->camera = zc;
  watch->scene = demo;
  return {sceneObj, demo, sm, hud};
}

}  // namespace ravik::map
