/*
 * Takes textures through JPEG, PNG and resizing and compares pixels on the far side. PNG must
 * return the same bytes, JPEG only nearby colours, and damaged input must give a null texture and
 * a log line with the file's name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"

using namespace ravik;

namespace {

std::shared_ptr<Texture> Gradient(int w, int h) {
  auto t = Texture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, Color(x / float(w - 1), y / float(h - 1), 0.5f, 1));
  return t;
}

}  // namespace

TEST(Texture, JpegRoundTripKeepsSizeOrientationAndColours) {
  auto t = Gradient(64, 40);
  std::vector<uint8_t> jpg = t->EncodeJPEG(90);
  ASSERT_GT(jpg.size(), 100u);
  auto back = Texture::FromFile(jpg, "skin.jpg");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 64);
  EXPECT_EQ(back->height(), 40);
  // Row 0 stays the bottom row: green grows upwards, red to the right.
  for (auto [x, y] : {std::pair{2, 2}, {60, 3}, {5, 36}, {32, 20}}) {
    Color a = t->GetPixel(x, y), b = back->GetPixel(x, y);
    EXPECT_NEAR(a.r, b.r, 0.05f) << x << "," << y;
    EXPECT_NEAR(a.g, b.g, 0.05f) << x << "," << y;
    EXPECT_NEAR(a.b, b.b, 0.05f) << x << "," << y;
  }
}

TEST(Texture, PngRoundTripIsExactWithAlpha) {
  auto t = Gradient(17, 9);
  t->SetPixel(3, 4, Color(1, 0, 0, 0.5f));
  auto back = Texture::FromFile(t->EncodePNG(), "picture.png");
  ASSERT_TRUE(back);
  ASSERT_EQ(back->width(), 17);
  ASSERT_EQ(back->height(), 9);
  EXPECT_EQ(back->pixels(), t->pixels());
}

TEST(Texture, BrokenPicturesGiveNothingAndSayWhichFile) {
  std::vector<std::string> lines;
  int sink = Log::AddSink([&](Log::Level, std::string_view m) { lines.emplace_back(m); });
  auto png = Gradient(8, 8)->EncodePNG();
  // Cut in the middle, so the data still starts like a PNG and only the rest is gone.
  png.resize(png.size() / 2);
  auto jpg = Gradient(8, 8)->EncodeJPEG();
  jpg.resize(20);
  std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
  EXPECT_FALSE(Texture::FromFile(png, "half.png"));
  EXPECT_FALSE(Texture::FromFile(jpg, "cut.jpg"));
  EXPECT_FALSE(Texture::FromFile(junk, "junk.bin"));
  EXPECT_FALSE(Texture::FromFile({}, "empty.png"));
  // Sixteen pixels cannot fit in 10 bytes. No name goes in, so the loop below does not look for
  // one.
  EXPECT_FALSE(Texture::FromPixels(4, 4, std::vector<uint8_t>(10)));
  // The sink holds lines by reference and has to go before lines does.
  Log::RemoveSink(sink);
  std::string all;
  for (auto& l : lines) all += l + "\n";
  for (const char* name : {"half.png", "cut.jpg", "junk.bin", "empty.png"})
    EXPECT_NE(all.find(name), std::string::npos) << name << " not named in:\n" << all;
}

TEST(Texture, ResizeScalesSmoothly) {
  auto t = Texture::Create(4, 4, Color::Black());
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x) t->SetPixel(x, y, Color::White());
  auto big = t->Resized(8, 2);
  ASSERT_EQ(big->width(), 8);
  ASSERT_EQ(big->height(), 2);
  EXPECT_LT(big->GetPixel(0, 0).r, 0.05f);
  EXPECT_GT(big->GetPixel(7, 1).r, 0.95f);
  // Column 3 is centred at 1.75 in the source, a quarter of the way from the centre of black
  // column 1 (1.5) to that of white column 2 (2.5).
  float mid = big->GetPixel(3, 0).r;  // between the halves: blended
  EXPECT_GT(mid, 0.1f);
  EXPECT_LT(mid, 0.9f);
}
