// The sky: its colours and the scene's light from the time of day, the
// sky behind everything, and its own reflection cube.
#include "engine/render/detail/frame.hpp"

#include <algorithm>
#include <cmath>

namespace ravik::render {

using shaders::Kind;

namespace {

constexpr float kSunDiscBrightness = 25;  // the disc against the sun light's own strength
float Smooth(float a, float b, float x) {
  float t = Clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}

}  // namespace

// Without a light the fallback direction still grades the sky, with y about 0.85 and so full day,
// while the black sun colour leaves the disc dark.
SkyState ComputeSky(const Environment& env, Light* sun) {
  SkyState s;
  Vec3 toSun = sun ? -sun->direction() : glm::normalize(Vec3(0.3f, 0.8f, -0.4f));
  s.toSun = toSun;
  Color sc = sun ? sun->color : Color::Black();
  float si = sun ? sun->intensity : 0;
  s.sunColor = Vec4(sc.r * si, sc.g * si, sc.b * si, 1);

  // e is the sine of the sun's elevation. Dusk takes what day and night leave, so the three
  // weights sum to 1: at e = 0 day is about 0.01, night 0 and dusk 0.99.
  float e = toSun.y;
  float day = Smooth(-0.02f, 0.3f, e);
  float night = 1 - Smooth(-0.22f, -0.01f, e);
  float dusk = std::max(0.f, 1 - day - night);
  auto mix3 = [&](Vec3 d, Vec3 u, Vec3 n) { return d * day + u * dusk + n * night; };
  Vec3 zen = mix3({0.10f, 0.26f, 0.68f}, {0.12f, 0.15f, 0.34f}, {0.004f, 0.007f, 0.02f});
  Vec3 hor = mix3({0.58f, 0.72f, 0.92f}, {1.0f, 0.5f, 0.24f}, {0.02f, 0.03f, 0.055f});
  Vec3 away = mix3({0.5f, 0.66f, 0.92f}, {0.3f, 0.28f, 0.42f}, {0.015f, 0.022f, 0.045f});
  Vec3 gnd = mix3({0.26f, 0.25f, 0.24f}, {0.16f, 0.11f, 0.09f}, {0.008f, 0.009f, 0.012f});
  Vec3 glow = mix3({0.5f, 0.45f, 0.35f}, {1.3f, 0.5f, 0.16f}, {0.0f, 0.0f, 0.0f});
  float tight = day * 200 + dusk * 12 + night * 12;
  float k = env.skyIntensity;
  // A skybox colour replaces the blended one at every hour. The horizon colour also covers the
  // side away from the sun, and exposure multiplies the sky intensity.
  if (env.skybox) {
    const Material& m = *env.skybox;
    if (m.HasColor("_SkyTint")) zen = V3(m.GetColor("_SkyTint"));
    if (m.HasColor("_HorizonColor")) hor = away = V3(m.GetColor("_HorizonColor"));
    if (m.HasColor("_GroundColor")) gnd = V3(m.GetColor("_GroundColor"));
    k *= m.GetFloat("_Exposure", 1);
  }
  s.zenith = Vec4(zen * k, 1);
  s.horizon = Vec4(hor * k, 1);
  s.horizonAway = Vec4(away * k, 1);
  s.ground = Vec4(gnd * k, 1);
  s.glow = Vec4(glow * k, tight);
  // The disc fades as the sun sets: at e = 0 Smooth gives 0.648, so the disc is about 16 times the
  // sun colour.
  float discFade = Smooth(-0.03f, 0.02f, e);
  Vec3 disc = Vec3(s.sunColor) * (kSunDiscBrightness * discFade);
  s.disc = Vec4(disc, std::cos(std::clamp(env.sunSize, 0.05f, 10.f) * kDeg2Rad));

  float ai = env.ambientIntensity;
  switch (env.ambientMode) {
    case AmbientMode::Sky:
      // Only this mode uses k, so sky intensity and exposure change its ambient light but not that
      // of the two modes below.
      s.ambSky = Vec4(glm::mix(zen, (hor + away) * 0.5f, 0.35f) * (0.8f * k * ai), 1);
      s.ambEq = Vec4((hor + away) * (0.25f * k * ai), 1);
      s.ambGround = Vec4((gnd * 0.6f + hor * 0.1f) * (k * ai), 1);
      break;
    case AmbientMode::Trilight:
      s.ambSky = V4(env.ambientSky, ai);
      s.ambEq = V4(env.ambientEquator, ai);
      s.ambGround = V4(env.ambientGround, ai);
      break;
    case AmbientMode::Flat:
      s.ambSky = s.ambEq = s.ambGround = V4(env.ambientSky, ai);
      break;
  }
  return s;
}

void Renderer::DrawSky() {
  const Program* prog = I.programs.Get(Kind::Sky, 0);
  if (!prog) return;
  glUseProgram(prog->id);
  if (prog->skyExposure >= 0) glUniform1f(prog->skyExposure, 1.f);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  // GL_LEQUAL lets sky drawn at the far plane pass against a cleared depth of 1, where GL_LESS
  // would reject it.
  glDepthFunc(GL_LEQUAL);
  I.DrawFullscreen();
  stats.drawCalls++;
}

// The cube is created once and redrawn on each call. The framebuffer, viewport and disabled tests
// stay set on return, so a later pass must set its own.
void Renderer::RenderSkyCube() {
  if (!I.skyCube) {
    I.skyCube = NewCube(kSkyCubeSize);
    I.skyCubeSize = kSkyCubeSize;
  }
  const Program* prog = I.programs.Get(Kind::SkyCube, 0);
  if (!prog) return;
  View v;
  FillBlock(v);
  I.UploadBlock();
  if (!I.probeFbo) glGenFramebuffers(1, &I.probeFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, I.probeFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(prog->id);
  glUniform1f(prog->faceSize, static_cast<float>(I.skyCubeSize));
  glUniform1f(prog->skyExposure, 1.f);
  glViewport(0, 0, I.skyCubeSize, I.skyCubeSize);
  for (int f = 0; f < 6; ++f) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, I.skyCube, 0);
    glUniform1i(prog->face, f);
    I.DrawFullscreen();
  }
  // Mip levels are built from level 0, so this waits until all six faces are drawn.
  glBindTexture(GL_TEXTURE_CUBE_MAP, I.skyCube);
  glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
}

}  // namespace ravik::render
