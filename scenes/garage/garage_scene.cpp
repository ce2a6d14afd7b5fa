#include "scenes/garage/garage_scene.hpp"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/text.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/widgets.hpp"
#include "game/flow/body_loader.hpp"
#include "game/flow/car_hub.hpp"
#include "game/flow/content_manager.hpp"
#include "game/flow/garage.hpp"
#include "game/flow/menu_gates.hpp"
#include "game/flow/owned_cars.hpp"
#include "game/flow/save_notice.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/common/wallets.hpp"
#include "game/modification/active_car.hpp"
#include "game/modification/garage_touch.hpp"
#include "game/modification/menu.hpp"
#include "game/modification/shop.hpp"
#include "game/modification/showroom_camera.hpp"
#include "game/modification/slot_model.hpp"
#include "game/modification/small_looks.hpp"
#include "game/settings/ads.hpp"
#include "game/settings/interface.hpp"
#include "game/settings/language.hpp"
#include "game/settings/main_menu.hpp"
#include "scenes/host/game_host.hpp"
#include "scenes/settings/driving_settings.hpp"
#include "scenes/settings/services.hpp"
#include "scenes/garage/look_screens.hpp"
#include "game/missions/daily_missions.hpp"
#include "game/missions/entry_cards.hpp"
#include "game/missions/mission_common.hpp"
#include "game/online/lobby.hpp"
#include "game/online/room_panel.hpp"
#include "scenes/host/game_host.hpp"
#include "scenes/missions/missions.hpp"
#include "scenes/room/lobby.hpp"
#include "scenes/room/room.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/car_models.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik::garage {
namespace {

constexpr Vec2 kRowSize{420, 84};

Object* Panel(Object* canvas, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  Object* p = ui::MakePanel(canvas, name, size);
  ui::Rt(p)->Place(anchor, anchor, pos, size);
  return p;
}

Button* PlacedButton(Object* parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 pos,
                     Vec2 size = theme::kButtonSize) {
  Button* b = ui::MakeButton(parent, name, label, size);
  ui::Rt(b)->Place(anchor, anchor, pos, size);
  return b;
}

// Where the car sits for each screen (see NewRavik_Online_ShowromCam::framing).
constexpr Vec2 kFrameMain{0.9f, 0}, kFrameRight{-1.0f, 0}, kFrameModify{0.8f, -0.35f};
// The driver's tab: the driver left of the shop window.
constexpr Vec2 kFrameWardrobe{0.1f, -0.35f};

// Where the picture browser opens: the player's pictures, else their home.
std::string PictureFolder() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return ".";
  std::error_code ec;
  std::string pics = std::string(home) + "/Pictures";
  return std::filesystem::is_directory(pics, ec) ? pics : std::string(home);
}

// Keeps the car clear of the panels: the same width of showroom at every
// screen shape, and the car moved aside from the panel that is open.
class ShowroomFraming : public Component {
 public:
  static constexpr float kBaseFov = 50;  // degrees, vertical, at 16:9
  static constexpr float kBaseAspect = 16.f / 9;
  Ref<Camera> cam;
  Ref<NewRavik_Online_ShowromCam> showroom;
  Vec2 want{0, 0};  // the framing for the screen showing

  void LateUpdate() override {
    Camera* c = cam.get();
    if (!c) return;
    float aspect = c->aspect();
    if (aspect > 0) {
      // Narrower screens see as much of the showroom across as 16:9 does.
      float halfH = std::atan(std::tan(glm::radians(kBaseFov / 2)) * kBaseAspect / std::max(aspect, 0.5f));
      c->fieldOfView = std::max(kBaseFov, glm::degrees(2 * halfH));
    }
    // The panels keep their size while a narrower screen has less room
    // beside them: the car moves that much further aside.
    float across = aspect > 0 ? std::max(1.f, kBaseAspect / aspect) : 1.f;
    Vec2 goal{want.x * across, want.y};
    if (auto* s = showroom.get()) s->framing = glm::mix(s->framing, goal, Clamp01(Time::unscaledDeltaTime() * 6));
  }
};

// Shows one slot's options as a strip of buttons, or Prev and Next for a look
// that is stepped through; a tap goes to the menu's and the marks' handlers of
// that slot. The option on the car is marked; one the copy does not own shows
// its price and a lock.
class OptionStrip : public Component {
 public:
  static constexpr int kPrice = 1000;
  Ref<ScrollView> strip;
  Ref<RectTransform> content;  // the strip's own content (the front bumper has its own)
  Ref<Text> title;
  Ref<Modifiye_Buton> marks;  // each option's border, yellow on the option the car wears
  Ref<Modifiye_Open_Manager> opener;
  Ref<NEW_Modifiye_Selection_Manager> menu;
  Ref<NewRavik_Online_ShowromCam> cam;
  const SlotInfo* shownSlot = nullptr;

  static void DestroyChildren(RectTransform* rt) {
    if (!rt) return;
    std::vector<Object*> old;
    for (Transform* c : rt->object().transform().children()) old.push_back(&c->object());
    for (Object* o : old) Destroy(o);
  }

  void Clear() {
    shownSlot = nullptr;
    if (Text* t = title.get()) t->text = "Soldan bir parça seç";
    DestroyChildren(content.get());
    if (Modifiye_Open_Manager* op = opener.get()) op->Open_Close_OnTampon(false);
    if (ScrollView* sv = strip.get()) sv->content = content;
  }

  void Show(const SlotInfo& s) {
    Clear();
    shownSlot = &s;
    if (Modifiye_Buton* mb = marks.get()) mb->Buttons(s).clear();
    if (Text* t = title.get()) t->text = std::string(s.label);
    NEW_RAVIK_Yeni_Modifiye_2* m = ActiveSlotModel();
    // The front bumper's buttons sit in a content of their own, which the
    // opener shows.
    Modifiye_Open_Manager* op = opener.get();
    const bool bumper = op && s.kind == static_cast<int>(ItemType::onTampon);
    RectTransform* into = bumper ? op->onTamponContent.get() : content.get();
    if (!into) return;
    if (bumper) {
      DestroyChildren(into);
      op->onTampon.clear();
    }
    int n = m ? m->OptionCount(s) : 0;
    if (NEW_Modifiye_Selection_Manager::SteppersOf(s).next)
      ShowSteppers(s, into, n);
    else
      for (int i = 0; i < n; ++i) {
        Button* b = OptionButton(&into->object(), Cat("Option_", i), i == 0 ? "Stok" : Cat(i));
        if (bumper) op->onTampon.emplace_back(&b->object());
        Image* border = ui::MakeImage(&b->object(), "Border", Color::White(), {150, 84});
        ui::Rt(border)->Stretch();
        border->ringWidth = 3;
        border->cornerRadius = 12;
        border->raycastTarget = false;
        if (Modifiye_Buton* mb = marks.get()) mb->Buttons(s).emplace_back(border);
        Ref<NEW_Modifiye_Selection_Manager> mref = menu;
        Ref<OptionStrip> self = this;
        const auto handler = NEW_Modifiye_Selection_Manager::HandlerOf(s);
        const auto mark = Modifiye_Buton::HandlerOf(s);
        b->onClick.Connect(b, [mref, self, handler, mark, i] {
          if (auto* mm = mref.get(); mm && handler) (mm->*handler)(i);
          if (auto* st = self.get()) {
            if (Modifiye_Buton* mb = st->marks.get(); mb && mark) (mb->*mark)(i);
            st->Refresh();
          }
        });
      }
    if (bumper) op->Open_Close_OnTampon(true);
    if (ScrollView* sv = strip.get()) sv->SetNormalizedPosition({0, 0});  // from the first option
    if (Modifiye_Buton* mb = marks.get()) mb->AwakeModifiye();
    Refresh();
    // The driver's things are seen in the wardrobe view, which frames the
    // driver already (their anchors look at the back of the head).
    if (NewRavik_Online_ShowromCam* c = cam.get())
      if (m && !s.anchor.empty() && s.group != SlotGroup::Driver) c->FocusOnPart(m->Anchor(s).get(), 0, 0.5f, -2);
  }

  // Marks which options the copy has (the yellow mark is the handlers').
  void Refresh() {
    NEW_RAVIK_Yeni_Modifiye_2* m = ActiveSlotModel();
    NEW_Modifiye_Selection_Manager* mm = menu.get();
    ScrollView* sv = strip.get();
    if (!sv || !sv->content || !shownSlot || !m || !mm) return;
    const bool stepped = NEW_Modifiye_Selection_Manager::SteppersOf(*shownSlot).next != nullptr;
    int i = 0;
    for (Transform* c : sv->content->object().transform().children()) {
      Object& o = c->object();
      if (stepped) {
        // One face for the look on the car: its number, and its lock.
        const int at = m->Field(*shownSlot);
        if (o.name == "StepValue") {
          bool owned = mm->Owns(*shownSlot, at);
          if (auto* t = o.GetComponentInChildren<Text>())
            t->text = Cat(at + 1, " / ", std::max(1, m->OptionCount(*shownSlot)));
          if (Transform* p = o.transform().Find("Price")) p->object().SetActive(!owned);
          if (Transform* l = o.transform().Find("Lock")) l->object().SetActive(!owned);
        }
        continue;
      }
      bool owned = mm->Owns(*shownSlot, i);
      if (Transform* p = o.transform().Find("Price")) p->object().SetActive(!owned);
      if (Transform* l = o.transform().Find("Lock")) l->object().SetActive(!owned);
      ++i;
    }
  }

  void Update() override {
    if (shownSlot) Refresh();
  }

 private:
  static Button* OptionButton(Object* parent, const std::string& name, const std::string& label,
                              Vec2 size = {150, 84}) {
    Button* b = ui::MakeButton(parent, name, label, size);
    ui::Rt(b)->sizeDelta = size;
    Text* price = ui::MakeText(&b->object(), "Price", Cat(kPrice), 20, Text::HAlign::Center);
    ui::Rt(price)->Place({0.5f, 0}, {0.5f, 0}, {0, 4}, {140, 24});
    price->color = theme::kMutedText;
    Text* lock = ui::MakeIcon(&b->object(), "Lock", "lock", 22);
    ui::Rt(lock)->Place({1, 1}, {1, 1}, {-6, -4}, {26, 26});
    lock->color = theme::kMutedText;
    return b;
  }

  // A look browsed one by one: Prev, the look's number, Next.
  void ShowSteppers(const SlotInfo& s, RectTransform* into, int count) {
    if (count <= 0) return;
    const auto steps = NEW_Modifiye_Selection_Manager::SteppersOf(s);
    Ref<NEW_Modifiye_Selection_Manager> mref = menu;
    Ref<OptionStrip> self = this;
    auto stepper = [&](const char* name, const char* icon, NEW_Modifiye_Selection_Manager::Stepper fn) {
      Button* b = ui::MakeButton(&into->object(), name, "", {120, 84});
      ui::Rt(b)->sizeDelta = {120, 84};
      Text* glyph = ui::MakeIcon(&b->object(), "Icon", icon, 40);
      ui::Rt(glyph)->Stretch();
      b->onClick.Connect(b, [mref, self, fn] {
        if (auto* mm = mref.get()) (mm->*fn)();
        if (auto* st = self.get()) st->Refresh();
      });
    };
    stepper("StepPrev", "chevron_left", steps.prev);
    Button* value = OptionButton(&into->object(), "StepValue", "", {220, 84});
    value->interactable = false;
    stepper("StepNext", "chevron_right", steps.next);
  }
};

}  // namespace

void Build(GameHost& host, const CarSpawner& spawnCar) {
  World& w = host.world();

  // Managers: the content file (kept across scenes; a second one goes away
  // by itself), the car registry, the money.
  Object* managers = w.Create("GarageManagers");
  auto* content = w.Create("ContentManager")->AddComponent<NEW_RAVIK_CarBundleManager>();
  content->packagedFolder = host.packagedFolder();
  content->persistentFolder = host.options().dataDir;
  content->warmTemplates = NEW_RAVIK_CarBundleManager::GarageTemplates();  // when the garage is the first scene
  auto* registry = managers->AddComponent<Zelto_SceneManager>();
  auto* money = managers->AddComponent<NEW_RAVIK_LevelManager>();

  // Light: a soft key light, two fills and a bright ambient, as a showroom has.
  Environment& env = Environment::Get();
  env.Reset();
  env.ambientMode = AmbientMode::Trilight;
  env.ambientSky = {0.55f, 0.57f, 0.62f};
  env.ambientEquator = {0.38f, 0.38f, 0.4f};
  env.ambientGround = {0.18f, 0.18f, 0.19f};
  Object* sunObj = w.Create("ShowroomKey");
  auto* sun = sunObj->AddComponent<Light>();
  sun->type = LightType::Directional;
  sun->intensity = 1.6f;
  sun->shadows = true;
  sunObj->transform().SetRotation(Euler(55, 140, 0));
  env.sun = sun;
  for (int i = 0; i < 2; ++i) {
    Object* l = w.Create(Cat("ShowroomFill", i));
    l->transform().SetPosition({i ? 4.f : -4.f, kFloorY + 3.5f, i ? -3.f : 3.f});
    auto* pl = l->AddComponent<Light>();
    pl->type = LightType::Point;
    pl->range = 12;
    pl->intensity = 2.5f;
    pl->color = {1, 0.95f, 0.88f};
  }

  // The garage itself, placed from the content file once it is open.
  Object* garageSpot = w.Create("GarageSpot");
  auto* garajLoader = garageSpot->AddComponent<NEW_RAVIK_CarSpriteLoader>();
  garajLoader->spriteName = "garage";
  garajLoader->garaj = true;
  garajLoader->spawnPos = garageSpot;
  // The showroom floor the car stands on (the garage model is only seen).
  Object* floor = w.Create("ShowroomFloor");
  floor->transform().SetPosition({0, kFloorY, 0});
  MeshData plane = Primitives::Plane({60, 60}, 2);
  floor->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Make(plane.positions, plane.indices));
  // A glowing ring on the floor round the car, cycling through its colours.
  {
    constexpr int kSegments = 96;
    constexpr float kInner = 3.35f, kOuter = 3.47f;  // m
    MeshData ring;
    for (int i = 0; i <= kSegments; ++i) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
      const Vec3 dir{std::cos(a), 0, std::sin(a)};
      for (float r : {kInner, kOuter}) {
        ring.positions.push_back(dir * r);
        ring.normals.push_back(Vec3Up);
        ring.uv0.push_back({static_cast<float>(i) / kSegments, r == kInner ? 0.f : 1.f});
      }
    }
    for (uint32_t i = 0; i < kSegments; ++i) {
      const uint32_t a = 2 * i;
      ring.indices.insert(ring.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    Object* neon = w.Create("ShowroomNeon");
    neon->transform().SetPosition({0, kFloorY + 0.012f, 0});
    auto* r = neon->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Create(std::move(ring));
    auto glow = Material::Create("Standard");
    glow->SetFloat("_Smoothness", 0.4f);
    r->sharedMaterials = {glow};
    r->castShadows = ShadowCasting::Off;
    auto* cycle = neon->AddComponent<RGB>();
    cycle->rend = r;
    cycle->donmeHizi = 0.5f;  // a slow change, one colour every two seconds
  }
  Object* point = w.Create("ShowroomPoint");
  point->transform().SetPosition({0, kFloorY, 0});
  Object* home = w.Create("CameraHome");
  home->transform().SetPosition({0, kFloorY + 1.2f, 0});

  // The camera orbits a point at the car's middle.
  Object* camObj = w.Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = 50;
  cam->farClipPlane = 200;
  camObj->transform().SetPositionAndRotation({5, kFloorY + 2, -5}, Euler(12, -45, 0));
  auto* showroom = camObj->AddComponent<NewRavik_Online_ShowromCam>();
  Object* focus = w.Create("CarFocus");
  focus->transform().SetPosition({0, kFloorY + 0.7f, 0});
  showroom->target = focus;
  showroom->kameraPos = home;

  // ---- the interface ----
  Object* canvas = ui::MakeCanvas(w, "GarageCanvas");
  // Behind every panel: a drag on the free screen turns the car, the wheel zooms.
  Image* dragSurface = ui::MakeImage(canvas, "ShowroomDrag", Color::Clear(), {1920, 1080});
  ui::Rt(dragSurface)->Stretch();
  auto* drag = dragSurface->object().AddComponent<UI_MobileScreenDrag>();
  drag->newRavik_Online_ShowromCam = showroom;
  auto* pinch = camObj->AddComponent<Camera_ZoomGarage>();
  pinch->cam = cam;
  pinch->newRavik_Online_ShowromCam = showroom;
  auto* framing = camObj->AddComponent<ShowroomFraming>();
  framing->cam = cam;
  framing->showroom = showroom;
  // The balance, on a dark pill with its name.
  Object* moneyPill = ui::MakePanel(canvas, "MoneyPanel", {360, 96});
  ui::Rt(moneyPill)->Place({1, 1}, {1, 1}, {-30, -24}, {360, 96});
  Text* moneyLabel = ui::MakeText(moneyPill, "MoneyLabel", "Bakiye", 22);
  ui::Rt(moneyLabel)->Place({0, 1}, {0, 1}, {24, -8}, {300, 30});
  moneyLabel->color = theme::kMutedText;
  Text* moneyText = ui::MakeText(moneyPill, "MoneyText", "", 36, Text::HAlign::Left);
  ui::Rt(moneyText)->Place({0, 0}, {0, 0}, {24, 8}, {320, 52});
  moneyText->style = FontStyle::Bold;
  money->lvlText = moneyText;
  Text* title = ui::MakeText(canvas, "GarageTitle", "Garaj", theme::kTitleSize);
  ui::Rt(title)->Place({0, 1}, {0, 1}, {40, -30}, {500, 60});
  title->style = FontStyle::Bold;
  title->shadowColor = Color(0, 0, 0, 0.8f);

  // The main menu: owned copies on the left, actions along the bottom.
  Object* mainMenu = ui::MakeObject(canvas, "MainMenu", {1920, 1080});
  ui::Rt(mainMenu)->Stretch();
  Object* listPanel = Panel(mainMenu, "OwnedPanel", {0, 0.5f}, {40, 60}, {480, 600});
  Text* listTitle = ui::MakeText(listPanel, "OwnedTitle", "Arabalarım", theme::kFontSize);
  ui::Rt(listTitle)->Place({0, 1}, {0, 1}, {30, -20}, {400, 50});
  ScrollView* owned = ui::MakeScrollView(listPanel, "OwnedList", {440, 500});
  ui::Rt(owned)->Place({0.5f, 0}, {0.5f, 0}, {0, 20}, {440, 500});
  // Under the list: the showroom camera's views, its turning, and the police
  // car's light bar.
  struct View {
    const char* name;
    const char* label;
    float yaw, pitch, distance;
  };
  const View views[4] = {{"ViewFront", "Ön", 180, 10, 6},
                         {"ViewSide", "Yan", 90, 8, 6.5f},
                         {"ViewRear", "Arka", 0, 10, 6},
                         {"ViewTop", "Üst", 135, 35, 8}};
  Button* viewButtons[4];
  for (int i = 0; i < 4; ++i)
    viewButtons[i] = PlacedButton(mainMenu, views[i].name, views[i].label, {0, 0}, {40 + i * 123.f, 214}, {110, 66});
  Toggle* autoTurn = ui::MakeToggle(mainMenu, "AutoRotateToggle", "Döndür");
  ui::Rt(autoTurn)->Place({0, 0}, {0, 0}, {40, 140}, {230, 66});
  Button* siren = PlacedButton(mainMenu, "SirenButton", "Siren", {0, 0}, {286, 140}, {234, 66});
  siren->object().SetActive(false);

  Button* modify = PlacedButton(mainMenu, "ModifyButton", "Modifiye", {0.5f, 0}, {-420, 40});
  Button* catalogue = PlacedButton(mainMenu, "CatalogButton", "Galeri", {0.5f, 0}, {-140, 40});
  Button* drive = PlacedButton(mainMenu, "DriveButton", "Sür", {0.5f, 0}, {140, 40});
  Button* sell = PlacedButton(mainMenu, "SellButton", "Sat", {0.5f, 0}, {420, 40});
  Button* online = PlacedButton(mainMenu, "OnlineButton", "Çevrimiçi", {1, 1}, {-40, -140}, {260, 84});
  drive->keys = {"return"};
  // The looks: paint, skin, plate and tuning, down the right side.
  const char* lookNames[4][2] = {
      {"PaintButton", "Boya"}, {"SkinButton", "Kaplama"}, {"PlateButton", "Plaka"}, {"TuneButton", "Ayar"}};
  Button* lookButtons[4];
  for (int i = 0; i < 4; ++i)
    lookButtons[i] =
        PlacedButton(mainMenu, lookNames[i][0], lookNames[i][1], {1, 0.5f}, {-40, 210 - i * 110.f}, {240, 88});

  // The catalogue: every model, previewed on the floor; a copy is won by an ad.
  Object* catPanel = Panel(canvas, "CataloguePanel", {0, 0.5f}, {40, 20}, {480, 760});
  ScrollView* catList = ui::MakeScrollView(catPanel, "CatalogueList", {440, 560});
  ui::Rt(catList)->Place({0.5f, 1}, {0.5f, 1}, {0, -20}, {440, 560});
  Text* priceLabel = ui::MakeText(catPanel, "CataloguePriceLabel", "Fiyat", 28);
  ui::Rt(priceLabel)->Place({0, 0}, {0, 0}, {30, 126}, {140, 44});
  priceLabel->color = theme::kMutedText;
  Text* priceText = ui::MakeText(catPanel, "CataloguePrice", "", 32, Text::HAlign::Right);
  ui::Rt(priceText)->Place({1, 0}, {1, 0}, {-30, 126}, {280, 44});
  priceText->style = FontStyle::Bold;
  Button* buy = PlacedButton(catPanel, "BuyButton", "Reklamla al", {0.5f, 0}, {-110, 30}, {200, 84});
  Button* back = PlacedButton(catPanel, "CatalogBackButton", "Geri", {0.5f, 0}, {110, 30}, {200, 84});
  catPanel->SetActive(false);

  // The modification menu: group tabs, the group's slots, the slot's options.
  Object* modPanel = ui::MakeObject(canvas, "ModifyMenu", {1920, 1080});
  ui::Rt(modPanel)->Stretch();
  Object* tabs = Panel(modPanel, "GroupTabs", {0.5f, 1}, {0, -110}, {1500, 100});
  Object* slotPanel = Panel(modPanel, "SlotPanel", {0, 0.5f}, {40, -40}, {460, 680});
  // A menu root per model: the list of the parts that model offers, opened
  // for the car on show.
  std::vector<Ref<ScrollView>> slotLists;
  for (const CarModel& m : CarModels::All()) {
    ScrollView* list = ui::MakeScrollView(slotPanel, Cat("SlotList_", m.index), {420, 640});
    ui::Rt(list)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {420, 640});
    list->object().SetActive(false);
    slotLists.emplace_back(list);
  }
  Object* optPanel = Panel(modPanel, "OptionPanel", {0.5f, 0}, {230, 40}, {1240, 200});
  Text* slotTitle = ui::MakeText(optPanel, "SlotTitle", "Soldan bir parça seç", 28);
  ui::Rt(slotTitle)->Place({0, 1}, {0, 1}, {24, -10}, {900, 44});
  ScrollView* options = ui::MakeScrollView(optPanel, "OptionList", {1200, 110}, false);
  ui::Rt(options)->Place({0.5f, 0}, {0.5f, 0}, {0, 16}, {1200, 110});
  // The front bumper's buttons have a content of their own beside the strip's.
  RectTransform* optionsContent = options->content.get();
  Object* bumperContent =
      ui::MakeObject(options->viewport ? &options->viewport->object() : &options->object(), "BumperContent");
  {
    RectTransform* crt = ui::Rt(bumperContent);
    crt->anchorMin = optionsContent->anchorMin;
    crt->anchorMax = optionsContent->anchorMax;
    crt->pivot = optionsContent->pivot;
    crt->sizeDelta = optionsContent->sizeDelta;
    crt->anchoredPosition = optionsContent->anchoredPosition;
    bumperContent->AddComponent<ListLayout>()->vertical = false;
  }
  Button* modBack = PlacedButton(modPanel, "ModifyBackButton", "Bitti", {1, 0}, {-40, 260}, {300, 84});
  modPanel->SetActive(false);

  // The part shop: the window is its own buy button.
  Object* shopWin = ui::MakePanel(canvas, "ShopWindow", {560, 220});
  ui::Rt(shopWin)->Place({1, 0.5f}, {1, 0.5f}, {-40, 60}, {560, 220});
  auto* shopBtn = shopWin->AddComponent<Button>();
  shopBtn->keys = {"b"};
  Text* shopText = ui::MakeText(shopWin, "ShopText", "Bu parça kilitli.\nDokun: 1000 ile aç", 30, Text::HAlign::Center);
  ui::Rt(shopText)->Stretch(20);
  shopWin->SetActive(false);
  Object* noMoney = ui::MakePanel(canvas, "NotEnoughMoney", {560, 120});
  ui::Rt(noMoney)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 120});
  Text* noMoneyText = ui::MakeText(noMoney, "NotEnoughMoneyText", "Yeterli paran yok", 32, Text::HAlign::Center);
  ui::Rt(noMoneyText)->Stretch(10);
  noMoney->SetActive(false);

  // Map choice.
  Object* mapPanel = Panel(canvas, "MapPanel", {0.5f, 0.5f}, {0, 0}, {1000, 420});
  Text* mapTitle = ui::MakeText(mapPanel, "MapTitle", "Harita seç", theme::kTitleSize, Text::HAlign::Center);
  ui::Rt(mapTitle)->Place({0.5f, 1}, {0.5f, 1}, {0, -30}, {900, 60});
  const char* mapNames[4] = {"Şehir", "Karlı şehir", "Köy", "Yeşil köy"};
  Object* mapLoader = w.Create("SceneLoader");
  auto* loadScenes = mapLoader->AddComponent<LoadAddressable_Scenes>();
  auto* mapToggle = mapLoader->AddComponent<Toggle_bgIcon>();
  mapToggle->addressable_Load_Scene = loadScenes;
  // Entering a map costs a card; without one the card panel opens instead.
  Object* cardPanel = Panel(canvas, "KartAlPanel", {0.5f, 0.5f}, {0, 0}, {820, 380});
  Text* cardTitle =
      ui::MakeText(cardPanel, "KartAlTitle", "Giriş kartın kalmadı", theme::kTitleSize, Text::HAlign::Center);
  ui::Rt(cardTitle)->Place({0.5f, 1}, {0.5f, 1}, {0, -30}, {760, 60});
  Text* cardText =
      ui::MakeText(cardPanel, "KartAlText", "Bir reklam izle, bir giriş kartı kazan.", 30, Text::HAlign::Center);
  ui::Rt(cardText)->Place({0.5f, 1}, {0.5f, 1}, {0, -100}, {760, 50});
  cardText->color = theme::kMutedText;
  Button* getCard = PlacedButton(cardPanel, "KartAlButton", "Reklam izle", {0.5f, 0}, {-265, 30}, {240, 84});
  Button* enterWithCard = PlacedButton(cardPanel, "KartGirButton", "Gir", {0.5f, 0}, {0, 30}, {240, 84});
  Button* cardBack = PlacedButton(cardPanel, "KartAlBack", "Geri", {0.5f, 0}, {265, 30}, {240, 84});
  cardPanel->SetActive(false);
  Text* cardCount = ui::MakeText(canvas, "KartCountText", "", 30, Text::HAlign::Right);
  ui::Rt(cardCount)->Place({1, 1}, {1, 1}, {-40, -232}, {420, 44});
  cardCount->color = theme::kMutedText;
  auto* cards = managers->AddComponent<Kart_Al_>();
  cards->KartAl_Panel = cardPanel;
  cards->kartAlButton = getCard;
  cards->singlePanel_kapanacak = {mapPanel};
  cards->kartText = cardCount;
  // A card from an ad comes when the interstitial closes.
  cards->showInterstitialCustomize = [](std::function<void()> closed) {
    if (auto* a = NewRavikOnline_Admob::NewRavikOnline_Admob_Instance.get())
      a->ShowInterstitialCustomize(std::move(closed));
  };
  Ref<Kart_Al_> cardsRef = cards;
  auto pendingMap = std::make_shared<int>(-1);  // the map chosen while no card was left

  Ref<Toggle_bgIcon> toggleRef = mapToggle;
  auto enterMap = [toggleRef](int i) {
    Toggle_bgIcon* tg = toggleRef.get();
    if (!tg) return;
    tg->SetMapIndex(i >= 2 ? 1 : 0);
    tg->SetSnow_Bool(i == 1);
    if (i == 3) tg->SetYesil_Koy(true);
    tg->SetIndex(0);
    tg->Select_Map_icon(i);
  };
  for (int i = 0; i < 4; ++i) {
    Button* b = PlacedButton(mapPanel, Cat("MapButton", i), mapNames[i], {0, 0.5f}, {30 + i * 240.f, -20}, {220, 120});
    mapToggle->bg_images.emplace_back(b->GetComponent<Image>());
    b->onClick.Connect(b, [cardsRef, pendingMap, enterMap, i] {
      Kart_Al_* k = cardsRef.get();
      if (k && !k->Select_Single()) {
        *pendingMap = i;
        return;
      }
      enterMap(i);
    });
  }
  getCard->onClick.Connect(getCard, [cardsRef] {
    if (auto* k = cardsRef.get()) k->KartAl(1);
  });
  enterWithCard->onClick.Connect(enterWithCard, [cardsRef, pendingMap, enterMap, cardRef = Ref<Object>(cardPanel),
                                                 mapRef = Ref<Object>(mapPanel)] {
    Kart_Al_* k = cardsRef.get();
    if (!k || *pendingMap < 0 || !k->GirisYap()) return;
    SetShown(cardRef, false);
    SetShown(mapRef, false);
    enterMap(*pendingMap);
  });
  cardBack->onClick.Connect(cardBack, [cardRef = Ref<Object>(cardPanel)] { SetShown(cardRef, false); });
  Button* mapBack = PlacedButton(mapPanel, "MapBackButton", "Geri", {0.5f, 0}, {0, 24}, {220, 80});
  mapPanel->SetActive(false);

  // The daily missions and the play-time levels, side by side at the top, clear of the online button and the
  // look buttons down the right.
  missions::ProgressPanels progress = missions::BuildProgressPanels(w, canvas);
  Button* dailyButton = PlacedButton(mainMenu, "DailyButton", "Görevler", {0.5f, 1}, {-135, -30}, {250, 84});
  Button* levelButton = PlacedButton(mainMenu, "LevelButton", "Seviye", {0.5f, 1}, {135, -30}, {250, 84});
  missions::OpensPanel(dailyButton, progress.dailyPanel);
  missions::OpensPanel(levelButton, progress.levelPanel);

  // Loading and first-run panels, and the ad.
  Object* loading = ui::MakePanel(canvas, "LoadingPanel", {600, 140});
  ui::Rt(loading)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 140});
  Text* loadingText = ui::MakeText(loading, "LoadingText", "Yükleniyor...", 32, Text::HAlign::Center);
  ui::Rt(loadingText)->Stretch(10);
  Object* info = ui::MakePanel(canvas, "FirstRunPanel", {900, 420});
  ui::Rt(info)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 420});
  Text* infoText = ui::MakeText(info, "FirstRunText",
                                "Hoş geldin! Arabanı parça parça yap, sonra haritada sür.\n"
                                "Sürüş: W A S D ya da oklar, Boşluk el freni. Bakış: sürükle, yakınlaş: tekerlek.",
                                30, Text::HAlign::Center);
  ui::Rt(infoText)->Stretch(30, 110, 30, 30);
  Button* infoOk = PlacedButton(info, "FirstRunOkButton", "Tamam", {0.5f, 0}, {0, 24}, {240, 80});
  info->SetActive(false);
  // Above the first-run panel: a save with nothing left to salvage shows both.
  Object* repaired = ui::MakePanel(canvas, "SaveRepairedPanel", {1100, 120});
  ui::Rt(repaired)->Place({0.5f, 1}, {0.5f, 1}, {0, -12}, {1100, 120});
  Text* repairedText = ui::MakeText(repaired, "SaveRepairedText", "", 26, Text::HAlign::Center);
  ui::Rt(repairedText)->Stretch(20, 10, 200, 10);
  Button* repairedOk = PlacedButton(repaired, "SaveRepairedOkButton", "Tamam", {1, 0.5f}, {-100, 0}, {160, 72});
  repaired->SetActive(false);
  // A content file that could not be had: in front of everything, for good.
  Object* contentError = ui::MakePanel(canvas, "ContentErrorPanel", {1280, 720});
  ui::Rt(contentError)->Stretch(0);
  if (auto* img = contentError->GetComponent<Image>()) {
    img->color = Color{0.05f, 0.06f, 0.08f, 1};
    img->cornerRadius = 0;
    img->outlineWidth = 0;
  }
  Text* contentErrorText = ui::MakeText(contentError, "ContentErrorText", "", 40, Text::HAlign::Center);
  ui::Rt(contentErrorText)->Stretch(40);
  contentError->SetActive(false);
  // A garage that is full takes no new copy: said for a few seconds.
  Object* fullWarning = ui::MakePanel(canvas, "GarageFullWarning", {760, 110});
  ui::Rt(fullWarning)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {760, 110});
  fullWarning->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Text* fullText =
      ui::MakeText(fullWarning, "GarageFullText", "Garajın dolu: önce bir araba sat", 30, Text::HAlign::Center);
  ui::Rt(fullText)->Stretch(10);
  fullWarning->SetActive(false);
  // The ads: the catalogue's copies and the money button are paid by a rewarded ad.
  AddAds(host, *managers);
  SetConsentPlace(mainMenu);
  Button* adMoney = PlacedButton(mainMenu, "RewardedMoneyButton", "", {1, 0}, {-40, 160}, {300, 84});
  ui::Localize(adMoney->object().GetComponentInChildren<Text>(), "garage.ad_money");
  adMoney->onClick.Connect(adMoney, [] {
    if (auto* a = NewRavikOnline_Admob::NewRavikOnline_Admob_Instance.get()) a->Reklam_ParasiVer();
  });

  // ---- the rules, wired ----
  Object* rules = w.Create("GarageRules");
  rules->SetActive(false);  // everything wired before the first Awake
  auto* main = rules->AddComponent<NEW_RAVIK_Main>();
  main->garajLoader = garajLoader;
  main->aracLoading = loading;
  main->loadingText = loadingText;
  main->levelText = moneyText;
  main->ilkBilgilendirme = info;
  main->showroomCam = showroom;

  auto* store = rules->AddComponent<NEW_RAVIK_ONLINE_VehicleSelect>();
  main->vehicleSelect = store;
  for (const CarModel& m : CarModels::All()) store->allVehicle_Data.push_back({std::string(m.name), nullptr, m.index});
  for (const CarModel& m : CarModels::All()) store->Values.push_back(CarModels::Price(m.index));
  store->aracFiyat_text = priceText;
  store->oncekiAraciAl_Uyari = fullWarning;
  store->content = owned->content ? &owned->content->object() : nullptr;
  store->currentlevel = moneyText;
  store->sellButton = sell;
  store->loadingPanel = loading;
  store->skinFolder = host.options().dataDir;
  store->onCarBought = [] {
    if (auto* d = GunlukGorev_Manager::Instance.get()) d->AddArac_Toplam();
  };
  Ref<Zelto_SceneManager> reg = registry;
  store->placeModel = [&w, spawnCar, point](int model) -> Object* {
    Transform& p = point->transform();
    return spawnCar ? spawnCar(w, model, p.position(), p.rotation()) : nullptr;
  };
  store->setActiveVehicle = [reg, storeRef = Ref<NEW_RAVIK_ONLINE_VehicleSelect>(store)](Object* car) {
    Zelto_SceneManager* r = reg.get();
    if (!r) return;
    auto* ctl = car ? car->GetComponent<Zelto_CarControllerV3>() : nullptr;
    if (ctl)
      r->RegisterPlayerVehicle(ctl, false);
    else
      r->DeRegisterPlayerVehicle();
    if (ctl)
      if (auto* a = Arac_Denetleyici::aracDenetleme.get()) a->UpdateCar_ID();
    if (car && storeRef) AttachPalettePaint(*car, storeRef->currentSelectedVehicleID);
  };
  store->showRewardedAd = [](std::function<void()> reward) {
    auto* a = NewRavikOnline_Admob::NewRavikOnline_Admob_Instance.get();
    return a && a->ShowRewardedFor(std::move(reward));
  };
  store->makeRow = [](Object* contentObj) {
    int n = static_cast<int>(contentObj->transform().childCount());
    Button* b = ui::MakeButton(contentObj, Cat("OwnedCar_", n), "", kRowSize);
    ui::Rt(b)->sizeDelta = kRowSize;
    auto* row = b->object().AddComponent<NEW_RAVIK_CarUI_Panel>();
    row->carName = b->object().GetComponentInChildren<Text>();
    Ref<NEW_RAVIK_CarUI_Panel> r = row;
    b->onClick.Connect(b, [r] {
      if (auto* p = r.get()) p->OnClick();
    });
    return row;
  };

  auto* shop = rules->AddComponent<NEW_RAVIK_T_Shop>();
  shop->shopWindow = shopWin;
  shop->levelUyari = noMoney;
  auto* menu = rules->AddComponent<NEW_Modifiye_Selection_Manager>();
  menu->tShop = shop;
  auto* marks = rules->AddComponent<Modifiye_Buton>();
  for (auto& l : slotLists) marks->ModifiyeParentler.emplace_back(&l->object());
  auto* bumperOpener = rules->AddComponent<Modifiye_Open_Manager>();
  bumperOpener->onTamponContent = ui::Rt(bumperContent);
  bumperOpener->scrollRect = options;
  auto* strip = rules->AddComponent<OptionStrip>();
  strip->marks = marks;
  strip->opener = bumperOpener;
  strip->strip = options;
  strip->content = optionsContent;
  strip->title = slotTitle;
  strip->menu = menu;
  strip->cam = showroom;
  menu->zeltoCam = showroom;
  auto hubOf = [] {
    Object* car = ActivePlayerCar();
    return car ? car->GetComponent<AllCars_Player>() : nullptr;
  };
  menu->findCharacter = [hubOf]() -> Object* {
    AllCars_Player* h = hubOf();
    return h ? h->FPS_KARAKTER.get() : nullptr;
  };
  menu->findSeatedDriver = [hubOf]() -> Object* {
    AllCars_Player* h = hubOf();
    return h ? h->arabadakiKarakter.get() : nullptr;
  };
  menu->arabaPos = focus;
  Object* wardrobeSpot = w.Create("WardrobeSpot");
  wardrobeSpot->transform().SetPosition({-3.2f, kFloorY, 2.4f});
  Object* wardrobeLook = w.Create("WardrobeLook");
  wardrobeLook->transform().SetPosition({-3.2f, kFloorY + 1.1f, 2.4f});
  menu->sandalyePos = wardrobeSpot;
  menu->camPos = wardrobeLook;
  // Clear of the right-hand panels and of the balance.
  // A notice never takes a tap: the controls under it still work.
  Object* noticePanel = ui::MakePanel(canvas, "NoticePanel", {600, 100});
  ui::Rt(noticePanel)->Place({0.36f, 1}, {0.5f, 1}, {0, -200}, {600, 100});
  noticePanel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Text* noticeText = ui::MakeText(noticePanel, "NoticeText", "", 30, Text::HAlign::Center);
  ui::Rt(noticeText)->Stretch(12);
  noticePanel->SetActive(false);
  main->noticeText = noticeText;
  rules->SetActive(true);

  // Catalogue rows.
  if (catList->content)
    for (const CarModel& m : CarModels::All()) {
      const int i = m.index;
      Button* b = ui::MakeButton(&catList->content->object(), Cat("Model_", i), std::string(m.name), kRowSize);
      ui::Rt(b)->sizeDelta = kRowSize;
      if (Transform* label = b->transform().Find("Label"))
        if (auto* name = label->object().GetComponent<Text>()) {
          name->hAlign = Text::HAlign::Left;
          ui::Rt(name)->Stretch(24, 0, 150, 0);
        }
      Text* price = ui::MakeText(&b->object(), "Price", CarModels::Price(i) ? Cat(CarModels::Price(i)) : "Ücretsiz", 24,
                                 Text::HAlign::Right);
      ui::Rt(price)->Place({1, 0.5f}, {1, 0.5f}, {-20, 0}, {140, 40});
      price->color = theme::kMutedText;
      // Shown while the garage is too full to take another copy of it.
      Text* lock = ui::MakeIcon(&b->object(), "Lock", "lock", 26);
      ui::Rt(lock)->Place({1, 1}, {1, 1}, {-6, -4}, {30, 30});
      lock->object().SetActive(false);
      store->allVehicleCar_Engel.emplace_back(&lock->object());
      Ref<NEW_RAVIK_ONLINE_VehicleSelect> s = store;
      b->onClick.Connect(b, [s, i] {
        if (auto* st = s.get()) st->ShowCar(i);
      });
    }

  // Tabs fill the slot list of their group, in the menu root of the car on show.
  Ref<OptionStrip> stripRef = strip;
  Ref<NEW_Modifiye_Selection_Manager> menuRef = menu;
  Ref<Object> shopWinRef = shopWin;
  Ref<NEW_RAVIK_ONLINE_VehicleSelect> carsRef = store;
  // The cabin's parts are looked at from the back seat: the seated driver
  // steps out of the view while that tab is open.
  auto driverAside = std::make_shared<Ref<Object>>();
  auto seatDriver = [driverAside](bool aside) {
    if (!aside) {
      if (Object* d = driverAside->get()) d->SetActive(true);
      *driverAside = Ref<Object>();
      return;
    }
    Object* car = ActivePlayerCar();
    auto* hub = car ? car->GetComponent<AllCars_Player>() : nullptr;
    Object* d = hub ? hub->arabadakiKarakter.get() : nullptr;
    if (d && d->activeSelf()) {
      d->SetActive(false);
      *driverAside = d;
    }
  };
  Ref<ShowroomFraming> framingRef = framing;
  auto showGroup = [slotLists, carsRef, stripRef, menuRef, shopWinRef, seatDriver, framingRef](int g) {
    if (ShowroomFraming* f = framingRef.get())
      f->want = static_cast<SlotGroup>(g) == SlotGroup::Driver ? kFrameWardrobe : kFrameModify;
    // A new tab starts with no part chosen: the strip and the shop window
    // never show the previous tab's part.
    if (auto* st = stripRef.get()) {
      st->Clear();
      // Nor does the camera stay on the previous tab's part.
      if (NewRavik_Online_ShowromCam* c = st->cam.get()) c->ReturnToDefault();
    }
    shopWinRef->SetActive(false);
    seatDriver(static_cast<SlotGroup>(g) == SlotGroup::Cabin);
    if (auto* mm = menuRef.get()) {
      if (static_cast<SlotGroup>(g) == SlotGroup::Driver) {
        mm->FindYeniModifiye();
        mm->KarakterSandalye();
      } else {
        mm->ArabayDon();
      }
    }
    // Every root's list is emptied, so no hidden row shares a name with a shown one.
    for (const Ref<ScrollView>& l : slotLists)
      if (ScrollView* v = l.get()) OptionStrip::DestroyChildren(v->content.get());
    NEW_RAVIK_ONLINE_VehicleSelect* cars = carsRef.get();
    const int model = cars ? cars->currentSelectedVehicleID : 0;
    if (model < 0 || model >= static_cast<int>(slotLists.size())) return;
    ScrollView* sv = slotLists[static_cast<size_t>(model)].get();
    if (!sv || !sv->content) return;
    sv->SetNormalizedPosition({0, 1});  // a new tab's list starts at its top
    Object& c = sv->content->object();
    // Only the parts this car offers a choice of.
    NEW_RAVIK_Yeni_Modifiye_2* car = ActiveSlotModel();
    for (const SlotInfo* s : SlotsOfGroup(static_cast<SlotGroup>(g))) {
      if (car && car->OptionCount(*s) < 2) continue;
      Button* b = ui::MakeButton(&c, Cat("Slot_", s->field), std::string(s->label), {400, 76});
      ui::Rt(b)->sizeDelta = {400, 76};
      b->onClick.Connect(b, [stripRef, s] {
        if (auto* st = stripRef.get()) st->Show(*s);
      });
    }
  };
  // The car's kind switches some tabs off: a coach has no tapes, lamps, mats or hat.
  auto* kinds = rules->AddComponent<modifiye_denetle>();
  for (int g = 0; g < kSlotGroupCount; ++g) {
    SlotGroup sg = static_cast<SlotGroup>(g);
    Button* t = PlacedButton(tabs, Cat("Group_", GroupId(sg)), std::string(GroupLabel(sg)), {0, 0.5f},
                             {20 + g * 210.f, 0}, {196, 76});
    int gi = static_cast<int>(g);
    t->onClick.Connect(t, [showGroup, gi] { showGroup(gi); });
    switch (sg) {
      case SlotGroup::Glass:
        kinds->teyip = t;
        break;
      case SlotGroup::Lights:
        kinds->farlar = t;
        break;
      case SlotGroup::Cabin:
        kinds->paspas = t;
        break;
      case SlotGroup::Driver:
        kinds->sapka = t;
        break;
      case SlotGroup::Rear:
        kinds->egzoz = t;
        break;
      case SlotGroup::Front:
        kinds->frontPanjur = t;
        break;
      default:
        break;
    }
  }
  // The skin and modify buttons follow what the car's template offers.
  auto* offers = rules->AddComponent<Arac_Denetleyici>();
  offers->skinObject = &lookButtons[1]->object();
  offers->modifiyeButon = modify;

  // Screen changes. The car moves aside from whichever panel is open.
  Ref<ShowroomFraming> frameRef = framing;
  frameRef->want = kFrameMain;
  Ref<Object> mainRefForLooks = mainMenu;
  // The card count stands where the look panels open: it goes while one is open.
  Ref<Object> cardCountRef = &cardCount->object();
  LookScreens looks = BuildLookScreens(canvas, *main, PictureFolder(), [mainRefForLooks, frameRef, cardCountRef] {
    mainRefForLooks->SetActive(true);
    cardCountRef->SetActive(true);
    if (auto* f = frameRef.get()) f->want = kFrameMain;
  });
  Object* lookPanels[4] = {looks.paint.get(), looks.skin.get(), looks.plate.get(), looks.tune.get()};
  for (int i = 0; i < 4; ++i) {
    Ref<Object> panel = lookPanels[i];
    Ref<Object> mm = mainMenu, inf = info;
    lookButtons[i]->onClick.Connect(lookButtons[i], [looks, panel, mm, inf, frameRef, cardCountRef] {
      inf->SetActive(false);
      mm->SetActive(false);
      cardCountRef->SetActive(false);
      OpenLook(looks, panel.get());
      if (auto* f = frameRef.get()) f->want = kFrameRight;
    });
  }
  Ref<Object> mainRef = mainMenu, catRef = catPanel, modRef = modPanel, mapRef = mapPanel, infoRef = info,
              shopRef = shopWin;
  Ref<NewRavik_Online_ShowromCam> camRef = showroom;
  // Opening any screen puts the welcome away.
  Ref<Modifiye_Buton> marksRef = marks;
  Ref<modifiye_denetle> kindsRef = kinds;
  // The modify opener closes the main menu and every model's root, then
  // opens the root of the car on show.
  auto* modifyOpener = rules->AddComponent<KODLAR::Buton_Kapatici>();
  modifyOpener->isModifiyeci = true;
  modifyOpener->denetle = marks;
  modifyOpener->kapanacaklar = {info, mainMenu};
  for (auto& l : slotLists) modifyOpener->kapanacaklar.emplace_back(&l->object());
  Ref<KODLAR::Buton_Kapatici> modifyOpenerRef = modifyOpener;
  modify->onClick.Connect(modify, [modRef, showGroup, frameRef, marksRef, kindsRef, modifyOpenerRef] {
    if (auto* o = modifyOpenerRef.get()) o->SetFalse();
    modRef->SetActive(true);
    frameRef->want = kFrameModify;
    if (auto* mb = marksRef.get()) mb->CheckYeniModifiye();
    if (auto* o = modifyOpenerRef.get()) o->SetTrue();
    if (auto* k = kindsRef.get()) {
      NEW_RAVIK_Yeni_Modifiye_2* car = ActiveSlotModel();
      k->ID = modifiye_denetle::KindOf(car ? car->prevCarID : 0);
      k->UpdateCar_ID();
    }
    showGroup(0);  // the front tab is on for every kind
    if (auto* mb = marksRef.get()) mb->AwakeModifiye();
  });
  modBack->keys = {"escape"};
  modBack->onClick.Connect(modBack, [mainRef, modRef, shopRef, camRef, menuRef, frameRef, marksRef, seatDriver] {
    seatDriver(false);
    // What was bought or owned is stored at the tap; leaving shows exactly that.
    if (auto* mm = menuRef.get()) {
      mm->BackButton();
      mm->ArabayDon();
    }
    if (auto* mb = marksRef.get()) mb->AwakeModifiye();
    if (auto* c = camRef.get()) c->ReturnToDefault();
    frameRef->want = kFrameMain;
    modRef->SetActive(false);
    shopRef->SetActive(false);
    mainRef->SetActive(true);
  });
  catalogue->onClick.Connect(catalogue, [mainRef, catRef, infoRef] {
    infoRef->SetActive(false);
    mainRef->SetActive(false);
    catRef->SetActive(true);
  });
  Ref<NEW_RAVIK_ONLINE_VehicleSelect> storeRef = store;
  back->onClick.Connect(back, [mainRef, catRef, storeRef] {
    catRef->SetActive(false);
    mainRef->SetActive(true);
    if (auto* s = storeRef.get()) s->BackArac();
  });
  buy->onClick.Connect(buy, [storeRef, mainRef, catRef] {
    if (auto* s = storeRef.get()) s->BuyButtonPressed();
    catRef->SetActive(false);
    mainRef->SetActive(true);
  });
  sell->onClick.Connect(sell, [storeRef] {
    if (auto* s = storeRef.get()) s->SellSelectedCar();
  });
  drive->onClick.Connect(drive, [mainRef, mapRef, infoRef] {
    infoRef->SetActive(false);
    mainRef->SetActive(false);
    mapRef->SetActive(true);
  });
  mapBack->onClick.Connect(mapBack, [mainRef, mapRef] {
    mapRef->SetActive(false);
    mainRef->SetActive(true);
  });
  infoOk->onClick.Connect(infoOk, [infoRef] { infoRef->SetActive(false); });
  Ref<NEW_RAVIK_Main> mainCtl = main;
  for (int i = 0; i < 4; ++i) {
    View v = views[i];
    viewButtons[i]->onClick.Connect(viewButtons[i], [mainCtl, v] {
      if (auto* m = mainCtl.get()) {
        m->SetHorizontal(v.yaw);
        m->SetVertical(v.pitch);
        m->SetDistancee(v.distance);
      }
    });
  }
  autoTurn->onValueChanged.Connect(autoTurn, [mainCtl](bool on) {
    if (auto* m = mainCtl.get()) m->ToggleAutoRotation(on);
  });
  siren->onClick.Connect(siren, [mainCtl] {
    if (auto* m = mainCtl.get()) m->Police_Siren();
  });
  main->SirenButon = &siren->object();
  auto* contentErrorShown = rules->AddComponent<ContentErrorPanel>();
  contentErrorShown->panel = contentError;
  contentErrorShown->message = contentErrorText;
  auto* notice = rules->AddComponent<SaveRepairNotice>();
  notice->panel = repaired;
  notice->message = repairedText;
  repairedOk->onClick.Connect(repairedOk, [notice = Ref<SaveRepairNotice>(notice)] {
    if (auto* n = notice.get()) n->Close();
  });

  // The language: chosen on the first start, changed here at any time.
  Object* services = w.Create("GarageServices");
  services->SetActive(false);
  auto* language = services->AddComponent<dil_Secme_Panel>();
  Object* languagePanel = BuildLanguagePanel(canvas, *language, true);  // over the first-run panel
  Button* langButton = PlacedButton(canvas, "GarageLanguageButton", "", {0, 1}, {250, -22}, {200, 72});
  ui::Localize(langButton->object().GetComponentInChildren<Text>(), "language.button");
  Ref<Object> langRef = languagePanel;
  langButton->onClick.Connect(langButton, [langRef] { langRef->SetActive(!langRef->activeSelf()); });
  BuildServiceWarnings(host, canvas, *services);
  owned->object().AddComponent<ScrollPositionKeeper>()->scrollRect = owned;

  // Escape closes the open screen first, through its own back button; on
  // the main menu it asks whether to leave the game.
  Object* quit = Panel(canvas, "GarageQuitPanel", {0.5f, 0.5f}, {0, 0}, {700, 260});
  Text* quitText = ui::MakeText(quit, "GarageQuitText", "", 34, Text::HAlign::Center);
  ui::Rt(quitText)->Place({0.5f, 1}, {0.5f, 1}, {0, -30}, {640, 80});
  ui::Localize(quitText, "garage.quit_question");
  Button* quitYes = PlacedButton(quit, "GarageQuitYes", "", {0.5f, 0}, {-150, 30}, {260, 84});
  ui::Localize(quitYes->object().GetComponentInChildren<Text>(), "pause.quit");
  Button* quitNo = PlacedButton(quit, "GarageQuitNo", "", {0.5f, 0}, {150, 30}, {260, 84});
  ui::Localize(quitNo->object().GetComponentInChildren<Text>(), "common.back");
  quit->SetActive(false);
  auto* menuRules = services->AddComponent<MainMenu>();
  Ref<MainMenu> mm = menuRules;
  Ref<Object> quitRef = quit;
  quitYes->onClick.Connect(quitYes, [mm] {
    if (auto* m = mm.get()) m->Exit();
  });
  quitNo->onClick.Connect(quitNo, [quitRef] { quitRef->SetActive(false); });
  auto* escape = services->AddComponent<EscapeBack>();
  auto press = [](Button* b) {
    return [r = Ref<Button>(b)] {
      if (Button* x = r.get()) x->onClick();
    };
  };
  // The screens over the main menu that other folders build, by name, and
  // what Escape presses to close each (none: it hides).
  constexpr std::pair<const char*, const char*> kOverMenu[] = {
      {"FileBrowser", "BrowserBackButton"},
      {"PaintPanel", "PaintBackButton"},
      {"SkinPanel", "SkinBackButton"},
      {"PlatePanel", "PlateBackButton"},
      {"TunePanel", "TuneBackButton"},
      {"JoinPasswordPanel", "JoinPasswordCancel"},
      {"RoomNameWarning", ""},
      {"RoomFullWarning", ""},
      {"LobbyScreen", "LobbyBackButton"},
      {"ShopWindow", ""},
  };
  escape->layers = {{quit, [quitRef] { quitRef->SetActive(false); }},
                    {languagePanel, [langRef] { langRef->SetActive(false); }}};
  for (auto [panel, button] : kOverMenu) escape->layers.push_back(EscapeBack::Named(panel, button));
  escape->layers.insert(escape->layers.end(),
                        {{cardPanel, press(cardBack)},
                         {progress.dailyPanel, press(missions::CloseButtonOf(progress.dailyPanel))},
                         {progress.levelPanel, press(missions::CloseButtonOf(progress.levelPanel))},
                         {info, press(infoOk)},
                         {mapPanel, press(mapBack)},
                         {catPanel, press(back)},
                         {modPanel, press(modBack)}});
  escape->whenNoneOpen = [quitRef] { quitRef->SetActive(true); };
  services->SetActive(true);
  // Online: the lobby's screens live across scenes with the lobby manager.
  NEW_RAVIK_PhotonManager& lobby = room::Lobby(host);
  auto* multiplayer = rules->AddComponent<SahneGecme_Yonetici>();
  multiplayer->multiplayerPanel = lobby.lobbyRoot;
  multiplayer->newRavikPhotonManager = &lobby;
  Ref<SahneGecme_Yonetici> mp = multiplayer;
  online->onClick.Connect(online, [mp, infoRef] {
    infoRef->SetActive(false);
    SahneGecme_Yonetici* m = mp.get();
    if (!m) return;
    if (auto* l = m->newRavikPhotonManager.get(); l && !l->normal && !l->race) l->selectType(true);
    m->Multi_Maplar(room::kBuildIndex);
    m->odaKur_Button();
  });
}

}  // namespace ravik::garage
