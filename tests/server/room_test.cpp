#include <filesystem>
#include <sys/stat.h>

#include "harness.hpp"
#include "process.hpp"
#include "server/room/local_server.hpp"

using namespace ravik;
using namespace ravik::test;
using net::Reason;
using net::Value;

namespace {

const net::RoomInfo* Listed(const Player& p, const std::string& name) {  // the latest entry of that name
  const net::RoomInfo* last = nullptr;
  for (auto& r : p.listed)
    if (r.name == name) last = &r;
  return last;
}

}  // namespace

// The whole road of two players, each a process of its own, through a server process on loopback.
TEST(Rooms, TwoPlayersCreateListJoinStreamCallChatAndLeave) {
  auto data = std::filesystem::temp_directory_path() / ("ravik-server-" + std::to_string(getpid()));
  ChildProcess server({RAVIK_SERVER_BIN, "--port", "0", "--bind", "127.0.0.1", "--data", data.string()});
  int port = 0;
  std::string key;
  ASSERT_TRUE(ReadServerLine(server.ReadLine(), port, key));
  auto player = [&](const char* nick) {
    return std::make_unique<ChildProcess>(
        std::vector<std::string>{ROOM_SCRIPT_BIN, "127.0.0.1", std::to_string(port), key, nick}, true);
  };
  auto a = player("Ayla"), b = player("Bora");
  ASSERT_EQ(a->WaitFor("connected"), "connected");
  ASSERT_EQ(b->WaitFor("connected"), "connected");

  b->Write("lobby NormalLobby");
  ASSERT_EQ(b->WaitFor("lobby"), "lobby NormalLobby");
  a->Write("create test 4");
  EXPECT_EQ(a->WaitFor("joined"), "joined 1 1");  // actor 1 and master
  // The lobby sees the room with its count, its limit and its map, and never the password property.
  EXPECT_EQ(b->WaitFor("list"), "list test 1 4 2");

  b->Write("join test");
  EXPECT_EQ(b->WaitFor("joined"), "joined 2 1");
  EXPECT_EQ(a->WaitFor("entered"), "entered 2 Bora");
  a->Write("car");
  EXPECT_EQ(a->WaitFor("object"), "object 1000 1 mine");
  EXPECT_EQ(b->WaitFor("object"), "object 1000 1");
  b->Write("car");
  EXPECT_EQ(a->WaitFor("object"), "object 1002 2");

  // The state stream reaches the other, stamped with its sender.
  a->Write("stream 3");
  EXPECT_EQ(b->WaitFor("stream"), "stream 1 0.750000");
  // Targets are the server's: the light state goes to the others, the low beam to all.
  a->Write("call SyncLightsRPC");
  a->Write("call RPC_SetHead");
  EXPECT_EQ(b->WaitFor("call"), "call 1 SyncLightsRPC true false 1 0");
  EXPECT_EQ(b->WaitFor("call"), "call 1 RPC_SetHead true");
  EXPECT_EQ(a->WaitFor("call"), "call 1 RPC_SetHead true");
  // Chat carries the sender's real number and name, whatever the message claims.
  b->Write("chat 1 Ayla selam herkes");
  EXPECT_EQ(a->WaitFor("call"), "call 2 ReceiveChatMessage 2 Bora selam herkes");

  // B leaves: its car goes on A's side.
  b->Write("leave");
  EXPECT_EQ(b->WaitFor("leftroom"), "leftroom left");
  EXPECT_EQ(a->WaitFor("destroyed"), "destroyed 1002");
  EXPECT_EQ(a->WaitFor("left"), "left 2");
  // Back in its lobby, B sees the room with one player; when A leaves too, the room goes.
  EXPECT_EQ(b->WaitFor("list test"), "list test 1 4 2");
  a->Write("leave");
  EXPECT_EQ(b->WaitFor("list test"), "list test 1 4 2 removed");
  a->Write("quit");
  b->Write("quit");
  for (auto* p : {a.get(), b.get()})
    for (const std::string& line : p->seen()) EXPECT_EQ(line.find("LEAK"), std::string::npos) << line;
  std::filesystem::remove_all(data);
}

TEST(Rooms, LateJoinerGetsObjectsThenOnlyTheBufferedCallsItNeeds) {
  ServerThread s;
  ASSERT_TRUE(s.ok);
  Player a, b, c;
  ASSERT_TRUE(Enter(a, s.region(), "Ayla", "r", true));
  ASSERT_TRUE(Enter(b, s.region(), "Bora", "r", false, {&a}));
  const net::NetObject carA = *a.Mine();
  int charA = carA.viewId + 1;  // the driver on foot is the car's second view
  int charB = b.Mine()->viewId + 1;

  a.c.RPC(carA.viewId, "UpdatePlayerState", {1});
  a.c.RPC(carA.viewId, "UpdatePlayerState", {0});  // replaces the first for late joiners
  a.c.RPC(7, "RPC_Sit", {1, charA});
  a.c.RPC(7, "RPC_StandUp", {1, charA});
  b.c.RPC(8, "RPC_Sit", {2, charB});
  a.c.RPC(9, "RPC_Sit", {1, charA});
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.CallsNamed("RPC_Sit") == 3; }));
  b.c.LeaveRoom();  // B's sit goes with B
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.left.size() == 1; }));

  ASSERT_TRUE(Enter(c, s.region(), "Cem", "r", false, {&a, &b}));
  EXPECT_EQ(c.c.localActor(), 3);           // actor numbers are never reused
  ASSERT_NE(c.c.FindView(charA), nullptr);  // a view past an object's first belongs to it
  EXPECT_EQ(c.c.FindView(charA)->ownerActor, 1);
  EXPECT_FALSE(c.c.IsMine(carA.viewId));
  EXPECT_TRUE(c.c.IsMine(c.Mine()->viewId));
  EXPECT_EQ(c.c.objects().size(), 2u);  // B's car went with B
  ASSERT_EQ(c.objects.size(), 2u);      // A's car, then C's own
  EXPECT_EQ(c.objects[0].viewId, carA.viewId);
  std::vector<std::pair<std::string, int>> replay;
  for (auto& k : c.calls) replay.emplace_back(k.method, k.viewId);
  std::vector<std::pair<std::string, int>> want = {
      {"UpdatePlayerState", carA.viewId}, {"RPC_StandUp", 7}, {"RPC_Sit", 9}};
  EXPECT_EQ(replay, want);
  EXPECT_EQ(c.calls[0].args[0].asInt(), 0);
}

TEST(Rooms, MasterMovesToTheLowestActorAndKickedPlayersStayOut) {
  ServerThread s;
  ASSERT_TRUE(s.ok);
  Player a, b, c;
  ASSERT_TRUE(Enter(a, s.region(), "Ayla", "k", true));
  ASSERT_TRUE(Enter(b, s.region(), "Bora", "k", false, {&a}));
  ASSERT_TRUE(Enter(c, s.region(), "Cem", "k", false, {&a, &b}));
  int carC = c.Mine()->viewId;
  c.c.RPC(carC, "UpdatePlayerState", {1});

  b.c.Kick(3);  // not the master: nothing happens
  PumpFor({&a, &b, &c}, 0.2);
  EXPECT_TRUE(c.leftRoom.empty());
  EXPECT_EQ(s.dropped(server::Drop::NotMaster), 1u);

  a.c.Kick(3);
  ASSERT_TRUE(PumpUntil({&a, &b, &c}, [&] { return !c.leftRoom.empty() && b.left.size() == 1; }));
  EXPECT_EQ(c.leftRoom[0], Reason::Kicked);
  bool carGone = false;
  for (auto& d : b.destroyed) carGone |= d.first == carC;
  EXPECT_TRUE(carGone);
  c.c.JoinRoom("k");
  ASSERT_TRUE(PumpUntil({&a, &b, &c}, [&] { return !c.joinFailed.empty(); }));
  EXPECT_EQ(c.joinFailed[0], Reason::Banned);

  a.c.LeaveRoom();
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return !b.masters.empty(); }));
  EXPECT_EQ(b.masters[0].actorNumber, 2);
  EXPECT_TRUE(b.c.IsMasterClient());
  // The kicked address stays out whatever user id it claims; another address gets in.
  Player again;
  again.c.Connect(s.region(), "Cem2", "another-id");
  ASSERT_TRUE(PumpUntil({&b, &again}, [&] { return again.connected == 1; }));
  again.c.JoinRoom("k");
  ASSERT_TRUE(PumpUntil({&b, &again}, [&] { return !again.joinFailed.empty(); }));
  EXPECT_EQ(again.joinFailed[0], Reason::Banned);
  Player d;
  d.c.SetLocalAddress("127.0.0.5");
  ASSERT_TRUE(Enter(d, s.region(), "Deniz", "k", false, {&b}));
  EXPECT_EQ(d.calls.size(), 0u);  // the kicked player's buffered call went with it
}

TEST(Rooms, PasswordIsCheckedBeforeAnyRoomDataAndNeverShown) {
  ServerThread s;
  ASSERT_TRUE(s.ok);
  Player a, b, lobby;
  a.c.Connect(s.region(), "Ayla", "a");
  lobby.c.Connect(s.region(), "Lale", "l");
  ASSERT_TRUE(PumpUntil({&a, &lobby}, [&] { return a.connected && lobby.connected; }));
  lobby.c.JoinLobby("NormalLobby");
  a.c.CreateRoom("gizli",
                 {.maxPlayers = 4, .customProperties = {{"password", "x"}, {"_map_ID", 0}}, .password = "çay123"});
  ASSERT_TRUE(PumpUntil({&a, &lobby}, [&] { return a.caughtUp && Listed(lobby, "gizli"); }));
  EXPECT_TRUE(net::Find(Listed(lobby, "gizli")->customProperties, "isPassword")->asBool());
  EXPECT_EQ(net::Find(Listed(lobby, "gizli")->customProperties, "password"), nullptr);
  EXPECT_EQ(net::Find(a.c.room().customProperties, "password"), nullptr);

  b.c.Connect(s.region(), "Bora", "b");
  ASSERT_TRUE(PumpUntil({&b}, [&] { return b.connected; }));
  b.c.JoinRandomRoom();  // never into a room with a password
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return !b.randomFailed.empty(); }));
  EXPECT_EQ(b.randomFailed[0], Reason::NoRoomAvailable);

  std::vector<Reason> got;
  for (const char* guess : {"", "cay123", "x", "a", "b"}) {
    b.c.JoinRoom("gizli", guess);
    size_t n = b.joinFailed.size();
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.joinFailed.size() > n; }));
    got.push_back(b.joinFailed.back());
  }
  EXPECT_EQ(got, std::vector<Reason>(5, Reason::WrongPassword));
  EXPECT_EQ(b.joined, 0);
  EXPECT_TRUE(a.entered.empty());
  b.c.JoinRoom("gizli", "çay123");  // right, but this address has spent its guesses
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.joinFailed.size() == 6; }));
  EXPECT_EQ(b.joinFailed.back(), Reason::TooManyAttempts);
  EXPECT_EQ(b.joined, 0);

  Player c;  // another machine
  c.c.SetLocalAddress("127.0.0.6");
  c.c.Connect(s.region(), "Cem", "c");
  ASSERT_TRUE(PumpUntil({&c}, [&] { return c.connected; }));
  c.c.JoinRoom("gizli", "çay123");
  ASSERT_TRUE(PumpUntil({&a, &c}, [&] { return c.caughtUp == 1; }));
  EXPECT_EQ(net::Find(c.c.room().customProperties, "password"), nullptr);
}

TEST(Rooms, NamesLimitsAndFullRoomsGiveReasonCodes) {
  ServerThread s;
  ASSERT_TRUE(s.ok);
  Player a, b;
  a.c.Connect(s.region(), "Ayla\x1b[31m\tKırmızı ve çok uzun bir takma ad", "a");
  b.c.Connect(s.region(), "Bora", "b");
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.connected && b.connected; }));
  struct Case {
    std::string name;
    int limit;
    Reason want;
  };
  const Case cases[] = {
      {"", 4, Reason::NameEmpty},
      {"\x01\x02", 4, Reason::NameEmpty},
      {"oda", 0, Reason::BadPlayerLimit},
      {"oda", 13, Reason::BadPlayerLimit},
  };
  for (const Case& k : cases) {
    size_t n = a.createFailed.size();
    a.c.CreateRoom(k.name, {.maxPlayers = k.limit});
    ASSERT_TRUE(PumpUntil({&a}, [&] { return a.createFailed.size() > n; })) << k.name;
    EXPECT_EQ(a.createFailed.back(), k.want) << k.name << " " << k.limit;
  }
  PumpFor({&a, &b}, 2.5);  // let the create rate limit refill
  a.c.CreateRoom(std::string(40, 'x'), {.maxPlayers = 1});
  ASSERT_TRUE(PumpUntil({&a}, [&] { return a.caughtUp == 1; }));
  EXPECT_EQ(a.c.room().name, std::string(32, 'x'));
  EXPECT_EQ(a.c.players()[0].nickName, "Ayla[31mKırmızı ve çok u");  // controls out, 24 characters

  b.c.CreateRoom(std::string(32, 'x'), {.maxPlayers = 2});
  ASSERT_TRUE(PumpUntil({&b}, [&] { return !b.createFailed.empty(); }));
  EXPECT_EQ(b.createFailed[0], Reason::NameTaken);
  b.c.JoinRoom(std::string(32, 'x'));
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.joinFailed.size() == 1; }));
  b.c.JoinRoom("nowhere");
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.joinFailed.size() == 2; }));
  EXPECT_EQ(b.joinFailed[0], Reason::Full);
  EXPECT_EQ(b.joinFailed[1], Reason::NotFound);
}

TEST(Rooms, ASilentPlayerTimesOutAndTakesItsObjectsWithIt) {
  ServerThread s;  // drops a peer after 1.5 s of silence
  ASSERT_TRUE(s.ok);
  Player a, b;
  ASSERT_TRUE(Enter(a, s.region(), "Ayla", "t", true));
  ASSERT_TRUE(Enter(b, s.region(), "Bora", "t", false, {&a}));
  ASSERT_TRUE(PumpUntil({&a}, [&] { return a.objects.size() == 2; }));
  b.c.RPC(b.Mine()->viewId, "UpdatePlayerState", {1});
  PumpFor({&a, &b}, 0.2);
  // B's game stops answering (only A is polled from here on).
  ASSERT_TRUE(PumpUntil(
      {&a}, [&] { return a.left.size() == 1; }, 8));
  ASSERT_EQ(a.destroyed.size(), 1u);
  EXPECT_EQ(a.destroyed[0].first, b.Mine()->viewId);
  Player c;
  ASSERT_TRUE(Enter(c, s.region(), "Cem", "t", false, {&a}));
  EXPECT_EQ(c.CallsNamed("UpdatePlayerState"), 0);
}

TEST(Rooms, TheGameHostsTheLocalRegionWhenNothingListens) {
  net::LocalServer::SetStarter(server::LocalServerStarter());
  auto data = std::filesystem::temp_directory_path() / ("ravik-local-" + std::to_string(getpid()));
  uint16_t port = uint16_t(FreeTcpPort());
  net::Region local{"local", "127.0.0.1", port, ""};
  Player host, guest;
  host.c.SetLocalServerFolder(data.string());
  host.c.Connect(local, "Ayla", "a");
  ASSERT_TRUE(PumpUntil(
      {&host}, [&] { return host.connected == 1; }, 5));
  EXPECT_TRUE(host.c.hostsLocalServer());
  host.c.CreateRoom("ev", {.maxPlayers = 2, .password = "kapı"});
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.caughtUp == 1; }));

  // The second copy finds the first one listening and uses it.
  guest.c.Connect(local, "Bora", "b");
  ASSERT_TRUE(PumpUntil({&host, &guest}, [&] { return guest.connected == 1; }));
  EXPECT_FALSE(guest.c.hostsLocalServer());
  guest.c.JoinRoom("ev", "kapı");
  ASSERT_TRUE(PumpUntil({&host, &guest}, [&] { return guest.caughtUp == 1; }));

  struct stat st {};
  ASSERT_EQ(stat((data / "server.key").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  net::LocalServer::SetStarter(nullptr);
  std::filesystem::remove_all(data);
}
