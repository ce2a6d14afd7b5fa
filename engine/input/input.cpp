/*
 * Turns the host's queued events into a per-frame picture of keys, fingers, wheel, tilt and
 * controller that the query methods read. Install registers a system that runs Process in each
 * Input phase. Process wipes whatever lasts a single frame, takes the queue, hands its events in
 * order to Apply, and then works out tilt from the held keys. The held sets carry over between
 * frames, while the down and up sets describe the latest Process call.
 */
#include "engine/input/input.hpp"

#include <algorithm>

#include "engine/core/world.hpp"

namespace ravik {

namespace {
Input* gCurrent = nullptr;
}

Input::Input() {
  // The first input constructed becomes current, and a later Install on another one takes over.
  if (!gCurrent) gCurrent = this;
}

Input::~Input() {
  *alive_ = false;
  if (gCurrent == this) gCurrent = nullptr;
}

Input* Input::Current() { return gCurrent; }

void Input::Install(World& world) {
  // Two registered systems would run Process twice a frame, and the second run would wipe the
  // edges found by the first.
  Uninstall();
  world_ = &world;
  gCurrent = this;
  // The world may call the system after this input is destroyed, so the flag is tested before
  // `this` is touched.
  std::weak_ptr<bool> alive = alive_;
  system_ = world.AddSystem(
      Phase::Input,
      [this, alive, &world] {
        // Unscaled time keeps key tilt moving while the game's time scale is 0.
        if (auto a = alive.lock(); a && *a) Process(world.time().unscaledDeltaTime);
      },
      -100);
}

void Input::Uninstall() {
  if (world_ && system_) world_->RemoveSystem(system_);
  world_ = nullptr;
  system_ = 0;
}

bool Input::GetKey(std::string_view key) const { return !textFocus_ && held_.contains(std::string(key)); }
bool Input::GetKeyDown(std::string_view key) const { return !textFocus_ && downs_.contains(std::string(key)); }
bool Input::GetKeyUp(std::string_view key) const { return ups_.contains(std::string(key)); }

bool Input::AnyKey(std::initializer_list<std::string_view> keys) const {
  for (auto k : keys)
    if (GetKey(k)) return true;
  return false;
}

const Finger* Input::finger(int id) const {
  for (const Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

// Skips lifted entries, because a finger that lifted and pressed again within one frame leaves two
// entries with the same id.
Finger* Input::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id && f.down) return &f;
  return nullptr;
}

int Input::touchCount() const {
  int n = 0;
  for (const Finger& f : fingers_)
    if (f.touch && f.down) ++n;
  return n;
}

float Input::GetPadAxis(std::string_view axis) const {
  for (auto& [name, v] : axes_)
    if (name == axis) return v;
  return 0;
}

void Input::ReleaseAll() {
  for (const std::string& k : held_) ups_.insert(k);
  held_.clear();
  for (const std::string& b : padHeld_) padUps_.insert(b);
  padHeld_.clear();
  for (Finger& f : fingers_)
    if (f.down) {
      f.down = false;
      f.released = true;
    }
  axes_.clear();
}

void Input::Process(float realDelta) {
  // Lifted fingers lived one frame; edges last one frame.
  std::erase_if(fingers_, [](const Finger& f) { return !f.down; });
  // Fingers still down carry over, losing just their press edge and movement.
  for (Finger& f : fingers_) {
    f.pressed = false;
    f.delta = Vec2(0);
  }
  downs_.clear();
  ups_.clear();
  padDowns_.clear();
  padUps_.clear();
  presses_.clear();
  typed_.clear();
  wheel_ = 0;
  wheelOnUi = false;

  std::vector<InputEvent> events;
  events.swap(queue_);
  for (const InputEvent& e : events) Apply(e, realDelta);

  // Tilt from keys, unless a sensor set it (then no key is held).
  bool left = false, right = false;
  if (!textFocus_) {
    for (auto& k : tiltLeftKeys) left = left || held_.contains(k);
    for (auto& k : tiltRightKeys) right = right || held_.contains(k);
  }
  if (left || right) {
    // Left alone gives 0 - 1 = -1, and both sides together give 0. At the default rate of 3, a
    // frame of 0.1 s moves the tilt by 0.3.
    float target = (right ? 1.f : 0.f) - (left ? 1.f : 0.f);
    tilt_ = MoveTowards(tilt_, target, tiltRate * realDelta);
  } else if (tiltFromKeys_) {
    // Levelling happens only after keys drove the tilt, so a value from SetTilt stays put.
    tilt_ = MoveTowards(tilt_, 0, tiltRate * realDelta);
    if (tilt_ == 0) tiltFromKeys_ = false;
  }
  if (left || right) tiltFromKeys_ = true;
}

void Input::Apply(const InputEvent& e, float) {
  switch (e.type) {
    case InputEvent::KeyDown:
      presses_.push_back(e.key);
      if (e.repeat && held_.contains(e.key)) break;
      // A repeat for a key that is not held, as after ReleaseAll, gets here and counts as a new
      // press.
      if (held_.insert(e.key).second) downs_.insert(e.key);
      break;
    case InputEvent::KeyUp:
      // A press and release in one batch leave the key in both downs_ and ups_ but not in held_,
      // so quick taps are still seen.
      if (held_.erase(e.key)) ups_.insert(e.key);
      break;
    case InputEvent::Text:
      typed_ += e.text;
      break;
    case InputEvent::PointerDown: {
      if (!e.touch) mouse_ = {e.x, e.y};
      if (Finger* old = FindFinger(e.pointer)) {  // a lost up: lift it first
        old->down = false;
        old->released = true;
      }
      Finger f;
      f.id = e.pointer;
      f.touch = e.touch;
      f.position = f.pressPosition = {e.x, e.y};
      f.pressed = true;
      fingers_.push_back(f);
      break;
    }
    case InputEvent::PointerMove: {
      if (!e.touch) mouse_ = {e.x, e.y};
      if (Finger* f = FindFinger(e.pointer)) {
        Vec2 p{e.x, e.y};
        // Movement adds up: x going 10, 14, 20 in one frame gives a delta of 4 + 6 = 10.
        f->delta += p - f->position;
        f->position = p;
      }
      break;
    }
    case InputEvent::PointerUp: {
      if (!e.touch) mouse_ = {e.x, e.y};
      if (Finger* f = FindFinger(e.pointer)) {
        Vec2 p{e.x, e.y};
        f->delta += p - f->position;
        f->position = p;
        // The entry stays listed until the next Process, so readers can see the release.
        f->down = false;
        f->released = true;
      }
      break;
    }
    case InputEvent::Wheel:
      wheel_ += e.wheelY;
      break;
    case InputEvent::PadButtonDown:
      if (padHeld_.insert(e.key).second) padDowns_.insert(e.key);
      break;
    case InputEvent::PadButtonUp:
      if (padHeld_.erase(e.key)) padUps_.insert(e.key);
      break;
    case InputEvent::PadAxis: {
      auto it = std::find_if(axes_.begin(), axes_.end(), [&](auto& a) { return a.first == e.key; });
      if (it == axes_.end())
        axes_.emplace_back(e.key, e.value);
      else
        it->second = e.value;
      break;
    }
    case InputEvent::PadAdded:
      ++pads_;
      break;
    case InputEvent::PadRemoved:
      pads_ = std::max(0, pads_ - 1);
      for (const std::string& b : padHeld_) padUps_.insert(b);
      padHeld_.clear();
      axes_.clear();
      break;
    case InputEvent::Resized:
      // A size with a zero side is ignored and the last usable one remains.
      if (e.width > 0 && e.height > 0) SetScreenSize(e.width, e.height);
      break;
    case InputEvent::FocusLost:
    case InputEvent::Paused:
      // Key-up events may not arrive while the window is unfocused, which would leave keys stuck
      // down.
      ReleaseAll();
      break;
    case InputEvent::Resumed:
      break;
    case InputEvent::Quit:
      quit_ = true;
      break;
  }
}

}  // namespace ravik
