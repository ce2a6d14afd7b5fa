// Plays a script of taps and keys against the real game, without a display.
#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/net/local_server.hpp"
#include "server/room/local_server.hpp"
#include "scenes/catalog/catalog.hpp"
#include "scenes/host/playtest_game.hpp"

namespace {
// The handler does nothing but set this flag, since little else may be done inside a signal
// handler.
std::atomic<bool> gStop{false};
void OnSignal(int) { gStop = true; }
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Ravik playtest driver"};
  ravik::HostOptions o;
  std::string size = "1280x720", script;
  app.add_option("--data", o.dataDir, "data folder (default: a new empty one)");
  app.add_option("--fps", o.fps, "frames a second of the virtual clock")->check(CLI::Range(1, 1000));
  app.add_option("--seed", o.seed, "random seed");
  app.add_option("--size", size, "picture size, WxH");
  app.add_option("--region", o.region, "room server host:port");
  app.add_option("--scene", o.firstScene, "the scene to start in");
  app.add_option("--packaged", o.packagedDir, "the read-only game folder (default: beside the executable)");
  app.add_option("script", script, "the script to play")->required();
  CLI11_PARSE(app, argc, argv);
  // With nothing listening at the local region, the game hosts it itself.
  ravik::net::LocalServer::SetStarter(ravik::server::LocalServerStarter());
  // Both numbers must parse: "1280x720" gives 2, while "1280" gives 1 and ends the run with code
  // 2.
  if (std::sscanf(size.c_str(), "%dx%d", &o.width, &o.height) != 2) {
    std::cerr << "--size wants WxH\n";
    return 2;
  }
  // The final 0 keeps a value already in the environment, so a caller can still choose another
  // driver. Both are set before the game is constructed below.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (o.dataDir.empty()) {
    // A writable array, because mkdtemp replaces the X's in place with the name of the folder it
    // made.
    char tmpl[] = "/tmp/ravik-playtest-XXXXXX";
    if (!mkdtemp(tmpl)) {
      std::cerr << "cannot make a data folder\n";
      return 2;
    }
    o.dataDir = tmpl;
  }
  o.registerScenes = ravik::RegisterScenes;
  ravik::PlaytestGame game(o);
  if (!game.ok()) {
    // The failure goes to standard output as JSON, the same stream that is handed to the playtest
    // below.
    std::cout << R"({"error":"the game did not start"})" << std::endl;
    return 1;
  }
  ravik::Playtest pt(game, std::cout);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  // The flag must be handed over before RunFile, whose result becomes the exit code.
  pt.SetStopFlag(&gStop);
  return pt.RunFile(script);
}
