// The game's version, set once in the root CMakeLists.txt.
#pragma once

namespace ravik {

const char* BuildVersion();

}  // namespace ravik
