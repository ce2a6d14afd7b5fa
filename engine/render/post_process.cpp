// After the scene: bloom at a quarter and an eighth of its size, then one
// pass of edge smoothing, tone mapping and the sRGB curve onto the target.
#include "engine/render/detail/frame.hpp"

#include <algorithm>

#include "engine/render/render_texture.hpp"
#include "engine/render/texture.hpp"

namespace ravik::render {

using shaders::Kind;

void Renderer::PostProcess(ColorTarget& scene, RenderTexture* rt, int w, int h, bool post) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  bool bloom = post && ps.bloom.enabled && ps.bloom.intensity > 0;
  GLuint bloomTex = 0;
  if (bloom) {
    // A quarter-size glow with a tight core, plus an eighth-size wide one
    // added on top: small passes, so nearly free next to the scene.
    int bw = std::max(1, scene.w / 4), bh = std::max(1, scene.h / 4);
    int cw = std::max(1, bw / 2), ch = std::max(1, bh / 2);
    const Program* pre = I.programs.Get(Kind::Prefilter, 0);
    const Program* blur = I.programs.Get(Kind::Blur, 0);
    if (pre && blur && I.Ensure(I.bloomA, bw, bh, false) && I.Ensure(I.bloomB, bw, bh, false) &&
        I.Ensure(I.bloomC, cw, ch, false) && I.Ensure(I.bloomD, cw, ch, false)) {
      auto pass = [&](ColorTarget& to, GLuint from, const Program* prog) {
        glBindFramebuffer(GL_FRAMEBUFFER, to.fbo);
        glViewport(0, 0, to.w, to.h);
        glUseProgram(prog->id);
        glActiveTexture(GL_TEXTURE0 + kUnitSource);
        glBindTexture(GL_TEXTURE_2D, from);
      };
      pass(I.bloomA, scene.color, pre);
      glUniform2f(pre->texel, 1.f / scene.w, 1.f / scene.h);
      float th = std::max(ps.bloom.threshold, 0.f), knee = std::max(th * 0.5f, 1e-3f);
      constexpr float kBloomClamp = 8;  // a sun glint on paint must not flood the picture
      glUniform4f(pre->threshold, th, knee, 0.25f / knee, kBloomClamp);
      I.DrawFullscreen();
      pass(I.bloomB, I.bloomA.color, blur);
      glUniform2f(blur->step, 1.f / bw, 0);
      I.DrawFullscreen();
      pass(I.bloomA, I.bloomB.color, blur);
      glUniform2f(blur->step, 0, 1.f / bh);
      I.DrawFullscreen();
      // Down to an eighth: the prefilter with no threshold is a 4x4 box.
      pass(I.bloomC, I.bloomA.color, pre);
      glUniform2f(pre->texel, 1.f / bw, 1.f / bh);
      glUniform4f(pre->threshold, 0, 1e-3f, 250.f, kBloomClamp);
      I.DrawFullscreen();
      float spread = 1 + 1.5f * Clamp01(ps.bloom.scatter);
      pass(I.bloomD, I.bloomC.color, blur);
      glUniform2f(blur->step, spread / cw, 0);
      I.DrawFullscreen();
      pass(I.bloomC, I.bloomD.color, blur);
      glUniform2f(blur->step, 0, spread / ch);
      I.DrawFullscreen();
      // The wide glow onto the tight one, weighted by the scatter.
      pass(I.bloomA, I.bloomC.color, blur);
      glUniform2f(blur->step, 0, 0);
      glEnable(GL_BLEND);
      float wide = 0.3f + 0.7f * Clamp01(ps.bloom.scatter);
      glBlendColor(wide, wide, wide, 1);
      glBlendFunc(GL_CONSTANT_COLOR, GL_ONE);
      I.DrawFullscreen();
      glDisable(GL_BLEND);
      bloomTex = I.bloomA.color;
    } else {
      bloom = false;
    }
  }
  if (rt) {
    if (!rt->BindTarget()) return;
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(0, 0, w, h);
  unsigned compBits =
      (post && ps.edgeSmoothing ? shaders::kSmooth : 0u) | (scene.w != w || scene.h != h ? shaders::kScaled : 0u);
  const Program* comp = I.programs.Get(Kind::Composite, compBits);
  if (!comp) return;
  glUseProgram(comp->id);
  glActiveTexture(GL_TEXTURE0 + kUnitSource);
  glBindTexture(GL_TEXTURE_2D, scene.color);
  glActiveTexture(GL_TEXTURE0 + kUnitBloom);
  glBindTexture(GL_TEXTURE_2D, bloom ? bloomTex : Texture::Black()->glHandle());
  glUniform2f(comp->texel, 1.f / scene.w, 1.f / scene.h);
  glUniform1f(comp->bloomIntensity, bloom ? ps.bloom.intensity : 0.f);
  glUniform1f(comp->exposure, std::max(env.exposure, 0.f));
  glUniform1f(comp->contrast, std::max(env.contrast, 0.f));
  glUniform1i(comp->toneMap, ps.toneMapping == ToneMapping::Aces ? 1 : 0);
  I.DrawFullscreen();
  glDepthMask(GL_TRUE);
}

}  // namespace ravik::render
