#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "content/pictures/image_codec.hpp"
#include "content/pictures/pictures.hpp"

namespace ravik::content {
namespace {

const std::map<std::string, Image>& All() {
  static const std::map<std::string, Image> all = [] {
    std::map<std::string, Image> out;
    for (const ContentFile& f : BuildPictures()) {
      std::optional<Image> img = DecodePicture(f.bytes);
      EXPECT_TRUE(img) << f.path;
      EXPECT_TRUE(out.emplace(f.path, img ? *img : Image{}).second) << "twice: " << f.path;
    }
    return out;
  }();
  return all;
}

const Image& Get(const std::string& path) {
  auto it = All().find(path);
  static const Image none;
  EXPECT_NE(it, All().end()) << path;
  return it == All().end() ? none : it->second;
}

bool Starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
int Luma(const uint8_t* p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; }

TEST(Pictures, EveryPictureDecodesAtTheSizeItsUsersExpect) {
  ASSERT_GT(All().size(), 40u);
  for (const auto& [path, img] : All()) {
    EXPECT_TRUE(Starts(path, "pictures/")) << path;
    EXPECT_TRUE(path.ends_with(".png") || path.ends_with(".jpg")) << path;
    EXPECT_GT(img.width, 0) << path;
    EXPECT_EQ(img.rgba.size(), static_cast<size_t>(img.width) * img.height * 4) << path;
    std::string name = path.substr(9, path.size() - 13);
    if (Starts(name, "body_skin_")) {
      EXPECT_TRUE(path.ends_with(".jpg")) << path;
      EXPECT_EQ(img.width, kSkinSize);
      EXPECT_EQ(img.height, kSkinSize);
    }
    if (Starts(name, "ui_button_") || name == "ui_panel") {
      EXPECT_EQ(img.width, 96) << path;
      EXPECT_GT(img.width, 2 * kUiSliceBorder) << path;
    }
  }
  for (const DialFace& d : DialFaces()) {
    const Image& img = Get("pictures/" + std::string(d.name) + ".png");
    EXPECT_EQ(img.width, kDialSize);
    EXPECT_EQ(img.height, kDialSize);
  }
  const Image& needle = Get("pictures/dial_needle.png");
  EXPECT_EQ(needle.width, kNeedleWidth);
  EXPECT_EQ(needle.height, kNeedleHeight);
  const Image& loading = Get("pictures/loading_background.jpg");
  EXPECT_EQ(loading.width, 1920);
  EXPECT_EQ(loading.height, 1080);
  for (const char* needed : {"plate_background.png", "map_player_icon.png", "map_target_icon.png",
                             "body_skin_default.jpg", "ui_slider_knob.png", "ui_progress_fill.png"}) {
    Get(std::string("pictures/") + needed);
  }
}

TEST(Pictures, NoPictureIsEmptyOrOneFlatColourExceptTheDefaultSkin) {
  for (const auto& [path, img] : All()) {
    int lo[4] = {255, 255, 255, 255}, hi[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < img.rgba.size(); ++i) {
      lo[i % 4] = std::min<int>(lo[i % 4], img.rgba[i]);
      hi[i % 4] = std::max<int>(hi[i % 4], img.rgba[i]);
    }
    EXPECT_GT(hi[3], 0) << path << " is wholly transparent";
    if (path == "pictures/body_skin_default.jpg") continue;
    int spread = 0;
    for (int c = 0; c < 4; ++c) spread = std::max(spread, hi[c] - lo[c]);
    EXPECT_GT(spread, 4) << path;
  }
}

// Cairo keeps colours premultiplied by alpha; a picture written without
// undoing that shows translucent white as grey.
TEST(Pictures, TranslucentPiecesKeepTheirTrueColour) {
  const Image& track = Get("pictures/ui_slider_track.png");
  const uint8_t* p = track.At(128, 12);
  EXPECT_NEAR(p[3], 0.18 * 255, 2);
  EXPECT_GE(p[0], 250);
  EXPECT_GE(p[1], 250);

  // The panel is dark and see-through in the middle, and clear at its rounded corners.
  const Image& panel = Get("pictures/ui_panel.png");
  const uint8_t* mid = panel.At(48, 70);
  EXPECT_GT(mid[3], 128);
  EXPECT_LT(mid[3], 240);
  EXPECT_NEAR(mid[0], (kPanelColour >> 16) & 0xff, 3);
  EXPECT_NEAR(mid[2], kPanelColour & 0xff, 3);
  EXPECT_EQ(panel.At(0, 0)[3], 0);

  const Image& primary = Get("pictures/ui_button_primary.png");
  const uint8_t* a = primary.At(48, 80);
  EXPECT_NEAR(a[0], (kAccentColour >> 16) & 0xff, 3);
  EXPECT_NEAR(a[1], (kAccentColour >> 8) & 0xff, 3);
}

TEST(Pictures, SkinDesignsMirrorOnTheTwoSidesAsTheLayoutSays) {
  // Flames lick back from the car's front: the left side's front is at u = 0,
  // the right side's at u = 1. The left side is the picture's bottom band.
  const Image& flames = Get("pictures/body_skin_flames.jpg");
  // Flame-coloured pixels in the left or right half of a region.
  auto coloured = [&](UvRect r, bool leftHalf) {
    int count = 0;
    int x0 = static_cast<int>(r.u0 * kSkinSize), x1 = static_cast<int>(r.u1 * kSkinSize);
    int mid = (x0 + x1) / 2;
    // v runs up from the bottom of the picture; rows run down from its top.
    for (int y = static_cast<int>((1 - r.v1) * kSkinSize); y < static_cast<int>((1 - r.v0) * kSkinSize); y += 2) {
      for (int x = leftHalf ? x0 : mid; x < (leftHalf ? mid : x1); x += 2) {
        const uint8_t* p = flames.At(x, y);
        count += p[2] < 150;  // flame colours have little blue; the white ground has plenty
      }
    }
    return count;
  };
  EXPECT_GT(coloured(SkinLayout::kLeftSide, true), 10 * coloured(SkinLayout::kLeftSide, false) + 100);
  EXPECT_GT(coloured(SkinLayout::kRightSide, false), 10 * coloured(SkinLayout::kRightSide, true) + 100);
  int bottomRows = 0;
  for (int y = kSkinSize * 2 / 3; y < kSkinSize; y += 2) bottomRows += flames.At(40, y)[2] < 150;
  EXPECT_GT(bottomRows, 20) << "the left side's flames belong in the picture's bottom third";
  // And the default skin is plain white, so the paint shows as it is.
  const Image& plain = Get("pictures/body_skin_default.jpg");
  EXPECT_GE(Luma(plain.At(512, 512)), 250);
}

// Each dial's table says where its scale starts and ends: the face has its end
// marks there and nothing just outside them.
TEST(Pictures, DialFacesPutTheirEndMarksWhereTheTableSays) {
  for (const DialFace& d : DialFaces()) {
    const Image& img = Get("pictures/" + std::string(d.name) + ".png");
    if (img.width == 0) continue;
    auto bright = [&](double deg) {
      double a = deg * 3.14159265 / 180, r = kDialSize / 2.0 - 26 - 8;
      int x = static_cast<int>(kDialSize / 2.0 + r * std::sin(a)),
          y = static_cast<int>(kDialSize / 2.0 - r * std::cos(a));
      return Luma(img.At(x, y)) > 100 || img.At(x, y)[0] > 200;
    };
    EXPECT_TRUE(bright(d.startDeg)) << d.name;
    EXPECT_TRUE(bright(d.startDeg + d.sweepDeg)) << d.name;
    EXPECT_FALSE(bright(d.startDeg - 8)) << d.name;
    EXPECT_FALSE(bright(d.startDeg + d.sweepDeg + 8)) << d.name;
    EXPECT_GT(d.maxValue, d.minValue);
  }
  // The needle points up: its tip is near the top, its pivot cap at kNeedlePivot from the bottom.
  const Image& needle = Get("pictures/dial_needle.png");
  EXPECT_GT(needle.At(kNeedleWidth / 2, 12)[3], 200);
  EXPECT_GT(needle.At(kNeedleWidth / 2 + 15, kNeedleHeight - kNeedlePivot)[3], 200);
  EXPECT_EQ(needle.At(2, 12)[3], 0);
}

TEST(Pictures, EveryLedLookHasItsStripAndItsDiodeMask) {
  int looks = 0;
  for (const auto& [path, img] : All()) {
    if (!Starts(path, "pictures/led_") || !path.ends_with("_anim.png")) continue;
    ++looks;
    std::string mask = path.substr(0, path.size() - 9) + "_emission.png";
    const Image& m = Get(mask);
    int lit = 0, dark = 0;
    for (size_t i = 0; i < m.rgba.size(); i += 4) {
      lit += m.rgba[i] > 200;
      dark += m.rgba[i] < 30;
    }
    EXPECT_GT(lit, 0) << mask;
    EXPECT_GT(dark, 0) << mask;
    for (size_t i = 3; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i], 255) << path;
  }
  EXPECT_GE(looks, 4);
}

// The character's fabrics repeat across a garment: their far edges must meet.
TEST(Pictures, WardrobeFabricsTileWithoutASeam) {
  int fabrics = 0;
  for (const auto& [path, img] : All()) {
    bool tiles = Starts(path, "pictures/cloth_") || Starts(path, "pictures/trousers_") ||
                 Starts(path, "pictures/shoes_") || Starts(path, "pictures/skin_tone_") ||
                 Starts(path, "pictures/interior_");
    if (!tiles) continue;
    ++fabrics;
    auto columnGap = [&](int a, int b) {
      double sum = 0;
      for (int y = 0; y < img.height; ++y) sum += std::abs(Luma(img.At(a, y)) - Luma(img.At(b, y)));
      return sum / img.height;
    };
    auto rowGap = [&](int a, int b) {
      double sum = 0;
      for (int x = 0; x < img.width; ++x) sum += std::abs(Luma(img.At(x, a)) - Luma(img.At(x, b)));
      return sum / img.width;
    };
    double inside = 0, insideRows = 0;
    for (int k = 0; k + 1 < img.width; ++k) inside = std::max(inside, columnGap(k, k + 1));
    for (int k = 0; k + 1 < img.height; ++k) insideRows = std::max(insideRows, rowGap(k, k + 1));
    EXPECT_LE(columnGap(img.width - 1, 0), inside + 1) << path;
    EXPECT_LE(rowGap(img.height - 1, 0), insideRows + 1) << path;
  }
  EXPECT_GE(fabrics, 12);
}

TEST(Pictures, EveryBuildWritesTheSameBytes) {
  std::vector<ContentFile> a = BuildPictures(), b = BuildPictures();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].bytes == b[i].bytes) << a[i].path;
}

}  // namespace
}  // namespace ravik::content
