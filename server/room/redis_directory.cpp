// The room directory of a region of several processes, in Redis.
//
// Keys (all written with hiredis' binary-safe arguments, so a room name is
// never read as part of a command):
//   ravik:room:NAME        the entry, MessagePack; expires unless refreshed
//   ravik:lobby:LOBBY      sorted set of room names, scored by expiry time
//   ravik:servers          sorted set of process addresses, scored likewise
//   ravik:players:ADDRESS  that process's player count
// A process publishes "ravik:changes" after each change; the others then
// refresh their lobby lists at once rather than at their next poll.
#include <hiredis/hiredis.h>
#include <poll.h>

#include <ctime>
#include <map>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/net/wire.hpp"
#include "server/room/directory.hpp"

namespace ravik::server {

namespace {

constexpr int kTtlSeconds = 15;         // a crashed process's rooms vanish after this
// Must stay well below kTtlSeconds: an entry written at 0 s lasts until 15 s and is due again at 5
// and 10 s, so one late renewal does not lose it.
constexpr double kRefreshInterval = 5;  // registrations are renewed this often
constexpr double kPollInterval = 1;     // lists are re-read at least this often
constexpr int kTimeoutMs = 500;
constexpr double kRetryInterval = 2;  // seconds between attempts to reach Redis again
constexpr const char* kChanges = "ravik:changes";
constexpr net::Limits kEntryLimits{64 * 1024, 64, 64, 4096, 64, 4};

std::string RoomKey(const std::string& n) { return "ravik:room:" + n; }
std::string LobbyKey(const std::string& l) { return "ravik:lobby:" + l; }
std::string PlayersKey(const std::string& s) { return "ravik:players:" + s; }

// Owns one hiredis reply and frees it at the end of its scope, or of the statement for a
// temporary. The pointer is null when the connection failed, so test ok() before reading r. A copy
// would free the reply twice; pass it by reference.
struct Reply {
  redisReply* r;
  explicit Reply(void* p) : r(static_cast<redisReply*>(p)) {}
  ~Reply() {
    if (r) freeReplyObject(r);
  }
  bool ok() const { return r && r->type != REDIS_REPLY_ERROR; }
};

redisContext* Open(const std::string& host, int port) {
  // 500 ms becomes 0 s and 500000 µs, as timeval keeps whole seconds apart.
  timeval tv{kTimeoutMs / 1000, (kTimeoutMs % 1000) * 1000};
  redisContext* c = redisConnectWithTimeout(host.c_str(), port, tv);
  // hiredis reports a failed connection through err on a context that still has to be freed; null
  // means it could not allocate one.
  if (!c || c->err) {
    Log::Error(Cat("server: cannot reach Redis at ", host, ":", port, ": ", c ? c->errstr : "no memory"));
    if (c) redisFree(c);
    return nullptr;
  }
  // Commands block the calling thread, so the connect timeout is applied to them too.
  redisSetTimeout(c, tv);
  return c;
}

// Uses two connections, because one that has subscribed cannot carry ordinary commands: c_ sends
// those, sub_ receives notices. mine_ holds the rooms claimed by this process, and refreshes and
// updates write no others.
class RedisDirectory final : public Directory {
 public:
  RedisDirectory(redisContext* c, redisContext* sub, std::string self) : c_(c), sub_(sub), self_(std::move(self)) {}
  ~RedisDirectory() override {
    // Withdraws the rooms now; otherwise they would stay listed until their keys expire.
    for (auto& [name, e] : mine_) Drop(e);
    Reply(redisCommand(c_, "ZREM ravik:servers %b", self_.data(), self_.size()));
    Reply(redisCommand(c_, "DEL %b", PlayersKey(self_).data(), PlayersKey(self_).size()));
    redisFree(c_);
    redisFree(sub_);
  }

  bool Claim(const RoomEntry& e) override {
    std::string key = RoomKey(e.name);
    net::Bytes v = net::EncodeValue(EntryToValue(e));
    // NX makes the test and the write one step in Redis, so of two processes claiming a name at
    // once just one succeeds. EX sets the expiry in the same command.
    Reply r(redisCommand(c_, "SET %b %b NX EX %d", key.data(), key.size(), v.data(), v.size(), kTtlSeconds));
    if (!Check(r) || r.r->type != REDIS_REPLY_STATUS) return false;  // nil: the name is taken
    mine_[e.name] = e;
    Index(e);
    Announce(e.lobby);
    return true;
  }

  void Update(const RoomEntry& e) override {
    // Write overwrites whatever the key holds, so a name not claimed here must stop at this line.
    if (!mine_.count(e.name)) return;
    mine_[e.name] = e;
    Write(e);
    Announce(e.lobby);
  }

  void Remove(const std::string& name) override {
    auto it = mine_.find(name);
    if (it == mine_.end()) return;
    Drop(it->second);
    // Copied because erase destroys the entry that holds it, and Announce still needs it.
    std::string lobby = it->second.lobby;
    mine_.erase(it);
    Announce(lobby);
  }

  std::optional<RoomEntry> Find(const std::string& name) override {
    std::string key = RoomKey(name);
    Reply r(redisCommand(c_, "GET %b", key.data(), key.size()));
    if (!Check(r) || r.r->type != REDIS_REPLY_STRING) return {};
    return Parse(r.r->str, r.r->len);
  }

  std::vector<RoomEntry> List(const std::string& lobby) override {
    std::vector<RoomEntry> out;
    std::string lk = LobbyKey(lobby);
    std::string now = Cat(int64_t(std::time(nullptr)));
    // Members of a sorted set do not expire by themselves. Their score is the expiry time, so
    // removing scores up to now clears rooms that were no longer refreshed.
    Reply(redisCommand(c_, "ZREMRANGEBYSCORE %b -inf %b", lk.data(), lk.size(), now.data(), now.size()));
    Reply names(redisCommand(c_, "ZRANGE %b 0 -1", lk.data(), lk.size()));
    if (!Check(names) || names.r->type != REDIS_REPLY_ARRAY || names.r->elements == 0) return out;
    std::vector<std::string> keys;
    for (size_t i = 0; i < names.r->elements; ++i)
      keys.push_back(RoomKey(std::string(names.r->element[i]->str, names.r->element[i]->len)));
    // Pointers are taken once keys is complete; growing that vector could move the strings and
    // leave them dangling. The 4 below is the length of MGET.
    std::vector<const char*> argv{"MGET"};
    std::vector<size_t> lens{4};
    for (auto& k : keys) {
      argv.push_back(k.data());
      lens.push_back(k.size());
    }
    Reply vals(redisCommandArgv(c_, int(argv.size()), argv.data(), lens.data()));
    if (!Check(vals) || vals.r->type != REDIS_REPLY_ARRAY) return out;
    for (size_t i = 0; i < vals.r->elements; ++i) {
      redisReply* v = vals.r->element[i];
      // A name can outlast its entry in the lobby set; MGET then gives nil in its place.
      if (v->type != REDIS_REPLY_STRING) continue;
      // The lobby is compared again, since the set may still name a room whose entry now gives
      // another lobby.
      if (auto e = Parse(v->str, v->len); e && e->lobby == lobby) out.push_back(std::move(*e));
    }
    return out;
  }

  void SetLocalPlayers(int n) override {
    std::string pk = PlayersKey(self_);
    // Written at time 1000, the address scores 1015 and is removed by a call at 1015 or later
    // unless renewed.
    std::string count = Cat(n), expiry = Cat(int64_t(std::time(nullptr)) + kTtlSeconds);
    Reply(redisCommand(c_, "SET %b %b EX %d", pk.data(), pk.size(), count.data(), count.size(), kTtlSeconds));
    Reply(redisCommand(c_, "ZADD ravik:servers %b %b", expiry.data(), expiry.size(), self_.data(), self_.size()));
    // The region's count is read here, once a second, not on every use.
    std::string now = Cat(int64_t(std::time(nullptr)));
    Reply(redisCommand(c_, "ZREMRANGEBYSCORE ravik:servers -inf %b", now.data(), now.size()));
    Reply servers(redisCommand(c_, "ZRANGE ravik:servers 0 -1"));
    // On failure region_ keeps its previous total.
    if (!Check(servers) || servers.r->type != REDIS_REPLY_ARRAY) return;
    int total = 0;
    for (size_t i = 0; i < servers.r->elements; ++i) {
      std::string key = PlayersKey(std::string(servers.r->element[i]->str, servers.r->element[i]->len));
      Reply v(redisCommand(c_, "GET %b", key.data(), key.size()));
      int x = 0;
      // A count that has expired or is no number adds nothing; counts of 12 and 30 with a third
      // missing give 42.
      if (v.ok() && v.r->type == REDIS_REPLY_STRING && ParseInt(std::string_view(v.r->str, v.r->len), x)) total += x;
    }
    region_ = total;
  }
  int RegionPlayers() override { return region_; }

  bool Tick(double now) override {
    if (now >= nextRefresh_) {
      nextRefresh_ = now + kRefreshInterval;
      // Renews both the entry's expiry and its score in the lobby set, and puts back keys that
      // Redis has lost.
      for (auto& [name, e] : mine_) Write(e);
    }
    bool changed = false;
    if (!subscribed_ && now >= nextResubscribe_) {
      nextResubscribe_ = now + kRetryInterval;
      if (redisReconnect(sub_) == REDIS_OK && Reply(redisCommand(sub_, "SUBSCRIBE %s", kChanges)).ok()) {
        subscribed_ = true;
        Log::Info("server: subscribed to the region's changes again");
      }
    }
    // Built after the reconnect above, which replaces the socket and so fd.
    pollfd p{sub_->fd, POLLIN, 0};
    // A zero timeout keeps the tick from waiting. Hang-ups and errors pass too, so that the read
    // below fails and reveals the lost connection.
    if (subscribed_ && ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR))) {
      if (redisBufferRead(sub_) != REDIS_OK) {
        Log::Error(Cat("server: lost the Redis subscription: ", sub_->errstr, "; retrying every 2 s"));
        subscribed_ = false;
      } else {
        void* raw = nullptr;
        // Takes replies already buffered and does not touch the socket. A null reply means the
        // rest has yet to arrive; the reader keeps the partial one for a later tick.
        while (redisGetReplyFromReader(sub_, &raw) == REDIS_OK && raw) {
          Reply r(raw);
          raw = nullptr;
          // ["message", channel, "SENDER lobby"]: our own notices are not news.
          if (r.r->type == REDIS_REPLY_ARRAY && r.r->elements == 3 && r.r->element[2]->type == REDIS_REPLY_STRING) {
            std::string_view text(r.r->element[2]->str, r.r->element[2]->len);
            // The space ends the address: without it, HOST:80 would also match notices from
            // HOST:8080.
            if (!StartsWith(text, self_ + " ")) changed = true;
          }
        }
      }
    }
    // Reports a change once a second regardless, so a notice missed while unsubscribed delays a
    // list only briefly.
    if (now >= nextPoll_) {
      nextPoll_ = now + kPollInterval;
      changed = true;
    }
    return changed;
  }

 private:
  bool Check(const Reply& r) {
    if (r.ok()) return true;
    // Said once every few seconds: while Redis is down every command fails.
    double now = double(std::time(nullptr));
    if (now >= nextComplaint_) {
      nextComplaint_ = now + kRetryInterval * 5;
      // Logged before the reconnect below, which clears errstr.
      Log::Warn(Cat("server: Redis: ", r.r ? std::string(r.r->str, r.r->len) : std::string(c_->errstr)));
    }
    // No reply at all means the connection broke, and hiredis needs a new one before the next
    // command. The failed command is not repeated. An error reply leaves the connection usable.
    if (!r.r) redisReconnect(c_);
    return false;
  }
  static std::optional<RoomEntry> Parse(const char* s, size_t n) {
    net::Value v;
    if (net::DecodeValue(reinterpret_cast<const uint8_t*>(s), n, kEntryLimits, v) != net::DecodeError::None) return {};
    return EntryFromValue(v);
  }
  void Index(const RoomEntry& e) {
    std::string lk = LobbyKey(e.lobby), expiry = Cat(int64_t(std::time(nullptr)) + kTtlSeconds);
    // ZADD on a name already in the set just moves its score, so renewing makes no duplicates.
    Reply(redisCommand(c_, "ZADD %b %b %b", lk.data(), lk.size(), expiry.data(), expiry.size(), e.name.data(),
                       e.name.size()));
  }
  void Write(const RoomEntry& e) {
    std::string key = RoomKey(e.name);
    net::Bytes v = net::EncodeValue(EntryToValue(e));
    Reply r(redisCommand(c_, "SET %b %b EX %d", key.data(), key.size(), v.data(), v.size(), kTtlSeconds));
    Check(r);
    Index(e);
  }
  // Leaves mine_ alone, so the destructor can call it while looping over that map.
  void Drop(const RoomEntry& e) {
    std::string key = RoomKey(e.name), lk = LobbyKey(e.lobby);
    Reply(redisCommand(c_, "DEL %b", key.data(), key.size()));
    Reply(redisCommand(c_, "ZREM %b %b", lk.data(), lk.size(), e.name.data(), e.name.size()));
  }
  void Announce(const std::string& lobby) {
    // Tick looks for the sender at the front, up to the first space; keep this order.
    std::string text = self_ + " " + lobby;
    Reply(redisCommand(c_, "PUBLISH %s %b", kChanges, text.data(), text.size()));
  }

  redisContext* c_;
  redisContext* sub_;
  std::string self_;
  std::map<std::string, RoomEntry> mine_;
  double nextRefresh_ = 0, nextPoll_ = 0, nextResubscribe_ = 0, nextComplaint_ = 0;
  // Starts true because MakeRedisDirectory subscribes before it builds the object.
  bool subscribed_ = true;
  int region_ = 0;
};

}  // namespace

std::unique_ptr<Directory> MakeRedisDirectory(const std::string& host, int port, const std::string& self) {
  redisContext* c = Open(host, port);
  if (!c) return nullptr;
  redisContext* sub = Open(host, port);
  if (!sub) {
    redisFree(c);
    return nullptr;
  }
  // Reads the confirmation too, so Tick later finds just notices. Until the constructor takes both
  // connections, each failure path has to free them itself.
  Reply r(redisCommand(sub, "SUBSCRIBE %s", kChanges));
  if (!r.ok()) {
    Log::Error("server: cannot subscribe to the region's changes in Redis");
    redisFree(c);
    redisFree(sub);
    return nullptr;
  }
  return std::make_unique<RedisDirectory>(c, sub, self);
}

}  // namespace ravik::server
