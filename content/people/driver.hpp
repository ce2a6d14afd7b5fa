// The driver: one skinned character (17 joints) with a face and hands that
// grip, its animation clips and its wardrobe options.
//
//   Scene d = BuildDriver();          // template "driver" in people/
#pragma once

#include "content/mesh/scene.hpp"

namespace ravik::content {

inline constexpr const char* kDriverTemplate = "driver";

Scene BuildDriver();

// Clip names, as the animator asks for them.
const std::vector<std::string>& DriverClips();

}  // namespace ravik::content
