#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "engine/platform/window.hpp"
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
