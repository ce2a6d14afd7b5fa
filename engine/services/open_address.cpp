/*
 * Filters an address through IsWebAddress, then gives it to the hook if one is set or else spawns
 * xdg-open, so the hook too sees only http and https addresses.
 */
#include "engine/services/open_address.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/log.hpp"
#include "engine/services/web.hpp"

extern char** environ;

namespace ravik {

namespace {
std::function<bool(const std::string&)> gHook;
}  // namespace

void SetOpenAddressHook(std::function<bool(const std::string&)> hook) { gHook = std::move(hook); }

bool OpenAddress(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warn("links: only http and https addresses are opened");
    return false;
  }
  if (gHook) return gHook(url);
  std::string prog = "xdg-open";
  std::string arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // The result is an error number, not errno; zero means the opener started, not that a page was
  // shown.
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Warn("links: the desktop's opener (xdg-open) could not be started");
    return false;
  }
  // The game does not wait for the browser; a thread of its own reaps the opener.
  std::thread([pid] {
    int status = 0;
    // Until its exit status is collected, an ended child stays behind as a zombie.
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace ravik
