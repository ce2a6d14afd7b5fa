/*
 * Builds the online lobby screen in code and opens it on request. Build creates the widgets under
 * an inactive canvas, hands them to the manager on that canvas and connects the buttons to its
 * methods; the canvas wakes once all is set. Lobby returns the existing manager or builds one, and
 * OpenLobby shows the screen and connects. Callbacks reach the manager through a Ref that they
 * check at each call. The screen itself is a child panel, so it can be hidden while the canvas and
 * its manager stay active.
 */
#include "scenes/room/lobby.hpp"

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/widgets.hpp"
#include "game/online/lobby.hpp"
#include "game/online/room_panel.hpp"
#include "scenes/host/game_host.hpp"

namespace ravik::room {

namespace {

constexpr Vec2 kRow{880, 96};
constexpr Color kWarning{0.85f, 0.25f, 0.2f, 0.92f};

// The anchor is used as the pivot too, so `pos` is the distance from that corner of the parent to
// the same corner of the button: {1, 1} with {-40, -30} puts it 40 in from the right edge and 30
// down from the top.
Button* Placed(Object* parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 pos, Vec2 size) {
  Button* b = ui::MakeButton(parent, name, label, size);
  ui::Rt(b)->Place(anchor, anchor, pos, size);
  return b;
}

Text* PlacedText(Object* parent, const std::string& name, const std::string& text, float size, Vec2 anchor, Vec2 pos,
                 Vec2 box, Text::HAlign align = Text::HAlign::Left) {
  Text* t = ui::MakeText(parent, name, text, size, align);
  ui::Rt(t)->Place(anchor, anchor, pos, box);
  return t;
}

template <class F>
void OnClick(Button* b, F fn) {
  b->onClick.Connect(b, std::move(fn));
}

// Starts hidden and sits in the middle of its parent. All warnings use the same spot, so two shown
// together would overlap.
Object* Warning(Object* parent, const std::string& name, const std::string& text) {
  Object* w = ui::MakePanel(parent, name, {700, 110});
  ui::Rt(w)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 110});
  if (auto* bg = w->GetComponent<Image>()) bg->color = kWarning;
  Text* t = ui::MakeText(w, name + "Text", text, 34, Text::HAlign::Center);
  ui::Rt(t)->Stretch(10);
  w->SetActive(false);
  return w;
}

NEW_RAVIK_PhotonManager* Build(GameHost& host) {
  World& w = host.world();
  Object* canvas = ui::MakeCanvas(w, "LobbyCanvas", 20);
  canvas->SetActive(false);  // the manager wakes with everything set
  Object* root = ui::MakePanel(canvas, "LobbyScreen", {1920, 1080});
  // The panel is stretched over the whole canvas, so the size given at creation is only a starting
  // value; rounded corners would show the scene behind them, hence the zero radius below.
  ui::Rt(root)->Stretch();
  if (auto* bg = root->GetComponent<Image>()) {
    bg->color = Color(0.03f, 0.035f, 0.05f, 0.94f);
    bg->cornerRadius = 0;
  }

  auto* m = canvas->AddComponent<NEW_RAVIK_PhotonManager>();
  m->client = &host.net();
  m->serverList = host.regions();
  // Drawn anew on each build, from a range of 2^30 values, so it tells players apart within a
  // session but does not identify the same player later.
  m->userId = Cat("player-", w.random().Range(0, 1 << 30));
  m->lobbyRoot = root;
  m->sceneNameOf = [](int index) { return std::string(index == 1 ? "yard" : "room"); };

  // Top bar: title, region, players online, the name field.
  Text* title = PlacedText(root, "LobbyTitle", "Çevrimiçi", theme::kTitleSize, {0, 1}, {40, -30}, {360, 60});
  title->style = FontStyle::Bold;
  m->serverText = PlacedText(root, "ServerText", "", 28, {0, 1}, {40, -116}, {300, 40});
  m->connectionText = PlacedText(root, "ConnectionText", "", 28, {0, 1}, {360, -116}, {200, 40});
  m->playerCountText = PlacedText(root, "OnlinePlayersText", "", 28, {0, 1}, {580, -116}, {380, 40});
  m->regionCountText = PlacedText(root, "RegionText", "", 28, {0, 1}, {980, -116}, {300, 40});
  // The manager's fields are references, so get() is needed to form a plain list of texts.
  for (Text* t : {m->serverText.get(), m->connectionText.get(), m->playerCountText.get(), m->regionCountText.get()})
    t->color = theme::kMutedText;
  Button* region = Placed(root, "ChangeServerButton", "Bölge değiştir", {0, 1}, {440, -36}, {260, 70});
  Ref<NEW_RAVIK_PhotonManager> mref = m;
  // Captures the Ref and not the raw pointer, because the button may outlive the manager; the same
  // holds for the callbacks below.
  OnClick(region, [mref] {
    if (auto* x = mref.get()) x->ChangeServer();
  });

  InputField* nameField = ui::MakeInputField(root, "PlayerNameField", "Oyuncu adı", {380, 76});
  ui::Rt(nameField)->Place({1, 1}, {1, 1}, {-300, -30}, {380, 76});
  nameField->characterLimit = 24;
  Button* saveName = Placed(root, "SaveNameButton", "Kaydet", {1, 1}, {-40, -30}, {220, 76});
  // Typing in the field offers the save button, and nothing is stored until that button is
  // pressed. The component gets the button's object, not the button, since it shows and hides it.
  auto* namer = canvas->AddComponent<OyuncuIsim_Kaydet>();
  namer->nameField = nameField;
  namer->saveButton = &saveName->object();
  Ref<OyuncuIsim_Kaydet> nref = namer;
  nameField->onValueChanged.Connect(nameField, [nref](const std::string&) {
    if (auto* n = nref.get()) n->OpenSaveButton();
  });
  OnClick(saveName, [nref] {
    if (auto* n = nref.get()) n->UpdateName();
  });

  // The browse panel: lobby type, search, the rows, pages, random join.
  Object* browse = ui::MakePanel(root, "RoomBrowser", {960, 860});
  ui::Rt(browse)->Place({0, 0}, {0, 0}, {40, 40}, {960, 860});
  m->browsePanel = browse;
  Button* normalTab = Placed(browse, "NormalLobbyButton", "Odalar", {0, 1}, {30, -24}, {220, 72});
  Button* raceTab = Placed(browse, "RaceLobbyButton", "Yarış", {0, 1}, {264, -24}, {220, 72});
  // Shared by both tabs. The type is selected before the connection is checked, so the choice is
  // recorded even when the click can only start connecting. When connected, it joins the matching
  // lobby, "NormalLobby" for true, unless the player is already in a room.
  auto joinType = [mref](bool normal) {
    NEW_RAVIK_PhotonManager* x = mref.get();
    if (!x || !x->client) return;
    x->selectType(normal);
    if (!x->client->IsConnected()) {
      x->Connect();
      return;
    }
    if (!x->client->InRoom()) x->client->JoinLobby(normal ? "NormalLobby" : "RaceLobby");
  };
  OnClick(normalTab, [joinType] { joinType(true); });
  OnClick(raceTab, [joinType] { joinType(false); });
  InputField* search = ui::MakeInputField(browse, "RoomSearch", "Oda ara", {400, 72});
  ui::Rt(search)->Place({1, 1}, {1, 1}, {-30, -24}, {400, 72});
  m->searchField = search;
  ScrollView* list = ui::MakeScrollView(browse, "RoomList", {900, 560});
  ui::Rt(list)->Place({0.5f, 1}, {0.5f, 1}, {0, -120}, {900, 560});
  m->roomList = list;
  Button* prev = Placed(browse, "PrevPage", "‹ Önceki", {0, 0}, {30, 30}, {220, 80});
  Button* next = Placed(browse, "NextPage", "Sonraki ›", {0, 0}, {264, 30}, {220, 80});
  Button* random = Placed(browse, "RandomJoinButton", "Rastgele katıl", {1, 0}, {-30, 30}, {300, 80});
  OnClick(prev, [mref] {
    if (auto* x = mref.get()) x->PreviousPage();
  });
  OnClick(next, [mref] {
    if (auto* x = mref.get()) x->NextPage();
  });
  OnClick(random, [mref] {
    if (auto* x = mref.get()) x->OnRaceModeSelected();
  });
  // Hidden until the manager, which holds it as browsePanel, shows it; the create panel beside it
  // is not switched off by itself.
  browse->SetActive(false);

  // Makes one empty row for the list. Only the object's name comes from `info`; the texts start
  // blank, and the caller has to fill the returned row in.
  m->makeRow = [mref](Transform& content, const net::RoomInfo& info) -> NEW_RAVIK_PhotonUIRoom* {
    Button* b = ui::MakeButton(&content.object(), Cat("Room_", info.name), "", kRow);
    ui::Rt(b)->sizeDelta = kRow;
    // Done before the row's own texts are added, while the button's label is the only text below
    // it. Later the search could not be sure to hit the label.
    if (Text* label = b->object().GetComponentInChildren<Text>()) label->object().SetActive(false);
    auto* row = b->object().AddComponent<NEW_RAVIK_PhotonUIRoom>();
    Object* o = &b->object();
    // Across the 880 of the row: icon 22 to 74, name 84 to 504, map 520 to 660, players 660 to
    // 790, lock 808 to 856. Widening one column means moving its neighbours.
    row->nameText = PlacedText(o, "RoomName", "", 32, {0, 0.5f}, {84, 0}, {420, 60});
    row->mapIcon = ui::MakeIcon(o, "RoomMapIcon", "location_city", 44);
    ui::Rt(row->mapIcon.get())->Place({0, 0.5f}, {0, 0.5f}, {22, 0}, {52, 52});
    row->mapLabel = PlacedText(o, "RoomMap", "", 28, {0, 0.5f}, {520, 0}, {140, 60});
    row->playersLabel = PlacedText(o, "RoomPlayers", "", 30, {1, 0.5f}, {-90, 0}, {130, 60}, Text::HAlign::Right);
    row->lockIcon = ui::MakeIcon(o, "RoomLock", "lock", 40);
    ui::Rt(row->lockIcon.get())->Place({1, 0.5f}, {1, 0.5f}, {-24, 0}, {48, 48});
    Ref<NEW_RAVIK_PhotonUIRoom> r = row;
    // A click anywhere on the row joins, since the row's parts are all children of this one
    // button.
    b->onClick.Connect(b, [r] {
      if (auto* x = r.get()) x->JoinRoom();
    });
    return row;
  };

  // The create panel.
  Object* create = ui::MakePanel(root, "CreatePanel", {820, 860});
  ui::Rt(create)->Place({1, 0}, {1, 0}, {-40, 40}, {820, 860});
  Text* ct = PlacedText(create, "CreateTitle", "Oda kur", 34, {0, 1}, {30, -24}, {400, 60});
  ct->style = FontStyle::Bold;
  InputField* roomName = ui::MakeInputField(create, "RoomNameField", "Oda adı", {760, 80});
  ui::Rt(roomName)->Place({0.5f, 1}, {0.5f, 1}, {0, -100}, {760, 80});
  roomName->characterLimit = 32;
  m->roomNameField = roomName;
  PlacedText(create, "MaxPlayerLabel", "Oyuncu sınırı", 30, {0, 1}, {30, -210}, {300, 60});
  Button* minus = Placed(create, "MaxMinus", "−", {0, 1}, {360, -206}, {90, 72});
  // The 8 is only the text shown at first; the number itself is kept by the manager.
  m->maxPlayerText = PlacedText(create, "MaxPlayerText", "8", 36, {0, 1}, {460, -210}, {90, 60}, Text::HAlign::Center);
  Button* plus = Placed(create, "MaxPlus", "+", {0, 1}, {560, -206}, {90, 72});
  // Passes just the step, -1 here and 1 for the plus button; no limit is checked on this side.
  OnClick(minus, [mref] {
    if (auto* x = mref.get()) x->ChangeMax_Player(-1);
  });
  OnClick(plus, [mref] {
    if (auto* x = mref.get()) x->ChangeMax_Player(1);
  });
  PlacedText(create, "MapLabel", "Harita", 30, {0, 1}, {30, -300}, {300, 60});
  const char* maps[4] = {"Şehir", "Karlı şehir", "Köy", "Yeşil köy"};
  for (int i = 0; i < 4; ++i) {
    Button* b =
        Placed(create, Cat("RoomMap", i), maps[i], {0, 1}, {30 + (i % 2) * 385.f, -370 - (i / 2) * 96.f}, {370, 84});
    // The mark under the name turns yellow on the chosen map.
    Image* mark = ui::MakeImage(&b->object(), Cat("RoomMapMark", i), Color::White(), {120, 6});
    mark->cornerRadius = 3;
    ui::Rt(mark)->Place({0.5f, 0}, {0.5f, 0}, {0, 10}, {120, 6});
    // Added in the same order as the buttons, so the index a button passes also picks its mark.
    m->mapIcons.emplace_back(mark);
    OnClick(b, [mref, i] {
      if (auto* x = mref.get()) x->ChangeMap_Index(i);
    });
  }
  Toggle* lock = ui::MakeToggle(create, "PasswordToggle", "Şifreli oda");
  ui::Rt(lock)->Place({0, 1}, {0, 1}, {30, -580}, {360, 72});
  m->passwordToggle = lock;
  InputField* pw = ui::MakeInputField(create, "RoomPasswordField", "Şifre", {360, 76});
  ui::Rt(pw)->Place({1, 1}, {1, 1}, {-30, -578}, {360, 76});
  pw->password = true;
  pw->characterLimit = 32;
  m->passwordField = pw;
  Button* make = Placed(create, "CreateRoomButton", "Oda kur", {0.5f, 0}, {0, 40}, {400, 96});
  OnClick(make, [mref] {
    if (auto* x = mref.get()) x->CreateRoom();
  });

  // The way back, the warnings, the password entry.
  Button* back = Placed(root, "LobbyBackButton", "Geri", {1, 1}, {-700, -30}, {200, 76});
  // Escape presses this button, so the key and the click leave the lobby by the same path.
  back->keys = {"escape"};
  Ref<Object> rootRef = root;
  OnClick(back, [rootRef, mref] {
    // The panel has its own reference, so the screen closes even when the manager is gone. It is
    // hidden before ExitLobby runs.
    if (Object* r = rootRef.get()) r->SetActive(false);
    if (auto* x = mref.get()) x->ExitLobby();
  });
  m->roomName_Uyari = Warning(root, "RoomNameWarning", "Odaya bir ad ver ya da başka bir ad seç");
  m->odaDoluUyari = Warning(root, "RoomFullWarning", "Oda dolu");
  Text* reason = PlacedText(root, "LobbyReason", "", 30, {0.5f, 0}, {0, 8}, {1200, 36}, Text::HAlign::Center);
  reason->color = Color(1, 0.55f, 0.45f, 1);
  // Takes no space on the screen until there is a reason to show; the manager holds it as
  // reasonText.
  reason->object().SetActive(false);
  m->reasonText = reason;
  Object* pass = ui::MakePanel(root, "JoinPasswordPanel", {700, 300});
  ui::Rt(pass)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 300});
  PlacedText(pass, "JoinPasswordTitle", "Bu oda şifreli", 32, {0.5f, 1}, {0, -30}, {600, 50}, Text::HAlign::Center);
  InputField* joinPw = ui::MakeInputField(pass, "JoinPasswordField", "Şifre", {600, 80});
  ui::Rt(joinPw)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {600, 80});
  joinPw->password = true;
  m->joinPasswordField = joinPw;
  Button* ok = Placed(pass, "JoinPasswordOk", "Katıl", {0.5f, 0}, {-130, 24}, {240, 80});
  Button* cancel = Placed(pass, "JoinPasswordCancel", "Vazgeç", {0.5f, 0}, {130, 24}, {240, 80});
  Ref<Object> passRef = pass;
  // Confirming does not hide the panel here, while cancelling does and then calls openUpdate.
  // Whatever follows a right or wrong password is therefore up to ConfirmPassword.
  OnClick(ok, [mref] {
    if (auto* x = mref.get()) x->ConfirmPassword();
  });
  OnClick(cancel, [mref, passRef] {
    if (Object* p = passRef.get()) p->SetActive(false);
    if (auto* x = mref.get()) x->openUpdate();
  });
  pass->SetActive(false);
  // The screen is switched off before the canvas is switched on, so waking the manager does not
  // flash the lobby; OpenLobby shows it when asked.
  root->SetActive(false);
  canvas->SetActive(true);
  // Preselects the first map. It needs the marks collected above and runs after the manager has
  // woken, so waking cannot undo the choice.
  m->ChangeMap_Index(0);
  return m;
}

}  // namespace

// The host's client and regions are read only when the screen is built; with a manager already
// there, the `host` passed in is ignored.
NEW_RAVIK_PhotonManager& Lobby(GameHost& host) {
  if (NEW_RAVIK_PhotonManager* m = NEW_RAVIK_PhotonManager::Instance.get()) return *m;
  return *Build(host);
}

void OpenLobby(GameHost& host) {
  NEW_RAVIK_PhotonManager& m = Lobby(host);
  if (Object* r = m.lobbyRoot.get()) r->SetActive(true);
  // Falls back to normal rooms only when no type has been chosen, so reopening the lobby keeps an
  // earlier race choice. It runs before Connect, so that the type is known by then.
  if (!m.normal && !m.race) m.selectType(true);
  m.Connect();
}

}  // namespace ravik::room
