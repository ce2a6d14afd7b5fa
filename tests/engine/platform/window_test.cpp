/*
 * Opens a hidden 64 by 32 window, clears it with plain GL calls and reads one pixel back, so a
 * pass shows that the context is current and keeps what was drawn.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "engine/platform/window.hpp"

using namespace ravik;

// Runs with SDL_VIDEODRIVER=offscreen: a GLES 3 context without any display.
TEST(Window, OpensAGles3ContextThatDrawsAndReadsBack) {
  auto win = Window::Open({.width = 64, .height = 32, .hidden = true, .vsync = false});
  ASSERT_TRUE(win);
  EXPECT_EQ(win->width(), 64);
  EXPECT_EQ(win->height(), 32);
  glClearColor(1, 0.5f, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  unsigned char px[4] = {};
  glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  EXPECT_EQ(px[0], 255);
  EXPECT_NEAR(px[1], 128, 1);
  EXPECT_EQ(px[2], 0);
  std::vector<InputEvent> ev;
  EXPECT_TRUE(win->Poll(ev));
}
