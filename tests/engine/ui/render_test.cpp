#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "engine/platform/window.hpp"
#include "engine/render/texture.hpp"
#include "ui_fixture.hpp"

using namespace ravik;
using ravik::testing::UiFixture;

namespace {

struct Px {
  int r, g, b;
};

Px Read(int x, int y) {
  unsigned char p[4] = {};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2]};
}

}  // namespace

// Offscreen GL: 960x540, so one canvas unit is half a pixel.
struct UiPixels : UiFixture {
  std::unique_ptr<Window> win;
  void SetUp() override {
    UiFixture::SetUp();
    win = Window::Open({.width = 960, .height = 540, .hidden = true, .vsync = false});
    ASSERT_TRUE(win);
    input.SetScreenSize(960, 540);
  }
  void Draw() {
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.Render(960, 540);
    glFinish();
  }
};

TEST_F(UiPixels, PanelsHaveRoundedCornersAndFillsCutWhereTheyShould) {
  Image* panel = ui::MakeImage(canvas, "Panel", {1, 0, 0, 1}, {400, 200});
  panel->cornerRadius = 60;
  Image* bar = ui::MakeImage(canvas, "Bar", {0, 1, 0, 1}, {400, 40});
  ui::Rt(bar)->Place({0, 0}, {0, 0}, {100, 100}, {400, 40});  // pixels 50..250 x, 50..70 y
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->fillAmount = 0.25f;
  Image* dial = ui::MakeImage(canvas, "Dial", {1, 1, 1, 1}, {200, 200});
  ui::Rt(dial)->Place({1, 1}, {1, 1}, {-100, -100}, {200, 200});  // centre at pixel (860, 440)
  dial->fillMethod = Image::FillMethod::Radial360;
  dial->fillAmount = 0.25f;  // clockwise from the bottom: the lower-left quarter
  Draw();
  Px c = Read(480, 270);
  EXPECT_GT(c.r, 250);
  EXPECT_LT(c.b, 5);
  Px corner = Read(381, 221);  // the panel's bottom-left corner pixel
  EXPECT_GT(corner.b, 250) << "corners are cut round";
  Px edge = Read(480, 222);  // bottom edge, mid-way: inside
  EXPECT_GT(edge.r, 250);
  panel->outlineWidth = 10;  // 5 pixels of rim
  panel->outlineColor = {0, 1, 0, 1};
  Draw();
  EXPECT_GT(Read(480, 223).g, 250);
  EXPECT_LT(Read(480, 223).r, 5);
  EXPECT_GT(Read(480, 230).r, 250) << "inside the rim";
  panel->outlineWidth = 0;
  panel->ringWidth = 20;  // only a band of 10 pixels stays
  Draw();
  EXPECT_GT(Read(480, 225).r, 250);
  EXPECT_LT(Read(480, 240).r, 5) << "a ring is hollow";
  EXPECT_GT(Read(480, 240).b, 250);
  EXPECT_GT(Read(70, 60).g, 250);
  EXPECT_LT(Read(150, 60).g, 5) << "past a quarter of the bar";
  EXPECT_GT(Read(840, 420).g, 250);
  EXPECT_LT(Read(880, 460).g, 5);
  EXPECT_LT(Read(880, 420).g, 5);
}

TEST_F(UiPixels, TextDrawsInsideItsRectangleAndAFadedGroupDrawsNothing) {
  Text* t = ui::MakeText(canvas, "Label", "İstanbul مرحبا", 60, Text::HAlign::Center);
  t->color = {1, 1, 1, 1};
  ui::Rt(t)->sizeDelta = {800, 100};  // pixels 280..680 x, 245..295 y
  Draw();
  int lit = 0, outside = 0;
  std::vector<unsigned char> px(960 * 540 * 4);
  glReadPixels(0, 0, 960, 540, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  for (int y = 0; y < 540; ++y)
    for (int x = 0; x < 960; ++x) {
      bool white = px[(y * 960 + x) * 4] > 128;
      bool inside = x >= 280 && x < 680 && y >= 245 && y < 295;
      if (white && inside) ++lit;
      if (white && !inside) ++outside;
    }
  EXPECT_GT(lit, 300);
  EXPECT_EQ(outside, 0);
  t->object().AddComponent<CanvasGroup>()->alpha = 0;
  Draw();
  EXPECT_LT(Read(480, 270).r, 5);
}

TEST_F(UiPixels, AWorldSpaceTagDrawsWhereTheCameraSeesItAndNotBehindIt) {
  Object* tag = world.Create("NameTag");
  auto* c = tag->AddComponent<Canvas>();
  c->renderMode = Canvas::RenderMode::WorldSpace;
  ui::Rt(tag)->sizeDelta = {200, 100};  // 2 m by 1 m at a scale of 0.01
  tag->transform().SetLocalScale(Vec3(0.01f));
  tag->transform().SetLocalPosition({0, 0, 5});
  Image* bg = ui::MakeImage(tag, "Bg", {1, 0, 0, 1});
  ui::Rt(bg)->Stretch(0);
  // Looking down +z from the origin, 90 degrees across 540 pixels of height.
  Mat4 vp = glm::perspectiveLH_NO(glm::radians(90.f), 960.f / 540.f, 0.1f, 100.f) *
            glm::lookAtLH(Vec3(0), Vec3(0, 0, 1), Vec3(0, 1, 0));
  Draw();
  EXPECT_LT(Read(480, 270).r, 5) << "no camera given: nothing drawn";
  ui.SetViewProjection(vp);
  Draw();
  EXPECT_GT(Read(480, 270).r, 250);
  // 1 m at 5 m is 54 pixels tall: the edges sit near +-54 x and +-27 y.
  EXPECT_GT(Read(480 + 50, 270 + 24).r, 250);
  EXPECT_LT(Read(480 + 60, 270).r, 5);
  EXPECT_LT(Read(480, 270 + 32).r, 5);
  tag->transform().SetLocalPosition({0, 0, -5});
  Draw();
  EXPECT_LT(Read(480, 270).r, 5) << "behind the camera";
  EXPECT_FALSE(ui.IsVisible(&bg->object())) << "world tags are not screen controls";
}

TEST_F(UiPixels, PicturesShowTheirOwnColoursSliceAtTheirBordersAndKeepTheirShape) {
  // A 9x9 frame: a 3-pixel red border around a green middle, sRGB bytes.
  auto frame = Texture::Create(9, 9, Color::Bytes(0, 200, 0));
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 9; ++j)
      if (i < 3 || j < 3 || i > 5 || j > 5) frame->SetPixel(i, j, Color::Bytes(200, 0, 0));
  frame->filter = TextureFilter::Nearest;
  frame->Apply();
  Image* sliced = ui::MakeImage(canvas, "Frame", Color::White(), {600, 300});
  ui::Rt(sliced)->Place({0, 0}, {0, 0}, {0, 0}, {600, 300});  // pixels 0..300 x, 0..150 y
  sliced->texture = frame;
  sliced->border = {3, 3, 3, 3};
  sliced->borderScale = 10;  // 30 units: 15 pixels of border
  // A 2:1 picture in a square keeps 2:1, centred.
  auto wide = Texture::Create(2, 1, Color::Bytes(128, 128, 128));
  Image* fit = ui::MakeImage(canvas, "Fit", Color::White(), {400, 400});
  ui::Rt(fit)->Place({1, 1}, {1, 1}, {0, 0}, {400, 400});  // pixels 760..960 x, 340..540 y
  fit->texture = wide;
  fit->preserveAspect = true;
  Draw();
  Px border = Read(7, 75), middle = Read(150, 75), right = Read(292, 75);
  EXPECT_NEAR(border.r, 200, 2);
  EXPECT_NEAR(middle.g, 200, 2) << "the middle stretches, the border keeps 15 pixels";
  EXPECT_NEAR(right.r, 200, 2);
  EXPECT_NEAR(Read(20, 75).g, 200, 2);
  Px grey = Read(860, 440);
  EXPECT_NEAR(grey.r, 128, 2) << "an sRGB picture shows its own bytes";
  EXPECT_NEAR(Read(860, 485).r, 128, 2);  // the fitted picture spans 390..490
  EXPECT_GT(Read(860, 495).b, 250) << "above the fitted picture: background";
}
