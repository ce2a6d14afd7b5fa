// The store against a process killed at random moments: whatever a frame
// that ended wrote must be there after a restart, and a frame's writes are
// all there or none are.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"

using namespace ravik;
namespace fs = std::filesystem;

namespace {

constexpr int kKills = 36;
constexpr int kKeysPerFrame = 24;
constexpr int kSaveEvery = 40;              // frames between synced flushes
constexpr double kChildGiveUpSeconds = 20;  // a child whose parent vanished ends itself

[[noreturn]] void WriteFramesUntilKilled(const std::string& file, int report) {
  World world(std::make_unique<ManualClock>());
  PrefStore prefs(file);
  prefs.AttachTo(world);
  int frame = prefs.GetInt("frame", 0);
  auto start = std::chrono::steady_clock::now();
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < kChildGiveUpSeconds) {
    ++frame;
    prefs.SetInt("frame", frame);
    prefs.SetString("frame_text", std::to_string(frame));
    for (int k = 0; k < kKeysPerFrame; ++k) prefs.SetFloat("part_" + std::to_string(k), static_cast<float>(frame));
    // Keys that come and go, so deletes are committed under fire too.
    if (frame % 2)
      prefs.DeleteKey("odd");
    else
      prefs.SetInt("odd", frame);
    if (frame % kSaveEvery == 0) prefs.Save();
    world.Frame(0.02);
    if (write(report, &frame, sizeof frame) != sizeof frame) break;
  }
  _exit(0);
}

}  // namespace

TEST(StoreUnderKill, AValueWrittenInAFrameThatEndedSurvivesKillNine) {
  fs::path dir = fs::temp_directory_path() / ("ravik_store_kill_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = (dir / "prefs.db").string();
  std::mt19937 rng(20261229);
  int broken = 0;
  int sink = Log::AddSink([&](Log::Level, std::string_view m) { broken += m.find("cannot be read") != m.npos; });
  int reached = -1;  // a child killed before its first frame ended stored nothing
  for (int round = 0; round < kKills; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteFramesUntilKilled(file, fds[1]);
    }
    close(fds[1]);
    // Listen to the child for a random while, then kill it mid-stride.
    int lastEnded = -1;
    auto readReports = [&](int timeoutMs) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, timeoutMs) <= 0) return false;
      int buf[1024];
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) return false;
      // Reports are 4-byte writes, which a pipe never splits.
      lastEnded = buf[n / static_cast<ssize_t>(sizeof(int)) - 1];
      return true;
    };
    auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(2000 + rng() % 40000);
    while (std::chrono::steady_clock::now() < until) readReports(1);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    waitpid(child, &status, 0);
    while (readReports(0)) {
    }
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own in round " << round;

    PrefStore prefs(file);
    int frame = prefs.GetInt("frame", -1);
    SCOPED_TRACE(::testing::Message() << "round " << round << ", last frame ended " << lastEnded << ", stored "
                                      << frame);
    ASSERT_GE(frame, lastEnded);
    ASSERT_GE(frame, reached);  // never goes back either
    reached = frame;
    if (frame < 0) {  // killed before its first frame ended: nothing at all was stored
      EXPECT_EQ(prefs.size(), 0u);
      continue;
    }
    // Every key of the stored frame agrees with it.
    EXPECT_EQ(prefs.GetString("frame_text"), std::to_string(frame));
    for (int k = 0; k < kKeysPerFrame; ++k)
      ASSERT_EQ(prefs.GetFloat("part_" + std::to_string(k), -1), static_cast<float>(frame)) << k;
    EXPECT_EQ(prefs.HasKey("odd"), frame > 0 && frame % 2 == 0);
  }
  Log::RemoveSink(sink);
  EXPECT_EQ(broken, 0);
  EXPECT_GT(reached, kKills);  // the children really wrote
  fs::remove_all(dir);
}
