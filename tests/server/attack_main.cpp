// room_attack: the attacks of attack.hpp at full size, for the figures.
//
//   room_attack guess  HOST PORT KEY ROOM [PASSWORD: make the room first] [--protocol 1|2] [--addresses N] [--last N]
//   room_attack idle   HOST PORT [--count N] [--hello] [--addresses N] [--seconds S] [--pid SERVER_PID]
//   room_attack hash   HOST PORT KEY [--clients N] [--addresses N] [--seconds S] [--pid SERVER_PID]
//   room_attack lobby  HOST PORT [--rooms N] [--askers N] [--rate R] [--addresses N] [--seconds S] --pid SERVER_PID
//   room_attack replay HOST PORT KEY ROOM PASSWORD
//
// Prints one JSON object. A server of the old wire wants --protocol 1.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "attack.hpp"

using namespace ravik::attack;

namespace {

std::string Figures(const std::vector<double>& ms) {
  std::vector<double> ok;
  int failed = 0;
  for (double m : ms) (m < 0 ? failed++ : (ok.push_back(m), 0));
  std::sort(ok.begin(), ok.end());
  char b[160];
  std::snprintf(b, sizeof b, "\"connects\": %zu, \"no_welcome\": %d, \"median_ms\": %.1f, \"max_ms\": %.1f", ms.size(),
                failed, ok.empty() ? -1.0 : ok[ok.size() / 2], ok.empty() ? -1.0 : ok.back());
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "room_attack guess|idle|hash|lobby|replay HOST PORT ...\n");
    return 2;
  }
  std::string mode = argv[1];
  Target t{argv[2], uint16_t(std::atoi(argv[3])), "", 2};
  std::vector<std::string> pos;
  Spread s{.addresses = 50};
  int count = 4000, clients = 150, rooms = 600, askers = 600, last = 10000, pid = 0;
  double seconds = 20, rate = 2;
  bool hello = false;
  for (int i = 4; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (a == "--protocol")
      t.protocol = std::stoi(next());
    else if (a == "--addresses")
      s.addresses = std::stoi(next());
    else if (a == "--count")
      count = std::stoi(next());
    else if (a == "--clients")
      clients = std::stoi(next());
    else if (a == "--rooms")
      rooms = std::stoi(next());
    else if (a == "--askers")
      askers = std::stoi(next());
    else if (a == "--rate")
      rate = std::stod(next());
    else if (a == "--seconds")
      seconds = std::stod(next());
    else if (a == "--last")
      last = std::stoi(next());
    else if (a == "--pid")
      pid = std::stoi(next());
    else if (a == "--hello")
      hello = true;
    else
      pos.push_back(a);
  }
  if (mode == "guess" && pos.size() >= 2) {
    t.keyHex = pos[0];
    std::unique_ptr<RoomHolder> holder;
    if (pos.size() >= 3) {  // make the room first, with this password
      holder = std::make_unique<RoomHolder>(t, pos[1], pos[2]);
      if (!holder->ok()) std::fprintf(stderr, "room_attack: could not make the room\n");
    }
    GuessResult g = GuessPassword(t, pos[1], 0, last, s, seconds > 20 ? seconds : 3600);
    std::printf(
        "{\"guesses\": %d, \"wrong\": %d, \"refused\": %d, \"connections\": %d, \"found\": \"%s\", "
        "\"seconds\": %.1f}\n",
        g.sent, g.wrong, g.refused, g.connections, g.found.c_str(), g.seconds);
    return 0;
  }
  if (mode == "replay" && pos.size() >= 3) {
    t.keyHex = pos[0];
    RoomHolder holder(t, pos[1], pos[2]);
    std::printf("{\"room_made\": %s, \"replay_admitted\": %s}\n", holder.ok() ? "true" : "false",
                ReplayPassword(t, pos[1], pos[2]) ? "true" : "false");
    return 0;
  }
  FloodResult r;
  if (mode == "idle") {
    r = IdleFlood(t, count, hello, seconds, s, pid);
  } else if (mode == "hash" && !pos.empty()) {
    t.keyHex = pos[0];
    r = HashFlood(t, clients, seconds, s, pid);
  } else if (mode == "lobby") {
    r = LobbyFlood(t, rooms, askers, rate, seconds, s, pid);
  } else {
    std::fprintf(stderr, "room_attack: unknown mode or missing arguments\n");
    return 2;
  }
  std::printf(
      "{\"opened\": %d, \"open_at_end\": %d, \"welcomed_at_end\": %d, \"dropped\": %d, \"busy\": %d, %s, "
      "\"server_peak_mb\": %.1f, \"server_mb_after\": %.1f}\n",
      r.opened, r.open, r.welcomed, r.dropped, r.busy, Figures(r.connectMs).c_str(), r.peakServerMb,
      pid ? ResidentMb(pid) : 0.0);
  return 0;
}
