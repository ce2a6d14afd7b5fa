// The region's room directory: which rooms exist, what the lobby shows of
// them and which process holds each. One process keeps it in memory;
// several share it in Redis.
//
//   auto dir = MakeDirectory("redis://127.0.0.1:6379", "127.0.0.1:27960");
//   if (!dir->Claim(entry)) ... the name is taken somewhere in the region ...
//   for (const RoomEntry& e : dir->List("NormalLobby")) ...
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/value.hpp"

namespace ravik::server {

struct RoomEntry {
  std::string name, lobby;
  int players = 0, maxPlayers = 0;
  bool open = true, visible = true, hasPassword = false;
  net::Properties lobbyProps;      // only what the lobby may see
  std::string server;              // host:port of the process holding the room
  std::vector<uint8_t> serverKey;  // that process's public key
  bool operator==(const RoomEntry&) const = default;
};

class Directory {
 public:
  virtual ~Directory() = default;
  // Registers a new room; false when the name is taken in the region.
  virtual bool Claim(const RoomEntry& e) = 0;
  virtual void Update(const RoomEntry& e) = 0;
  virtual void Remove(const std::string& name) = 0;
  virtual std::optional<RoomEntry> Find(const std::string& name) = 0;
  virtual std::vector<RoomEntry> List(const std::string& lobby) = 0;
  virtual void SetLocalPlayers(int n) = 0;
  virtual int RegionPlayers() = 0;
  // Each server tick: keeps registrations alive. True when another
  // process announced a change since the last call.
  virtual bool Tick(double now) = 0;
};

// `url` empty: in memory; "redis://HOST:PORT": shared. Null (logged) when
// the URL is bad or Redis does not answer.
std::unique_ptr<Directory> MakeDirectory(const std::string& url, const std::string& selfAddress);
std::unique_ptr<Directory> MakeMemoryDirectory();
std::unique_ptr<Directory> MakeRedisDirectory(const std::string& host, int port, const std::string& selfAddress);

// How entries are stored in Redis (and what the fuzz target reads).
net::Value EntryToValue(const RoomEntry& e);
std::optional<RoomEntry> EntryFromValue(const net::Value& v);

}  // namespace ravik::server
