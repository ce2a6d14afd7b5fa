// ravik-server: one process of a region's room service.
//
//   ravik-server [--port 27960] [--bind 0.0.0.0] [--data DIR] [--directory redis://HOST:PORT]
//                [--public-address HOST:PORT] [--max-per-address N]
//
// On start it prints one JSON line on standard output with the port it
// listens on and its public key (the key the region list carries).
#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/net/names.hpp"
#include "server/room/room_server.hpp"

namespace {

std::atomic<bool> gStop{false};
void OnSignal(int) { gStop = true; }

std::string DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/ravik/server";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/ravik/server";
  return "ravik-server-data";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ravik;
  server::ServerOptions o;
  o.dataDir = DefaultDataDir();
  CLI::App app{"Ravik room server"};
  app.add_option("--port", o.port, "UDP port (0: any free one)");
  app.add_option("--bind", o.bindHost, "address to listen on");
  app.add_option("--data", o.dataDir, "folder of the key pair");
  app.add_option("--directory", o.directory, "redis://HOST:PORT to share a region with other processes");
  app.add_option("--public-address", o.publicAddress, "HOST:PORT that players reach this process at");
  app.add_option("--timeout-ms", o.peerTimeoutMs, "drop a silent player after this");
  app.add_option("--max-per-address", o.maxPerAddress, "connections from one IP address (0: no cap)");
  app.add_option("--max-peers", o.maxPeers, "connections in all");
  CLI11_PARSE(app, argc, argv);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  server::RoomServer s(o);
  if (!s.Start()) return 1;
  std::printf("{\"port\": %u, \"public_key\": \"%s\"}\n", unsigned(s.port()), net::KeyToHex(s.publicKey()).c_str());
  std::fflush(stdout);
  s.Run(gStop);
  const server::ServerStats& st = s.stats();
  Log::Info("server: stopped; messages " + std::to_string(st.received.load()) + ", dropped " +
            std::to_string(st.droppedTotal()));
  return 0;
}
