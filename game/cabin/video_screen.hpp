// VideoDemoScript: the control panel of the in-car screen. Its handlers are
// bound to the panel's buttons and link field; it plays onto the screen of
// the player's car (the hub's `player`), found 5 s after it starts.
//
//   panel->videoHosts = {"video.example"};        // from the game's settings
//   panel->urlInput = field;  panel->PlayFromUrlField();
//
// Only http and https links to the listed hosts are played. A short link
// ("https://<shortHost>/<id>?t=...") becomes the full watch link of its id,
// and only an id of letters, digits, '_' and '-' is accepted; a mobile
// host is read as the desktop one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class VideoPlayer;
class InputField;

class VideoDemoScript : public Component {
 public:
  static constexpr float kFindAfter = 5;  // s
  static constexpr double kStartAt = 10;  // s into the video for "starting at"

  Ref<VideoPlayer> player;
  Ref<VideoPlayer> customPlayer;  // plays a link once it is resolved
  Ref<InputField> urlInput;
  std::vector<std::string> videoHosts;             // hosts that may be played
  std::string desktopHost, mobileHost, shortHost;  // the video service's hosts
  std::string demoLink;
  std::vector<std::string> demoPlaylist;
  bool autoPlayNext = false;

  std::string NormalizeVideoUrl(const std::string& url) const;
  // An http or https link to one of `videoHosts`.
  bool Allowed(const std::string& url) const;

  void PreLoadTheVideoOnly();
  void LoadUrlForACustomPlayer();
  void PlayFromUrlField();
  void PlayFromUrlFieldStartingAt();
  void PlayCustomPlaylist();
  void Reset();

  void Start() override;

 private:
  bool PlayChecked(VideoPlayer* on, const std::string& url, double at = 0);
  size_t playlistAt_ = 0;
};

}  // namespace ravik
