/*
 * Makes lamps glow by setting a material's emission colour and its emission keyword together.
 * Siren counts down in Update and flips one flag, which SetState turns into the two lamp colours.
 * Cakar paints its units from an endless routine that lives from OnEnable to OnDisable. Its glow
 * calls work on the materials gathered in Awake and do nothing for a unit that has none.
 */
#include "game/cabin/siren.hpp"

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace ravik {

namespace {
constexpr const char* kEmission = "_EmissionColor";
constexpr const char* kKeyword = "_EMISSION";
const Color kBlack{0, 0, 0, 1};
}  // namespace

// --- Siren -----------------------------------------------------------------

void Siren::Awake() {
  // The start state is red lit, which is why the timer begins with offDuration.
  SetState(false);
  _timer = offDuration;
  _updateInterval = updateRate > 0 ? 1 / updateRate : 0;
}

void Siren::SetState(bool blue) {
  _isHDRActive = blue;
  auto glow = [&](size_t i, const Color& c) {
    MeshRenderer* r = i < materyalMesh.size() ? materyalMesh[i].get() : nullptr;
    // A lamp with no slot listed uses slot 0; a slot outside the renderer's list leaves the lamp
    // untouched.
    const int slot = i < materyalIndex.size() ? materyalIndex[i] : 0;
    if (!r || slot < 0 || slot >= static_cast<int>(r->sharedMaterials.size())) return;
    auto& mat = r->sharedMaterials[static_cast<size_t>(slot)];
    if (!mat) return;
    mat->SetColor(kEmission, c);
    mat->SetKeyword(kKeyword, c != kBlack);
  };
  glow(0, blue ? hdrColorBlue : kBlack);
  glow(1, blue ? kBlack : hdrColorRed);
}

void Siren::Update() {
  const double now = Time::time();
  if (updateRate > 0) {
    // At 30 updates a second and 0.02 s frames, the 0.033 s wait runs out on every second frame.
    // The step below is then 0.04 s, so the lamp timer still counts the full time.
    _updateInterval -= Time::deltaTime();
    if (_updateInterval > 0) return;
    _updateInterval = 1 / updateRate;
  }
  // The time since the previous update, however many frames it skipped.
  const float dt = lastUpdate_ < 0 ? Time::deltaTime() : static_cast<float>(now - lastUpdate_);
  lastUpdate_ = now;
  _timer -= dt;
  if (_timer <= 0) {
    SetState(!_isHDRActive);
    // The state has just flipped, so this picks the time of the lamp now lit: onDuration for blue,
    // offDuration for red.
    _timer = _isHDRActive ? onDuration : offDuration;
  }
}

// --- Cakar -----------------------------------------------------------------

void Cakar::Awake() {
  cachedMaterials.clear();
  for (const LightUnit& u : lightUnits) {
    MeshRenderer* r = u.mesh.get();
    if (r && u.materialIndex >= 0 && u.materialIndex < static_cast<int>(r->sharedMaterials.size()) &&
        r->sharedMaterials[static_cast<size_t>(u.materialIndex)]) {
      // Each unit glows on a copy of its own.
      auto copy = std::make_shared<Material>(*r->sharedMaterials[static_cast<size_t>(u.materialIndex)]);
      r->sharedMaterials[static_cast<size_t>(u.materialIndex)] = copy;
      cachedMaterials.push_back(copy);
    } else {
      // The empty entry keeps this list in step with lightUnits, since SetGlow uses one index for
      // both.
      cachedMaterials.push_back(nullptr);
    }
  }
}

void Cakar::OnEnable() {
  // A routine still running is stopped first, or two would paint the same units out of step.
  if (patternRoutine) StopRoutine(patternRoutine);
  patternRoutine = StartRoutine(Pattern());
  if (AudioSource* s = sirenSound.get(); s && !s->isPlaying()) s->Play();
}

void Cakar::OnDisable() {
  // The routine must stop before the lamps go dark, so that it cannot light them again.
  if (patternRoutine) StopRoutine(patternRoutine);
  patternRoutine = 0;
  AllDark();
  if (AudioSource* s = sirenSound.get(); s && s->isPlaying()) s->Stop();
}

void Cakar::SetGlow(size_t unit, const Color& c, float intensity) {
  Material* m = unit < cachedMaterials.size() ? cachedMaterials[unit].get() : nullptr;
  if (!m) return;
  // Intensity 3 multiplies the colour by 8 and intensity 7 by 128.
  const float k = std::exp2(intensity);
  m->SetColor(kEmission, Color(c.r * k, c.g * k, c.b * k, c.a * k));
  m->SetKeyword(kKeyword, c != kBlack);
}

void Cakar::AllDark() {
  for (size_t i = 0; i < lightUnits.size(); ++i) SetGlow(i, kBlack, 0);
}

Routine Cakar::Pattern() {
  for (;;) {
    for (int side = 0; side < 2; ++side) {
      // Step 1 lights the left top and the right lower units, step 3 the mirror.
      const bool left = side == 0;
      for (size_t i = 0; i < lightUnits.size(); ++i) {
        const LightUnit& u = lightUnits[i];
        // On the first side, coloured left top units take rightColor, white right lower units
        // whiteColor, and coloured right lower units leftColor. The rest go dark, white top units
        // among them on both sides.
        if (u.isLeftSide == left && u.isTop && !u.isWhite)
          SetGlow(i, left ? rightColor : leftColor, emissionIntensity);
        else if (u.isLeftSide != left && !u.isTop && u.isWhite)
          SetGlow(i, whiteColor, kWhiteIntensity);
        else if (u.isLeftSide != left && !u.isTop && !u.isWhite)
          SetGlow(i, left ? leftColor : rightColor, emissionIntensity);
        else
          SetGlow(i, kBlack, 0);
      }
      // Each side is lit for one interval and dark for one, so at 0.2 s the whole cycle takes 0.8
      // s.
      co_await Wait::Seconds(flashInterval);
      AllDark();
      co_await Wait::Seconds(flashInterval);
    }
  }
}

}  // namespace ravik
