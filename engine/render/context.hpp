// Tells the render layer that a GL context is current.
//
//   auto win = Window::Open({...});
//   RenderContext::Attach();        // RenderSystem does this itself
//   GLuint t = texture->glHandle(); // uploads now
//   RenderContext::Detach();        // before the window closes
//
// Textures and meshes remember the context they were uploaded to; after a
// Detach/Attach pair they upload again into the new one.
#pragma once

namespace ravik::RenderContext {

void Attach();
void Detach();
bool attached();

}  // namespace ravik::RenderContext
