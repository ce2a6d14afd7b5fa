/*
 * Runs the client side of a region connection as a state machine driven by Poll. Connect opens a
 * peer; Poll then greets the server, decodes its messages and passes them to Handle, which updates
 * the state and the copies of rooms, players and objects before raising callbacks. Room requests
 * just send a message, and the server's answer arrives in a later Poll. A join redirected to
 * another process survives in pending_ across the reconnect and is sent again after the new
 * Welcome. Losing the connection ends in Drop, which clears that state and reports it.
 */
#include "engine/net/client.hpp"

#include <algorithm>
#include <chrono>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/net/host.hpp"
#include "engine/net/local_server.hpp"
#include "engine/net/names.hpp"

namespace ravik::net {

namespace {

constexpr double kConnectTimeout = 4.0;       // seconds before a region counts as absent
constexpr double kLocalConnectTimeout = 1.0;  // loopback answers at once when something listens
constexpr const char* kLocalRegion = "local";

// A steady clock keeps timeouts and stream timing unaffected by changes to the system time.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

bool IsLoopback(const std::string& host) { return host == "localhost" || StartsWith(host, "127.") || host == "::1"; }

RoomInfo ReadRoom(const Value& v) {
  RoomInfo r;
  const Args& a = v.asArray();
  // A short entry yields a default RoomInfo instead of reading past the end of the array.
  if (a.size() < 7) return r;
  r.name = a[0].asString();
  r.playerCount = int(a[1].asInt());
  r.maxPlayers = int(a[2].asInt());
  r.isOpen = a[3].asBool();
  r.isVisible = a[4].asBool();
  r.removedFromList = a[5].asBool();
  r.customProperties = a[6].asMap();
  return r;
}

}  // namespace

struct Client::Impl {
  std::unique_ptr<Host> host;
  // kNoPeer means there is no connection, and sending tests for it first.
  PeerId peer = kNoPeer;
};

Client::Client() : impl_(std::make_unique<Impl>()) {}
Client::~Client() {
  if (impl_->host && impl_->peer != kNoPeer) {
    impl_->host->Disconnect(impl_->peer, true);
    // Flushed here because the host is destroyed with impl_ and no later Poll will service it. No
    // callbacks are raised on this path.
    impl_->host->Flush();
  }
}

const Player* Client::FindPlayer(int actor) const {
  for (const Player& p : players_)
    if (p.actorNumber == actor) return &p;
  return nullptr;
}

const NetObject* Client::FindView(int viewId) const {
  // An object owns a run of consecutive ids: viewId 40 with viewCount 3 answers to 40, 41 and 42.
  for (const NetObject& o : objects_)
    if (viewId >= o.viewId && viewId < o.viewId + o.viewCount) return &o;
  return nullptr;
}

void Client::Connect(const Region& region, std::string nickName, std::string userId) {
  if (state_ != State::Disconnected) {
    Log::Info(IsConnected() ? "net: already connected" : "net: a connection is in progress, wait");
    return;
  }
  region_ = region;
  nick_ = CleanText(nickName, kMaxNickname);
  userId_ = CleanText(userId, 64);
  serverKey_ = KeyFromHex(region.publicKey);
  // Each Connect gets one attempt at hosting the local region itself.
  triedLocal_ = false;
  StartConnect(region.host, region.port);
}

// Shared by Connect, redirects and the local fallback. The host is created once and reused, and
// pending_ is left alone so that a redirected join can go on after the Welcome.
void Client::StartConnect(const std::string& host, uint16_t port) {
  if (!impl_->host) impl_->host = Host::Create({.bindHost = localAddress_});
  if (!impl_->host) {
    Drop(Reason::ConnectFailed);
    return;
  }
  connectedHost_ = host;
  // The challenge belongs to one connection, and the next Welcome brings a new one.
  challenge_.clear();
  impl_->peer = impl_->host->Connect(host, port);
  if (impl_->peer == kNoPeer) {
    Drop(Reason::ConnectFailed);
    return;
  }
  state_ = State::Connecting;
  connectStarted_ = Now();
}

void Client::Disconnect() {
  if (state_ == State::Disconnected) return;
  if (impl_->peer != kNoPeer) {
    impl_->host->Disconnect(impl_->peer, true);
    impl_->host->Flush();
  }
  Drop(Reason::Disconnected);
}

void Client::Drop(Reason why) {
  impl_->peer = kNoPeer;
  // Read before the state is overwritten, since it decides whether OnLeftRoom is due.
  bool wasInRoom = state_ == State::InRoom;
  state_ = State::Disconnected;
  if (pending_.active) {
    // A join that was on its way to the room's process ends here.
    bool random = pending_.random;
    // Cleared before the callback, so a handler finds no join still in progress.
    pending_ = {};
    if (random)
      OnJoinRandomFailed(why);
    else
      OnJoinRoomFailed(why);
  }
  if (wasInRoom) {
    ResetRoom();
    OnLeftRoom(why);
  }
  listedNames_.clear();
  listing_.clear();
  listingWhole_ = false;
  if (inLobby_) {
    inLobby_ = false;
    OnLeftLobby();
  }
  OnDisconnected(why);
}

// Runs before OnLeftRoom, so handlers of that event already see an empty room.
void Client::ResetRoom() {
  players_.clear();
  objects_.clear();
  room_ = {};
  localActor_ = masterActor_ = 0;
}

void Client::SendReliable(Msg type, Args fields) {
  if (impl_->peer == kNoPeer) return;
  Bytes b = Encode(Message{type, std::move(fields)});
  impl_->host->Send(impl_->peer, kReliableChannel, b, true);
}

// An empty result is normal for an empty password. With a password given, callers read it as
// having no usable key and fail the join or creation, so the password is not sent unsealed.
std::vector<uint8_t> Client::Seal(const std::string& password) const {
  if (password.empty()) return {};
  return SealPassword(password.substr(0, kMaxPassword), serverKey_, challenge_);
}

// The key of another process of the region that a redirect sends us to.
// Never from the redirect itself: whoever could send one would otherwise
// receive the next password sealed to a key of its own choosing.
bool Client::KeyForProcess(const std::string& host, uint16_t port) {
  // Matching is by exact text in the form host:port, so entries in processKeys must be written the
  // same way.
  std::string address = Cat(host, ":", port);
  for (auto& [where, hex] : region_.processKeys)
    if (where == address) {
      serverKey_ = KeyFromHex(hex);
      // An entry whose hex gives no key counts as having none.
      return !serverKey_.empty();
    }
  serverKey_.clear();  // on loopback the Welcome's key is taken (see Handle)
  // False tells the Redirect case to give up a join that carries a password; a join without one
  // goes ahead regardless.
  return IsLoopback(host);
}

// Pages of a whole listing gather until the last, with the changes that
// arrive meanwhile merged in; a change outside a listing goes out at once.
void Client::OnRoomListPage(const Args& f) {
  SendReliable(Msg::ListAck, {f[3].asInt()});
  regionPlayers_ = int(f[2].asInt());
  bool whole = f[0].asBool(), more = f[4].asBool();
  // The first page of a whole listing discards changes gathered so far, and later pages add to it.
  if (whole && !listingWhole_) {
    listingWhole_ = true;
    listing_.clear();
  }
  // Rooms are keyed by name, so a later entry replaces an earlier one and the result holds each
  // name once.
  auto merge = [&](RoomInfo r) {
    for (RoomInfo& old : listing_)
      if (old.name == r.name) {
        old = std::move(r);
        return;
      }
    listing_.push_back(std::move(r));
  };
  for (const Value& v : f[1].asArray()) merge(ReadRoom(v));
  // While a whole listing gathers, only its last page gets past here. Pages with (whole, more) of
  // (true, true) wait, a change of (false, false) arriving between them is merged and waits too,
  // and (true, false) goes on. With no listing under way, a change passes straight through.
  if (listingWhole_ && !(whole && !more)) return;
  std::vector<RoomInfo> rooms = std::move(listing_);
  listing_.clear();
  if (listingWhole_) {
    // A whole listing replaces what came before: what it lacks has gone.
    listingWhole_ = false;
    // If A and B were known and the new listing holds B and C, A is added as removed, so the
    // callback hears that it has gone. The names are then rebuilt as B and C.
    for (const std::string& name : listedNames_) {
      bool still = std::any_of(rooms.begin(), rooms.end(), [&](const RoomInfo& r) { return r.name == name; });
      if (!still) rooms.push_back({.name = name, .removedFromList = true});
    }
    listedNames_.clear();
  }
  for (const RoomInfo& r : rooms) {
    // listedNames_ mirrors the rooms reported as present, each name once, for the comparison with
    // the next whole listing.
    auto it = std::find(listedNames_.begin(), listedNames_.end(), r.name);
    if (r.removedFromList && it != listedNames_.end()) listedNames_.erase(it);
    if (!r.removedFromList && it == listedNames_.end()) listedNames_.push_back(r.name);
  }
  OnRoomListUpdate(rooms);
}

void Client::JoinLobby(const std::string& lobby) {
  // Remembered at once, because random joins and the return from a room use it too.
  lobby_ = lobby;
  SendReliable(Msg::JoinLobby, {lobby});
}
void Client::LeaveLobby() {
  // Emptying the name also stops the LeftRoom case from joining this lobby again.
  lobby_.clear();
  SendReliable(Msg::LeaveLobby, {});
}

void Client::CreateRoom(const std::string& name, const RoomOptions& o) {
  if (state_ != State::Connected) {
    OnCreateRoomFailed(Reason::NotAllowed);
    return;
  }
  Bytes sealed;
  if (!o.password.empty()) {
    sealed = Seal(o.password);
    if (sealed.empty()) {
      OnCreateRoomFailed(Reason::NoServerKey);
      return;
    }
  }
  // Joining makes further create and join calls fail with NotAllowed until the server answers.
  state_ = State::Joining;
  SendReliable(Msg::CreateRoom, {name, o.lobby, o.maxPlayers, o.isOpen, o.isVisible, o.customProperties, sealed});
}

void Client::JoinRoom(const std::string& name, const std::string& password) {
  if (state_ != State::Connected) {
    OnJoinRoomFailed(Reason::NotAllowed);
    return;
  }
  Bytes sealed;
  if (!password.empty()) {
    sealed = Seal(password);
    if (sealed.empty()) {
      OnJoinRoomFailed(Reason::NoServerKey);
      return;
    }
  }
  // The plain password is kept because a redirect needs it sealed again, with the other process's
  // key and challenge.
  pending_ = {true, false, name, password};
  state_ = State::Joining;
  SendReliable(Msg::JoinRoom, {name, sealed});
}

void Client::JoinRandomRoom() {
  if (state_ != State::Connected) {
    OnJoinRandomFailed(Reason::NotAllowed);
    return;
  }
  // The name stays empty for a random join unless a redirect fills it in.
  pending_ = {true, true, {}, {}};
  state_ = State::Joining;
  SendReliable(Msg::JoinRandom, {lobby_.empty() ? std::string("NormalLobby") : lobby_});
}

void Client::LeaveRoom() {
  if (state_ != State::InRoom) return;
  // The state remains InRoom until the server's LeftRoom arrives, so messages for the room are
  // still handled meanwhile.
  SendReliable(Msg::LeaveRoom, {});
}

void Client::Kick(int actor) {
  if (!InRoom()) return;
  SendReliable(Msg::Kick, {actor});
}

void Client::Instantiate(const std::string& path, Vec3 p, Quat r, int viewCount) {
  if (!InRoom()) return;
  // Nothing is added locally here; the object enters objects_ when the server sends Instantiated.
  SendReliable(Msg::Instantiate, {path, Value::Vec3(p), Value::Quat(r), viewCount});
}

void Client::Destroy(int viewId) {
  if (!InRoom()) return;
  SendReliable(Msg::Destroy, {viewId});
}

void Client::RPC(int viewId, const std::string& method, Args args) {
  if (!InRoom()) return;  // a call out of a room goes nowhere
  SendReliable(Msg::Rpc, {viewId, method, std::move(args)});
}

void Client::SendStream(int viewId, Args values) {
  if (!InRoom() || impl_->peer == kNoPeer) return;
  Bytes b = Encode(Message{Msg::Stream, {viewId, std::move(values)}});
  // Streams go unreliably on a channel of their own, so a lost one does not hold up reliable
  // messages.
  impl_->host->Send(impl_->peer, kStreamChannel, b, false);
}

void Client::Flush() {
  if (impl_->host) impl_->host->Flush();
}

void Client::Poll() {
  if (!impl_->host) return;
  HostEvent e;
  while (impl_->host && impl_->host->Service(e, 0)) {
    // After a redirect or timeout, a late Disconnected from the old peer would otherwise drop the
    // new connection.
    if (e.peer != impl_->peer) continue;  // a connection we already gave up
    switch (e.type) {
      case HostEvent::Type::Connected:
        SendReliable(Msg::Hello, {kProtocolVersion, nick_, userId_});
        break;
      case HostEvent::Type::Disconnected:
        // A disconnect before the Welcome means the attempt itself failed.
        Drop(state_ == State::Connecting ? Reason::ConnectFailed : Reason::Disconnected);
        break;
      case HostEvent::Type::Received: {
        Message m;
        DecodeError err = Decode(e.data.data(), e.data.size(), kServerLimits, m);
        if (err != DecodeError::None) {
          Log::Warn(Cat("net: dropped a message from the server: ", DecodeErrorText(err)));
          // An undecodable message is skipped and the connection stays up.
          break;
        }
        Handle(m);
        break;
      }
    }
  }
  double now = Now();
  if (state_ == State::Connecting && impl_->peer != kNoPeer) {
    double limit = region_.code == kLocalRegion ? kLocalConnectTimeout : kConnectTimeout;
    if (now - connectStarted_ > limit) {
      impl_->host->Disconnect(impl_->peer, true);
      // Forgetting the peer first makes the loop above ignore its late events if a new connection
      // starts below.
      impl_->peer = kNoPeer;
      if (region_.code == kLocalRegion && !triedLocal_ && LocalServer::CanStart()) {
        // Nobody hosts the local region: host it ourselves, on loopback.
        triedLocal_ = true;
        localServer_ = LocalServer::Start(region_.port, localFolder_);
        if (localServer_) {
          Log::Info(Cat("net: hosting the local region on 127.0.0.1:", localServer_->port()));
          // The key comes directly from the server object just started, not over the network.
          serverKey_ = localServer_->publicKey();
          StartConnect("127.0.0.1", localServer_->port());
          // StartConnect has restarted the timer. If this attempt times out as well, triedLocal_
          // sends it on to Drop.
          return;
        }
      }
      Drop(Reason::ConnectFailed);
      return;
    }
  }
  if (state_ == State::InRoom) {
    if (now >= nextSerialize_) {
      // Keeps a steady beat without a burst after a stall. Taking an interval of 0.1 and a due
      // time of 5.0, a Poll at 5.03 sets max(5.1, 4.93) = 5.1. A Poll at 7.0 instead sets max(5.1,
      // 6.9) = 6.9, so a couple of calls catch up rather than twenty.
      nextSerialize_ = std::max(nextSerialize_ + kSerializeInterval, now - kSerializeInterval);
      OnSerialize();
    }
  }
}

void Client::Handle(const Message& m) {
  const Args& f = m.fields;
  switch (m.type) {
    case Msg::Welcome: {
      if (f[0].asInt() != kProtocolVersion) {
        impl_->host->Disconnect(impl_->peer, true);
        Drop(Reason::VersionMismatch);
        return;
      }
      // A key learnt from the server itself is trusted only over loopback,
      // where nobody can stand between us; otherwise the region list's holds.
      if (serverKey_.empty() && IsLoopback(connectedHost_)) serverKey_ = f[1].asBytes();
      regionPlayers_ = int(f[2].asInt());
      // Must be stored before the redirected join below, because Seal uses it.
      challenge_ = f[3].asBytes();
      bool redirected = pending_.active;
      state_ = State::Connected;
      if (redirected) {
        // We came here to join a room that this process holds.
        PendingJoin p = pending_;
        state_ = State::Joining;
        if (p.name.empty()) {
          SendReliable(Msg::JoinRandom, {lobby_.empty() ? std::string("NormalLobby") : lobby_});
        } else {
          Bytes sealed = Seal(p.password);
          if (!p.password.empty() && sealed.empty()) {
            state_ = State::Connected;
            pending_ = {};
            OnJoinRoomFailed(Reason::NoServerKey);
          } else {
            SendReliable(Msg::JoinRoom, {p.name, sealed});
          }
        }
      } else {
        // Not raised after a redirect, where the game is still waiting for the result of its join.
        OnConnectedToMaster();
      }
      break;
    }
    case Msg::LobbyJoined:
      inLobby_ = true;
      lobby_ = f[0].asString();
      OnJoinedLobby(lobby_);
      break;
    case Msg::LobbyLeft:
      inLobby_ = false;
      OnLeftLobby();
      break;
    case Msg::RoomList:
      OnRoomListPage(f);
      break;
    case Msg::PlayerCount:
      regionPlayers_ = int(f[0].asInt());
      break;
    case Msg::RoomCreated:
      // The state stays Joining here, and Joined is what moves it to InRoom.
      OnCreatedRoom();
      break;
    case Msg::CreateFailed:
      state_ = State::Connected;
      OnCreateRoomFailed(Reason(f[0].asInt()));
      break;
    case Msg::JoinFailed: {
      // Set before the callbacks, so a handler can try another room straight away.
      state_ = State::Connected;
      bool random = f[1].asBool() || pending_.random;
      pending_ = {};
      Reason r = Reason(f[0].asInt());
      if (random)
        OnJoinRandomFailed(r);
      else
        OnJoinRoomFailed(r);
      break;
    }
    case Msg::Redirect: {
      // The room lives in another process of this region: go there.
      std::string host = f[0].asString();
      int port = int(f[1].asInt());
      // The range is checked before the cast to uint16_t, which would turn 70000 into 4464. A
      // redirect with no join pending is ignored.
      if (!pending_.active || port <= 0 || port > 65535) break;
      pending_.name = f[2].asString();
      // KeyForProcess must run even when there is no password, because it also replaces serverKey_
      // for the new process.
      if (!KeyForProcess(host, uint16_t(port)) && !pending_.password.empty()) {
        Log::Warn(Cat("net: no key for ", host, ":", port, " in the region list; the join is not sent there"));
        bool random = pending_.random;
        pending_ = {};
        state_ = State::Connected;
        if (random)
          OnJoinRandomFailed(Reason::NoServerKey);
        else
          OnJoinRoomFailed(Reason::NoServerKey);
        break;
      }
      // The old connection is closed without Drop, which would cancel pending_ and report a
      // disconnect in the middle of the join.
      impl_->host->Disconnect(impl_->peer, true);
      inLobby_ = false;
      listedNames_.clear();
      listing_.clear();
      listingWhole_ = false;
      StartConnect(host, uint16_t(port));
      break;
    }
    case Msg::Joined: {
      // Also discards the stored password, which is no longer needed once the room is joined.
      pending_ = {};
      inLobby_ = false;
      room_.name = f[0].asString();
      room_.maxPlayers = int(f[1].asInt());
      room_.customProperties = f[2].asMap();
      players_.clear();
      for (const Value& p : f[3].asArray())
        if (p.asArray().size() == 2) players_.push_back({int(p.asArray()[0].asInt()), p.asArray()[1].asString()});
      masterActor_ = int(f[4].asInt());
      // Needed before any Instantiated message, which compares owners with it to set isMine.
      localActor_ = int(f[5].asInt());
      state_ = State::InRoom;
      // Makes the first OnSerialize due in this same Poll, if the client is still in the room
      // after the message loop.
      nextSerialize_ = Now();
      OnJoinedRoom();
      break;
    }
    case Msg::LoadScene:
      OnLoadScene(int(f[0].asInt()));
      break;
    case Msg::JoinDone:
      OnRoomCaughtUp();
      break;
    case Msg::PlayerEntered: {
      Player p{int(f[0].asInt()), f[1].asString()};
      players_.push_back(p);
      // Keeps players_ in order of actor number, whatever order they enter in.
      std::sort(players_.begin(), players_.end(), [](auto& a, auto& b) { return a.actorNumber < b.actorNumber; });
      OnPlayerEntered(p);
      break;
    }
    case Msg::PlayerLeft: {
      int actor = int(f[0].asInt());
      auto it = std::find_if(players_.begin(), players_.end(), [&](auto& p) { return p.actorNumber == actor; });
      if (it == players_.end()) break;
      // Copied before the erase, so the callback still has the player who left.
      Player p = *it;
      players_.erase(it);
      OnPlayerLeft(p);
      break;
    }
    case Msg::MasterChanged: {
      masterActor_ = int(f[0].asInt());
      // The new master's number is stored even if that player is unknown; only the callback is
      // skipped.
      if (const Player* p = FindPlayer(masterActor_)) OnMasterClientSwitched(*p);
      break;
    }
    case Msg::Instantiated: {
      NetObject o;
      o.viewId = int(f[0].asInt());
      o.viewCount = int(f[1].asInt());
      o.ownerActor = int(f[2].asInt());
      o.resourcePath = f[3].asString();
      o.position = f[4].asVec3();
      o.rotation = f[5].asQuat();
      o.isMine = o.ownerActor == localActor_;
      objects_.push_back(o);
      OnInstantiate(objects_.back());
      break;
    }
    case Msg::Destroyed: {
      int first = int(f[0].asInt());
      // The match is on the first id of the run, which removes the whole object with all its
      // views. OnDestroy follows even if nothing matched.
      std::erase_if(objects_, [&](const NetObject& o) { return o.viewId == first; });
      OnDestroy(first, int(f[1].asInt()));
      break;
    }
    case Msg::RpcCall: {
      RpcCall c{int(f[0].asInt()), int(f[1].asInt()), f[2].asString(), f[3].asArray()};
      OnRpc(c);
      break;
    }
    case Msg::StreamData:
      OnStream(int(f[0].asInt()), int(f[1].asInt()), f[2].asArray());
      break;
    case Msg::LeftRoom: {
      Reason r = Reason(f[0].asInt());
      state_ = State::Connected;
      ResetRoom();
      OnLeftRoom(r);
      // Comes after OnLeftRoom, so a handler that calls LeaveLobby there prevents the return to
      // the lobby.
      if (!lobby_.empty()) SendReliable(Msg::JoinLobby, {lobby_});
      break;
    }
    default:
      Log::Warn(Cat("net: the server sent a message meant for servers: ", int(m.type)));
      break;
  }
}

}  // namespace ravik::net
