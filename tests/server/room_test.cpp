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

const net::RoomInfo* Listed(const Player& p, const std::string& name) {
  const net::RoomInfo* last = nullptr;
  for (auto& r : p.listed)
    if (r.name == name) last = &r;
  return last;
}

}  // namespace

// The whole road of two players, through a real server process on loopback.
TEST(Rooms, TwoPlayersCreateListJoinStreamCallChatAndLeave) {
  auto data = std::filesystem::temp_directory_path() / ("ravik-server-" + std::to_string(getpid()));
  ChildProcess server({RAVIK_SERVER_BIN, "--port", "0", "--bind", "127.0.0.1", "--data", data.string()});
  int port = 0;
  std::string key;
  ASSERT_TRUE(ReadServerLine(server.ReadLine(), port, key));
  net::Region region{"test", "127.0.0.1", uint16_t(port), key};

  Player a, b;
  b.c.Connect(region, "Bora", "bora");
  ASSERT_TRUE(PumpUntil({&b}, [&] { return b.connected == 1; }));
  b.c.JoinLobby("NormalLobby");
  ASSERT_TRUE(PumpUntil({&b}, [&] { return b.lobbies == 1; }));

  ASSERT_TRUE(Enter(a, region, "Ayla", "test", true, {&b}));
  EXPECT_EQ(a.c.localActor(), 1);
  EXPECT_TRUE(a.c.IsMasterClient());
  EXPECT_EQ(a.scenes, std::vector<int>{2});

  // The lobby sees the room with its count and only the lobby-visible properties.
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return Listed(b, "test") != nullptr; }));
  const net::RoomInfo* row = Listed(b, "test");
  EXPECT_EQ(row->playerCount, 1);
  EXPECT_EQ(row->maxPlayers, 4);
  ASSERT_NE(net::Find(row->customProperties, "_map_ID"), nullptr);
  EXPECT_EQ(net::Find(row->customProperties, "_map_ID")->asInt(), 1);
  EXPECT_FALSE(net::Find(row->customProperties, "isPassword")->asBool());

  b.c.JoinRoom("test");
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.caughtUp == 1 && a.entered.size() == 1; }));
  EXPECT_EQ(b.c.localActor(), 2);
  EXPECT_EQ(b.c.masterActor(), 1);
  ASSERT_EQ(b.c.players().size(), 2u);
  EXPECT_EQ(b.c.players()[0].nickName, "Ayla");
  ASSERT_EQ(b.objects.size(), 1u);  // A's car, before anything else
  EXPECT_EQ(b.objects[0].ownerActor, 1);
  EXPECT_FALSE(b.objects[0].isMine);
  EXPECT_EQ(a.entered[0].nickName, "Bora");
  b.c.Instantiate("OnlineCars/Sahin", {0, 0, 0}, {1, 0, 0, 0}, 2);
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.Mine() && a.objects.size() == 2; }));
  int carA = a.Mine()->viewId, carB = b.Mine()->viewId;

  // State streams reach the others, stamped with the sender.
  for (int i = 0; i < 5; ++i) a.c.SendStream(carA, CarState(0.5f));
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return !b.streams.empty(); }));
  EXPECT_EQ(b.streams[0].first, 1);
  EXPECT_FLOAT_EQ(b.streams[0].second[0].asFloat(), 0.5f);
  EXPECT_TRUE(a.streams.empty());

  // Targets are the server's: "SyncLightsRPC" goes to the others, "RPC_SetHead" to all.
  a.c.RPC(carA, "SyncLightsRPC", {true, false, 1, 0});
  a.c.RPC(carA, "RPC_SetHead", {true});
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.CallsNamed("RPC_SetHead") == 1 && a.CallsNamed("RPC_SetHead") == 1; }));
  EXPECT_EQ(b.CallsNamed("SyncLightsRPC"), 1);
  EXPECT_EQ(a.CallsNamed("SyncLightsRPC"), 0);

  // Chat carries the sender's real number and name, whatever the message says.
  b.c.RPC(5, "ReceiveChatMessage", {1, "Ayla", "selam\x07 herkes"});
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.CallsNamed("ReceiveChatMessage") == 1; }));
  const net::RpcCall& chat = a.calls.back();
  EXPECT_EQ(chat.senderActor, 2);
  EXPECT_EQ(chat.args[0].asInt(), 2);
  EXPECT_EQ(chat.args[1].asString(), "Bora");
  EXPECT_EQ(chat.args[2].asString(), "selam herkes");

  // B leaves: its car goes on A's side, and A stays master.
  b.c.LeaveRoom();
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.left.size() == 1 && !b.leftRoom.empty(); }));
  EXPECT_EQ(b.leftRoom[0], Reason::Left);
  ASSERT_EQ(a.destroyed.size(), 1u);
  EXPECT_EQ(a.destroyed[0].first, carB);
  EXPECT_EQ(a.c.players().size(), 1u);

  // The last player out deletes the room; the lobby hears of it.
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.lobbies >= 2; }));  // back in the lobby after leaving
  b.listed.clear();
  a.c.LeaveRoom();
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return Listed(b, "test") && Listed(b, "test")->removedFromList; }));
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
  EXPECT_EQ(c.c.localActor(), 3);  // actor numbers are never reused
  ASSERT_EQ(c.objects.size(), 2u);  // A's car, then C's own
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
  Player d;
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
  a.c.CreateRoom("gizli", {.maxPlayers = 4, .customProperties = {{"password", "x"}, {"_map_ID", 0}}, .password = "çay123"});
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
  b.c.JoinRoom("gizli", "çay123");  // right, but past the attempt limit
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.joinFailed.size() == 6; }));
  EXPECT_EQ(b.joinFailed.back(), Reason::TooManyAttempts);

  Player c;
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
      {"", 4, Reason::NameEmpty},      {"\x01\x02", 4, Reason::NameEmpty}, {"oda", 0, Reason::BadPlayerLimit},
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
  ASSERT_TRUE(PumpUntil({&a}, [&] { return a.left.size() == 1; }, 8));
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
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.connected == 1; }, 5));
  EXPECT_TRUE(host.c.hostsLocalServer());
  host.c.CreateRoom("ev", {.maxPlayers = 2, .password = "kapı"});
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.caughtUp == 1; }));

  // The second copy finds the first one listening and uses it.
  guest.c.Connect(local, "Bora", "b");
  ASSERT_TRUE(PumpUntil({&host, &guest}, [&] { return guest.connected == 1; }));
  EXPECT_FALSE(guest.c.hostsLocalServer());
  guest.c.JoinRoom("ev", "kapı");
  ASSERT_TRUE(PumpUntil({&host, &guest}, [&] { return guest.caughtUp == 1; }));

  struct stat st{};
  ASSERT_EQ(stat((data / "server.key").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  net::LocalServer::SetStarter(nullptr);
  std::filesystem::remove_all(data);
}
