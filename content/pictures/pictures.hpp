// The game's generated pictures, as the packer writes them to config.dat.
//
//   for (ContentFile& f : BuildPictures()) archive.Add(f);   // "pictures/ui_panel.png", ...
//   files.push_back({"pictures/map_city.png", DrawMapPicture(cityRoads, cityMapOptions)});
//
// Everything is drawn by our own code (Cairo), the same bytes on every build.
// PNG unless a picture is photo-like (body skins, the loading background),
// which are JPEG. Icons are not pictures: the interface draws the Material
// Icons font directly. Map pictures are drawn from each map's road data by
// whoever builds the map, through DrawMapPicture.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "content/pack/content_file.hpp"
#include "engine/core/math.hpp"

namespace ravik::content {

std::vector<ContentFile> BuildPictures();

// The interface's one accent colour, and the panel tone, as 0xRRGGBB: the
// same as the interface's own theme, so pictures and drawn controls match.
inline constexpr uint32_t kAccentColour = 0xff941f;
inline constexpr uint32_t kPanelColour = 0x0e1015;

// Nine-slice border, in pixels, of the interface pieces (ui_panel, ui_button_*):
// the corners stay as drawn and the middle stretches.
inline constexpr int kUiSliceBorder = 32;

// Where a body skin's regions lie in the car body's texture space, as the
// game samples it: u to the right, v up from the bottom of the picture (the
// game's textures keep row 0 at the bottom). Three bands, the car lying with
// its front to the left of the picture:
// - the left side (bottom band) and the right side (middle band), each as
//   seen from outside that side, u across the car's length (left side: front
//   at u = 0; right side: front at u = 1), the sill at the bottom of the band
//   and the shoulder at its top;
// - the top (top band) as seen from above, the car's left edge at the bottom
//   of the band and its right at the top: bonnet, roof and boot from the
//   front (left) to the rear (right). Where they meet depends on the model;
//   the split below is a saloon's, for designs that sit on one of them.
struct UvRect {
  float u0, v0, u1, v1;
};
struct SkinLayout {
  static constexpr UvRect kLeftSide{0.f, 0.f, 1.f, 1 / 3.f};
  static constexpr UvRect kRightSide{0.f, 1 / 3.f, 1.f, 2 / 3.f};
  static constexpr UvRect kTop{0.f, 2 / 3.f, 1.f, 1.f};
  static constexpr UvRect kBonnet{0.f, 2 / 3.f, 0.33f, 1.f};
  static constexpr UvRect kRoof{0.33f, 2 / 3.f, 0.72f, 1.f};
  static constexpr UvRect kBoot{0.72f, 2 / 3.f, 1.f, 1.f};
};
inline constexpr int kSkinSize = 1024;

// A dial face of the cabin: the value at the needle's rest and at its end,
// and where those lie, in degrees clockwise from twelve o'clock. The needle
// turns sweepDeg / (maxValue - minValue) degrees a unit, which is the dial's
// multiplier. The needle picture (dial_needle) points up from its pivot.
struct DialFace {
  std::string_view name;  // pictures/<name>.png
  float minValue, maxValue;
  float startDeg, sweepDeg;
};
std::span<const DialFace> DialFaces();
inline constexpr int kDialSize = 512;
// dial_needle.png: kNeedleWidth x kNeedleHeight, the pivot at its horizontal
// centre, kNeedlePivot pixels above its bottom edge.
inline constexpr int kNeedleWidth = 48, kNeedleHeight = 256, kNeedlePivot = 40;

// A map picture drawn from road centre lines (world x and z, metres). The
// picture covers worldMin .. worldMin + worldSize; its left edge is world x =
// worldMin.x and its bottom edge world z = worldMin.y, so the minimap's
// (p - offset) / scale * size lands on it as drawn.
struct MapPictureOptions {
  Vec2 worldMin{-500, -500};
  Vec2 worldSize{1000, 1000};
  int width = 1024, height = 1024;
  float roadWidth = 10;                   // metres, for roads without their own
  std::vector<float> roadWidths;          // per road, optional
  std::vector<bool> roadLoops;            // per road, optional: closes the road into a ring
  std::vector<std::vector<Vec2>> parks;   // filled green areas, optional
  std::vector<std::vector<Vec2>> water;   // filled blue areas, optional
  std::vector<std::vector<Vec2>> blocks;  // building footprints, a shade lighter than the ground
  uint32_t groundColour = 0x1b2129;       // 0xRRGGBB; a snow map may want it lighter
};
// PNG bytes, or nothing when the size or area is not positive. A road whose
// last point equals its first, or that roadLoops marks, is drawn as a ring.
std::vector<uint8_t> DrawMapPicture(const std::vector<std::vector<Vec2>>& roads, const MapPictureOptions& options);

}  // namespace ravik::content
