/*
 * Builds the garage's side panels for changing how the active car looks and drives: paint, skins
 * with a picture browser, plates and tuning. BuildLookScreens creates the panels hidden on the
 * canvas, hands their pickers, sliders and fields to NEW_RAVIK_Main, and returns handles to them.
 * OpenLook then shows one panel and fills it from the current car, so it has to run after the
 * build and each time a panel is opened. The button callbacks look the car up when they fire
 * rather than keeping it, and reach widgets through Ref handles. AttachPalettePaint stands apart
 * from the panels: it equips a car with the palette paint once the car has been dressed.
 */
#include "scenes/garage/look_screens.hpp"

#include <memory>

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/widgets.hpp"
#include "engine/store/prefs.hpp"
#include "game/common/pref_keys.hpp"
#include "scenes/car/wheel_kit.hpp"
#include "game/flow/garage.hpp"
#include "game/modification/active_car.hpp"
#include "game/modification/color_picker.hpp"
#include "game/modification/file_browser.hpp"
#include "game/modification/paint.hpp"
#include "game/modification/plates.hpp"
#include "game/modification/slot_model.hpp"
#include "game/modification/small_looks.hpp"
#include "game/modification/tuning.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/customization.hpp"

namespace ravik::garage {
namespace {

// All the panels share this size, and the offsets below are worked out by hand against its 660
// width. A change here means checking the rows that nearly fill it, such as the paint tabs and the
// palette.
constexpr Vec2 kPanelSize{660, 880};
constexpr Vec2 kPanelPos{-30, -40};  // from the right edge, clear of the balance above
// The square and the hue strip have the same height, so they line up side by side in the picker.
constexpr Vec2 kSquare{380, 300}, kStrip{56, 300};
constexpr Vec2 kSmallButton{190, 76};

// Makes an empty titled panel at the right edge and leaves it hidden. OpenLook or another panel's
// button has to activate it. The title object is called name + "Title", so the panel names must
// differ for the title names to differ.
Object* RightPanel(Object* canvas, const std::string& name, const std::string& title) {
  Object* p = ui::MakePanel(canvas, name, kPanelSize);
  ui::Rt(p)->Place({1, 0.5f}, {1, 0.5f}, kPanelPos, kPanelSize);
  Text* t = ui::MakeText(p, name + "Title", title, theme::kTitleSize);
  t->style = FontStyle::Bold;
  ui::Rt(t)->Place({0, 1}, {0, 1}, {30, -18}, {600, 56});
  p->SetActive(false);
  return p;
}

// The anchor is handed to Place twice, so the offset runs from a corner of the parent to the same
// corner of the button. With {1, 0} and {-30, 30} the button sits 30 in from the right and 30 up
// from the bottom.
Button* At(Object* parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 pos,
           Vec2 size = kSmallButton) {
  Button* b = ui::MakeButton(parent, name, label, size);
  ui::Rt(b)->Place(anchor, anchor, pos, size);
  return b;
}

// Muted caption in a fixed 560 by 40 box measured from the parent's top left, so y is negative
// going down. The text is returned for callers that change it later, as the wheel label does.
Text* Label(Object* parent, const std::string& name, const std::string& text, Vec2 pos, float size = 26) {
  Text* t = ui::MakeText(parent, name, text, size);
  ui::Rt(t)->Place({0, 1}, {0, 1}, pos, {560, 40});
  t->color = theme::kMutedText;
  return t;
}

// One hue-strip-and-square widget with the children the picker looks for.
NEW_RAVIK_PaintPicker* MakePicker(Object* parent, const std::string& name) {
  // Each picker takes the same place in its parent. The five paint pickers therefore lie on top of
  // each other, and showChannel must keep just one of them active.
  Object* w = ui::MakeObject(parent, name, {600, 330});
  ui::Rt(w)->Place({0, 1}, {0, 1}, {30, -150}, {600, 330});
  Image* sq = ui::MakeImage(w, "SaturationValue", Color::White(), kSquare);
  ui::Rt(sq)->Place({0, 1}, {0, 1}, {0, 0}, kSquare);
  sq->cornerRadius = 10;
  Image* sqKnob = ui::MakeImage(&sq->object(), "Knob", Color::White(), {30, 30});
  sqKnob->cornerRadius = 15;
  sqKnob->ringWidth = 5;
  // The knobs ignore touches, so a drag that starts on a knob still reaches the square or the
  // strip underneath it.
  sqKnob->raycastTarget = false;
  Image* hue = ui::MakeImage(w, "Hue", Color::White(), kStrip);
  ui::Rt(hue)->Place({0, 1}, {0, 1}, {kSquare.x + 24, 0}, kStrip);
  hue->cornerRadius = 10;
  Image* hueKnob = ui::MakeImage(&hue->object(), "Knob", Color::White(), {kStrip.x + 16, 18});
  hueKnob->cornerRadius = 9;
  hueKnob->raycastTarget = false;
  Image* hueKnobFill = ui::MakeImage(&hueKnob->object(), "Image", Color::White(), {kStrip.x + 4, 8});
  hueKnobFill->cornerRadius = 4;
  hueKnobFill->raycastTarget = false;
  Image* result = ui::MakeImage(w, "Result", Color::White(), {120, 120});
  ui::Rt(result)->Place({0, 1}, {0, 1}, {kSquare.x + kStrip.x + 48, 0}, {120, 120});
  result->cornerRadius = 16;
  Text* hex = ui::MakeText(w, "HEX CODE", "", 22, Text::HAlign::Center);
  // Centred under the result swatch: the swatch spans 484 to 604 and this text 466 to 622, both
  // with their middle at 544.
  ui::Rt(hex)->Place({0, 1}, {0, 1}, {kSquare.x + kStrip.x + 30, -130}, {156, 36});
  w->SetActive(false);
  // The picker component goes on last, when the children it looks up by name are all in place.
  return w->AddComponent<NEW_RAVIK_PaintPicker>();
}

// Puts a 0 to 1 slider, starting at 0.5, 40 below its caption. y is the caption's offset from the
// top, so y = -110 places the slider at -150.
Slider* LabeledSlider(Object* parent, const std::string& name, const std::string& label, float y) {
  Label(parent, name + "Label", label, {30, y});
  Slider* s = ui::MakeSlider(parent, name, 0, 1, 0.5f, {600, 60});
  ui::Rt(s)->Place({0, 1}, {0, 1}, {30, y - 40}, {600, 60});
  return s;
}

// Text field placed from the parent's top left. The object name matters where OpenLook later
// searches for the field by name, as it does for the tuning numbers.
InputField* Field(Object* parent, const std::string& name, const std::string& placeholder, Vec2 pos,
                  Vec2 size = {600, 80}) {
  InputField* f = ui::MakeInputField(parent, name, placeholder, size);
  ui::Rt(f)->Place({0, 1}, {0, 1}, pos, size);
  return f;
}

// Ties a paint tab's object name and its visible label to the channel whose paint source it stands
// for.
struct PaintChannelUi {
  const char* tab;
  const char* label;
  PaintChannel channel;
};
// The order is relied on by index: BuildLookScreens gives pickers 0 to 4 to fixed fields of main,
// and showChannel pairs 0, 1 and 2 with the body, rim and glass sliders. Moving a row without
// changing both would connect a tab to the wrong paint.
constexpr PaintChannelUi kChannels[] = {
    {"PaintBody", "Gövde", PaintChannel::Body},      {"PaintRim", "Jant", PaintChannel::Rim},
    {"PaintGlass", "Cam", PaintChannel::Glass},      {"PaintSpeaker", "Hoparlör", PaintChannel::Speaker},
    {"PaintInterior", "İç", PaintChannel::Interior},
};

// Looks up the paint source on whichever car is active at the moment of the call, so a callback
// wired once keeps working after the car is swapped. Returns null when there is no active car;
// callers check the result before using it.
PaintSource* ActiveSource(PaintChannel ch) {
  Object* car = ActivePlayerCar();
  return car ? FindPaintSource(*car, ch) : nullptr;
}

// Indexed by the wheel model number. The four names have to match the 0 to 3 range of the
// TuneWheel slider and the clamp in its callback.
constexpr const char* kWheelNames[] = {"Stok", "Arazi", "Spor", "Klasik"};

// The effects page: smoke and flame previews, a red-green-blue picker for
// the smoke, the headlights and the glass, and the wheel models.
Object* BuildEffectsPage(Object* tune, Ref<NEW_RAVIK_CustomizerExample> panelRef) {
  Object* page = ui::MakeObject(tune, "TuneEffectsPage", kPanelSize);
  ui::Rt(page)->Stretch();
  Label(page, "TunePreviewLabel", "Önizleme", {30, -96});
  Toggle* smoke = ui::MakeToggle(page, "TuneSmokeToggle", "Lastik dumanı");
  ui::Rt(smoke)->Place({0, 1}, {0, 1}, {30, -134}, {300, 72});
  smoke->onValueChanged.Connect(smoke, [panelRef](bool on) {
    if (auto* p = panelRef.get()) p->TogglePreviewSmokeByToggle(on);
  });
  Toggle* flame = ui::MakeToggle(page, "TuneFlameToggle", "Egzoz alevi");
  ui::Rt(flame)->Place({0, 1}, {0, 1}, {340, -134}, {290, 72});
  flame->onValueChanged.Connect(flame, [panelRef](bool on) {
    if (auto* p = panelRef.get()) p->TogglePreviewExhaustFlameByToggle(on);
  });

  Label(page, "TuneColorLabel", "Renk", {30, -222});
  Image* swatch = ui::MakeImage(page, "TuneColorSwatch", Color::White(), {110, 250});
  ui::Rt(swatch)->Place({1, 1}, {1, 1}, {-30, -318}, {110, 250});
  swatch->cornerRadius = 14;
  const char* channelNames[3] = {"Kırmızı", "Yeşil", "Mavi"};
  // The slider list, the target and the tab list are held by shared pointers because the callbacks
  // use them long after this function has returned.
  auto sliders = std::make_shared<std::vector<Ref<Slider>>>();
  for (int i = 0; i < 3; ++i) {
    Label(page, Cat("TuneColorLabel", i), channelNames[i], {30, -318 - i * 84.f}, 22);
    Slider* sl = ui::MakeSlider(page, Cat("TuneColor", i), 0, 1, 1, {470, 52});
    ui::Rt(sl)->Place({0, 1}, {0, 1}, {30, -346 - i * 84.f}, {470, 52});
    sliders->emplace_back(sl);
  }
  // Which colour the sliders set: 0 smoke, 1 headlights, 2 glass.
  auto target = std::make_shared<int>(0);
  Ref<Image> swatchRef = swatch;
  // Reads the three sliders into one colour. The array of pointers lets slider 0 write red, 1
  // green and 2 blue; a slider that is gone leaves its channel as it is in white, and alpha is not
  // touched.
  auto current = [sliders] {
    Color c = Color::White();
    float* ch[3] = {&c.r, &c.g, &c.b};
    for (int i = 0; i < 3; ++i)
      if (Slider* sl = (*sliders)[static_cast<size_t>(i)].get()) *ch[i] = sl->value();
    return c;
  };
  // Sends the sliders' colour to the one thing chosen by the tabs. The swatch is updated before
  // the panel is checked, so it follows the sliders even when there is no panel to pass the colour
  // on to.
  auto apply = [panelRef, target, current, swatchRef] {
    NEW_RAVIK_CustomizerExample* p = panelRef.get();
    Color c = current();
    if (Image* im = swatchRef.get()) im->color = c;
    if (!p) return;
    if (*target == 0) p->SetSmokeColorByColorPicker(c);
    if (*target == 1) p->SetHeadlightColorByColorPicker(c);
    if (*target == 2) p->SetcamColorByColorPicker(c);
  };
  // Moving one slider sends the whole colour again, since the setters take a full Color and not a
  // single channel.
  for (const Ref<Slider>& sl : *sliders) sl->onValueChanged.Connect(sl.get(), [apply](float) { apply(); });
  const char* targets[3][2] = {{"TuneColorSmoke", "Duman"}, {"TuneColorLights", "Farlar"}, {"TuneColorGlass", "Cam"}};
  // Each tab's callback captures this list while it is still being filled. They share the one
  // list, so by the time a tab is tapped it holds all three and the outline can be taken off the
  // other two.
  auto tabs = std::make_shared<std::vector<Ref<Image>>>();
  for (int i = 0; i < 3; ++i) {
    Button* b = At(page, targets[i][0], targets[i][1], {0, 1}, {130 + i * 166.f, -214}, {156, 60});
    tabs->emplace_back(b->GetComponent<Image>());
    // Choosing a tab changes the target first, then loads that target's present colour into the
    // sliders and swatch. Without the load, the next slider move would mix the new target's colour
    // with values left from the previous one.
    b->onClick.Connect(b, [panelRef, target, sliders, swatchRef, tabs, i] {
      *target = i;
      for (size_t k = 0; k < tabs->size(); ++k)
        if (Image* im = (*tabs)[k].get()) im->outlineWidth = static_cast<int>(k) == i ? 3.f : 0.f;
      // The sliders start from the colour the chosen thing has now.
      Color c = Color::White();
      NEW_RAVIK_CustomizerExample* p = panelRef.get();
      Object* car = ActivePlayerCar();
      auto* ctl = car ? car->GetComponent<Zelto_CarControllerV3>() : nullptr;
      if (i == 0) c = Zelto_Customization::SmokeColor(ctl);
      if (i == 1 && p) c = p->headlightColor;
      if (i == 2)
        if (PaintSource* glass = ActiveSource(PaintChannel::Glass)) c = glass->Selectedcolor;
      // Slider values are held to 0 to 1, while the swatch gets the colour as read: a red of 1.4
      // sets the slider to 1 but goes to the swatch as 1.4. The swatch's alpha is forced to 1, so
      // a see-through glass tint still shows as a solid sample.
      const float ch[3] = {c.r, c.g, c.b};
      for (int k = 0; k < 3; ++k)
        if (Slider* sl = (*sliders)[static_cast<size_t>(k)].get()) sl->SetValue(Clamp01(ch[k]), false);
      if (Image* im = swatchRef.get()) im->color = Color(c.r, c.g, c.b, 1);
    });
  }
  // Marks the first tab to agree with target, which starts at 0. The outline colour is set once
  // here; the tab callbacks change only the width.
  for (size_t k = 0; k < tabs->size(); ++k)
    if (Image* im = (*tabs)[k].get()) {
      im->outlineWidth = k == 0 ? 3.f : 0.f;
      im->outlineColor = theme::kAccent;
    }

  Text* wheelLabel = Label(page, "TuneWheelLabel", Cat("Tekerlek: ", kWheelNames[0]), {30, -582});
  Slider* wheel = ui::MakeSlider(page, "TuneWheel", 0, 3, 0, {290, 60});
  // Whole steps only, because the value picks a wheel model and there is nothing between two
  // models.
  wheel->wholeNumbers = true;
  ui::Rt(wheel)->Place({0, 1}, {0, 1}, {30, -622}, {290, 60});
  // The rims' size within the tyre, for the car's own wheels.
  Label(page, "TuneRimSizeLabel", "Jant boyu", {340, -582});
  Slider* rimSize = ui::MakeSlider(page, "TuneRimSize", 0.8f, 1.05f, 1, {290, 60});
  ui::Rt(rimSize)->Place({0, 1}, {0, 1}, {340, -622}, {290, 60});
  rimSize->object().tag = wheel_scla::kSliderTag;
  // Sits on the page object, where OpenLook finds it by the name TuneEffectsPage and gives it the
  // active car's rims. Until then it has been handed no rims here.
  auto* rims = page->AddComponent<wheel_scla>();
  rimSize->onValueChanged.Connect(rimSize, [rimsRef = Ref<wheel_scla>(rims)](float v) {
    if (auto* r = rimsRef.get()) r->OnSizeChanged(v);
  });
  Ref<Text> wheelLabelRef = wheelLabel;
  wheel->onValueChanged.Connect(wheel, [panelRef, wheelLabelRef](float v) {
    NEW_RAVIK_CustomizerExample* p = panelRef.get();
    if (!p) return;
    p->ChangeWheelsBySlider(v);
    // The name is taken from the panel's wheelModel after the change, not from the slider value,
    // so the label tells what the panel holds. The clamp keeps the index inside kWheelNames: a
    // wheelModel of 7 would read entry 3, "Klasik".
    if (Text* t = wheelLabelRef.get()) t->text = Cat("Tekerlek: ", kWheelNames[std::clamp(p->wheelModel, 0, 3)]);
  });
  // What the car carries on the road, kept with *Kaydet*: the nitro and the
  // backfiring exhaust, each with its button by the pedals.
  Toggle* nos = ui::MakeToggle(page, "TuneNosToggle", "Nitro");
  ui::Rt(nos)->Place({0, 1}, {0, 1}, {30, -690}, {300, 64});
  nos->onValueChanged.Connect(nos, [panelRef](bool on) {
    if (auto* p = panelRef.get()) p->SetNOSByToggle(on);
  });
  Toggle* backfire = ui::MakeToggle(page, "TuneBackfireToggle", "Egzoz patlatma");
  ui::Rt(backfire)->Place({0, 1}, {0, 1}, {340, -690}, {290, 64});
  if (Text* t = backfire->object().GetComponentInChildren<Text>(true)) {
    t->wrap = false;  // one line, shrunk to fit, above the save button
    t->autoSize = true;
  }
  backfire->onValueChanged.Connect(backfire, [panelRef](bool on) {
    if (auto* p = panelRef.get()) p->SetExhaustFlameByToggle(on);
  });
  // Hidden at first because the engine page is the one the tuning panel opens on.
  page->SetActive(false);
  return page;
}

}  // namespace

// One list shared by the loader on the car, the palette on the paint panel and the quick-colour
// buttons, so an index means the same colour in each. It is a function-local static, so the
// returned reference stays valid for later calls.
const std::vector<Color>& PaintPalette() {
  static const std::vector<Color> palette = {
      {0.95f, 0.95f, 0.96f, 1}, {0.06f, 0.06f, 0.07f, 1}, {0.78f, 0.05f, 0.06f, 1}, {0.07f, 0.22f, 0.7f, 1},
      {0.98f, 0.78f, 0.05f, 1}, {0.1f, 0.5f, 0.2f, 1},    {0.95f, 0.42f, 0.05f, 1}, {0.62f, 0.64f, 0.67f, 1},
  };
  return palette;
}

// Records the model under the legacy key straight away, even if the car has no slots component.
// The rest waits for OnDressed, since the body part and its material are searched for on the
// dressed car.
void AttachPalettePaint(Object& car, int model) {
  if (PrefStore* p = PrefStore::Current()) p->SetInt(keys::kLegacyCarID, model);
  auto* slots = car.GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  if (!slots) return;
  Ref<Object> carRef = &car;
  slots->OnDressed.Connect(slots, [carRef, model] {
    // OnDressed may fire more than once. The ColorLoader created below is a child of the car, so
    // finding one means the work is done and a second loader is not added.
    Object* c = carRef.get();
    if (!c || c->GetComponentInChildren<ColorLoader>(true)) return;
    // Takes the first body-channel part whose material index really exists on its renderer. With
    // two materials, index 1 passes while 2 or -1 is skipped. If no part fits, the material stays
    // null and the loader is still created.
    std::shared_ptr<Material> body;
    for (PaintPart* part : c->GetComponentsInChildren<PaintPart>(true))
      if (MeshRenderer* r = part->bodyRenderer.get(); r && part->channel == PaintChannel::Body && part->index >= 0 &&
                                                      part->index < static_cast<int>(r->sharedMaterials.size())) {
        body = r->materials()[static_cast<size_t>(part->index)];
        break;
      }
    Object* fm = c->world().Create("PalettePaint", c);
    fm->tag = ColorPickers::kLoaderTag;
    auto* loader = fm->AddComponent<ColorLoader>();
    loader->Colors = PaintPalette();
    // The model number as text, the same number that was written to the legacy key above.
    loader->CarID = Cat(model);
    loader->mat = body;
    c->AddComponent<BD_UIModificationColor>();
  });
}

// Wires everything once for the life of the canvas. Main must have its fields set here before
// OpenLook or a save uses them. onClose is copied into the Back callbacks that leave the look
// screens and may be empty, so each of them tests it before calling.
LookScreens BuildLookScreens(Object* canvas, NEW_RAVIK_Main& main, const std::string& browseFrom,
                             std::function<void()> onClose) {
  LookScreens s;
  Ref<NEW_RAVIK_Main> mainRef = &main;

  // ---- paint ----
  Object* paint = RightPanel(canvas, "PaintPanel", "Boya");
  s.paint = paint;
  NEW_RAVIK_PaintPicker* pickers[5];
  for (int i = 0; i < 5; ++i) pickers[i] = MakePicker(paint, Cat("Picker_", kChannels[i].tab));
  // These five lines follow the order of kChannels. Note that isikRenk_PaintPicker receives the
  // interior picker, index 4.
  main.bodyPaintPicker = pickers[0];
  main.jantPaintPicker = pickers[1];
  main.Campicker = pickers[2];
  main.hoparlorPaintPicker = pickers[3];
  main.isikRenk_PaintPicker = pickers[4];
  pickers[2]->alpha = 0.55f;  // a tint, not paint
  // The body, rim and glass slider groups all sit at the same spot, 490 below the panel's top, and
  // showChannel decides which one is visible.
  Object* finish = ui::MakeObject(paint, "FinishSliders", {660, 260});
  ui::Rt(finish)->Place({0, 1}, {0, 1}, {0, -490}, {660, 260});
  Slider* smooth = LabeledSlider(finish, "PaintSmooth", "Parlaklık", 0);
  Slider* metal = LabeledSlider(finish, "PaintMetal", "Metalik", -110);
  // Quick colours under the body's finish: the palette paint and the body
  // picker take the same colour, so the body's save keeps it.
  auto* palette = paint->AddComponent<ColorPickers>();
  palette->Colors = PaintPalette();
  Ref<ColorPickers> paletteRef = palette;
  Ref<NEW_RAVIK_PaintPicker> bodyPicker = pickers[0];
  for (int i = 0; i < static_cast<int>(PaintPalette().size()); ++i) {
    // Eight swatches fill the row: the last starts at 40 + 7 * 74 = 558 and ends at 622, inside
    // the 660 width. A longer palette would need a smaller step.
    Button* b = At(finish, Cat("PaletteColor", i), "", {0, 1}, {40 + i * 74.f, -204}, {64, 52});
    if (auto* im = b->GetComponent<Image>()) {
      im->color = PaintPalette()[static_cast<size_t>(i)];
      im->outlineWidth = 2;
      im->outlineColor = Color(1, 1, 1, 0.35f);
    }
    b->onClick.Connect(b, [paletteRef, bodyPicker, i] {
      if (auto* p = paletteRef.get()) p->SetColor(i);
      if (auto* bp = bodyPicker.get()) bp->SetColor(PaintPalette()[static_cast<size_t>(i)]);
    });
  }
  Object* rimFinish = ui::MakeObject(paint, "RimFinishSliders", {660, 260});
  ui::Rt(rimFinish)->Place({0, 1}, {0, 1}, {0, -490}, {660, 260});
  main.smoot = smooth;
  main.metalic = metal;
  main.jantSmoot = LabeledSlider(rimFinish, "RimSmooth", "Parlaklık", 0);
  main.jantMetalic = LabeledSlider(rimFinish, "RimMetal", "Metalik", -110);
  Object* glassFinish = ui::MakeObject(paint, "GlassFinishSliders", {660, 140});
  ui::Rt(glassFinish)->Place({0, 1}, {0, 1}, {0, -490}, {660, 140});
  Slider* tint = LabeledSlider(glassFinish, "GlassTint", "Koyuluk", 0);
  // Starts the slider at the glass picker's 0.55, so the first drag continues from the tint in
  // use.
  tint->SetValue(pickers[2]->alpha, false);
  Ref<NEW_RAVIK_PaintPicker> glassPicker = pickers[2];
  tint->onValueChanged.Connect(tint, [glassPicker](float v) {
    if (auto* p = glassPicker.get()) {
      // The slider runs from 0 to 1, but the alpha stops at 0.05 and 0.95, so the chosen tint is
      // never fully clear or fully solid.
      p->alpha = std::clamp(v, 0.05f, 0.95f);
      p->DragSquare(p->Saturation(), p->Value());  // recompute the result with the new alpha
    }
  });
  auto shown = std::make_shared<int>(0);
  std::vector<Ref<Object>> pickerObjs, tabImgs;
  for (NEW_RAVIK_PaintPicker* p : pickers) pickerObjs.emplace_back(&p->object());
  Ref<Object> finishRef = finish, rimRef = rimFinish, glassRef = glassFinish;
  // Shows picker i and hides the other four. Only body, rim and glass have extra sliders, so i = 3
  // or 4, speaker or interior, hides all three groups.
  auto showChannel = [pickerObjs, finishRef, rimRef, glassRef, shown](int i) {
    *shown = i;
    for (int k = 0; k < 5; ++k)
      if (Object* o = pickerObjs[static_cast<size_t>(k)].get()) o->SetActive(k == i);
    finishRef->SetActive(i == 0);
    rimRef->SetActive(i == 1);
    glassRef->SetActive(i == 2);
  };
  for (int i = 0; i < 5; ++i) {
    Button* t = At(paint, kChannels[i].tab, kChannels[i].label, {0, 1}, {24 + i * 124.f, -84}, {116, 64});
    t->onClick.Connect(t, [showChannel, i] { showChannel(i); });
  }
  // MakePicker leaves every picker inactive, so without this call the panel would open with no
  // picker until a tab was tapped.
  showChannel(0);
  Button* paintSave = At(paint, "PaintSaveButton", "Kaydet", {0, 0}, {30, 30}, {290, 84});
  // The interior is saved directly on its paint source, in addition to the two saves that go
  // through main. It is skipped when the active car has no such source.
  paintSave->onClick.Connect(paintSave, [mainRef] {
    NEW_RAVIK_Main* m = mainRef.get();
    if (!m) return;
    m->SaveColor();
    m->SaveHoparlorBoyaColor();
    if (PaintSource* ic = ActiveSource(PaintChannel::Interior)) ic->SaveColor();
    m->ShowNotice("Boya kaydedildi");
  });
  Button* paintBack = At(paint, "PaintBackButton", "Geri", {1, 0}, {-30, 30}, {290, 84});
  paintBack->keys = {"escape"};
  Ref<Object> paintRef = paint;
  paintBack->onClick.Connect(paintBack, [paintRef, onClose] {
    // Leaving unsaved: the car shows what it has stored again.
    for (const PaintChannelUi& c : kChannels)
      if (PaintSource* src = ActiveSource(c.channel)) src->Revert();
    paintRef->SetActive(false);
    if (onClose) onClose();
  });

  // ---- skins ----
  Object* skin = RightPanel(canvas, "SkinPanel", "Kaplama");
  s.skin = skin;
  Label(skin, "SkinCodeLabel", "Kaplama kodu", {30, -100});
  InputField* code = Field(skin, "SkinCodeField", "ör. ab12", {30, -140});
  main.textureInputField = code;
  Button* download = At(skin, "SkinDownloadButton", "Koddan indir", {0, 1}, {30, -240}, {600, 84});
  download->onClick.Connect(download, [mainRef] {
    if (auto* m = mainRef.get()) m->textureUygula();
  });
  Button* fromFile = At(skin, "SkinFileButton", "Dosyadan seç", {0, 1}, {30, -340}, {600, 84});
  Button* remove = At(skin, "SkinDeleteButton", "Kaplamayı kaldır", {0, 1}, {30, -440}, {600, 84});
  remove->onClick.Connect(remove, [mainRef] {
    if (auto* m = mainRef.get()) m->textureSil();
  });
  Object* loading = ui::MakePanel(skin, "SkinLoading", {600, 70});
  ui::Rt(loading)->Place({0, 1}, {0, 1}, {30, -550}, {600, 70});
  Text* loadingText = ui::MakeText(loading, "SkinLoadingText", "Kaplama yükleniyor...", 26, Text::HAlign::Center);
  ui::Rt(loadingText)->Stretch(6);
  // Hidden here and handed to main; nothing else in these screens turns it on.
  loading->SetActive(false);
  main.textureLoading = loading;
  Button* skinBack = At(skin, "SkinBackButton", "Geri", {1, 0}, {-30, 30}, {290, 84});
  skinBack->keys = {"escape"};

  // The picture browser: folders and picture files, walked by taps.
  Object* browser = RightPanel(canvas, "FileBrowser", "Resim seç");
  s.browser = browser;
  Text* where = Label(browser, "BrowserFolder", browseFrom, {30, -80}, 22);
  where->ellipsis = true;
  InputField* path = Field(browser, "BrowserPathField", "Klasör yolu", {30, -124}, {420, 76});
  Button* go = At(browser, "BrowserGoButton", "Git", {1, 1}, {-30, -124}, {160, 76});
  ScrollView* list = ui::MakeScrollView(browser, "BrowserList", {600, 520});
  ui::Rt(list)->Place({0.5f, 1}, {0.5f, 1}, {0, -216}, {600, 520});
  Button* browserBack = At(browser, "BrowserBackButton", "Geri", {1, 0}, {-30, 30}, {290, 84});
  browserBack->keys = {"escape"};
  // The browser's folder, entries and error live here, shared by the callbacks, so the place
  // reached is kept between visits to the panel.
  auto state = std::make_shared<SkinFileBrowser>();
  Ref<ScrollView> listRef = list;
  Ref<Text> whereRef = where;
  Ref<Object> browserRef = browser, skinRef = skin;
  // Held behind a shared pointer because the function creates rows that must be able to call it
  // again: tapping a folder rebuilds the very list the row belongs to.
  auto fill = std::make_shared<std::function<void()>>();
  *fill = [state, listRef, whereRef, browserRef, skinRef, mainRef, fill] {
    ScrollView* sv = listRef.get();
    if (!sv || !sv->content) return;
    Object& c = sv->content->object();
    // The children are copied out first, so that destroying them cannot disturb the list being
    // walked.
    std::vector<Object*> old;
    for (Transform* t : c.transform().children()) old.push_back(&t->object());
    for (Object* o : old) Destroy(o);
    // An error takes the place of the folder path on the same line, which is how a failed Open
    // becomes visible.
    if (Text* w = whereRef.get()) w->text = state->error.empty() ? state->folder : state->error;
    for (size_t i = 0; i < state->entries.size(); ++i) {
      const auto& e = state->entries[i];
      Button* b = ui::MakeButton(&c, Cat("File_", e.name),
                                 e.name == ".." ? std::string("‹ Üst klasör")
                                 : e.folder     ? Cat("› ", e.name)
                                                : e.name,
                                 {580, 70});
      ui::Rt(b)->sizeDelta = {580, 70};
      std::weak_ptr<std::function<void()>> again = fill;
      // A row keeps its index, not its entry, so the rows must match state->entries. That is why
      // the callbacks that call Open run fill right afterwards.
      b->onClick.Connect(b, [state, i, again, browserRef, skinRef] {
        std::string picked = state->Enter(i);
        // An empty result means no picture was chosen, so the list is drawn again from the new
        // state. Otherwise the result goes to the car's body colour component, if there is a car
        // with one, and the skin panel returns.
        if (picked.empty()) {
          if (auto f = again.lock()) (*f)();
          return;
        }
        if (Object* car = ActivePlayerCar())
          if (auto* body = car->GetComponent<NEW_RAVIK_BodyColor>()) body->GaleriAc(picked);
        browserRef->SetActive(false);
        skinRef->SetActive(true);
      });
    }
  };
  // The first visit starts in browseFrom; later ones open the last folder again, which reads it
  // afresh. The skin panel and the browser then trade places, as both have a Back button on
  // Escape.
  fromFile->onClick.Connect(fromFile, [state, browseFrom, fill, browserRef, skinRef] {
    if (state->folder.empty())
      state->Open(browseFrom);
    else
      state->Open(state->folder);
    (*fill)();
    skinRef->SetActive(false);
    browserRef->SetActive(true);
  });
  Ref<InputField> pathRef = path;
  go->onClick.Connect(go, [state, pathRef, fill] {
    if (InputField* f = pathRef.get()) state->Open(f->text());
    (*fill)();
  });
  // Goes one step back to the skin panel and does not call onClose, because the player is still
  // within the look screens.
  browserBack->onClick.Connect(browserBack, [browserRef, skinRef] {
    browserRef->SetActive(false);
    skinRef->SetActive(true);
  });
  skinBack->onClick.Connect(skinBack, [skinRef, onClose] {
    skinRef->SetActive(false);
    if (onClose) onClose();
  });

  // ---- plates ----
  Object* plate = RightPanel(canvas, "PlatePanel", "Plaka");
  s.plate = plate;
  const char* plateLabels[4] = {"İl kodu", "Harfler", "Numara", "Alt yazı"};
  InputField* fields[4];
  for (int i = 0; i < 4; ++i) {
    Label(plate, Cat("PlateLabel", i + 1), plateLabels[i], {30, -96 - i * 140.f});
    fields[i] = Field(plate, Cat("PlateField", i + 1), plateLabels[i], {30, -136 - i * 140.f});
  }
  // Keep this order in step with the plaka1, plaka2, plaka3, plakaAlt list in OpenLook, which
  // fills the same four fields.
  main.plaka_ilk_Input = fields[0];
  main.plaka_iki_Input = fields[1];
  main.plaka_uc_Input = fields[2];
  main.plaka_alt_Input = fields[3];
  Button* plateSave = At(plate, "PlateSaveButton", "Kaydet", {0, 0}, {30, 30}, {290, 84});
  plateSave->onClick.Connect(plateSave, [mainRef] {
    if (auto* m = mainRef.get()) {
      m->savePlaka();
      m->ShowNotice("Plaka kaydedildi");
    }
  });
  Button* plateBack = At(plate, "PlateBackButton", "Geri", {1, 0}, {-30, 30}, {290, 84});
  plateBack->keys = {"escape"};
  Ref<Object> plateRef = plate;
  // Nothing is undone here: text typed but not saved is overwritten from the car the next time
  // OpenLook shows the plates.
  plateBack->onClick.Connect(plateBack, [plateRef, onClose] {
    plateRef->SetActive(false);
    if (onClose) onClose();
  });

  // ---- tuning: the engine page and the effects page ----
  Object* tune = RightPanel(canvas, "TunePanel", "Ayar");
  // The handle must be taken before tune is pointed at the engine page below; otherwise OpenLook
  // would switch that page instead of the whole panel.
  s.tune = tune;
  auto* panel = tune->AddComponent<NEW_RAVIK_CustomizerExample>();
  panel->wheelModels = car::WheelKit(canvas->world());
  Ref<NEW_RAVIK_CustomizerExample> panelRef = panel;
  // From here tuneTop is the panel and tune its engine page. The tabs, Save and Back go on tuneTop
  // so that they stay visible on both pages.
  Object* tuneTop = tune;
  tune = ui::MakeObject(tuneTop, "TuneEnginePage", kPanelSize);
  ui::Rt(tune)->Stretch();
  Object* effects = BuildEffectsPage(tuneTop, panelRef);
  Ref<Object> enginePage = tune, effectsPage = effects;
  const char* pages[2][2] = {{"TuneEngineTab", "Motor"}, {"TuneEffectsTab", "Efekt"}};
  for (int i = 0; i < 2; ++i) {
    // Laid out from the right edge: the engine tab (i = 0) gets -200 and the effects tab (i = 1)
    // gets -30.
    Button* b = At(tuneTop, pages[i][0], pages[i][1], {1, 1}, {-30 - (1 - i) * 170.f, -18}, {160, 60});
    b->onClick.Connect(b, [enginePage, effectsPage, i] {
      enginePage->SetActive(i == 0);
      effectsPage->SetActive(i == 1);
    });
  }
  // Holds a pointer to the setter, so one loop can build the three number rows. The names are also
  // what OpenLook searches for to fill in the car's figures.
  struct NumberRow {
    const char* name;
    const char* label;
    void (NEW_RAVIK_CustomizerExample::*set)(InputField*);
  };
  const NumberRow rows[3] = {
      {"TuneSpeedField", "En yüksek hız (km/s)", &NEW_RAVIK_CustomizerExample::SetMaximumSpeedByInputField},
      {"TuneTorqueField", "Motor torku (N m)", &NEW_RAVIK_CustomizerExample::SetMaximumTorqueByInputField},
      {"TuneBrakeField", "Fren (N m)", &NEW_RAVIK_CustomizerExample::SetMaximumBrakeByInputField},
  };
  for (int i = 0; i < 3; ++i) {
    Label(tune, Cat(rows[i].name, "Label"), rows[i].label, {30, -90 - i * 120.f});
    InputField* f = Field(tune, rows[i].name, "", {30, -128 - i * 120.f}, {600, 76});
    Ref<InputField> fr = f;
    auto set = rows[i].set;
    // Runs when editing ends, not on each keystroke, and passes the field itself because the
    // setters take an InputField and not its text.
    f->onEndEdit.Connect(f, [panelRef, fr, set](const std::string&) {
      if (auto* p = panelRef.get()) (p->*set)(fr.get());
    });
  }
  Label(tune, "TuneDriveLabel", "Çekiş", {30, -450});
  const char* drives[3] = {"Önden", "Arkadan", "4x4"};
  for (int i = 0; i < 3; ++i) {
    Button* b = At(tune, Cat("TuneDrive", i), drives[i], {0, 1}, {30 + i * 204.f, -490}, {192, 76});
    // The button's position is the mode number: 0 front, 1 rear, 2 four-wheel drive. Reordering
    // the labels would change which mode each one sets.
    b->onClick.Connect(b, [panelRef, i] {
      if (auto* p = panelRef.get()) p->SetDriveTrainModeByDropdown(i);
    });
  }
  Label(tune, "TuneRideLabel", "Süspansiyon yüksekliği", {30, -590});
  Slider* ride = ui::MakeSlider(tune, "TuneRide", 0.05f, 0.4f, 0.2f, {600, 60});
  ui::Rt(ride)->Place({0, 1}, {0, 1}, {30, -630}, {600, 60});
  // One slider serves both axles, so front and rear get the same suspension distance.
  ride->onValueChanged.Connect(ride, [panelRef](float v) {
    if (auto* p = panelRef.get()) {
      p->SetFrontSuspensionDistancesBySlider(v);
      p->SetRearSuspensionDistancesBySlider(v);
    }
  });
  Button* tuneSave = At(tuneTop, "TuneSaveButton", "Kaydet", {0, 0}, {30, 30}, {290, 84});
  tuneSave->onClick.Connect(tuneSave, [panelRef, mainRef] {
    if (auto* p = panelRef.get()) p->SaveStats();
    // The glass tint chosen here is the paint's glass channel.
    if (PaintSource* glass = ActiveSource(PaintChannel::Glass)) glass->SaveColor();
    if (auto* m = mainRef.get()) m->ShowNotice("Ayarlar kaydedildi");
  });
  Button* tuneBack = At(tuneTop, "TuneBackButton", "Geri", {1, 0}, {-30, 30}, {290, 84});
  tuneBack->keys = {"escape"};
  Ref<Object> tuneRef = tuneTop;
  tuneBack->onClick.Connect(tuneBack, [tuneRef, panelRef, enginePage, effectsPage, onClose] {
    // The previews stop with the screen; the wheels go back to the car's own.
    if (auto* p = panelRef.get()) {
      p->TogglePreviewSmokeByToggle(false);
      p->TogglePreviewExhaustFlameByToggle(false);
      p->RestoreLooks();  // the stored wheel and headlight colour
    }
    if (PaintSource* glass = ActiveSource(PaintChannel::Glass)) glass->Revert();
    // Unticks the preview toggles to match the previews stopped above. They are found by name, so
    // these strings must equal those in BuildEffectsPage.
    for (const char* name : {"TuneSmokeToggle", "TuneFlameToggle"})
      if (Transform* t = tuneRef->transform().FindDeep(name))
        if (auto* tg = t->object().GetComponent<Toggle>()) tg->SetIsOn(false, false);
    // Has to come after RestoreLooks, which is what brings wheelModel back to the stored wheel;
    // read earlier, it would give the wheel that was only being tried.
    if (Transform* t = tuneRef->transform().FindDeep("TuneWheel"))
      if (auto* sl = t->object().GetComponent<Slider>(); sl && panelRef)
        sl->SetValue(static_cast<float>(panelRef->wheelModel), false);
    // Puts the pages back to engine first, so the next opening does not start on the effects page.
    enginePage->SetActive(true);
    effectsPage->SetActive(false);
    tuneRef->SetActive(false);
    if (onClose) onClose();
  });
  return s;
}

// Activates the chosen panel and hides the other four; a null which hides them all. The panel is
// shown before main and the car are checked, so without either it still opens, only not filled in.
void OpenLook(const LookScreens& s, Object* which) {
  for (const Ref<Object>* p : {&s.paint, &s.skin, &s.browser, &s.plate, &s.tune})
    if (Object* o = p->get()) o->SetActive(o == which);
  NEW_RAVIK_Main* m = NEW_RAVIK_Main::MainInstance.get();
  Object* car = ActivePlayerCar();
  if (!m || !car) return;
  if (which == s.plate.get())
    if (auto* p = car->GetComponent<NEW_RAVIK_Plaka>()) {
      const std::string* texts[4] = {&p->plaka1, &p->plaka2, &p->plaka3, &p->plakaAlt};
      Ref<InputField>* fields[4] = {&m->plaka_ilk_Input, &m->plaka_iki_Input, &m->plaka_uc_Input, &m->plaka_alt_Input};
      for (int i = 0; i < 4; ++i)
        if (InputField* f = fields[i]->get()) f->SetText(*texts[i], false);
    }
  // Drops paint that was tried but not saved, so the panel opens on what the car has stored for
  // each channel.
  if (which == s.paint.get())
    for (const PaintChannelUi& c : kChannels)
      if (PaintSource* src = FindPaintSource(*car, c.channel)) src->Revert();
  if (which == s.tune.get())
    if (auto* c = car->GetComponent<Zelto_CarControllerV3>()) {
      // Everything below is found by object name under the tuning panel, and a name that is not
      // found is skipped silently. Renaming a widget in the build therefore needs the same change
      // here.
      Object* t = s.tune.get();
      auto set = [&](const char* name, float v) {
        if (Transform* f = t->transform().FindDeep(name))
          if (auto* in = f->object().GetComponent<InputField>()) in->SetText(NumberText(v), false);
      };
      set("TuneSpeedField", c->maxspeed);
      set("TuneTorqueField", c->maxEngineTorque);
      set("TuneBrakeField", c->brakeTorque);
      // The wheel and headlight colour the copy has; the rim-size slider
      // works on this car's rims.
      if (auto* panel = t->GetComponent<NEW_RAVIK_CustomizerExample>()) {
        panel->RestoreLooks();
        if (Transform* f = t->transform().FindDeep("TuneWheel"))
          if (auto* sl = f->object().GetComponent<Slider>()) sl->SetValue(static_cast<float>(panel->wheelModel));
      }
      if (Transform* f = t->transform().FindDeep("TuneEffectsPage"))
        if (auto* rims = f->object().GetComponent<wheel_scla>()) {
          // Cleared first, since the panel outlives the car: otherwise the rim slider would still
          // hold the rims of the car opened before. A car without the slots component leaves the
          // list empty.
          rims->wheelTransforms.clear();
          if (auto* slots = car->GetComponent<NEW_RAVIK_Yeni_Modifiye_2>())
            for (const auto& rim : slots->jant)
              for (const Ref<Object>& o : rim.items) rims->wheelTransforms.push_back(o);
        }
      auto tick = [&](const char* name, bool on) {
        if (Transform* f = t->transform().FindDeep(name))
          if (auto* tg = f->object().GetComponent<Toggle>()) tg->SetIsOn(on, false);
      };
      tick("TuneNosToggle", c->useNOS);
      tick("TuneBackfireToggle", c->useExhaustFlame);
    }
}

}  // namespace ravik::garage
