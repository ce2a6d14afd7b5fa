// What an interface draws: images (colour, picture, rounded corners, fill)
// and texts (shaped, wrapped, aligned).
//
//   auto* bg = panel->AddComponent<Image>();
//   bg->color = theme::kPanel;  bg->cornerRadius = 18;
//   auto* bar = fill->AddComponent<Image>();
//   bar->fillMethod = Image::FillMethod::Horizontal;  bar->fillAmount = 0.4f;
//   auto* label = title->AddComponent<Text>();
//   label->text = "Merhaba dünya — مرحبا بالعالم";  label->fontSize = 36;
//
// A graphic draws inside its object's RectTransform (the whole parent when
// the object has none), in hierarchy order: later siblings and children draw
// on top. Its alpha is multiplied by every CanvasGroup above it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text_layout.hpp"

namespace ravik {

class Texture;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // takes pointer hits (and so blocks what is below)

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  RectTransform* rectTransform() const;
  // Set by a control to show hover and press; multiplies `color`.
  Color tint = Color::White();
};

class Image : public Cloneable<Image, Graphic> {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  std::shared_ptr<Texture> texture;  // none: a plain colour
  Vec4 uvRect{0, 0, 1, 1};           // part of the texture shown: x, y, width, height
  float cornerRadius = 0;            // canvas units; rounds every corner, drawn smooth
  float outlineWidth = 0;            // canvas units inside the edge, in `outlineColor`
  Color outlineColor = Color::White();
  float ringWidth = 0;  // > 0: only a band this wide inside the edge (dial tracks, frames)
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0..1 of the image shown
  // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the
  // bottom, 1 from the top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;  // fit the picture inside the rectangle, centred
  // Nine-slice: the picture's borders (pixels: left, bottom, right, top)
  // keep their size, shown at `borderScale` canvas units a pixel, and the
  // middle stretches. All zero: the whole picture stretches.
  Vec4 border{0};
  float borderScale = 1;
};

class Text : public Cloneable<Text, Graphic> {
 public:
  enum class HAlign { Left, Center, Right };
  enum class VAlign { Top, Middle, Bottom };
  Text() { raycastTarget = false; }
  Text(const Text& o)
      : Cloneable(o),
        text(o.text),
        fontSize(o.fontSize),
        style(o.style),
        hAlign(o.hAlign),
        vAlign(o.vAlign),
        wrap(o.wrap),
        autoSize(o.autoSize),
        ellipsis(o.ellipsis),
        minSize(o.minSize),
        lineSpacing(o.lineSpacing),
        shadowColor(o.shadowColor),
        shadowOffset(o.shadowOffset),
        translate(o.translate) {}

  std::string text;     // UTF-8; Arabic and Latin mix freely, icons by code point (or by name in FontStyle::Icon)
  float fontSize = 32;  // canvas units (the largest size when `autoSize`)
  FontStyle style = FontStyle::Regular;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Middle;
  bool wrap = true;       // break lines at spaces to fit the width
  bool autoSize = false;  // shrink from fontSize toward minSize until it fits
  bool ellipsis = false;  // a single line too wide for the box is cut and ends in "…"
  float minSize = 12;
  float lineSpacing = 1;  // times the font's line height
  // A soft drop shadow that keeps text readable over the 3D view; its
  // alpha 0 draws none.
  Color shadowColor = Color::Clear();
  Vec2 shadowOffset{2, -2};  // canvas units
  // Shown in the player's language when the string tables know `text`
  // (see Localization::Translate). Off for what players write: names,
  // chat, plates, typed fields.
  bool translate = true;

  // What is drawn: `text`, or its translation.
  const std::string& shown() const;
  // The alignment as drawn in `lines` lines: a translated paragraph
  // mirrors left and right in a right-to-left language.
  HAlign shownAlign(size_t lines) const;

  // The shaped text as drawn at this screen scale (screen pixels per unit);
  // cached, so calling it every frame costs a comparison.
  std::shared_ptr<const TextLayout> Layout(float scale) const;
  // Width and height in canvas units that the text needs without wrapping
  // (or wrapped at `maxWidth` units when > 0).
  Vec2 PreferredSize(float maxWidth = 0) const;

 private:
  // What the cached layout was made from; compared field by field, since
  // texts are laid out every frame.
  struct Made {
    std::string text;
    int revision = -1;
    float scale = 0, fontSize = 0, minSize = 0, lineSpacing = 0;
    Vec2 box{0};
    FontStyle style = FontStyle::Regular;
    bool wrap = false, autoSize = false, ellipsis = false;
  };
  mutable std::shared_ptr<const TextLayout> layout_;
  mutable Made made_;
  // The last translation: of which text, under which table revision.
  mutable std::string shownFrom_, shown_;
  mutable int shownRevision_ = -1;
  mutable bool shownTranslated_ = false;
};

}  // namespace ravik
