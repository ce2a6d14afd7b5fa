// Attacks on a room server from outside, written against the wire format
// alone: what a hostile client could send, with nothing of the server's code.
//
//   attack::Target t{"127.0.0.1", port, key};
//   attack::GuessResult g = attack::GuessPassword(t, "gizli", 0, 100, {.addresses = 20});
//   double ms = attack::ConnectMs(t);   // a real player's time to a Welcome
//
// Each attacker connection sends from a loopback address of its own range
// (127.0.N.M), so the server sees many machines. `protocol` 1 speaks the
// wire as it was before passwords were bound to the connection.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ravik::attack {

struct Target {
  std::string host = "127.0.0.1";
  uint16_t port = 0;
  std::string keyHex;
  int protocol = 2;
};

struct Spread {
  int addresses = 1;      // local addresses the connections come from
  int firstNet = 10;      // they are 127.firstNet.x.y
  int parallel = 20;      // connections at work at once
  int perConnection = 5;  // guesses before reconnecting
};

// Guesses the 4-digit passwords first..last-1 of `room`.
struct GuessResult {
  int sent = 0;     // guesses answered
  int wrong = 0;    // answered "wrong password": the server looked at them
  int refused = 0;  // answered "too many attempts" or "busy"
  int connections = 0;
  std::string found;  // the password that got in, or empty
  double seconds = 0;
};
GuessResult GuessPassword(const Target& t, const std::string& room, int first, int last, const Spread& s,
                          double maxSeconds = 600);

// A sealed password captured from one connection and sent again on another.
// Returns true when the replay was admitted.
bool ReplayPassword(const Target& t, const std::string& room, const std::string& password);

// Holds `count` connections open (with a hello when `hello`) for `seconds`;
// meanwhile measures a real player's connect time every second. Returns the
// connections still open at the end.
struct FloodResult {
  int opened = 0, open = 0;
  int welcomed = 0;               // attacker connections the server greeted, open at the end
  int dropped = 0;                // attacker connections the server ended
  int busy = 0;                   // password rooms refused as busy
  std::vector<double> connectMs;  // a real player's; -1 when it got no Welcome within 4 s
  double peakServerMb = 0;
};
FloodResult IdleFlood(const Target& t, int count, bool hello, double seconds, const Spread& s, int serverPid = 0);

// `clients` connections, each making password rooms and leaving them as fast
// as its own room-operation limit lets it; a real player connects meanwhile.
FloodResult HashFlood(const Target& t, int clients, double seconds, const Spread& s, int serverPid = 0);

// `rooms` connections each holding a room, then `askers` joining and leaving
// the lobby at `rate` a second each without acknowledging any list page.
FloodResult LobbyFlood(const Target& t, int rooms, int askers, double rate, double seconds, const Spread& s,
                       int serverPid);

// A real player's time from connecting to the Welcome, in ms; -1 after `timeout` s.
double ConnectMs(const Target& t, double timeout = 4, const std::string& from = "127.0.0.250");

// A player who made a room (with a password when one is given) and stays in
// it, on a thread of its own, until destroyed.
class RoomHolder {
 public:
  RoomHolder(const Target& t, const std::string& room, const std::string& password);
  ~RoomHolder();
  bool ok() const { return ok_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool ok_ = false;
};

// The server's resident memory now, in MB.
double ResidentMb(int pid);

}  // namespace ravik::attack
