/*
 * Turns beat events into bar levels and into short scale pulses of the effect objects. Start hooks
 * the detector and builds two level arrays that run parallel to beatBars; UpdateBar derives a
 * bar's fill and colour from them. The beat level fades in Update, while the fill keeps growing
 * until it reaches 1, which resets that bar and moves the colour index shared by the bars. Flashes
 * and pulses run as routines spread over several frames.
 */
#include "game/settings/stage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/beat_detector.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/graphic.hpp"

namespace ravik {

namespace {
// Keeps a bar at least half opaque even when a stage colour has a lower alpha.
Color AtLeastHalf(Color c) {
  c.a = std::max(c.a, 0.5f);
  return c;
}
}  // namespace

void StageController::Start() {
  // UpdateBar calls the curve without testing it, so the default must be in place before the first
  // update below. It is a smooth step: 0.25 gives about 0.16, 0.5 gives 0.5. A curve set before
  // Start is kept.
  if (!colorTransitionCurve) colorTransitionCurve = [](float t) { return t * t * (3 - 2 * t); };
  if (auto* d = GetComponent<AudioBeatDetector>()) {
    Ref<StageController> self = this;
    d->callBackFunction = [self](BeatEvent e) {
      if (auto* s = self.get()) s->MyCallbackEventHandler(e);
    };
  }
  currentFillAmounts.clear();
  currentBeatValues.clear();
  for (auto& r : beatBars) {
    // Levels are added for empty Refs too, so that an index means the same bar in all three lists.
    currentFillAmounts.push_back(kMinFill);
    currentBeatValues.push_back(0);
    if (Image* img = r.get()) {
      img->fillMethod = Image::FillMethod::Vertical;
      img->fillAmount = kMinFill;
      Color c = img->color;
      c.a = 0.5f;
      img->color = c;
    }
  }
  for (int i = 0; i < int(beatBars.size()); ++i) UpdateBar(i);
}

void StageController::MyCallbackEventHandler(BeatEvent e) {
  switch (e) {
    case BeatEvent::Energy:
      AddBeatToRandomBar(0.3f);
      Pulse(pinkflare.get());
      break;
    case BeatEvent::Kick:
      // Each bar gets 0.35, which adds 0.105 to its fill; eight kicks alone take a bar from 0.2 to
      // full.
      AddBeatToAllBars(0.5f * 0.7f);
      Pulse(vlight.get());
      break;
    case BeatEvent::Snare:
      AddBeatToRandomBar(0.4f);
      Pulse(blueflare.get());
      break;
    case BeatEvent::HiHat:
      AddBeatToRandomBar(0.2f);
      Pulse(lightning.get());
      break;
  }
}

void StageController::AddBeatToBar(int i, float intensity) {
  if (i < 0 || i >= int(beatBars.size()) || i >= int(currentFillAmounts.size()) || !beatBars[size_t(i)].get()) return;
  float& beat = currentBeatValues[size_t(i)];
  float& fill = currentFillAmounts[size_t(i)];
  beat = std::clamp(beat + intensity, 0.f, 1.f);
  // The fill takes 30% of the intensity: a snare's 0.4 lifts it from 0.2 to 0.32, while the beat
  // level rises by the whole 0.4.
  fill = std::max(std::clamp(fill + intensity * 0.3f, 0.f, 1.f), kMinFill);
  if (fill >= 1) {
    NextColor();
    fill = kMinFill;
  }
  UpdateBar(i);
}

void StageController::AddBeatToRandomBar(float intensity) {
  if (beatBars.empty()) return;
  AddBeatToBar(world().random().Range(0, int(beatBars.size())), intensity);
}

void StageController::AddBeatToAllBars(float intensity) {
  for (int i = 0; i < int(beatBars.size()); ++i) AddBeatToBar(i, intensity);
}

void StageController::Update() {
  // The clamp keeps a long frame from overshooting: at speed 3 a frame of 0.02 s removes 6% of the
  // level, and one of 0.5 s would give 1.5 but stops at 1, which lands on zero.
  float k = std::clamp(world().time().deltaTime * beatDecaySpeed, 0.f, 1.f);
  for (float& b : currentBeatValues) b += (0 - b) * k;
  for (int i = 0; i < int(beatBars.size()); ++i)
    if (beatBars[size_t(i)].get()) UpdateBar(i);
}

void StageController::UpdateBar(int i) {
  if (i < 0 || i >= int(beatBars.size()) || i >= int(currentFillAmounts.size())) return;
  Image* img = beatBars[size_t(i)].get();
  if (!img) return;
  float fill = currentFillAmounts[size_t(i)];
  img->fillAmount = std::max(fill, kMinFill);
  if (stageColors.empty()) return;  // no colours: the bars keep their own
  int n = int(stageColors.size());
  // The double remainder also brings a negative index into range: with 4 colours, -1 becomes 3.
  int at = ((currentColorIndex % n) + n) % n;
  Color c0 = stageColors[size_t(at)], c1 = stageColors[size_t((at + 1) % n)];
  // Maps the fill range 0.2 to 1 onto 0 to 1, so a fill of 0.6 is halfway to the next colour. The
  // outer clamp holds a custom curve within the blend's range.
  float t = std::clamp(colorTransitionCurve(std::clamp((fill - kMinFill) / 0.8f, 0.f, 1.f)), 0.f, 1.f);
  float boost = 1 + 0.2f * currentBeatValues[size_t(i)];
  Color c = Lerp(c0, c1, t);
  c = Color(c.r * boost, c.g * boost, c.b * boost, c.a * boost);
  img->color = AtLeastHalf(c);
}

void StageController::NextColor() {
  ++colorChanges_;
  if (stageColors.empty()) return;  // nothing to turn to, and no flash
  currentColorIndex = (currentColorIndex + 1) % int(stageColors.size());
  StartRoutine(Flash());
}

Routine StageController::Flash() {
  std::vector<Color> from;
  for (auto& r : beatBars) from.push_back(r.get() ? r->color : Color(1, 1, 1, 1));
  auto blend = [this](const std::vector<Color>& a, Color b, float t) {
    for (size_t i = 0; i < beatBars.size(); ++i)
      if (Image* img = beatBars[i].get()) img->color = AtLeastHalf(Lerp(i < a.size() ? a[i] : b, b, t));
  };
  Color white(1, 1, 1, 1);
  for (float e = 0; e < kFlashHalf; e += world().time().deltaTime) {
    blend(from, white, e / kFlashHalf);
    co_await Wait::NextFrame();
  }
  // Tested again because the colours may have been emptied while the routine waited, and the
  // remainder below would then divide by zero.
  if (stageColors.empty()) co_return;
  Color target = stageColors[size_t(currentColorIndex) % stageColors.size()];
  std::vector<Color> whites(beatBars.size(), white);
  for (float e = 0; e < kFlashHalf; e += world().time().deltaTime) {
    blend(whites, target, e / kFlashHalf);
    co_await Wait::NextFrame();
  }
  // The loop ends before drawing its last step, so this sets the exact target colour.
  blend(whites, target, 1);
}

void StageController::Pulse(Object* o) {
  if (!o) return;
  // Two pulses on one object would both write its scale, so the running one is stopped first.
  if (auto it = activeCoroutines.find(o); it != activeCoroutines.end()) StopRoutine(it->second);
  activeCoroutines[o] = StartRoutine(PulseRoutine(o));
}

Routine StageController::PulseRoutine(Ref<Object> ref) {
  Object* o = ref.get();
  if (!o) co_return;
  // The scale at rest is taken once: a pulse cut short by the next one does
  // not hand its enlarged scale on, so quick beats never grow the effect.
  auto [it, fresh] = restScale_.try_emplace(o, o->transform().localScale());
  Vec3 base = it->second;
  for (float e = 0; e < kPulse; e += world().time().deltaTime) {
    // Half a sine wave: the scale peaks at 1.15 times the rest scale midway, at 0.075 s, and is
    // back at rest by the end.
    if (Object* x = ref.get()) x->transform().SetLocalScale(base * (1 + 0.15f * std::sin(e / kPulse * 3.14159265f)));
    co_await Wait::NextFrame();
  }
  if (Object* x = ref.get()) {
    x->transform().SetLocalScale(base);
    // A finished pulse removes its own entry, so the next Pulse finds no routine to stop.
    activeCoroutines.erase(x);
  }
}

// Empties the bars but leaves the colour index and the change count alone.
void StageController::ResetAllBars() {
  for (int i = 0; i < int(beatBars.size()) && i < int(currentFillAmounts.size()); ++i)
    if (beatBars[size_t(i)].get()) {
      currentFillAmounts[size_t(i)] = kMinFill;
      currentBeatValues[size_t(i)] = 0;
      UpdateBar(i);
    }
}

void StageController::SetBarColor(int i, Color c) {
  if (i >= 0 && i < int(beatBars.size()))
    if (Image* img = beatBars[size_t(i)].get()) img->color = AtLeastHalf(c);
}

void StageController::GoStage() {
  if (Object* b = startButton.get()) b->SetActive(false);
}

}  // namespace ravik
