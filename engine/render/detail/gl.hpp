// Private to engine/render: the GL headers and small helpers around them.
#pragma once

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <cstdint>
#include <string>

namespace ravik::gl {

// Counts GL contexts the renderer has attached to. 0 while none is current;
// objects made under an older number belong to a context that is gone.
uint32_t Generation();

// Compiles and links; 0 and a log line naming `name` on failure.
GLuint BuildProgram(const std::string& name, const std::string& vertex, const std::string& fragment);

// Whether the context can render into floating-point colour buffers.
bool HasFloatTargets();
bool HasExtension(const char* name);

// Logs GL errors raised since the last call, naming `where`.
void CheckErrors(const char* where);

}  // namespace ravik::gl
