/*
 * Runs the room's small interface components, all of them reaching the room through the lobby
 * manager's `Instance` and its client. A chat line leaves as a call on the chat view and is drawn
 * only when such a call arrives through `OnSceneRpc`. The player panel copies the manager's player
 * list into its slots, while a repeating check watches the local car. Once a car that was seen is
 * gone, the check runs the leaver and then the garage callback. The player's name is kept in
 * `PrefStore`.
 */
#include "game/online/room_panel.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/net/client.hpp"
#include "engine/net/names.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/common/pref_keys.hpp"
#include "game/online/lobby.hpp"
#include "game/online/online_keys.hpp"
#include "game/online/photon_view.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/scene_manager.hpp"

namespace ravik {

RAVIK_STATIC_RESET(RoomPanelStatics, [] { CloseRoom::_closeRoom = nullptr; });

namespace {
// An empty reference is ignored, so callers need no check, and `SetActive` runs only when the
// state really changes.
void Show(const Ref<Object>& o, bool on) {
  if (Object* x = o.get(); x && x->activeSelf() != on) x->SetActive(on);
}
}  // namespace

// ---- chat ----

void OnlineChat_Manager::Start() {
  history.clear();
  // The manager has to exist by now, since no later step subscribes.
  if (NEW_RAVIK_PhotonManager* m = NEW_RAVIK_PhotonManager::Instance.get())
    rpc_ = m->OnSceneRpc.Connect(this, [this](const net::RpcCall& c) {
      if (c.viewId != kChatView || c.method != "ReceiveChatMessage") return;
      // The arguments are actor, name and text. The actor at index 0 is never read, and a call of
      // another size or with a non-string text is dropped.
      if (c.args.size() != 3 || !c.args[2].isString()) return;
      // The sender is the one the server stamped, never a number the message claims.
      std::string name;
      if (net::Client* client = RoomClient())
        if (const net::Player* p = client->FindPlayer(c.senderActor)) name = p->nickName;
      // The name in the message counts only when the stamped actor is not in the player list or
      // has no nickname.
      if (name.empty() && c.args[1].isString()) name = c.args[1].asString();
      ReceiveChatMessage(c.senderActor, name, c.args[2].asString());
    });
}

// The handler captures `this`, so it must not outlive the component.
void OnlineChat_Manager::OnDestroy() { rpc_.Disconnect(); }

void OnlineChat_Manager::SendChatMessage() {
  InputField* in = chatInput.get();
  net::Client* client = RoomClient();
  if (!in || !client) return;
  std::string text = net::CleanText(in->text(), net::kMaxChatLine);
  // Tested after cleaning, so a line that cleaning leaves blank is not sent either, and the field
  // keeps its text.
  if (Trim(text).empty()) return;
  client->RPC(kChatView, "ReceiveChatMessage", {client->localActor(), client->nickName(), text});
  in->SetText("", false);
}

void OnlineChat_Manager::ReceiveChatMessage(int senderActor, const std::string& senderName,
                                            const std::string& message) {
  // Cleaned again on arrival, because the limits applied in `SendChatMessage` ran on the sender's
  // side.
  Line line{senderActor, net::CleanText(senderName, net::kMaxNickname), net::CleanText(message, net::kMaxChatLine)};
  net::Client* client = RoomClient();
  // Our own line raises no unread badge; with no client, every line counts as someone else's.
  if (!client || senderActor != client->localActor()) {
    Show(ChatUyari_obje, true);
    Show(ChatUyari_obje_Karakter, true);
  }
  if (Text* t = chatUstName.get()) t->text = line.name + ":";
  if (Text* t = chatUstMessage.get()) t->text = line.message;
  // The move empties `line`, so the labels above must be filled first. With 100 lines stored, the
  // next makes 101 and the oldest is dropped.
  history.push_back(std::move(line));
  while (history.size() > kMaxLines) history.pop_front();
  if (drawHistory) drawHistory(history);
  if (ScrollView* v = chatDisplay.get()) v->SetNormalizedPosition({0, 0});
  if (InputField* in = chatInput.get()) in->SetText("", false);
}

// ---- player panel ----

void CloseRoom::Start() {
  _closeRoom = this;
  InvokeRepeating("Check", kCheckFirst, kCheckRate, [this] { Check(); });
}

// Works in two passes: every slot is reset to empty, then slot i is filled from player i. With 3
// players and 8 slots, 0 to 2 get names and 3 to 7 keep the placeholder. The icon and button lists
// may be shorter than the name list, hence the size checks.
void CloseRoom::ListeGuncelle() {
  constexpr Color kNone{1, 0, 0, 1}, kHere{0, 1, 0, 1};
  for (size_t i = 0; i < oyuncuIsimler.size(); ++i) {
    if (Text* t = oyuncuIsimler[i].get()) t->text = "OYUNCU YOK";
    if (i < oyuncuWifi_Iconlar.size())
      if (Image* im = oyuncuWifi_Iconlar[i].get()) im->color = kNone;
    if (i < kickButtons.size()) Show(kickButtons[i], false);
  }
  NEW_RAVIK_PhotonManager* m = NEW_RAVIK_PhotonManager::Instance.get();
  // An earlier fill may have turned translation off for a name; the placeholder needs it back on.
  for (auto& name : oyuncuIsimler)
    if (Text* t = name.get()) t->translate = true;
  if (!m) return;
  // The room as it stands now, not as the last timed refresh saw it.
  m->RefreshPlayerList();
  net::Client* client = m->client;
  const bool master = client && client->IsMasterClient();
  for (size_t i = 0; i < m->playersInRoom.size() && i < oyuncuIsimler.size(); ++i) {
    const net::Player& p = m->playersInRoom[i];
    if (Text* t = oyuncuIsimler[i].get()) {
      t->text = p.nickName;
      t->translate = false;  // a name reads as its player wrote it
    }
    if (i < oyuncuWifi_Iconlar.size())
      if (Image* im = oyuncuWifi_Iconlar[i].get()) im->color = kHere;
    // `master` is false without a client, so the short circuit also guards the `client`
    // dereference.
    if (i < kickButtons.size()) Show(kickButtons[i], master && p.actorNumber != client->localActor());
  }
}

// The slot is the zero-based index the last fill used, so it matches `playersInRoom` only while
// that list is unchanged.
void CloseRoom::OdadanAt(int slot) {
  if (NEW_RAVIK_PhotonManager* m = NEW_RAVIK_PhotonManager::Instance.get()) m->KickSelectedPlayer(slot);
  ListeGuncelle();
}

void CloseRoom::Check() {
  if (returned_) return;
  Zelto_SceneManager* sm = Zelto_SceneManager::Instance.get();
  bool hasCar = sm && sm->activePlayerVehicle.get();
  // The car comes a round trip after the scene, and the online map opened
  // without a room first connects and makes one: only a car that was there
  // and went counts.
  if (hasCar) {
    seenCar_ = true;
    return;
  }
  if (!seenCar_) return;
  // Set before leaving, so later ticks of the repeating check cannot leave a second time.
  returned_ = true;
  // A leaver on this object is preferred over one found in the world. It runs before `toGarage`,
  // so the room is left first.
  if (auto* leaver = object().GetComponent<PhotonDestroyer>())
    leaver->anamenu();
  else if (World* w = World::Current())
    if (auto* l = w->FindObjectOfType<PhotonDestroyer>()) l->anamenu();
  if (toGarage) toGarage();
}

// ---- leaving ----

void PhotonDestroyer::Start() {
  // A reference set by the scene is kept; otherwise the manager's is taken, and only while
  // connected.
  Invoke("Lookup", kLookup, [this] {
    if (!persistentNetworkObject.get())
      if (NEW_RAVIK_PhotonManager* m = NEW_RAVIK_PhotonManager::Instance.get();
          m && m->client && m->client->IsConnected())
        persistentNetworkObject = m->persistentNetworkObject;
  });
}

void PhotonDestroyer::anamenu() {
  net::Client* client = RoomClient();
  if ((client && client->InRoom()) || persistentNetworkObject.get()) {
    // The room is left before the connection closes, each step checking its own state.
    if (client && client->InRoom()) client->LeaveRoom();
    if (client && client->IsConnected()) client->Disconnect();
    if (Object* o = persistentNetworkObject.get()) Destroy(o);
  }
  if (Object* t = traffic.get()) Destroy(t);
}

// ---- name ----

void OyuncuIsim_Kaydet::Start() {
  PrefStore* p = PrefStore::Current();
  if (!p) return;
  // The default is written only when the key is missing, so a stored empty name stays empty.
  if (!p->HasKey(keys::kPlayerName)) p->SetString(keys::kPlayerName, keys::kDefaultPlayerName);
  if (InputField* f = nameField.get()) f->SetText(p->GetString(keys::kPlayerName), false);
}

void OyuncuIsim_Kaydet::OpenSaveButton() {
  if (Object* b = saveButton.get(); b && !b->activeSelf()) b->SetActive(true);
}

void OyuncuIsim_Kaydet::UpdateName() {
  PrefStore* p = PrefStore::Current();
  InputField* f = nameField.get();
  if (p && f) p->SetString(keys::kPlayerName, f->text());
}

void PlayerName::Check(const std::string& name, Image* picture) {
  if (Text* t = label.get()) t->text = name;
  image = picture;
}

// ---- the garage's multiplayer buttons ----

void SahneGecme_Yonetici::Multi_Maplar(int level) {
  // Only stores the choice; no scene is loaded here.
  if (PrefStore* p = PrefStore::Current()) p->SetInt(keys::kSceneIndex, level);
}

void SahneGecme_Yonetici::odaKur_Button() {
  if (NEW_RAVIK_PhotonManager* m = newRavikPhotonManager.get()) m->Connect();
  Show(multiplayerPanel, true);
}

}  // namespace ravik
