// The room server: lobbies, rooms, networked objects, relayed calls and
// state streams, for one process of a region.
//
//   RoomServer server({.port = 27960, .dataDir = "/var/lib/ravik"});
//   if (!server.Start()) return 1;
//   std::atomic<bool> stop = false;
//   server.Run(stop);   // until `stop`; one thread does everything
//
// Every relayed call and stream is stamped with its sender's actor number;
// what a client may call, on which view, with which arguments and to whom
// comes from allow_list.hpp. Anything else is dropped and counted in
// stats(); a client that keeps sending junk is disconnected.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ravik::server {

struct ServerOptions {
  std::string bindHost = "0.0.0.0";
  uint16_t port = 27960;
  std::string publicAddress;  // host:port that clients reach this process at; default: bind address
  std::string dataDir;        // holds the key pair; empty: a key pair in memory
  std::string directory;      // empty: in memory; redis://HOST:PORT for a region of several processes
  size_t maxPeers = 3800;     // connections; the transport keeps about a twentieth more for newcomers
  uint32_t peerTimeoutMs = 8000;
  int maxBadMessages = 20;      // junk a client may send before it is disconnected
  int maxPerAddress = 8;        // connections from one IP address; 0: no cap (a benchmark on loopback)
  double helloSeconds = 3;      // a connection that has not said hello by then is dropped
  int hashThreads = 2;          // workers for password hashes
  size_t maxHashesInHand = 16;  // queued or running; a password join beyond that is refused as busy
};

// Why a message was dropped.
enum class Drop : uint8_t {
  Undecodable,  // not a message, over the limits, wrong fields
  WrongKind,    // a server's message, or a message before the greeting
  NotInRoom,
  UnknownView,
  UnknownMethod,
  BadArguments,
  NotOwner,    // a call or stream on someone else's object
  Forged,      // a chair call in another player's name
  NotMaster,   // a kick from anyone but the master
  NotAllowed,  // an object not on the list, over the per-player cap
  RateLimited,
  Count
};

struct ServerStats {
  std::atomic<uint64_t> received{0};
  std::atomic<uint64_t> relayedCalls{0};
  std::atomic<uint64_t> relayedStreams{0};
  std::atomic<uint64_t> disconnectedForJunk{0};
  std::atomic<uint64_t> junkDatagrams{0};  // not the protocol at all
  // Connections dropped: no hello in time or idle, over the per-address cap,
  // made room for a newcomer, or not draining their room lists.
  std::atomic<uint64_t> droppedSilent{0};
  std::atomic<uint64_t> refusedPerAddress{0};
  std::atomic<uint64_t> evicted{0};
  std::atomic<uint64_t> droppedNotDraining{0};
  std::atomic<uint64_t> refusedBusy{0};  // password joins and rooms refused while the hash queue was full
  std::array<std::atomic<uint64_t>, size_t(Drop::Count)> dropped{};
  uint64_t droppedTotal() const {
    uint64_t n = 0;
    for (auto& d : dropped) n += d.load();
    return n;
  }
};

class RoomServer {
 public:
  explicit RoomServer(ServerOptions options);
  ~RoomServer();
  RoomServer(const RoomServer&) = delete;
  RoomServer& operator=(const RoomServer&) = delete;

  // Binds the port, loads or makes the key pair, reaches the directory.
  bool Start();
  // Receives and handles for up to `maxWaitMs`, then runs the timers and flushes.
  void Step(int maxWaitMs);
  void Run(const std::atomic<bool>& stop);

  uint16_t port() const;
  const std::vector<uint8_t>& publicKey() const;
  const ServerStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ravik::server
