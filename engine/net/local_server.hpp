// The room server that the game runs on a thread of its own process when
// nothing answers at the region "local". Only loopback sockets reach it.
//
//   // once, in the app that links the server library:
//   net::LocalServer::SetStarter(server::LocalServerStarter());
//   // then a Client connecting to "local" starts one when none answers.
//
// The server stops when the object is destroyed; its players are dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ravik::net {

class LocalServer {
 public:
  virtual ~LocalServer() = default;
  virtual uint16_t port() const = 0;
  virtual std::vector<uint8_t> publicKey() const = 0;

  // Starts a server on 127.0.0.1:`port` whose key pair lives in `dataDir`
  // (a fresh one in memory when empty); null on failure.
  using Starter = std::function<std::unique_ptr<LocalServer>(uint16_t port, const std::string& dataDir)>;
  static void SetStarter(Starter s);
  static bool CanStart();
  static std::unique_ptr<LocalServer> Start(uint16_t port, const std::string& dataDir);
};

}  // namespace ravik::net
