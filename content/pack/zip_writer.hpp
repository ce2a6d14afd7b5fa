// A deterministic zip archive built in memory: entries sorted by path, every
// time stamp 2020-01-01 00:00, deflate for .glb/.wav/.json and store for
// .png/.jpg, no extra fields. The same files always give the same bytes.
//
//   std::vector<uint8_t> zip = WriteZip(files);
#pragma once

#include "content/pack/content_file.hpp"

#include <vector>

namespace ravik::content {

// Throws std::runtime_error on two entries with one path or a failed deflate.
std::vector<uint8_t> WriteZip(std::vector<ContentFile> files);

// config.dat: the "RAVIKPAK" prefix padded to the byte offset that the game
// derives from the file name, then the zip.
std::vector<uint8_t> WriteContentFile(const std::string& fileName, std::vector<ContentFile> files);
// (sum of the file name's UTF-16 code units) mod 512 + 128; 605 for "config.dat".
size_t ContentFileOffset(const std::string& fileName);

}  // namespace ravik::content
