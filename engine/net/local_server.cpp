/*
 * Keeps one process-wide starter function, so that the client can start a room server without
 * linking one; Start returns null while none is set.
 */
#include "engine/net/local_server.hpp"

namespace ravik::net {

namespace {
LocalServer::Starter& StarterSlot() {
  static LocalServer::Starter s;
  return s;
}
}  // namespace

void LocalServer::SetStarter(Starter s) { StarterSlot() = std::move(s); }
bool LocalServer::CanStart() { return bool(StarterSlot()); }
std::unique_ptr<LocalServer> LocalServer::Start(uint16_t port, const std::string& dataDir) {
  if (!StarterSlot()) return nullptr;
  return StarterSlot()(port, dataDir);
}

}  // namespace ravik::net
