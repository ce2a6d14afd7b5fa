// Private to engine/render: our GLSL ES 3.00 sources, by name.
#pragma once

#include <string>

namespace ravik::shaders {

// Which program a material or pass draws with.
enum class Kind {
  Standard,
  Unlit,
  Glass,
  Emissive,
  ShadowDecal,
  Depth,
  Sky,
  SkyCube,
  Prefilter,
  Blur,
  Composite,
  Count
};

// Feature bits that pick a variant of the material programs. The software
// renderer runs both sides of a branch, so features are variants, not ifs.
enum Bits : unsigned {
  kBaseMap = 1,
  kNormalMap = 2,
  kMetalMap = 4,
  kEmissionMap = 8,
  kCutout = 16,
  kShadows = 32,        // receives the sun's shadow
  kLights = 64,         // additional lights
  kReflect = 128,       // glossy: reads the reflection cube map
  kSmooth = 256,        // composite: edge smoothing
  kScaled = 512,        // composite: the scene is drawn at another size than the screen
  kClearCoat = 1024,    // a varnish layer over the paint
  kVertexColor = 2048,  // the mesh has vertex colours
};

// The full vertex and fragment sources of a program variant.
std::string Vertex(Kind kind, unsigned bits);
std::string Fragment(Kind kind, unsigned bits);
const char* Name(Kind kind);

}  // namespace ravik::shaders
