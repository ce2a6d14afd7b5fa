/*
 * Packs files into a zip held in memory and places it behind a prefix whose length comes from the
 * output's name. WriteZip sorts the entries, then writes local headers and data into one buffer
 * and the matching directory records into a second, which is appended at the end with the closing
 * record. Sorting and fixed time stamps keep the result independent of input order and clock.
 * WriteContentFile puts the prefix in front.
 */
#include "content/pack/zip_writer.hpp"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace ravik::content {
namespace {

// DOS date and time of 2020-01-01 00:00.
constexpr uint16_t kDosTime = 0;
// Years since 1980 sit above bit 9, the month in bits 5 to 8 and the day below: 40 * 512 + 32 + 1
// = 20513.
constexpr uint16_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
constexpr uint16_t kVersion = 20;
constexpr uint16_t kStore = 0, kDeflate = 8;
// Marks the entry names as UTF-8.
constexpr uint16_t kUtf8Flag = 1 << 11;

bool Compressed(const std::string& path) {
  auto ends = [&](const char* tail) {
    std::string t(tail);
    return path.size() >= t.size() && path.compare(path.size() - t.size(), t.size(), t) == 0;
  };
  // PNG and JPEG data is already compressed. The match is case-sensitive, so a name ending in .PNG
  // would be deflated.
  return !(ends(".png") || ends(".jpg"));
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& in) {
  z_stream zs{};
  // Raw deflate (negative window bits), as zip stores it.
  if (deflateInit2(&zs, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2 failed");
  // The buffer must hold the whole result, because deflate is called once with Z_FINISH and
  // anything but Z_STREAM_END counts as failure.
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(in.size())) + 16);
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  size_t produced = zs.total_out;
  // Runs before the check so that the stream's memory is released even when the next line throws.
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
  out.resize(produced);
  return out;
}

// Appends little-endian numbers, as zip requires: u32(0x04034b50) yields the bytes 50 4b 03 04,
// whose first two read PK.
struct Out {
  std::vector<uint8_t> b;
  void u16(uint16_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); }
  void u32(uint32_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); }
  void bytes(const void* p, size_t n) {
    auto* c = static_cast<const uint8_t*>(p);
    b.insert(b.end(), c, c + n);
  }
};

}  // namespace

std::vector<uint8_t> WriteZip(std::vector<ContentFile> files) {
  std::sort(files.begin(), files.end(), [](const ContentFile& a, const ContentFile& b) { return a.path < b.path; });
  // Sorting has made equal paths neighbours, so one pass finds duplicates.
  for (size_t i = 1; i < files.size(); ++i)
    if (files[i].path == files[i - 1].path) throw std::runtime_error("two content files named " + files[i].path);
  Out zip, central;
  for (const ContentFile& f : files) {
    if (f.bytes.size() >= 0xFFFFFFFFu) throw std::runtime_error(f.path + " is too large for a zip entry");
    // The checksum covers the uncompressed bytes, whichever method stores them.
    uint32_t crc = static_cast<uint32_t>(crc32(0, f.bytes.data(), static_cast<uInt>(f.bytes.size())));
    bool deflate = Compressed(f.path);
    std::vector<uint8_t> data = deflate ? Deflate(f.bytes) : f.bytes;
    uint16_t method = deflate ? kDeflate : kStore;
    // Taken before the local header is written, since the directory record must point at that
    // header.
    uint32_t offset = static_cast<uint32_t>(zip.b.size());
    zip.u32(0x04034b50);
    zip.u16(kVersion);
    zip.u16(kUtf8Flag);
    zip.u16(method);
    zip.u16(kDosTime);
    zip.u16(kDosDate);
    zip.u32(crc);
    zip.u32(static_cast<uint32_t>(data.size()));
    zip.u32(static_cast<uint32_t>(f.bytes.size()));
    zip.u16(static_cast<uint16_t>(f.path.size()));
    zip.u16(0);
    zip.bytes(f.path.data(), f.path.size());
    zip.bytes(data.data(), data.size());

    central.u32(0x02014b50);
    central.u16(kVersion);  // made by: MS-DOS attributes, version 2.0
    central.u16(kVersion);
    central.u16(kUtf8Flag);
    central.u16(method);
    central.u16(kDosTime);
    central.u16(kDosDate);
    central.u32(crc);
    central.u32(static_cast<uint32_t>(data.size()));
    central.u32(static_cast<uint32_t>(f.bytes.size()));
    central.u16(static_cast<uint16_t>(f.path.size()));
    central.u16(0);  // extra
    central.u16(0);  // comment
    central.u16(0);  // disk
    central.u16(0);  // internal attributes
    central.u32(0);  // external attributes
    central.u32(offset);
    central.bytes(f.path.data(), f.path.size());
  }
  // Offsets count from the zip's first byte, not from the start of a file that carries the prefix.
  uint32_t centralOffset = static_cast<uint32_t>(zip.b.size());
  zip.bytes(central.b.data(), central.b.size());
  zip.u32(0x06054b50);
  zip.u16(0);
  zip.u16(0);
  zip.u16(static_cast<uint16_t>(files.size()));
  zip.u16(static_cast<uint16_t>(files.size()));
  zip.u32(static_cast<uint32_t>(central.b.size()));
  zip.u32(centralOffset);
  zip.u16(0);
  return std::move(zip.b);
}

size_t ContentFileOffset(const std::string& fileName) {
  // UTF-16 code units of a UTF-8 name: one per character below U+10000, two above.
  size_t sum = 0;
  for (size_t i = 0; i < fileName.size();) {
    unsigned char c = static_cast<unsigned char>(fileName[i]);
    uint32_t cp;
    int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // Strips the length bits from the lead byte. For C3 A9, len is 2 and the mask 0x1F leaves 3;
    // adding the low six bits of A9 gives 0xE9.
    cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (int k = 1; k < len && i + k < fileName.size(); ++k) cp = (cp << 6) | (fileName[i + k] & 0x3F);
    i += len;
    if (cp >= 0x10000) {
      // Splits into a surrogate pair: U+1F600 adds 0xD83D and 0xDE00.
      cp -= 0x10000;
      sum += 0xD800 + (cp >> 10);
      sum += 0xDC00 + (cp & 0x3FF);
    } else {
      sum += cp;
    }
  }
  // The result lies between 128 and 639, so the 8-byte marker fits. For "config.dat" the sum is
  // 989, and 989 - 512 + 128 = 605.
  return sum % 512 + 128;
}

std::vector<uint8_t> WriteContentFile(const std::string& fileName, std::vector<ContentFile> files) {
  // Zeros fill whatever the marker leaves. The name sets this length, so a renamed file would no
  // longer match its own offset.
  std::vector<uint8_t> out(ContentFileOffset(fileName), 0);
  const char kMagic[] = "RAVIKPAK";
  std::copy(kMagic, kMagic + 8, out.begin());
  std::vector<uint8_t> zip = WriteZip(std::move(files));
  out.insert(out.end(), zip.begin(), zip.end());
  return out;
}

}  // namespace ravik::content
