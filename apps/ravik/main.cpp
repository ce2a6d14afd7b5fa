// The game.
#include <CLI/CLI.hpp>

#include "engine/net/local_server.hpp"
#include "server/room/local_server.hpp"
#include "scenes/catalog/catalog.hpp"
#include "scenes/host/game_host.hpp"

int main(int argc, char** argv) {
  CLI::App app{"Ravik"};
  ravik::HostOptions o;
  std::string size = "1280x720";
  app.add_option("--data", o.dataDir, "folder for saves and downloads");
  app.add_option("--size", size, "window size, WxH");
  app.add_flag("--fullscreen", o.fullscreen, "start in full screen (F11 toggles)");
  app.add_option("--scene", o.firstScene, "the scene to start in");
  app.add_option("--region", o.region, "a room server's HOST:PORT, for play on a LAN");
  CLI11_PARSE(app, argc, argv);
  // With nothing listening at the local region, the game hosts it itself.
  ravik::net::LocalServer::SetStarter(ravik::server::LocalServerStarter());
  // The order matters: width and height are compared only once both have been read. "64x64"
  // passes, while "63x720" and "1280x" are refused with code 2.
  if (std::sscanf(size.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 64 || o.height < 64) {
    std::fprintf(stderr, "--size wants WxH, for example 1280x720\n");
    return 2;
  }
  // Set before the host is constructed, as the options are passed to it there.
  o.registerScenes = ravik::RegisterScenes;
  ravik::GameHost host(o);
  // A failed start exits with 1, apart from the 2 used for a bad size.
  if (!host.Start()) return 1;
  return host.RunInteractive();
}
