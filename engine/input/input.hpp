// What the player is doing with keys, fingers, the wheel and a game
// controller this frame, built from the host's InputEvents.
//
//   Input input;
//   Input::Install(world, input);           // reads its queue in Phase::Input
//   input.Queue(events);                     // after Window::Poll, before Frame
//   if (input.GetKey("w")) ...               // held
//   if (input.GetKeyDown("space")) ...       // pressed this frame
//   for (const Finger& f : input.fingers()) if (f.pressed && !f.onUi) ...
//
// Real events from the window and synthetic ones from the playtest driver
// take the same path: Queue, then the next frame's Input phase. The mouse is
// finger 0 (a finger only while its button is down); touches count from 1.
// While a text field has focus (SetTextFocus), keys only type: GetKey* read
// false and key bindings of on-screen controls do not fire.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/platform/events.hpp"

namespace ravik {

class World;

struct Finger {
  int id = 0;  // 0 the mouse, touches from 1
  bool touch = false;
  Vec2 position{0};  // pixels, bottom-left origin
  Vec2 delta{0};     // moved this frame
  Vec2 pressPosition{0};
  bool down = true;       // false on the frame it lifted
  bool pressed = false;   // went down this frame
  bool released = false;  // lifted this frame
  bool onUi = false;      // went down on an interface control; the world ignores it
};

class Input {
 public:
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The input the game runs on; the last one installed.
  static Input* Current();
  // Hooks this input into the world's Input phase (order -100, before the
  // interface). Uninstall before the world goes if the input outlives it;
  // an input destroyed first is simply skipped.
  void Install(World& world);
  void Uninstall();

  void Queue(const InputEvent& e) { queue_.push_back(e); }
  void Queue(const std::vector<InputEvent>& events) { queue_.insert(queue_.end(), events.begin(), events.end()); }
  // Clears last frame's edges, then applies what was queued. The installed
  // system calls this once a frame; tests may call it directly.
  void Process(float realDelta = 0);

  // Keys by lower-case SDL name: "w", "space", "left", "return", "left shift".
  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;
  bool AnyKey(std::initializer_list<std::string_view> keys) const;
  // The same, ignoring text focus (for the focused text field itself).
  bool RawKey(std::string_view key) const { return held_.contains(std::string(key)); }
  bool RawKeyDown(std::string_view key) const { return downs_.contains(std::string(key)); }
  // Key presses of this frame in order, with auto-repeats (for text editing).
  const std::vector<std::string>& keyPresses() const { return presses_; }
  const std::string& typedText() const { return typed_; }

  // Fingers down this frame or lifted this frame, in the order they went down.
  const std::vector<Finger>& fingers() const { return fingers_; }
  std::vector<Finger>& fingers() { return fingers_; }
  const Finger* finger(int id) const;
  int touchCount() const;
  Vec2 mousePosition() const { return mouse_; }
  float wheel() const { return wheel_; }  // notches this frame, > 0 away from the user
  // Set by the interface when the wheel turned over one of its controls, so
  // the world does not zoom as well.
  bool wheelOnUi = false;

  // Game controller, buttons and axes by SDL's names ("a", "leftshoulder", "leftx").
  bool GetPadButton(std::string_view b) const { return padHeld_.contains(std::string(b)); }
  bool GetPadButtonDown(std::string_view b) const { return padDowns_.contains(std::string(b)); }
  bool GetPadButtonUp(std::string_view b) const { return padUps_.contains(std::string(b)); }
  float GetPadAxis(std::string_view axis) const;
  bool padConnected() const { return pads_ > 0; }

  // Tilt of the device, -1 (left) .. 1 (right), as an accelerometer's x. A
  // desktop has none, so keys drive it: it leans toward the held side at
  // `tiltRate` a second and back to level when none is held.
  float tilt() const { return tilt_; }
  Vec3 acceleration() const { return {tilt_, 0, -1}; }
  void SetTilt(float v) { tilt_ = Clamp(v, -1, 1); }  // a real sensor
  std::vector<std::string> tiltLeftKeys{"left", "a"};
  std::vector<std::string> tiltRightKeys{"right", "d"};
  float tiltRate = 3;  // units a second

  // Window size in pixels, from Resized events or the host.
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  void SetScreenSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

  void SetTextFocus(bool on) { textFocus_ = on; }
  bool textFocus() const { return textFocus_; }
  bool quitRequested() const { return quit_; }

  // Lets go of everything (focus lost, scene change).
  void ReleaseAll();

 private:
  void Apply(const InputEvent& e, float dt);
  Finger* FindFinger(int id);

  std::vector<InputEvent> queue_;
  std::unordered_set<std::string> held_, downs_, ups_;
  std::unordered_set<std::string> padHeld_, padDowns_, padUps_;
  std::vector<std::pair<std::string, float>> axes_;
  std::vector<std::string> presses_;
  std::string typed_;
  std::vector<Finger> fingers_;
  Vec2 mouse_{0};
  float wheel_ = 0;
  float tilt_ = 0;
  bool tiltFromKeys_ = false;
  int pads_ = 0;
  int width_ = 1280, height_ = 720;
  bool textFocus_ = false;
  bool quit_ = false;
  World* world_ = nullptr;
  int system_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ravik
