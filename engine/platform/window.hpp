// The window and its OpenGL ES 3.0 context, over SDL2.
//
//   auto win = Window::Open({.width = 1280, .height = 720});
//   if (!win) return 1;              // the reason is in the log
//   std::vector<InputEvent> ev;
//   while (win->Poll(ev)) { ...; win->Swap(); ev.clear(); }
//
// With SDL_VIDEODRIVER=offscreen there is no X server and the window is a
// pbuffer: everything renders the same and can be read back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/events.hpp"

namespace ravik {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool hidden = false;  // no visible window (the playtest driver)
  bool vsync = true;
  std::string title = "Ravik";
};

class Window {
 public:
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  ~Window();

  int width() const;  // drawable pixels
  int height() const;
  // Gathers pending events; false once the window was asked to close.
  bool Poll(std::vector<InputEvent>& out);
  void Swap();
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void SetTextInput(bool on);
  // Seconds since the window opened, from a monotonic clock.
  static double Seconds();

 private:
  Window() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool fullscreen_ = false;
  int windowedW_ = 0, windowedH_ = 0;  // the size to go back to after full screen
};

}  // namespace ravik
