// The garage's colour pickers: a hue strip beside a saturation-value square.
// Dragging a knob on either makes the result colour, tints the preview
// images and shows the colour as hexadecimal text. The four pickers (body,
// rims, speakers, interior) and the glass tint's are this one component;
// the paint sources read `resultColor` at every poll and write it to show a
// car's stored colour. A picker never writes the store.
//
//   auto* p = pickerObject->AddComponent<NEW_RAVIK_PaintPicker>();
//   p->SetColor(Color(1, 0, 0, 1));   // knobs on pure red, text FF0000FF
//   Color c = p->resultColor;
//
// The widget's children, found by path when it is set up: "SaturationValue",
// "SaturationValue/Knob", "Hue", "Hue/Knob", "Result", "Hue/Knob/Image" and
// "HEX CODE"; the last three may be absent. The square is a bilinear blend
// of two dark greys, a light grey and the hue colour, so a picker never
// gives pure black or pure white.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/pointer.hpp"

namespace ravik {

class Texture;
class Image;
class Text;
class RectTransform;

class NEW_RAVIK_PaintPicker : public Component {
 public:
  static constexpr float kChangeEpsilon = 1e-10f;  // squared distance below which a result is unchanged
  static constexpr std::array<Color, 6> kHueColors = {Color{1, 0, 0, 1}, Color{1, 0.92156863f, 0.015686275f, 1},
                                                      Color{0, 1, 0, 1}, Color{0, 1, 1, 1},
                                                      Color{0, 0, 1, 1}, Color{1, 0, 1, 1}};
  static constexpr Color kDarkGrey{0.1f, 0.1f, 0.1f, 1}, kLightGrey{0.9f, 0.9f, 0.9f, 1};

  Color resultColor{1, 1, 1, 1};
  float alpha = 1;  // the result's alpha (the glass tint's strength)

  // The last result passed on; setting it builds the widget for a colour.
  Color color() const { return color_; }
  void SetColor(Color c) { Setup(c); }
  void Setup(Color inputColor);

  float Hue() const { return hue_; }
  float Saturation() const { return sat_; }
  float Value() const { return val_; }
  // Pointer input on the strip and the square, in their normalised
  // coordinates (0..1, clamped): what a drag on either sets.
  void DragHue(float y01);
  void DragSquare(float x01, float y01);

  void Awake() override;
  // Knobs follow their areas, which are laid out after the picker wakes.
  void LateUpdate() override { PlaceKnobs(); }

  // Eight upper-case hexadecimal digits, two each for red, green, blue and
  // alpha, each channel times 255 to the nearest integer, halves to even.
  static std::string Hex(Color c);
  // Hue in [0, 6), saturation and value in [0, 1] of a colour.
  static void ToHsv(Color c, float& h, float& s, float& v);

 private:
  void Find();
  void ApplyHue();
  void ApplySaturationValue();
  void PlaceKnobs();
  Color color_{1, 0, 0, 1};
  float hue_ = 0, sat_ = 0, val_ = 0;
  std::array<Color, 4> satval_{kDarkGrey, kDarkGrey, kLightGrey, Color{1, 0, 0, 1}};
  std::shared_ptr<Texture> hueTex_, squareTex_;
  Ref<Image> square_, hue_img_, result_, knobImage_;
  Ref<RectTransform> squareKnob_, hueKnob_;
  Ref<Text> hex_;
  bool found_ = false;
};

// Sits on the strip or the square and turns presses and drags on it into
// the picker's input.
class PaintPickerArea : public Component, public PointerHandler {
 public:
  Ref<NEW_RAVIK_PaintPicker> picker;
  bool hue = false;  // the strip; otherwise the square
  void OnPointerDown(const PointerEvent& e) override { Take(e); }
  bool HandlesDrag() const override { return true; }
  void OnDrag(const PointerEvent& e) override { Take(e); }

 private:
  void Take(const PointerEvent& e);
};

}  // namespace ravik
