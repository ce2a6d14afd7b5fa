// VideoPlayer: plays a video link onto a texture, through libmpv loaded at
// run time (linking it costs every start a tenth of a second), decoding in
// software on the library's own threads.
//
//   auto* v = screen->AddComponent<VideoPlayer>();
//   v->Play("https://video.example/clip.mp4");   // http and https only
//   renderer->SetOverride(0).textures["_BaseMap"] = v->texture();
//
// The library reads no configuration file of its own and runs no script,
// and its link resolver is off: only what `Play` is given is opened. A link
// other than http or https is refused with a log line. Without the library
// the player logs once and stays dark. Frames arrive in Update, on the game
// thread; the texture stays valid while the player lives.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

namespace ravik {

class Texture;

class VideoPlayer : public Component {
 public:
  static constexpr int kWidth = 480, kHeight = 270;  // pixels of the picture

  VideoPlayer();
  ~VideoPlayer() override;

  // http or https, with a host; anything else is not opened.
  static bool IsWebLink(std::string_view url);
  // True when the library could be loaded (tried once).
  static bool Available();

  bool Play(const std::string& url, double startSeconds = 0);
  void Stop();
  bool playing() const { return playing_; }
  int framesShown() const { return frames_; }
  std::shared_ptr<Texture> texture() const { return texture_; }
  // Raised once the link is open and its first picture is coming.
  Event<> OnLoaded;

  void Update() override;
  void OnDestroy() override;

 private:
  struct Mpv;
  std::unique_ptr<Mpv> mpv_;
  std::shared_ptr<Texture> texture_;
  bool playing_ = false;
  int frames_ = 0;
};

}  // namespace ravik
