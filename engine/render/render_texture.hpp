// A texture the GPU draws into: a camera's target, read back on request.
//
//   auto rt = RenderTexture::Create(512, 512);
//   camera->targetTexture = rt;            // the camera draws here, not on screen
//   ...after a frame...
//   rt->ReadPixels();                      // pixels() now hold the picture
//   std::vector<uint8_t> jpg = rt->EncodeJPEG(75);
//
// Its pixels on the CPU are only what the last ReadPixels() fetched. It can
// be bound as a texture (glHandle) while no camera is drawing into it.
#pragma once

#include "engine/render/texture.hpp"

namespace ravik {

class RenderTexture : public Texture {
 public:
  static std::shared_ptr<RenderTexture> Create(int width, int height);
  ~RenderTexture() override;

  // Fetches what was drawn into pixels(); false without a GL context.
  bool ReadPixels();
  // Changes the size; what was drawn is lost.
  void Resize(int width, int height);

  // Renderer internals: binds it as the framebuffer; false without a context.
  bool BindTarget();

 private:
  RenderTexture() = default;
  uint32_t fbo_ = 0, depth_ = 0;
  uint32_t fboGen_ = 0;
};

}  // namespace ravik
