/*
 * Turns hue, saturation and value into a colour by blending four corner colours, and draws the
 * same blend as a small filtered texture. Setup splits a given colour into the three numbers;
 * drags set them directly through PaintPickerArea. ApplyHue must run before ApplySaturationValue,
 * which reads the hue corner it writes, and PlaceKnobs then moves the knobs to match. The numbers
 * are the state and resultColor is derived from them.
 */
#include "game/modification/color_picker.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ravik {
namespace {

Color FromVec(Vec4 v) { return {v.x, v.y, v.z, v.w}; }

template <class T>
T* Child(Object& o, std::string_view path) {
  Transform* t = o.transform().Find(path);
  return t ? t->object().GetComponent<T>() : nullptr;
}

}  // namespace

// Starts from whatever resultColor holds at this moment. The default white has saturation 0 and
// value 1, so it comes out as the 0.9 light grey.
void NEW_RAVIK_PaintPicker::Awake() { Setup(resultColor); }

void NEW_RAVIK_PaintPicker::ToHsv(Color c, float& h, float& s, float& v) {
  float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  float d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  h = 0;
  if (d <= 0) return;  // grey and black: hue 0
  // Adding 6 keeps reds that lean to blue positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5, while (1,
  // 0.5, 0) gives 6.5, which wraps to 0.5.
  if (mx == c.r)
    h = std::fmod((c.g - c.b) / d + 6, 6.f);
  else if (mx == c.g)
    h = (c.b - c.r) / d + 2;
  else
    h = (c.r - c.g) / d + 4;
  if (h >= 6) h -= 6;
}

std::string NEW_RAVIK_PaintPicker::Hex(Color c) {
  auto byte = [](float f) {
    float x = f * 255.f;                                                 // single precision, as the channel is stored
    return static_cast<int>(std::clamp(std::nearbyint(x), 0.f, 255.f));  // halves to even
  };
  // Eight digits and the terminator. The clamp in byte keeps each channel to two digits; 0.5
  // becomes 127.5, rounds to 128 and prints as 80.
  char buf[9];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

// Runs once, guarded by found_. A child that is missing leaves its handle empty, and each user of
// the handles checks for that.
void NEW_RAVIK_PaintPicker::Find() {
  Object& o = object();
  square_ = Child<Image>(o, "SaturationValue");
  hue_img_ = Child<Image>(o, "Hue");
  result_ = Child<Image>(o, "Result");
  knobImage_ = Child<Image>(o, "Hue/Knob/Image");
  hex_ = Child<Text>(o, "HEX CODE");
  squareKnob_ = Child<RectTransform>(o, "SaturationValue/Knob");
  hueKnob_ = Child<RectTransform>(o, "Hue/Knob");
  // The two areas take the pointer.
  for (auto [img, isHue] : {std::pair{square_.get(), false}, std::pair{hue_img_.get(), true}}) {
    if (!img) continue;
    auto* area = img->object().GetComponent<PaintPickerArea>();
    // An area already on the child is reused, so one press is not handled twice.
    if (!area) area = img->object().AddComponent<PaintPickerArea>();
    area->picker = this;
    area->hue = isHue;
  }
  found_ = true;
}

void NEW_RAVIK_PaintPicker::Setup(Color inputColor) {
  if (!found_) Find();
  // The strip: seven pixels, red to red, shown between the first and last
  // pixel centres so the filtered strip is one continuous gradient.
  hueTex_ = Texture::Create(1, 7);
  for (int i = 0; i < 7; ++i) hueTex_->SetPixel(0, i, kHueColors[static_cast<size_t>(i % 6)]);
  hueTex_->filter = TextureFilter::Linear;
  hueTex_->wrap = TextureWrap::Clamp;
  hueTex_->srgb = false;
  hueTex_->Apply();
  if (Image* h = hue_img_.get()) {
    h->texture = hueTex_;
    // Hue h lands on the centre of pixel h: hue 1 is one sixth up the strip, at 0.5/7 + 1/7 =
    // 1.5/7, the centre of the second pixel.
    h->uvRect = {0, 0.5f / 7, 1, 6.f / 7};
  }
  // The square: 2x2 pixels shown between their centres.
  squareTex_ = Texture::Create(2, 2);
  squareTex_->filter = TextureFilter::Linear;
  squareTex_->wrap = TextureWrap::Clamp;
  squareTex_->srgb = false;
  if (Image* s = square_.get()) {
    s->texture = squareTex_;
    s->uvRect = {0.25f, 0.25f, 0.5f, 0.5f};
  }
  // The input's alpha is not read; the result takes its alpha from the alpha field.
  ToHsv(inputColor, hue_, sat_, val_);
  ApplyHue();
  ApplySaturationValue();
  PlaceKnobs();
}

void NEW_RAVIK_PaintPicker::ApplyHue() {
  // Hue 6, the top of the strip, stays in the last segment with t = 1 and so returns to red. Hue
  // 2.25 lies a quarter of the way from green to cyan: (0, 1, 0.25).
  int i = std::clamp(static_cast<int>(hue_), 0, 5);
  float t = std::clamp(hue_ - static_cast<float>(i), 0.f, 1.f);
  satval_[3] = Lerp(kHueColors[static_cast<size_t>(i)], kHueColors[static_cast<size_t>((i + 1) % 6)], t);
  if (squareTex_) {
    squareTex_->SetPixel(0, 0, satval_[0]);
    squareTex_->SetPixel(1, 0, satval_[1]);
    squareTex_->SetPixel(0, 1, satval_[2]);
    squareTex_->SetPixel(1, 1, satval_[3]);
    squareTex_->Apply();
  }
}

void NEW_RAVIK_PaintPicker::ApplySaturationValue() {
  float s = sat_, v = val_;
  // The weights add up to 1 and follow the pixel layout set in ApplyHue. With a red hue, s = 0.5
  // and v = 1 mix light grey and red equally into (0.95, 0.45, 0.45).
  Color c = FromVec(satval_[0].vec() * ((1 - s) * (1 - v)) + satval_[1].vec() * (s * (1 - v)) +
                    satval_[2].vec() * ((1 - s) * v) + satval_[3].vec() * (s * v));
  c.a = alpha;
  resultColor = c;
  if (Image* r = result_.get()) r->color = c;
  if (Image* k = knobImage_.get()) k->color = c;
  if (Text* h = hex_.get()) h->text = Hex(c);
  Vec4 d = c.vec() - color_.vec();
  if (glm::dot(d, d) >= kChangeEpsilon) color_ = c;
}

void NEW_RAVIK_PaintPicker::PlaceKnobs() {
  // Knobs hang from their area's pivot, so their position is a point of the
  // area's own rectangle.
  if (RectTransform* k = squareKnob_.get())
    if (Image* sq = square_.get())
      if (RectTransform* art = sq->rectTransform()) {
        Rect r = art->rect();
        k->anchorMin = k->anchorMax = art->pivot;
        k->anchoredPosition = r.min + r.size() * glm::clamp(Vec2(sat_, val_), Vec2(0), Vec2(1));
      }
  if (RectTransform* k = hueKnob_.get())
    if (Image* h = hue_img_.get())
      if (RectTransform* art = h->rectTransform()) {
        Rect r = art->rect();
        k->anchorMin = k->anchorMax = {0.5f, art->pivot.y};
        // A strip spanning -50 to 50 puts hue 1.5 at -50 + 100 * 0.25 = -25.
        k->anchoredPosition = {0, r.min.y + r.size().y * std::clamp(hue_ / 6, 0.f, 1.f)};
      }
}

void NEW_RAVIK_PaintPicker::DragHue(float y01) {
  hue_ = std::clamp(y01, 0.f, 1.f) * 6;
  ApplyHue();
  ApplySaturationValue();
  PlaceKnobs();
}

// The hue corner depends on hue alone, so the square's texture needs no update here. Hue also
// survives a drag into the greys, since it is not recomputed from the result.
void NEW_RAVIK_PaintPicker::DragSquare(float x01, float y01) {
  sat_ = std::clamp(x01, 0.f, 1.f);
  val_ = std::clamp(y01, 0.f, 1.f);
  ApplySaturationValue();
  PlaceKnobs();
}

void PaintPickerArea::Take(const PointerEvent& e) {
  NEW_RAVIK_PaintPicker* p = picker.get();
  auto* rt = GetComponent<RectTransform>();
  if (!p || !rt) return;
  Vec2 local;
  if (!rt->ScreenToLocal(e.position, local)) return;
  Rect r = rt->rect();
  Vec2 size = r.size();
  // An area without size yields 0 instead of dividing by zero.
  Vec2 t{size.x > 0 ? (local.x - r.min.x) / size.x : 0, size.y > 0 ? (local.y - r.min.y) / size.y : 0};
  // A drag that leaves the area keeps working, pinned to the nearest edge.
  t = glm::clamp(t, Vec2(0), Vec2(1));
  if (hue)
    p->DragHue(t.y);
  else
    p->DragSquare(t.x, t.y);
}

}  // namespace ravik
