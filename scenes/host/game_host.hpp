// The running game: a window, a world with every engine system installed,
// the scenes registered, and the loop that feeds them.
//
//   GameHost host({.dataDir = dir, .firstScene = "startup"});
//   if (!host.Start()) return 1;
//   return host.RunInteractive();      // until the player closes the window
//
// The playtest driver and the benchmarks use the same host with a hidden
// window and a virtual clock (`Step()` advances exactly one frame).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/net/client.hpp"
#include "engine/platform/events.hpp"

namespace ravik {

class Window;
class Input;
class UiSystem;
class WebClient;
class PhysicsWorld;
class RenderSystem;
class Tweens;
class AudioSystem;

class GameHost;

struct HostOptions {
  std::string dataDir;      // saves, the copy of config.dat, skins, the log
  std::string packagedDir;  // read-only: config.dat, settings.json; empty: beside the executable
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool headless = false;      // hidden offscreen window
  bool virtualClock = false;  // each Step() is exactly 1/fps seconds
  int drawEvery = 1;          // the world is drawn on every nth frame; pictures are drawn when taken
  int fps = 50;
  uint64_t seed = 1;
  std::string region;  // host:port of a room server; empty: the settings' default
  std::string firstScene = "startup";
  // The game's scenes, registered before the first one loads (scenes/catalog).
  std::function<void(GameHost&)> registerScenes;
};

class GameHost {
 public:
  explicit GameHost(HostOptions options);
  ~GameHost();

  // Opens the window and installs everything; false (and a log line) when
  // the window cannot open.
  bool Start();
  // The interactive loop; returns the exit status.
  int RunInteractive();
  // One frame: events in, the world's frame, the picture out.
  void Step();
  // Events that did not come from the window (the playtest driver's).
  void Inject(const InputEvent& e) { injected_.push_back(e); }
  bool SavePicture(const std::string& path, std::string& why);

  World& world() { return *world_; }
  Window* window() { return window_.get(); }
  Input& input() { return *input_; }
  UiSystem& ui() { return *ui_; }
  const HostOptions& options() const { return options_; }
  // The room client, polled in the network phase and flushed at the end of
  // every frame; it outlives the world. The regions come from `--region`,
  // else settings.json, else the one self-hosted region "local".
  net::Client& net() { return *net_; }
  const std::vector<net::Region>& regions() const { return regions_; }
  // The read-only folder that ships with the game (config.dat, settings.json).
  const std::string& packagedFolder() const { return options_.packagedDir; }
  double frameSeconds() const { return 1.0 / options_.fps; }
  bool quit() const { return quit_; }

  // Systems that need the host to go away before the world add a teardown here.
  void OnShutdown(std::function<void()> fn) { shutdown_.push_back(std::move(fn)); }
  // Where each frame's events go (the input system).
  void OnInput(std::function<void(const std::vector<InputEvent>&)> fn) { inputSinks_.push_back(std::move(fn)); }
  // The renderer's screenshot.
  void SetPictureSaver(std::function<bool(const std::string&, std::string&)> fn) { pictureSaver_ = std::move(fn); }

 private:
  void Feed(const std::vector<InputEvent>& events);

  HostOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<WebClient> web_;
  std::unique_ptr<World> world_;
  std::unique_ptr<net::Client> net_;
  std::vector<net::Region> regions_;
  std::vector<InputEvent> injected_;
  std::vector<std::function<void()>> shutdown_;
  std::vector<std::function<void(const std::vector<InputEvent>&)>> inputSinks_;
  std::function<bool(const std::string&, std::string&)> pictureSaver_;
  bool quit_ = false;
  bool paused_ = false;  // in the background
};

}  // namespace ravik
