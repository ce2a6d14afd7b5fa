/*
 * Builds shader programs, answers questions about the GL context and logs its errors. Each
 * attached context gets the next generation number and detaching sets the current one to 0, so a
 * GPU object stamped with a generation can later tell whether its context is still there. Compile
 * and link failures are logged and returned as 0, with the half-made GL objects deleted.
 */
#include <cstring>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/render/context.hpp"
#include "engine/render/detail/gl.hpp"

namespace ravik {

namespace {
uint32_t gGeneration = 0;
// Kept across Detach() so the next context gets a fresh number: attach, detach, attach gives
// generations 1, 0, 2.
uint32_t gLastGeneration = 0;
int gFloatTargets = -1;  // unknown until asked under a context
}  // namespace

void RenderContext::Attach() {
  gGeneration = ++gLastGeneration;
  // The cached answer belongs to the old context, so the new one is asked again.
  gFloatTargets = -1;
}
void RenderContext::Detach() { gGeneration = 0; }
bool RenderContext::attached() { return gGeneration != 0; }

namespace gl {

uint32_t Generation() { return gGeneration; }

static GLuint Compile(const std::string& name, GLenum type, const std::string& src) {
  GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::string log(static_cast<size_t>(std::max(len, 1)), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    Log::Error(Cat("render: shader ", name, (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"),
                   " does not compile: ", log));
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint BuildProgram(const std::string& name, const std::string& vertex, const std::string& fragment) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
  // Tested only after both stages were compiled, so one run logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // Fixed attribute slots shared by every mesh's vertex layout.
  glBindAttribLocation(p, 0, "aPosition");
  glBindAttribLocation(p, 1, "aNormal");
  glBindAttribLocation(p, 2, "aUV");
  glBindAttribLocation(p, 3, "aTangent");
  glBindAttribLocation(p, 4, "aColor");
  glBindAttribLocation(p, 5, "aUV1");
  glLinkProgram(p);
  // The program still holds the attached shaders; GL frees them when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::string log(static_cast<size_t>(std::max(len, 1)), '\0');
    glGetProgramInfoLog(p, len, nullptr, log.data());
    Log::Error(Cat("render: shader ", name, " does not link: ", log));
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

bool HasExtension(const char* name) {
  GLint n = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &n);
  for (GLint i = 0; i < n; ++i) {
    const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (e && !std::strcmp(e, name)) return true;
  }
  return false;
}

bool HasFloatTargets() {
  // -1 is not asked yet, 0 no, 1 yes; the extension list is walked once per context.
  if (gFloatTargets < 0)
    gFloatTargets = HasExtension("GL_EXT_color_buffer_float") || HasExtension("GL_EXT_color_buffer_half_float");
  return gFloatTargets == 1;
}

void CheckErrors(const char* where) {
  // glGetError returns one error a call. The limit of eight ends the loop even if errors keep
  // coming.
  for (int i = 0; i < 8; ++i) {
    GLenum e = glGetError();
    if (e == GL_NO_ERROR) return;
    Log::Error(Cat("render: GL error ", static_cast<unsigned>(e), " in ", where));
  }
}

}  // namespace gl
}  // namespace ravik
