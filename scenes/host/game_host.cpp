/*
 * Brings up the game's window, world and services, runs its frames and takes everything down
 * again. Start builds the services in dependency order, hooks them into the world's phases and
 * loads the first scene. Each Step then gathers window and injected events, passes them through
 * Feed to the input sinks, and advances the world, whose phases drive network, input and drawing.
 * Systems and callbacks reach the services through the host's own pointers, so the destructor
 * drops the world before them.
 */
#include "scenes/host/game_host.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include <nlohmann/json.hpp>

#include "engine/anim/animation.hpp"
#include "engine/assets/files.hpp"
#include "engine/core/application.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/render_system.hpp"
#include "engine/services/web.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/modification/paint.hpp"

namespace ravik {

namespace {

// "HOST:PORT" (the port may be left off) into a region; false when it is not one.
bool ParseAddress(const std::string& text, net::Region& r) {
  size_t colon = text.rfind(':');
  std::string host = colon == std::string::npos ? text : text.substr(0, colon);
  int port = net::kDefaultPort;
  // With no colon the default port stays.
  if (colon != std::string::npos && !ParseInt(text.substr(colon + 1), port)) return false;
  // The range is checked before the cast to 16 bits, where 70000 would wrap to 4464. The region is
  // written only after every check has passed.
  if (host.empty() || port <= 0 || port > 65535) return false;
  r.host = host;
  r.port = uint16_t(port);
  return true;
}

// The packaged region list: {"regions": [{"code", "address", "publicKey"}]}.
std::vector<net::Region> ReadRegions(const std::string& path) {
  std::vector<net::Region> out;
  constexpr uint64_t kMaxSettingsBytes = 1 << 20;
  auto bytes = ReadFileBytes(path, kMaxSettingsBytes);
  if (!bytes) return out;
  // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
  // test catches.
  auto j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("regions") || !j["regions"].is_array()) {
    Log::Warn(Cat("host: ", path, " holds no list of regions; using the local one"));
    return out;
  }
  for (const auto& e : j["regions"]) {
    if (!e.is_object()) continue;
    net::Region r;
    r.code = e.value("code", std::string());
    // A bad entry costs only itself; the remaining regions are still read.
    if (r.code.empty() || !ParseAddress(e.value("address", std::string()), r)) {
      Log::Warn(Cat("host: a region of ", path, " has no code or address; skipped"));
      continue;
    }
    r.publicKey = e.value("publicKey", std::string());
    out.push_back(r);
  }
  return out;
}

}  // namespace

GameHost::GameHost(HostOptions o) : options_(std::move(o)) {}

GameHost::~GameHost() {
  // A Start that failed at the window leaves no world, and then no quit is announced.
  if (world_) Application::OnQuit();
  // Newest first, while the services still exist: the preferences' save, registered early in
  // Start, runs after callbacks added later.
  for (auto it = shutdown_.rbegin(); it != shutdown_.rend(); ++it) (*it)();
  shutdown_.clear();
  world_.reset();
  net_.reset();
  render_.reset();
  physics_.reset();
  audio_.reset();
  tweens_.reset();
  ui_.reset();
  input_.reset();
  window_.reset();
}

// False means the window did not open or the first scene did not load. A missing data folder or
// region list is only logged or replaced by a default.
bool GameHost::Start() {
  std::error_code ec;
  if (options_.dataDir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_DATA_HOME counts as unset; a HOME of /h then gives /h/.local/share/ravik.
    options_.dataDir =
        xdg && *xdg ? std::string(xdg) + "/ravik" : std::string(home ? home : ".") + "/.local/share/ravik";
  }
  std::filesystem::create_directories(options_.dataDir, ec);
  if (ec) Log::Warn(Cat("host: cannot make the data folder ", options_.dataDir, ": ", ec.message()));
  Log::SetLogFile(options_.dataDir + "/ravik.log");
  if (options_.packagedDir.empty()) {
    // Beside the executable, where the build writes config.dat.
    options_.packagedDir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string();
  }

  WindowOptions wo;
  wo.width = options_.width;
  wo.height = options_.height;
  wo.fullscreen = options_.fullscreen;
  wo.hidden = options_.headless;
  // A virtual clock sets its own frame length, so waiting for the display would only slow the run.
  wo.vsync = !options_.virtualClock;
  window_ = Window::Open(wo);
  if (!window_) return false;

  std::unique_ptr<Clock> clock;
  if (options_.virtualClock) clock = std::make_unique<ManualClock>();
  world_ = std::make_unique<World>(std::move(clock), options_.seed);
  World& w = *world_;

  auto prefs = std::make_shared<PrefStore>(options_.dataDir + "/prefs.db");
  prefs->AttachTo(w);
  // The callback's copy of the shared pointer keeps the store alive until this save.
  OnShutdown([prefs] { prefs->Save(); });

  net_ = std::make_unique<net::Client>();
  net_->SetLocalServerFolder(options_.dataDir + "/server");
  net::Region given{options_.region, "", net::kDefaultPort, ""};
  // A valid region option replaces the packaged list entirely; an unusable one falls back to it.
  if (!options_.region.empty() && ParseAddress(options_.region, given)) {
    regions_.push_back(given);
  } else {
    if (!options_.region.empty()) Log::Warn(Cat("host: --region wants HOST:PORT, not ", options_.region));
    regions_ = ReadRegions(options_.packagedDir + "/settings.json");
  }
  // From here on the list has at least one region.
  if (regions_.empty()) regions_.push_back({"local", "127.0.0.1", net::kDefaultPort, ""});
  w.AddSystem(Phase::Network, [this] { net_->Poll(); });
  w.AddSystem(
      Phase::EndOfFrame, [this] { net_->Flush(); }, 100);

  physics_ = std::make_unique<PhysicsWorld>(w);
  render_ = RenderSystem::Install(w, *window_);
  render_->DrawEvery(options_.drawEvery);
  // Draws scene and interface afresh before reading back, so the picture does not depend on which
  // frames drawEvery skips.
  SetPictureSaver([this](const std::string& path, std::string& why) {
    render_->Render();
    ui_->Render(window_->width(), window_->height());
    auto pic = render_->ReadPixels();
    std::vector<uint8_t> png = pic ? pic->EncodePNG() : std::vector<uint8_t>{};
    if (png.empty()) {
      why = "the picture could not be read back";
      return false;
    }
    if (!WriteFileReplacing(path, png)) {
      why = Cat("cannot write ", path);
      return false;
    }
    return true;
  });
  AudioSystem::Options ao;
  ao.openDevice = !options_.virtualClock;  // the playtest driver mixes by hand
  audio_ = std::make_unique<AudioSystem>(ao);
  audio_->AttachTo(w);
  // The cars' own sounds (horn, gear click, air brake) mix in a group of their own.
  audio_->mixer().AddGroup("Car");
  // Heard from the driver's seat they are muffled: the cabin writes these.
  // "Volumes" is the group's rumble cut-off, a few Hz, lower inside.
  audio_->mixer().Expose("attenuation", "Car", MixerParam::VolumeDb);
  audio_->mixer().Expose("lowPassFrequency", "Car", MixerParam::LowPassHz);
  audio_->mixer().Expose("lowPassQ", "Car", MixerParam::LowPassQ);
  audio_->mixer().Expose("Volumes", "Car", MixerParam::HighPassHz);

  // Web requests (skins by code) complete in the frame's network phase.
  web_ = std::make_unique<WebClient>();
  web_->AttachTo(w);
  // Skins: kept in the data folder, fetched from the skin site that
  // settings.json names (none named: downloads are off).
  NEW_RAVIK_BodyColor::skinFolder = options_.dataDir;
  {
    std::ifstream f(std::filesystem::path(options_.packagedDir) / "settings.json");
    auto j = f ? nlohmann::json::parse(f, nullptr, false) : nlohmann::json();
    if (j.is_object() && j.contains("links") && j["links"].is_object() && j["links"].value("skinSite", "") != "")
      NEW_RAVIK_BodyColor::skinSite = j["links"].value("skinSite", "");
  }

  tweens_ = std::make_unique<Tweens>();
  tweens_->Install(w);

  input_ = std::make_unique<Input>();
  input_->Install(w);
  input_->SetScreenSize(window_->width(), window_->height());
  OnInput([this](const std::vector<InputEvent>& ev) { input_->Queue(ev); });
  ui_ = std::make_unique<UiSystem>();
  ui_->Install(w, *input_);
  w.AddSystem(
      Phase::Render, [this] { ui_->Render(window_->width(), window_->height()); }, 100);

  InstallAnimation(w);
  // Scenes are registered once the services exist, and before Load looks for the first one.
  if (options_.registerScenes) options_.registerScenes(*this);
  if (!w.scenes().Load(options_.firstScene)) return false;
  return true;
}

void GameHost::Feed(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    if (e.type == InputEvent::Quit) quit_ = true;
    // One pause for each stay in the background, however the window says it.
    if ((e.type == InputEvent::Paused || e.type == InputEvent::Resumed) && (e.type == InputEvent::Paused) != paused_) {
      // Reached only on a change: a second Paused in a row, or a Resumed while not paused, is
      // passed over.
      paused_ = e.type == InputEvent::Paused;
      Application::OnPause(paused_);
    }
    // Ignoring key repeat keeps a held F11 from flipping the mode back and forth.
    if (e.type == InputEvent::KeyDown && e.key == "f11" && !e.repeat && window_)
      window_->SetFullscreen(!window_->fullscreen());
  }
  for (auto& fn : inputSinks_) fn(events);
}

// Needs a successful Start, since the world is used unchecked. A quit request still lets the
// current frame finish.
void GameHost::Step() {
  std::vector<InputEvent> events;
  if (window_ && !window_->Poll(events)) quit_ = true;
  // Not every window system reports a size change (a fullscreen switch under
  // a bare X server does not): the canvas follows the drawable size itself.
  if (window_ && input_ && (window_->width() != input_->screenWidth() || window_->height() != input_->screenHeight())) {
    InputEvent resized;
    resized.type = InputEvent::Resized;
    resized.width = window_->width();
    resized.height = window_->height();
    events.push_back(resized);
  }
  events.insert(events.end(), injected_.begin(), injected_.end());
  // Cleared before Feed, so events a sink injects meanwhile wait for the next step instead of
  // being lost.
  injected_.clear();
  Feed(events);
  if (options_.virtualClock)
    world_->Frame(frameSeconds());
  else
    world_->Tick();
  if (world_->quitRequested()) quit_ = true;
  if (window_ && !options_.headless) {
    window_->SetTextInput(ui_->focusedField() != nullptr);
    window_->Swap();
  }
}

int GameHost::RunInteractive() {
  while (!quit_) Step();
  return 0;
}

bool GameHost::SavePicture(const std::string& path, std::string& why) {
  // Before Start has installed the saver, this reports a reason instead of calling an empty
  // function.
  if (!pictureSaver_) {
    why = "no renderer to take a picture";
    return false;
  }
  return pictureSaver_(path, why);
}

}  // namespace ravik
