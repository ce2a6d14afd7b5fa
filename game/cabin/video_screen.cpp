/*
 * Turns the panel's buttons and link field into play calls on a video player. The handlers first
 * clear autoplay through Reset, then send their link through PlayChecked, which tests its host
 * before the player gets it. The player comes from a routine begun in Start, and until one is set
 * the play calls return without effect.
 */
#include "game/cabin/video_screen.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/text.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/video/video_player.hpp"
#include "game/cabin/dashboard_buttons.hpp"
#include "game/flow/car_hub.hpp"
#include "game/modification/interior_variant.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/car_controller.hpp"

namespace ravik {

namespace {
// Takes the text between "://" and the next slash, colon, question mark or hash, or up to the end
// if none follows. A link without "://" gives an empty host.
std::string HostOf(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  const size_t start = scheme + 3;
  const size_t end = url.find_first_of("/:?#", start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool IsVideoId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}
}  // namespace

// Short links are tried first, then mobile ones; other text is returned unchanged. The id ends at
// the first '?' or '&', so "abc?t=5" gives "abc", and an id that fails the check gives an empty
// string.
std::string VideoDemoScript::NormalizeVideoUrl(const std::string& url) const {
  if (!shortHost.empty())
    if (size_t at = url.find(shortHost + "/"); at != std::string::npos) {
      std::string id = url.substr(at + shortHost.size() + 1);
      id = id.substr(0, id.find_first_of("?&"));
      if (!IsVideoId(id)) return {};
      return Cat("https://", desktopHost, "/watch?v=", id);
    }
  if (!mobileHost.empty())
    if (size_t at = url.find(mobileHost); at != std::string::npos) {
      std::string out = url;
      out.replace(at, mobileHost.size(), desktopHost);
      return out;
    }
  return url;
}

bool VideoDemoScript::Allowed(const std::string& url) const {
  if (!VideoPlayer::IsWebLink(url)) return false;
  const std::string host = HostOf(url);
  // The whole host must match, so a subdomain counts only if it is listed itself.
  for (const std::string& h : videoHosts)
    if (host == h) return true;
  return false;
}

bool VideoDemoScript::PlayChecked(VideoPlayer* on, const std::string& url, double at) {
  if (!on) return false;
  if (!Allowed(url)) {
    // At most 120 characters of a refused link reach the log.
    Log::Warn(Cat("video: ", url.empty() ? std::string("an empty link") : url.substr(0, 120),
                  " is not a link of the video hosts; not played"));
    return false;
  }
  return on->Play(url, at);
}

void VideoDemoScript::Start() {
  // The object is passed as a parameter because the coroutine keeps its parameters across the
  // wait, while a capture would be lost with the temporary lambda.
  StartRoutine([](VideoDemoScript* self) -> Routine {
    co_await Wait::Seconds(kFindAfter);
    Log::Info("Enumaerator Verdi");
    // A player that is already set wins, then the hub's, then the one of the fitted interior. A
    // failed cast yields null, so the next source is still tried.
    if (!self->player.get())
      if (Zelto_CarControllerV3* car = PlayerVehicle()) {
        if (auto* hub = car->object().GetComponent<AllCars_Player>())
          self->player = dynamic_cast<VideoPlayer*>(hub->player.get());
        if (auto* slots = car->object().GetComponent<NEW_RAVIK_Yeni_Modifiye_2>(); slots && !self->player.get())
          if (const Arac_Ic_Modifiye* v = slots->CurrentInterior())
            self->player = dynamic_cast<VideoPlayer*>(v->player.get());
      }
  }(this));
}

void VideoDemoScript::Reset() {
  // The screen shows what it is told to play, nothing resolved on the side.
  autoPlayNext = false;
}

void VideoDemoScript::PreLoadTheVideoOnly() {
  Reset();
  PlayChecked(player.get(), demoLink);
  // Preloading is a play call followed at once by a stop.
  if (VideoPlayer* p = player.get()) p->Stop();
}

void VideoDemoScript::LoadUrlForACustomPlayer() {
  Reset();
  PlayChecked(customPlayer.get() ? customPlayer.get() : player.get(), demoLink);
}

void VideoDemoScript::PlayFromUrlField() {
  Reset();
  InputField* f = urlInput.get();
  if (f) PlayChecked(player.get(), NormalizeVideoUrl(f->text()));
}

void VideoDemoScript::PlayFromUrlFieldStartingAt() {
  Reset();
  InputField* f = urlInput.get();
  if (f) PlayChecked(player.get(), f->text(), kStartAt);
}

void VideoDemoScript::PlayCustomPlaylist() {
  Reset();
  // Must follow Reset, which clears this flag.
  autoPlayNext = true;
  if (demoPlaylist.empty()) return;
  // The position moves on before playing: from 0 in a list of three, the calls play entries 1, 2
  // and 0. The empty list has already returned, which keeps the modulo from dividing by zero.
  playlistAt_ = (playlistAt_ + 1) % demoPlaylist.size();
  PlayChecked(player.get(), demoPlaylist[playlistAt_]);
}

}  // namespace ravik
