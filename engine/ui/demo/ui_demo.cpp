// Shows the interface toolkit on its own: a settings-style panel with each
// control, mixed Turkish and Arabic text, icons and a progress bar.
//   ui_demo [--shot FILE.png] [--size WxH] [--bench]
// With --shot it draws a few frames, saves the picture and quits (works with
// SDL_VIDEODRIVER=offscreen).
#include <GLES3/gl3.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/window.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widgets.hpp"

using namespace ravik;

// Reads the framebuffer as last drawn, so it must run after rendering and before Swap, which may
// discard those pixels. Returns false when the file can't be opened or libpng reports an error.
static bool SavePng(const std::string& path, int w, int h) {
  // Four bytes a pixel with no row padding: 1280x720 takes 3,686,400 bytes. RGBA rows are
  // multiples of four bytes, so GL's default pack alignment adds nothing.
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handler passed above, libpng reports an error by jumping back here, so a failed
  // write below ends in this branch.
  if (setjmp(png_jmpbuf(png))) {
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // GL's first row is the bottom one and PNG's is the top one, so rows go out from h - 1 down to
  // 0; counting up would turn the picture upside down.
  for (int y = h - 1; y >= 0; --y) png_write_row(png, &px[static_cast<size_t>(y) * w * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

// Builds the demo screen under one canvas and hands the status text back through `status`.
static void Build(World& world, Text*& status) {
  Object* canvas = ui::MakeCanvas(world, "DemoCanvas");
  Object* panel = ui::MakePanel(canvas, "DemoPanel", {760, 720});
  ui::Rt(panel)->Place({0, 0.5f}, {0, 0.5f}, {60, 0}, {760, 720});

  Text* title = ui::MakeText(panel, "Title", "Ayarlar", theme::kTitleSize);
  ui::Rt(title)->Place({0, 1}, {0, 1}, {40, -30}, {500, 60});
  title->style = FontStyle::Bold;
  Text* icon = ui::MakeIcon(panel, "SettingsIcon", std::string("settings"), 52);
  ui::Rt(icon)->Place({1, 1}, {1, 1}, {-36, -34}, {52, 52});

  Text* mixed = ui::MakeText(panel, "Greeting", "Merhaba dünya — مرحبا بالعالم — İstanbul'a hoş geldin", 30);
  ui::Rt(mixed)->Place({0, 1}, {0, 1}, {40, -110}, {680, 50});
  // With wrap on, Layout would break the line at 680 units. Off, it measures the whole line and
  // steps the size down from 30, one unit at a time, until it fits 680x50 or reaches minSize, 12.
  mixed->wrap = false;
  mixed->autoSize = true;  // shrinks to the panel's width

  Text* volumeLabel = ui::MakeText(panel, "VolumeLabel", "Ses", 30);
  ui::Rt(volumeLabel)->Place({0, 1}, {0, 1}, {40, -190}, {200, 60});
  Slider* slider = ui::MakeSlider(panel, "VolumeSlider", 0, 100, 65);
  slider->wholeNumbers = true;
  ui::Rt(slider)->Place({0, 1}, {0, 1}, {250, -188}, {460, 64});

  Toggle* toggle = ui::MakeToggle(panel, "ShadowsToggle", "Gölgeler", true);
  ui::Rt(toggle)->Place({0, 1}, {0, 1}, {32, -280}, {460, 72});

  InputField* field = ui::MakeInputField(panel, "NameField", "Oyuncu adı");
  ui::Rt(field)->Place({0, 1}, {0, 1}, {40, -380}, {680, 84});
  field->SetText("Ayşe Yılmaz");

  Image* bar = ui::MakeProgressBar(panel, "LoadingBar", {680, 24});
  // The returned Image is the fill; its parent is the bar as a whole, and that is what gets
  // placed.
  ui::Rt(&bar->object().transform().parent()->object())->Place({0, 1}, {0, 1}, {40, -500}, {680, 24});
  bar->fillAmount = 0.62f;

  Button* save = ui::MakeButton(panel, "SaveButton", "Kaydet");
  ui::Rt(save)->Place({1, 0}, {1, 0}, {-40, 40}, {260, 88});
  // Return presses Save only while no text field has focus; in the name field it submits the field
  // instead.
  save->keys = {"return"};
  Button* back = ui::MakeButton(panel, "BackButton", "Geri");
  ui::Rt(back)->Place({0, 0}, {0, 0}, {40, 40}, {220, 88});

  // A dial: a ring track with a radial fill over it, bottom-right corner.
  Image* track = ui::MakeImage(canvas, "DialTrack", theme::kPanel, {220, 220});
  ui::Rt(track)->Place({1, 0}, {1, 0}, {-60, 60}, {220, 220});
  track->cornerRadius = 110;
  Image* dial = ui::MakeImage(&track->object(), "Dial", theme::kAccent, {220, 220});
  // Inset by 14 a side, the dial is 220 - 28 = 192 units wide, so a radius of 96 makes it a full
  // circle, as 110 does for the 220-unit track.
  ui::Rt(dial)->Stretch(14);
  dial->cornerRadius = 96;
  dial->ringWidth = 18;
  dial->fillMethod = Image::FillMethod::Radial360;
  dial->fillAmount = 0.7f;
  Text* speed = ui::MakeText(&track->object(), "Speed", "126", 50, Text::HAlign::Center);
  ui::Rt(speed)->Stretch(0);
  speed->style = FontStyle::Bold;

  // A second panel: a dropdown over a scrolling list of parts.
  Object* parts = ui::MakePanel(canvas, "PartsPanel", {560, 720});
  ui::Rt(parts)->Place({0.5f, 0.5f}, {0, 0.5f}, {-80, 0}, {560, 720});
  Text* partsTitle = ui::MakeText(parts, "PartsTitle", "Parçalar", theme::kTitleSize);
  ui::Rt(partsTitle)->Place({0, 1}, {0, 1}, {36, -30}, {480, 60});
  partsTitle->style = FontStyle::Bold;
  Dropdown* group = ui::MakeDropdown(parts, "PartGroup", {"Ön", "Yan", "Arka", "Cam", "Kabin"}, 0, {488, 80});
  ui::Rt(group)->Place({0, 1}, {0, 1}, {36, -110}, {488, 80});
  ScrollView* list = ui::MakeScrollView(parts, "PartList", {488, 470});
  ui::Rt(list)->Place({0, 0}, {0, 0}, {36, 36}, {488, 470});
  const char* names[] = {"Tampon", "Panjur", "Far", "Sis farı", "Ayna", "Spoiler", "Jant", "Egzoz", "Anten"};
  for (const char* n : names) {
    Button* row = ui::MakeButton(&list->content->object(), Cat("Part_", n), n, {0, 84});
    // Fetched before the icon is added: an icon is a Text too, and a later search might find that
    // one.
    Text* label = row->GetComponentInChildren<Text>();
    label->hAlign = Text::HAlign::Left;
    ui::Rt(label)->Stretch(84, 0, 20, 0);
    Text* icon = ui::MakeIcon(&row->object(), "Icon", std::string("build"), 40);
    ui::Rt(icon)->Place({0, 0.5f}, {0, 0.5f}, {24, 0}, {40, 40});
  }

  status = ui::MakeText(canvas, "Status", "", 28);
  ui::Rt(status)->Place({0.5f, 1}, {0.5f, 1}, {0, -40}, {900, 50});
  status->hAlign = Text::HAlign::Center;
  status->color = theme::kMutedText;
  // The lambda holds the pointer itself, so it doesn't depend on the caller's variable. The field
  // and slider are read at click time, so the message shows their current values.
  Text* s = status;
  save->onClick.Connect(
      [s, slider, field] { s->text = Cat("Kaydedildi: ", field->text(), ", ses ", slider->value()); });
}

// A busy screen: a scroll list of 200 labelled rows and 100 more buttons,
// then the frame's interface work and drawing timed separately.
static void BuildBusy(World& world) {
  Object* canvas = ui::MakeCanvas(world, "Bench");
  ScrollView* sv = ui::MakeScrollView(canvas, "List", {700, 1000});
  ui::Rt(sv)->Place({0, 0.5f}, {0, 0.5f}, {40, 0}, {700, 1000});
  for (int i = 0; i < 200; ++i)
    ui::MakeButton(&sv->content->object(), Cat("Row", i), Cat("Parça ", i, " — جزء"), {0, 90});
  for (int i = 0; i < 100; ++i) {
    Button* b = ui::MakeButton(canvas, Cat("B", i), Cat("Düğme ", i), {100, 60});
    // Eight columns 120 units apart, rows 70 apart: button 99 lands in column 3, row 12, at (360,
    // 840). The 110x60 size leaves gaps of 10.
    ui::Rt(b)->Place({0.5f, 0}, {0, 0}, {120.f * (i % 8), 70.f * (i / 8)}, {110, 60});
  }
}

// Each call makes its own World, Input and UiSystem, so one screen's controls don't count in the
// other's times.
static void Bench(Window& win, bool busy) {
  World world(std::make_unique<ManualClock>());
  Input input;
  input.Install(world);
  input.SetScreenSize(win.width(), win.height());
  UiSystem ui;
  ui.Install(world, input);
  Text* status = nullptr;
  if (busy)
    BuildBusy(world);
  else
    Build(world, status);
  using Clock = std::chrono::steady_clock;
  double logic = 0, draw = 0;
  constexpr int kFrames = 300;
  for (int f = 0; f < kFrames + 10; ++f) {
    InputEvent move;
    move.type = InputEvent::PointerMove;
    move.x = 300;
    // The pointer's y runs from 200 to 249 and starts over, so the timed frames include the
    // handling of a moving pointer.
    move.y = 200.f + f % 50;
    input.Queue(move);
    auto t0 = Clock::now();
    world.Frame(1 / 60.0);
    auto t1 = Clock::now();
    glClear(GL_COLOR_BUFFER_BIT);
    ui.Render(win.width(), win.height());
    // Waits until the GPU is done; without it t2 could be taken while the drawing was still
    // queued.
    glFinish();
    auto t2 = Clock::now();
    if (f >= 10) {  // the first frames fill the glyph atlas
      logic += std::chrono::duration<double, std::milli>(t1 - t0).count();
      draw += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
  }
  // 310 frames run but only the last 300 are summed, so dividing by kFrames gives the mean per
  // frame.
  std::printf("{\"screen\": \"%s\", \"ui_logic_ms\": %.3f, \"ui_draw_ms\": %.3f}\n",
              busy ? "300 controls" : "demo panel", logic / kFrames, draw / kFrames);
}

int main(int argc, char** argv) {
  std::string shot;
  int w = 1280, h = 720;
  bool bench = false;
  // An option that needs a value but comes last matches no branch and is ignored, as are unknown
  // arguments. `--size 1600x900` sets both numbers; without it they stay 1280 and 720.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--bench"))
      bench = true;
    else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc)
      shot = argv[++i];
    else if (!std::strcmp(argv[i], "--size") && i + 1 < argc)
      std::sscanf(argv[++i], "%dx%d", &w, &h);
  }
  bool headless = !shot.empty() || bench;
  auto win = Window::Open({.width = w, .height = h, .hidden = headless, .vsync = !headless, .title = "Ravik UI"});
  if (!win) return 1;
  if (bench) {
    Bench(*win, false);
    Bench(*win, true);
    return 0;
  }
  World world(std::make_unique<SteadyClock>());
  Input input;
  input.Install(world);
  input.SetScreenSize(win->width(), win->height());
  UiSystem ui;
  ui.Install(world, input);
  Tweens tweens;
  tweens.Install(world);
  Text* status = nullptr;
  Build(world, status);
  // The picture shows the text field being typed in, caret and all.
  if (!shot.empty())
    if (Object* f = world.Find("NameField")) f->GetComponent<InputField>()->Focus();
  std::vector<InputEvent> events;
  int frames = 0;
  while (win->Poll(events)) {
    input.Queue(events);
    events.clear();
    world.Tick();
    // Comes after Tick, which may have moved the focus, so text input follows in the same frame.
    win->SetTextInput(ui.focusedField() != nullptr);
    glClearColor(0.32f, 0.42f, 0.52f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.Render(win->width(), win->height());
    // `frames` counts only with --shot, since && stops early otherwise. The third frame is read
    // before Swap, while it is still in the back buffer.
    if (!shot.empty() && ++frames == 3) {
      bool ok = SavePng(shot, win->width(), win->height());
      std::printf("%s %s\n", ok ? "saved" : "could not save", shot.c_str());
      return ok ? 0 : 1;
    }
    win->Swap();
  }
  return 0;
}
