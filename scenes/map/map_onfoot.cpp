/*
 * Builds what the map scene needs beyond plain driving: the walker and its cameras, chairs, the
 * drone, the cockpit camera panel, and the minimap with its markers and route lines. The builders
 * share no globals of their own; they meet in the driving scene, whose fields they fill with
 * objects and buttons that later steps and button callbacks read back. BuildOnFoot expects the
 * driving HUD to be on the canvas already and ends by building the drone. BuildNavigation should
 * follow it, because it hands its marker manager to the on-foot component that BuildOnFoot adds.
 * Much is created inactive and waits to be switched on.
 */
#include "scenes/map/map_onfoot.hpp"
#include "scenes/map/map_hud.hpp"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/anim/animation.hpp"
#include "engine/assets/content_file.hpp"
#include "engine/assets/model_animation.hpp"
#include "engine/assets/model_objects.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/widgets.hpp"
#include "game/flow/car_hub.hpp"
#include "game/flow/driving_scene.hpp"
#include "game/world/chairs.hpp"
#include "game/world/drone.hpp"
#include "game/world/camera_zoom.hpp"
#include "game/world/follow_camera.hpp"
#include "game/world/hood_camera.hpp"
#include "game/world/minimap.hpp"
#include "game/world/on_foot_scene.hpp"
#include "game/world/route_navigator.hpp"
#include "game/world/waypoints.hpp"
#include "game/world/sticks.hpp"
#include "game/world/walker.hpp"
#include "vehicle/core/camera.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik::map {

namespace {

// Shared by the walker's two cameras and the drone's lens, so the map ends at the same distance in
// all three views.
constexpr float kCameraFar = 1500;
constexpr float kWalkerRadius = 0.3f, kWalkerHeight = 1.8f;
constexpr Vec3 kTpsPoint{0, 1.55f, 0};      // the third-person pivot, over the shoulders
constexpr Vec3 kFpsPoint{0, 1.66f, 0.14f};  // the eyes
constexpr float kTpsDistance = 3.4f;        // m behind the pivot
constexpr float kMargin = 48;
// Leaves a gap of 24 above that row: its buttons start at 40 and are 84 high, so they end at 124.
// Move this value if the row moves.
constexpr float kDroneSticksY = 148;  // the bottom row of buttons ends 124 from the bottom
constexpr int kDroneLayer = 10;
constexpr const char* kFootstepClips[] = {"footstep_1", "footstep_2", "footstep_3", "footstep_4"};

// Builds the walker's state machine from the clips stored in its model. The states and transitions
// refer to parameters by name, so a name changed here must change wherever it is set or read, as
// CayIc is by the tea button in BuildOnFoot. A clip the model lacks comes back as null and its
// state is still added, which keeps the state indices and transitions whole.
std::shared_ptr<AnimatorController> WalkerAnimator(const ModelTemplate& tpl) {
  auto clips = ModelClips(tpl);
  auto clip = [&](const char* n, bool loop) {
    auto it = clips.find(n);
    if (it == clips.end()) return std::shared_ptr<AnimationClip>();
    // The flag is written on the clip object itself, so a clip used by two states would keep
    // whichever setting came last. Here each clip name is asked for once.
    it->second->loop = loop;
    return it->second;
  };
  auto c = std::make_shared<AnimatorController>();
  for (const char* f : {"Dikey", "Yatay"}) c->AddFloat(f);
  for (const char* b : {"Groundedd", "Jumped", "FreefAll", "Otur", "CayIc"}) c->AddBool(b);
  // The walking stick's two floats pick the clip: a full stick walks (±3).
  int move = c->AddBlendState("Locomotion", "Yatay", "Dikey",
                              {{clip("idle", true), {0, 0}},
                               {clip("walk_forward", true), {0, 3}},
                               {clip("walk_back", true), {0, -3}},
                               {clip("walk_left", true), {-3, 0}},
                               {clip("walk_right", true), {3, 0}}});
  int jump = c->AddState("Jump", clip("jump", false));
  int fall = c->AddState("Fall", clip("fall", true));
  int sit = c->AddState("Sit", clip("sit", true));
  int tea = c->AddState("Tea", clip("drink_tea", true));
  c->defaultState = move;
  c->AddTransition(move, jump, {{"Jumped", Condition::If}}, 0.1f);
  c->AddTransition(move, fall, {{"FreefAll", Condition::If}}, 0.2f);
  c->AddTransition(jump, fall, {{"FreefAll", Condition::If}}, 0.2f, 0.9f);
  // Jumped must be clear as well as the ground reached. If it were still set on landing, the first
  // transition out of Locomotion would start the jump again.
  c->AddTransition(jump, move, {{"Groundedd", Condition::If}, {"Jumped", Condition::IfNot}}, 0.15f, 0.6f);
  c->AddTransition(fall, move, {{"Groundedd", Condition::If}}, 0.15f);
  // Sitting is entered from Locomotion alone, so a walker in the air has to land before the
  // sitting clip can start.
  c->AddTransition(move, sit, {{"Otur", Condition::If}}, 0.3f);
  c->AddTransition(sit, tea, {{"CayIc", Condition::If}}, 0.3f);
  c->AddTransition(tea, sit, {{"CayIc", Condition::IfNot}}, 0.3f);
  c->AddTransition(sit, move, {{"Otur", Condition::IfNot}}, 0.3f);
  // Clearing Otur leads out of both Sit and Tea, so a walker who stands up with the glass in hand
  // does not depend on CayIc being cleared first.
  c->AddTransition(tea, move, {{"Otur", Condition::IfNot}}, 0.3f);
  return c;
}

// Makes an empty child that serves as an anchor. The position is in the parent's space and the
// rotation is identity, so the point moves and turns with the parent.
Object* Point(World& w, const char* name, Object* parent, Vec3 at) {
  Object* o = w.Create(name, parent);
  o->transform().SetLocalPose(at, Quat(1, 0, 0, 0));
  return o;
}

// Makes a button that also answers to keyboard keys and, if given, pad buttons. It is not placed:
// callers set its anchor and position themselves.
Button* MakeKeyButton(Object* parent, const char* name, const char* label, Vec2 size, std::vector<std::string> keys,
                      std::vector<std::string> pad = {}) {
  Button* b = ui::MakeButton(parent, name, label, size);
  b->keys = std::move(keys);
  b->padButtons = std::move(pad);
  return b;
}

// A stick's round base with its knob, centred in `parent`.
RectTransform* StickBase(Object* parent, const char* name, float size, Object** knobOut) {
  Image* base = ui::MakeImage(parent, name, Color(0.16f, 0.175f, 0.21f, 0.55f), {size, size});
  // Half the size as corner radius turns the square into a circle. The knob follows the same rule:
  // for a base of 220 it is 83.6 across with a radius of 41.8.
  base->cornerRadius = size / 2;
  base->outlineWidth = 3;
  base->outlineColor = Color(1, 1, 1, 0.25f);
  Image* knob = ui::MakeImage(&base->object(), Cat(name, "Knob"), theme::kAccent, {size * 0.38f, size * 0.38f});
  knob->cornerRadius = size * 0.19f;
  knob->raycastTarget = false;
  // Neither the base nor the knob takes touches. They fall through to the larger area around the
  // stick, which carries the joystick component; a base that caught them would cut a hole in that
  // area.
  base->raycastTarget = false;
  if (knobOut) *knobOut = &knob->object();
  return ui::Rt(base);
}

// A chair of the map's content: a trigger round it and a seat anchor on the
// floor under the seat (the sitting clip drops the hips onto the seat).
void MakeChair(World& w, Object& o, NEW_RAVIK_DrivingScene& scene, Button* sit, Button* stand,
               const std::vector<Ref<Object>>& walking) {
  // The content may give a chair no extras at all, so this pointer is tested before the trigger
  // size is read.
  const NodeExtras* x = o.GetComponent<NodeExtras>();
  o.tag = "Chair";
  auto* trigger = o.AddComponent<BoxCollider>();
  float size = 1.6f;
  if (x && x->Has("trigger")) {
    // {"size": [x, y, z]}: the first number is enough for the square triggers the content makes.
    std::string t = x->GetString("trigger");
    // Parses the first number after the bracket: {"size": [1.2, 1, 1.2]} gives 1.2. Without a
    // bracket the default of 1.6 stays.
    if (auto at = t.find('['); at != std::string::npos) size = std::strtof(t.c_str() + at + 1, nullptr);
    // The test is written as a negated range so that NaN, which fails both comparisons, also falls
    // back to 1.6. So do the 0 that strtof returns when no number follows the bracket, and an
    // oversized 12.
    if (!(size > 0.2f && size < 10)) size = 1.6f;
  }
  trigger->SetSize(Vec3(size));
  // Raised by half its size, the box stands on the chair's origin instead of being sunk halfway
  // into the floor: a size of 1.6 spans heights 0 to 1.6.
  trigger->SetCenter({0, size / 2, 0});
  trigger->SetTrigger(true);
  Object* anchor = Point(w, "SitAnchor", &o, {0, 0, 0.05f});
  auto* chair = o.AddComponent<Chair>();
  chair->sitPoint = anchor;
  // All chairs point at the same sit and stand buttons; there is no button per chair.
  chair->oturButton = &sit->object();
  chair->kalkButon = &stand->object();
  // Read once, while the chair is built, so the get-in button must already be stored in the scene.
  // BuildOnFoot sets it before it makes the chairs; in the other order each chair would keep a
  // null here.
  chair->arabayaBin = scene.arabayaBin_Buton.get() ? &scene.arabayaBin_Buton->object() : nullptr;
  chair->Character_mobileScreen = walking;
}

// Collects marked objects depth first, including a chair nested inside another. Gathering is kept
// apart from building because MakeChair adds a seat anchor under the chair, which would change the
// child lists while they are being walked.
void FindChairs(Object& o, std::vector<Object*>& out) {
  if (const NodeExtras* x = o.GetComponent<NodeExtras>(); x && x->GetBool("chair")) out.push_back(&o);
  for (Transform* c : o.transform().children()) FindChairs(c->object(), out);
}

// A small stick: its base image with the knob as its first child.
template <class S>
S* SmallStickAt(Object* parent, const char* name, Vec2 size, Vec2 anchor, Vec2 pivot, Vec2 at, StickKeys keys) {
  Image* base = ui::MakeImage(parent, name, Color(0.16f, 0.175f, 0.21f, 0.55f), size);
  // The shorter side sets the rounding, so a tall stick becomes a capsule: 120 by 300 gets a
  // radius of 60 and a knob of 50.4.
  base->cornerRadius = std::min(size.x, size.y) / 2;
  ui::Rt(base)->Place(anchor, pivot, at, size);
  float k = std::min(size.x, size.y) * 0.42f;
  Image* knob = ui::MakeImage(&base->object(), Cat(name, "Knob"), theme::kAccent, {k, k});
  knob->cornerRadius = k / 2;
  // The knob lets touches through to the base, because the stick component sits on the base and
  // not on the knob.
  knob->raycastTarget = false;
  auto* s = base->object().AddComponent<S>();
  s->keys = std::move(keys);
  return s;
}

// Builds the drone, its control panel and the buttons that launch it. The walker's launch button
// goes into scene.walkControls, so that must be set beforehand; when it is null, only the car's
// button is made.
void BuildDrone(World& w, NEW_RAVIK_DrivingScene& scene, Object& canvas) {
  Object* drone = w.Create("Drone");
  // The lens is a child of this object, so its camera and audio listener stay off together with
  // the drone until it is launched.
  drone->SetActive(false);
  drone->layer = kDroneLayer;
  auto* cc = drone->AddComponent<CharacterController>();
  cc->SetRadius(0.3f);
  cc->SetHeight(0.6f);
  // The controller is centred on the drone's own origin, unlike the walker's, which AttachWalker
  // raises above its feet.
  cc->SetCenter({0, 0, 0});
  Object* lens = w.Create("DroneCamera", drone);
  auto* cam = lens->AddComponent<Camera>();
  cam->fieldOfView = 50;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = kCameraFar;
  lens->AddComponent<AudioListener>();
  auto* body = drone->AddComponent<NEW_RAVIK_CharacterControl>();
  body->playerCamera = cam;
  auto* feed = drone->AddComponent<NEW_RAVIK_MobileInput>();
  feed->fps = body;

  Object* panel = ui::MakeObject(&canvas, "DronePanel", {10, 10});
  ui::Rt(panel)->Stretch();
  panel->SetActive(false);
  // Fully transparent: the image is there to catch drags, and the stick drawn inside it is what
  // the player sees.
  Image* lookArea = ui::MakeImage(panel, "DroneLookArea", Color::Clear(), {10, 10});
  ui::Rt(lookArea)->SetAnchors({0.5f, 0}, {1, 1});
  ui::Rt(lookArea)->anchoredPosition = {0, 0};
  // With the anchors spanning the right half and no extra size, the area follows the panel at any
  // window size.
  ui::Rt(lookArea)->sizeDelta = {0, 0};
  Object* lookKnob = nullptr;
  RectTransform* lookBase = StickBase(&lookArea->object(), "DroneLookBase", 220, &lookKnob);
  lookBase->Place({0.7f, 0.3f}, {0.5f, 0.5f}, {0, 0}, {220, 220});
  auto* look = lookArea->object().AddComponent<VariableJoystick_Drone>();
  look->background = lookBase;
  look->handle = ui::Rt(lookKnob);
  look->joystickType = JoystickType::Floating;
  // The order is keys for left, right, up and down, then the pad's horizontal and vertical axes.
  // An empty entry leaves that direction or axis without a binding.
  look->keys = {{"left"}, {"right"}, {"up"}, {"down"}, "rightx", "righty"};
  feed->lookJoystick = look;
  // The two left sticks stand above the bottom row of buttons (the menu and the map).
  feed->joyStick1 =
      SmallStickAt<JoyStick3>(panel, "DroneMove", {300, 300}, {0, 0}, {0, 0}, {kMargin + 150, kDroneSticksY},
                              {{"a"}, {"d"}, {"w"}, {"s"}, "leftx", "lefty"});
  // A vertical stick: space climbs and left ctrl descends. The sideways keys and the pad axes are
  // left empty, since the other two sticks already use the pad's axes.
  feed->joyStick = SmallStickAt<JoyStick>(panel, "DroneClimb", {120, 300}, {0, 0}, {0, 0}, {kMargin, kDroneSticksY},
                                          {{}, {}, {"space"}, {"left ctrl"}, "", ""});
  // The lens zooms with its own stick.
  auto* zoomStick = SmallStickAt<JoyStick>(panel, "DroneZoom", {120, 300}, {1, 0}, {1, 0}, {-kMargin, kMargin},
                                           {{}, {}, {"="}, {"-"}, "", ""});
  auto* fov = lens->AddComponent<CameraFovController>();
  fov->joystick = zoomStick;
  fov->targetCamera = cam;

  // The callbacks below hold Refs and test them on every click, because the scene and the drone
  // are not owned by the buttons and may be gone before them.
  Ref<NEW_RAVIK_DrivingScene> s = &scene;
  Ref<NEW_RAVIK_CharacterControl> b = body;
  auto button = [&](const char* name, const char* label, float row, std::vector<std::string> keys) {
    Button* x = MakeKeyButton(panel, name, label, {230, 84}, std::move(keys));
    // Rows count down from the top right, 100 apart for buttons 84 high, which leaves 16 between
    // them: row 0 starts 48 below the top edge and row 3 starts 348 below.
    ui::Rt(x)->Place({1, 1}, {1, 1}, {-kMargin, -kMargin - row * 100}, {230, 84});
    return x;
  };
  Button* lock = button("DroneLock", "Arabaya kilitle", 0, {"l"});
  // The label is chosen after the toggle, from the drone's own flag, and names what the next tap
  // will do. Reading the flag back keeps the text right even if the toggle leaves the state
  // unchanged.
  lock->onClick.Connect(lock, [b, lock] {
    auto* d = b.get();
    if (!d) return;
    d->ToggleVehicleLock();
    if (Text* t = lock->object().GetComponentInChildren<Text>())
      t->text = d->isVehicleLockEnabled ? "Serbest uç" : "Arabaya kilitle";
  });
  Button* reset = button("DroneReset", "Arabaya dön", 1, {"r"});
  reset->onClick.Connect(reset, [b] {
    if (auto* d = b.get()) d->ResetDroneToDefault();
  });
  Button* portrait = button("DronePortrait", "Dikey çekim", 2, {"p"});
  portrait->onClick.Connect(portrait, [b] {
    if (auto* d = b.get()) d->ChangeDikCekim();
  });
  // The z key also belongs to both launch buttons, so one key opens and closes the drone. That
  // relies on this panel and the launch buttons not being shown together.
  Button* close = button("DroneClose", "Drone'u kapat", 3, {"z"});
  close->onClick.Connect(close, [s] {
    if (auto* x = s.get()) x->Drone_Kapat();
  });
  scene.drone = drone;
  scene.DroneController = panel;

  // Launching it: from the car's buttons and from the walker's.
  Button* fromCar = MakeKeyButton(&canvas, "DroneButton", "Drone", {220, 84}, {"z"});
  ui::Rt(fromCar)->Place({0.5f, 0}, {0.5f, 0}, {20, 40}, {220, 84});
  Ref<Object> hud = &canvas;
  fromCar->onClick.Connect(fromCar, [s, hud] {
    EndCleanView(hud.get());
    if (auto* x = s.get()) x->Drone_AktifEt();
  });
  // Joins the car HUD list, so that the launch button is handled together with the driving
  // controls that BuildOnFoot finds by name.
  scene.carHud.push_back(&fromCar->object());
  if (Object* walk = scene.walkControls.get()) {
    Button* fromFoot = MakeKeyButton(walk, "WalkerDroneButton", "Drone", {180, 84}, {"z"});
    // Sits 100 below the view button, which BuildOnFoot places 200 under the margin, in the same
    // right-hand column.
    ui::Rt(fromFoot)->Place({1, 1}, {1, 1}, {-kMargin, -kMargin - 300}, {180, 84});
    fromFoot->onClick.Connect(fromFoot, [s] {
      if (auto* x = s.get()) x->Drone_AktifEt_Karakter();
    });
  }
}

}  // namespace

// Gives a car its own walker, as an inactive child, and records it on the car's AllCars_Player. A
// car without that component is left untouched. Content may be null: the walker then has its
// controller and inputs but no sounds and no visible body.
void AttachWalker(World& w, Object& car, ContentFile* content) {
  auto* hub = car.GetComponent<AllCars_Player>();
  if (!hub) return;
  Object* walker = w.Create("Walker", &car);
  walker->SetActive(false);
  walker->layer = kWalkerLayer;
  auto* cc = walker->AddComponent<CharacterController>();
  cc->SetRadius(kWalkerRadius);
  cc->SetHeight(kWalkerHeight);
  // Lifts the controller by the standing height that Chair also defines, so both work from the
  // same figure. Change it in Chair and not here, or sitting and standing will disagree.
  cc->SetCenter({0, Chair::kStandingHeight, 0});
  auto* inputs = walker->AddComponent<KolvoInputs>();
  auto* body = walker->AddComponent<NEW_RAVIK_ONLINE_ThirdPersonController>();
  // Everything but the walker's own layer counts as ground; otherwise the ground check could find
  // the walker's own collider and report it as standing while in the air.
  body->GroundLayers = ~LayerBit(kWalkerLayer);
  Object* tps = Point(w, "kameraPos1", walker, kTpsPoint);
  Object* fps = Point(w, "kameraPos2", walker, kFpsPoint);
  body->kameraPos1 = tps;
  body->kameraPos2 = fps;
  // The walker starts with the shoulder point as its camera target. The inputs get the same two
  // points, so both components must be changed together if a pivot is replaced.
  body->CameraTarget = tps;
  inputs->cameraPos = tps;
  inputs->fps_Pos = fps;
  auto* feet = walker->AddComponent<AudioSource>();
  feet->playOnAwake = false;
  feet->spatialBlend = 1;
  feet->minDistance = 2;
  feet->maxDistance = 30;
  auto* ak = walker->AddComponent<Animator_Kontrol>();
  ak->body = body;
  walker->AddComponent<CharacterSitHandler>();
  if (content) {
    // A footstep missing from the content is left out of the list, so a random or cyclic pick from
    // it cannot meet a null clip.
    for (const char* n : kFootstepClips)
      if (auto clip = content->Sound(n)) body->FootstepAudioClips.push_back(clip);
    body->LandingAudioClip = content->Sound("footstep_land");
    if (auto tpl = content->Template("driver")) {
      if (Object* model = BuildModel(w, tpl, &walker->transform())) {
        model->name = "WalkerBody";
        // The animator sits on the model, one level below the walker. Animator_Kontrol gets it
        // directly, while the tea button finds it by searching the walker's children.
        ak->animator = model->AddComponent<Animator>(WalkerAnimator(*tpl));
      }
    } else {
      Log::Warn("map: no driver template in the content file; the walker has no body");
    }
  }
  hub->FPS_KARAKTER = walker;
  hub->mobileRig = static_cast<Component*>(inputs);
  hub->hasPlayerCamera = true;
  // On the minimap, and marked on screen while the player walks away from it.
  car.AddComponent<NavigatorPlayer>()->onFoot = walker;
  auto* mark = car.AddComponent<WaypointTarget>();
  mark->DisplayName = "Araban";
  mark->ActivateOnStart = false;
}

// Builds the on-foot cameras and controls, then the chairs, then the drone. The order matters: the
// chairs read the get-in button and the drone reads the walking controls, both stored in the scene
// along the way. A null mapObj simply gives no chairs.
void BuildOnFoot(World& w, NEW_RAVIK_DrivingScene& scene, Object& canvas, Object* mapObj) {
  // The walker's cameras: one renders at a time, like the car's.
  auto camera = [&](const char* name, float distance) {
    Object* o = w.Create(name);
    // Both cameras start switched off along with their audio listeners, so neither competes with
    // the car's camera until the player gets out.
    o->SetActive(false);
    auto* c = o->AddComponent<Camera>();
    c->fieldOfView = 60;
    c->nearClipPlane = 0.05f;
    c->farClipPlane = kCameraFar;
    o->AddComponent<AudioListener>();
    auto* rig = o->AddComponent<FollowCamera>();
    rig->distance = distance;
    // The walker's own layer is left out, or its collider would count as an obstacle between the
    // camera and the pivot and pull the camera in.
    rig->obstacles = ~LayerBit(kWalkerLayer);
    return rig;
  };
  FollowCamera* tpsRig = camera("WalkerCamera", kTpsDistance);
  // The same rig serves the first-person view: at distance 0 the camera sits on the pivot itself
  // instead of 3.4 m behind it.
  FollowCamera* fpsRig = camera("WalkerEyes", 0);
  scene.tpsMainCamera = scene.tpscam = &tpsRig->object();
  scene.fpsMainCamera = scene.fpscam = &fpsRig->object();
  auto* side = scene.GetComponent<NEW_RAVIK_OnFootScene>();
  // An on-foot component already on the scene object is reused, so there is one place that holds
  // the cameras, sticks and marker manager.
  if (!side) side = scene.object().AddComponent<NEW_RAVIK_OnFootScene>();
  side->tpsVirtualCamera = tpsRig;
  side->fpsVirtualCamera = fpsRig;

  // These controls are looked up by object name, so the canvas must hold them by now. A name that
  // is not found is skipped without a message: a control renamed elsewhere would quietly drop out
  // of the list until it is renamed here too.
  for (const char* n : {"SpeedPanel", "StartEngine", "GetOut", "CameraButton", "RespawnButton", "BeltButton",
                        "IgnitionKey", "WindowDown", "WindowUp", "DoorToggle", "BootToggle", "ScreenButton"})
    if (Transform* t = canvas.transform().FindDeep(n)) scene.carHud.push_back(&t->object());
  Object* controls = ui::MakeObject(&canvas, "WalkControls", {10, 10});
  ui::Rt(controls)->Stretch();
  controls->SetActive(false);
  scene.walkControls = controls;
  auto* feed = controls->AddComponent<UICanvasControllerInput>();

  // Looking around: a drag anywhere on the right of the screen, the arrows or the right stick.
  Image* lookArea = ui::MakeImage(controls, "LookArea", Color::Clear(), {10, 10});
  ui::Rt(lookArea)->Stretch(960, 0, 0, 0);
  // These anchors and the zeroed offsets below decide the final rectangle: the right half of the
  // parent at any width, starting at 960 on a canvas 1920 wide.
  ui::Rt(lookArea)->SetAnchors({0.5f, 0}, {1, 1});
  ui::Rt(lookArea)->anchoredPosition = {0, 0};
  ui::Rt(lookArea)->sizeDelta = {0, 0};
  Object* lookKnob = nullptr;
  RectTransform* lookBase = StickBase(&lookArea->object(), "LookStickBase", 220, &lookKnob);
  lookBase->Place({0.7f, 0.3f}, {0.5f, 0.5f}, {0, 0}, {220, 220});
  auto* look = lookArea->object().AddComponent<VariableJoystick>();
  look->background = lookBase;
  look->handle = ui::Rt(lookKnob);
  look->joystickType = JoystickType::Floating;
  look->keys = {{"left"}, {"right"}, {"up"}, {"down"}, "rightx", "righty"};
  feed->lookJoy = look;
  feed->isLook = true;

  // Walking: the stick bottom left, WASD or the left stick.
  auto walkStick = [&](const char* name) {
    // An invisible box slightly larger than the drawn base takes the touches, so a thumb landing
    // just outside the circle still moves the stick.
    Image* box = ui::MakeImage(controls, name, Color::Clear(), {320, 320});
    ui::Rt(box)->Place({0, 0}, {0, 0}, {kMargin, kMargin}, {320, 320});
    Object* knob = nullptr;
    RectTransform* base = StickBase(&box->object(), Cat(name, "Base").c_str(), 300, &knob);
    (void)base;
    auto* s = box->object().AddComponent<UIVirtualJoystick>();
    s->containerRect = ui::Rt(box);
    s->handleRect = ui::Rt(knob);
    // The knob is 114 across, so a travel of 90 plus its radius of 57 reaches 147 and stays inside
    // the base's radius of 150. Resize the base and this range together.
    s->joystickRange = 90;
    s->keys = {{"a"}, {"d"}, {"w"}, {"s"}, "leftx", "lefty"};
    Ref<UICanvasControllerInput> f = feed;
    s->joystickOutputEvent.Connect(s, [f](Vec2 v) {
      if (auto* x = f.get()) x->VirtualMoveInput(v);
    });
    return s;
  };
  UIVirtualJoystick* walk = walkStick("WalkStick");
  side->Tps_Joystick = walk;
  side->Fps_Joystick = walk;  // one stick serves both views

  Button* jump = MakeKeyButton(controls, "JumpButton", "Zıpla", {180, 100}, {"space"}, {"a"});
  ui::Rt(jump)->Place({1, 0}, {1, 0}, {-kMargin, kMargin}, {180, 100});
  Ref<UICanvasControllerInput> f = feed;
  // Press and release are sent separately, so the input stays true for as long as the button is
  // held; a click would report one moment only. Sprint works the same way.
  jump->onPointerDown.Connect(jump, [f] {
    if (auto* x = f.get()) x->VirtualJumpInput(true);
  });
  jump->onPointerUp.Connect(jump, [f] {
    if (auto* x = f.get()) x->VirtualJumpInput(false);
  });
  Button* sprint = MakeKeyButton(controls, "SprintButton", "Koş", {180, 100}, {"left shift"}, {"leftshoulder"});
  ui::Rt(sprint)->Place({1, 0}, {1, 0}, {-kMargin - 200, kMargin}, {180, 100});
  sprint->onPointerDown.Connect(sprint, [f] {
    if (auto* x = f.get()) x->VirtualSprintInput(true);
  });
  sprint->onPointerUp.Connect(sprint, [f] {
    if (auto* x = f.get()) x->VirtualSprintInput(false);
  });

  Ref<NEW_RAVIK_DrivingScene> s = &scene;
  Button* getIn = MakeKeyButton(controls, "GetIn", "Arabaya bin", {250, 84}, {"g"}, {"y"});
  ui::Rt(getIn)->Place({0, 1}, {0, 1}, {kMargin, -kMargin - 100}, {250, 84});
  getIn->onClick.Connect(getIn, [s] {
    if (auto* x = s.get()) x->arabaya_bin();
  });
  scene.arabayaBin_Buton = getIn;
  Button* view = MakeKeyButton(controls, "ViewButton", "Göz", {180, 84}, {"v"});
  ui::Rt(view)->Place({1, 1}, {1, 1}, {-kMargin, -kMargin - 200}, {180, 84});
  // The current view is read before switching, since the switch changes the very state being
  // tested. From the shoulder view, eyes is false: the view moves to the eyes and the label
  // becomes "Omuz" (shoulder). The next tap goes back and restores "Göz" (eye). The label names
  // the view to come.
  view->onClick.Connect(view, [s, view] {
    auto* x = s.get();
    if (!x) return;
    bool eyes = x->fpscam.get() && x->fpscam->activeSelf();
    eyes ? x->TPS_kameraDegis() : x->kameraDegis();
    if (Text* t = view->object().GetComponentInChildren<Text>()) t->text = eyes ? "Göz" : "Omuz";
  });
  Button* roll = MakeKeyButton(controls, "PortraitButton", "Dikey", {180, 84}, {"p"});
  ui::Rt(roll)->Place({1, 1}, {1, 1}, {-kMargin - 200, -kMargin - 200}, {180, 84});
  roll->onClick.Connect(roll, [s] {
    if (auto* x = s.get()) x->SetFPS_Cam_90();
  });

  // Chairs: sit, stand, drink tea.
  Button* sit = MakeKeyButton(&canvas, "SitButton", "Otur", {220, 96}, {"e"}, {"x"});
  ui::Rt(sit)->Place({0.5f, 0}, {0.5f, 0}, {0, 200}, {220, 96});
  sit->object().SetActive(false);
  Button* stand = MakeKeyButton(&canvas, "StandButton", "Kalk", {220, 96}, {"e"}, {"x"});
  // Stand and tea sit side by side: their centres are 260 apart and each is 220 wide, which leaves
  // 40 between them. Stand has the same key and pad button as sit, so the two must not be shown at
  // once.
  ui::Rt(stand)->Place({0.5f, 0}, {0.5f, 0}, {-130, 200}, {220, 96});
  stand->object().SetActive(false);
  Button* tea = MakeKeyButton(&canvas, "TeaButton", "Çay iç", {220, 96}, {"t"}, {"b"});
  ui::Rt(tea)->Place({0.5f, 0}, {0.5f, 0}, {130, 200}, {220, 96});
  tea->object().SetActive(false);
  // A tap lifts the glass, the next puts it down.
  tea->onClick.Connect(tea, [s] {
    // The button keeps no state of its own: it asks the walker's animator whether the glass is up
    // and sends the opposite. With no animator to ask, it sends 1. The search includes inactive
    // children.
    auto* x = s.get();
    Object* walker = x ? x->FPS_Player.get() : nullptr;
    Animator* a = walker ? walker->GetComponentInChildren<Animator>(true) : nullptr;
    if (x) x->CayIcButton(a && a->GetBool("CayIc") ? 0 : 1);
  });
  scene.cayIc_buton = &tea->object();

  // The controls handed to every chair as the walking set. The get-in button is not among them,
  // because a chair holds it in a field of its own.
  std::vector<Ref<Object>> walking = {&walk->object(), &jump->object(), &sprint->object(), &view->object(),
                                      &roll->object()};
  std::vector<Object*> chairs;
  if (mapObj) FindChairs(*mapObj, chairs);
  for (Object* c : chairs) MakeChair(w, *c, scene, sit, stand, walking);
  Log::Info(Cat("map: ", chairs.size(), " chairs to sit on"));
  // Comes last because the drone's on-foot launch button is created inside scene.walkControls.
  BuildDrone(w, scene, canvas);
}

}  // namespace ravik::map

namespace ravik::map {

// Adds the zoom and cockpit camera components to the scene object and builds the panel that
// adjusts the cockpit view. The panel and its opening button both start hidden; the scene is given
// both so it can tie them to the cockpit view.
void BuildCameraControls(World&, NEW_RAVIK_DrivingScene& scene, Object& canvas, Object& sceneObj, Zelto_Camera& cam,
                         Zelto_SceneManager& sm) {
  auto* zoom = sceneObj.AddComponent<CameraZoomScene>();
  zoom->zelto_Camera = &cam;
  // Keeps the zoom in step with the car in use: it is told of each vehicle change instead of
  // holding on to the first car.
  sm.OnVehicleChanged.Connect(zoom, &CameraZoomScene::OnVehicleChanged);
  auto* hood = sceneObj.AddComponent<Car_FPS_CamController>();
  hood->zeltoCam = &cam;

  // In the cockpit: a button opens the two sticks that move the view and change its angle.
  Object* panel = ui::MakePanel(&canvas, "HoodPanel", {560, 420});
  ui::Rt(panel)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {560, 420});
  panel->SetActive(false);
  Text* title = ui::MakeText(panel, "HoodTitle", "Kamera konumu ve açısı", 30);
  ui::Rt(title)->Place({0, 1}, {0, 1}, {28, -22}, {380, 56});
  Image* moveBase = ui::MakeImage(panel, "HoodMoveStick", Color(0.16f, 0.175f, 0.21f, 0.9f), {240, 240});
  moveBase->cornerRadius = 120;
  ui::Rt(moveBase)->Place({0, 0}, {0, 0}, {40, 90}, {240, 240});
  Image* moveKnob = ui::MakeImage(&moveBase->object(), "HoodMoveKnob", theme::kAccent, {90, 90});
  moveKnob->cornerRadius = 45;
  moveKnob->raycastTarget = false;
  auto* move = moveBase->object().AddComponent<Zelto_UIJoystick>();
  move->backgroundSprite = ui::Rt(moveBase);
  move->handleSprite = ui::Rt(moveKnob);
  move->hoodCam = hood;
  move->keys = {{"j"}, {"l"}, {"i"}, {"k"}, "", ""};
  Image* track = ui::MakeImage(panel, "HoodFovTrack", Color(0.16f, 0.175f, 0.21f, 0.9f), {90, 240});
  track->cornerRadius = 45;
  // The reverse of the stick beside it: here the joystick component is on the knob, so the knob
  // takes the drag and the track lets touches through.
  track->raycastTarget = false;
  ui::Rt(track)->Place({1, 0}, {1, 0}, {-60, 90}, {90, 240});
  Image* fovKnob = ui::MakeImage(&track->object(), "HoodFovStick", theme::kAccent, {84, 84});
  fovKnob->cornerRadius = 42;
  auto* fov = fovKnob->object().AddComponent<VerticalJoystick>();
  fov->maxDragDistance = 100;
  fov->keys = {{}, {}, {"u"}, {"o"}, "", ""};
  Text* hint = ui::MakeText(panel, "HoodHint", "Konum                 Açı", 24, Text::HAlign::Center);
  hint->color = theme::kMutedText;
  ui::Rt(hint)->Place({0.5f, 0}, {0.5f, 0}, {0, 40}, {520, 40});

  Button* adjust = MakeKeyButton(&canvas, "HoodAdjust", "Kamerayı ayarla", {220, 84}, {"f2"});
  ui::Rt(adjust)->Place({0.5f, 0}, {0.5f, 0}, {250, 40}, {220, 84});
  adjust->object().SetActive(false);
  Ref<Object> p = panel;
  // Toggles on the panel's actual state, so it stays correct when the panel was closed by the done
  // button or in some other way.
  adjust->onClick.Connect(adjust, [p] {
    if (Object* x = p.get()) x->SetActive(!x->activeSelf());
  });
  Button* done = MakeKeyButton(panel, "HoodDone", "Tamam", {140, 60}, {"return"});
  ui::Rt(done)->Place({1, 1}, {1, 1}, {-16, -16}, {140, 60});
  done->onClick.Connect(done, [p] {
    if (Object* x = p.get()) x->SetActive(false);
  });
  scene.kameraAyarla_Buton = &adjust->object();
  // Leaving the cockpit closes the panel with the button.
  scene.cockpitOnly = {panel};
}

}  // namespace ravik::map

namespace ravik::map {

namespace {

// A map-picture surface that hands drags and the wheel to the scene's map.
class MapDragSurface : public Component, public PointerHandler {
 public:
  // The map is looked up anew on each event instead of being stored. The surface can therefore be
  // created before the map, as BuildNavigation does, and input is dropped while there is no map.
  bool HandlesDrag() const override { return true; }
  void OnDrag(const PointerEvent& e) override {
    if (Map* m = Map::sceneInstance.get()) m->OnDrag(e);
  }
  bool HandlesScroll() const override { return true; }
  void OnScroll(float notches, Vec2 at) override {
    if (Map* m = Map::sceneInstance.get()) m->OnScroll(notches, at);
  }
  void OnPointerClick(const PointerEvent& e) override {
    if (Map* m = Map::sceneInstance.get()) m->OnPointerClick(e);
  }
};

// Markers off screen sit on a border inset from the screen's edges by this share
// of its height, inside the ring of HUD controls that would cover them.
constexpr float kMarkerInset = 0.3f;

// Keeps the markers' border clear of the HUD whatever the window's size.
class MarkerInset : public Component {
 public:
  Ref<WaypointUIManager> manager;
  // Recomputed every frame, so a resized window is followed at once: a camera 1080 pixels high
  // gives a margin of 324. Until the manager has a camera and settings, nothing is written.
  void Update() override {
    WaypointUIManager* m = manager.get();
    Camera* cam = m ? m->_cachedWaypointCamera.get() : nullptr;
    if (cam && m->settings) m->settings->ScreenEdgeMargin = kMarkerInset * float(cam->pixelHeight());
  }
};

// The centre lines of the map's roads, as the content marks them.
std::vector<RoadLine> MapRoads(Object* mapObj) {
  // Yields an empty list when the map or its "roads" node is missing. Children without the road
  // mark or with unusable data are skipped one by one, so a bad entry does not cost the others.
  std::vector<RoadLine> roads;
  Transform* node = mapObj ? mapObj->transform().FindDeep("roads") : nullptr;
  if (!node) return roads;
  for (Transform* t : node->children()) {
    auto* x = t->object().GetComponent<NodeExtras>();
    if (!x || !x->GetBool("road")) continue;
    // Exceptions are turned off, so malformed text gives a discarded value; that is not an object,
    // and the next test skips it.
    nlohmann::json j = nlohmann::json::parse(x->json, nullptr, false);
    if (!j.is_object() || !j.contains("line") || !j["line"].is_array()) continue;
    RoadLine r;
    const auto& line = j["line"];
    // The line is a flat list of coordinate pairs: [0, 0, 10, 0, 10, 20] becomes three points.
    // Testing i + 1 ignores an odd number left at the end, and a pair with a non-number is dropped
    // on its own.
    for (size_t i = 0; i + 1 < line.size(); i += 2)
      if (line[i].is_number() && line[i + 1].is_number())
        r.points.push_back({line[i].get<float>(), line[i + 1].get<float>()});
    r.loop = j.value("loop", false);
    // One point cannot form a stretch of road, so shorter lines are left out before the graph is
    // built.
    if (r.points.size() >= 2) roads.push_back(std::move(r));
  }
  return roads;
}

}  // namespace

// Builds the screen markers, the minimap and the route lines. The scene's camera and its on-foot
// component should exist by now: each is looked up once here, and the link is left out if it is
// missing. A null content gives a minimap without a picture, and a null mapObj gives one without
// roads.
void BuildNavigation(World& w, NEW_RAVIK_DrivingScene& scene, Object& canvas, ContentFile* content,
                     const std::string& mapName, Object* mapObj, int family) {
  // Screen markers, under the HUD.
  Object* markerCanvas = ui::MakeCanvas(w, "MarkerCanvas", -1);
  Object* layer = ui::MakeObject(markerCanvas, "Markers", {10, 10});
  ui::Rt(layer)->Stretch();
  // Two templates: other players in the accent colour, a mission's drop-off in
  // the green of its column.
  auto makeMarker = [layer](const char* name, const char* label, Color colour, MarkerTypes type) {
    Object* marker = ui::MakeObject(layer, name, {60, 60});
    marker->SetActive(false);  // a template: its copies wake
    // Anchored to the layer's lower left corner with a centred pivot, so a marker's position is
    // the point of its centre measured from that corner.
    ui::Rt(marker)->Place({0, 0}, {0.5f, 0.5f}, {0, 0}, {60, 60});
    Image* icon = ui::MakeImage(marker, "MarkerIcon", Color::Clear(), {60, 60});
    icon->raycastTarget = false;
    Text* arrow = ui::MakeIcon(&icon->object(), "MarkerArrow", "navigation", 54);
    arrow->color = colour;
    arrow->shadowColor = Color(0, 0, 0, 0.6f);
    Text* distance = ui::MakeText(marker, label, "", 24, Text::HAlign::Center);
    ui::Rt(distance)->Place({0.5f, 0}, {0.5f, 1}, {0, -2}, {160, 34});
    distance->shadowColor = Color(0, 0, 0, 0.7f);
    auto* mui = marker->AddComponent<WaypointMarkerUI>();
    mui->markerIcon = icon;
    mui->distanceTextElement = distance;
    mui->markerType = type;
    return marker;
  };
  Object* marker = makeMarker("WaypointMarker", "MarkerDistance", theme::kAccent, MarkerTypes::onlineMarker);
  Object* missionMarker =
      makeMarker("MissionMarker", "MissionDistance", Color(0.2f, 0.95f, 0.45f), MarkerTypes::gorevMarker);
  // Shared and not copied: MarkerInset changes the edge margin through the manager's pointer, and
  // the manager sees it in the same object.
  auto settings = std::make_shared<WaypointSettings>();
  settings->MarkerPrefab = marker;
  settings->MakerGorevPrefab = missionMarker;
  settings->DisplayDistanceText = true;
  Object* host = w.Create("Waypoints");
  // Held inactive until the settings, canvas and camera are assigned, so the manager does not wake
  // half configured. The minimap's host below is treated the same way.
  host->SetActive(false);
  auto* manager = host->AddComponent<WaypointUIManager>();
  manager->settings = settings;
  manager->markerParentCanvas = ui::Rt(layer);
  if (Object* cam = scene.Zelto_Cam.get()) manager->ChangeCamera(cam->GetComponent<Camera>());
  host->AddComponent<MarkerInset>()->manager = manager;
  host->SetActive(true);
  if (auto* side = scene.GetComponent<NEW_RAVIK_OnFootScene>()) side->waypointManager = manager;

  // The minimap: a window in the bottom-right corner, or the whole map.
  Object* root = ui::MakeObject(&canvas, "MinimapRoot", {10, 10});
  ui::Rt(root)->Stretch();
  Image* window = ui::MakeImage(root, "MinimapWindow", Color(0.04f, 0.05f, 0.07f, 0.92f), {300, 200});
  window->cornerRadius = 12;
  window->outlineWidth = 2;
  window->outlineColor = Color(1, 1, 1, 0.2f);
  // Clips the map, 1024 across, to the window; without it the picture would spill over the HUD.
  window->object().AddComponent<RectMask>();
  window->object().AddComponent<MapDragSurface>();
  Object* container = ui::MakeObject(&window->object(), "MinimapContainer", {1024, 1024});
  Object* mapRt = ui::MakeObject(container, "MinimapMap", {1024, 1024});
  Image* picture = ui::MakeImage(mapRt, "MinimapImage", Color::White(), {1024, 1024});
  // Lets drags pass through to the window behind it, where MapDragSurface receives them.
  picture->raycastTarget = false;
  // Sized to the picture by the map itself, centred on its rectangle.
  ui::Rt(picture)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1024, 1024});
  // The route's line and its destination, over the picture and under the players' icons.
  Object* routeLayer = ui::MakeObject(mapRt, "MinimapRoute", {10, 10});
  ui::Rt(routeLayer)->Stretch();
  Image* target = ui::MakeImage(routeLayer, "MinimapTarget", Color::Clear(), {44, 44});
  target->raycastTarget = false;
  // The pivot lies a tenth of the way up, 4.4 units for this size, so the foot of the pin and not
  // its middle marks the destination.
  ui::Rt(target)->pivot = {0.5f, 0.1f};
  Text* pin = ui::MakeIcon(&target->object(), "MinimapTargetPin", "place", 44);
  pin->color = Color(1, 0.35f, 0.2f, 1);
  pin->shadowColor = Color(0, 0, 0, 0.6f);
  target->object().SetActive(false);
  Image* dot = ui::MakeImage(root, "MinimapIcon", Color::White(), {30, 30});
  dot->cornerRadius = 15;
  dot->outlineWidth = 3;
  dot->outlineColor = Color(0.05f, 0.05f, 0.05f, 0.9f);
  dot->raycastTarget = false;
  Text* heading = ui::MakeIcon(&dot->object(), "MinimapIconArrow", "navigation", 22);
  heading->color = Color(0.05f, 0.05f, 0.05f, 1);
  // This dot is the template for the icons on the map, so it stays hidden itself.
  dot->object().SetActive(false);
  Button* expand = MakeKeyButton(&window->object(), "MinimapExpand", "Büyüt", {120, 56}, {"y"});
  ui::Rt(expand)->Place({1, 1}, {1, 1}, {-8, -8}, {120, 56});

  // The window sits top left, under the get-out and get-in buttons, clear of the sticks and pedals.
  Object* placeholder = ui::MakeObject(root, "MinimapPlace", {300, 200});
  // The get-in button starts 148 below the top and is 84 high, so it ends at 232; starting at 248
  // leaves 16 between the two.
  ui::Rt(placeholder)->Place({0, 1}, {0, 1}, {kMargin, -kMargin - 200}, {300, 200});

  Object* mapHost = w.Create("Minimap");
  mapHost->SetActive(false);
  auto* map = mapHost->AddComponent<Map>();
  map->selfObject = root;
  map->maskTransform = ui::Rt(window);
  map->mapContainerTransform = ui::Rt(container);
  map->mapTransform = ui::Rt(mapRt);
  map->mapImage = picture;
  map->navigatorPlaceholder = ui::Rt(placeholder);
  map->storage.iconTemplate = &dot->object();
  map->storage.navigatorZoom = 1;
  LevelMapSettings level;
  if (content) level.mapSprite = content->Picture("map_" + mapName);
  float half = 480;
  if (mapObj)
    if (const NodeExtras* x = mapObj->GetComponent<NodeExtras>()) half = x->GetFloat("halfSize", half);
  // The map is a square centred on the world's origin, and half is half its side. With 480, it
  // starts at (-480, -480) and measures 960 by 960, which puts the origin in the middle of the
  // picture. The map's own halfSize replaces the default and has to match the area the picture
  // covers.
  level.baseOffset = {-half, -half};
  level.realMapScale = {2 * half, 2 * half};
  if (!level.mapSprite) Log::Warn(Cat("map: no picture map_", mapName, " for the minimap"));
  (family == 1 ? map->levelMapSettings2 : map->levelMapSettings) = level;
  map->targetIconOnMap = ui::Rt(target);
  // Route lines along the roads to a point tapped on the full map.
  auto* route = mapHost->AddComponent<RouteNavigator>();
  route->map = map;
  route->roads = RoadGraph::FromRoads(MapRoads(mapObj));
  Log::Info(Cat("map: ", route->roads.pointCount(), " road points for the route lines"));
  route->layer = ui::Rt(routeLayer);
  route->targetIcon = ui::Rt(target);
  // The navigator points to the map, and the map calls back through the three hooks below.
  // Capturing a Ref lets a hook do nothing once the navigator is gone. They are set before the
  // host is activated, so no early call is missed.
  Ref<RouteNavigator> routeRef = route;
  map->navigatorLocalPlayer = [routeRef](Object* p) {
    if (RouteNavigator* r = routeRef.get()) r->SetLocalPlayer(p);
  };
  map->navigatorMapMoved = [routeRef] {
    if (RouteNavigator* r = routeRef.get()) r->MapMoved();
  };
  map->navigatorDestination = [routeRef](Vec3 at) {
    if (RouteNavigator* r = routeRef.get()) r->SetDestination(at);
  };
  mapHost->SetActive(true);

  Ref<Map> m = map;
  // ShowAsMap switches between the corner window and the full map. The label is read from the mode
  // afterwards: "Büyüt" (enlarge) in the window, "Küçült" (shrink) on the full map.
  expand->onClick.Connect(expand, [m, expand] {
    Map* x = m.get();
    if (!x) return;
    x->ShowAsMap();
    if (Text* t = expand->object().GetComponentInChildren<Text>()) t->text = x->workAsNavigator ? "Büyüt" : "Küçült";
  });
  Button* toggle = MakeKeyButton(&canvas, "MinimapButton", "Harita", {220, 84}, {"f"});
  ui::Rt(toggle)->Place({0.5f, 0}, {0.5f, 0}, {-210, 40}, {220, 84});
  // From the full map two steps are needed: return to window mode and reset the label, then let
  // ShowAsNavigator hide it. Without the first step the map would still be in full mode when next
  // shown. From the window or from hidden, ShowAsNavigator alone is called.
  toggle->onClick.Connect(toggle, [m, expand] {
    Map* x = m.get();
    if (!x) return;
    Object* shown = x->selfObject.get();
    if (shown && shown->activeSelf() && !x->workAsNavigator) {  // from the full map straight to hidden
      x->ShowAsMap();
      if (Text* t = expand->object().GetComponentInChildren<Text>()) t->text = "Büyüt";
    }
    x->ShowAsNavigator();
  });
}

}  // namespace ravik::map
