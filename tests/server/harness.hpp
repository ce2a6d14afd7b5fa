// A room server on a thread of the test and clients that record what reaches them.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/client.hpp"
#include "engine/net/names.hpp"
#include "server/room/room_server.hpp"

namespace ravik::test {

// The thread's lambda reaches `server` and `stop` through `this`, so the object must stay where it
// was built. Check `ok` before using region(), which reads the port and key of the started server.
struct ServerThread {
  std::unique_ptr<server::RoomServer> server;
  std::atomic<bool> stop{false};
  std::thread thread;

  explicit ServerThread(server::ServerOptions o = {}) {
    o.bindHost = "127.0.0.1";
    // A port of 27960 counts as not chosen, even if a test sets it outright, and becomes 0 so that
    // the system picks a free one.
    if (o.port == 27960) o.port = 0;
    // In the same way 8000 is taken as unset, and a silent peer is dropped after 1.5 seconds
    // instead of 8.
    if (o.peerTimeoutMs == 8000) o.peerTimeoutMs = 1500;
    server = std::make_unique<server::RoomServer>(o);
    ok = server->Start();
    if (ok) thread = std::thread([this] { server->Run(stop); });
  }
  ~ServerThread() {
    // The flag must be set before the join, which would otherwise wait on a Run that was never
    // told to stop. After a failed Start there is no thread to join.
    stop = true;
    if (thread.joinable()) thread.join();
  }
  net::Region region() const { return {"test", "127.0.0.1", server->port(), net::KeyToHex(server->publicKey())}; }
  uint64_t dropped(server::Drop d) const { return server->stats().dropped[size_t(d)].load(); }
  bool ok = false;
};

// Records every event of one client.
struct Player {
  net::Client c;
  std::vector<net::Reason> createFailed, joinFailed, randomFailed, leftRoom, disconnected;
  std::vector<net::RoomInfo> listed;  // every entry of every list update
  std::vector<net::Player> entered, left, masters;
  std::vector<net::NetObject> objects;
  std::vector<std::pair<int, int>> destroyed;
  std::vector<net::RpcCall> calls;
  std::vector<std::pair<int, net::Args>> streams;  // sender, values
  std::vector<int> scenes;
  int joined = 0, connected = 0, caughtUp = 0, lobbies = 0;

  // The handlers capture `this`, so a Player must not be copied or moved.
  Player() {
    c.OnConnectedToMaster.Connect([this] { ++connected; });
    c.OnJoinedLobby.Connect([this](const std::string&) { ++lobbies; });
    // Updates are appended and not merged, so one room can appear many times; its last entry is
    // the latest.
    c.OnRoomListUpdate.Connect(
        [this](const std::vector<net::RoomInfo>& r) { listed.insert(listed.end(), r.begin(), r.end()); });
    c.OnCreateRoomFailed.Connect([this](net::Reason r) { createFailed.push_back(r); });
    c.OnJoinRoomFailed.Connect([this](net::Reason r) { joinFailed.push_back(r); });
    c.OnJoinRandomFailed.Connect([this](net::Reason r) { randomFailed.push_back(r); });
    c.OnJoinedRoom.Connect([this] { ++joined; });
    c.OnRoomCaughtUp.Connect([this] { ++caughtUp; });
    c.OnLoadScene.Connect([this](int i) { scenes.push_back(i); });
    c.OnLeftRoom.Connect([this](net::Reason r) { leftRoom.push_back(r); });
    c.OnDisconnected.Connect([this](net::Reason r) { disconnected.push_back(r); });
    c.OnPlayerEntered.Connect([this](const net::Player& p) { entered.push_back(p); });
    c.OnPlayerLeft.Connect([this](const net::Player& p) { left.push_back(p); });
    c.OnMasterClientSwitched.Connect([this](const net::Player& p) { masters.push_back(p); });
    c.OnInstantiate.Connect([this](const net::NetObject& o) { objects.push_back(o); });
    c.OnDestroy.Connect([this](int v, int n) { destroyed.emplace_back(v, n); });
    c.OnRpc.Connect([this](const net::RpcCall& k) { calls.push_back(k); });
    c.OnStream.Connect([this](int s, int, const net::Args& a) { streams.emplace_back(s, a); });
  }
  int CallsNamed(std::string_view m) const {
    int n = 0;
    for (auto& k : calls) n += k.method == m;
    return n;
  }
  // Destroyed objects stay in the record, so this is the first object the player ever owned, gone
  // or not. The pointer goes into `objects` and may dangle once another object arrives, so copy
  // what must outlive the next poll.
  const net::NetObject* Mine() const {
    for (auto& o : objects)
      if (o.isMine) return &o;
    return nullptr;
  }
};

// Polls the players until `done` holds or `seconds` pass.
inline bool PumpUntil(std::initializer_list<Player*> ps, const std::function<bool()>& done, double seconds = 5) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    // Everyone is polled before `done` is tested. A player missing from the list is not polled at
    // all, and the server may time it out during a long wait.
    for (Player* p : ps) p->c.Poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}
inline void PumpFor(std::initializer_list<Player*> ps, double seconds) {
  PumpUntil(
      ps, [] { return false; }, seconds);
}

// Connects, creates or joins `room`, and waits until the player is in it with its car.
inline bool Enter(Player& p, const net::Region& region, const std::string& nick, const std::string& room, bool create,
                  std::initializer_list<Player*> others = {}) {
  p.c.Connect(region, nick, nick + "-id");
  auto all = [&] {
    std::vector<Player*> v(others);
    v.push_back(&p);
    return v;
  };
  // Each call has its own 5 seconds, so the three waits below can take 15 in total. The others are
  // polled too, so that they stay connected and record the newcomer.
  auto pump = [&](const std::function<bool()>& f) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      for (Player* q : all()) q->c.Poll();
      if (f()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  };
  if (!pump([&] { return p.connected > 0; })) return false;
  // Saved before the request, so that an earlier join cannot satisfy the wait.
  int before = p.joined;
  if (create)
    p.c.CreateRoom(room, {.maxPlayers = 4, .customProperties = {{"_map_ID", 1}, {"scene", "Map2"}}});
  else
    p.c.JoinRoom(room);
  if (!pump([&] { return p.joined > before && p.caughtUp > 0; })) return false;
  p.c.Instantiate("OnlineCars/Sahin", {1, 2, 3}, {1, 0, 0, 0}, 2);
  return pump([&] { return p.Mine() != nullptr; });
}

// The thirteen values of a car's state stream.
inline net::Args CarState(float throttle) {
  // Order and types both count: five floats, an int, four bools, then vector, quaternion, vector,
  // so 5 + 1 + 4 + 3 = 13. The suffix in 0.f matters, since a bare 0 is an int.
  return {throttle,
          0.f,
          0.1f,
          0.f,
          0.f,
          3,
          false,
          false,
          true,
          false,
          net::Value::Vec3({1, 2, 3}),
          net::Value::Quat({1, 0, 0, 0}),
          net::Value::Vec3({0, 0, 5})};
}

}  // namespace ravik::test
