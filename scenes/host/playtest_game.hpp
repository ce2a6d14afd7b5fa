// The playtest driver's view of a running GameHost.
#pragma once

#include <chrono>
#include <memory>

#include "scenes/host/game_host.hpp"
#include "scenes/host/playtest.hpp"

namespace ravik {

// Owns a GameHost and exposes it through the PlaytestTarget calls: preferences are set, the game
// begun and then stepped, with pointer, key and text input in between and scene state read back.
// ok() starts out false, so a caller checks it after construction.
class PlaytestGame : public PlaytestTarget {
 public:
  explicit PlaytestGame(HostOptions options);
  bool ok() const { return ok_; }

  void SetPref(const std::string& key, const std::string& type, const std::string& value) override;
  std::string PrefJson(const std::string& key) override;
  void BeginGame() override;
  void Step() override;
  double FrameSeconds() const override { return host_.frameSeconds(); }
  std::string SceneName() override;
  std::vector<Control> VisibleControls() override;
  bool Shown(const std::string& name, std::string& text) override;
  std::optional<Control> Reach(const std::string& name, std::string& why) override;
  void PointerDown(float x, float y) override;
  void PointerMove(float x, float y) override;
  void PointerUp(float x, float y) override;
  void Key(const std::string& name, bool down) override;
  void TypeText(const std::string& text) override;
  void Wheel(float notches) override;
  bool Goto(const std::string& object, std::string& why) override;
  std::string StateJson() override;
  bool Shot(const std::string& path, std::string& why) override;
  void Quit() override;

 private:
  void Pointer(int type, float x, float y);
  // Declared first, so it is constructed before the fields below and destroyed after them.
  GameHost host_;
  bool ok_ = false;
  int64_t frames_ = 0;  // stepped since the first frame (paced runs)
  // A steady clock never jumps when the system time is changed.
  std::chrono::steady_clock::time_point started_;
};

}  // namespace ravik
