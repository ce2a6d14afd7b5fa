/*
 * Builds ready-to-use interface controls out of plain objects and components. Every builder except
 * MakeCanvas goes through MakeObject, which gives the new object its RectTransform; images and
 * texts add a graphic to that, and larger controls nest several such parts. Toggles, sliders,
 * input fields, dropdowns and scroll views get their control component only once the parts exist,
 * and it is then handed pointers to the parts it drives. Nothing is kept here between calls.
 */
#include "engine/ui/widgets.hpp"

#include "engine/core/text.hpp"

namespace ravik::ui {

// Adds a missing RectTransform, so the result is null only when `o` is. The builders below rely on
// this and use the result unchecked.
RectTransform* Rt(Object* o) {
  if (!o) return nullptr;
  auto* rt = o->GetComponent<RectTransform>();
  return rt ? rt : o->AddComponent<RectTransform>();
}

Object* MakeCanvas(World& world, std::string name, int sortingOrder) {
  Object* o = world.Create(std::move(name));
  o->AddComponent<RectTransform>();
  o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return o;
}

// `parent` must not be null, because its world creates the object. A top-level object comes from
// MakeCanvas instead.
Object* MakeObject(Object* parent, std::string name, Vec2 size) {
  Object* o = parent->world().Create(std::move(name), parent);
  o->AddComponent<RectTransform>()->sizeDelta = size;
  return o;
}

Object* MakePanel(Object* parent, std::string name, Vec2 size) {
  Object* o = MakeObject(parent, std::move(name), size);
  auto* img = o->AddComponent<Image>();
  img->color = theme::kPanel;
  img->cornerRadius = theme::kPanelRadius;
  img->outlineWidth = 2;
  img->outlineColor = theme::kPanelEdge;
  return o;
}

Image* MakeImage(Object* parent, std::string name, Color color, Vec2 size) {
  Object* o = MakeObject(parent, std::move(name), size);
  auto* img = o->AddComponent<Image>();
  img->color = color;
  return img;
}

Text* MakeText(Object* parent, std::string name, std::string text, float size, Text::HAlign align) {
  // The box is one and a half font sizes tall, so the default size of 30 gives 400 by 45.
  Object* o = MakeObject(parent, std::move(name), {400, size * 1.5f});
  auto* t = o->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = size;
  t->color = theme::kText;
  t->hAlign = align;
  return t;
}

Text* MakeIcon(Object* parent, std::string name, char32_t cp, float size) {
  Text* t = MakeText(parent, std::move(name), Utf32ToUtf8(std::u32string(1, cp)), size, Text::HAlign::Center);
  // Replaces the 400-wide text box with a square of the font size. Wrapping is turned off so that
  // this narrow box cannot break the line.
  Rt(t)->sizeDelta = {size, size};
  t->wrap = false;
  return t;
}

// The rounded control-coloured box that buttons, fields and dropdowns share.
static Object* MakeControlBox(Object* parent, std::string name, Vec2 size) {
  Object* o = MakeObject(parent, std::move(name), size);
  auto* img = o->AddComponent<Image>();
  img->color = theme::kControl;
  img->cornerRadius = theme::kControlRadius;
  return o;
}

Text* MakeIcon(Object* parent, std::string name, std::string iconName, float size) {
  // The char32_t type selects the overload above. Its glyph is only a placeholder, replaced by the
  // icon's name on the next line.
  Text* t = MakeIcon(parent, std::move(name), char32_t{0xE000}, size);
  t->text = std::move(iconName);
  t->style = FontStyle::Icon;
  return t;
}

Button* MakeButton(Object* parent, std::string name, std::string label, Vec2 size) {
  Object* o = MakeControlBox(parent, std::move(name), size);
  auto* b = o->AddComponent<Button>();
  Text* t = MakeText(o, "Label", std::move(label), theme::kFontSize, Text::HAlign::Center);
  // On the default 260 by 88 button, an inset of 12 leaves the label 236 by 64.
  Rt(t)->Stretch(12);
  t->autoSize = true;
  return b;
}

Toggle* MakeToggle(Object* parent, std::string name, std::string label, bool on) {
  Object* o = MakeObject(parent, std::move(name), {420, 72});
  auto* hit = o->AddComponent<Image>();  // the whole row takes the tap
  hit->color = Color::Clear();
  Image* box = MakeImage(o, "Box", theme::kControl, {56, 56});
  box->cornerRadius = 12;
  Rt(box)->Place({0, 0.5f}, {0, 0.5f}, {8, 0}, {56, 56});
  // Box and check are no pointer targets, so a tap on them falls through to the row's own image,
  // on the object that carries the Toggle.
  box->raycastTarget = false;
  Image* check = MakeImage(&box->object(), "Check", theme::kAccent, {34, 34});
  check->cornerRadius = 8;
  check->raycastTarget = false;
  Text* t = MakeText(o, "Label", std::move(label));
  // The box spans 8 to 64 from the left edge, so a label starting at 84 keeps a gap of 20.
  Rt(t)->Stretch(84, 0, 8, 0);
  auto* tg = o->AddComponent<Toggle>();
  tg->targetGraphic = box;
  tg->graphic = &check->object();
  tg->SetIsOn(on, false);
  // Shows or hides the check directly, so it agrees with `on` from the start.
  check->object().SetActive(on);
  return tg;
}

Slider* MakeSlider(Object* parent, std::string name, float min, float max, float value, Vec2 size) {
  Object* o = MakeObject(parent, std::move(name), size);
  // Track, fill and handle are no pointer targets, so this clear image catches presses over the
  // whole control, not just on the thin track.
  auto* hit = o->AddComponent<Image>();
  hit->color = Color::Clear();
  Image* track = MakeImage(o, "Track", theme::kControl, {0, 14});
  track->cornerRadius = 7;
  track->raycastTarget = false;
  RectTransform* trt = Rt(track);
  trt->anchorMin = {0, 0.5f};
  trt->anchorMax = {1, 0.5f};
  // With stretched anchors this is added to the parent's width: a 420 by 64 slider gets a track of
  // 356, leaving 32 at either end. That is room for the handle, whose radius is then 24, to sit
  // centred on a track end.
  trt->sizeDelta = {-size.y, 14};
  Image* fill = MakeImage(&track->object(), "Fill", theme::kAccent, {0, 0});
  fill->cornerRadius = 7;
  fill->raycastTarget = false;
  RectTransform* frt = Rt(fill);
  // Both anchors lie on the track's left edge, so the fill starts with no width but the full
  // height of the track. The left pivot keeps that edge in place when it widens.
  frt->anchorMin = {0, 0};
  frt->anchorMax = {0, 1};
  frt->pivot = {0, 0.5f};
  frt->sizeDelta = {0, 0};
  Image* handle = MakeImage(o, "Handle", theme::kText, {size.y * 0.75f, size.y * 0.75f});
  // Half the handle's side, which makes it a circle: a height of 64 gives a side of 48 and a
  // radius of 24.
  handle->cornerRadius = size.y * 0.375f;
  handle->raycastTarget = false;
  auto* s = o->AddComponent<Slider>();
  s->minValue = min;
  s->maxValue = max;
  s->fillRect = frt;
  s->handleRect = Rt(handle);
  s->targetGraphic = handle;
  // The range is set before the value, so the value never meets the slider's default limits.
  s->SetValue(value, false);
  // Runs the slider's frame step once by hand, so fill and handle need not wait for the first
  // frame to show the value.
  s->LateUpdate();
  return s;
}

InputField* MakeInputField(Object* parent, std::string name, std::string placeholder, Vec2 size) {
  Object* o = MakeControlBox(parent, std::move(name), size);
  Text* hint = MakeText(o, "Placeholder", std::move(placeholder));
  hint->color = theme::kMutedText;
  hint->wrap = false;
  Rt(hint)->Stretch(22, 0, 22, 0);
  Text* text = MakeText(o, "Text", "");
  text->wrap = false;
  text->translate = false;  // what the player types stays as typed
  // Same insets as the hint, so typed text begins where the hint did.
  Rt(text)->Stretch(22, 0, 22, 0);
  // A child of the text, so the caret is placed in the text's own space. It starts inactive, as a
  // new field has no focus.
  Image* caret = MakeImage(&text->object(), "Caret", theme::kAccent, {3, theme::kFontSize * 1.2f});
  caret->raycastTarget = false;
  caret->object().SetActive(false);
  auto* f = o->AddComponent<InputField>();
  f->textComponent = text;
  f->placeholder = hint;
  f->caretRect = Rt(caret);
  f->focusOutline = theme::kAccent;
  return f;
}

ScrollView* MakeScrollView(Object* parent, std::string name, Vec2 size, bool vertical) {
  Object* o = MakeObject(parent, std::move(name), size);
  auto* bg = o->AddComponent<Image>();
  bg->color = Color::Clear();  // takes drags between the rows
  // The viewport stays still and clips, while the content inside it is what scrolls and holds the
  // rows.
  Object* view = MakeObject(o, "Viewport");
  Rt(view)->Stretch(0);
  view->AddComponent<RectMask>();
  Object* content = MakeObject(view, "Content");
  RectTransform* crt = Rt(content);
  auto* list = content->AddComponent<ListLayout>();
  list->vertical = vertical;
  if (vertical) {
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    // With the pivot on the top edge, a change of height moves only the bottom, so added rows
    // extend the list downwards. The horizontal case does the same from the left edge.
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
  } else {
    crt->anchorMin = {0, 0};
    crt->anchorMax = {0, 1};
    crt->pivot = {0, 0.5f};
    crt->sizeDelta = {0, 0};
  }
  crt->anchoredPosition = {0, 0};
  auto* sv = o->AddComponent<ScrollView>();
  sv->viewport = Rt(view);
  sv->content = crt;
  // Exactly one axis scrolls, the one the list runs along.
  sv->horizontal = !vertical;
  sv->vertical = vertical;
  return sv;
}

Dropdown* MakeDropdown(Object* parent, std::string name, std::vector<std::string> options, int value, Vec2 size) {
  Object* o = MakeControlBox(parent, std::move(name), size);
  Text* caption = MakeText(o, "Caption", "");
  caption->wrap = false;
  caption->autoSize = true;
  // The arrow is 44 wide and ends 16 from the right edge, so it takes up 60; an inset of 70 keeps
  // the caption 10 clear of it.
  Rt(caption)->Stretch(22, 0, 70, 0);
  Text* arrow = MakeIcon(o, "Arrow", 0xE5C5, 44);  // arrow_drop_down
  Rt(arrow)->Place({1, 0.5f}, {1, 0.5f}, {-16, 0}, {44, 44});
  auto* d = o->AddComponent<Dropdown>();
  d->options = std::move(options);
  d->caption = caption;
  // `value` refers to an entry of `options`, so the options must be in place first.
  d->SetValue(value, false);
  caption->text = d->Label();
  return d;
}

ScrollView* MakeGridScrollView(Object* parent, std::string name, Vec2 size, Vec2 cellSize) {
  ScrollView* sv = MakeScrollView(parent, std::move(name), size, true);
  Object* content = &sv->content->object();
  // MakeScrollView has just added this list, so it is there to be found. It is switched off
  // because two active layouts would both position the same children.
  content->GetComponent<ListLayout>()->SetEnabled(false);
  content->AddComponent<GridLayout>()->cellSize = cellSize;
  return sv;
}

Image* MakeProgressBar(Object* parent, std::string name, Vec2 size) {
  Image* track = MakeImage(parent, std::move(name), theme::kControl, size);
  track->cornerRadius = size.y * 0.5f;
  Image* fill = MakeImage(&track->object(), "Fill", theme::kAccent, size);
  // The fill always covers the whole track; progress changes how much of it is drawn, not its
  // rectangle.
  Rt(fill)->Stretch(0);
  fill->cornerRadius = size.y * 0.5f;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  // Returns the fill, not the track, because callers set fillAmount on it. To place the bar, move
  // the fill's parent.
  return fill;
}

}  // namespace ravik::ui
