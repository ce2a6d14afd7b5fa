#include <arpa/inet.h>
#include <sys/socket.h>

#include "engine/net/host.hpp"
#include "engine/net/wire.hpp"
#include "harness.hpp"

using namespace ravik;
using namespace ravik::test;
using net::Value;
using server::Drop;

namespace {

// Two players in a room with their cars: A is the master, B the one who tries things.
struct Room2 : ::testing::Test {
  ServerThread s;
  Player a, b;
  int carA = 0, carB = 0;
  void SetUp() override {
    ASSERT_TRUE(s.ok);
    ASSERT_TRUE(Enter(a, s.region(), "Ayla", "r", true));
    ASSERT_TRUE(Enter(b, s.region(), "Bora", "r", false, {&a}));
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.objects.size() == 2; }));
    carA = a.Mine()->viewId;
    carB = b.Mine()->viewId;
  }
};

}  // namespace

// Each of these is dropped, counted, and reaches nobody.
TEST_F(Room2, CallsAndStreamsThatBreakTheRulesReachNobody) {
  struct Case {
    const char* what;
    std::function<void()> act;
    Drop counted;
  };
  const Case cases[] = {
      {"a call on another's car", [&] { b.c.RPC(carA, "RPC_SetHead", {true}); }, Drop::NotOwner},
      {"a stream on another's car", [&] { b.c.SendStream(carA, CarState(1)); }, Drop::NotOwner},
      {"a sit in another's name",
       [&] {
         b.c.RPC(3, "RPC_Sit", {1, carB + 1});
       },
       Drop::Forged},
      {"a sit with another's character",
       [&] {
         b.c.RPC(3, "RPC_Sit", {2, carA + 1});
       },
       Drop::Forged},
      {"a method not on the list",
       [&] {
         b.c.RPC(carB, "RPC_SetsHead", {true, true, 0, 0});
       },
       Drop::UnknownMethod},
      {"wrong argument kinds", [&] { b.c.RPC(carB, "RPC_SetHead", {"yes"}); }, Drop::BadArguments},
      {"too few arguments",
       [&] {
         b.c.RPC(carB, "SyncSelectedRoofID", {1, 2, 3});
       },
       Drop::BadArguments},
      {"a stream of the wrong shape",
       [&] {
         b.c.SendStream(carB, {1.f, 2.f});
       },
       Drop::BadArguments},
      {"a call on no view", [&] { b.c.RPC(99999, "RPC_SetHead", {true}); }, Drop::UnknownView},
      {"a car call on a scene view", [&] { b.c.RPC(4, "RPC_SetHead", {true}); }, Drop::UnknownView},
      {"an object not on the list",
       [&] {
         b.c.Instantiate("../../etc/passwd", {}, {1, 0, 0, 0});
       },
       Drop::NotAllowed},
      {"a third car",
       [&] {
         b.c.Instantiate("OnlineCars/A", {}, {1, 0, 0, 0});
         b.c.Instantiate("OnlineCars/B", {}, {1, 0, 0, 0});
       },
       Drop::NotAllowed},
      {"destroying another's car", [&] { b.c.Destroy(carA); }, Drop::NotOwner},
      {"a kick by a player who is not master", [&] { b.c.Kick(1); }, Drop::NotMaster},
  };
  for (const Case& k : cases) {
    size_t callsA = a.calls.size(), streamsA = a.streams.size(), objectsA = a.objects.size() + 1;  // B may add one car
    uint64_t before = s.dropped(k.counted);
    k.act();
    ASSERT_TRUE(PumpUntil(
        {&a, &b}, [&] { return s.dropped(k.counted) > before; }, 2))
        << k.what;
    PumpFor({&a, &b}, 0.05);
    EXPECT_EQ(a.calls.size(), callsA) << k.what;
    EXPECT_EQ(a.streams.size(), streamsA) << k.what;
    EXPECT_LE(a.objects.size(), objectsA) << k.what;
    EXPECT_TRUE(a.destroyed.empty()) << k.what;
    EXPECT_TRUE(a.left.empty()) << k.what;
  }
  // The same calls, made by the rightful owner, still go through.
  b.c.RPC(carB, "RPC_SetHead", {true});
  b.c.RPC(3, "RPC_Sit", {2, carB + 1});
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.CallsNamed("RPC_SetHead") == 1 && a.CallsNamed("RPC_Sit") == 1; }));
  EXPECT_EQ(a.calls[0].senderActor, 2);
}

TEST_F(Room2, SendersAreHeldToTheirRateLimits) {
  for (int i = 0; i < 10; ++i) b.c.RPC(5, "ReceiveChatMessage", {2, "Bora", "spam"});
  for (int i = 0; i < 100; ++i) b.c.SendStream(carB, CarState(1));
  net::Bytes skin(900 * 1024, 0xAB);
  for (int i = 0; i < 8; ++i) b.c.RPC(carB, "TextureYansit", {skin});
  // Wait for what the limits let through (large skins take a while on a busy
  // machine), then a little longer so anything that should not come could.
  PumpUntil(
      {&a, &b}, [&] { return a.CallsNamed("TextureYansit") >= 4; }, 15);
  PumpFor({&a, &b}, 0.3);
  EXPECT_LE(a.CallsNamed("ReceiveChatMessage"), 3);
  EXPECT_GE(a.CallsNamed("ReceiveChatMessage"), 1);
  EXPECT_LE(a.streams.size(), 20u);
  EXPECT_GE(a.streams.size(), 1u);
  EXPECT_EQ(a.CallsNamed("TextureYansit"), 4);
  EXPECT_EQ(b.CallsNamed("TextureYansit"), 0);  // never echoed to its sender
  EXPECT_GT(s.dropped(Drop::RateLimited), 80u);
  EXPECT_TRUE(a.left.empty());  // eager is not hostile: B stays
}

TEST_F(Room2, GarbageIsDroppedAndCountedAndTheRoomGoesOn) {
  // Datagrams that are not the protocol at all.
  int sock = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(s.server->port());
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  for (int i = 0; i < 50; ++i) {
    uint8_t junk[64];
    for (auto& x : junk) x = uint8_t(i * 37 + (&x - junk) * 11);
    sendto(sock, junk, sizeof junk, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  close(sock);
  ASSERT_TRUE(PumpUntil(
      {&a, &b}, [&] { return s.server->stats().junkDatagrams.load() >= 50; }, 2));

  // Valid frames that hold junk, from a peer of its own.
  auto raw = net::Host::Create({});
  net::PeerId peer = raw->Connect("127.0.0.1", s.server->port());
  net::HostEvent e;
  auto pumpRaw = [&](double secs, bool* connected = nullptr) {
    PumpUntil(
        {&a, &b},
        [&] {
          while (raw->Service(e, 0))
            if (connected && e.type == net::HostEvent::Type::Connected) *connected = true;
          return connected && *connected;
        },
        secs);
  };
  bool up = false;
  pumpRaw(2, &up);
  ASSERT_TRUE(up);
  auto send = [&](const net::Bytes& bytes) { raw->Send(peer, net::kReliableChannel, bytes, true); };
  send(net::Encode({net::Msg::Hello, {net::kProtocolVersion, "Kötü", "k"}}));
  net::Bytes deep;
  for (int i = 0; i < 100; ++i) deep.push_back(0x91);  // arrays in arrays in arrays...
  deep.push_back(0xc0);
  net::Bytes longString = {0xdb, 0x00, 0x10, 0x00, 0x00};  // claims a 1 MiB text and stops
  net::Bytes many = {0xdd, 0x00, 0x01, 0x00, 0x00};        // claims 65536 elements
  std::vector<net::Bytes> junk = {
      {0xff, 0xfe, 0xfd},
      deep,
      longString,
      many,
      net::Encode({net::Msg::Welcome, {1, net::Bytes{}, 0}}),                // a server's message
      net::Encode({net::Msg::Rpc, {carA, "RPC_SetHead", net::Args{true}}}),  // not in the room
      {0x92, 0x0a, 0x01},                                                    // a call with its fields missing
      {0x91, 0xc1},                                                          // a byte no one may send
  };
  uint64_t before = s.dropped(Drop::Undecodable) + s.dropped(Drop::WrongKind) + s.dropped(Drop::NotInRoom);
  for (auto& j : junk) send(j);
  ASSERT_TRUE(PumpUntil(
      {&a, &b},
      [&] {
        while (raw->Service(e, 0)) {
        }
        return s.dropped(Drop::Undecodable) + s.dropped(Drop::WrongKind) + s.dropped(Drop::NotInRoom) >=
               before + junk.size();
      },
      3));

  // Past its allowance of junk, the sender is cut off.
  bool cut = false;
  for (int i = 0; i < 30; ++i) send({0xc1});
  PumpUntil(
      {&a, &b},
      [&] {
        while (raw->Service(e, 0))
          if (e.type == net::HostEvent::Type::Disconnected) cut = true;
        return cut;
      },
      3);
  EXPECT_TRUE(cut);
  EXPECT_EQ(s.server->stats().disconnectedForJunk.load(), 1u);

  // Nobody in the room noticed.
  a.c.RPC(carA, "RPC_SetHead", {true});
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.CallsNamed("RPC_SetHead") == 1; }));
  EXPECT_TRUE(a.left.empty());
  EXPECT_TRUE(b.left.empty());
  EXPECT_EQ(a.c.players().size(), 2u);
}
