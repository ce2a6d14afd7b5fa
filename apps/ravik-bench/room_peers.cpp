#include "room_peers.hpp"

#include <chrono>
#include <cmath>

#include "engine/net/client.hpp"
#include "engine/net/local_server.hpp"
#include "engine/render/texture.hpp"
#include "server/room/local_server.hpp"

namespace ravik::bench {

namespace {

constexpr double kStreamInterval = 0.1;  // s, as the game streams
constexpr double kPushDelay = 5;         // s after an arrival, as the game pushes
constexpr float kCircle = 40;            // m radius of the peers' drive
constexpr int kSlots = 97;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

struct Peer {
  net::Client* c = nullptr;
  int view = 0;
  double pushAt = 0;  // 0: nothing due
};

}  // namespace

RoomPeers::~RoomPeers() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

std::string RoomPeers::region() const { return server_ ? "127.0.0.1:" + std::to_string(server_->port()) : ""; }

bool RoomPeers::Start() {
  net::LocalServer::SetStarter(server::LocalServerStarter());
  server_ = net::LocalServer::Start(0, "");
  if (!server_) return false;
  thread_ = std::thread([this] { Run(); });
  double until = Now() + 20;
  while (!ready_ && Now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return ready_;
}

void RoomPeers::Run() {
  net::Region r{"bench", "127.0.0.1", server_->port(), ""};
  std::vector<Peer> peers(static_cast<size_t>(count_));
  // The skin every peer sends: a picture the size the game sends.
  auto skin = Texture::Create(1200, 1200, Color(0.7f, 0.2f, 0.1f, 1));
  for (int y = 0; y < 1200; y += 8)
    for (int x = 0; x < 1200; ++x) skin->SetPixel(x, y, Color(0.1f, 0.1f, 0.8f, 1));
  const net::Bytes jpeg = skin->EncodeJPEG(75);
  for (int i = 0; i < count_; ++i) {
    clients_.push_back(std::make_unique<net::Client>());
    net::Client* c = clients_.back().get();
    peers[size_t(i)].c = c;
    c->OnConnectedToMaster.Connect([c, i] {
      net::RoomOptions o;
      o.maxPlayers = 12;
      o.customProperties = {{"scene", std::string("room")}, {"isPassword", false}, {"_map_ID", 0}};
      if (i == 0)
        c->CreateRoom("bench", o);
      else
        c->JoinRoom("bench");
    });
    c->OnJoinedRoom.Connect([c, i] {
      float a = float(i) * 0.57f;
      c->Instantiate("OnlineCars/car_0" + std::to_string(i % 10), Vec3(std::cos(a) * kCircle, 1, std::sin(a) * kCircle),
                     Quat(1, 0, 0, 0), 2);
    });
    c->OnInstantiate.Connect([&peers, i](const net::NetObject& o) {
      if (o.isMine) peers[size_t(i)].view = o.viewId;
    });
    c->OnPlayerEntered.Connect([&peers, i](const net::Player&) { peers[size_t(i)].pushAt = Now() + kPushDelay; });
  }
  // One at a time, so the first has made the room before the others look.
  // Each peer stands for a machine of its own (127.0.0.2 onwards): the
  // server lets only a few connections come from one address, and the game's
  // own client comes from 127.0.0.1.
  int address = 2;
  for (auto& p : peers) {
    p.c->SetLocalAddress("127.0.0." + std::to_string(address++));
    p.c->Connect(r, "Peer", "peer");
    double until = Now() + 5;
    while (!p.view && Now() < until) {
      p.c->Poll();
      for (auto& q : peers)
        if (q.c != p.c && q.view) q.c->Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Ready only with every car in the room: a missing one would make the room lighter than it claims.
  bool all = true;
  for (const auto& p : peers) all = all && p.view;
  ready_ = all;
  if (!all) return;
  double nextStream = Now();
  while (!stop_) {
    double now = Now();
    for (size_t i = 0; i < peers.size(); ++i) {
      Peer& p = peers[i];
      p.c->Poll();
      if (!p.view) continue;
      if (now >= nextStream) {
        float a = float(now * 0.25 + double(i) * 0.57);
        Vec3 pos(std::cos(a) * kCircle, 0.5f, std::sin(a) * kCircle);
        Vec3 vel(-std::sin(a) * kCircle * 0.25f, 0, std::cos(a) * kCircle * 0.25f);
        p.c->SendStream(p.view, {0.4f, 0.f, 0.1f, 0.f, 0.f, 2, false, false, true, false, net::Value::Vec3(pos),
                                 net::Value::Quat(Quat(1, 0, 0, 0)), net::Value::Vec3(vel)});
      }
      if (p.pushAt > 0 && now >= p.pushAt) {
        p.pushAt = 0;
        p.c->RPC(p.view, "TextureYansit", {jpeg});
        p.c->RPC(p.view, "SyncSelectedColorsRGB", {net::Value::Vec3({0.8f, 0.1f, 0.1f})});
        p.c->RPC(p.view, "SyncSus", {0.2f, 0.2f, -2.f, -2.f, 0.f, 0.f, 0.36f, 0.36f});
        net::Args ids(size_t(kSlots) + 1, net::Value(1));
        ids.back() = net::Value(false);
        p.c->RPC(p.view, "SyncSelectedRoofID", std::move(ids));
        p.c->RPC(p.view, "IsimIcin", {std::string("Peer"), std::string("0")});
        p.c->RPC(p.view, "YaziYansit",
                 {std::string("34"), std::string("RVK"), std::string("12"), std::string("34 RVK 12")});
        ++bursts_;
      }
      p.c->Flush();
    }
    if (now >= nextStream) nextStream += kStreamInterval;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
}

}  // namespace ravik::bench
