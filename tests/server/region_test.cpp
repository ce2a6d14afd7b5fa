/*
 * Runs two server processes against one Redis and drives clients on both, to check that lobby
 * lists, player counts, room names and joins work across the processes. Helpers start a server and
 * read its port and key from its first output line. The test is one long sequence in which each
 * stage waits for the state the next one builds on, so its steps cannot be reordered freely.
 */
#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>

#include "harness.hpp"
#include "process.hpp"

using namespace ravik;
using namespace ravik::test;
using net::Reason;

namespace {

// A plain connect that is closed at once; each try uses a fresh socket.
bool TcpAnswers(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

struct ServerProcess {
  std::unique_ptr<ChildProcess> p;
  net::Region region;
  // Port 0 lets the system choose, and the real port comes back in the server's first line. If
  // that line is missing or malformed, `region` keeps its defaults, which the test catches by
  // checking the port.
  ServerProcess(const std::string& redis, const std::filesystem::path& data) {
    p = std::make_unique<ChildProcess>(std::vector<std::string>{RAVIK_SERVER_BIN, "--port", "0", "--bind", "127.0.0.1",
                                                                "--data", data.string(), "--directory", redis});
    int port = 0;
    std::string key;
    if (ReadServerLine(p->ReadLine(), port, key)) region = {"test", "127.0.0.1", uint16_t(port), key};
  }
};

}  // namespace

// Two server processes share one region through a Redis that the test starts on loopback.
TEST(Region, TwoProcessesShareOneLobbyAndSendJoinsOnToTheRoomsProcess) {
  if (system("command -v redis-server >/dev/null 2>&1") != 0) GTEST_SKIP() << "redis-server is not installed";
  int redisPort = FreeTcpPort();
  ChildProcess redis({"redis-server", "--port", std::to_string(redisPort), "--bind", "127.0.0.1", "--save", "",
                      "--appendonly", "no", "--loglevel", "warning"});
  // The child needs time to start listening, so this tries up to 300 times with 10 ms between,
  // about 3 seconds.
  for (int i = 0; i < 300 && !TcpAnswers(redisPort); ++i) usleep(10000);
  ASSERT_TRUE(TcpAnswers(redisPort));
  std::string url = "redis://127.0.0.1:" + std::to_string(redisPort);
  auto data = std::filesystem::temp_directory_path() / ("ravik-region-" + std::to_string(getpid()));
  // Separate folders give each process its own key pair; with a shared one the second would load
  // the first's key.
  ServerProcess one(url, data / "one"), two(url, data / "two");
  ASSERT_GT(one.region.port, 0);
  ASSERT_GT(two.region.port, 0);
  ASSERT_NE(one.region.publicKey, two.region.publicKey);

  Player a, b, c, d;
  a.c.Connect(one.region, "Ayla", "a");
  b.c.Connect(two.region, "Bora", "b");
  c.c.Connect(two.region, "Cem", "c");
  d.c.Connect(one.region, "Deniz", "d");
  ASSERT_TRUE(PumpUntil({&a, &b, &c, &d}, [&] { return a.connected && b.connected && c.connected && d.connected; }));
  b.c.JoinLobby("NormalLobby");
  a.c.CreateRoom("bölge", {.maxPlayers = 4, .customProperties = {{"_map_ID", 3}}, .password = "şifre"});
  d.c.CreateRoom("açık", {.maxPlayers = 4});
  ASSERT_TRUE(PumpUntil({&a, &b, &c, &d}, [&] { return a.caughtUp && d.caughtUp; }));

  // The lobby of process two lists the rooms of process one, with the region's count.
  auto listed = [&](const std::string& n) {
    // This searches all entries ever received, so it tells that a room was listed at some time,
    // not that it still is.
    for (auto& r : b.listed)
      if (r.name == n && !r.removedFromList) return true;
    return false;
  };
  // Two clients sit on each process, so a count of 4 at B must include players of the other one.
  ASSERT_TRUE(PumpUntil(
      {&a, &b, &c, &d}, [&] { return listed("bölge") && listed("açık") && b.c.countOfPlayers() == 4; }, 8));

  // Names are unique in the region, not just in one process.
  c.c.CreateRoom("bölge", {.maxPlayers = 4});
  ASSERT_TRUE(PumpUntil({&a, &b, &c, &d}, [&] { return !c.createFailed.empty(); }));
  EXPECT_EQ(c.createFailed[0], Reason::NameTaken);

  // A join at process two is sent on to process one, password and all.
  b.c.JoinRoom("bölge", "şifre");
  // B's own state is not enough: A, which never left process one, must also see somebody enter.
  ASSERT_TRUE(PumpUntil(
      {&a, &b, &c, &d}, [&] { return b.caughtUp == 1 && a.entered.size() == 1; }, 8));
  EXPECT_EQ(b.c.room().name, "bölge");
  // A created the room as actor 1, so the next to enter is 2.
  EXPECT_EQ(b.c.localActor(), 2);
  c.c.JoinRandomRoom();  // the only room without a password is in process one
  ASSERT_TRUE(PumpUntil(
      {&a, &b, &c, &d}, [&] { return c.caughtUp == 1; }, 8));
  EXPECT_EQ(c.c.room().name, "açık");

  // Rooms leave the region's list with their last player.
  Player e;
  e.c.Connect(two.region, "Ece", "e");
  ASSERT_TRUE(PumpUntil({&a, &b, &c, &d, &e}, [&] { return e.connected == 1; }));
  e.c.JoinLobby("NormalLobby");
  // E must be in the lobby before the room empties, or it could miss the removal entry awaited
  // below.
  ASSERT_TRUE(PumpUntil({&a, &b, &c, &d, &e}, [&] { return e.lobbies == 1; }));
  // D and C are the only players in this room, so it is empty once both have left.
  d.c.LeaveRoom();
  c.c.LeaveRoom();
  ASSERT_TRUE(PumpUntil(
      {&a, &b, &c, &d, &e},
      [&] {
        for (auto& r : e.listed)
          if (r.name == "açık" && r.removedFromList) return true;
        return false;
      },
      8));
  a.c.Disconnect();
  b.c.Disconnect();
  // Both servers stop before the Redis they use, and all processes are gone before their folders
  // are deleted.
  one.p->Stop();
  two.p->Stop();
  redis.Stop();
  std::filesystem::remove_all(data);
}
