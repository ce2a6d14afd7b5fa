/*
 * Turns the map's mission nodes into playable jobs. BuildMissions puts the balance and the
 * progress buttons on screen first, then groups the children of the "missions" node by their
 * "mission" string and gives the points of each kind a shape, a trigger box and a job component.
 * The small helpers above it build the looks and triggers. The points of one kind share one set of
 * panels, taken from a single MissionPanels value. Drop-offs are set up before taxi pickups,
 * because each pickup takes the finished list of them.
 */
#include <map>
#include <string>
#include <vector>

#include "engine/assets/model_objects.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/ui/widgets.hpp"
#include "game/flow/driving_scene.hpp"
#include "game/world/minimap.hpp"
#include "game/world/on_foot_scene.hpp"
#include "engine/render/camera.hpp"
#include "game/world/waypoints.hpp"
#include "game/common/wallets.hpp"
#include "game/missions/daily_missions.hpp"
#include "game/missions/map_jobs.hpp"
#include "game/missions/mission_common.hpp"
#include "game/missions/taxi_contract.hpp"
#include "game/missions/taxi_missions.hpp"
#include "scenes/missions/mission_panels.hpp"
#include "scenes/missions/missions.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik::missions {

namespace {

// The look of each kind of point: a glowing column the player drives into.
constexpr Color kTaxiColour{1.0f, 0.78f, 0.1f, 0.3f};
constexpr Color kDropColour{0.2f, 0.95f, 0.45f, 0.3f};
constexpr Color kCargoColour{0.3f, 0.6f, 1.0f, 0.3f};
constexpr Color kContractColour{1.0f, 0.45f, 0.1f, 0.3f};
// Alpha is 1 because the bay is painted through Solid, which leaves the blend mode alone; the
// colours above go through Glow, where 0.3 makes them see-through.
constexpr Color kBayColour{0.85f, 0.88f, 0.92f, 1};
constexpr float kColumnRadius = 2.6f, kColumnHeight = 3.2f;
constexpr float kGiftAmount = 500;
constexpr float kTrapAmount = 250, kTrapSpeed = 100;
constexpr float kGroundBelowPoint = -0.17f;  // points stand 0.2 m above the ground

// Double-sided, so the column's wall still shows from the inside once the car has driven in. Each
// call makes a new material, so changing one point's glow does not tint another's.
std::shared_ptr<Material> Glow(Color c) {
  auto m = Material::Create("Emissive");
  m->SetColor("_BaseColor", c);
  m->blend = BlendMode::Transparent;
  m->doubleSided = true;
  return m;
}

std::shared_ptr<Material> Solid(Color c, float smooth = 0.5f) {
  auto m = Material::Create("Standard");
  m->SetColor("_BaseColor", c);
  m->SetFloat("_Smoothness", smooth);
  return m;
}

// The mesh data is taken by value and moved on, so callers pass a freshly built primitive. The
// renderer is returned for later changes, as BayLook makes.
MeshRenderer* Draw(Object* o, MeshData d, std::shared_ptr<Material> m, bool shadows = false) {
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Create(std::move(d));
  r->sharedMaterials = {std::move(m)};
  r->castShadows = shadows ? ShadowCasting::On : ShadowCasting::Off;
  return r;
}

// The position is relative to the parent, so a part follows its point and disappears with it when
// the point is switched off.
Object* Part(Object* parent, const std::string& name, Vec3 at) {
  Object* o = parent->world().Create(name, parent);
  o->transform().SetLocalPosition(at);
  return o;
}

// Callers pass the point itself, the same object that gets the job component, not one of its look
// parts. As a trigger the box reports overlaps without stopping the car.
void Trigger(Object* o, Vec3 size, Vec3 centre) {
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetCenter(centre);
  box->SetTrigger(true);
}

// The look is placed by its centre: -0.17 + 3.2 / 2 = 1.43, so the column stands on the ground and
// reaches 3.03 above the point. The ring is a flat disc, 0.25 wider than the column and far less
// transparent, which marks the footprint on the road.
void Column(Object* point, Color c) {
  Object* look = Part(point, point->name + "_look", {0, kGroundBelowPoint + kColumnHeight / 2, 0});
  Draw(look, Primitives::Cylinder(kColumnRadius, kColumnHeight, 32), Glow(c));
  Object* ring = Part(point, point->name + "_ring", {0, kGroundBelowPoint + 0.03f, 0});
  Draw(ring, Primitives::Cylinder(kColumnRadius + 0.25f, 0.04f, 32), Glow(Color(c.r, c.g, c.b, 0.85f)));
  // The trigger is a square box around a round column: 5.2 by 5.2 on the ground, so its corners
  // reach past the glow, and from -0.5 to 3.5 in height.
  Trigger(point, {kColumnRadius * 2, 4, kColumnRadius * 2}, {0, 1.5f, 0});
}

// The trap's trigger is a strip 12 wide and only 2 deep, so a car is caught while passing the post
// at a distance; the gift box has to be driven into, with a 2.4 cube around a 0.8 box.
void GiftLook(Object* point, bool trap) {
  if (trap) {
    // A speed camera on a post beside the road.
    Object* post = Part(point, "trap_post", {0, 1.2f, 0});
    Draw(post, Primitives::Cylinder(0.08f, 3.2f, 12), Solid(Color(0.3f, 0.32f, 0.36f), 0.6f), true);
    Object* cam = Part(point, "trap_camera", {0, 2.7f, 0});
    Draw(cam, Primitives::RoundedBox({0.5f, 0.35f, 0.6f}, 0.06f), Solid(Color(0.95f, 0.75f, 0.1f), 0.7f), true);
    Trigger(point, {12, 4, 2}, {0, 1.2f, 0});
    return;
  }
  Object* box = Part(point, "gift_box", {0, 0, 0});
  Draw(box, Primitives::RoundedBox({0.8f, 0.8f, 0.8f}, 0.05f), Solid(Color(0.85f, 0.08f, 0.12f), 0.7f), true);
  // Both ribbons share this material. At 0.84 against the box's 0.8 they stand out by 0.02 on each
  // side, which keeps their faces from flickering against the box.
  auto ribbon = Solid(Color(1, 0.82f, 0.2f), 0.8f);
  Draw(Part(point, "gift_ribbon_x", {0, 0, 0}), Primitives::Box({0.84f, 0.84f, 0.16f}), ribbon);
  Draw(Part(point, "gift_ribbon_z", {0, 0, 0}), Primitives::Box({0.16f, 0.84f, 0.84f}), ribbon);
  Trigger(point, {2.4f, 2.4f, 2.4f}, {0, 0, 0});
}

// The trigger is as wide as the distance between the posts, 17 from -8.5 to 8.5, so driving around
// the gate does not count. It ends at 3.8, below the beam, whose underside is at 5.2 - 0.35 =
// 4.85.
void GateLook(Object* point) {
  auto metal = Solid(Color(0.75f, 0.77f, 0.8f), 0.7f);
  for (float x : {-8.5f, 8.5f})
    Draw(Part(point, "gate_post", {x, 2.5f, 0}), Primitives::Cylinder(0.25f, 5.4f, 16), metal, true);
  Object* beam = Part(point, "gate_beam", {0, 5.2f, 0});
  Draw(beam, Primitives::Box({17.4f, 0.7f, 0.5f}), Glow(Color(1, 0.35f, 0.1f, 0.9f)));
  Trigger(point, {17, 4, 1.5f}, {0, 1.8f, 0});
}

// Returns the renderer because the parking job keeps it as its spot. The material is made per
// call, so a change through one bay's renderer stays with that bay.
MeshRenderer* BayLook(Object* point) {
  // Lifted 0.01 above the ground so that the paint and the road do not fight for the same depth.
  Object* bay = Part(point, "bay_paint", {0, kGroundBelowPoint + 0.01f, 0});
  MeshRenderer* r = Draw(bay, Primitives::Quad({3.2f, 6.0f}), Solid(kBayColour, 0.2f));
  r->receiveShadows = true;
  // The car counts as parked once its body covers the bay's middle.
  Trigger(point, {1.2f, 2, 1.6f}, {0, 0.8f, 0});
  return r;
}

// The full map covers the screen: the balance and the mission buttons step
// aside while it is open, and come back with the small window.
class ClearOfFullMap : public Component {
 public:
  std::vector<Ref<Object>> row;
  // Acts only when the state changes, so between changes other code may show or hide the row
  // without being overruled every frame. With no map in the scene `full` is false, and a hidden
  // row comes back.
  void Update() override {
    Map* m = Map::sceneInstance.get();
    Object* shown = m ? m->selfObject.get() : nullptr;
    bool full = shown && shown->activeInHierarchy() && !m->workAsNavigator;
    if (full == hidden_) return;
    hidden_ = full;
    for (auto& o : row) SetShown(o, !full);
  }

 private:
  // Starts as false to match a row that is visible at first; otherwise the first change would be
  // missed.
  bool hidden_ = false;
};

// The taxi jobs' markers are the scene's own screen markers.
GorevMarkers SceneMarkers(NEW_RAVIK_DrivingScene& scene) {
  // Without an on-foot scene or a manager the result is an empty GorevMarkers, with none of its
  // functions set.
  auto* side = scene.GetComponent<NEW_RAVIK_OnFootScene>();
  Ref<WaypointUIManager> manager = side ? side->waypointManager.get() : nullptr;
  if (!manager.get()) return {};
  GorevMarkers m;
  // Each function looks the manager up again when called and does nothing if it is gone, since the
  // markers are kept by the pickups and may be called long after this returns.
  m.InitializeGorevPool = [manager] {
    if (WaypointUIManager* x = manager.get()) x->InitializeGorevPool();
  };
  m.FindAndRegisterInitialTargets = [manager] {
    if (WaypointUIManager* x = manager.get()) x->FindAndRegisterInitialTargets();
  };
  m.Reset = [manager] {
    if (WaypointUIManager* x = manager.get()) x->ResetManager();
  };
  m.SetActivateOnStart = [](Object& target, bool on) {
    if (auto* t = target.GetComponent<WaypointTarget>()) t->ActivateOnStart = on;
  };
  return m;
}

}  // namespace

std::vector<EscapeClose> BuildMissions(World& w, Object* mapObj, const char* name, NEW_RAVIK_DrivingScene& scene,
                                       Zelto_SceneManager& sm, const MissionServices& services) {
  MissionPanels ui = BuildMissionPanels(w);

  // The balance of this scene, shown beside the speed.
  Object* moneyObj = w.Create("LevelManager");
  // This object stays outside the canvas and also carries ClearOfFullMap, so that component is not
  // switched off with the widgets it hides and can bring them back.
  auto* money = moneyObj->AddComponent<NEW_RAVIK_LevelManager>();
  money->lvlText = ui.money;
  // The scene's two balance texts: the HUD's and the taxi panel's.
  scene.lvlText = {ui.money, ui.taxiBalance};
  scene.showInterstitialAd = services.showInterstitialAd;

  // The daily missions and the levels, opened from the left column.
  ProgressPanels progress = BuildProgressPanels(w, ui.canvas);
  Ref<GunlukGorev_Manager> dailyRef = progress.daily;
  // Looked up at each call, not once: the manager built here is preferred, and the current
  // instance stands in when that one is gone.
  auto dailyNow = [dailyRef] { return dailyRef.get() ? dailyRef.get() : GunlukGorev_Manager::Instance.get(); };
  // A row under the dashboard's right-hand switches, level with the balance.
  constexpr Vec2 kSide{234, 64};
  Button* dailyButton = ui::MakeButton(ui.bar, "DailyButton", "Görevler", kSide);
  ui::Rt(dailyButton)->Place({0.5f, 1}, {0, 1}, {162, -176}, kSide);
  Button* levelButton = ui::MakeButton(ui.bar, "LevelButton", "Seviye", kSide);
  // The first button covers x from 162 to 162 + 234 = 396, so starting at 406 leaves a gap of 10.
  // A change to kSide.x has to move this one too.
  ui::Rt(levelButton)->Place({0.5f, 1}, {0, 1}, {406, -176}, kSide);
  OpensPanel(dailyButton, progress.dailyPanel);
  OpensPanel(levelButton, progress.levelPanel);
  // The taxi, cargo and parking finish panels are not listed, so this list gives Escape no way to
  // dismiss a panel that holds a pay button.
  std::vector<EscapeClose> escape{{progress.dailyPanel, CloseButtonOf(progress.dailyPanel)},
                                  {progress.levelPanel, CloseButtonOf(progress.levelPanel)},
                                  {ui.contract, ui.contractClose},
                                  {ui.taxiOffer, ui.taxiReject},
                                  {ui.cargoOffer, ui.cargoReject},
                                  {ui.speedWon, nullptr},
                                  {ui.speedLost, nullptr}};
  moneyObj->AddComponent<ClearOfFullMap>()->row = {&ui.money->transform().parent()->object(), &dailyButton->object(),
                                                   &levelButton->object()};

  // The lookup comes after the screen is set up, so a map without mission points, or no map at
  // all, still has its balance, progress panels and Escape list.
  Transform* node = mapObj ? mapObj->transform().FindDeep("missions") : nullptr;
  if (!node) {
    Log::Warn(Cat("missions: the map ", name, " has no mission points"));
    return escape;
  }
  // Each group keeps the order of the node's children, and that order matters below: cargo takes
  // the first of its kind and the last two gifts become traps. Children without extras are
  // skipped. Asking for a kind the map lacks adds an empty group, so its loop simply does not run.
  std::map<std::string, std::vector<Object*>> points;
  for (Transform* t : node->children()) {
    auto* x = t->object().GetComponent<NodeExtras>();
    if (x) points[x->GetString("mission")].push_back(&t->object());
  }

  // Taxi fares: one manager over the four pickups.
  Object* taxiObj = w.Create("TaxiManager", mapObj);
  auto* taxi = taxiObj->AddComponent<Gorev_Box>();
  taxi->_gorevTypesManager = Gorev_Box::GorevTypesManager::taksiGorevManager;
  std::vector<Ref<Object>> drops;
  // Only one pickup and one drop-off are out at a time, so each goes by one
  // name and the live one is found by it.
  for (Object* d : points["taxiDrop"]) {
    d->name = "TaxiDropOff";
    Column(d, kDropColour);
    d->AddComponent<GorevBitis_Noktasi>()->bitisPanel = {ui.taxiFinish};
    // Marked on screen only while its fare runs: the fare turns the scan on.
    auto* target = d->AddComponent<WaypointTarget>();
    target->DisplayName = "Müşteri";
    target->ActivateOnStart = false;
    // Switched off only after its components are in place; it stays hidden until a fare brings it
    // out.
    d->SetActive(false);
    drops.push_back(d);
  }
  // A service from the caller wins over the scene's own markers. The result is fetched once and
  // handed to each pickup.
  GorevMarkers markers = services.markers ? services.markers() : SceneMarkers(scene);
  for (Object* p : points["taxiPickup"]) {
    p->name = "TaxiPickup";
    Column(p, kTaxiColour);
    auto* g = p->AddComponent<Gorev_Box>();
    g->GorevManager = taxi;
    g->sceneManager = &sm;
    g->lvlText = ui.taxiBalance;
    g->TaksiGorev_UIPanel = {ui.taxiOffer};
    g->taksiGorev_KabulButton = ui.taxiAccept;
    g->TaksigorevReddet_Button = ui.taxiReject;
    g->taksiGorev_BitirButton = ui.taxiPay;
    g->ikiX_taksiGorev_BitirButton = ui.taxiDouble;
    // Each pickup gets the whole list of drop-offs, which is why the loop over them has to run
    // first.
    g->TaksiGorev_TargetKonum = drops;
    g->_waypointUIManager = markers;
    p->SetActive(false);
    taxi->TaksiGorev_AlisKonum.push_back(p);
  }
  // The daily taxi count goes with the fare's own finish buttons.
  for (Button* b : {ui.taxiPay, ui.taxiDouble})
    b->onClick.Connect(b, [dailyNow] {
      if (auto* d = dailyNow()) d->AddTaksi_Toplam();
    });
  ui.taxiReject->onClick.Connect(ui.taxiReject, [o = Ref<Object>(ui.taxiOffer)] { SetShown(o, false); });

  // Cargo: one load at a time between the cargo pickup and its drop-off.
  if (!points["cargoPickup"].empty() && !points["cargoDrop"].empty()) {
    // Only the first pickup and the first drop-off are used; further cargo points in the map get
    // no look and no trigger.
    Object* pick = points["cargoPickup"][0];
    Object* drop = points["cargoDrop"][0];
    pick->name = "CargoPickup";
    drop->name = "CargoDropOff";
    Object* cargoObj = w.Create("CargoManager", mapObj);
    auto* cargo = cargoObj->AddComponent<Gorev_Box>();
    cargo->_gorevTypesManager = Gorev_Box::GorevTypesManager::kargoGorevManager;
    // The single pickup fills four slots in both lists, so any index from 0 to 3 leads to the same
    // point.
    for (int i = 0; i < 4; ++i) {
      cargo->TaksiGorev_AlisKonum.push_back(pick);
      cargo->KargoGorev_AlisKonum.push_back(pick);
    }
    Column(pick, kCargoColour);
    Column(drop, kCargoColour);
    auto* g = pick->AddComponent<Gorev_Box>();
    g->_gorevTypes = Gorev_Box::GorevTypes::kargoGorev;
    g->GorevManager = cargo;
    g->sceneManager = &sm;
    g->KargoGorev_UIPanel = {ui.cargoOffer, ui.cargoFinish};
    g->KargoGorev_KabulButton = ui.cargoAccept;
    g->KargogorevReddet_Button = ui.cargoReject;
    g->ikiX_KargoGorev_BitirButton = ui.cargoDeliver;
    auto* offer = pick->AddComponent<KargoGorev_Teklif>();
    offer->pickup = g;
    offer->teklifPanel = {ui.cargoOffer};
    offer->dropOff = drop;
    drop->AddComponent<GorevBitis_Noktasi>()->bitisPanel = {ui.cargoFinish};
    drop->SetActive(false);
  }

  // Parking bays share the countdown and the reward.
  for (Object* p : points["parking"]) {
    auto* bay = p->AddComponent<ParkingJob_Manager>();
    bay->spot = BayLook(p);
    bay->geriSayimPanel = ui.parkCountdown;
    bay->geriSayimText = ui.parkDigits;
    bay->gorevBitis = ui.parkDone;
    bay->lvlText = ui.parkBalance;
  }
  ui.parkReward->onClick.Connect(ui.parkReward, [dailyNow] {
    // The balance and the daily count are looked up separately at the click, so if one is gone the
    // other is still updated.
    if (auto* m = NEW_RAVIK_LevelManager::Instance.get()) m->SetMoney(kParkReward);
    if (auto* d = dailyNow()) d->AddPark_Toplam();
  });

  // Every job's pay button brings the balances up to date a second later.
  Ref<NEW_RAVIK_DrivingScene> sceneRef = &scene;
  for (Button* b : {ui.taxiPay, ui.taxiDouble, ui.cargoDeliver, ui.parkReward})
    b->onClick.Connect(b, [sceneRef] {
      if (NEW_RAVIK_DrivingScene* s = sceneRef.get()) s->ShowLevel();
    });

  for (Object* p : points["speedGate"]) {
    GateLook(p);
    auto* gate = p->AddComponent<HizGorev>();
    gate->KazandinPanel = ui.speedWon;
    gate->KaybettinPanel = ui.speedLost;
  }

  for (Object* p : points["contract"]) {
    Column(p, kContractColour);
    auto* c = p->AddComponent<TaksiGorev_Sozlesme>();
    // A reference, not a copy: the assignments below must land in the component's own menu.
    Sozlesme& s = c->sozlesmeMenu;
    s.sozlesmePanel = ui.contract;
    s.sozlesmeKabul_Buton = ui.contractSign;
    s.sozlesmeRed_Buton = ui.contractCancel;
    s.durumText = ui.contractStatus;
    s.CalisanImza = ui.signature;
    s.Maas = kSalary;
    s.maasVerildi_Uyari = ui.salaryNotice;
    s.maasSuresi_Text = ui.contractLeft;
  }

  // Gifts: the boxes are kept per map; the last two points are speed traps.
  const std::vector<Object*>& gifts = points["gift"];
  for (size_t i = 0; i < gifts.size(); ++i) {
    // With 5 gifts, indexes 3 and 4 become traps; with 3, only index 0 stays a box. With 1 or 2
    // there are no traps, so a small map keeps its gifts. Adding 2 to i instead of subtracting it
    // from the size keeps the unsigned arithmetic from wrapping.
    bool trap = gifts.size() > 2 && i + 2 >= gifts.size();
    GiftLook(gifts[i], trap);
    auto* g = gifts[i]->AddComponent<Gift_Jobs>();
    g->GorevType = trap ? Gift_Jobs::gorevType::hiz : Gift_Jobs::gorevType::hediyeKutu;
    // The id is built from the map name and the position in the group, so reordering or inserting
    // gift points in the map moves stored ids to other boxes. Traps have no id.
    g->kutuID = trap ? "" : Cat("HediyeKutu_", name, "_", i);
    g->kutuSirasi = int(i);
    g->lvlMiktari = trap ? kTrapAmount : kGiftAmount;
    g->maxHiz = kTrapSpeed;
    g->bildimrObje = ui.giftNotice;
    g->yaziUyari = ui.giftText;
    g->gunlukGorev = dailyRef;
  }
  // Indexing the map here may add an empty group, but std::map keeps references to its other
  // elements valid, so `gifts` still holds.
  Log::Info(Cat("missions: ", name, " has ", points["taxiPickup"].size(), " taxi pickups, ", points["parking"].size(),
                " parking bays and ", gifts.size(), " gifts"));
  return escape;
}

}  // namespace ravik::missions
