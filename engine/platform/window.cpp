/*
 * Opens an SDL2 window with an OpenGL ES 3.0 context and turns SDL's event queue into InputEvent
 * records. Open is the one way to get a Window and yields either one with a live context or
 * nullptr, so the size, drawing and event methods use the handles unchecked. Poll converts mouse
 * and finger positions, which SDL measures from the top left, to drawable pixels from the bottom
 * left.
 */
#include "engine/platform/window.hpp"

#include <SDL2/SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"

namespace ravik {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  // SDL reports buttons and axes only for controllers that are open, so Poll opens each one as it
  // is added and keeps its handle here.
  std::vector<SDL_GameController*> pads;
};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes of non-ASCII key names could be.
static std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& o) {
  // The allocator, set before the context starts the software renderer's
  // threads. Large frame buffers come and go: keep freed memory instead of
  // handing it back to the system each frame (a frame of 118 ms became 47).
  // Those threads each kept an arena of their own, held and barely used:
  // two arenas in all took about 20 MB off the map's peak.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  // Blocks below 32 MiB now come from the heap; malloc would give a separately mapped block back
  // to the system on free, whatever the trim threshold says.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_ARENA_MAX, 2);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    Log::Error(Cat("window: SDL could not start video: ", SDL_GetError()));
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // Without these two hints SDL may also send a touch as a mouse event, or the reverse, and one
  // press would arrive twice under different pointer numbers.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The constructor is private, so std::make_unique cannot reach it.
  auto w = std::unique_ptr<Window>(new Window());
  w->impl_ = std::make_unique<Impl>();
  w->impl_->window =
      SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!w->impl_->window) {
    Log::Error(Cat("window: cannot open a ", o.width, "x", o.height, " window: ", SDL_GetError()));
    return nullptr;
  }
  w->impl_->gl = SDL_GL_CreateContext(w->impl_->window);
  if (!w->impl_->gl) {
    Log::Error(Cat("window: no OpenGL ES 3.0 context: ", SDL_GetError()));
    SDL_DestroyWindow(w->impl_->window);
    // Cleared because w's destructor runs on return and would otherwise destroy the window a
    // second time.
    w->impl_->window = nullptr;
    return nullptr;
  }
  // Applies to the current context, which SDL_GL_CreateContext has just set.
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  w->fullscreen_ = o.fullscreen;
  // SDL2 starts with text input on where there is no screen keyboard; this holds back Text events
  // until SetTextInput(true).
  SDL_StopTextInput();
  return w;
}

// The context goes before the window it draws to. The null checks cover a Window that Open
// abandoned halfway.
Window::~Window() {
  if (!impl_) return;
  for (auto* p : impl_->pads) SDL_GameControllerClose(p);
  if (impl_->gl) SDL_GL_DeleteContext(impl_->gl);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
}

// Can exceed the window size SDL reports on a high-DPI display, as Open allows for with
// SDL_WINDOW_ALLOW_HIGHDPI.
int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return h;
}

void Window::Swap() { SDL_GL_SwapWindow(impl_->window); }

void Window::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  // Must be read before the switch, after which SDL reports the full-screen size. A window opened
  // in full screen has nothing saved, so the sizes stay 0 and the restore below is skipped.
  if (on) SDL_GetWindowSize(impl_->window, &windowedW_, &windowedH_);
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warn(Cat("window: cannot switch fullscreen: ", SDL_GetError()));
    return;
  }
  fullscreen_ = on;
  // Without a window manager the X window may never have changed size while
  // SDL took it for the desktop's: set the windowed size again, so SDL's idea
  // of the size (and the canvas that follows it) matches the window.
  if (!on && windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(impl_->window, windowedW_, windowedH_);
}

void Window::SetTextInput(bool on) {
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

double Window::Seconds() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

// Appends to `out` without clearing it, so the caller empties it between frames. A quit request
// does not stop the loop: the rest of the queue is still delivered, with a Quit event in its
// place, and only this call returns false.
bool Window::Poll(std::vector<InputEvent>& out) {
  bool open = true;
  int winW = 0, winH = 0;
  SDL_GetWindowSize(impl_->window, &winW, &winH);
  // Mouse positions come in window units. If the window is 1280 wide and its drawable 2560, sx is
  // 2 and a mouse x of 100 becomes 200. A zero size falls back to a scale of 1.
  float sx = winW > 0 ? static_cast<float>(width()) / winW : 1.f;
  float sy = winH > 0 ? static_cast<float>(height()) / winH : 1.f;
  int drawH = height();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    InputEvent ev;
    switch (e.type) {
      case SDL_QUIT:
        ev.type = InputEvent::Quit;
        open = false;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        ev.type = e.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp;
        // Uses the key's meaning in the current layout, not its physical position.
        ev.key = Lower(SDL_GetKeyName(e.key.keysym.sym));
        ev.repeat = e.key.repeat != 0;
        break;
      case SDL_TEXTINPUT:
        ev.type = InputEvent::Text;
        ev.text = e.text.text;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // `continue` applies to the while loop, so other mouse buttons are dropped before the
        // push_back.
        if (e.button.button != SDL_BUTTON_LEFT) continue;
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown : InputEvent::PointerUp;
        ev.x = e.button.x * sx;
        // Flips the axis: with a drawable 720 high and a scale of 1, SDL's y of 700 becomes 20.
        ev.y = drawH - e.button.y * sy;
        break;
      case SDL_MOUSEMOTION:
        ev.type = InputEvent::PointerMove;
        ev.x = e.motion.x * sx;
        ev.y = drawH - e.motion.y * sy;
        break;
      case SDL_MOUSEWHEEL:
        ev.type = InputEvent::Wheel;
        ev.wheelY = static_cast<float>(e.wheel.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        ev.type = e.type == SDL_FINGERDOWN ? InputEvent::PointerDown
                  : e.type == SDL_FINGERUP ? InputEvent::PointerUp
                                           : InputEvent::PointerMove;
        ev.touch = true;
        // The mask keeps the low 16 bits, so touches number from 1 to 65536 and 0 stays the
        // mouse's. A fingerId of 4 gives pointer 5.
        ev.pointer = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
        // Finger positions are already fractions of the window, so they take the drawable size
        // directly and not sx or sy.
        ev.x = e.tfinger.x * width();
        ev.y = (1.f - e.tfinger.y) * drawH;
        break;
      case SDL_CONTROLLERDEVICEADDED: {
        // Here `which` is a device index, as SDL_GameControllerOpen expects. PadAdded is sent even
        // if opening fails.
        if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) impl_->pads.push_back(p);
        ev.type = InputEvent::PadAdded;
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED:
        ev.type = InputEvent::PadRemoved;
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::PadButtonDown : InputEvent::PadButtonUp;
        ev.key = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        break;
      case SDL_CONTROLLERAXISMOTION:
        ev.type = InputEvent::PadAxis;
        ev.key = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
        // The raw range is -32768 to 32767, so the lowest value would come out just below -1
        // without the clamp.
        ev.value = std::clamp(e.caxis.value / 32767.f, -1.f, 1.f);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          ev.type = InputEvent::Resized;
          // Asks for the drawable size, because the event itself carries window units.
          ev.width = width();
          ev.height = height();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          ev.type = InputEvent::FocusLost;
        } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
          ev.type = InputEvent::Paused;
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
          ev.type = InputEvent::Resumed;
        } else {
          continue;
        }
        break;
      default:
        continue;
    }
    out.push_back(std::move(ev));
  }
  return open;
}

}  // namespace ravik
