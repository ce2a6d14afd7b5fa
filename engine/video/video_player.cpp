/*
 * Plays a web video without sound into a texture, through a libmpv that is loaded at run time, so
 * the program also starts where it is not installed. Play checks the link, builds the player the
 * first time and asks it to load the link. Update then takes the library's events and, when a new
 * picture is ready, renders it in software and copies it into the texture. Pictures arrive only
 * through Update, so it has to be called regularly. Library calls go through one table of function
 * pointers shared by all players.
 */
#include "engine/video/video_player.hpp"

#include <dlfcn.h>

#include <cstdint>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/render/texture.hpp"

namespace ravik {

namespace {

// The few entry points of the library's C interface that the player uses.
struct MpvRenderParam {
  int type;
  void* data;
};
// The library hands out pointers to this struct, so the field order and types must match its C
// declaration. An event stays valid only until the next wait_event on the same handle.
struct MpvEvent {
  int event_id;
  int error;
  uint64_t reply_userdata;
  void* data;
};
constexpr int kParamApiType = 1, kParamBlock = 12, kParamSwSize = 17, kParamSwFormat = 18, kParamSwStride = 19,
              kParamSwPointer = 20;
constexpr int kEventShutdown = 1, kEventEndFile = 7, kEventFileLoaded = 8;
constexpr uint64_t kUpdateFrame = 1;

// TheApi sets `lib` last, so ok() being true means that every pointer here is filled in.
struct Api {
  void* lib = nullptr;
  void* (*create)() = nullptr;
  int (*initialize)(void*) = nullptr;
  int (*set_option_string)(void*, const char*, const char*) = nullptr;
  int (*command)(void*, const char**) = nullptr;
  MpvEvent* (*wait_event)(void*, double) = nullptr;
  void (*terminate_destroy)(void*) = nullptr;
  int (*render_context_create)(void**, void*, MpvRenderParam*) = nullptr;
  uint64_t (*render_context_update)(void*) = nullptr;
  int (*render_context_render)(void*, MpvRenderParam*) = nullptr;
  void (*render_context_free)(void*) = nullptr;
  bool ok() const { return lib != nullptr; }
};

const Api& TheApi() {
  // A static local is initialised once, so a failed load is remembered too: the library is not
  // searched for again and the warning appears once.
  static Api api = [] {
    Api a;
    void* lib = dlopen("libmpv.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) lib = dlopen("libmpv.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      Log::Warn("video: libmpv is not installed; the screen stays dark");
      return a;
    }
    bool all = true;
    auto sym = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      all = all && fn;
    };
    sym(a.create, "mpv_create");
    sym(a.initialize, "mpv_initialize");
    sym(a.set_option_string, "mpv_set_option_string");
    sym(a.command, "mpv_command");
    sym(a.wait_event, "mpv_wait_event");
    sym(a.terminate_destroy, "mpv_terminate_destroy");
    sym(a.render_context_create, "mpv_render_context_create");
    sym(a.render_context_update, "mpv_render_context_update");
    sym(a.render_context_render, "mpv_render_context_render");
    sym(a.render_context_free, "mpv_render_context_free");
    if (!all) {
      Log::Warn("video: libmpv lacks its render interface; the screen stays dark");
      // Closing the library leaves the pointers already found in `a` dangling, so an empty table
      // is returned instead.
      dlclose(lib);
      return Api{};
    }
    a.lib = lib;
    return a;
  }();
  return api;
}
}  // namespace

struct VideoPlayer::Mpv {
  void* handle = nullptr;
  void* render = nullptr;
  std::vector<uint8_t> frame;  // rgb0 rows
  // The render context must be freed before the handle it was made from. Either may still be null
  // when Play gives up halfway through the setup.
  ~Mpv() {
    const Api& api = TheApi();
    if (render) api.render_context_free(render);
    if (handle) api.terminate_destroy(handle);
  }
};

VideoPlayer::VideoPlayer() { texture_ = Texture::Create(kWidth, kHeight, Color(0, 0, 0, 1)); }
// Defaulted here because destroying the player needs the full definition of Mpv above.
VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::IsWebLink(std::string_view url) {
  auto after = [&](std::string_view scheme) {
    return url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0 ? url.substr(scheme.size())
                                                                                    : std::string_view();
  };
  std::string_view rest = after("https://");
  if (rest.empty()) rest = after("http://");
  // A host must follow, and nothing that a shell or the library would read as more than a link.
  if (rest.empty() || rest.front() == '/') return false;
  // Refuses spaces and control characters anywhere in the link. The cast matters where char is
  // signed: UTF-8 bytes above 127 would otherwise be negative and be refused as well.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == '\\' || c == '"') return false;
  return true;
}

bool VideoPlayer::Available() { return TheApi().ok(); }

bool VideoPlayer::Play(const std::string& url, double startSeconds) {
  if (!IsWebLink(url)) {
    Log::Warn(Cat("video: not an http or https link, not opened: ", url.substr(0, 120)));
    return false;
  }
  const Api& api = TheApi();
  if (!api.ok()) return false;
  // Later calls reuse the player and only replace the file. `mpv_` is set after every step has
  // worked, so a failure drops the half-built player and the next call starts afresh.
  if (!mpv_) {
    auto m = std::make_unique<Mpv>();
    m->handle = api.create();
    if (!m->handle) return false;
    // Nothing of the library's own: no config file, no scripts, no link resolver.
    for (auto [k, v] :
         {std::pair{"config", "no"}, std::pair{"load-scripts", "no"}, std::pair{"ytdl", "no"}, std::pair{"osc", "no"},
          std::pair{"terminal", "no"}, std::pair{"input-default-bindings", "no"}, std::pair{"vo", "libmpv"},
          std::pair{"ao", "null"}, std::pair{"loop-file", "inf"}, std::pair{"hwdec", "no"}})
      api.set_option_string(m->handle, k, v);
    // The options above have to be set before this call; the render context made below depends on
    // vo being libmpv.
    if (api.initialize(m->handle) < 0) {
      Log::Warn("video: the player did not start");
      return false;
    }
    // The parameter takes a non-const void*, hence a local array and not a string literal.
    char sw[] = "sw";
    MpvRenderParam params[] = {{kParamApiType, sw}, {0, nullptr}};
    if (api.render_context_create(&m->render, m->handle, params) < 0) {
      Log::Warn("video: no software picture");
      return false;
    }
    mpv_ = std::move(m);
  }
  const std::string start = Cat("start=", startSeconds);
  // The library reads words up to the first null, so a start of zero or less sends just the first
  // three.
  const char* cmd[] = {"loadfile", url.c_str(), "replace", startSeconds > 0 ? start.c_str() : nullptr, nullptr};
  if (startSeconds <= 0) cmd[3] = nullptr;
  if (api.command(mpv_->handle, cmd) < 0) {
    Log::Warn(Cat("video: could not open ", url.substr(0, 120)));
    return false;
  }
  // Loading goes on in the background, so this means that the request was accepted, not that a
  // picture exists yet.
  playing_ = true;
  return true;
}

// Ends the file but keeps the player, so the next Play skips the setup.
void VideoPlayer::Stop() {
  if (!mpv_) return;
  const char* cmd[] = {"stop", nullptr};
  TheApi().command(mpv_->handle, cmd);
  playing_ = false;
}

void VideoPlayer::Update() {
  if (!mpv_) return;
  const Api& api = TheApi();
  // Empties the event queue without waiting: the timeout is 0, and event id 0 means that nothing
  // is left.
  for (;;) {
    MpvEvent* e = api.wait_event(mpv_->handle, 0);
    if (!e || e->event_id == 0) break;
    if (e->event_id == kEventFileLoaded) OnLoaded();
    if (e->event_id == kEventShutdown) playing_ = false;
    if (e->event_id == kEventEndFile && e->error < 0) Log::Warn("video: the link could not be played");
  }
  // Without a new picture the copy is skipped and the texture keeps what it has.
  if (!(api.render_context_update(mpv_->render) & kUpdateFrame)) return;
  int size[2] = {kWidth, kHeight};
  // Must be a size_t, since the library reads the stride through a pointer to that type.
  size_t stride = static_cast<size_t>(kWidth) * 4;
  char format[] = "rgb0";
  int block = 0;  // never wait for the frame's due time on the game thread
  mpv_->frame.resize(stride * kHeight);
  MpvRenderParam params[] = {{kParamSwSize, size},      {kParamSwFormat, format},
                             {kParamSwStride, &stride}, {kParamSwPointer, mpv_->frame.data()},
                             {kParamBlock, &block},     {0, nullptr}};
  // A failed render leaves the texture and the frame count as they were.
  if (api.render_context_render(mpv_->render, params) < 0) return;
  // Texture rows run up from the bottom; the picture's run down.
  std::vector<uint8_t>& px = texture_->EditPixels();
  px.resize(static_cast<size_t>(kWidth) * kHeight * 4);
  for (int y = 0; y < kHeight; ++y) {
    const uint8_t* src = mpv_->frame.data() + static_cast<size_t>(y) * stride;
    // Picture row 0 goes to texture row kHeight - 1, and the last picture row to row 0.
    uint8_t* dst = px.data() + static_cast<size_t>(kHeight - 1 - y) * stride;
    for (int x = 0; x < kWidth; ++x) {
      dst[4 * x] = src[4 * x];
      dst[4 * x + 1] = src[4 * x + 1];
      dst[4 * x + 2] = src[4 * x + 2];
      // The fourth byte of rgb0 is padding, not alpha, so opacity is written here.
      dst[4 * x + 3] = 255;
    }
  }
  texture_->Apply();
  // Counts pictures that reached the texture, not calls to Update.
  ++frames_;
}

// Frees the library's objects now instead of in the destructor. Stop and Update do nothing
// afterwards, as they check `mpv_` first.
void VideoPlayer::OnDestroy() { mpv_.reset(); }

}  // namespace ravik
