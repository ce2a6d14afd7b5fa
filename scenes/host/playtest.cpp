/*
 * Turns a script into a flat list of lines and plays them in order against a PlaytestTarget. Load
 * and LoadText splice includes in before anything runs, so a missing include fails the script
 * before the game is touched. RunLines then hands each line to Run, which queues input on the
 * target and calls Step so that a frame takes it in. Failures travel back as false with a reason
 * in `why`, and RunLines alone adds the place in the script and prints them. `started_` outlives a
 * single script, so one driver begins the game once.
 */
#include "scenes/host/playtest.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/text.hpp"

namespace ravik {
namespace {

constexpr double kUntilLimit = 180;  // game seconds an `until` may wait
constexpr int kDragFrames = 10;
// The top script is depth 0, so includes may go eight levels below it; this is also what ends a
// file that includes itself.
constexpr int kMaxIncludeDepth = 8;

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// The text after the first `n` words.
std::string RestAfter(const std::string& s, int n) {
  // Drops exactly one space after the skipped words, so further leading spaces and all inner ones
  // stay in the text: `type a  b` gives `a  b`, which rejoining the split words would lose.
  size_t i = 0;
  for (int k = 0; k < n; ++k) {
    while (i < s.size() && s[i] == ' ') ++i;
    while (i < s.size() && s[i] != ' ') ++i;
  }
  if (i < s.size() && s[i] == ' ') ++i;
  return s.substr(std::min(i, s.size()));
}

// Goes through float, so 0.1 comes out as roughly 0.1000000015; RunFor's rounding absorbs that.
// `out` is left alone on failure.
bool ParseNumber(const std::string& s, double& out) {
  float f;
  if (!ParseFloat(s, f)) return false;
  out = f;
  return true;
}

// Reads a script's value as JSON: 12 is a number, true a boolean, and "12" in quotes a string. The
// parse is told not to throw, so bad JSON comes back as a discarded value.
nlohmann::json Literal(const std::string& s) {
  auto j = nlohmann::json::parse(s, nullptr, false);
  if (j.is_discarded()) return s;  // a bare word is a string
  return j;
}

bool Compare(const nlohmann::json& have, const std::string& op, const nlohmann::json& want) {
  if (op == "!contains") return !Compare(have, "contains", want);
  if (op == "contains") {
    if (have.is_string() && want.is_string())
      return have.get<std::string>().find(want.get<std::string>()) != std::string::npos;
    if (have.is_array()) return std::find(have.begin(), have.end(), want) != have.end();
    return false;
  }
  // Both sides become double, so a stored 3 equals a written 3.0. The ordering operators exist
  // only here; for other types they yield false.
  if (have.is_number() && want.is_number()) {
    double a = have.get<double>(), b = want.get<double>();
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    return false;
  }
  // Numbers stored as text compare as text; everything else by value.
  nlohmann::json a = have, b = want;
  // A stored string "5" equals a written 5, because the number is turned into its text first. The
  // match is by characters, so "5.0" does not equal 5.
  if (a.is_string() && b.is_number()) b = b.dump();
  if (op == "==") return a == b;
  if (op == "!=") return a != b;
  return false;
}

// Walks a dotted path such as `cars.0.speed`: a number indexes an array, anything else must be a
// key of an object. Null means the path leads nowhere, which differs from a JSON null found at its
// end. The result points into `root`, which must outlive it.
const nlohmann::json* Path(const nlohmann::json& root, const std::string& path) {
  const nlohmann::json* cur = &root;
  std::string part;
  std::istringstream in(path);
  while (std::getline(in, part, '.')) {
    int idx;
    if (cur->is_array() && ParseInt(part, idx)) {
      if (idx < 0 || static_cast<size_t>(idx) >= cur->size()) return nullptr;
      cur = &(*cur)[static_cast<size_t>(idx)];
    } else if (cur->is_object() && cur->contains(part)) {
      cur = &(*cur)[part];
    } else {
      return nullptr;
    }
  }
  return cur;
}

}  // namespace

// Flushed after each answer so that a program reading the output through a pipe gets it while the
// script is still running.
void Playtest::Answer(const std::string& json) {
  out_ << json << '\n';
  out_.flush();
}

bool Playtest::LoadText(const std::string& text, const std::string& baseDir, const std::string& file,
                        std::vector<Line>& out, int depth, std::string& why) {
  std::istringstream in(text);
  std::string raw;
  int n = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the number in an error matches the one an editor
    // shows.
    ++n;
    std::string line(Trim(raw));
    if (line.empty() || line[0] == '#') continue;
    if (StartsWith(line, "include ")) {
      std::string inc(Trim(line.substr(8)));
      // Relative to the folder of the file holding the include, not the working directory; an
      // absolute path replaces the base.
      std::filesystem::path p = std::filesystem::path(baseDir) / inc;
      if (depth >= kMaxIncludeDepth) {
        why = Cat(file, ":", n, ": includes nest too deep");
        return false;
      }
      if (!Load(p.string(), out, depth + 1, why)) {
        // Each level puts its own place in front, so the message reads as a chain: a.play:3:
        // b.play:2: includes nest too deep.
        why = Cat(file, ":", n, ": ", why);
        return false;
      }
      continue;
    }
    out.push_back({file, n, line, baseDir});
  }
  return true;
}

bool Playtest::Load(const std::string& path, std::vector<Line>& out, int depth, std::string& why) {
  std::ifstream f(path);
  if (!f) {
    why = Cat("cannot read script ", path);
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  std::string base = std::filesystem::path(path).parent_path().string();
  // A bare file name has no parent folder, so its includes are looked up from the working
  // directory.
  return LoadText(ss.str(), base.empty() ? "." : base, path, out, depth, why);
}

int Playtest::RunFile(const std::string& path) {
  std::vector<Line> lines;
  std::string why;
  if (!Load(path, lines, 0, why)) {
    Answer(nlohmann::json{{"error", why}}.dump());
    return 1;
  }
  return RunLines(lines);
}

int Playtest::RunLines(const std::vector<Line>& lines) {
  std::string why;
  for (const Line& l : lines) {
    bool ok = Run(l, why);
    // Must come before the check of `ok`: Until returns false on a stop without setting `why`, and
    // RunFor returns true even when cut short.
    if (Stopped()) {
      Answer(nlohmann::json{{"error", "stopped by a signal"}, {"at", Cat(l.file, ":", l.number)}}.dump());
      return kStopped;
    }
    if (!ok) {
      Answer(nlohmann::json{{"error", why}, {"at", Cat(l.file, ":", l.number)}, {"line", l.text}}.dump());
      return 1;
    }
  }
  // A script holding nothing but setpref lines has not begun the game yet, so it begins here
  // before quitting.
  if (!started_) {
    t_.BeginGame();
    started_ = true;
  }
  t_.Quit();
  return 0;
}

int Playtest::RunText(const std::string& text, const std::string& baseDir, const std::string& name) {
  std::vector<Line> lines;
  std::string why;
  if (!LoadText(text, baseDir, name, lines, 0, why)) {
    Answer(nlohmann::json{{"error", why}}.dump());
    return 1;
  }
  return RunLines(lines);
}

bool Playtest::RunFor(double seconds) {
  // Rounds to the nearest whole frame: at 0.02 s a frame, 0.255 s is 12.75 frames and runs 13,
  // while 0.005 s runs none.
  int frames = static_cast<int>(seconds / t_.FrameSeconds() + 0.5);
  for (int i = 0; i < frames && !Stopped(); ++i) t_.Step();
  return true;
}

// Checks before stepping, so a condition that already holds costs no frame. The wait is counted in
// game time, by adding up frame lengths.
bool Playtest::Until(const std::string& what, const std::string& name, std::string& why) {
  double waited = 0;
  for (;;) {
    if (Stopped()) return false;
    if (what == "scene" && t_.SceneName() == name) return true;
    std::string ignored;
    if (what == "ui" && t_.Shown(name, ignored)) return true;
    if (waited > kUntilLimit) {
      why = Cat("waited ", static_cast<int>(kUntilLimit), " s for ", what, " ", name, "; scene is '", t_.SceneName(),
                "'");
      return false;
    }
    t_.Step();
    waited += t_.FrameSeconds();
  }
}

bool Playtest::Expect(const std::vector<std::string>& w, const std::string& text, std::string& why) {
  if (w.size() >= 3 && w[1] == "pref") {
    nlohmann::json have = nlohmann::json::parse(t_.PrefJson(w[2]), nullptr, false);
    // PrefJson answers "null" for a key with no value, which is what `missing` tests. With exactly
    // four words there is no operator, so this must come before the usage check below.
    if (w.size() == 4 && w[3] == "missing") {
      if (have.is_null()) return true;
      why = Cat("pref ", w[2], " is ", have.dump(), ", expected missing");
      return false;
    }
    if (w.size() < 5) {
      why = "expect pref KEY OP VALUE";
      return false;
    }
    nlohmann::json want = Literal(RestAfter(text, 4));
    if (Compare(have, w[3], want)) return true;
    why = Cat("pref ", w[2], " is ", have.dump(), ", expected ", w[3], " ", want.dump());
    return false;
  }
  if (w.size() >= 4 && w[1] == "ui") {
    std::string shownText;
    bool shown = t_.Shown(w[2], shownText);
    if (w[3] == "visible") {
      if (shown) return true;
      why = Cat(w[2], " is not visible");
      return false;
    }
    if (w[3] == "hidden") {
      if (!shown) return true;
      why = Cat(w[2], " is visible");
      return false;
    }
    if (w[3] == "text") {
      std::string want = RestAfter(text, 4);
      // A substring is enough: `text 50` holds for a label showing `Speed 50 km/h`.
      if (shown && shownText.find(want) != std::string::npos) return true;
      why = shown ? Cat(w[2], " shows '", shownText, "', expected '", want, "'") : Cat(w[2], " is not visible");
      return false;
    }
    why = "expect ui NAME visible|hidden|text TEXT";
    return false;
  }
  if (w.size() >= 4) {
    nlohmann::json state = nlohmann::json::parse(t_.StateJson(), nullptr, false);
    // `pref` and `ui` were taken above, so any other second word is a path into the state. A field
    // that is present but null passes this lookup and can be tested with `== null`.
    const nlohmann::json* have = Path(state, w[1]);
    if (!have) {
      why = Cat("state has no ", w[1]);
      return false;
    }
    nlohmann::json want = Literal(RestAfter(text, 3));
    if (Compare(*have, w[2], want)) return true;
    why = Cat(w[1], " is ", have->dump(), ", expected ", w[2], " ", want.dump());
    return false;
  }
  why = "expect pref KEY OP VALUE | expect ui NAME visible|hidden|text TEXT | expect PATH OP VALUE";
  return false;
}

// Runs one line. Each command checks its own word count, so a known command with the wrong number
// of words mostly falls through to the message at the end. LoadText drops blank lines, which is
// why the first word can be read unchecked.
bool Playtest::Run(const Line& line, std::string& why) {
  const std::string& text = line.text;
  std::vector<std::string> w = Words(text);
  const std::string& cmd = w[0];
  if (cmd == "setpref") {
    if (w.size() < 4 || (w[2] != "int" && w[2] != "float" && w[2] != "string")) {
      why = "setpref KEY int|float|string VALUE";
      return false;
    }
    t_.SetPref(w[1], w[2], RestAfter(text, 3));
    return true;
  }
  // The first line other than setpref begins the game, so preferences set above it are stored
  // before that. A later setpref still writes its value.
  if (!started_) {
    t_.BeginGame();
    started_ = true;
  }
  double secs = 0;
  if (cmd == "wait" && w.size() == 2 && ParseNumber(w[1], secs)) return RunFor(secs);
  if (cmd == "until" && w.size() == 3 && (w[1] == "scene" || w[1] == "ui")) return Until(w[1], w[2], why);
  if (cmd == "until" && w.size() >= 3 && w[1] == "expect") {
    // Waits until the assertion holds: for what another player does, on the wall clock.
    std::vector<std::string> rest(w.begin() + 1, w.end());
    // Drops `until` so the text lines up with `rest`; Expect counts words from `expect`. For
    // `until expect money >= 100` it skips three words and is left with 100.
    std::string restText = RestAfter(line.text, 1);
    for (double waited = 0;; waited += t_.FrameSeconds()) {
      if (Expect(rest, restText, why)) return true;
      if (waited > kUntilLimit) {
        why = Cat("waited ", static_cast<int>(kUntilLimit), " s: ", why);
        return false;
      }
      t_.Step();
    }
  }
  if ((cmd == "tap" && w.size() == 2) || (cmd == "hold" && w.size() == 3) || (cmd == "drag" && w.size() == 4)) {
    auto c = t_.Reach(w[1], why);
    if (!c) return false;
    // The middle of the rectangle Reach gives: x 100, y 40, width 60, height 20 is pressed at 130,
    // 50.
    float x = c->x + c->w / 2, y = c->y + c->h / 2;
    t_.PointerDown(x, y);
    // The press gets a frame of its own, before any movement or release, so the game sees the
    // pointer down. A hold's seconds are counted after this frame.
    t_.Step();
    if (cmd == "hold") {
      if (!ParseNumber(w[2], secs)) {
        why = "hold NAME SECONDS";
        return false;
      }
      RunFor(secs);
    } else if (cmd == "drag") {
      double dx, dy;
      if (!ParseNumber(w[2], dx) || !ParseNumber(w[3], dy)) {
        why = "drag NAME DX DY";
        return false;
      }
      // Spreads the move evenly over the frames: a DX of 100 goes to +10, +20 and so on up to
      // +100. The last move lands exactly where the pointer is then released. Positive DY is
      // upwards, since the origin is at the bottom left.
      for (int i = 1; i <= kDragFrames; ++i) {
        t_.PointerMove(x + static_cast<float>(dx) * i / kDragFrames, y + static_cast<float>(dy) * i / kDragFrames);
        t_.Step();
      }
      x += static_cast<float>(dx);
      y += static_cast<float>(dy);
    }
    t_.PointerUp(x, y);
    t_.Step();
    return true;
  }
  if (cmd == "key" && w.size() == 3 && (w[2] == "down" || w[2] == "up")) {
    // A key stays down until a matching `up` line, so `wait` lines in between hold it.
    t_.Key(w[1], w[2] == "down");
    t_.Step();
    return true;
  }
  if (cmd == "wheel" && w.size() == 2) {
    char* end = nullptr;
    float notches = std::strtof(w[1].c_str(), &end);
    // Refuses trailing characters, as in `2x`, and the words inf and nan, which strtof accepts as
    // numbers.
    if (!end || *end || !std::isfinite(notches)) {
      why = "wheel NOTCHES";
      return false;
    }
    t_.Wheel(notches);
    t_.Step();
    return true;
  }
  if (cmd == "type" && w.size() >= 2) {
    t_.TypeText(RestAfter(text, 1));
    t_.Step();
    return true;
  }
  // Runs no frame of its own; a following `wait` gives the world time to react to the move.
  if (cmd == "goto" && w.size() == 2) return t_.Goto(w[1], why);
  if (cmd == "pref" && w.size() == 2) {
    // PrefJson is already JSON text, so it goes in as it is; dumping it again would wrap it in a
    // second pair of quotes.
    Answer(Cat("{\"key\":", nlohmann::json(w[1]).dump(), ",\"value\":", t_.PrefJson(w[1]), "}"));
    return true;
  }
  if (cmd == "ui" && w.size() == 1) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& c : t_.VisibleControls())
      list.push_back({{"name", c.name}, {"text", c.text}, {"rect", {c.x, c.y, c.w, c.h}}});
    Answer(nlohmann::json{{"ui", list}}.dump());
    return true;
  }
  if (cmd == "state" && w.size() == 1) {
    Answer(t_.StateJson());
    return true;
  }
  if (cmd == "expect") return Expect(w, text, why);
  if (cmd == "shot" && w.size() == 2) {
    if (!t_.Shot(w[1], why)) return false;
    Answer(nlohmann::json{{"shot", w[1]}}.dump());
    return true;
  }
  why = Cat("unknown or malformed line '", text, "'");
  return false;
}

}  // namespace ravik
