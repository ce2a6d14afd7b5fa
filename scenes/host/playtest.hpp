// The playtest driver: runs a script of lines against the real game.
//
//   Playtest pt(game, std::cout);
//   int status = pt.RunFile("tests/journeys/drive.play");   // 0 when every line held
//
// Each line is one command (see docs/playtest.md); answers are JSON objects,
// one a line. The first failing line stops the run with a message saying
// where and why.
#pragma once

#include <atomic>

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace ravik {

// What the driver needs of the running game.
class PlaytestTarget {
 public:
  struct Control {
    std::string name, text;
    float x = 0, y = 0, w = 0, h = 0;  // pixels, bottom-left origin
  };
  virtual ~PlaytestTarget() = default;
  virtual void SetPref(const std::string& key, const std::string& type, const std::string& value) = 0;
  // JSON text of the stored value, or "null".
  virtual std::string PrefJson(const std::string& key) = 0;
  virtual void BeginGame() = 0;  // after the leading setpref lines
  virtual void Step() = 0;       // one frame of the virtual clock
  virtual double FrameSeconds() const = 0;
  virtual std::string SceneName() = 0;
  virtual std::vector<Control> VisibleControls() = 0;
  // Whether any interface object of that name (a panel, a text) is on
  // screen; `text` gets its text when it has one.
  virtual bool Shown(const std::string& name, std::string& text) = 0;
  // Scrolls the control into view; nullopt with `why` when it cannot be used.
  virtual std::optional<Control> Reach(const std::string& name, std::string& why) = 0;
  virtual void PointerDown(float x, float y) = 0;
  virtual void PointerMove(float x, float y) = 0;
  virtual void PointerUp(float x, float y) = 0;
  virtual void Key(const std::string& name, bool down) = 0;
  virtual void TypeText(const std::string& text) = 0;
  // The mouse wheel over the middle of the screen; > 0 away from the user.
  virtual void Wheel(float /*notches*/) {}
  virtual bool Goto(const std::string& object, std::string& why) = 0;
  virtual std::string StateJson() = 0;  // {"scene", "money", "cars": [...]}
  virtual bool Shot(const std::string& path, std::string& why) = 0;
  virtual void Quit() = 0;
};

class Playtest {
 public:
  Playtest(PlaytestTarget& target, std::ostream& out) : t_(target), out_(out) {}
  // 0 on success; 1 when a line failed (the reason is printed); kStopped
  // when `stop` was set (by a signal handler) before the script ended.
  int RunFile(const std::string& path);
  int RunText(const std::string& text, const std::string& baseDir, const std::string& nameForErrors);
  // Checked between frames, so a stop ends even a long `until` or `wait` at once.
  void SetStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }
  static constexpr int kStopped = 143;

 private:
  struct Line {
    std::string file;
    int number = 0;
    std::string text;
    std::string baseDir;
  };
  bool Load(const std::string& path, std::vector<Line>& out, int depth, std::string& why);
  bool LoadText(const std::string& text, const std::string& baseDir, const std::string& file, std::vector<Line>& out,
                int depth, std::string& why);
  bool Run(const Line& line, std::string& why);
  bool RunFor(double seconds);
  bool Until(const std::string& what, const std::string& name, std::string& why);
  bool Expect(const std::vector<std::string>& words, const std::string& rest, std::string& why);
  void Answer(const std::string& json);

  PlaytestTarget& t_;
  std::ostream& out_;
  bool started_ = false;
  const std::atomic<bool>* stop_ = nullptr;
  bool Stopped() const { return stop_ && stop_->load(); }
  int RunLines(const std::vector<Line>& lines);
};

}  // namespace ravik
