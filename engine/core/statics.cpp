/*
 * Keeps two lists of callbacks, resets and event clears, and runs each in the order of
 * registration. A callback must not register another, since that could move the list being walked.
 */
#include "engine/core/statics.hpp"

#include <vector>

namespace ravik::Statics {
namespace {
struct Lists {
  std::vector<std::pair<std::string, std::function<void()>>> resets;
  std::vector<std::function<void()>> events;
};
// Built on first use, because registrations come from static initialisers whose order across files
// is not fixed.
Lists& L() {
  static Lists l;
  return l;
}
}  // namespace

int Register(std::string name, std::function<void()> reset) {
  L().resets.emplace_back(std::move(name), std::move(reset));
  return static_cast<int>(L().resets.size());
}

int RegisterEvent(std::function<void()> clear) {
  L().events.push_back(std::move(clear));
  return static_cast<int>(L().events.size());
}

void ClearStaticEvents() {
  for (auto& e : L().events) e();
}

void ResetAll() {
  for (auto& [name, fn] : L().resets) fn();
  ClearStaticEvents();
}

}  // namespace ravik::Statics
