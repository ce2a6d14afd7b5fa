// Attacks from outside on a real ravik-server process, through an attack
// client written against the wire format (attack.hpp). The floods are scaled
// down to run in seconds; room_attack runs them at full size for the figures.
#include <filesystem>

#include "attack.hpp"
#include "engine/net/host.hpp"
#include "harness.hpp"
#include "process.hpp"
#include "server/room/keys.hpp"

using namespace ravik;
using namespace ravik::test;
using net::Reason;

namespace {

struct Server {
  std::filesystem::path data;
  std::unique_ptr<ChildProcess> p;
  attack::Target target;
  net::Region region;
  explicit Server(std::vector<std::string> extra = {}) {
    data = std::filesystem::temp_directory_path() /
           ("ravik-attack-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::vector<std::string> argv = {RAVIK_SERVER_BIN, "--port", "0", "--bind", "127.0.0.1", "--data", data.string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    p = std::make_unique<ChildProcess>(argv);
    int port = 0;
    std::string key;
    if (ReadServerLine(p->ReadLine(), port, key)) {
      target = {"127.0.0.1", uint16_t(port), key, 2};
      region = {"test", "127.0.0.1", uint16_t(port), key};
    }
  }
  ~Server() {
    p->Stop();
    std::filesystem::remove_all(data);
  }
  bool ok() const { return target.port != 0; }
  static inline int counter = 0;
};

int Failed(const std::vector<double>& ms) {
  int n = 0;
  for (double m : ms) n += m < 0;
  return n;
}

}  // namespace

// A 4-digit password is not found by guessing from many addresses and
// connections: the limit is consulted first, per room and per address, and
// while it is spent even the right password is refused.
TEST(Attacks, PasswordGuessesFromManyConnectionsAndAddressesDoNotFindThePassword) {
  Server s;
  ASSERT_TRUE(s.ok());
  attack::RoomHolder holder(s.target, "gizli", "0042");
  ASSERT_TRUE(holder.ok());
  attack::GuessResult g =
      attack::GuessPassword(s.target, "gizli", 0, 120, {.addresses = 24, .parallel = 24, .perConnection = 5}, 60);
  EXPECT_EQ(g.found, "");
  EXPECT_EQ(g.sent, 120);
  EXPECT_LE(g.wrong, 10);  // the room's burst; everything else refused unseen
  EXPECT_GE(g.connections, 24);
}

TEST(Attacks, ASealedPasswordReplayedOnAnotherConnectionIsRefused) {
  Server s;
  ASSERT_TRUE(s.ok());
  attack::RoomHolder holder(s.target, "oda", "kapı");
  ASSERT_TRUE(holder.ok());
  EXPECT_FALSE(attack::ReplayPassword(s.target, "oda", "kapı"));
  // The same password sealed for its own connection still gets in.
  Player p;
  p.c.SetLocalAddress("127.0.0.7");
  p.c.Connect(s.region, "Ece", "e");
  ASSERT_TRUE(PumpUntil({&p}, [&] { return p.connected == 1; }));
  p.c.JoinRoom("oda", "kapı");
  ASSERT_TRUE(PumpUntil({&p}, [&] { return p.caughtUp == 1; }));
}

// Connections that never say hello, or say only hello, from many addresses:
// the table they fill is never the whole table, and a real player gets in
// every time. From one address no more than the cap stay open.
TEST(Attacks, IdleConnectionsNeverLockOutARealPlayer) {
  struct Case {
    const char* what;
    bool hello;
    int count, addresses;
  };
  const Case cases[] = {
      {"never a hello", false, 135, 27},
      {"a hello and nothing more", true, 135, 27},
  };
  for (const Case& c : cases) {
    Server s({"--max-peers", "120"});
    ASSERT_TRUE(s.ok());
    // More connections than the server's 120 places, fewer than its reserve beyond them.
    attack::FloodResult r = attack::IdleFlood(s.target, c.count, c.hello, 6, {.addresses = c.addresses});
    // Before, every attempt timed out. Under a loaded machine one handshake in
    // the churn of pushed-out connections may still miss its 4 s.
    ASSERT_GE(r.connectMs.size(), 3u) << c.what;
    EXPECT_LE(Failed(r.connectMs), 1) << c.what;
    EXPECT_GT(r.dropped, 0) << c.what;  // pushed out to make room, again and again
  }
  Server s;
  ASSERT_TRUE(s.ok());
  attack::FloodResult one = attack::IdleFlood(s.target, 20, true, 3, {.addresses = 1});
  EXPECT_LE(one.welcomed, 8);
  EXPECT_GT(one.welcomed, 0);
  EXPECT_EQ(Failed(one.connectMs), 0);
}

// Clients making password rooms as fast as their own limits allow: the
// hashes queue on workers up to a cap and beyond it are refused as busy,
// while a real player connects as usual (the time itself is the figure's).
TEST(Attacks, PasswordHashingFloodsAreRefusedAsBusyAndPlayersStillConnect) {
  Server s;
  ASSERT_TRUE(s.ok());
  attack::FloodResult r = attack::HashFlood(s.target, 120, 4, {.addresses = 24});
  EXPECT_EQ(Failed(r.connectMs), 0);
  EXPECT_GT(r.busy, 0);
}

// Askers that join and leave the lobby at the allowed rate and never
// acknowledge a page are dropped once their window stays full; the server's
// memory stays small; a real player gets the whole list, paged.
TEST(Attacks, LobbyAskersThatNeverAcknowledgeAreDroppedAndMemoryStaysSmall) {
  Server s;
  ASSERT_TRUE(s.ok());
  constexpr int kRooms = 150;
  attack::FloodResult r = attack::LobbyFlood(s.target, kRooms, 60, 0.5, 12, {.addresses = 30}, s.p->pid());
  EXPECT_EQ(Failed(r.connectMs), 0);
  EXPECT_GT(r.dropped, 0);
  EXPECT_LT(r.peakServerMb, 100);

  Player p;
  p.c.SetLocalAddress("127.0.0.8");
  p.c.Connect(s.region, "Lale", "l");
  ASSERT_TRUE(PumpUntil({&p}, [&] { return p.connected == 1; }));
  p.c.JoinLobby("NormalLobby");
  int updates = 0;
  p.c.OnRoomListUpdate.Connect([&](const std::vector<net::RoomInfo>&) { ++updates; });
  ASSERT_TRUE(PumpUntil({&p}, [&] { return updates > 0; }));
  EXPECT_EQ(p.listed.size(), size_t(kRooms));  // four pages, one update
}

// Values no car or object can have are not relayed.
TEST(Attacks, AbsurdPositionsRotationsAndStreamsReachNobody) {
  Server s;
  ASSERT_TRUE(s.ok());
  Player a, b;
  ASSERT_TRUE(Enter(a, s.region, "Ayla", "r", true));
  b.c.SetLocalAddress("127.0.0.9");
  ASSERT_TRUE(Enter(b, s.region, "Bora", "r", false, {&a}));
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.objects.size() == 2; }));
  struct Case {
    const char* what;
    Vec3 pos;
    Quat rot;
  };
  const Case places[] = {
      {"far out", {3e38f, 0, 0}, {1, 0, 0, 0}},
      {"past the map", {0, 0, -2500}, {1, 0, 0, 0}},
      {"a zero rotation", {1, 2, 3}, {0, 0, 0, 0}},
  };
  for (const Case& c : places) a.c.Instantiate("OnlineObjects/Koni", c.pos, c.rot);
  int car = a.Mine()->viewId;
  net::Args huge = CarState(3e38f);
  net::Args away = CarState(0.5f);
  away[10] = net::Value::Vec3({0, 1e6f, 0});
  net::Args spun = CarState(0.5f);
  spun[11] = net::Value::Quat({0, 0, 0, 0});
  for (const net::Args& v : {huge, away, spun}) a.c.SendStream(car, v);
  PumpFor({&a, &b}, 0.5);
  EXPECT_EQ(b.objects.size(), 2u);
  EXPECT_TRUE(b.streams.empty());
  a.c.SendStream(car, CarState(0.5f));  // and a sane one still goes
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.streams.size() == 1; }));
}

// A redirect names only where to go: the client seals its password to the
// key its region list holds for that process, so whoever sends a redirect
// to itself cannot read the next password.
TEST(Attacks, ARedirectCannotChooseTheKeyThePasswordIsSealedTo) {
  auto redirector = net::Host::Create({.bindHost = "127.0.0.1", .port = 0, .maxPeers = 4});
  auto thief = net::Host::Create({.bindHost = "127.0.0.1", .port = 0, .maxPeers = 4});
  ASSERT_TRUE(redirector && thief);
  server::KeyPair thiefKeys, listedKeys;
  ASSERT_TRUE(thiefKeys.LoadOrCreate(""));
  ASSERT_TRUE(listedKeys.LoadOrCreate(""));
  net::Region region{"test", "127.0.0.1", redirector->port(), net::KeyToHex(listedKeys.publicKey())};
  std::string thiefAt = "127.0.0.1:" + std::to_string(thief->port());
  region.processKeys = {{thiefAt, net::KeyToHex(listedKeys.publicKey())}};  // what the region list says is there
  Player p;
  p.c.Connect(region, "Ayla", "a");
  net::Bytes challenge(net::kChallengeBytes, 5);
  auto welcome = [&](net::Host& h, net::PeerId peer, const server::KeyPair& k) {
    h.Send(peer, net::kReliableChannel,
           net::Encode({net::Msg::Welcome, {net::kProtocolVersion, net::Bytes(k.publicKey()), 1, challenge}}), true);
  };
  net::Bytes stolen;
  bool sentRedirect = false;
  auto serve = [&] {
    net::HostEvent e;
    while (redirector->Service(e, 0)) {
      net::Message m;
      if (e.type != net::HostEvent::Type::Received) continue;
      if (net::Decode(e.data.data(), e.data.size(), net::kClientLimits, m) != net::DecodeError::None) continue;
      if (m.type == net::Msg::Hello) welcome(*redirector, e.peer, listedKeys);
      if (m.type == net::Msg::JoinRoom && !sentRedirect) {
        sentRedirect = true;
        redirector->Send(e.peer, net::kReliableChannel,
                         net::Encode({net::Msg::Redirect, {"127.0.0.1", int(thief->port()), "gizli"}}), true);
      }
    }
    while (thief->Service(e, 0)) {
      net::Message m;
      if (e.type != net::HostEvent::Type::Received) continue;
      if (net::Decode(e.data.data(), e.data.size(), net::kClientLimits, m) != net::DecodeError::None) continue;
      if (m.type == net::Msg::Hello) welcome(*thief, e.peer, thiefKeys);  // its own key, offered as the server's
      if (m.type == net::Msg::JoinRoom) stolen = m.fields[1].asBytes();
    }
    redirector->Flush();
    thief->Flush();
  };
  ASSERT_TRUE(PumpUntil({&p}, [&] {
    serve();
    return p.connected == 1;
  }));
  p.c.JoinRoom("gizli", "çok gizli");
  ASSERT_TRUE(PumpUntil({&p}, [&] {
    serve();
    return !stolen.empty();
  }));
  EXPECT_FALSE(thiefKeys.Open(stolen, challenge).has_value());
  EXPECT_EQ(listedKeys.Open(stolen, challenge).value_or(""), "çok gizli");
}
