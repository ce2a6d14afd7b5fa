/*
 * Runs a room server on a thread of its own, bound to loopback. The starter hands out the wrapper
 * once Start has succeeded, and null otherwise. From then on the thread stays in Run until the
 * destructor sets stop_ and joins it, before the server is destroyed.
 */
#include "server/room/local_server.hpp"

#include <thread>

#include "server/room/room_server.hpp"

namespace ravik::server {

namespace {

class ThreadServer final : public net::LocalServer {
 public:
  explicit ThreadServer(std::unique_ptr<RoomServer> s) : server_(std::move(s)) {
    // Started in the body, once server_ and stop_ are built, because the new thread uses both.
    thread_ = std::thread([this] { server_->Run(stop_); });
  }
  ~ThreadServer() override {
    stop_ = true;
    thread_.join();
  }
  uint16_t port() const override { return server_->port(); }
  std::vector<uint8_t> publicKey() const override { return server_->publicKey(); }

 private:
  std::unique_ptr<RoomServer> server_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace

net::LocalServer::Starter LocalServerStarter() {
  return [](uint16_t port, const std::string& dataDir) -> std::unique_ptr<net::LocalServer> {
    ServerOptions o;
    o.bindHost = "127.0.0.1";  // a server the game hosts is reached through loopback only
    o.port = port;
    o.dataDir = dataDir;
    auto s = std::make_unique<RoomServer>(o);
    if (!s->Start()) return nullptr;
    return std::make_unique<ThreadServer>(std::move(s));
  };
}

}  // namespace ravik::server
