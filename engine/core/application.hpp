// What the platform says of the application as a whole: it went to the
// background and came back (on a desktop: the window was minimised and
// restored), or it is quitting. The host raises these on the main thread;
// components subscribe while they live.
//
//   Application::OnPause.Connect(this, &PlayTime::OnApplicationPause);  // true: paused
//   Application::OnQuit.Connect(this, &PlayTime::OnApplicationQuit);
#pragma once

#include "engine/core/statics.hpp"

namespace ravik::Application {

inline StaticEvent<bool> OnPause;  // true when paused, false when resumed
inline StaticEvent<> OnQuit;       // before the store's last save

}  // namespace ravik::Application
