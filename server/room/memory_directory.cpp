/*
 * Keeps the room directory of a single process in a map keyed by room name, and chooses between
 * that and Redis by the URL. With one process the local player count is also the region's, and
 * nobody else can announce a change, so Tick has nothing to report.
 */
#include <map>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "server/room/directory.hpp"

namespace ravik::server {

namespace {

class MemoryDirectory final : public Directory {
 public:
  // emplace leaves an existing entry untouched and reports false, which is how a taken name shows.
  bool Claim(const RoomEntry& e) override { return rooms_.emplace(e.name, e).second; }
  void Update(const RoomEntry& e) override { rooms_[e.name] = e; }
  void Remove(const std::string& name) override { rooms_.erase(name); }
  std::optional<RoomEntry> Find(const std::string& name) override {
    auto it = rooms_.find(name);
    if (it == rooms_.end()) return {};
    return it->second;
  }
  std::vector<RoomEntry> List(const std::string& lobby) override {
    std::vector<RoomEntry> out;
    for (auto& [n, e] : rooms_)
      if (e.lobby == lobby) out.push_back(e);
    return out;
  }
  void SetLocalPlayers(int n) override { players_ = n; }
  int RegionPlayers() override { return players_; }
  bool Tick(double) override { return false; }

 private:
  std::map<std::string, RoomEntry> rooms_;
  int players_ = 0;
};

}  // namespace

std::unique_ptr<Directory> MakeMemoryDirectory() { return std::make_unique<MemoryDirectory>(); }

std::unique_ptr<Directory> MakeDirectory(const std::string& url, const std::string& self) {
  if (url.empty()) return MakeMemoryDirectory();
  constexpr std::string_view kScheme = "redis://";
  if (!StartsWith(url, kScheme)) {
    Log::Error(Cat("server: the directory must be redis://HOST:PORT, not ", url));
    return nullptr;
  }
  std::string rest = url.substr(kScheme.size());
  size_t colon = rest.rfind(':');
  int port = 6379;
  // Without a colon the whole rest is the host and the port stays 6379. HOST:7000 splits into HOST
  // and 7000; HOST:0 and HOST:70000 are refused.
  std::string host = rest;
  if (colon != std::string::npos) {
    host = rest.substr(0, colon);
    if (!ParseInt(rest.substr(colon + 1), port) || port <= 0 || port > 65535) {
      Log::Error(Cat("server: bad port in ", url));
      return nullptr;
    }
  }
  return MakeRedisDirectory(host, port, self);
}

}  // namespace ravik::server
