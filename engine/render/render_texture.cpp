/*
 * Holds an off-screen picture with a depth buffer that cameras draw into and materials can sample.
 * Sizes are set without touching GL; BindTarget creates the objects and storage when first needed,
 * and again after a resize or a new context. The stored context generation tells whether the GL
 * names still mean anything.
 */
#include "engine/render/render_texture.hpp"

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/render/detail/gl.hpp"

namespace ravik {

// Needs no GL context. Sizes are clamped, so Create(0, 9000) gives 1 by 8192.
std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
  auto t = std::shared_ptr<RenderTexture>(new RenderTexture());
  t->gpuOwned_ = true;
  t->srgb = false;
  t->filter = TextureFilter::Linear;
  t->wrap = TextureWrap::Clamp;
  t->width_ = std::clamp(width, 1, 8192);
  t->height_ = std::clamp(height, 1, 8192);
  return t;
}

RenderTexture::~RenderTexture() {
  // Names from another generation are left alone, since the same numbers may now belong to other
  // objects.
  if (fboGen_ && fboGen_ == gl::Generation()) {
    GLuint f = fbo_, d = depth_;
    if (f) glDeleteFramebuffers(1, &f);
    if (d) glDeleteRenderbuffers(1, &d);
  }
}

void RenderTexture::Resize(int width, int height) {
  width = std::clamp(width, 1, 8192);
  height = std::clamp(height, 1, 8192);
  // An unchanged size keeps the picture and the pixels read so far.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  pixels_.clear();
  glW_ = glH_ = 0;  // the next bind rebuilds the storage
}

bool RenderTexture::BindTarget() {
  uint32_t gen = gl::Generation();
  // Generation 0 means that there is no context to draw with.
  if (!gen) return false;
  // After a change of context the old names are forgotten, not deleted, and the zero size forces
  // new storage below.
  if (fboGen_ != gen) {
    fbo_ = depth_ = 0;
    gl_ = 0;
    fboGen_ = glGen_ = gen;
    glW_ = glH_ = 0;
  }
  if (!fbo_) {
    GLuint f = 0, d = 0, t = 0;
    glGenFramebuffers(1, &f);
    glGenRenderbuffers(1, &d);
    glGenTextures(1, &t);
    fbo_ = f;
    depth_ = d;
    gl_ = t;
  }
  if (glW_ != width_ || glH_ != height_) {
    glBindTexture(GL_TEXTURE_2D, gl_);
    // The picture arrives already in display colours (tone-mapped, sRGB).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error(Cat("render: render target ", name, " (", width_, "x", height_, ") is not complete"));
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    // Recorded only after the completeness check, so a failed build is tried again at the next
    // bind.
    glW_ = width_;
    glH_ = height_;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

bool RenderTexture::ReadPixels() {
  // Fails if the target has not been bound in the current context, as there is no picture to read.
  if (!gl::Generation() || !fbo_ || fboGen_ != gl::Generation()) return false;
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  // Restores the caller's framebuffer, so a read in the middle of other drawing does not redirect
  // it.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
  return true;
}

}  // namespace ravik
