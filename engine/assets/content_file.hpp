// The packed content file, config.dat: a prefix that is never read, then a
// zip archive of glTF binaries, pictures, sounds and catalogue.json whose own
// offsets start at the zip's first byte.
//
//   auto content = ContentFile::Open(folders.persistent + "/config.dat");   // offset from the name: 605
//   if (!content) ...                       // logged: the file and what is wrong
//   auto sedan = content->Template("sedan"); // cars/, maps/, people/ or props/sedan.glb, imported once
//   auto bytes = content->Read("catalogue.json");
//   auto horn = content->Sound("horn");      // sounds/horn.wav
//
// Templates are found by name across the model folders; a template that is
// missing or broken reads as nullptr, logged once. Everything read from the
// archive is checked where it enters: sizes against limits, checksums of the
// entries, and every offset and count inside a template.
//
// `Read` may be called from any thread (reads are serialised); `Template`,
// `Picture` and `Sound` belong to the main thread. The file stays open until
// the ContentFile is destroyed.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/model.hpp"

namespace ravik {

class AudioClip;
class Texture;

class ContentFile {
 public:
  // An entry larger than this is refused: no picture, sound or model of ours comes close.
  static constexpr uint64_t kMaxEntryBytes = 256ull << 20;
  enum class Check {
    Directory,  // the archive's directory, at once
    Everything  // also reads every entry and checks its checksum
  };

  // Where the archive starts in a file of that name: the sum of the name's
  // UTF-16 code units, mod 512, plus 128 (605 for "config.dat").
  static uint64_t OffsetFor(std::string_view fileName);
  // nullptr, with a log line naming the file and the fault, when it cannot be used.
  static std::unique_ptr<ContentFile> Open(const std::string& path, uint64_t offset, Check check = Check::Directory);
  // The offset from the file's own name.
  static std::unique_ptr<ContentFile> Open(const std::string& path, Check check = Check::Directory);

  // Opens on a worker thread, for a loading screen that keeps drawing:
  //   auto opening = ContentFile::OpenInBackground(path, 605, ContentFile::Check::Everything);
  //   co_await Wait::Until([&] { return opening->done(); });
  //   std::unique_ptr<ContentFile> content = opening->Take();   // nullptr when it failed (logged)
  class Opening {
   public:
    bool done() const;
    std::unique_ptr<ContentFile> Take();
    ~Opening();

   private:
    friend class ContentFile;
    std::future<std::unique_ptr<ContentFile>> future_;
  };
  static std::shared_ptr<Opening> OpenInBackground(const std::string& path, uint64_t offset,
                                                   Check check = Check::Directory);
  ~ContentFile();

  const std::string& path() const { return path_; }
  std::vector<std::string> Entries() const;
  bool Has(std::string_view entry) const;
  // The entry's bytes; nullopt (logged) when missing or damaged.
  std::optional<std::vector<uint8_t>> Read(std::string_view entry) const;

  bool HasTemplate(std::string_view name) const { return templates_.count(name) > 0; }
  std::vector<std::string> TemplateNames() const;
  std::shared_ptr<const ModelTemplate> Template(std::string_view name);

  // pictures/<name>.png or .jpg, decoded; nullptr when missing or broken.
  std::shared_ptr<Texture> Picture(std::string_view name);
  // sounds/<name>.wav; nullptr when missing or broken.
  std::shared_ptr<AudioClip> Sound(std::string_view name);
  // The archive's catalogue.json as text; empty when there is none.
  std::string CatalogueText() const;

 private:
  ContentFile() = default;
  std::optional<std::vector<uint8_t>> ReadIndex(uint64_t index, std::string_view entry) const;

  std::string path_;
  struct Zip;
  std::unique_ptr<Zip> zip_;
  mutable std::mutex mutex_;
  std::map<std::string, uint64_t, std::less<>> entries_;                               // name -> archive index
  std::map<std::string, std::string, std::less<>> templates_;                          // template name -> entry
  std::map<std::string, std::shared_ptr<const ModelTemplate>, std::less<>> imported_;  // nullptr: broken
};

}  // namespace ravik
