#include "scenes/room/room.hpp"

#include <algorithm>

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
#include "game/flow/event_hub.hpp"
#include "game/modification/plates.hpp"
#include "game/modification/slot_model.hpp"
#include "game/online/car_stream.hpp"
#include "game/online/car_sync.hpp"
#include "game/online/lobby.hpp"
#include "game/online/photon_view.hpp"
#include "game/online/room_panel.hpp"
#include "game/online/walker_stream.hpp"
#include "game/world/chairs.hpp"
#include "game/world/minimap.hpp"
#include "game/world/on_foot_scene.hpp"
#include "game/world/walker.hpp"
#include "game/world/waypoints.hpp"
#include "scenes/car/car_object.hpp"
#include "scenes/host/game_host.hpp"
#include "scenes/map/map.hpp"
#include "scenes/map/map_onfoot.hpp"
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
// The room's buttons stand down the right, beside the gear lever and above
// the horn: clear of the left column (minimap, door toggles) and of the
// walker's buttons.
constexpr float kRoomColumnRight = 208;               // from the right edge
constexpr float kRoomColumnTop = 450;                 // from the top; a button every 100
constexpr float kPanelTop = 390, kPanelHeight = 380;  // the chat and the players when open
constexpr float kTagHeight = 2.1f;                    // m above the car's root
constexpr float kTagScale = 0.01f;                    // 100 canvas units a metre, at kTagDistance
constexpr float kTagDistance = 12;                    // m at which a tag has its own size
constexpr float kTagNear = 0.35f, kTagFar = 2;        // its size's bounds, so near ones don't cover the screen
constexpr Color kName{1, 1, 1, 1}, kMessage{1, 0.92f, 0.2f, 1};

// Keeps a world-space name tag over its car, facing the camera.
class NameTagBillboard : public Component {
 public:
  float height = kTagHeight;  // m above the parent's root
  void LateUpdate() override {
    Camera* cam = Camera::main();
    Transform* parent = transform().parent();
    if (!cam || !parent) return;
    Vec3 at = parent->position() + Vec3(0, height, 0);
    transform().SetPosition(at);
    transform().SetRotation(cam->transform().rotation());
    // Grows with distance (readable down the street) and shrinks near (a car beside ours).
    float d = glm::length(at - cam->transform().position());
    transform().SetLocalScale(Vec3(kTagScale * std::clamp(d / kTagDistance, kTagNear, kTagFar)));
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

// The emojis a player can show over their car (or over their walker): a
// smile, a laugh and a surprised face, drawn from rounded shapes.
constexpr int kEmojiCount = 3;
constexpr float kEmojiOverCar = 3.0f, kEmojiOverWalker = 2.4f;  // m above the root

void DrawFace(Object* parent, int kind, float size) {
  const float k = size / 100;
  auto shape = [&](const char* name, Color c, Vec2 at, Vec2 wh) {
    Image* img = ui::MakeImage(parent, name, c, wh * k);
    img->cornerRadius = std::min(wh.x, wh.y) * k * 0.5f;
    img->raycastTarget = false;
    ui::Rt(img)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, at * k, wh * k);
  };
  const Color skin{1, 0.8f, 0.18f, 1}, ink{0.16f, 0.1f, 0.06f, 1}, mouth{0.5f, 0.12f, 0.1f, 1};
  shape("Face", skin, {0, 0}, {100, 100});
  const Vec2 eye = kind == 2 ? Vec2{16, 18} : Vec2{12, 16};
  shape("EyeL", ink, {-18, 14}, eye);
  shape("EyeR", ink, {18, 14}, eye);
  if (kind == 0) shape("Mouth", ink, {0, -22}, {46, 10});
  if (kind == 1) shape("Mouth", mouth, {0, -20}, {52, 26});
  if (kind == 2) shape("Mouth", mouth, {0, -24}, {20, 22});
}

Object* EmojiBadge(World& w, Object& over, int kind, float height) {
  Object* badge = w.Create(Cat("Emoji_", kind), &over);
  auto* canvas = badge->AddComponent<Canvas>();
  canvas->renderMode = Canvas::RenderMode::WorldSpace;
  ui::Rt(badge)->sizeDelta = {120, 120};
  badge->transform().SetLocalScale(Vec3(kTagScale));
  badge->AddComponent<NameTagBillboard>()->height = height;
  DrawFace(badge, kind, 110);
  badge->SetActive(false);  // the emoji call shows it for a while
  return badge;
}

constexpr int kFirstChairView = 10;  // the chairs' scene views (the chat has 1)

// The car whose driver this walking character is.
Object* CarOfWalker(World& w, const Object& walker) {
  for (AllCars_Player* hub : w.FindObjectsOfType<AllCars_Player>())
    if (hub->FPS_KARAKTER.get() == &walker) return &hub->object();
  return nullptr;
}

// Every car of the room carries its driver's walking character: the owner's
// walks, the others stand where their owners got out and sit where they sat.
void WalkerInRoom(GameHost& host, SpawnedCar& car, const net::NetObject& o) {
  World& w = host.world();
  map::AttachWalker(w, *car.root, map::Content(host));
  AllCars_Player* hub = car.hub;
  Object* walker = hub ? hub->FPS_KARAKTER.get() : nullptr;
  if (!walker) return;
  const bool mine = o.isMine;
  if (auto* body = walker->GetComponent<NEW_RAVIK_ONLINE_ThirdPersonController>()) {
    body->inRoom = true;
    body->ownedLocally = mine;
  }
  if (auto* sit = walker->GetComponent<CharacterSitHandler>()) sit->ownedLocally = [mine] { return mine; };
  // Its walk goes out on the car's second view.
  car.root->AddComponent<Online_Walker>()->walker = walker;
  if (auto* nav = car.root->GetComponent<NavigatorPlayer>()) {
    nav->inRoom = true;
    nav->ownedLocally = mine;
    nav->hasNetworkView = true;
    nav->actorNumber = o.ownerActor;
  }
  // Another player's car is marked on screen with its owner's name.
  if (auto* mark = car.root->GetComponent<WaypointTarget>(); mark && !mine) {
    const net::Player* p = RoomClient() ? RoomClient()->FindPlayer(o.ownerActor) : nullptr;
    mark->DisplayName = p ? p->nickName : std::string("Oyuncu");
    mark->ActivateOnStart = true;
  }
}

// The room's side of the on-foot actions and the lights of the player's own car.
void OwnCarInRoom(NEW_RAVIK_DrivingScene& scene, SpawnedCar& car, NEW_CarModificationSync& sync,
                  NEW_RAVIK_OnlinePhotonNetwork& stream) {
  Ref<NEW_CarModificationSync> syncRef = &sync;
  scene.onGetInOut = [syncRef](bool onFoot) {
    if (auto* s = syncRef.get()) {
      s->playerDurum = onFoot ? 1 : 0;
      s->OnArabaInmeBinmeClicked();
    }
  };
  scene.onCayIcOnline = [syncRef](int on) {
    if (auto* s = syncRef.get()) s->CayIcOnline(on != 0);
  };
  if (EventManager* events = EventManager::Instance.get())
    events->OnOturEnum.Connect(&sync, [syncRef](oturEnum state) {
      if (auto* s = syncRef.get()) state == oturEnum::oturdu ? s->OnoturClicked() : s->OnkalkClicked();
    });
  // The room's emoji buttons go out through this car.
  if (auto* launcher = sync.world().FindObjectOfType<NEW_RAVIK_ObjectLauncher>())
    launcher->sendEmoji = [syncRef](int i) {
      if (auto* s = syncRef.get()) s->Emojis(i);
    };
  Ref<NEW_RAVIK_OnlinePhotonNetwork> streamRef = &stream;
  if (car.hub)
    car.hub->onLightsChanged = [streamRef] {
      if (auto* s = streamRef.get()) s->Sync();
    };
}

// Takes the chairs' calls of the room to the chair they name.
class RoomChairCalls : public Component {
 public:
  void Start() override {
    NEW_RAVIK_PhotonManager* m = NEW_RAVIK_PhotonManager::Instance.get();
    if (!m) return;
    rpc_ = m->OnSceneRpc.Connect(this, [this](const net::RpcCall& c) {
      const bool sit = c.method == Chair::kSitCall;
      if ((!sit && c.method != Chair::kStandCall) || c.args.size() != 2 || !c.args[0].isInt() || !c.args[1].isInt())
        return;
      for (Chair* chair : world().FindObjectsOfType<Chair>(true))
        if (chair->viewID == c.viewId) {
          int actor = int(c.args[0].asInt()), view = int(c.args[1].asInt());
          sit ? chair->RPC_Sit(actor, view, c.senderActor) : chair->RPC_StandUp(actor, view, c.senderActor);
        }
    });
    if (net::Client* client = m->client) {
      left_ = client->OnPlayerLeft.Connect(this, [this](const net::Player& p) {
        for (Chair* chair : world().FindObjectsOfType<Chair>(true)) chair->OnPlayerLeft(p.actorNumber);
        if (auto* marks = world().FindObjectOfType<WaypointUIManager>()) marks->OnPlayerLeftRoom();
      });
      entered_ = client->OnPlayerEntered.Connect(this, [this](const net::Player&) {
        if (auto* marks = world().FindObjectOfType<WaypointUIManager>()) marks->OnPlayerEnteredRoom();
      });
    }
  }
  void OnDestroy() override {
    rpc_.Disconnect();
    left_.Disconnect();
    entered_.Disconnect();
  }

 private:
  Connection rpc_, left_, entered_;
};

// Every client numbers the map's chairs in the same order: that is their view.
void ChairsInRoom(World& w, Object& rules) {
  int view = kFirstChairView;
  for (Chair* chair : w.FindObjectsOfType<Chair>(true)) chair->viewID = view++;
  Chair::room.inRoom = [] { return InRoom(); };
  Chair::room.localActor = [] {
    net::Client* c = RoomClient();
    return c ? c->localActor() : 0;
  };
  Chair::room.sendAllBuffered = [](const Chair& chair, const std::string& name, int actor, int view) {
    if (net::Client* c = RoomClient(); c && c->InRoom()) c->RPC(chair.viewID, name, {actor, view});
  };
  World* world = &w;
  Chair::room.findView = [](int view) -> Object* {
    NEW_RAVIK_PhotonManager* m = NEW_RAVIK_PhotonManager::Instance.get();
    Object* car = m ? m->FindObjectOfView(view) : nullptr;
    auto* hub = car ? car->GetComponent<AllCars_Player>() : nullptr;
    return hub ? hub->FPS_KARAKTER.get() : nullptr;
  };
  Chair::room.viewOwner = [](int view) {
    net::Client* c = RoomClient();
    const net::NetObject* o = c ? c->FindView(view) : nullptr;
    return o ? o->ownerActor : 0;
  };
  // A walker's view is its car's second one, the driver's.
  Chair::room.viewIdOf = [world](Object& walker) {
    Object* car = CarOfWalker(*world, walker);
    const PhotonView* v = car ? ViewOf(*car) : nullptr;
    return v && v->viewCount > 1 ? v->viewId + 1 : 0;
  };
  rules.AddComponent<RoomChairCalls>();
}

// The way back from the room (its button, and Escape): what is open closes
// first. The panels of the driving HUD close on their own Escape, so whether
// one was open is taken from the frame before the press.
class RoomBack : public Component {
 public:
  std::vector<Ref<Object>> panels;     // the room's own: closed here
  std::vector<Ref<Object>> hudPanels;  // the driving HUD's: they close on Escape themselves
  bool CloseOne() {
    bool closed = hudOpen_;
    for (auto* list : {&panels, &hudPanels})
      for (Ref<Object>& p : *list)
        if (Object* o = p.get(); o && o->activeSelf()) {
          o->SetActive(false);
          closed = true;
        }
    return closed;
  }
  void LateUpdate() override {
    hudOpen_ = false;
    for (Ref<Object>& p : hudPanels)
      if (Object* o = p.get(); o && o->activeInHierarchy()) hudOpen_ = true;
  }

 private:
  bool hudOpen_ = false;
};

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
  // The plates: the owner's copy sends its texts to the room, the others show what arrives.
  if (auto* plates = car.root->GetComponent<NEW_RAVIK_Plaka>()) {
    plates->inRoom = true;
    plates->ownedLocally = o.isMine;
    Ref<NEW_CarModificationSync> syncRef = sync;
    plates->sendTexts = [syncRef] {
      if (auto* s = syncRef.get()) s->YaziVer();
    };
  }
  WalkerInRoom(host, car, o);
  for (int i = 0; i < kEmojiCount; ++i) {
    sync->ArabaEmojiler.push_back(EmojiBadge(w, *car.root, i, kEmojiOverCar));
    Object* walker = car.hub ? car.hub->FPS_KARAKTER.get() : nullptr;
    sync->KarakterEmojiler.push_back(
        EmojiBadge(w, walker ? *walker : *car.root, i, walker ? kEmojiOverWalker : kEmojiOverCar));
  }
  if (o.isMine) {
    if (NEW_RAVIK_DrivingScene* s = scene.get()) OwnCarInRoom(*s, car, *sync, *stream);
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
  ui::Rt(info)->Place({0.5f, 1}, {0.5f, 1}, {0, -262}, {640, 64});
  demo.oda_adi = ui::MakeText(info, "oda_adi", "", 28);
  ui::Rt(demo.oda_adi.get())->Place({0, 0.5f}, {0, 0.5f}, {20, 0}, {300, 50});
  demo._oda_kişi_sayısı = ui::MakeText(info, "oda_kisi_sayisi", "", 28, Text::HAlign::Center);
  ui::Rt(demo._oda_kişi_sayısı.get())->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {90, 0}, {80, 50});
  demo.sifre_text = ui::MakeText(info, "sifre_text", "", 26, Text::HAlign::Right);
  ui::Rt(demo.sifre_text.get())->Place({1, 0.5f}, {1, 0.5f}, {-20, 0}, {200, 50});

  // The chat: the newest line always in view, the history on a button.
  Object* top = ui::MakeObject(canvas, "ChatTop", {900, 44});
  ui::Rt(top)->Place({0.5f, 1}, {0.5f, 1}, {0, -334}, {900, 44});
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

  // Open panels stand between the newest chat line and the seated walker's buttons.
  Object* chatPanel = ui::MakePanel(canvas, "ChatPanel", {660, kPanelHeight});
  ui::Rt(chatPanel)->Place({1, 1}, {1, 1}, {-kRoomColumnRight - 270, -kPanelTop}, {660, kPanelHeight});
  ScrollView* history = ui::MakeScrollView(chatPanel, "ChatHistory", {620, kPanelHeight - 130});
  ui::Rt(history)->Place({0.5f, 1}, {0.5f, 1}, {0, -16}, {620, kPanelHeight - 130});
  InputField* input = ui::MakeInputField(chatPanel, "ChatInput", "Mesaj yaz", {470, 80});
  ui::Rt(input)->Place({0, 0}, {0, 0}, {20, 20}, {470, 80});
  input->characterLimit = 200;
  Button* send = ui::MakeButton(chatPanel, "ChatSend", "Gönder", {140, 80});
  ui::Rt(send)->Place({1, 0}, {1, 0}, {-20, 20}, {140, 80});
  chatPanel->SetActive(false);

  Button* chatButton = ui::MakeButton(canvas, "ChatButton", "Sohbet", kTop);
  ui::Rt(chatButton)->Place({1, 1}, {1, 1}, {-kRoomColumnRight, -kRoomColumnTop}, kTop);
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
  // Two columns of six.
  Object* players = ui::MakePanel(canvas, "PlayerPanel", {920, kPanelHeight});
  ui::Rt(players)->Place({0.5f, 1}, {0.5f, 1}, {-120, -kPanelTop}, {920, kPanelHeight});
  auto* panel = rules->AddComponent<CloseRoom>();
  for (int i = 0; i < 12; ++i) {
    float x = (i / 6) * 460.f, y = -24 - (i % 6) * 58.f;
    Image* icon = ui::MakeImage(players, Cat("PlayerSignal_", i), Color(1, 0, 0, 1), {22, 22});
    icon->cornerRadius = 11;
    ui::Rt(icon)->Place({0, 1}, {0, 1}, {x + 24, y - 16}, {22, 22});
    Text* name = ui::MakeText(players, Cat("PlayerSlot_", i), "OYUNCU YOK", 28);
    ui::Rt(name)->Place({0, 1}, {0, 1}, {x + 56, y}, {260, 52});
    name->ellipsis = true;
    name->wrap = false;
    Button* kick = ui::MakeButton(players, Cat("Kick_", i), "At", {100, 50});
    ui::Rt(kick)->Place({0, 1}, {0, 1}, {x + 330, y}, {100, 50});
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
  ui::Rt(playersButton)->Place({1, 1}, {1, 1}, {-kRoomColumnRight, -kRoomColumnTop - 100}, kTop);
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
  ui::Rt(leave)->Place({1, 1}, {1, 1}, {-kRoomColumnRight, -kRoomColumnTop - 200}, kTop);
  leave->keys = {"escape"};
  // Above the room's column: the emoji buttons, seen by everyone for two seconds.
  for (int i = 0; i < kEmojiCount; ++i) {
    Button* b = ui::MakeButton(canvas, Cat("EmojiButton", i), "", {76, 76});
    ui::Rt(b)->Place({1, 1}, {1, 1}, {-kRoomColumnRight - (kEmojiCount - 1 - i) * 87.f, -kRoomColumnTop + 100},
                     {76, 76});
    DrawFace(&b->object(), i, 56);
    b->onClick.Connect(b, [world, i] {
      if (auto* l = world->FindObjectOfType<NEW_RAVIK_ObjectLauncher>()) l->verla(i);
    });
  }
  // The held exhaust's button stands above the horn, where the room's column is: beside the leave button here.
  if (Transform* exhaust = canvas->transform().FindDeep("ExhaustButton"))
    if (auto* rt = exhaust->object().GetComponent<RectTransform>())
      rt->Place({1, 1}, {1, 1}, {-kRoomColumnRight - kTop.x - 16, -kRoomColumnTop - 200}, rt->sizeDelta);
  Ref<PhotonDestroyer> leaverRef = leaver;
  auto* back = rules->AddComponent<RoomBack>();
  back->panels = {chatPanelRef, playersRef};
  if (Transform* screen = canvas->transform().Find("ScreenPanel")) back->hudPanels.emplace_back(&screen->object());
  Ref<RoomBack> backRef = back;
  leave->onClick.Connect(leave, [leaverRef, backRef, world] {
    // An open panel closes first; the next press leaves.
    if (auto* b = backRef.get(); b && b->CloseOne()) return;
    if (auto* l = leaverRef.get()) l->anamenu();
    world->scenes().Load("garage");
  });
  ChairsInRoom(w, *rules);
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
