// Simulated players for the frame benchmark's room: a room server on a
// thread of this process and eleven clients on another, each with a dressed
// car that drives a circle and streams its state ten times a second, and
// that pushes its look (all 97 slots, paint, suspension, name and a
// 1200x1200 skin) when a player arrives, as the game does.
//
//   RoomPeers peers(11);
//   if (!peers.Start()) ...;          // the room "bench" exists and is full of cars
//   host options: region = peers.region();
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/client.hpp"
#include "engine/net/local_server.hpp"

namespace ravik::bench {

class RoomPeers {
 public:
  explicit RoomPeers(int count) : count_(count) {}
  ~RoomPeers();
  // Starts the server and the players; true once every car is in the room.
  bool Start();
  std::string region() const;  // "127.0.0.1:PORT"
  // Bursts of look received by arrivals, as the peers saw them go out.
  int burstsSent() const { return bursts_; }

 private:
  void Run();
  int count_;
  std::unique_ptr<net::LocalServer> server_;
  std::vector<std::unique_ptr<net::Client>> clients_;
  std::thread thread_;
  std::atomic<bool> stop_{false}, ready_{false};
  std::atomic<int> bursts_{0};
};

}  // namespace ravik::bench
