/*
 * Hands out the version text that the build defines as RAVIK_VERSION.
 */
#include "engine/core/version.hpp"

namespace ravik {

const char* BuildVersion() { return RAVIK_VERSION; }

}  // namespace ravik
