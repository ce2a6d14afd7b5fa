// Small pictures baked into the car templates (drawn with Cairo): the plate
// background, the soft contact shadow, tyre rubber, lamp glass and the dial faces.
#pragma once

#include <cstdint>
#include <vector>

namespace ravik::content {

std::vector<uint8_t> PlatePng();
std::vector<uint8_t> ShadowPng();
// The tyre's rubber: sidewalls and tread across, one tread pitch down.
std::vector<uint8_t> TyrePng();
// The glass of a lamp: a reflector bowl (`head`) or prism cells (tail lamps).
std::vector<uint8_t> LensPng(bool head);
// A gauge face: ticks and numbers from 0 to `maxValue` in `steps`.
std::vector<uint8_t> DialPng(int maxValue, int steps);
// A small gauge's face: five ticks over the top quarter from `low` on the
// left to `high` on the right, the first or the last stretch red.
std::vector<uint8_t> SmallGaugePng(const char* low, const char* high, bool redHigh);
// The radio's gear strip: "1 2 3 4 5" in five equal cells on a dark face.
std::vector<uint8_t> GearStripPng();

}  // namespace ravik::content
