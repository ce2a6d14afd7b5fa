#include "server/room/room_server.hpp"

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <map>
#include <set>
#include <thread>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/net/host.hpp"
#include "engine/net/names.hpp"
#include "engine/net/wire.hpp"
#include "server/room/allow_list.hpp"
#include "server/room/directory.hpp"
#include "server/room/keys.hpp"
#include "server/room/rate_limit.hpp"

namespace ravik::server {

using namespace ravik::net;

namespace {

constexpr int kRoomSceneBuildIndex = 2;   // the online map every joiner loads
constexpr double kFlushInterval = 0.010;  // one tick: what it relays leaves together
constexpr int kMaxEventsPerTick = 20000;
constexpr double kListInterval = 0.5;                               // room-list changes are coalesced this long
constexpr double kCountInterval = 1.0;                              // region player count
constexpr int kMaxWrongPasswords = 5;                               // per player and room
constexpr double kRoomGuessRate = 20.0 / 60, kRoomGuessBurst = 20;  // wrong passwords a room takes from everyone
constexpr double kCallRate = 60, kCallBurst = 120;                  // a full appearance push is a burst of about 12
constexpr double kChatRate = 2, kChatBurst = 2;
constexpr double kSkinRate = 1.0 / 15, kSkinBurst = 4;  // a push carries the picture twice
constexpr double kStreamRate = 30, kStreamBurst = 15;
constexpr double kRoomOpRate = 2, kRoomOpBurst = 8;  // create, join, lobby moves
constexpr size_t kMaxProperties = 16;
// A car's state and a seat on a few chairs is all a player needs kept for late joiners.
constexpr size_t kMaxBufferedPerPlayer = 32;
constexpr size_t kMaxPropertyKey = 32;
constexpr const char* kLobbies[] = {"NormalLobby", "RaceLobby"};
// What a lobby may see of a room; "password" is never among them.
constexpr std::string_view kLobbyVisible[] = {"scene", "isPassword", "_map_ID", "gameMode", "raceScene"};

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

bool KnownLobby(const std::string& l) {
  return std::find(std::begin(kLobbies), std::end(kLobbies), l) != std::end(kLobbies);
}

struct Object {
  int firstView = 0, viewCount = 1, owner = 0;
  std::string path;
  const ResourceRule* rule = nullptr;
  Value pos, rot;
  bool Has(int view) const { return view >= firstView && view < firstView + viewCount; }
};

struct Buffered {
  int sender = 0, view = 0, refView = 0;  // refView: the character view a chair call names
  std::string_view group;
  Bytes packet;
};

struct Room {
  std::string name, lobby;
  int maxPlayers = 8;
  bool open = true, visible = true;
  Properties props, lobbyProps;
  PasswordHash password;
  std::map<int, PeerId> actors;  // ordered: the lowest is the next master
  std::vector<PeerId> peers;
  int nextActor = 1, master = 0, nextView = kFirstObjectViewId;
  std::vector<Object> objects;  // in creation order, as joiners receive them
  std::list<Buffered> buffer;
  std::set<std::string> bannedUsers;
  std::set<PeerId> bannedPeers;
  TokenBucket guesses{kRoomGuessRate, kRoomGuessBurst};

  Object* ObjectOf(int view) {
    for (Object& o : objects)
      if (o.Has(view)) return &o;
    return nullptr;
  }
};

struct Session {
  PeerId peer = kNoPeer;
  bool greeted = false;
  std::string nick, userId;
  std::string lobby;
  Room* room = nullptr;
  int actor = 0;
  int bad = 0;
  std::map<std::string, int> wrongPasswords;
  TokenBucket calls{kCallRate, kCallBurst}, chat{kChatRate, kChatBurst}, skins{kSkinRate, kSkinBurst},
      streams{kStreamRate, kStreamBurst}, roomOps{kRoomOpRate, kRoomOpBurst};
};

Value RoomListEntry(const RoomEntry& e, bool removed) {
  return Value(Args{e.name, e.players, e.maxPlayers, e.open, e.visible, removed, e.lobbyProps});
}

}  // namespace

struct RoomServer::Impl {
  ServerOptions opts;
  std::unique_ptr<Host> host;
  std::unique_ptr<Directory> dir;
  KeyPair keys;
  ServerStats stats;
  std::string self;  // host:port in redirects
  std::unordered_map<PeerId, Session> sessions;
  std::map<std::string, std::unique_ptr<Room>> rooms;
  std::map<std::string, std::map<std::string, RoomEntry>> shown;  // lobby → what its members were last sent
  double now = 0, nextFlush = 0, nextList = 0, nextCount = 0;
  int lastCount = -1;
  bool listDirty = false;

  // ---- sending
  void Send(PeerId p, Msg type, Args fields) {
    Bytes b = Encode(Message{type, std::move(fields)});
    host->Send(p, kReliableChannel, b, true);
  }
  void SendAll(const std::vector<PeerId>& to, const Bytes& b, uint8_t channel = kReliableChannel,
               bool reliable = true) {
    if (!to.empty()) host->SendMany(to, channel, b, reliable);
  }
  std::vector<PeerId> Except(const Room& r, PeerId p) {
    std::vector<PeerId> v;
    for (PeerId q : r.peers)
      if (q != p) v.push_back(q);
    return v;
  }

  // ---- bad input
  void Bad(Session& s, Drop why, std::string_view what) {
    stats.dropped[size_t(why)]++;
    if (why == Drop::RateLimited) return;  // dropped, but an eager client is not a hostile one
    Log::Debug(Cat("server: dropped from ", host->Address(s.peer), ": ", what));
    if (++s.bad > opts.maxBadMessages) {
      Log::Warn(Cat("server: disconnecting ", host->Address(s.peer), " (", s.nick, ") for junk"));
      stats.disconnectedForJunk++;
      PeerId p = s.peer;
      Forget(p);
      host->Disconnect(p, true);
    }
  }

  // ---- directory
  RoomEntry EntryOf(const Room& r) {
    RoomEntry e;
    e.name = r.name;
    e.lobby = r.lobby;
    e.players = int(r.actors.size());
    e.maxPlayers = r.maxPlayers;
    e.open = r.open;
    e.visible = r.visible;
    e.hasPassword = !r.password.empty();
    e.lobbyProps = r.lobbyProps;
    e.server = self;
    e.serverKey = keys.publicKey();
    return e;
  }
  void Publish(const Room& r) {
    dir->Update(EntryOf(r));
    listDirty = true;
  }

  // ---- lobby lists
  std::vector<PeerId> LobbyMembers(const std::string& lobby) {
    std::vector<PeerId> v;
    for (auto& [p, s] : sessions)
      if (s.lobby == lobby && !s.room) v.push_back(p);
    return v;
  }
  // Sends each lobby's members what changed since they were last told.
  void RefreshLobby(const std::string& lobby) {
    std::map<std::string, RoomEntry> fresh;
    for (RoomEntry& e : dir->List(lobby))
      if (e.open && e.visible) fresh.emplace(e.name, std::move(e));
    auto& old = shown[lobby];
    Args changes;
    for (auto& [name, e] : fresh) {
      auto it = old.find(name);
      if (it == old.end() || !(it->second == e)) changes.push_back(RoomListEntry(e, false));
    }
    for (auto& [name, e] : old)
      if (!fresh.count(name)) changes.push_back(RoomListEntry(e, true));
    old = std::move(fresh);
    if (changes.empty()) return;
    Bytes b = Encode(Message{Msg::RoomList, {false, std::move(changes), dir->RegionPlayers()}});
    SendAll(LobbyMembers(lobby), b);
  }
  void SendWholeList(Session& s) {
    RefreshLobby(s.lobby);
    Args all;
    for (auto& [name, e] : shown[s.lobby]) all.push_back(RoomListEntry(e, false));
    Send(s.peer, Msg::RoomList, {true, std::move(all), dir->RegionPlayers()});
  }

  // ---- rooms
  void Admit(Session& s, Room& r) {
    int actor = r.nextActor++;  // never reused in a room
    s.room = &r;
    s.actor = actor;
    r.actors[actor] = s.peer;
    if (r.master == 0) r.master = actor;
    Args players;
    for (auto& [a, p] : r.actors) players.push_back(Value(Args{a, sessions[p].nick}));
    Send(s.peer, Msg::Joined, {r.name, r.maxPlayers, r.props, std::move(players), r.master, actor});
    Send(s.peer, Msg::LoadScene, {kRoomSceneBuildIndex});
    for (const Object& o : r.objects)
      Send(s.peer, Msg::Instantiated, {o.firstView, o.viewCount, o.owner, o.path, o.pos, o.rot});
    for (const Buffered& b : r.buffer) host->Send(s.peer, kReliableChannel, b.packet, true);
    Send(s.peer, Msg::JoinDone, {});
    SendAll(r.peers, Encode(Message{Msg::PlayerEntered, {actor, s.nick}}));
    r.peers.push_back(s.peer);
    Publish(r);
  }

  void DestroyObject(Room& r, size_t index) {
    Object o = r.objects[index];
    r.objects.erase(r.objects.begin() + long(index));
    r.buffer.remove_if([&](const Buffered& b) { return o.Has(b.view) || (b.refView && o.Has(b.refView)); });
    SendAll(r.peers, Encode(Message{Msg::Destroyed, {o.firstView, o.viewCount}}));
  }

  // A leave, a timeout or a kick: the player goes at once, with everything it owned.
  void RemoveFromRoom(Session& s, Reason why) {
    Room& r = *s.room;
    int actor = s.actor;
    r.actors.erase(actor);
    std::erase(r.peers, s.peer);
    s.room = nullptr;
    s.actor = 0;
    if (why == Reason::Left || why == Reason::Kicked) Send(s.peer, Msg::LeftRoom, {int(why)});
    for (size_t i = r.objects.size(); i-- > 0;)
      if (r.objects[i].owner == actor) DestroyObject(r, i);
    r.buffer.remove_if([&](const Buffered& b) { return b.sender == actor; });
    SendAll(r.peers, Encode(Message{Msg::PlayerLeft, {actor}}));
    if (r.actors.empty()) {
      dir->Remove(r.name);
      listDirty = true;
      rooms.erase(r.name);
      return;
    }
    if (r.master == actor) {
      r.master = r.actors.begin()->first;
      SendAll(r.peers, Encode(Message{Msg::MasterChanged, {r.master}}));
    }
    Publish(r);
  }

  void Forget(PeerId p) {
    auto it = sessions.find(p);
    if (it == sessions.end()) return;
    if (it->second.room) RemoveFromRoom(it->second, Reason::Disconnected);
    sessions.erase(it);
  }

  // The room is held by another process of the region: send the player there.
  bool Redirect(Session& s, const RoomEntry& e) {
    std::string h;
    uint16_t port = 0;
    if (e.server == self || !ParseAddress(e.server, h, port)) return false;
    Send(s.peer, Msg::Redirect, {h, int(port), Bytes(e.serverKey), e.name});
    return true;
  }

  // ---- messages
  void OnHello(Session& s, const Args& f) {
    if (s.greeted) return Bad(s, Drop::WrongKind, "a second greeting");
    s.greeted = true;
    s.nick = CleanText(f[1].asString(), kMaxNickname);
    if (s.nick.empty()) s.nick = "Player";
    s.userId = CleanText(f[2].asString(), 64);
    Send(s.peer, Msg::Welcome, {kProtocolVersion, Bytes(keys.publicKey()), dir->RegionPlayers()});
    if (f[0].asInt() != kProtocolVersion) host->Disconnect(s.peer, false);
  }

  void OnJoinLobby(Session& s, const Args& f) {
    const std::string& lobby = f[0].asString();
    if (!KnownLobby(lobby)) return Bad(s, Drop::BadArguments, "an unknown lobby");
    if (s.room) return Bad(s, Drop::NotAllowed, "a lobby join from a room");
    if (!s.roomOps.Take(now)) return Bad(s, Drop::RateLimited, "lobby");
    s.lobby = lobby;
    Send(s.peer, Msg::LobbyJoined, {lobby});
    SendWholeList(s);
  }

  void OnLeaveLobby(Session& s) {
    if (s.lobby.empty()) return;
    s.lobby.clear();
    Send(s.peer, Msg::LobbyLeft, {});
  }

  Properties CleanProperties(const Properties& in, bool hasPassword) {
    Properties out;
    for (auto& [k, v] : in) {
      if (out.size() == kMaxProperties) break;
      if (k.empty() || k.size() > kMaxPropertyKey || k == "password" || k == "isPassword") continue;
      if (v.isString())
        out.emplace_back(k, Value(CleanText(v.asString(), kMaxShortText)));
      else if (v.isBool() || v.isInt() || v.isFloat())
        out.emplace_back(k, v);
    }
    out.emplace_back("isPassword", Value(hasPassword));  // the server's truth, not the creator's
    return out;
  }

  void OnCreate(Session& s, const Args& f) {
    if (s.room) return Send(s.peer, Msg::CreateFailed, {int(Reason::NotAllowed)});
    if (!s.roomOps.Take(now)) {
      Bad(s, Drop::RateLimited, "create");
      return Send(s.peer, Msg::CreateFailed, {int(Reason::NotAllowed)});
    }
    std::string name = CleanText(f[0].asString(), kMaxRoomName);
    std::string lobby = f[1].asString();
    int maxPlayers = int(f[2].asInt());
    if (name.empty()) return Send(s.peer, Msg::CreateFailed, {int(Reason::NameEmpty)});
    if (!KnownLobby(lobby)) return Send(s.peer, Msg::CreateFailed, {int(Reason::NotAllowed)});
    if (maxPlayers < 1 || maxPlayers > kMaxPlayersPerRoom)
      return Send(s.peer, Msg::CreateFailed, {int(Reason::BadPlayerLimit)});
    auto r = std::make_unique<Room>();
    if (!f[6].asBytes().empty()) {
      std::optional<std::string> pw = keys.Open(f[6].asBytes());
      if (!pw || pw->empty()) return Send(s.peer, Msg::CreateFailed, {int(Reason::NoServerKey)});
      r->password = PasswordHash::Make(*pw);
      Wipe(*pw);
      if (r->password.empty()) return Send(s.peer, Msg::CreateFailed, {int(Reason::ServerError)});
    }
    r->name = name;
    r->lobby = lobby;
    r->maxPlayers = maxPlayers;
    r->open = f[3].asBool();
    r->visible = f[4].asBool();
    r->props = CleanProperties(f[5].asMap(), !r->password.empty());
    for (auto& [k, v] : r->props)
      if (std::find(std::begin(kLobbyVisible), std::end(kLobbyVisible), k) != std::end(kLobbyVisible))
        r->lobbyProps.emplace_back(k, v);
    if (rooms.count(name) || !dir->Claim(EntryOf(*r))) return Send(s.peer, Msg::CreateFailed, {int(Reason::NameTaken)});
    Room& room = *r;
    rooms[name] = std::move(r);
    Send(s.peer, Msg::RoomCreated, {name});
    Admit(s, room);
  }

  static void Wipe(std::string& s) {
    sodium_memzero(s.data(), s.size());
    s.clear();
  }

  // Admission: every check before any room data is sent.
  void OnJoin(Session& s, const std::string& rawName, const Bytes& sealed) {
    if (s.room) return Send(s.peer, Msg::JoinFailed, {int(Reason::NotAllowed), false});
    if (!s.roomOps.Take(now)) {
      Bad(s, Drop::RateLimited, "join");
      return Send(s.peer, Msg::JoinFailed, {int(Reason::NotAllowed), false});
    }
    std::string name = CleanText(rawName, kMaxRoomName);
    auto it = rooms.find(name);
    if (it == rooms.end()) {
      std::optional<RoomEntry> e = dir->Find(name);
      if (e && Redirect(s, *e)) return;
      return Send(s.peer, Msg::JoinFailed, {int(Reason::NotFound), false});
    }
    Room& r = *it->second;
    Reason why = Reason::None;
    if (r.bannedPeers.count(s.peer) || (!s.userId.empty() && r.bannedUsers.count(s.userId)))
      why = Reason::Banned;
    else if (!r.open)
      why = Reason::Closed;
    else if (int(r.actors.size()) >= r.maxPlayers)
      why = Reason::Full;
    else if (!r.password.empty()) {
      int& wrong = s.wrongPasswords[name];
      if (wrong >= kMaxWrongPasswords)
        why = Reason::TooManyAttempts;
      else {
        std::optional<std::string> pw = keys.Open(sealed);
        bool ok = pw && r.password.Matches(*pw);
        if (pw) Wipe(*pw);
        if (!ok) {
          ++wrong;
          why = r.guesses.Take(now) ? Reason::WrongPassword : Reason::TooManyAttempts;
        }
      }
    }
    if (why != Reason::None) return Send(s.peer, Msg::JoinFailed, {int(why), false});
    Admit(s, r);
  }

  void OnJoinRandom(Session& s, const Args& f) {
    if (s.room) return Send(s.peer, Msg::JoinFailed, {int(Reason::NotAllowed), true});
    if (!s.roomOps.Take(now)) {
      Bad(s, Drop::RateLimited, "random join");
      return Send(s.peer, Msg::JoinFailed, {int(Reason::NotAllowed), true});
    }
    const std::string& lobby = f[0].asString();
    std::vector<RoomEntry> candidates;
    for (RoomEntry& e : dir->List(lobby))
      if (e.open && e.visible && !e.hasPassword && e.players < e.maxPlayers) candidates.push_back(std::move(e));
    // Rooms held here first, then the fullest, so players meet.
    std::sort(candidates.begin(), candidates.end(), [&](const RoomEntry& a, const RoomEntry& b) {
      if ((a.server == self) != (b.server == self)) return a.server == self;
      return a.players > b.players;
    });
    for (const RoomEntry& e : candidates) {
      auto it = rooms.find(e.name);
      if (it != rooms.end()) {
        Room& r = *it->second;
        if (r.bannedPeers.count(s.peer) || (!s.userId.empty() && r.bannedUsers.count(s.userId))) continue;
        return Admit(s, r);
      }
      if (Redirect(s, e)) return;
    }
    Send(s.peer, Msg::JoinFailed, {int(Reason::NoRoomAvailable), true});
  }

  void OnInstantiate(Session& s, const Args& f) {
    Room& r = *s.room;
    const ResourceRule* rule = FindResource(f[0].asString());
    if (!rule) return Bad(s, Drop::NotAllowed, "an object not on the list");
    int views = int(f[3].asInt());
    if (views < 1 || views > rule->maxViews) return Bad(s, Drop::BadArguments, "view count");
    if (!f[1].isFloats(3) || !f[2].isFloats(4)) return Bad(s, Drop::BadArguments, "pose");
    int mine = 0;
    for (const Object& o : r.objects)
      if (o.owner == s.actor && o.rule == rule) ++mine;
    if (mine >= rule->maxPerPlayer) return Bad(s, Drop::NotAllowed, "too many objects");
    if (!s.calls.Take(now)) return Bad(s, Drop::RateLimited, "instantiate");
    Object o{r.nextView, views, s.actor, f[0].asString(), rule, f[1], f[2]};
    r.nextView += views;
    r.objects.push_back(o);
    SendAll(r.peers, Encode(Message{Msg::Instantiated, {o.firstView, o.viewCount, o.owner, o.path, o.pos, o.rot}}));
  }

  void OnDestroy(Session& s, const Args& f) {
    Room& r = *s.room;
    int view = int(f[0].asInt());
    for (size_t i = 0; i < r.objects.size(); ++i) {
      if (r.objects[i].firstView != view) continue;
      if (r.objects[i].owner != s.actor) return Bad(s, Drop::NotOwner, "destroy of another's object");
      return DestroyObject(r, i);
    }
    Bad(s, Drop::UnknownView, "destroy of no object");
  }

  void OnRpc(Session& s, const Args& f) {
    Room& r = *s.room;
    int view = int(f[0].asInt());
    const MethodRule* m = FindMethod(f[1].asString());
    if (!m) return Bad(s, Drop::UnknownMethod, Cat("method ", CleanText(f[1].asString(), 40)));
    if (m->place == Place::SceneView) {
      if (view <= 0 || view >= kFirstObjectViewId) return Bad(s, Drop::UnknownView, "scene view");
    } else {
      Object* o = r.ObjectOf(view);
      if (!o) return Bad(s, Drop::UnknownView, "call on no object");
      if (o->owner != s.actor) return Bad(s, Drop::NotOwner, Cat(m->name, " on another's object"));
    }
    Args args = f[2].asArray();
    if (!MatchesSchema(m->schema, args)) return Bad(s, Drop::BadArguments, Cat(m->name, " arguments"));
    if (!s.calls.Take(now)) return Bad(s, Drop::RateLimited, m->name);
    int refView = 0;
    switch (m->rule) {
      case Rule::None:
        break;
      case Rule::Chat: {
        if (!s.chat.Take(now)) return Bad(s, Drop::RateLimited, "chat");
        std::string line = CleanText(args[2].asString(), kMaxChatLine);
        if (line.empty()) return Bad(s, Drop::BadArguments, "empty chat");
        args[0] = Value(s.actor);  // the sender's real number and name, never the message's
        args[1] = Value(s.nick);
        args[2] = Value(std::move(line));
        break;
      }
      case Rule::Name:
        args[0] = Value(s.nick);
        args[1] = Value(Cat(s.actor));
        break;
      case Rule::Chair: {
        refView = int(args[1].asInt());
        Object* character = r.ObjectOf(refView);
        if (args[0].asInt() != s.actor || !character || character->owner != s.actor)
          return Bad(s, Drop::Forged, Cat(m->name, " in another's name"));
        break;
      }
      case Rule::Skin:
        if (args[0].asBytes().size() > kMaxSkinBytes) return Bad(s, Drop::BadArguments, "skin size");
        if (!s.skins.Take(now)) return Bad(s, Drop::RateLimited, "skin");
        break;
      case Rule::Texts:
        for (Value& v : args) v = Value(CleanText(v.asString(), kMaxShortText));
        break;
    }
    Bytes packet = Encode(Message{Msg::RpcCall, {s.actor, view, std::string(m->name), std::move(args)}});
    if (m->buffered) {
      auto same = [&](const Buffered& b) { return b.view == view && b.sender == s.actor && b.group == m->group; };
      auto mine = [&](const Buffered& b) { return b.sender == s.actor && !same(b); };
      if (size_t(std::count_if(r.buffer.begin(), r.buffer.end(), mine)) >= kMaxBufferedPerPlayer)
        return Bad(s, Drop::NotAllowed, "too many buffered calls");
      r.buffer.remove_if(same);
      r.buffer.push_back({s.actor, view, refView, m->group, packet});
    }
    stats.relayedCalls++;
    if (m->target == Target::All)
      SendAll(r.peers, packet);
    else
      SendAll(Except(r, s.peer), packet);
  }

  void OnStream(Session& s, const Args& f) {
    Room& r = *s.room;
    int view = int(f[0].asInt());
    Object* o = r.ObjectOf(view);
    if (!o) return Bad(s, Drop::UnknownView, "stream of no object");
    if (o->owner != s.actor) return Bad(s, Drop::NotOwner, "stream on another's object");
    std::string_view schema = view == o->firstView ? o->rule->stream : kExtraViewStream;
    if (schema.empty() || !MatchesSchema(schema, f[1].asArray())) return Bad(s, Drop::BadArguments, "stream values");
    if (!s.streams.Take(now)) return Bad(s, Drop::RateLimited, "stream");
    stats.relayedStreams++;
    Bytes packet = Encode(Message{Msg::StreamData, {s.actor, view, f[1]}});
    SendAll(Except(r, s.peer), packet, kStreamChannel, false);
  }

  void OnKick(Session& s, const Args& f) {
    Room& r = *s.room;
    if (r.master != s.actor) return Bad(s, Drop::NotMaster, "kick from a player who is not the master");
    int target = int(f[0].asInt());
    auto it = r.actors.find(target);
    if (it == r.actors.end() || target == s.actor) return Bad(s, Drop::BadArguments, "kick of no one");
    Session& t = sessions[it->second];
    r.bannedPeers.insert(t.peer);
    if (!t.userId.empty()) r.bannedUsers.insert(t.userId);
    Log::Info(Cat("server: ", t.nick, " was removed from ", r.name));
    RemoveFromRoom(t, Reason::Kicked);
  }

  void OnLeave(Session& s) {
    if (s.room) RemoveFromRoom(s, Reason::Left);
  }

  void OnMessage(PeerId p, const std::vector<uint8_t>& data) {
    stats.received++;
    auto it = sessions.find(p);
    if (it == sessions.end()) return;
    Session& s = it->second;
    Message m;
    DecodeError err = Decode(data.data(), data.size(), kClientLimits, m);
    if (err != DecodeError::None) return Bad(s, Drop::Undecodable, DecodeErrorText(err));
    if (uint8_t(m.type) >= uint8_t(Msg::Welcome)) return Bad(s, Drop::WrongKind, "a server's message");
    if (!s.greeted && m.type != Msg::Hello) return Bad(s, Drop::WrongKind, "a message before the greeting");
    const Args& f = m.fields;
    switch (m.type) {
      case Msg::Hello:
        return OnHello(s, f);
      case Msg::JoinLobby:
        return OnJoinLobby(s, f);
      case Msg::LeaveLobby:
        return OnLeaveLobby(s);
      case Msg::CreateRoom:
        return OnCreate(s, f);
      case Msg::JoinRoom:
        return OnJoin(s, f[0].asString(), f[1].asBytes());
      case Msg::JoinRandom:
        return OnJoinRandom(s, f);
      case Msg::LeaveRoom:
        return OnLeave(s);
      default:
        break;
    }
    if (!s.room) return Bad(s, Drop::NotInRoom, "a room message out of a room");
    switch (m.type) {
      case Msg::Instantiate:
        return OnInstantiate(s, f);
      case Msg::Destroy:
        return OnDestroy(s, f);
      case Msg::Rpc:
        return OnRpc(s, f);
      case Msg::Stream:
        return OnStream(s, f);
      case Msg::Kick:
        return OnKick(s, f);
      default:
        return Bad(s, Drop::WrongKind, "unexpected message");
    }
  }

  void Timers() {
    bool remote = dir->Tick(now);
    if (now >= nextList && (listDirty || remote)) {
      nextList = now + kListInterval;
      listDirty = false;
      for (const char* lobby : kLobbies) RefreshLobby(lobby);
    }
    if (now >= nextCount) {
      nextCount = now + kCountInterval;
      int local = 0;
      for (auto& [p, s] : sessions) local += s.greeted ? 1 : 0;
      dir->SetLocalPlayers(local);
      int total = dir->RegionPlayers();
      if (total != lastCount) {
        lastCount = total;
        Bytes b = Encode(Message{Msg::PlayerCount, {total}});
        for (const char* lobby : kLobbies) SendAll(LobbyMembers(lobby), b);
      }
    }
  }
};

RoomServer::RoomServer(ServerOptions o) : impl_(std::make_unique<Impl>()) { impl_->opts = std::move(o); }
RoomServer::~RoomServer() = default;

bool RoomServer::Start() {
  Impl& m = *impl_;
  if (!m.keys.LoadOrCreate(m.opts.dataDir)) return false;
  HostOptions ho;
  ho.bindHost = m.opts.bindHost;
  ho.port = m.opts.port;
  ho.maxPeers = m.opts.maxPeers;
  ho.timeoutMs = m.opts.peerTimeoutMs;
  ho.holdUntilFlush = true;
  m.host = Host::Create(ho);
  if (!m.host) return false;
  m.self = m.opts.publicAddress.empty()
               ? Cat(m.opts.bindHost == "0.0.0.0" ? std::string("127.0.0.1") : m.opts.bindHost, ":", m.host->port())
               : m.opts.publicAddress;
  m.dir = MakeDirectory(m.opts.directory, m.self);
  if (!m.dir) return false;
  Log::Info(Cat("server: listening on ", m.opts.bindHost, ":", m.host->port(), ", reached at ", m.self,
                m.opts.directory.empty() ? ", directory in memory" : Cat(", directory ", m.opts.directory)));
  return true;
}

void RoomServer::Step(int maxWaitMs) {
  Impl& m = *impl_;
  // Everything relayed in one tick leaves together at its end: the socket is
  // read and written once a tick, so a player's messages share datagrams.
  m.now = Now();
  if (m.now < m.nextFlush) {
    double wait = std::min(m.nextFlush - m.now, maxWaitMs / 1000.0);
    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    m.now = Now();
    if (m.now < m.nextFlush) return;
  }
  HostEvent e;
  int handled = 0;
  while (handled < kMaxEventsPerTick && m.host->Service(e, 0)) {
    ++handled;
    m.now = Now();
    switch (e.type) {
      case HostEvent::Type::Connected:
        m.sessions[e.peer].peer = e.peer;
        break;
      case HostEvent::Type::Disconnected:
        m.Forget(e.peer);
        break;
      case HostEvent::Type::Received:
        m.OnMessage(e.peer, e.data);
        break;
    }
  }
  m.now = Now();
  m.stats.junkDatagrams = m.host->junkDatagrams();
  m.Timers();
  m.host->Flush();
  m.nextFlush = std::max(m.nextFlush + kFlushInterval, m.now);
}

void RoomServer::Run(const std::atomic<bool>& stop) {
  while (!stop.load(std::memory_order_relaxed)) Step(int(kFlushInterval * 1000));
  impl_->host->Flush();
  Log::Info(
      Cat("server: datagrams sent ", impl_->host->sentDatagrams(), ", received ", impl_->host->receivedDatagrams()));
}

uint16_t RoomServer::port() const { return impl_->host ? impl_->host->port() : 0; }
const std::vector<uint8_t>& RoomServer::publicKey() const { return impl_->keys.publicKey(); }
const ServerStats& RoomServer::stats() const { return impl_->stats; }

}  // namespace ravik::server
