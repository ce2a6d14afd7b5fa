// A UDP endpoint with reliable and unreliable channels: what the room client
// and the room server send their messages through.
//
//   auto host = Host::Create({.port = 27960, .maxPeers = 4000});   // a server
//   auto host = Host::Create({});                                  // a client
//   PeerId p = host->Connect("127.0.0.1", 27960);
//   HostEvent e;
//   while (host->Service(e, 0)) { ... e.type, e.peer, e.data ... }
//   host->Send(p, kReliableChannel, bytes, true);
//
// Peer ids are never reused by one host. Every peer is throttled gently and
// both packet and waiting-data limits are far below the library's 32 MiB,
// so a large picture cannot stall the state stream or a peer flood memory.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravik::net {

using PeerId = uint32_t;
constexpr PeerId kNoPeer = 0;

struct HostOptions {
  std::string bindHost;  // empty: a client, bound to any port
  uint16_t port = 0;
  size_t maxPeers = 1;
  size_t maxPacketBytes = 2 * 1024 * 1024;
  size_t maxWaitingBytes = 8 * 1024 * 1024;
  int socketBufferBytes = 4 * 1024 * 1024;
  uint32_t timeoutMs = 8000;  // a silent peer is dropped after this
  // Hold what is sent until Flush, so that each peer gets one datagram per
  // flush instead of one per receive pass (a server flushing on a timer).
  bool holdUntilFlush = false;
};

struct HostEvent {
  enum class Type { Connected, Disconnected, Received } type = Type::Received;
  PeerId peer = kNoPeer;
  uint8_t channel = 0;
  std::vector<uint8_t> data;
};

// "host:port" or "host" (the default port); false when it reads as neither.
bool ParseAddress(std::string_view text, std::string& host, uint16_t& port);

class Host {
 public:
  // Null when the address cannot be bound (logged).
  static std::unique_ptr<Host> Create(const HostOptions& opts);
  virtual ~Host() = default;

  virtual PeerId Connect(const std::string& host, uint16_t port) = 0;
  // Waits up to `timeoutMs` for the next event; false when none came.
  virtual bool Service(HostEvent& out, int timeoutMs) = 0;
  virtual void Send(PeerId peer, uint8_t channel, std::span<const uint8_t> data, bool reliable) = 0;
  // One packet for many peers: the bytes are copied once.
  virtual void SendMany(std::span<const PeerId> peers, uint8_t channel, std::span<const uint8_t> data,
                        bool reliable) = 0;
  virtual void Flush() = 0;
  // Gently, after what is queued; `now` drops the peer at once.
  virtual void Disconnect(PeerId peer, bool now = false) = 0;
  virtual uint16_t port() const = 0;
  virtual std::string Address(PeerId peer) const = 0;
  // UDP datagrams sent and received since the host was made.
  virtual uint64_t sentDatagrams() const = 0;
  virtual uint64_t receivedDatagrams() const = 0;
  // Datagrams dropped because they cannot be the protocol (garbage, strays).
  virtual uint64_t junkDatagrams() const = 0;
};

}  // namespace ravik::net
