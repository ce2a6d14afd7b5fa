/*
 * Builds real controls on the fixture's canvas, sends them queued input events and checks layout,
 * hit testing and widget state. Positions are in screen pixels with y pointing up, and at
 * 1920x1080 one canvas unit is one pixel, so expected rectangles can be worked out by hand. A
 * change made directly to an object needs UpdateLayout or a frame before its rectangle or hit is
 * read, while the pointer helpers run a frame themselves. Counters and lambdas record the signals,
 * so a test can tell a press, a release and a click apart.
 */
#include <gtest/gtest.h>

#include "engine/core/text.hpp"
#include "ui_fixture.hpp"

using namespace ravik;
using ravik::testing::UiFixture;

namespace {

// The connections capture this, so a Counter must stay in place for as long as its button can
// fire.
struct Counter {
  int down = 0, up = 0, click = 0;
  void Watch(Button* b) {
    b->onPointerDown.Connect([this] { ++down; });
    b->onPointerUp.Connect([this] { ++up; });
    b->onClick.Connect([this] { ++click; });
  }
};

}  // namespace

using UiLayout = UiFixture;

// At 1920x1080 the centred panel spans x 360 to 1560 and a left button ends at 40 + 260 = 300,
// which leaves a gap of 60. The other shapes test the same gap under other scales.
TEST_F(UiLayout, AnchoredControlsStayOnScreenAndApartOnEveryScreenShape) {
  Object* panel = ui::MakePanel(canvas, "Panel", {1200, 700});
  struct Corner {
    const char* name;
    Vec2 anchor;
    Vec2 offset;
  };
  const Corner corners[] = {{"BottomLeft", {0, 0}, {40, 40}},
                            {"BottomRight", {1, 0}, {-40, 40}},
                            {"TopLeft", {0, 1}, {40, -40}},
                            {"TopRight", {1, 1}, {-40, -40}}};
  std::vector<Button*> buttons;
  for (const Corner& c : corners) {
    Button* b = ui::MakeButton(canvas, c.name, c.name);
    // The corner is passed twice, as the point on the canvas and the point on the button, so the
    // button's own corner sits 40 units in from the screen's.
    ui::Rt(b)->Place(c.anchor, c.anchor, c.offset, {260, 88});
    buttons.push_back(b);
  }
  const Vec2 screens[] = {{1920, 1080}, {1280, 720}, {2400, 1080}, {2340, 1080}, {1440, 1080}, {1024, 768}};
  for (Vec2 s : screens) {
    SCOPED_TRACE(::testing::Message() << s.x << "x" << s.y);
    ui.UpdateLayout(static_cast<int>(s.x), static_cast<int>(s.y));
    Rect screen{{0, 0}, s};
    Rect p = ui::Rt(panel)->screenRect();
    // A rectangle cut by the screen equals itself only when it lies wholly inside.
    EXPECT_EQ(p.Intersect(screen), p) << "the panel is cut off";
    for (size_t i = 0; i < buttons.size(); ++i) {
      RectTransform* rt = ui::Rt(buttons[i]);
      Rect r = rt->screenRect();
      EXPECT_EQ(r.Intersect(screen), r) << corners[i].name << " is cut off";
      EXPECT_FALSE(r.Overlaps(p)) << corners[i].name << " overlaps the panel";
      EXPECT_TRUE(ui.IsVisible(&buttons[i]->object()));
      // The margin to its corner scales with the canvas, and stays.
      Vec2 corner = corners[i].anchor * s;
      // Takes the button's edges that face its corner. For BottomRight at 1920x1080 that is (1880,
      // 40) against the corner (1920, 0), a margin of 40 both ways.
      Vec2 near{corners[i].anchor.x > 0 ? r.max.x : r.min.x, corners[i].anchor.y > 0 ? r.max.y : r.min.y};
      EXPECT_NEAR(std::fabs(near.x - corner.x), 40 * rt->scaleFactor(), 0.01f);
      EXPECT_NEAR(std::fabs(near.y - corner.y), 40 * rt->scaleFactor(), 0.01f);
    }
  }
}

TEST_F(UiLayout, StretchedRectsFollowTheParentAndRotationTurnsTheRectangle) {
  Object* panel = ui::MakePanel(canvas, "Panel", {800, 400});
  Object* inner = ui::MakeObject(panel, "Inner");
  // The insets run left, bottom, right, top: 800 - 10 - 30 = 760 wide and 400 - 20 - 40 = 340
  // high.
  ui::Rt(inner)->Stretch(10, 20, 30, 40);
  ui.UpdateLayout(1920, 1080);
  EXPECT_EQ(ui::Rt(inner)->size(), Vec2(760, 340));
  // The centred 800x400 panel spans 560 to 1360 across and 340 to 740 up; the insets count from
  // those edges.
  Rect r = ui::Rt(inner)->screenRect();
  EXPECT_NEAR(r.min.x, 560 + 10, 1e-3f);
  EXPECT_NEAR(r.max.y, 740 - 40, 1e-3f);
  panel->transform().SetLocalEulerAngles({0, 0, 90});
  ui.UpdateLayout(1920, 1080);
  // The screen rectangle bounds the turned shape, so a quarter turn swaps width and height.
  Rect turned = ui::Rt(panel)->screenRect();
  EXPECT_NEAR(turned.size().x, 400, 1e-2f);
  EXPECT_NEAR(turned.size().y, 800, 1e-2f);
}

using UiHits = UiFixture;

TEST_F(UiHits, TheTopmostVisibleInteractableControlTakesThePress) {
  Button* a = ui::MakeButton(canvas, "A", "A");
  Button* b = ui::MakeButton(canvas, "B", "B");  // later sibling: drawn over A
  Vec2 c = ui.ControlCenter(&a->object());
  ui.UpdateLayout();
  c = ui.ControlCenter(&a->object());
  // Both buttons were left at the same default place, so A's centre is also under B.
  EXPECT_EQ(ui.HitTest(c).control, &b->object());

  auto* group = b->object().AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  ui.UpdateLayout();
  EXPECT_EQ(ui.HitTest(c).control, &a->object()) << "a group that lets rays through";
  group->blocksRaycasts = true;
  b->object().SetActive(false);
  ui.UpdateLayout();
  EXPECT_EQ(ui.HitTest(c).control, &a->object()) << "a hidden button";

  // A panel on a higher canvas covers both, and says so.
  Object* top = ui::MakeCanvas(world, "Overlay", 5);
  // Larger than the 1920x1080 screen, so no point is left uncovered.
  Object* cover = ui::MakePanel(top, "Cover", {2000, 2000});
  ui.UpdateLayout();
  Object* by = nullptr;
  EXPECT_FALSE(ui.PointHits(&a->object(), c, &by));
  EXPECT_EQ(by, cover);
  Counter n;
  n.Watch(a);
  // The tap lands on the cover at A's centre, so A must not hear of it.
  Tap(&a->object());
  EXPECT_EQ(n.click, 0);
  // B has been inactive since earlier, so with the cover gone A is topmost again.
  cover->SetActive(false);
  Tap(&a->object());
  EXPECT_EQ(n.click, 1);

  // A child icon that takes hits passes the press up to its button.
  Image* icon = ui::MakeImage(&a->object(), "Icon", Color::White(), {40, 40});
  ui.UpdateLayout();
  EXPECT_EQ(ui.HitTest(ui.ControlCenter(&icon->object())).control, &a->object());

  // A group that is not interactable still covers, but nothing reacts.
  a->object().AddComponent<CanvasGroup>()->interactable = false;
  Tap(&a->object());
  EXPECT_EQ(n.click, 1);
  // Still the one press from the tap that worked; the disabled group added none.
  EXPECT_EQ(n.down, 1);
}

// Two ways of not being shown are tried, zero alpha and an inactive object, and both must drop out
// of the list. What is left comes in the order it was created.
TEST_F(UiHits, VisibleControlsListNamesTextsAndRectanglesOfWhatIsShown) {
  Button* play = ui::MakeButton(canvas, "PlayButton", "Oyna");
  ui::Rt(play)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});
  Button* faded = ui::MakeButton(canvas, "Faded", "x");
  faded->object().AddComponent<CanvasGroup>()->alpha = 0;
  Button* hidden = ui::MakeButton(canvas, "Hidden", "y");
  hidden->object().SetActive(false);
  Slider* s = ui::MakeSlider(canvas, "Volume", 0, 10, 4);
  ui::Rt(s)->Place({0, 0}, {0, 0}, {10, 10}, {400, 60});
  Frame();
  auto list = ui.VisibleControls();
  // Stops the test here on a wrong size, since the checks below index the list.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "PlayButton");
  EXPECT_EQ(list[0].text, "Oyna");
  EXPECT_NEAR(list[0].rect.min.x, 960 - 150, 1e-3f);
  EXPECT_NEAR(list[0].rect.size().y, 100, 1e-3f);
  EXPECT_EQ(list[1].name, "Volume");
  // A slider has no label, so its text is its current value.
  EXPECT_EQ(list[1].text, "4");
  EXPECT_EQ(ui.FindControl("PlayButton"), &play->object());
  EXPECT_EQ(ui.FindControl("Hidden"), nullptr);
  EXPECT_FALSE(ui.IsVisible(&faded->object()));
}

using UiButtons = UiFixture;

// Several sources can hold one button. onPointerDown fires when the first takes hold and
// onPointerUp when the last lets go, whichever they are.
TEST_F(UiButtons, KeysAndPadButtonsHoldAndReleaseAButtonAsAFingerDoes) {
  Button* gas = ui::MakeButton(canvas, "Gas", "Gaz");
  gas->keys = {"w", "up"};
  gas->padButtons = {"righttrigger"};
  Counter n;
  n.Watch(gas);
  Frame();

  Key("w", true);
  Frame();
  EXPECT_TRUE(gas->isPressed());
  EXPECT_EQ(n.down, 1);
  // Ten more frames with the key held must not count as new presses.
  Frame(10);
  EXPECT_TRUE(gas->isPressed()) << "held while the key is";
  EXPECT_EQ(n.down, 1);
  Key("w", false);
  Frame();
  EXPECT_FALSE(gas->isPressed());
  EXPECT_EQ(n.up, 1);
  // Letting go of a key clicks, just as lifting a finger on the button does.
  EXPECT_EQ(n.click, 1);

  InputEvent pad;
  pad.type = InputEvent::PadButtonDown;
  pad.key = "righttrigger";
  input.Queue(pad);
  Frame();
  EXPECT_TRUE(gas->isPressed());
  pad.type = InputEvent::PadButtonUp;
  input.Queue(pad);
  Frame();
  EXPECT_EQ(n.down, 2);
  EXPECT_EQ(n.up, 2);
  EXPECT_EQ(n.click, 2);

  // A finger and a key together: pressed until both let go.
  Vec2 c = ui.ControlCenter(&gas->object());
  Down(c, 1);
  Key("up", true);
  Frame();
  // The up key still holds the button, so no onPointerUp yet. The finger's release does click, and
  // so does the key's later on: clicks go from 2 to 4 while downs and ups rise only to 3.
  Up(c, 1);
  EXPECT_TRUE(gas->isPressed());
  Key("up", false);
  Frame();
  EXPECT_FALSE(gas->isPressed());
  EXPECT_EQ(n.down, 3);
  EXPECT_EQ(n.up, 3);

  // Hiding a held button ends its press without a click.
  Key("w", true);
  Frame();
  // The w key is never released here; it is the hiding alone that must end the press.
  gas->object().SetActive(false);
  Frame();
  EXPECT_EQ(n.up, 4);
  EXPECT_EQ(n.click, 4) << "only the finger and the two key releases clicked";
}

TEST_F(UiButtons, AFingerThatSlidesOffReleasesWithoutAClick) {
  Button* b = ui::MakeButton(canvas, "B", "B");
  Counter n;
  n.Watch(b);
  Frame();
  Vec2 c = ui.ControlCenter(&b->object());
  Down(c);
  EXPECT_TRUE(b->isPressed());
  // 600 pixels to the side is off the button, yet the release must still reach it or it would stay
  // pressed.
  Move(c + Vec2(600, 0));
  Up(c + Vec2(600, 0));
  EXPECT_EQ(n.down, 1);
  EXPECT_EQ(n.up, 1);
  EXPECT_EQ(n.click, 0);
  EXPECT_FALSE(input.fingers().empty() ? false : input.fingers()[0].down);
}

// Turning one toggle on turns the group's other one off, and the group refuses to be left with
// none on until allowSwitchOff is set.
TEST_F(UiButtons, TogglesFlipAndAGroupKeepsOneOn) {
  Object* row = ui::MakeObject(canvas, "Row", {1500, 100});
  auto* group = row->AddComponent<ToggleGroup>();
  std::vector<Toggle*> t;
  for (int i = 0; i < 3; ++i) {
    Toggle* x = ui::MakeToggle(row, Cat("Mode", i), Cat("Mode ", i), i == 0);
    // Steps of 500 with a width of 420 leave 80 between toggles, so each tap hits just one.
    ui::Rt(x)->Place({0, 0.5f}, {0, 0.5f}, {i * 500.f, 0}, {420, 72});
    x->group = group;
    t.push_back(x);
  }
  Frame();
  Tap(&t[2]->object());
  EXPECT_FALSE(t[0]->isOn());
  EXPECT_TRUE(t[2]->isOn());
  // The graphic is the check mark: its object is active exactly while the toggle is on.
  EXPECT_TRUE(t[2]->graphic->activeSelf());
  EXPECT_FALSE(t[0]->graphic->activeSelf());
  Tap(&t[2]->object());
  EXPECT_TRUE(t[2]->isOn()) << "the last one on stays on";
  group->allowSwitchOff = true;
  Tap(&t[2]->object());
  EXPECT_FALSE(t[2]->isOn());
}

using UiFields = UiFixture;

// While a field has focus, key presses go to the text and the button bound to space must not
// react. Return submits, gives up the focus and hands the keys back.
TEST_F(UiFields, AFocusedTextFieldTakesTheKeysUntilReturn) {
  InputField* f = ui::MakeInputField(canvas, "Name", "Adın");
  ui::Rt(f)->Place({0.5f, 1}, {0.5f, 1}, {0, -100}, {460, 84});
  Button* jump = ui::MakeButton(canvas, "Jump", "Zıpla");
  jump->keys = {"space"};
  Counter n;
  n.Watch(jump);
  std::string submitted;
  f->onSubmit.Connect([&](const std::string& s) { submitted = s; });
  Frame();

  Tap(&f->object());
  EXPECT_TRUE(f->focused());
  EXPECT_TRUE(input.textFocus());
  // Typing a space gives both a key event and a text event, so both are queued; only the text may
  // take effect.
  Key("space", true);
  Type("Ali ");
  Frame();
  Key("space", false);
  Type("Veli");
  Frame();
  EXPECT_EQ(n.down, 0) << "space typed a space instead of jumping";
  EXPECT_FALSE(input.GetKey("space"));
  EXPECT_EQ(f->text(), "Ali Veli");
  // Events in one frame are handled in order: backspace takes the i of Veli, then the new letter
  // is added, giving Velş.
  Key("backspace", true);
  Key("backspace", false);
  Type("ş");
  Frame();
  EXPECT_EQ(f->text(), "Ali Velş");
  // The caret steps back over ş, which is two bytes in UTF-8 but one step here, so backspace
  // removes the l before it.
  Key("left", true);
  Key("backspace", true);
  Frame();
  EXPECT_EQ(f->text(), "Ali Veş");

  Key("return", true);
  Frame();
  EXPECT_EQ(submitted, "Ali Veş");
  EXPECT_FALSE(f->focused());
  Key("return", false);
  Key("space", true);
  Frame();
  EXPECT_EQ(n.down, 1) << "keys press controls again";
}

// Focus is lost to a press elsewhere, not only to return, and the text is kept and reported
// through onEndEdit.
TEST_F(UiFields, TappingElsewhereEndsTheEditAndTheLimitHolds) {
  InputField* f = ui::MakeInputField(canvas, "Plate", "");
  f->characterLimit = 4;
  std::string ended;
  // Declared after the string it writes to, so it is destroyed first.
  ScopedConnection watch = f->onEndEdit.Connect([&](const std::string& s) { ended = s; });
  Frame();
  Tap(&f->object());
  Type("34ABC");
  Frame();
  // With a limit of 4 the fifth letter is dropped; the text before it stays.
  EXPECT_EQ(f->text(), "34AB");
  Down({10, 10});
  Up({10, 10});
  EXPECT_FALSE(f->focused());
  EXPECT_EQ(ended, "34AB");
  EXPECT_FALSE(input.textFocus());

  // Number fields keep to numbers; a password shows dots and lists no text.
  f->characterLimit = 0;
  f->SetText("");
  f->content = InputField::Content::Decimal;
  Tap(&f->object());
  Type("-1a2.5.x-3");
  Frame();
  // From -1a2.5.x-3 the letters go, and so do the second point and the minus that is not at the
  // front, which leaves -12.53.
  EXPECT_EQ(f->text(), "-12.53");
  f->password = true;
  Frame();
  // One dot for each of the six characters; text() still holds the number.
  EXPECT_EQ(f->textComponent->text, "••••••");
  for (auto& c : ui.VisibleControls())
    if (c.name == "Plate") {
      EXPECT_EQ(c.text, "");
    }
}

using UiSliders = UiFixture;

TEST_F(UiSliders, DraggingTheSliderFollowsTheFingerAndStopsAtTheEnds) {
  Slider* s = ui::MakeSlider(canvas, "Volume", 0, 100, 10, {464, 64});
  ui::Rt(s)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {464, 64});
  std::vector<float> seen;
  s->onValueChanged.Connect([&](float v) { seen.push_back(v); });
  Frame();
  // The handle (48 wide) travels over the middle 416 units.
  Rect r = ui.VisibleRect(&s->object());
  // The value follows the handle's centre, which stays half a handle (24) inside each end: 464 -
  // 48 = 416. The slider starts at 960 - 232 = 728, so value 0 is at x 752 and value 25 at 752 +
  // 104 = 856.
  float left = r.min.x + 24, span = 416;
  // Pressing the track away from the handle jumps the value there, from 10 to 25.
  Down({left + span * 0.25f, 540});
  EXPECT_NEAR(s->value(), 25, 0.01f);
  Move({left + span * 0.26f, 540});  // a few pixels: the slider follows at once
  EXPECT_NEAR(s->value(), 26, 0.01f);
  Move({left + span * 0.5f, 560});
  EXPECT_NEAR(s->value(), 50, 0.01f);
  // Three spans along is far past the end, so the value is held at 100.
  Move({left + span * 3, 560});
  EXPECT_FLOAT_EQ(s->value(), 100);
  Up({left + span * 3, 560});
  Frame();
  // The handle sits at the value and the fill reaches it.
  Rect h = ui::Rt(s->handleRect.get())->screenRect();
  EXPECT_NEAR(h.max.x, r.max.x, 0.01f);
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 1);
  // One change for the press and one for each of the three moves; releasing at the end changes
  // nothing.
  EXPECT_EQ(seen.size(), 4u);
  s->wholeNumbers = true;
  s->SetValue(33.4f);
  EXPECT_FLOAT_EQ(s->value(), 33);
}

using UiScroll = UiFixture;

// Twenty rows of 100 are far taller than the 600 view, so row 15 starts out clipped. A clipped row
// is neither visible nor hit, even at its own centre.
TEST_F(UiScroll, ARowScrolledIntoViewIsShownWholeAndTakesTheTap) {
  ScrollView* sv = ui::MakeScrollView(canvas, "Parts", {520, 600});
  Object* content = &sv->content->object();
  std::vector<Button*> rows;
  int clicked = -1;
  for (int i = 0; i < 20; ++i) {
    Button* b = ui::MakeButton(content, Cat("Part", i), Cat("Parça ", i), {400, 100});
    // The index is captured by value, since the loop variable is gone by the time of a click.
    b->onClick.Connect([&clicked, i] { clicked = i; });
    rows.push_back(b);
  }
  Frame();
  EXPECT_TRUE(ui.IsVisible(&rows[0]->object()));
  EXPECT_FALSE(ui.IsVisible(&rows[15]->object())) << "clipped by the viewport";
  Object* cover = nullptr;
  EXPECT_FALSE(ui.PointHits(&rows[15]->object(), ui::Rt(rows[15])->screenRect().center(), &cover));

  // The rectangles are read right after this with no frame between, so the scroll must take effect
  // at once.
  ui.ScrollIntoView(&rows[15]->object());
  Rect view = ui::Rt(sv->viewport.get())->screenRect();
  Rect row = ui::Rt(rows[15])->screenRect();
  EXPECT_EQ(row.Intersect(view), row);
  // Strictly between the ends: 0 is the bottom of the list and 1 the top.
  EXPECT_GT(sv->normalizedPosition().y, 0);
  EXPECT_LT(sv->normalizedPosition().y, 1);
  Tap(&rows[15]->object());
  EXPECT_EQ(clicked, 15);

  // Scrolling moves the least: the last row comes to the bottom edge.
  ui.ScrollIntoView(&rows[19]->object());
  EXPECT_NEAR(ui::Rt(rows[19])->screenRect().min.y, view.min.y, 0.01f);
  sv->SetNormalizedPosition({0, 0});
  EXPECT_NEAR(ui::Rt(rows[19])->screenRect().min.y, view.min.y + 12, 0.01f) << "the end shows the padding";
}

// The press first goes to the row, and once the finger moves away the scroll view takes it over:
// the row is released with no click and the list follows the finger.
TEST_F(UiScroll, ADragThatStartsOnARowScrollsInsteadOfClicking) {
  ScrollView* sv = ui::MakeScrollView(canvas, "List", {520, 600});
  // The check below wants exactly the 200 pixels dragged, so the list must not coast on after the
  // release.
  sv->inertiaDamping = 0;
  int clicks = 0;
  Button* first = nullptr;
  // Ten rows of 100 overflow the 600 view by at least 400, so a drag of 200 does not run into the
  // end.
  for (int i = 0; i < 10; ++i) {
    Button* b = ui::MakeButton(&sv->content->object(), Cat("Row", i), "", {400, 100});
    b->onClick.Connect([&] { ++clicks; });
    if (!first) first = b;
  }
  Frame();
  Vec2 p = ui.ControlCenter(&first->object());
  float before = ui::Rt(first)->screenRect().center().y;
  Down(p);
  Move(p + Vec2(0, 100));
  Move(p + Vec2(0, 200));
  Up(p + Vec2(0, 200));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(first->isPressed());
  EXPECT_NEAR(ui::Rt(first)->screenRect().center().y - before, 200, 0.01f);
  // The wheel scrolls back toward the top, and the list stops at its top.
  InputEvent w;
  w.type = InputEvent::Wheel;
  w.wheelY = 10;
  // The wheel event is given no position, so the pointer is put over the list first.
  Send(InputEvent::PointerMove, p);
  input.Queue(w);
  Frame();
  EXPECT_NEAR(sv->normalizedPosition().y, 1, 1e-4f);
  EXPECT_TRUE(input.wheelOnUi) << "the camera must not zoom as well";
}

// Follows a dropdown through opening, choosing and closing. Reach looks a control up by name and
// gives it with an empty problem, or says why it cannot be pressed.
TEST_F(UiButtons, ADropdownOpensItsOptionsOnTopAndAnOptionChoosesIt) {
  Dropdown* d = ui::MakeDropdown(canvas, "DriveTrain", {"FWD", "RWD", "AWD"}, 1);
  Button* under = ui::MakeButton(canvas, "Under", "x");  // drawn after the dropdown
  // Spans y 280 to 480 just under the centre, where the opened list comes down, so the list has to
  // win over a later sibling.
  ui::Rt(under)->Place({0.5f, 0.5f}, {0.5f, 1}, {0, -60}, {420, 200});
  int chosen = -1;
  d->onValueChanged.Connect([&](int i) { chosen = i; });
  Frame();
  EXPECT_EQ(ui.VisibleControls()[0].text, "RWD");
  UiSystem::Target t = ui.Reach("DriveTrain");
  ASSERT_EQ(t.problem, "");
  Tap(t.control);
  Frame();
  ASSERT_TRUE(d->isOpen());
  // Options are numbered from 0, so Option2 is the third, AWD.
  UiSystem::Target opt = ui.Reach("DriveTrainOption2");
  ASSERT_EQ(opt.problem, "") << "the list is on top of the later button";
  Tap(opt.control);
  Frame();
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(d->Label(), "AWD");
  EXPECT_FALSE(d->isOpen());
  // Closing takes the options away, so their names are no longer found.
  EXPECT_EQ(ui.Reach("DriveTrainOption2").problem, "no control named DriveTrainOption2");

  // A tap outside closes it without a choice; a covered control says by what.
  Tap(&d->object());
  Frame();
  Down({5, 5});
  Up({5, 5});
  Frame();
  EXPECT_FALSE(d->isOpen());
  EXPECT_EQ(chosen, 2);
  Object* top = ui::MakeCanvas(world, "Top", 3);
  ui::MakePanel(top, "Dialog", {3000, 3000});
  EXPECT_EQ(ui.Reach("Under").problem, "Under is covered by Dialog");
}

namespace {

// An on-screen stick as the game builds them: press acts as a drag, the
// value is the finger's offset from the centre in half-sizes, clamped.
struct TestStick : Component, PointerHandler {
  Vec2 value{0};
  int downs = 0;
  void OnPointerDown(const PointerEvent& e) override {
    // Going through OnDrag sets the value on the press itself, before the finger has moved.
    ++downs;
    OnDrag(e);
  }
  bool HandlesDrag() const override { return true; }
  void OnDrag(const PointerEvent& e) override {
    auto* rt = GetComponent<RectTransform>();
    Vec2 local;
    // If the point cannot be mapped, the last value stays.
    if (!rt->ScreenToLocal(e.position, local)) return;
    // Local points are from the pivot; the stick reads from its centre.
    value = glm::clamp((local - rt->rect().center()) / (rt->size() * 0.5f), Vec2(-1), Vec2(1));
  }
  void OnPointerUp(const PointerEvent&) override { value = Vec2(0); }
};

}  // namespace

// Each pointer id keeps the control it went down on until its own release, so the two fingers must
// not disturb each other.
TEST_F(UiButtons, TwoFingersHoldTwoControlsAtOnceAndTheWorldIgnoresThem) {
  Button* gas = ui::MakeButton(canvas, "Gas", "Gaz");
  ui::Rt(gas)->Place({1, 0}, {1, 0}, {-40, 40}, {200, 200});
  Image* pad = ui::MakeImage(canvas, "Stick", Color::White(), {300, 300});
  ui::Rt(pad)->Place({0, 0}, {0, 0}, {40, 40}, {300, 300});
  auto* stick = pad->object().AddComponent<TestStick>();
  Frame();
  Vec2 g = ui.ControlCenter(&gas->object()), s = ui.ControlCenter(&pad->object());
  Down(g, 1);
  // Half the 300 wide stick is 150, so 75 to the right reads 0.5.
  Down(s + Vec2(75, 0), 2);
  EXPECT_TRUE(gas->isPressed());
  EXPECT_EQ(stick->value, Vec2(0.5f, 0));
  Move(s + Vec2(-600, 150), 2);  // far outside: still this stick's finger
  // -600 / 150 = -4 is clamped to -1, and 150 / 150 is exactly 1.
  EXPECT_EQ(stick->value, Vec2(-1, 1));
  EXPECT_TRUE(gas->isPressed());
  // A third finger on empty screen belongs to the world (camera drags).
  Down({960, 700}, 3);
  EXPECT_TRUE(input.finger(1)->onUi);
  EXPECT_FALSE(input.finger(3)->onUi);
  Up(s, 2);
  EXPECT_EQ(stick->value, Vec2(0));
  EXPECT_TRUE(gas->isPressed());
  Up(g, 1);
  EXPECT_FALSE(gas->isPressed());
  // The drags never counted as new presses.
  EXPECT_EQ(stick->downs, 1);
}

TEST_F(UiButtons, TheMouseHighlightsWhatItIsOverAndPressingDarkens) {
  Button* b = ui::MakeButton(canvas, "B", "B");
  auto* img = b->GetComponent<Image>();
  Frame();
  Vec2 c = ui.ControlCenter(&b->object());
  // Starts the mouse away from the button, so that the hover below comes from the next move.
  Move({10, 10});
  EXPECT_FALSE(b->isHovered());
  Move(c);
  EXPECT_TRUE(b->isHovered());
  EXPECT_EQ(img->tint, b->colors.highlighted);
  Down(c);
  EXPECT_EQ(img->tint, b->colors.pressed);
  Up(c);
  Move({10, 10});
  EXPECT_FALSE(b->isHovered());
  // The tint must return to normal, not stay highlighted, once the mouse has left after a click.
  EXPECT_EQ(img->tint, b->colors.normal);
  b->interactable = false;
  Frame();
  EXPECT_EQ(img->tint, b->colors.disabled);
}

// References inside a copied tree must point into the copy. If they still pointed at the source,
// tapping the copy would switch the original's check mark and move its fill.
TEST_F(UiButtons, ACopiedRowWorksItsOwnPartsNotTheOriginals) {
  Object* row = ui::MakeObject(canvas, "Row", {1200, 100});
  Toggle* t = ui::MakeToggle(row, "Check", "A", false);
  ui::Rt(t)->Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {420, 72});
  Slider* s = ui::MakeSlider(row, "Amount", 0, 1, 0);
  ui::Rt(s)->Place({1, 0.5f}, {1, 0.5f}, {0, 0}, {420, 64});
  Frame();
  Object* copy = world.Instantiate(*row, &canvas->transform());
  // Moves the copy off the original, so the tap below cannot land on the wrong row.
  ui::Rt(copy)->anchoredPosition = {0, 300};
  Frame();
  auto* t2 = copy->transform().Find("Check")->object().GetComponent<Toggle>();
  auto* s2 = copy->transform().Find("Amount")->object().GetComponent<Slider>();
  EXPECT_TRUE(t2->graphic->transform().IsChildOf(copy->transform()));
  Tap(&t2->object());
  EXPECT_TRUE(t2->isOn());
  EXPECT_FALSE(t->isOn());
  EXPECT_TRUE(t2->graphic->activeSelf());
  EXPECT_FALSE(t->graphic->activeSelf()) << "the original's check mark stays off";
  s2->SetValue(1);
  Frame();
  EXPECT_FLOAT_EQ(s2->fillRect->anchorMax.x, 1);
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 0);
}

TEST_F(UiLayout, AGridFillsRowsFromTheTopLeftAndGrowsToHoldThem) {
  Object* grid = ui::MakeObject(canvas, "Options", {700, 0});
  ui::Rt(grid)->Place({0, 1}, {0, 1}, {0, 0}, {700, 0});
  auto* g = grid->AddComponent<GridLayout>();
  g->cellSize = {200, 150};
  std::vector<Object*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(ui::MakeObject(grid, Cat("Cell", i)));
  ui.UpdateLayout(1920, 1080);
  // 700 less 12 of padding on each side leaves 676. Three cells and two gaps take 624, a fourth
  // would need 836, so seven cells make three rows.
  EXPECT_FLOAT_EQ(ui::Rt(grid)->size().y, 12 + 3 * 150 + 2 * 12 + 12) << "three columns fit, so three rows";
  Rect r4 = ui::Rt(cells[4])->screenRect();  // second row, second column
  // 212 is one cell and one gap across; the 162 below is the same going down.
  EXPECT_FLOAT_EQ(r4.min.x, 12 + 212);
  EXPECT_FLOAT_EQ(r4.max.y, 1080 - 12 - 162);
  cells[0]->SetActive(false);
  ui.UpdateLayout(1920, 1080);
  EXPECT_FLOAT_EQ(ui::Rt(cells[1])->screenRect().min.x, 12) << "hidden cells leave no gap";
  // Six cells are left, which fill two rows, so the grid shrinks as well as grows.
  EXPECT_FLOAT_EQ(ui::Rt(grid)->size().y, 12 + 2 * 150 + 12 + 12);
}

TEST_F(UiLayout, ARowListPlacesItsItemsLeftToRightAndWidensToThem) {
  Object* row = ui::MakeObject(canvas, "Row", {0, 120});
  // Starts with no width, so the width checked below comes from the layout alone.
  ui::Rt(row)->Place({0, 0}, {0, 0}, {0, 0}, {0, 120});
  row->AddComponent<ListLayout>()->vertical = false;
  std::vector<Object*> items;
  for (int i = 0; i < 3; ++i) items.push_back(ui::MakeObject(row, Cat("Item", i), {100 + 50.f * i, 0}));
  ui.UpdateLayout(1920, 1080);
  EXPECT_FLOAT_EQ(ui::Rt(row)->size().x, 12 + 100 + 12 + 150 + 12 + 200 + 12);
  Rect r2 = ui::Rt(items[2])->screenRect();
  EXPECT_FLOAT_EQ(r2.min.x, 12 + 100 + 12 + 150 + 12);
  EXPECT_FLOAT_EQ(r2.min.y, 12);
  // The items were made with height 0; the row stretches them to 120 - 2 * 12 = 96.
  EXPECT_FLOAT_EQ(r2.size().y, 96) << "items fill the row's height less the padding";
}

// The handler destroys the button whose click is still being delivered, so delivery must survive
// the loss of its own sender.
TEST_F(UiButtons, ARowWhoseClickRebuildsTheListLeavesNothingDangling) {
  ScrollView* sv = ui::MakeScrollView(canvas, "Cars", {520, 600});
  Object* content = &sv->content->object();
  int rebuilt = 0;
  std::function<void()> build = [&] {
    // Works on a copy of the list, since destroying children may change the one being walked.
    std::vector<Transform*> old = content->transform().children();
    for (Transform* t : old) world.Destroy(&t->object());
    for (int i = 0; i < 3; ++i) {
      // The name carries the round: Car0_1 belongs to the first build, Car1_1 to the one after a
      // click. That lets the test tell old rows from new.
      Button* b = ui::MakeButton(content, Cat("Car", rebuilt, "_", i), "Araç", {400, 100});
      b->onClick.Connect([&] {
        ++rebuilt;
        build();  // destroys the very button being clicked
      });
    }
  };
  build();
  Frame();
  Tap(ui.FindControl("Car0_1"));
  EXPECT_EQ(rebuilt, 1);
  Frame();
  EXPECT_EQ(ui.FindControl("Car0_1"), nullptr);
  ASSERT_NE(ui.FindControl("Car1_2"), nullptr);
  Tap(ui.FindControl("Car1_2"));
  EXPECT_EQ(rebuilt, 2);
  EXPECT_EQ(ui.VisibleControls().size(), 4u) << "the list and its three new rows";
}

TEST_F(UiLayout, ALongNameEndsInAnEllipsisInsteadOfRunningOut) {
  Text* t = ui::MakeText(canvas, "Name", "Çok uzun bir oyuncu adı ve daha fazlası", 30);
  ui::Rt(t)->sizeDelta = {220, 45};
  t->wrap = false;
  t->ellipsis = true;
  ui.UpdateLayout(1920, 1080);
  auto lay = t->Layout(1);
  ASSERT_EQ(lay->lines.size(), 1u);
  // The half unit over 220 allows for rounding.
  EXPECT_LE(lay->width, 220.5f);
  EXPECT_GT(lay->width, 150) << "it keeps as much as fits";
  // Layout must notice the new text by itself; no layout pass runs in between.
  t->text = "Ali";
  // Three glyphs for three letters, so no ellipsis was added.
  EXPECT_EQ(t->Layout(1)->lines[0].glyphs.size(), 3u) << "short names stay whole";
}
