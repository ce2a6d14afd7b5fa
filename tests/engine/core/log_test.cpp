// The log file against a process killed without warning.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.hpp"

using namespace ravik;

namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace

// The child logs, signals over the pipe and then sleeps until it is killed, so it never goes on
// into the rest of the test program. The parent's read blocks until both lines have been logged.
TEST(Log, AWarningIsOnDiskAtOnceAndTheRestWithinASecondOfAKill) {
  auto file = std::filesystem::temp_directory_path() / ("ravik-log-" + std::to_string(getpid()) + ".log");
  std::filesystem::remove(file);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    Log::SetLogFile(file.string());
    Log::Info("an ordinary line");
    Log::Warn("a warning before the crash");
    (void)!write(ready[1], "x", 1);
    for (;;) pause();
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_NE(Slurp(file).find("a warning before the crash"), std::string::npos);  // no wait: flushed with the warning
  // 1.3 s is more than the second allowed for the ordinary line. SIGKILL cannot be caught, so
  // nothing written on a normal exit can help the result.
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  std::string text = Slurp(file);
  EXPECT_NE(text.find("an ordinary line"), std::string::npos);
  EXPECT_NE(text.find("a warning before the crash"), std::string::npos);
  std::filesystem::remove(file);
}
