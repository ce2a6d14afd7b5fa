// The game's look, and ready-made controls in it: dark translucent panels
// with rounded corners, one accent colour, Inter, thumb-sized controls.
//
//   Object* hud = ui::MakeCanvas(world, "HUD");
//   Object* panel = ui::MakePanel(hud, "Settings");
//   ui::Rt(panel)->Place({0, 1}, {0, 1}, {40, -40}, {620, 520});
//   Button* ok = ui::MakeButton(panel, "OkButton", "Tamam");
//   ui::Rt(ok)->Place({0.5f, 0}, {0.5f, 0}, {0, 30}, {240, 88});
//
// Every function names the object it makes (the name testers use) and gives
// it a RectTransform centred in its parent; place it afterwards.
#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"

namespace ravik::theme {
inline constexpr Color kPanel{0.055f, 0.063f, 0.082f, 0.80f};  // panels over the 3D view
inline constexpr Color kControl{0.16f, 0.175f, 0.21f, 0.92f};  // buttons, tracks, fields
inline constexpr Color kAccent{1.0f, 0.58f, 0.12f, 1};         // the one accent: fills, checks, focus
inline constexpr Color kText{0.95f, 0.96f, 0.98f, 1};
inline constexpr Color kMutedText{0.62f, 0.65f, 0.70f, 1};
inline constexpr Color kPanelEdge{1, 1, 1, 0.09f};  // a faint rim that lifts panels off the view
inline constexpr float kPanelRadius = 22;           // canvas units
inline constexpr float kControlRadius = 14;
inline constexpr float kFontSize = 30;
inline constexpr float kTitleSize = 40;
inline constexpr Vec2 kButtonSize{260, 88};  // a thumb fits easily at 1080 lines
}  // namespace ravik::theme

namespace ravik::ui {

RectTransform* Rt(Object* o);
template <class C>
RectTransform* Rt(C* c) {
  return c ? Rt(&c->object()) : nullptr;
}

Object* MakeCanvas(World& world, std::string name, int sortingOrder = 0);
Object* MakeObject(Object* parent, std::string name, Vec2 size = {100, 100});
Object* MakePanel(Object* parent, std::string name, Vec2 size = {600, 400});
Image* MakeImage(Object* parent, std::string name, Color color, Vec2 size = {100, 100});
Text* MakeText(Object* parent, std::string name, std::string text, float size = theme::kFontSize,
               Text::HAlign align = Text::HAlign::Left);
// A material icon by code point, e.g. 0xE88A, or by its name, e.g. "home".
Text* MakeIcon(Object* parent, std::string name, char32_t codePoint, float size = 48);
Text* MakeIcon(Object* parent, std::string name, std::string iconName, float size = 48);
Button* MakeButton(Object* parent, std::string name, std::string label, Vec2 size = theme::kButtonSize);
Toggle* MakeToggle(Object* parent, std::string name, std::string label, bool on = false);
Slider* MakeSlider(Object* parent, std::string name, float min, float max, float value, Vec2 size = {420, 64});
InputField* MakeInputField(Object* parent, std::string name, std::string placeholder, Vec2 size = {460, 84});
// A vertical (or horizontal) list that scrolls; add rows to the returned
// view's `content` object, each with a RectTransform of fixed height.
ScrollView* MakeScrollView(Object* parent, std::string name, Vec2 size = {520, 600}, bool vertical = true);
Dropdown* MakeDropdown(Object* parent, std::string name, std::vector<std::string> options, int value = 0,
                       Vec2 size = {420, 80});
// The same with the rows as a grid of equal cells (option pictures).
ScrollView* MakeGridScrollView(Object* parent, std::string name, Vec2 size, Vec2 cellSize);
// A progress bar: a track and a horizontal fill image to set fillAmount on.
Image* MakeProgressBar(Object* parent, std::string name, Vec2 size = {600, 28});

}  // namespace ravik::ui
