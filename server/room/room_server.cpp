#include "server/room/room_server.hpp"

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <deque>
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
#include "server/room/hash_pool.hpp"
#include "server/room/keys.hpp"
#include "server/room/rate_limit.hpp"

namespace ravik::server {

using namespace ravik::net;

namespace {

constexpr int kRoomSceneBuildIndex = 2;   // the online map every joiner loads
constexpr double kFlushInterval = 0.010;  // one tick: what it relays leaves together
constexpr int kMaxEventsPerTick = 20000;
constexpr double kListInterval = 0.5;   // room-list changes are coalesced this long
constexpr double kCountInterval = 1.0;  // region player count
// Password guesses are counted per room and per address, and the count is
// consulted before the password is: while either is spent even the right
// password is refused. A room takes 10 a minute from everyone (about 600 an
// hour); one address gets 5 at once, then one every 5 minutes.
constexpr double kRoomGuessRate = 10.0 / 60, kRoomGuessBurst = 10;
constexpr double kAddressGuessRate = 1.0 / 300, kAddressGuessBurst = 5;
constexpr double kCallRate = 60, kCallBurst = 120;  // a full appearance push is a burst of about 12
constexpr double kChatRate = 2, kChatBurst = 2;
constexpr double kSkinRate = 1.0 / 15, kSkinBurst = 4;  // a push carries the picture twice
constexpr double kStreamRate = 30, kStreamBurst = 15;
constexpr double kRoomOpRate = 2, kRoomOpBurst = 8;  // create, join
// Each lobby join starts a whole listing; a player browses, it does not spin.
constexpr double kLobbyMoveRate = 0.5, kLobbyMoveBurst = 4;
// Room-list bytes a connection may have unacknowledged; the rest waits (a
// whole listing goes on where it stopped, changes turn into a fresh listing).
constexpr size_t kListWindowBytes = 16 * 1024;
constexpr double kListDrainSeconds = 10;  // a connection that acknowledges nothing for this long is dropped
// A connection that said hello and then nothing, in no lobby and no room.
constexpr double kIdleSeconds = 30;
constexpr double kSweepInterval = 0.5;
// Slots kept free for newcomers beyond maxPeers: above maxPeers each new
// connection pushes out the least useful one (no hello yet, then the
// longest silent outside a room), so a flood of idle ones never fills the
// table that a real player needs a place in.
constexpr size_t kMinReservedSlots = 16;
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
  std::set<std::string> bannedUsers, bannedAddresses;
  std::set<PeerId> bannedPeers;
  TokenBucket guesses{kRoomGuessRate, kRoomGuessBurst};
  std::map<std::string, TokenBucket> addressGuesses;
  TokenBucket& GuessesOf(const std::string& address) {
    return addressGuesses.try_emplace(address, kAddressGuessRate, kAddressGuessBurst).first->second;
  }
  bool Bans(PeerId p, const std::string& address, const std::string& user) const {
    return bannedPeers.count(p) || bannedAddresses.count(address) || (!user.empty() && bannedUsers.count(user));
  }

  Object* ObjectOf(int view) {
    for (Object& o : objects)
      if (o.Has(view)) return &o;
    return nullptr;
  }
};

struct Session {
  PeerId peer = kNoPeer;
  bool greeted = false;
  std::string address;  // the IP, without the port
  std::vector<uint8_t> challenge;
  double connectedAt = 0, lastHeard = 0;
  std::string nick, userId;
  std::string lobby;
  Room* room = nullptr;
  int actor = 0;
  int bad = 0;
  bool hashing = false;  // a password of this connection is with the hash workers
  // The room list: a whole listing goes out in pages after `cursor`; a
  // connection that missed changes while its window was full is `stale`.
  bool listing = false, listingStarted = false, stale = false;
  std::string cursor;
  int64_t nextPage = 1;
  struct Page {
    int64_t number;
    size_t bytes;
    double sentAt;
  };
  std::deque<Page> unacked;
  size_t unackedBytes = 0;
  TokenBucket calls{kCallRate, kCallBurst}, chat{kChatRate, kChatBurst}, skins{kSkinRate, kSkinBurst},
      streams{kStreamRate, kStreamBurst}, roomOps{kRoomOpRate, kRoomOpBurst},
      lobbyMoves{kLobbyMoveRate, kLobbyMoveBurst};
};

std::string IpOf(const std::string& hostPort) {
  size_t colon = hostPort.rfind(':');
  return colon == std::string::npos ? hostPort : hostPort.substr(0, colon);
}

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
  std::unordered_map<std::string, int> perAddress;
  std::unique_ptr<HashPool> hashes;
  std::map<std::string, std::unique_ptr<Room>> rooms;
  std::map<std::string, std::map<std::string, RoomEntry>> shown;  // lobby → what its members were last sent
  double now = 0, nextFlush = 0, nextList = 0, nextCount = 0, nextSweep = 0;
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
      DropPeer(s.peer);
    }
  }
  // Ends a connection from our side at once (no event follows for it).
  void DropPeer(PeerId p) {
    Forget(p);
    host->Disconnect(p, true);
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
  // One page of the room list to one connection, counted until acknowledged.
  void SendListPage(Session& s, bool whole, Args entries, bool more) {
    int64_t page = s.nextPage++;
    Bytes b = Encode(Message{Msg::RoomList, {whole, std::move(entries), dir->RegionPlayers(), page, more}});
    s.unacked.push_back({page, b.size(), now});
    s.unackedBytes += b.size();
    host->Send(s.peer, kReliableChannel, b, true);
  }
  void StartListing(Session& s) {
    s.listing = true;
    s.listingStarted = false;
    s.stale = false;
    s.cursor.clear();
  }
  // Sends each connection in a lobby what its window allows: the next pages
  // of its whole listing, or a fresh listing once a stale one has drained.
  void PumpLists() {
    std::vector<PeerId> slow;
    for (auto& [p, s] : sessions) {
      if (!s.unacked.empty() && now - s.unacked.front().sentAt > kListDrainSeconds) {
        slow.push_back(p);
        continue;
      }
      if (s.lobby.empty() || s.room) continue;
      if (s.stale && !s.listing && s.unacked.empty()) StartListing(s);
      const auto& list = shown[s.lobby];
      while (s.listing && s.unackedBytes < kListWindowBytes) {
        auto it = s.listingStarted ? list.upper_bound(s.cursor) : list.begin();
        Args page;
        for (; it != list.end() && page.size() < kRoomsPerPage; ++it) {
          page.push_back(RoomListEntry(it->second, false));
          s.cursor = it->first;
        }
        s.listingStarted = true;
        s.listing = it != list.end();
        SendListPage(s, true, std::move(page), s.listing);
      }
    }
    for (PeerId p : slow) {
      Log::Info(Cat("server: dropping ", host->Address(p), ": its room list does not drain"));
      stats.droppedNotDraining++;
      DropPeer(p);
    }
  }
  void OnListAck(Session& s, const Args& f) {
    int64_t page = f[0].asInt();
    while (!s.unacked.empty() && s.unacked.front().number <= page) {
      s.unackedBytes -= s.unacked.front().bytes;
      s.unacked.pop_front();
    }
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
    // In pages too; a member whose window cannot take them all is marked
    // stale and gets a fresh whole listing once it has drained, so what
    // waits for a slow member never grows with the number of changes.
    std::vector<Args> pages;
    for (size_t i = 0; i < changes.size(); i += kRoomsPerPage)
      pages.emplace_back(changes.begin() + long(i),
                         changes.begin() + long(std::min(changes.size(), i + kRoomsPerPage)));
    size_t bytes = EncodeValue(Value(changes)).size();
    for (PeerId p : LobbyMembers(lobby)) {
      Session& s = sessions[p];
      if (s.stale) continue;
      if (s.unackedBytes + bytes > kListWindowBytes) {
        s.stale = true;
        continue;
      }
      for (Args& page : pages) SendListPage(s, false, page, false);
    }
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
    auto a = perAddress.find(it->second.address);
    if (a != perAddress.end() && --a->second <= 0) perAddress.erase(a);
    sessions.erase(it);
  }

  // ---- admission of connections
  void OnConnected(PeerId p) {
    std::string address = IpOf(host->Address(p));
    if (opts.maxPerAddress > 0 && perAddress[address] >= opts.maxPerAddress) {
      stats.refusedPerAddress++;
      host->Disconnect(p, true);
      return;
    }
    if (sessions.size() >= opts.maxPeers) EvictOne();
    Session& s = sessions[p];
    s.peer = p;
    s.address = address;
    s.connectedAt = s.lastHeard = now;
    s.challenge.resize(kChallengeBytes);
    randombytes_buf(s.challenge.data(), s.challenge.size());
    perAddress[address]++;
  }
  // Makes room for a newcomer: the oldest connection without a hello, else
  // the longest silent one outside a room. Players in rooms are never pushed out.
  void EvictOne() {
    PeerId pick = kNoPeer;
    std::pair<int, double> best{0, 0};  // no hello yet first, then the longest idle
    for (auto& [p, s] : sessions) {
      if (s.room || s.hashing) continue;
      std::pair<int, double> rank{s.greeted ? 0 : 1, now - (s.greeted ? s.lastHeard : s.connectedAt)};
      if (pick == kNoPeer || rank > best) {
        pick = p;
        best = rank;
      }
    }
    if (pick == kNoPeer) return;
    stats.evicted++;
    DropPeer(pick);
  }
  // Drops connections that never said hello, and those that said only hello.
  void Sweep() {
    std::vector<PeerId> gone;
    for (auto& [p, s] : sessions) {
      if (!s.greeted && now - s.connectedAt > opts.helloSeconds) gone.push_back(p);
      if (s.greeted && !s.room && s.lobby.empty() && !s.hashing && now - s.lastHeard > kIdleSeconds) gone.push_back(p);
    }
    for (PeerId p : gone) {
      stats.droppedSilent++;
      DropPeer(p);
    }
  }

  // The room is held by another process of the region: send the player there.
  bool Redirect(Session& s, const RoomEntry& e) {
    std::string h;
    uint16_t port = 0;
    if (e.server == self || !ParseAddress(e.server, h, port)) return false;
    // Only where to go: the client seals its password to the key its region
    // list holds for that process, never to one named here.
    Send(s.peer, Msg::Redirect, {h, int(port), e.name});
    return true;
  }

  // ---- messages
  void OnHello(Session& s, const Args& f) {
    if (s.greeted) return Bad(s, Drop::WrongKind, "a second greeting");
    s.greeted = true;
    s.nick = CleanText(f[1].asString(), kMaxNickname);
    if (s.nick.empty()) s.nick = "Player";
    s.userId = CleanText(f[2].asString(), 64);
    Send(s.peer, Msg::Welcome, {kProtocolVersion, Bytes(keys.publicKey()), dir->RegionPlayers(), s.challenge});
    if (f[0].asInt() != kProtocolVersion) host->Disconnect(s.peer, false);
  }

  void OnJoinLobby(Session& s, const Args& f) {
    const std::string& lobby = f[0].asString();
    if (!KnownLobby(lobby)) return Bad(s, Drop::BadArguments, "an unknown lobby");
    if (s.room) return Bad(s, Drop::NotAllowed, "a lobby join from a room");
    if (!s.lobbyMoves.Take(now)) return Bad(s, Drop::RateLimited, "lobby");
    s.lobby = lobby;
    Send(s.peer, Msg::LobbyJoined, {lobby});
    RefreshLobby(lobby);
    StartListing(s);
  }

  void OnLeaveLobby(Session& s) {
    if (s.lobby.empty()) return;
    if (!s.lobbyMoves.Take(now)) return Bad(s, Drop::RateLimited, "lobby");
    s.lobby.clear();
    s.listing = s.stale = false;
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
    if (s.room || s.hashing) return Send(s.peer, Msg::CreateFailed, {int(Reason::NotAllowed)});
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
    auto r = std::make_shared<Room>();
    r->name = name;
    r->lobby = lobby;
    r->maxPlayers = maxPlayers;
    r->open = f[3].asBool();
    r->visible = f[4].asBool();
    if (rooms.count(name)) return Send(s.peer, Msg::CreateFailed, {int(Reason::NameTaken)});
    if (f[6].asBytes().empty()) {
      r->props = CleanProperties(f[5].asMap(), false);
      return FinishCreate(s, std::move(r));
    }
    std::optional<std::string> pw = keys.Open(f[6].asBytes(), s.challenge);
    if (!pw || pw->empty()) return Send(s.peer, Msg::CreateFailed, {int(Reason::NoServerKey)});
    r->props = CleanProperties(f[5].asMap(), true);
    PeerId peer = s.peer;
    auto hash = std::make_shared<PasswordHash>();
    bool queued = hashes->Submit(
        [hash, pw = std::move(*pw)]() mutable {
          *hash = PasswordHash::Make(pw);
          Wipe(pw);
          return !hash->empty();
        },
        [this, peer, r, hash](bool ok) mutable {
          auto it = sessions.find(peer);
          if (it == sessions.end()) return;
          it->second.hashing = false;
          if (!ok) return Send(peer, Msg::CreateFailed, {int(Reason::ServerError)});
          r->password = *hash;
          FinishCreate(it->second, std::move(r));
        });
    Wipe(*pw);
    if (!queued) {
      stats.refusedBusy++;
      return Send(s.peer, Msg::CreateFailed, {int(Reason::Busy)});
    }
    s.hashing = true;
  }

  void FinishCreate(Session& s, std::shared_ptr<Room> r) {
    if (s.room) return Send(s.peer, Msg::CreateFailed, {int(Reason::NotAllowed)});
    for (auto& [k, v] : r->props)
      if (std::find(std::begin(kLobbyVisible), std::end(kLobbyVisible), k) != std::end(kLobbyVisible))
        r->lobbyProps.emplace_back(k, v);
    if (rooms.count(r->name) || !dir->Claim(EntryOf(*r)))
      return Send(s.peer, Msg::CreateFailed, {int(Reason::NameTaken)});
    std::string name = r->name;
    Room& kept = *(rooms[name] = std::make_unique<Room>(std::move(*r)));
    Send(s.peer, Msg::RoomCreated, {kept.name});
    Admit(s, kept);
  }

  static void Wipe(std::string& s) {
    sodium_memzero(s.data(), s.size());
    s.clear();
  }

  // Why `s` may not enter `r` now, before any password is looked at.
  Reason Refusal(const Session& s, const Room& r) const {
    if (r.Bans(s.peer, s.address, s.userId)) return Reason::Banned;
    if (!r.open) return Reason::Closed;
    if (int(r.actors.size()) >= r.maxPlayers) return Reason::Full;
    return Reason::None;
  }

  // Admission: every check before any room data is sent. A password room
  // spends a guess of the room and of the address before the password is
  // even opened, and a right password gives both back.
  void OnJoin(Session& s, const std::string& rawName, const Bytes& sealed) {
    if (s.room || s.hashing) return Send(s.peer, Msg::JoinFailed, {int(Reason::NotAllowed), false});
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
    if (Reason why = Refusal(s, r); why != Reason::None) return Send(s.peer, Msg::JoinFailed, {int(why), false});
    if (r.password.empty()) return Admit(s, r);
    TokenBucket& mine = r.GuessesOf(s.address);
    if (!mine.Take(now)) return Send(s.peer, Msg::JoinFailed, {int(Reason::TooManyAttempts), false});
    if (!r.guesses.Take(now)) {
      mine.Give();
      return Send(s.peer, Msg::JoinFailed, {int(Reason::TooManyAttempts), false});
    }
    std::optional<std::string> pw = keys.Open(sealed, s.challenge);
    if (!pw) return Send(s.peer, Msg::JoinFailed, {int(Reason::WrongPassword), false});
    PeerId peer = s.peer;
    bool queued = hashes->Submit(
        [hash = r.password, pw = std::move(*pw)]() mutable {
          bool ok = hash.Matches(pw);
          Wipe(pw);
          return ok;
        },
        [this, peer, name](bool ok) { FinishJoin(peer, name, ok); });
    Wipe(*pw);
    if (!queued) {
      mine.Give();
      r.guesses.Give();
      stats.refusedBusy++;
      return Send(s.peer, Msg::JoinFailed, {int(Reason::Busy), false});
    }
    s.hashing = true;
  }

  void FinishJoin(PeerId peer, const std::string& name, bool right) {
    auto si = sessions.find(peer);
    if (si == sessions.end()) return;
    Session& s = si->second;
    s.hashing = false;
    auto it = rooms.find(name);
    if (it == rooms.end()) return Send(peer, Msg::JoinFailed, {int(Reason::NotFound), false});
    Room& r = *it->second;
    if (!right) return Send(peer, Msg::JoinFailed, {int(Reason::WrongPassword), false});
    r.guesses.Give();
    r.GuessesOf(s.address).Give();
    if (Reason why = Refusal(s, r); why != Reason::None) return Send(peer, Msg::JoinFailed, {int(why), false});
    if (s.room) return;
    Admit(s, r);
  }

  void OnJoinRandom(Session& s, const Args& f) {
    if (s.room || s.hashing) return Send(s.peer, Msg::JoinFailed, {int(Reason::NotAllowed), true});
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
        if (r.Bans(s.peer, s.address, s.userId)) continue;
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
    if (!MatchesSchema("pq", {f[1], f[2]})) return Bad(s, Drop::BadArguments, "pose");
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
    // The user id is whatever the client says, so the address is banned too.
    r.bannedPeers.insert(t.peer);
    r.bannedAddresses.insert(t.address);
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
    s.lastHeard = now;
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
      case Msg::ListAck:
        return OnListAck(s, f);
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
    hashes->Poll();
    if (now >= nextSweep) {
      nextSweep = now + kSweepInterval;
      Sweep();
    }
    bool remote = dir->Tick(now);
    if (now >= nextList && (listDirty || remote)) {
      nextList = now + kListInterval;
      listDirty = false;
      for (const char* lobby : kLobbies) RefreshLobby(lobby);
    }
    PumpLists();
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
  // The transport's table has a reserve beyond maxPeers, where newcomers
  // land while their handshake runs; above maxPeers each one pushes out the
  // least useful connection (see EvictOne).
  // The transport numbers at most 4095 peers.
  constexpr size_t kTransportMaxPeers = 4095;
  m.opts.maxPeers = std::min(m.opts.maxPeers, kTransportMaxPeers - kMinReservedSlots);
  ho.maxPeers = std::min(kTransportMaxPeers, m.opts.maxPeers + std::max(kMinReservedSlots, m.opts.maxPeers / 20));
  ho.timeoutMs = m.opts.peerTimeoutMs;
  ho.holdUntilFlush = true;
  m.host = Host::Create(ho);
  if (!m.host) return false;
  m.hashes = std::make_unique<HashPool>(std::max(1, m.opts.hashThreads), std::max<size_t>(1, m.opts.maxHashesInHand));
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
        m.OnConnected(e.peer);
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
