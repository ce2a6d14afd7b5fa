// One file of config.dat's archive, as a generator hands it to the packer.
//
//   std::vector<ContentFile> files = BuildSounds();
//   files.push_back({"cars/car_00.glb", GlbBytes(model)});
//
// Paths use '/' and are unique across all generators; bytes are final.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ravik::content {

struct ContentFile {
  std::string path;
  std::vector<uint8_t> bytes;
};

}  // namespace ravik::content
