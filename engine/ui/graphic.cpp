#include "engine/ui/graphic.hpp"

#include <cmath>

#include "engine/core/text.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_internal.hpp"

namespace ravik {

namespace {
constexpr float kAutoSizeStep = 1;  // canvas units between tried sizes
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

const std::string& Text::shown() const {
  const Localization& loc = Localization::Get();
  if (!translate || style == FontStyle::Icon) return text;  // icons go by name
  if (shownRevision_ != loc.revision() || shownFrom_ != text) {
    shown_ = loc.Translate(text, &shownTranslated_);
    shownFrom_ = text;
    shownRevision_ = loc.revision();
  }
  return shownTranslated_ ? shown_ : text;
}

Text::HAlign Text::shownAlign(size_t lines) const {
  shown();
  // One line keeps its side: its box was placed for it, and right-aligned
  // in a wide box it would run into its neighbour.
  if (lines < 2 || !translate || style == FontStyle::Icon || !shownTranslated_ || !Localization::Get().rightToLeft() ||
      hAlign == HAlign::Center)
    return hAlign;
  return hAlign == HAlign::Left ? HAlign::Right : HAlign::Left;
}

std::shared_ptr<const TextLayout> Text::Layout(float scale) const {
  Vec2 box{0};
  if (auto* rt = rectTransform()) box = rt->size();
  scale = std::max(scale, 1e-4f);
  const int revision = Localization::Get().revision();  // a new language lays every text out again
  // Cheap checks first; the text is compared last.
  if (layout_ && made_.scale == scale && made_.box == box && made_.fontSize == fontSize && made_.style == style &&
      made_.wrap == wrap && made_.autoSize == autoSize && made_.ellipsis == ellipsis && made_.minSize == minSize &&
      made_.lineSpacing == lineSpacing && made_.revision == revision && made_.text == text)
    return layout_;
  const std::string& drawn = shown();
  TextSettings s;
  s.style = style;
  s.lineSpacing = lineSpacing;
  s.maxWidth = wrap && box.x > 0 ? box.x * scale : 0;
  float size = std::max(fontSize, 1.f);
  for (;;) {
    s.pixelSize = size * scale;
    layout_ = LayoutText(drawn, s);
    if (!autoSize || size <= minSize) break;
    float k = size / layout_->pixelSize;  // units per layout pixel
    bool fits = layout_->height() * k <= box.y + 0.5f && layout_->width * k <= box.x + 0.5f;
    if (fits) break;
    size = std::max(minSize, size - kAutoSizeStep);
  }
  float limit = box.x * layout_->pixelSize / size;  // the box in layout pixels
  if (ellipsis && !wrap && box.x > 0 && layout_->width > limit + 0.5f) {
    // The longest start of the text that fits with the ellipsis after it.
    std::u32string cps = Utf8ToUtf32(drawn);
    size_t lo = 0, hi = cps.size();
    auto cut = [&](size_t n) { return LayoutText(Utf32ToUtf8(cps.substr(0, n)) + "\u2026", s); };
    while (lo < hi) {
      size_t mid = (lo + hi + 1) / 2;
      if (cut(mid)->width <= limit + 0.5f)
        lo = mid;
      else
        hi = mid - 1;
    }
    layout_ = cut(lo);
  }
  made_ = {text, revision, scale, fontSize, minSize, lineSpacing, box, style, wrap, autoSize, ellipsis};
  return layout_;
}

Vec2 Text::PreferredSize(float maxWidth) const {
  TextSettings s;
  s.style = style;
  s.lineSpacing = lineSpacing;
  s.pixelSize = fontSize;
  s.maxWidth = maxWidth;
  auto lay = LayoutText(shown(), s);
  float k = fontSize / std::max(lay->pixelSize, 1.f);
  return {lay->width * k, lay->height() * k};
}

TextPlacement PlaceText(const Text& t, const Rect& r, float scale) {
  TextPlacement p;
  p.layout = t.Layout(scale);
  const TextLayout& lay = *p.layout;
  // The size actually used (auto-size may have shrunk it) over the pixels.
  p.k = 1 / std::max(scale, 1e-4f) * (lay.pixelSize > 0 ? 1.f : 0.f);
  float h = lay.height() * p.k;
  float top = t.vAlign == Text::VAlign::Top      ? r.max.y
              : t.vAlign == Text::VAlign::Bottom ? r.min.y + h
                                                 : (r.min.y + r.max.y) * 0.5f + h * 0.5f;
  // Centre the glyphs in the line box: the line height has room above the
  // ascender that the font's own line gap leaves.
  float lead = (lay.lineHeight - lay.ascender * 1.25f) * 0.5f;
  p.firstBaseline = top - (lay.ascender + std::max(lead, 0.f)) * p.k;
  Text::HAlign align = t.shownAlign(lay.lines.size());
  float a = align == Text::HAlign::Left ? 0 : align == Text::HAlign::Center ? 0.5f : 1;
  for (const ShapedLine& l : lay.lines) p.lineX.push_back(r.min.x + (r.size().x - l.width * p.k) * a);
  return p;
}

}  // namespace ravik
