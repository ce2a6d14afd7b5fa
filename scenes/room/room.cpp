#include "scenes/room/room.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widgets.hpp"
#include "game/cabin/cabin_controls.hpp"
#include "game/flow/car_hub.hpp"
#include "game/flow/driving_scene.hpp"
#include "game/modification/slot_model.hpp"
#include "game/online/car_stream.hpp"
#include "game/online/car_sync.hpp"
#include "game/online/lobby.hpp"
#include "game/online/photon_view.hpp"
#include "game/online/room_panel.hpp"
#include "scenes/car/car_object.hpp"
#include "scenes/host/game_host.hpp"
#include "scenes/map/map.hpp"
#include "scenes/room/lobby.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/car_models.hpp"
#include "vehicle/core/engine_sound.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik::room {

namespace {

constexpr const char* kCarPrefix = "OnlineCars/";
constexpr Vec2 kTop{250, 84};
constexpr float kMargin = 48;
constexpr float kTagHeight = 2.1f;  // m above the car's root
constexpr float kTagScale = 0.01f;  // 100 canvas units a metre
constexpr Color kName{1, 1, 1, 1}, kMessage{1, 0.92f, 0.2f, 1};

// Keeps a world-space name tag over its car, facing the camera.
class NameTagBillboard : public Component {
 public:
  void LateUpdate() override {
    Camera* cam = Camera::main();
    Transform* parent = transform().parent();
    if (!cam || !parent) return;
    transform().SetPosition(parent->position() + Vec3(0, kTagHeight, 0));
    transform().SetRotation(cam->transform().rotation());
  }
};

// World-space canvases draw through the camera that looks at the room.
class WorldCanvasCamera : public Component {
 public:
  UiSystem* ui = nullptr;
  void LateUpdate() override {
    if (Camera* cam = Camera::main(); cam && ui) ui->SetViewProjection(cam->viewProjection());
  }
};

int ModelOfResource(const std::string& path) {
  for (int i = 0; i < int(CarModels::All().size()); ++i)
    if (path == Cat(kCarPrefix, CarModels::TemplateName(i))) return i;
  return -1;
}

Object* NameTag(World& w, Object& car, NEW_CarModificationSync& sync) {
  Object* tag = w.Create("Oyuncu_isim_Panel", &car);
  auto* canvas = tag->AddComponent<Canvas>();
  canvas->renderMode = Canvas::RenderMode::WorldSpace;
  ui::Rt(tag)->sizeDelta = {360, 70};
  tag->transform().SetLocalScale(Vec3(kTagScale));
  tag->AddComponent<NameTagBillboard>();
  Image* bg = ui::MakeImage(tag, "NameTagBack", Color(0.05f, 0.06f, 0.08f, 0.7f), {360, 70});
  bg->cornerRadius = 20;
  ui::Rt(bg)->Stretch();
  Text* t = ui::MakeText(tag, "Isim_Text", "", 40, Text::HAlign::Center);
  ui::Rt(t)->Stretch(6);
  t->style = FontStyle::Bold;
  sync.Isim_Text = t;
  tag->SetActive(false);  // the stream shows it on remote copies
  return tag;
}

// Builds what the room service instantiated.
Object* Spawn(GameHost& host, const Ref<NEW_RAVIK_DrivingScene>& scene, const net::NetObject& o) {
  World& w = host.world();
  int model = ModelOfResource(o.resourcePath);
  if (model < 0) return nullptr;
  SpawnedCar car = o.isMine ? SpawnPlayerCar(w, model, o.position, o.rotation)
                            : BuildCar(w, model, o.position, o.rotation, /*remoteCopy=*/true);
  if (!car.root) return nullptr;
  if (!o.isMine) car.root->name = "RemoteCar";
  auto* view = car.root->AddComponent<PhotonView>();
  view->viewId = o.viewId;
  view->viewCount = o.viewCount;
  view->ownerActor = o.ownerActor;
  view->isMine = o.isMine;
  view->resourcePath = o.resourcePath;
  auto* stream = car.root->AddComponent<NEW_RAVIK_OnlinePhotonNetwork>();
  stream->carController = car.controller;
  auto* sync = car.root->AddComponent<NEW_CarModificationSync>();
  sync->carController = car.controller;
  sync->yeniModifiye = car.slots;
  sync->carPlayer = car.hub;
  sync->stream = stream;
  stream->Oyuncu_isim_Panel = NameTag(w, *car.root, *sync);
  if (o.isMine) {
    Object* sound = w.Create("AracSes", car.root);
    sound->AddComponent<Zelto_EngineSound>();
    stream->AracSes = sound;
    car.root->AddComponent<Zelto_CabinControls>();
    if (NEW_RAVIK_DrivingScene* s = scene.get()) s->PlayerCarArrived(*car.root);
  }
  return car.root;
}

void Hud(GameHost& host, Object* canvas, NEW_RAVIK_PhotonDemo& demo) {
  World& w = host.world();
  // Under the speed: the room's name, its players and whether it is locked.
  Object* info = ui::MakePanel(canvas, "RoomInfo", {640, 64});
  ui::Rt(info)->Place({0.5f, 1}, {0.5f, 1}, {0, -186}, {640, 64});
  demo.oda_adi = ui::MakeText(info, "oda_adi", "", 28);
  ui::Rt(demo.oda_adi.get())->Place({0, 0.5f}, {0, 0.5f}, {20, 0}, {300, 50});
  demo._oda_kişi_sayısı = ui::MakeText(info, "oda_kisi_sayisi", "", 28, Text::HAlign::Center);
  ui::Rt(demo._oda_kişi_sayısı.get())->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {90, 0}, {80, 50});
  demo.sifre_text = ui::MakeText(info, "sifre_text", "", 26, Text::HAlign::Right);
  ui::Rt(demo.sifre_text.get())->Place({1, 0.5f}, {1, 0.5f}, {-20, 0}, {200, 50});

  // The chat: the newest line always in view, the history on a button.
  Object* top = ui::MakeObject(canvas, "ChatTop", {900, 44});
  ui::Rt(top)->Place({0.5f, 1}, {0.5f, 1}, {0, -262}, {900, 44});
  Text* topName = ui::MakeText(top, "ChatTopName", "", 28, Text::HAlign::Right);
  ui::Rt(topName)->Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {300, 44});
  topName->style = FontStyle::Bold;
  topName->shadowColor = Color(0, 0, 0, 0.8f);
  Text* topMsg = ui::MakeText(top, "ChatTopMessage", "", 28);
  ui::Rt(topMsg)->Place({0, 0.5f}, {0, 0.5f}, {312, 0}, {588, 44});
  topMsg->color = kMessage;
  topMsg->shadowColor = Color(0, 0, 0, 0.8f);
  topMsg->ellipsis = true;
  topMsg->wrap = false;

  Object* chatPanel = ui::MakePanel(canvas, "ChatPanel", {660, 460});
  ui::Rt(chatPanel)->Place({0, 1}, {0, 1}, {330, -200}, {660, 460});
  ScrollView* history = ui::MakeScrollView(chatPanel, "ChatHistory", {620, 330});
  ui::Rt(history)->Place({0.5f, 1}, {0.5f, 1}, {0, -16}, {620, 330});
  InputField* input = ui::MakeInputField(chatPanel, "ChatInput", "Mesaj yaz", {470, 80});
  ui::Rt(input)->Place({0, 0}, {0, 0}, {20, 20}, {470, 80});
  input->characterLimit = 200;
  Button* send = ui::MakeButton(chatPanel, "ChatSend", "Gönder", {140, 80});
  ui::Rt(send)->Place({1, 0}, {1, 0}, {-20, 20}, {140, 80});
  chatPanel->SetActive(false);

  Button* chatButton = ui::MakeButton(canvas, "ChatButton", "Sohbet", kTop);
  ui::Rt(chatButton)->Place({0, 1}, {0, 1}, {kMargin, -kMargin - 200}, kTop);
  chatButton->keys = {"t"};
  Image* badge = ui::MakeImage(&chatButton->object(), "ChatBadge", theme::kAccent, {26, 26});
  badge->cornerRadius = 13;
  ui::Rt(badge)->Place({1, 1}, {0.5f, 0.5f}, {-8, -8}, {26, 26});
  badge->object().SetActive(false);

  Object* rules = w.Create("RoomRules");
  rules->SetActive(false);
  auto* chat = rules->AddComponent<OnlineChat_Manager>();
  chat->chatInput = input;
  chat->chatUstName = topName;
  chat->chatUstMessage = topMsg;
  chat->ChatUyari_obje = &badge->object();
  chat->chatDisplay = history;
  Ref<ScrollView> historyRef = history;
  chat->drawHistory = [historyRef](const std::deque<OnlineChat_Manager::Line>& lines) {
    ScrollView* v = historyRef.get();
    if (!v || !v->content.get()) return;
    Object& content = v->content->object();
    for (Transform* c : content.transform().children()) Destroy(&c->object());
    for (size_t i = 0; i < lines.size(); ++i) {
      // Name and message are separate plain texts: nothing a player types is read as markup.
      Object* row = ui::MakeObject(&content, Cat("ChatLine_", i), {600, 40});
      ui::Rt(row)->sizeDelta = {600, 40};
      Text* n = ui::MakeText(row, "ChatLineName", lines[i].name + ":", 26);
      ui::Rt(n)->Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {200, 40});
      n->style = FontStyle::Bold;
      n->color = kName;
      n->ellipsis = true;
      n->wrap = false;
      Text* m = ui::MakeText(row, "ChatLineMessage", lines[i].message, 26);
      ui::Rt(m)->Place({0, 0.5f}, {0, 0.5f}, {210, 0}, {390, 40});
      m->color = kMessage;
      m->ellipsis = true;
      m->wrap = false;
    }
  };
  Ref<OnlineChat_Manager> chatRef = chat;
  send->onClick.Connect(send, [chatRef] {
    if (auto* c = chatRef.get()) c->SendChatMessage();
  });
  input->onSubmit.Connect(input, [chatRef](const std::string&) {
    if (auto* c = chatRef.get()) c->SendChatMessage();
  });
  Ref<Object> chatPanelRef = chatPanel, badgeRef = &badge->object();
  chatButton->onClick.Connect(chatButton, [chatPanelRef, badgeRef] {
    if (Object* p = chatPanelRef.get()) p->SetActive(!p->activeSelf());
    if (Object* b = badgeRef.get()) b->SetActive(false);  // read
  });

  // The players, with the master's kick beside each of the others.
  Object* players = ui::MakePanel(canvas, "PlayerPanel", {620, 12 * 58 + 40});
  ui::Rt(players)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {620, 12 * 58 + 40});
  auto* panel = rules->AddComponent<CloseRoom>();
  for (int i = 0; i < 12; ++i) {
    float y = -20 - i * 58.f;
    Image* icon = ui::MakeImage(players, Cat("PlayerSignal_", i), Color(1, 0, 0, 1), {22, 22});
    icon->cornerRadius = 11;
    ui::Rt(icon)->Place({0, 1}, {0, 1}, {24, y - 16}, {22, 22});
    Text* name = ui::MakeText(players, Cat("PlayerSlot_", i), "OYUNCU YOK", 28);
    ui::Rt(name)->Place({0, 1}, {0, 1}, {60, y}, {380, 52});
    Button* kick = ui::MakeButton(players, Cat("Kick_", i), "At", {120, 50});
    ui::Rt(kick)->Place({1, 1}, {1, 1}, {-20, y}, {120, 50});
    kick->object().SetActive(false);
    Ref<CloseRoom> pr = panel;
    kick->onClick.Connect(kick, [pr, i] {
      if (auto* p = pr.get()) p->OdadanAt(i);
    });
    panel->oyuncuIsimler.emplace_back(name);
    panel->oyuncuWifi_Iconlar.emplace_back(icon);
    panel->kickButtons.emplace_back(&kick->object());
  }
  players->SetActive(false);
  Button* playersButton = ui::MakeButton(canvas, "PlayersButton", "Oyuncular", kTop);
  ui::Rt(playersButton)->Place({0, 1}, {0, 1}, {kMargin, -kMargin - 300}, kTop);
  playersButton->keys = {"tab"};
  Ref<Object> playersRef = players;
  Ref<CloseRoom> panelRef = panel;
  playersButton->onClick.Connect(playersButton, [playersRef, panelRef] {
    if (Object* p = playersRef.get()) p->SetActive(!p->activeSelf());
    if (auto* c = panelRef.get()) c->ListeGuncelle();
  });

  // Leaving: the room, the region, and back to the garage.
  auto* leaver = rules->AddComponent<PhotonDestroyer>();
  World* world = &w;
  panel->toGarage = [world] { world->scenes().Load("garage"); };
  Button* leave = ui::MakeButton(canvas, "LeaveRoomButton", "Garaja dön", kTop);
  ui::Rt(leave)->Place({0, 1}, {0, 1}, {kMargin, -kMargin - 400}, kTop);
  leave->keys = {"escape"};
  Ref<PhotonDestroyer> leaverRef = leaver;
  leave->onClick.Connect(leave, [leaverRef, world] {
    if (auto* l = leaverRef.get()) l->anamenu();
    world->scenes().Load("garage");
  });
  auto* proj = rules->AddComponent<WorldCanvasCamera>();
  proj->ui = &host.ui();
  rules->SetActive(true);
}

}  // namespace

void Build(GameHost& host) {
  NEW_RAVIK_PhotonManager& lobby = Lobby(host);
  map::DrivingParts d = map::BuildDriving(host, true);
  auto* demo = static_cast<NEW_RAVIK_PhotonDemo*>(d.demo);
  demo->room = &lobby;
  for (int i = 0; i < int(CarModels::All().size()); ++i)
    demo->onlineVehicles.push_back(Cat(kCarPrefix, CarModels::TemplateName(i)));
  Hud(host, d.hud, *demo);
  Ref<NEW_RAVIK_DrivingScene> sceneRef = demo;
  GameHost* h = &host;
  d.sceneObj->SetActive(true);
  lobby.SceneReady([h, sceneRef](const net::NetObject& o) { return Spawn(*h, sceneRef, o); });
}

}  // namespace ravik::room
