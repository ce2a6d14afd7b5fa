/*
 * Wraps an ENet host behind the Host interface, so that callers handle numeric peer ids instead of
 * ENet pointers. Create opens and tunes the socket, Adopt gives each connection its id, kept both
 * in the peer's data field and in peers_, and Service turns ENet events into HostEvents. Sends
 * pass through SendMany, which hands the packet to Deliver at once or, in hold mode, keeps it in
 * held_ until Flush. A map shared by all hosts lets the intercept callback count junk datagrams.
 */
#include "engine/net/host.hpp"

#include <enet/enet.h>
#include <enet/protocol.h>

#include <atomic>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/net/wire.hpp"

namespace ravik::net {

namespace {

// Without this a 400 KB picture stalls the state stream for seconds.
constexpr enet_uint32 kThrottleInterval = 5000, kThrottleAcceleration = 2, kThrottleDeceleration = 0;
constexpr enet_uint32 kTimeoutLimit = 32;
// Bounds one Service call to 64 passes, at most 64 × 256 = 16384 datagrams, so that traffic
// yielding no events cannot keep the caller inside.
constexpr int kMaxReadsPerService = 64;

void InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (enet_initialize() != 0) Log::Error("net: the UDP library failed to start");
  });
}

// Datagrams that cannot be the protocol, counted per host. ENet would drop
// them silently; the intercept drops them first so they can be counted.
std::mutex gJunkMutex;
// Keyed by ENet host because the intercept is a plain function with nothing else to find its
// EnetHost by. The counters belong to the EnetHosts, which add and remove their entries under
// gJunkMutex.
std::map<const ENetHost*, std::atomic<uint64_t>*> gJunk;

// Judges the raw header before ENet parses it. For example, first bytes 8F FF give 0x8FFF: the
// sent-time flag makes the header 4 bytes, and the peer id is 0xFFF, used by a sender that has no
// slot yet. Such a datagram needs at least 8 bytes and a Connect command at d[4].
bool IsJunk(const ENetHost* host) {
  size_t n = host->receivedDataLength;
  const enet_uint8* d = host->receivedData;
  if (n < 2) return true;
  enet_uint16 word = enet_uint16((d[0] << 8) | d[1]);
  if (word & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return true;  // we never compress
  size_t header = (word & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? 4 : 2;
  enet_uint16 peerId = word & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
  if (n < header + 4) return true;  // no room for one command
  if (peerId == ENET_PROTOCOL_MAXIMUM_PEER_ID)
    return (d[header] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT;
  // Must come before the array access: the id is read off the wire and can exceed the number of
  // slots.
  if (peerId >= host->peerCount) return true;
  const ENetPeer& peer = host->peers[peerId];
  if (peer.state == ENET_PEER_STATE_DISCONNECTED || peer.state == ENET_PEER_STATE_ZOMBIE) return true;
  return peer.address.host != host->receivedAddress.host || peer.address.port != host->receivedAddress.port;
}

int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent*) {
  if (!IsJunk(host)) return 0;
  std::lock_guard<std::mutex> g(gJunkMutex);
  if (auto it = gJunk.find(host); it != gJunk.end()) ++*it->second;
  return 1;  // consumed: ENet goes on with the next datagram
}

// Apart from the junk counter nothing here is locked, so one thread at a time may use a host.
class EnetHost final : public Host {
 public:
  EnetHost(ENetHost* h, const HostOptions& o) : host_(h), opts_(o) {
    std::lock_guard<std::mutex> g(gJunkMutex);
    gJunk[h] = &junk_;
    h->intercept = Intercept;
  }
  ~EnetHost() override {
    {
      std::lock_guard<std::mutex> g(gJunkMutex);
      gJunk.erase(host_);
    }
    // Held packets were not yet given to ENet, so nothing else frees them. The resets below are
    // silent: the other side notices by timeout.
    for (Held& h : held_) enet_packet_destroy(h.packet);
    for (auto& [id, p] : peers_) enet_peer_reset(p);
    enet_host_destroy(host_);
  }

  // Returns the id before the handshake is done; Service later reports Connected for it, or
  // Disconnected when no answer comes.
  PeerId Connect(const std::string& hostName, uint16_t port) override {
    ENetAddress a{};
    if (enet_address_set_host(&a, hostName.c_str()) != 0) {
      Log::Warn(Cat("net: cannot resolve ", hostName));
      return kNoPeer;
    }
    a.port = port;
    ENetPeer* p = enet_host_connect(host_, &a, kChannelCount, 0);
    if (!p) {
      Log::Warn("net: no free connection slot");
      return kNoPeer;
    }
    return Adopt(p);
  }

  bool Service(HostEvent& out, int timeoutMs) override {
    ENetEvent e;
    // Drain what the last receive queued before touching the socket again.
    int r = enet_host_check_events(host_, &e);
    // One service call reads at most 256 datagrams, and a batch of only
    // acknowledgements yields no event: keep reading while the socket has more.
    for (int i = 0; r == 0 && i < kMaxReadsPerService; ++i) {
      r = enet_host_service(host_, &e, enet_uint32(i == 0 && timeoutMs > 0 ? timeoutMs : 0));
      if (r != 0) break;
      enet_uint32 cond = ENET_SOCKET_WAIT_RECEIVE;
      if (enet_socket_wait(host_->socket, &cond, 0) != 0 || !(cond & ENET_SOCKET_WAIT_RECEIVE)) break;
    }
    if (r <= 0) return false;
    switch (e.type) {
      case ENET_EVENT_TYPE_CONNECT:
        out.type = HostEvent::Type::Connected;
        // An outgoing peer got its id in Connect; an incoming one still has null data and gets its
        // id here.
        out.peer = e.peer->data ? PeerOf(e.peer) : Adopt(e.peer);
        out.data.clear();
        // Sent as a command to the other side, so only once the link stands.
        enet_peer_throttle_configure(e.peer, kThrottleInterval, kThrottleAcceleration, kThrottleDeceleration);
        return true;
      case ENET_EVENT_TYPE_DISCONNECT:
        out.type = HostEvent::Type::Disconnected;
        out.peer = PeerOf(e.peer);
        out.data.clear();
        peers_.erase(out.peer);
        // ENet reuses peer slots, so a stale id left here would make the next connection on this
        // slot skip Adopt.
        e.peer->data = nullptr;
        return out.peer != kNoPeer;
      case ENET_EVENT_TYPE_RECEIVE:
        out.type = HostEvent::Type::Received;
        out.peer = PeerOf(e.peer);
        out.channel = e.channelID;
        out.data.assign(e.packet->data, e.packet->data + e.packet->dataLength);
        enet_packet_destroy(e.packet);
        return out.peer != kNoPeer;
      default:
        return false;
    }
  }

  void Send(PeerId peer, uint8_t channel, std::span<const uint8_t> data, bool reliable) override {
    PeerId one[1] = {peer};
    SendMany(one, channel, data, reliable);
  }

  void SendMany(std::span<const PeerId> peers, uint8_t channel, std::span<const uint8_t> data, bool reliable) override {
    if (peers.empty()) return;
    ENetPacket* pk = enet_packet_create(data.data(), data.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (opts_.holdUntilFlush) {
      // The caller's span may be gone by the time of Flush, hence the copy of the ids.
      held_.push_back({pk, channel, std::vector<PeerId>(peers.begin(), peers.end())});
      return;
    }
    Deliver(pk, channel, peers);
  }

  void Flush() override {
    for (Held& h : held_) Deliver(h.packet, h.channel, h.peers);
    held_.clear();
    enet_host_flush(host_);
  }

  void Disconnect(PeerId peer, bool now) override {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return;
    if (now) {
      // ENet raises no disconnect event for this call, so the entry has to go here; on the gentle
      // path Service erases it when the event arrives.
      enet_peer_disconnect_now(it->second, 0);
      it->second->data = nullptr;
      peers_.erase(it);
    } else {
      enet_peer_disconnect_later(it->second, 0);
    }
  }

  uint16_t port() const override { return host_->address.port; }
  uint64_t sentDatagrams() const override { return host_->totalSentPackets; }
  uint64_t receivedDatagrams() const override { return host_->totalReceivedPackets; }
  uint64_t junkDatagrams() const override { return junk_.load(); }

  std::string Address(PeerId peer) const override {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return {};
    char buf[64] = {};
    enet_address_get_host_ip(&it->second->address, buf, sizeof buf);
    return Cat(buf, ":", it->second->address.port);
  }

 private:
  struct Held {
    ENetPacket* packet;
    uint8_t channel;
    std::vector<PeerId> peers;
  };
  void Deliver(ENetPacket* pk, uint8_t channel, std::span<const PeerId> peers) {
    for (PeerId id : peers) {
      auto it = peers_.find(id);
      if (it != peers_.end()) enet_peer_send(it->second, channel, pk);
    }
    // enet_peer_send raises the count on success, and ENet then frees the packet after its last
    // use. A count of zero means that no peer took it, for instance because all had left, so it is
    // freed here.
    if (pk->referenceCount == 0) enet_packet_destroy(pk);
  }

  PeerId Adopt(ENetPeer* p) {
    PeerId id = next_++;
    p->data = reinterpret_cast<void*>(uintptr_t(id));
    peers_[id] = p;
    // With minimum and maximum equal, kTimeoutLimit cannot bring the drop forward: a peer goes
    // once a reliable command has stayed unacknowledged for timeoutMs.
    enet_peer_timeout(p, kTimeoutLimit, opts_.timeoutMs, opts_.timeoutMs);
    return id;
  }
  static PeerId PeerOf(ENetPeer* p) { return PeerId(reinterpret_cast<uintptr_t>(p->data)); }

  ENetHost* host_;
  HostOptions opts_;
  std::unordered_map<PeerId, ENetPeer*> peers_;
  std::vector<Held> held_;
  std::atomic<uint64_t> junk_{0};
  PeerId next_ = 1;
};

}  // namespace

// The outputs are written only once the checks have passed, so a false return leaves them as they
// were; ":80" and "host:70000" both fail.
bool ParseAddress(std::string_view text, std::string& host, uint16_t& port) {
  text = Trim(text);
  if (text.empty()) return false;
  size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) {
    host = std::string(text);
    port = kDefaultPort;
    return true;
  }
  int p = 0;
  if (colon == 0 || !ParseInt(text.substr(colon + 1), p) || p <= 0 || p > 65535) return false;
  host = std::string(text.substr(0, colon));
  port = uint16_t(p);
  return true;
}

std::unique_ptr<Host> Host::Create(const HostOptions& o) {
  InitOnce();
  ENetHost* h = nullptr;
  if (o.bindHost.empty() && o.port == 0) {
    h = enet_host_create(nullptr, o.maxPeers, kChannelCount, 0, 0);
  } else {
    ENetAddress a{};
    a.host = ENET_HOST_ANY;
    if (!o.bindHost.empty() && enet_address_set_host(&a, o.bindHost.c_str()) != 0) {
      Log::Error(Cat("net: cannot resolve the bind address ", o.bindHost));
      return nullptr;
    }
    a.port = o.port;
    h = enet_host_create(&a, o.maxPeers, kChannelCount, 0, 0);
  }
  if (!h) {
    Log::Error(Cat("net: cannot open a UDP socket on ", o.bindHost, ":", o.port));
    return nullptr;
  }
  // enet_host_create fills in its own limits and buffer sizes, so these have to be set after it.
  h->maximumPacketSize = o.maxPacketBytes;
  h->maximumWaitingData = o.maxWaitingBytes;
  enet_socket_set_option(h->socket, ENET_SOCKOPT_RCVBUF, o.socketBufferBytes);
  enet_socket_set_option(h->socket, ENET_SOCKOPT_SNDBUF, o.socketBufferBytes);
  // For a bind address with port 0 the system picks the port; reading it back lets port() report
  // the real one.
  if (o.port == 0) {
    ENetAddress bound{};
    if (enet_socket_get_address(h->socket, &bound) == 0) h->address.port = bound.port;
  }
  return std::make_unique<EnetHost>(h, o);
}

}  // namespace ravik::net
