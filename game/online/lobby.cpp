/*
 * Holds the client side of the room lobby: one manager that lives across scenes, the rows of its
 * room list, and the bridge between the network client and the objects of the online map. The
 * manager subscribes to the client's events; room updates fill two caches, from which the filter
 * and page code redraw the rows. A join or create goes out through the client and its outcome
 * comes back as an event. Object creation and remote calls wait until SceneReady supplies a
 * factory, then calls and streams are routed by view id to the observers on each object.
 */
#include "game/online/lobby.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/net/names.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/common/pref_keys.hpp"
#include "game/missions/daily_missions.hpp"
#include "game/online/car_sync.hpp"
#include "game/online/online_keys.hpp"
#include "game/online/photon_view.hpp"
#include "game/online/room_panel.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik {

RAVIK_STATIC_RESET(LobbyStatics, [] { NEW_RAVIK_PhotonManager::Instance = nullptr; });

namespace {

constexpr Color kMapChosen{1, 0.92156863f, 0.015686275f, 1};
constexpr Color kMapOther{1, 1, 1, 0.25f};  // the white of the maps not chosen, faint under their names
constexpr const char* kNormalLobby = "NormalLobby";
constexpr const char* kRaceLobby = "RaceLobby";
constexpr float kReasonSeconds = 3;

// Tolerates an unset or destroyed object, so callers pass optional widgets unchecked, and touches
// SetActive only when the state really changes.
void Show(const Ref<Object>& o, bool on) {
  if (Object* x = o.get(); x && x->activeSelf() != on) x->SetActive(on);
}
void SetText(const Ref<Text>& t, std::string s) {
  if (Text* x = t.get()) x->text = std::move(s);
}

// A room counts as a race only when gameMode is the string "race"; a missing property or one of
// another type makes it a normal room.
bool IsRace(const net::RoomInfo& r) {
  const net::Value* mode = net::Find(r.customProperties, "gameMode");
  return mode && mode->isString() && mode->asString() == "race";
}

// Folds byte by byte for the name search. The cast matters: tolower is undefined for a negative
// char, which bytes of non-ASCII letters can be.
std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "n / max" into its two numbers.
bool ReadPlayers(const std::string& text, int& n, int& max) {
  // Reads back what DrawPage wrote: "3 / 8" splits into "3 " and " 8", which trim and parse to n =
  // 3 and max = 8. Without a slash, or when either side is not a number, it returns false.
  size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  return ParseInt(Trim(std::string_view(text).substr(0, slash)), n) &&
         ParseInt(Trim(std::string_view(text).substr(slash + 1)), max);
}

// A daily counter: through the daily-mission store when one is in the scene
// (it caps and rewards), else straight into its key for the next one to read.
void AddToCounter(GunlukGorev g) {
  if (GunlukGorev_Manager* m = GunlukGorev_Manager::Instance.get()) {
    g == GunlukGorev::OdaKur ? m->AddOdaKur_Toplam() : m->AddOdaKatil_Toplam();
    m->LoadAll_Gorev();
    return;
  }
  // The table is indexed by the enum value, so its order must match GunlukGorev. The count stops
  // at kGoal: a stored value already at the goal is written back unchanged.
  const char* key = kGunlukGorevler[static_cast<size_t>(g)].counterKey;
  if (PrefStore* p = PrefStore::Current()) p->SetInt(key, std::min(p->GetInt(key, 0) + 1, GunlukGorev_Manager::kGoal));
}

}  // namespace

// ---- PhotonView helpers ----

void PhotonView::RPC(const std::string& method, net::Args args) const {
  // Outside a room the call is dropped, neither queued nor run locally, so callers need not test
  // for a room first.
  if (net::Client* c = RoomClient(); c && c->InRoom()) c->RPC(viewId, method, std::move(args));
}

bool PhotonView::InRoomNow() const { return InRoom(); }

// The one way other code reaches the client. It is null while no manager stands, and the helpers
// below treat that as not being in a room.
net::Client* RoomClient() {
  NEW_RAVIK_PhotonManager* m = NEW_RAVIK_PhotonManager::Instance.get();
  return m ? m->client : nullptr;
}

bool InRoom() {
  net::Client* c = RoomClient();
  return c && c->InRoom();
}

PhotonView* ViewOf(const Object& o) { return o.GetComponent<PhotonView>(); }

// An object without a PhotonView counts as not owned, so an offline car gives false here too.
bool OwnedLocally(const Object& o) {
  const PhotonView* v = ViewOf(o);
  return v && v->isMine;
}

// ---- the row ----

void NEW_RAVIK_PhotonUIRoom::Check(const std::string& name, const std::string& players, bool locked, int map) {
  // The raw values are kept beside the labels because JoinRoom, JoinMap and the manager's
  // JoinByRow decide from them later. A map outside 0 to 3, such as the -1 DrawPage passes for a
  // missing id, leaves the map label and icon untouched.
  roomName = name;
  playersText = players;
  isSifreli = locked;
  mapIndex = map;
  SetText(nameText, name);
  SetText(playersLabel, players);
  static const char* const kLabels[] = {"Map 1", "Map 2", "Map 3", "Map 4"};
  if (map >= 0 && map < 4) {
    SetText(mapLabel, kLabels[map]);
    SetText(mapIcon, map == 1 ? "ac_unit" : "location_city");  // the snow map has its own icon
  }
  if (Text* lock = lockIcon.get()) lock->object().SetActive(locked);
  if (NEW_RAVIK_PhotonManager* m = manager.get())
    if (const net::RoomInfo* r = m->GetRoomInfo(name)) info = *r;
}

// An open room goes straight to JoinMap. A locked one only opens the password panel; the join
// continues from ConfirmPassword through SifreOnayla once the player confirms.
void NEW_RAVIK_PhotonUIRoom::JoinRoom() {
  NEW_RAVIK_PhotonManager* m = manager.get();
  if (!isSifreli) {
    JoinMap();
    return;
  }
  if (m) {
    m->closeList();
    m->AskPassword(*this);
  }
}

void NEW_RAVIK_PhotonUIRoom::SifreOnayla(const std::string& password) {
  if (NEW_RAVIK_PhotonManager* m = manager.get()) m->closeList();
  JoinMap(password);
}

void NEW_RAVIK_PhotonUIRoom::JoinMap(const std::string& password) {
  // A count that cannot be parsed is handled like a full room: no join is sent and the warning
  // shows.
  int n = 0, max = 0;
  NEW_RAVIK_PhotonManager* m = manager.get();
  // The count as drawn decides: a full row refuses even if someone has left since.
  if (ReadPlayers(playersText, n, max) && n < max) {
    if (m) m->JoinByRow(*this, password);
    return;
  }
  Log::Info("GİRİLMEZ");
  StartRoutine(RoomFull());
}

void NEW_RAVIK_PhotonUIRoom::closeList() {
  if (NEW_RAVIK_PhotonManager* m = manager.get()) m->closeList();
}

Routine NEW_RAVIK_PhotonUIRoom::RoomFull() {
  NEW_RAVIK_PhotonManager* m = manager.get();
  if (m) m->openUpdate();
  if (m) Show(m->odaDoluUyari, true);
  co_await Wait::Seconds(kFullWarning);
  // The manager is looked up again because it may have been destroyed during the wait; the pointer
  // taken before the co_await must not be reused.
  if ((m = manager.get())) {
    m->closeList();
    Show(m->odaDoluUyari, false);
  }
}

// ---- the manager ----

void NEW_RAVIK_PhotonManager::Awake() {
  // A second manager, for instance from reloading the lobby scene, removes itself before it
  // subscribes, so no event is handled twice.
  if (Instance.get() && Instance.get() != this) {
    Destroy(&object());  // one manager lives across the scenes
    return;
  }
  Instance = this;
  // Climbs to the topmost parent and keeps that one alive, so the whole hierarchy the manager sits
  // in survives a scene load with it.
  Transform* top = &transform();
  while (top->parent()) top = top->parent();
  if (World* w = World::Current()) w->DontDestroyOnLoad(&top->object());
  if (InputField* f = searchField.get())
    subs_.push_back(f->onValueChanged.Connect(this, [this](const std::string& t) { FilterRoomListByName(t, true); }));
  Subscribe();
}

// Connects every client event to its handler and keeps each connection in subs_ for OnDestroy.
// Without a client it does nothing, so client has to be set before Awake.
void NEW_RAVIK_PhotonManager::Subscribe() {
  net::Client* c = client;
  if (!c) return;
  // Picks the lobby: the fallback path wins over the player's choice, and with neither normal nor
  // race chosen the client stays connected outside any lobby. Connect raises this same event by
  // hand when the link is already up.
  subs_.push_back(c->OnConnectedToMaster.Connect(this, [this] {
    if (fallback_) {
      Log::Info("Connected to server");
      Log::Info("Entering to lobby");
      client->JoinLobby(kNormalLobby);
    } else if (normal)
      client->JoinLobby(kNormalLobby);
    else if (race)
      client->JoinLobby(kRaceLobby);
  }));
  subs_.push_back(c->OnJoinedLobby.Connect(this, [this](const std::string&) {
    if (fallback_) {
      Log::Info("Creating / Joining Random Room");
      client->JoinRandomRoom();  // never a room with a password
      return;
    }
    currentPage = 0;
    FilterRoomListByName("", true);
    Show(browsePanel, true);
  }));
  subs_.push_back(c->OnRoomListUpdate.Connect(this, [this](const auto& rooms) { OnRoomList(rooms); }));
  subs_.push_back(c->OnCreatedRoom.Connect(this, [this] {
    AddToCounter(GunlukGorev::OdaKur);
    Show(background, false);
    Show(browsePanel, false);
  }));
  // Any refusal shows the name warning, whatever the reason; the actual reason goes to its own
  // text through ShowReason.
  subs_.push_back(c->OnCreateRoomFailed.Connect(this, [this](net::Reason r) {
    Show(roomName_Uyari, true);
    Invoke("HideNameWarning", kNameWarning, [this] { Show(roomName_Uyari, false); });
    ShowReason(r);
  }));
  subs_.push_back(c->OnJoinedRoom.Connect(this, [this] { OnJoined(); }));
  // Shared by both kinds of failed join. Clearing joinAsked_ keeps a refused attempt from being
  // counted when some later, unrelated join succeeds.
  auto failed = [this](net::Reason r) {
    joinAsked_ = false;
    openUpdate();
    ShowReason(r);
  };
  subs_.push_back(c->OnJoinRoomFailed.Connect(this, failed));
  // For a player's own random join this is an ordinary failure. On the fallback path it means
  // there was no room to enter, so one is created, open and on map 0, and the next OnJoinedRoom
  // ends the fallback.
  subs_.push_back(c->OnJoinRandomFailed.Connect(this, [this, failed](net::Reason r) {
    if (!fallback_) {
      failed(r);
      return;
    }
    net::RoomOptions o;
    o.maxPlayers = kFallbackRoomSize;
    o.customProperties = {{"scene", std::string(kOnlineScene)}, {"isPassword", false}, {"_map_ID", 0}};
    client->CreateRoom(Cat("New Room ", World::Current()->random().Range(0, 999)), o);
  }));
  subs_.push_back(c->OnLoadScene.Connect(this, [this](int index) { OnLoadScene(index); }));
  // The player panel follows who comes and goes at once.
  auto relist = [this] {
    // The open room panel refreshes its own list; the manager's copy is refreshed directly only
    // when there is no panel.
    if (CloseRoom* panel = CloseRoom::_closeRoom.get())
      panel->ListeGuncelle();
    else
      RefreshPlayerList();
  };
  // The newcomer has not seen this player's car yet, so each arrival schedules another push of its
  // look.
  subs_.push_back(c->OnPlayerEntered.Connect(this, [this, relist](const net::Player&) {
    StartRoutine(Arrival());
    relist();
  }));
  subs_.push_back(c->OnPlayerLeft.Connect(this, [relist](const net::Player&) { relist(); }));
  // Queued calls belong to the room just left and must not reach the next one. With the factory
  // cleared, calls wait again until the next SceneReady.
  subs_.push_back(c->OnLeftRoom.Connect(this, [this](net::Reason) {
    Show(browsePanel, true);
    objects_.clear();
    waiting_.clear();
    spawnNetworked = nullptr;
    playersInRoom.clear();
    OnRoomLeft();
  }));
  // fallback_ stays set until a room is joined, so each further disconnect schedules another
  // attempt. The conditions are tested again inside the timer because the player may have left the
  // map in the meantime.
  subs_.push_back(c->OnDisconnected.Connect(this, [this](net::Reason r) {
    Log::Info(Cat("lobby: disconnected from ", CurrentServer(), ": ", net::ReasonText(r)));
    Show(browsePanel, false);
    // The online map opened without a room keeps trying until it has one.
    if (fallback_)
      Invoke("FallbackRetry", kFallbackRetry, [this] {
        // Only while the player still waits on the online map.
        if (fallback_ && World::Current() && World::Current()->scenes().activeName() == kOnlineScene)
          StartFallbackConnection();
      });
    SetText(connectionText, "Bağlantı yok");
  }));
  subs_.push_back(c->OnInstantiate.Connect(this, [this](const net::NetObject& o) { OnInstantiated(o); }));
  subs_.push_back(c->OnDestroy.Connect(this, [this](int first, int count) { OnDestroyed(first, count); }));
  subs_.push_back(c->OnRpc.Connect(this, [this](const net::RpcCall& call) { OnRpc(call); }));
  subs_.push_back(c->OnStream.Connect(
      this, [this](int sender, int view, const net::Args& values) { OnStream(sender, view, values); }));
  subs_.push_back(c->OnSerialize.Connect(this, [this] { OnSerialize(); }));
}

void NEW_RAVIK_PhotonManager::Start() {
  // Keeps a duplicate that Awake turned away from starting timers of its own.
  if (Instance.get() != this) return;
  cachedNormal.clear();
  cachedRace.clear();
  for (auto& r : rows_)
    if (Object* o = r.get()) Destroy(o);
  rows_.clear();
  if (client && client->InRoom()) RefreshPlayerList();
  InvokeRepeating("Refresh", kRefreshFirst, kRefreshRate, [this] { Refresh(); });
  // The start-up switch picks the region; it leaves alone a client that is
  // already in a room or on its way to one (the online map opened without a
  // room connects by itself), which the switch's disconnect would throw out.
  Invoke("ChangeServer", kServerSwitchDelay, [this] {
    if (client && (client->InRoom() || fallback_)) return;
    ChangeServer();
  });
  SetText(serverText, CurrentServer());
}

// The Instance test matters for duplicates: without it, one being removed could pull the real
// manager's player out of the room.
void NEW_RAVIK_PhotonManager::OnDisable() {
  // A manager switched off takes its player out of the room.
  if (client && client->InRoom() && Instance.get() == this) client->LeaveRoom();
  CancelInvoke("Refresh");
}

void NEW_RAVIK_PhotonManager::OnDestroy() {
  // The handlers capture this, and the client is not owned here and may live on, so each
  // connection must be cut before the manager goes.
  for (auto& s : subs_) s.Disconnect();
  subs_.clear();
}

void NEW_RAVIK_PhotonManager::selectType(bool isNormal) {
  normal = isNormal;
  race = !isNormal;
}

// Acts only from the Disconnected state. When already connected it just re-enters the chosen
// lobby, and during a connection attempt it leaves that attempt running.
void NEW_RAVIK_PhotonManager::Connect() {
  if (!client) return;
  if (client->IsConnected()) {
    Log::Info("Zaten bağlı!");
    // Already connected (the start-up switch did it): be in the chosen lobby.
    if (!client->InRoom() && !client->InLobby()) client->OnConnectedToMaster();
    return;
  }
  if (client->state() != net::Client::State::Disconnected) {
    Log::Info("Bağlantı sürecinde, bekleyin...");
    return;
  }
  // Has to come before the clamp below: an empty list would give it an upper bound of -1, under
  // its lower bound of 0, which is undefined for std::clamp.
  if (serverList.empty()) {
    Log::Error("Server list is empty!");
    return;
  }
  PrefStore* p = PrefStore::Current();
  std::string nick = p ? p->GetString(keys::kPlayerName, keys::kDefaultPlayerName) : keys::kDefaultPlayerName;
  currentServerIndex = std::clamp(currentServerIndex, 0, int(serverList.size()) - 1);
  client->Connect(serverList[size_t(currentServerIndex)], nick, userId);
  SetText(connectionText, "Bağlanıyor...");
}

void NEW_RAVIK_PhotonManager::RefreshOnlinePlayers() {
  if (client && !client->IsConnected()) Connect();
}

std::string NEW_RAVIK_PhotonManager::CurrentServer() const {
  if (serverList.empty()) return "No servers";
  return serverList[size_t(std::clamp(currentServerIndex, 0, int(serverList.size()) - 1))].code;
}

// Steps to the next region and wraps round: with three servers, index 2 becomes (2 + 1) % 3 = 0.
// The start-up timer uses it as well, so the first region joined that way is the one after the
// initial index.
void NEW_RAVIK_PhotonManager::ChangeServer() {
  if (serverList.empty()) {
    Log::Error("Server list is empty!");
    return;
  }
  currentServerIndex = (currentServerIndex + 1) % int(serverList.size());
  // Connect returns early unless the client is disconnected, so the old link has to be dropped
  // first.
  if (client && client->state() != net::Client::State::Disconnected) client->Disconnect();
  Connect();
  Show(connectingIndicator, true);
  Invoke("HideConnecting", kConnectingIndicator, [this] { Show(connectingIndicator, false); });
  // The cached rooms belong to the region being left; emptying the caches and the filtered list
  // makes DrawPage clear the screen at once.
  cachedNormal.clear();
  cachedRace.clear();
  filtered.clear();
  DrawPage();
  SetText(serverText, CurrentServer());
  Log::Info(Cat("Switched to server: ", CurrentServer(), " (Index: ", currentServerIndex, ")"));
}

void NEW_RAVIK_PhotonManager::ChangeToSpecificServer(int index) {
  if (index < 0 || index >= int(serverList.size())) {
    Log::Error("Invalid server index!");
    return;
  }
  currentServerIndex = index;
  ChangeServer();
}

// The rows go even without a client, so the list never shows rooms after leaving.
void NEW_RAVIK_PhotonManager::ExitLobby() {
  for (auto& r : rows_)
    if (Object* o = r.get()) Destroy(o);
  rows_.clear();
  if (!client) return;
  // Once out of the lobby the client leaves the region too.
  if (client->InLobby()) client->LeaveLobby();
  client->Disconnect();
}

void NEW_RAVIK_PhotonManager::JoinRaceLobby() {
  if (client) client->JoinLobby(kRaceLobby);
}

void NEW_RAVIK_PhotonManager::OnRaceModeSelected() {
  if (!client) return;
  // Marks the join as the player's own, so CountJoin credits the daily mission when it succeeds.
  joinAsked_ = true;
  client->JoinRandomRoom();
  StartRoutine(RaceWait());
}

// Needs exactly two players in the client's list; a third makes it false again.
bool NEW_RAVIK_PhotonManager::IsRaceReady() const {
  return client && client->InRoom() && client->players().size() == 2;
}

Routine NEW_RAVIK_PhotonManager::RaceWait() {
  double until = Time::time() + kRaceWait;
  co_await Wait::Until(std::function<bool()>([this, until] { return IsRaceReady() || Time::time() >= until; }));
}

// Merges a list of changes into the caches instead of replacing them. Closed, hidden and removed
// rooms are erased from both, and any other room is stored in one cache and erased from the other,
// so a room that changes mode is never listed twice. While roomListLocked is set, updates are
// ignored.
void NEW_RAVIK_PhotonManager::OnRoomList(const std::vector<net::RoomInfo>& changed) {
  if (roomListLocked) return;
  for (const net::RoomInfo& r : changed) {
    if (!r.isOpen || !r.isVisible || r.removedFromList) {
      cachedNormal.erase(r.name);
      cachedRace.erase(r.name);
    } else if (IsRace(r)) {
      cachedRace[r.name] = r;
      cachedNormal.erase(r.name);
    } else {
      cachedNormal[r.name] = r;
      cachedRace.erase(r.name);
    }
  }
  if (Time::time() - lastRedraw_ <= kRedrawGap) return;  // the caches only; the next update redraws
  lastRedraw_ = Time::time();
  // The redraw destroys and rebuilds the rows, which would lose the player's place, so the scroll
  // position is read now and put back afterwards.
  float scroll = 1;
  if (ScrollView* v = roomList.get()) scroll = v->normalizedPosition().y;
  InputField* f = searchField.get();
  FilterRoomListByName(f ? f->text() : std::string(), false);
  // The state is passed as parameters rather than captured: a coroutine copies its parameters into
  // its frame, while the captures of this temporary lambda would be gone when it resumes. The
  // one-frame wait lets the new rows be in place before scrolling.
  StartRoutine([](NEW_RAVIK_PhotonManager* self, float at) -> Routine {
    co_await Wait::NextFrame();
    if (ScrollView* v = self->roomList.get()) v->SetNormalizedPosition({0, at});
  }(this, scroll));
}

// Rebuilds filtered from the cache of the current mode by a case-folded substring match; an empty
// filter keeps every room. Searches pass resetPage to return to the top, and list updates do not,
// so the player stays on the same page.
void NEW_RAVIK_PhotonManager::FilterRoomListByName(const std::string& filter, bool resetPage) {
  if (!roomList.get()) return;
  const auto& cache = race ? cachedRace : cachedNormal;
  filtered.clear();
  std::string needle = Lower(filter);
  for (const auto& [name, info] : cache)
    if (needle.empty() || Lower(name).find(needle) != std::string::npos) filtered.push_back(info);
  if (resetPage) {
    currentPage = 0;
    roomList->SetNormalizedPosition({0, 1});
  }
  // Rounds up: if a page held 10 rows, 21 rooms would give (21 + 9) / 10 = 3 pages. The clamp
  // pulls currentPage back when rooms have vanished, and an empty list gives page 0.
  int pages = (int(filtered.size()) + kRoomsPerPage - 1) / kRoomsPerPage;
  currentPage = std::clamp(currentPage, 0, std::max(pages - 1, 0));
  DrawPage();
}

// Draws from the filtered snapshot, not from the caches. The old rows are destroyed before the
// checks, so a missing view, content or row factory leaves an empty list.
void NEW_RAVIK_PhotonManager::DrawPage() {
  for (auto& r : rows_)
    if (Object* o = r.get()) Destroy(o);
  rows_.clear();
  ScrollView* view = roomList.get();
  if (!view || !makeRow || !view->content.get()) return;
  std::vector<std::string> drawn;
  size_t first = size_t(currentPage) * kRoomsPerPage;
  for (size_t i = first; i < filtered.size() && i < first + kRoomsPerPage; ++i) {
    const net::RoomInfo& r = filtered[i];
    if (std::find(drawn.begin(), drawn.end(), r.name) != drawn.end()) continue;
    drawn.push_back(r.name);
    NEW_RAVIK_PhotonUIRoom* row = makeRow(view->content->transform(), r);
    if (!row) continue;
    row->manager = this;
    const net::Value* locked = net::Find(r.customProperties, "isPassword");
    const net::Value* map = net::Find(r.customProperties, "_map_ID");
    // A missing isPassword reads as unlocked. A missing or non-integer map id becomes -1, which
    // Check does not label and JoinByRow does not store.
    row->Check(r.name, Cat(r.playerCount, " / ", r.maxPlayers), locked && locked->asBool(),
               map && map->isInt() ? int(map->asInt()) : -1);
    rows_.push_back(&row->object());
  }
}

void NEW_RAVIK_PhotonManager::NextPage() {
  if (ScrollView* v = roomList.get()) v->SetNormalizedPosition({0, 1});
  // Another page exists only if rooms remain past this one: with 10 rows a page and 20 rooms, page
  // 1 gives 20 < 20 and stays. The list scrolls to the top either way.
  if ((currentPage + 1) * kRoomsPerPage < int(filtered.size())) {
    ++currentPage;
    DrawPage();
  }
}

void NEW_RAVIK_PhotonManager::PreviousPage() {
  if (ScrollView* v = roomList.get()) v->SetNormalizedPosition({0, 1});
  if (currentPage > 0) {
    --currentPage;
    DrawPage();
  }
}

// The pointer leads into the cache and is good only until that entry is erased or the cache is
// cleared; Check copies the room at once.
const net::RoomInfo* NEW_RAVIK_PhotonManager::GetRoomInfo(const std::string& name) const {
  auto it = cachedNormal.find(name);
  return it == cachedNormal.end() ? nullptr : &it->second;
}

// The step may be negative. The result is capped at kMaxPlayers, and anything under 2 becomes 1: a
// step of -5 from 3 gives -2 and then 1.
void NEW_RAVIK_PhotonManager::ChangeMax_Player(int step) {
  maxPlayer = std::min(maxPlayer + step, kMaxPlayers);
  if (maxPlayer < 2) maxPlayer = 1;
  SetText(maxPlayerText, Cat(maxPlayer));
}

// An index that matches no icon dims them all, yet it is still stored and used as the map of the
// next room created.
void NEW_RAVIK_PhotonManager::ChangeMap_Index(int index) {
  for (size_t i = 0; i < mapIcons.size(); ++i)
    if (Image* im = mapIcons[i].get()) im->color = int(i) == index ? kMapChosen : kMapOther;
  if (PrefStore* p = PrefStore::Current()) {
    p->SetInt(keys::kSceneIndex2, index);
    p->SetInt(keys::kOnlineMapID, index);
  }
  mapChoice = index;
}

void NEW_RAVIK_PhotonManager::CreateRoom() {
  InputField* nameField = roomNameField.get();
  // The name is cleaned and capped before the blank test, so one that has nothing left after
  // cleaning is refused like an empty field.
  std::string name = net::CleanText(nameField ? nameField->text() : std::string(), net::kMaxRoomName);
  if (Trim(name).empty() || !client) {
    Show(roomName_Uyari, true);
    Invoke("HideNameWarning", kNameWarning, [this] { Show(roomName_Uyari, false); });
    return;
  }
  PrefStore* p = PrefStore::Current();
  int sceneIndex = p ? p->GetInt(keys::kSceneIndex, kOnlineMapScene) : kOnlineMapScene;
  bool locked = passwordToggle.get() && passwordToggle->isOn();
  net::RoomOptions o;
  o.maxPlayers = maxPlayer;
  o.lobby = kNormalLobby;
  // These properties are what other clients' rows read from the list. Only the locked flag is
  // among them; the password itself travels in its own option.
  o.customProperties = {{"scene", sceneNameOf ? sceneNameOf(sceneIndex) : std::string("room")},
                        {"isPassword", locked},
                        {"_map_ID", mapChoice}};
  if (locked && passwordField.get()) o.password = passwordField->text();
  if (p) p->SetInt(keys::kOnlineMapID, mapChoice);
  joinAsked_ = false;  // the creator's own arrival is not a join
  client->CreateRoom(name, o);
}

void NEW_RAVIK_PhotonManager::JoinByRow(NEW_RAVIK_PhotonUIRoom& row, const std::string& password) {
  if (!client) return;
  // The map id is stored before the join is sent, so it is already there when the online map
  // loads. An unknown map (-1) keeps the earlier value.
  if (PrefStore* p = PrefStore::Current(); p && row.mapIndex >= 0) p->SetInt(keys::kOnlineMapID, row.mapIndex);
  joinAsked_ = true;
  client->JoinRoom(row.roomName, row.isSifreli ? password : std::string());
  SetText(gameplaySceneName, row.roomName);
}

void NEW_RAVIK_PhotonManager::AskPassword(NEW_RAVIK_PhotonUIRoom& row) {
  passwordRow_ = &row;
  if (InputField* f = joinPasswordField.get()) f->SetText("", false);
  Show(passwordPanel, true);
}

void NEW_RAVIK_PhotonManager::ConfirmPassword() {
  Show(passwordPanel, false);
  // The list may have been redrawn and the row destroyed while the panel was open; then the panel
  // just closes and nothing is joined.
  NEW_RAVIK_PhotonUIRoom* row = passwordRow_.get();
  InputField* f = joinPasswordField.get();
  if (row) row->SifreOnayla(f ? f->text() : std::string());
}

void NEW_RAVIK_PhotonManager::ShowReason(net::Reason r) {
  SetText(reasonText, std::string(net::ReasonText(r)));
  if (Text* t = reasonText.get()) t->object().SetActive(true);
  Invoke("HideReason", kReasonSeconds, [this] {
    if (Text* t = reasonText.get()) t->object().SetActive(false);
  });
}

void NEW_RAVIK_PhotonManager::OnJoined() {
  // Ends the fallback: a later disconnect no longer schedules retries, and the next lobby visit
  // follows the player's own choice again.
  fallback_ = false;
  Show(background, false);
  Show(browsePanel, false);
  Show(lobbyRoot, false);
  Show(passwordPanel, false);
  CountJoin();
  RefreshPlayerList();
  StartRoutine(Arrival());
}

void NEW_RAVIK_PhotonManager::CountJoin() {
  // Counted when the room is really joined, and only for a join we asked for.
  if (!joinAsked_) return;
  // JoinByRow and OnRaceModeSelected set the flag; the fallback connection does not, so rooms it
  // enters by itself earn nothing.
  joinAsked_ = false;
  AddToCounter(GunlukGorev::OdaKatil);
}

void NEW_RAVIK_PhotonManager::OnLoadScene(int index) {
  // What the scene being replaced built goes with it: the next one builds the
  // room's objects again from the client's list, and calls wait for it.
  spawnNetworked = nullptr;
  // The handles are dropped without destroying the objects, since the scene change takes them.
  // Clearing comes before the load so that calls arriving from here on are queued, not sent to
  // objects about to vanish.
  objects_.clear();
  if (World* w = World::Current()) w->scenes().Load(index);
}

Routine NEW_RAVIK_PhotonManager::Arrival() {
  co_await Wait::Seconds(kArrivalDelay);
  ArrivalPush();
}

// Without an active player car, or one with no sync component, nothing is sent and this method
// does not try again.
void NEW_RAVIK_PhotonManager::ArrivalPush() {
  Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
  Zelto_CarControllerV3* car = sm ? sm->activePlayerVehicle.get() : nullptr;
  if (!car) return;
  if (auto* sync = car->GetComponent<NEW_CarModificationSync>()) sync->onlineYansit();
}

// playersInRoom is a snapshot, and KickSelectedPlayer takes indices into it, so a list shown to
// the master has to be in this same order.
void NEW_RAVIK_PhotonManager::RefreshPlayerList() {
  if (client && client->InRoom())
    playersInRoom = client->players();
  else
    playersInRoom.clear();
}

// The repeating tick. In a room it sends the plates again each time, without the rest of the look;
// in a lobby it updates the counters, which are blanked anywhere else.
void NEW_RAVIK_PhotonManager::Refresh() {
  if (CloseRoom* panel = CloseRoom::_closeRoom.get()) panel->ListeGuncelle();
  if (client && client->InRoom()) {
    Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
    if (Zelto_CarControllerV3* car = sm ? sm->activePlayerVehicle.get() : nullptr)
      if (auto* sync = car->GetComponent<NEW_CarModificationSync>()) sync->YaziVer();
  }
  RefreshPlayerList();
  if (client && client->IsConnected() && client->InLobby()) {
    SetText(playerCountText, Cat("Total Online Players: ", client->countOfPlayers()));
    SetText(regionCountText, CurrentServer());
    SetText(connectionText, "Bağlı");
  } else {
    SetText(playerCountText, "");
    SetText(regionCountText, "");
  }
}

void NEW_RAVIK_PhotonManager::KickSelectedPlayer(int index) {
  if (!client || !client->IsMasterClient()) {
    Log::Warn("Sadece odanın sahibi oyuncuları atabilir.");
    return;
  }
  if (index < 0 || index >= int(playersInRoom.size())) {
    Log::Warn("Geçersiz oyuncu seçimi.");
    return;
  }
  KickPlayer(playersInRoom[size_t(index)]);
}

// Checks for the master again because it can be called directly, not only through
// KickSelectedPlayer.
void NEW_RAVIK_PhotonManager::KickPlayer(const net::Player& p) {
  if (!client || !client->IsMasterClient()) return;
  if (p.actorNumber == client->localActor()) return;  // the master keeps its own place
  client->Kick(p.actorNumber);
  Log::Info(Cat(p.nickName, " odadan atıldı."));
  RefreshPlayerList();
}

// ---- what the online map asks ----

void NEW_RAVIK_PhotonManager::InstantiatePlayerCar(const std::string& resource, Vec3 pos, Quat rot) {
  // Asks for kCarViews consecutive view ids; FindObjectOfView and the stream offsets rely on a car
  // owning such a block.
  if (client) client->Instantiate(resource, pos, rot, kCarViews);
}

// Only the owner's client removes a car; for another player's copy this does nothing.
void NEW_RAVIK_PhotonManager::DestroyPlayerCar(Object& car) {
  if (PhotonView* v = ViewOf(car); v && v->isMine && client) client->Destroy(v->viewId);
}

// Starts a chain that runs through the event handlers: connect, join the normal lobby, join a
// random room, and create one if that fails. A client that is already connected goes straight to
// the random join.
void NEW_RAVIK_PhotonManager::StartFallbackConnection() {
  if (!client || serverList.empty()) return;
  Log::Info("Connecting to server");
  fallback_ = true;
  SetText(connectionText, "Entering to lobby");
  if (client->IsConnected()) {
    if (!client->InRoom()) client->JoinRandomRoom();
    return;
  }
  std::string nick = Cat("New Player ", World::Current()->random().Range(0, 99999));
  client->Connect(serverList[size_t(std::clamp(currentServerIndex, 0, int(serverList.size()) - 1))], nick, userId);
}

bool NEW_RAVIK_PhotonManager::RoomHasPassword() const {
  if (!client) return false;
  const net::Value* v = net::Find(client->room().customProperties, "isPassword");
  return v && v->asBool();
}

// ---- the room's objects ----

void NEW_RAVIK_PhotonManager::SceneReady(std::function<Object*(const net::NetObject&)> factory) {
  // The order matters: factory first, then the objects, then the queued calls, because Dispatch
  // drops a call whose object does not exist yet.
  spawnNetworked = std::move(factory);
  if (!client) return;
  std::vector<net::NetObject> present = client->objects();  // a copy: spawning may change the list
  for (const net::NetObject& o : present) OnInstantiated(o);
  std::deque<net::RpcCall> calls;
  // Swapping empties the member before any call runs, so a handler that changes waiting_ cannot
  // disturb this loop.
  calls.swap(waiting_);
  for (const net::RpcCall& c : calls) Dispatch(c);
}

void NEW_RAVIK_PhotonManager::OnInstantiated(const net::NetObject& o) {
  // Made once the online map stands (a copy of a scene that went is made again).
  if (auto it = objects_.find(o.viewId); !spawnNetworked || (it != objects_.end() && it->second.get())) return;
  Object* obj = spawnNetworked(o);
  // A refused object is not recorded, so calls and streams for its views find nothing and are
  // dropped.
  if (!obj) {
    Log::Warn(Cat("room: nothing is made for '", o.resourcePath, "'"));
    return;
  }
  // Keyed by the object's first view id, the same id OnDestroyed looks up. Its other views are
  // found by range in FindObjectOfView.
  objects_[o.viewId] = obj;
}

void NEW_RAVIK_PhotonManager::OnDestroyed(int firstView, int) {
  auto it = objects_.find(firstView);
  if (it == objects_.end()) return;
  if (Object* o = it->second.get()) Destroy(o);
  objects_.erase(it);
}

// Matches any view in an object's block: with first id 1001 and a viewCount of 3, ids 1001 to 1003
// find it and 1004 does not. Objects already destroyed are passed over.
Object* NEW_RAVIK_PhotonManager::FindObjectOfView(int viewId) const {
  for (const auto& [first, ref] : objects_) {
    Object* o = ref.get();
    const PhotonView* v = o ? ViewOf(*o) : nullptr;
    if (v && viewId >= v->viewId && viewId < v->viewId + v->viewCount) return o;
  }
  return nullptr;
}

void NEW_RAVIK_PhotonManager::OnRpc(const net::RpcCall& c) {
  if (!spawnNetworked) {
    waiting_.push_back(c);  // buffered calls come with the join, before the map is built
    return;
  }
  Dispatch(c);
}

void NEW_RAVIK_PhotonManager::Dispatch(const net::RpcCall& c) {
  // Ids below the first object id belong to the scene itself and not to a spawned object, so they
  // go to the scene's handler.
  if (c.viewId < net::kFirstObjectViewId) {
    OnSceneRpc(c);
    return;
  }
  Object* o = FindObjectOfView(c.viewId);
  if (!o) return;
  // The observers are asked in component order and the first that returns true ends the search, so
  // one must return true only for calls it handles. The cast is needed because PhotonObserver is a
  // separate base beside Component.
  for (Component* comp : o->GetComponents<Component>())
    if (auto* obs = dynamic_cast<PhotonObserver*>(comp); obs && obs->OnPhotonRpc(c)) return;
}

void NEW_RAVIK_PhotonManager::OnStream(int sender, int view, const net::Args& values) {
  Object* o = FindObjectOfView(view);
  const PhotonView* v = o ? ViewOf(*o) : nullptr;
  // Only the owner moves its object; anything else is dropped here too.
  if (!v || v->isMine || v->ownerActor != sender) return;
  // Tells which of the object's streams this is: view 1002 on an object starting at 1001 gives
  // offset 1, and each observer with that offset receives the values.
  const int offset = view - v->viewId;  // FindObjectOfView keeps it within the object's views
  for (Component* comp : o->GetComponents<Component>())
    if (auto* obs = dynamic_cast<PhotonObserver*>(comp); obs && obs->StreamViewOffset() == offset)
      obs->OnPhotonStreamRead(values);
}

// The sending side of OnStream, for locally owned objects only. An observer's offset must lie
// within the object's view block, so a negative one sends nothing, and an observer can skip a tick
// by returning false from OnPhotonStreamWrite.
void NEW_RAVIK_PhotonManager::OnSerialize() {
  for (const auto& [first, ref] : objects_) {
    Object* o = ref.get();
    const PhotonView* v = o ? ViewOf(*o) : nullptr;
    if (!v || !v->isMine) continue;
    for (Component* comp : o->GetComponents<Component>())
      if (auto* obs = dynamic_cast<PhotonObserver*>(comp)) {
        const int offset = obs->StreamViewOffset();
        net::Args values;
        if (offset >= 0 && offset < v->viewCount && obs->OnPhotonStreamWrite(values))
          client->SendStream(v->viewId + offset, std::move(values));
      }
  }
}

}  // namespace ravik
