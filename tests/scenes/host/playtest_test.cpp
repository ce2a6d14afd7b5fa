/*
 * Runs play scripts against a fake game and checks the exit code, the text written to the output
 * stream and the calls the game received. The script runner pulls the game forward through Step,
 * and the fake's frame counter decides what can be seen: a button from frame 10 and a new scene
 * from frame 100. Waits therefore take no real time, and frame counts can be compared exactly. The
 * tests cover a passing script, failing lines, included files and a stop flag raised during a
 * wait.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "scenes/host/playtest.hpp"

using namespace ravik;

namespace {

// A stand-in game: counts frames, keeps prefs, has one button.
struct FakeGame : PlaytestTarget {
  int frames = 0;
  bool began = false, quit = false;
  std::map<std::string, std::string> prefs;
  std::vector<std::string> events;
  void SetPref(const std::string& k, const std::string& type, const std::string& v) override {
    // Values are kept as JSON text: strings get quotes and other types are stored as given, so
    // PrefJson can return them unchanged.
    prefs[k] = type == "string" ? "\"" + v + "\"" : v;
  }
  std::string PrefJson(const std::string& k) override { return prefs.count(k) ? prefs[k] : "null"; }
  void BeginGame() override { began = true; }
  void Step() override { ++frames; }
  // At 0.02 s a frame, one second of script time is 50 steps.
  double FrameSeconds() const override { return 0.02; }
  std::string SceneName() override { return frames >= 100 ? "garage" : "startup"; }
  std::vector<Control> VisibleControls() override {
    if (frames < 10) return {};
    // The numbers are left, top, width and height, so the centre a tap should hit is (100 + 200 /
    // 2, 50 + 80 / 2) = (200, 90).
    return {{"Play", "Oyna", 100, 50, 200, 80}};
  }
  bool Shown(const std::string& name, std::string& text) override {
    for (auto& c : VisibleControls())
      if (c.name == name) {
        text = c.text;
        return true;
      }
    return false;
  }
  std::optional<Control> Reach(const std::string& name, std::string& why) override {
    for (auto& c : VisibleControls())
      if (c.name == name) return c;
    // The reason is passed back through the argument and must turn up in the runner's output,
    // which the failing cases below look for.
    why = "no control " + name;
    return std::nullopt;
  }
  void PointerDown(float x, float y) override {
    events.push_back("down " + std::to_string(int(x)) + "," + std::to_string(int(y)));
  }
  void PointerMove(float, float) override { events.push_back("move"); }
  void PointerUp(float, float) override { events.push_back("up"); }
  void Key(const std::string& k, bool d) override { events.push_back(k + (d ? " down" : " up")); }
  void TypeText(const std::string& t) override { events.push_back("type " + t); }
  bool Goto(const std::string&, std::string& why) override {
    why = "no map";
    return false;
  }
  std::string StateJson() override {
    // The nested array lets a script address a value by a dotted path: cars.0.speed finds 42.5,
    // while cars.3.speed has no entry.
    return R"({"scene":")" + SceneName() + R"(","money":1000,"cars":[{"model":0,"speed":42.5}]})";
  }
  bool Shot(const std::string&, std::string&) override { return true; }
  void Quit() override { quit = true; }
};

}  // namespace

TEST(Playtest, AScriptDrivesTheGameAndChecksWhatItSees) {
  FakeGame g;
  std::ostringstream out;
  Playtest pt(g, out);
  int rc = pt.RunText(R"(# opening
setpref FirstRun int 1
setpref 2PlayerName string Ali Veli
until ui Play
tap Play
hold Play 0.5
key w down
type merhaba dünya
until scene garage
expect scene == garage
expect money >= 1000
expect cars.0.speed > 40
expect pref 2PlayerName == "Ali Veli"
expect pref Nothing missing
expect ui Play text Oyna
pref FirstRun
)",
                      ".", "inline");
  EXPECT_EQ(rc, 0) << out.str();
  EXPECT_TRUE(g.began);
  EXPECT_TRUE(g.quit);
  EXPECT_EQ(g.events.front(), "down 200,90");  // centre of the control
  EXPECT_NE(std::find(g.events.begin(), g.events.end(), "type merhaba dünya"), g.events.end());
  // The 1 has no quotes because the preference was stored as an int.
  EXPECT_NE(out.str().find(R"({"key":"FirstRun","value":1})"), std::string::npos);
}

TEST(Playtest, TheFirstFailingLineStopsTheRunAndSaysWhereAndWhy) {
  struct Case {
    const char* script;
    const char* reason;
  } cases[] = {
      {"wait 1\nexpect money > 5000\nwait 1\n", "money is 1000"},
      {"tap Missing\n", "no control Missing"},
      {"expect cars.3.speed > 1\n", "state has no cars.3.speed"},
      {"fly away\n", "unknown or malformed line"},
      {"goto Stage\n", "no map"},
  };
  for (auto& c : cases) {
    // A fresh game for each case keeps frames and preferences from leaking into the next one.
    FakeGame g;
    std::ostringstream out;
    Playtest pt(g, out);
    EXPECT_EQ(pt.RunText(c.script, ".", "case"), 1) << c.script;
    EXPECT_NE(out.str().find(c.reason), std::string::npos) << out.str();
    // The script name passed to RunText comes back as the start of the reported location.
    EXPECT_NE(out.str().find("\"at\":\"case:"), std::string::npos) << out.str();
  }
}

TEST(Playtest, IncludesRunRelativeToTheirScript) {
  auto dir = std::filesystem::temp_directory_path() / "ravik_playtest_include";
  std::filesystem::create_directories(dir / "steps");
  // The temporary stream is destroyed at the end of the statement, so the file is flushed and
  // closed before the script is run.
  std::ofstream(dir / "steps" / "open.play") << "wait 1\n";
  std::ofstream(dir / "main.play") << "include steps/open.play\nexpect scene == startup\n";
  FakeGame g;
  std::ostringstream out;
  Playtest pt(g, out);
  EXPECT_EQ(pt.RunFile((dir / "main.play").string()), 0) << out.str();
  // The included wait of 1 s is 1 / 0.02 = 50 frames, which proves that the step file was found
  // beside main.play and was run; the expect line adds no frames.
  EXPECT_EQ(g.frames, 50);
  std::filesystem::remove_all(dir);
}

TEST(Playtest, AStopEndsEvenALongUntilAtOnce) {
  struct Endless : FakeGame {
    // A pointer, because a local struct cannot use the test's local flag directly; it must be set
    // before the script runs.
    std::atomic<bool>* stop = nullptr;
    void Step() override {
      if (++frames == 50) *stop = true;  // a signal arrives mid-wait
    }
    std::string SceneName() override { return "startup"; }
  } g;
  std::atomic<bool> stop{false};
  g.stop = &stop;
  std::ostringstream out;
  Playtest pt(g, out);
  pt.SetStopFlag(&stop);
  // A stop has its own return value, distinct from the 1 of a failed line, and the wait on the
  // second line must not run either.
  EXPECT_EQ(pt.RunText("until scene nowhere\nwait 100\n", ".", "stop.play"), Playtest::kStopped);
  EXPECT_EQ(g.frames, 50);  // not the 9000 frames the wait would take
  EXPECT_NE(out.str().find("stopped by a signal"), std::string::npos);
}
