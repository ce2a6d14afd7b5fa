// What the host hands the game each frame: keys, text, pointers, touches,
// game-controller input and window changes, in one plain record.
//
//   for (const InputEvent& e : events)
//     if (e.type == InputEvent::KeyDown && e.key == "space") ...
//
// Pointer and touch positions are in window pixels with the origin at the
// bottom left. Key names are SDL's, lower case ("w", "space", "left", "return").
#pragma once

#include <string>

namespace ravik {

struct InputEvent {
  enum Type {
    KeyDown,
    KeyUp,
    Text,         // typed text, UTF-8
    PointerDown,  // mouse button or finger
    PointerMove,
    PointerUp,
    Wheel,  // wheelY > 0 away from the user
    PadButtonDown,
    PadButtonUp,
    PadAxis,  // axis value -1..1
    PadAdded,
    PadRemoved,
    Resized,
    FocusLost,
    Paused,   // the window went out of sight (minimised): the game is in the background
    Resumed,  // back in sight
    Quit,
  };
  Type type = KeyDown;
  std::string key;   // key name, pad button or axis name ("a", "leftx", "righttrigger")
  std::string text;  // Text
  int pointer = 0;   // 0 the mouse; touches count from 1
  bool touch = false;
  float x = 0, y = 0;  // pixels, bottom-left origin
  float wheelY = 0;
  float value = 0;            // PadAxis
  int width = 0, height = 0;  // Resized
  bool repeat = false;        // KeyDown from auto-repeat
};

}  // namespace ravik
