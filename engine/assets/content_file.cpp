/*
 * Opens a zip archive that starts partway into a file, indexes it and hands out its entries. Open
 * builds two maps in one pass over the directory: entry name to archive index, and template name
 * to entry name. Read and Template look names up there and both end in ReadIndex, which holds the
 * mutex while it uses the shared zip handle. Template keeps its results, failures included, so a
 * model is imported at most once. OpenInBackground runs the same Open on another thread and passes
 * the result through a future.
 */
#include "engine/assets/content_file.hpp"

#include <zip.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"

namespace ravik {

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kOffsetModulus = 512;
constexpr uint64_t kOffsetBase = 128;
constexpr uint64_t kMaxEntries = 100000;
constexpr uint64_t kSmallestZip = 22;  // an empty archive: its end record alone
const char* const kModelFolders[] = {"cars/", "maps/", "people/", "props/"};

std::string ZipError(zip_error_t* e) { return zip_error_strerror(e); }

}  // namespace

// Owns the libzip handle. Discarding closes it without writing anything back; z is still null when
// opening failed.
struct ContentFile::Zip {
  zip_t* z = nullptr;
  ~Zip() {
    if (z) zip_discard(z);
  }
};

ContentFile::~ContentFile() = default;

uint64_t ContentFile::OffsetFor(std::string_view fileName) {
  // For "config.dat" the units add up to 989; 989 % 512 is 477, and 477 + 128 gives 605. Results
  // lie between 128 and 639.
  return Utf16UnitSum(fileName) % kOffsetModulus + kOffsetBase;
}

std::unique_ptr<ContentFile> ContentFile::Open(const std::string& path, Check check) {
  return Open(path, OffsetFor(fs::path(path).filename().string()), check);
}

std::unique_ptr<ContentFile> ContentFile::Open(const std::string& path, uint64_t offset, Check check) {
  auto fail = [&](const std::string& why) {
    Log::Error(Cat("content: ", path, ": ", why));
    return nullptr;
  };
  std::error_code ec;
  uint64_t size = fs::file_size(path, ec);
  if (ec) return fail(Cat("cannot be read (", ec.message(), ")"));
  // Checked before the subtraction below, which is unsigned and would wrap for a file shorter than
  // the offset. At offset 605 the smallest accepted file is 627 bytes.
  if (size < offset + kSmallestZip)
    return fail(Cat("is ", size, " bytes, too short for an archive starting at byte ", offset));

  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_file_create(path.c_str(), offset, static_cast<zip_int64_t>(size - offset), &err);
  if (!src) {
    std::string why = ZipError(&err);
    zip_error_fini(&err);
    return fail(Cat("cannot be opened (", why, ")"));
  }
  std::unique_ptr<ContentFile> f(new ContentFile());
  f->path_ = path;
  f->zip_ = std::make_unique<Zip>();
  f->zip_->z = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!f->zip_->z) {
    // libzip takes over the source only when the open succeeds, so after a failure it must be
    // freed here. After success the archive handle owns it.
    zip_source_free(src);
    std::string why = ZipError(&err);
    zip_error_fini(&err);
    return fail(Cat("is not a content archive at byte ", offset, " (", why, ")"));
  }
  zip_error_fini(&err);

  zip_int64_t n = zip_get_num_entries(f->zip_->z, 0);
  if (n < 0 || static_cast<uint64_t>(n) > kMaxEntries) return fail(Cat("has an impossible entry count ", n));
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(n); ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(f->zip_->z, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
      return fail(Cat("entry ", i, " cannot be read (", zip_strerror(f->zip_->z), ")"));
    std::string name = st.name;
    if (st.size > kMaxEntryBytes) return fail(Cat(name, " claims ", st.size, " bytes, more than allowed"));
    // Lookups go by name, so a second entry of the same name could not be reached; the whole
    // archive is refused instead.
    if (!f->entries_.emplace(name, i).second) return fail(Cat(name, " appears twice"));
    if (!EndsWith(name, ".glb")) continue;
    for (const char* folder : kModelFolders) {
      if (!StartsWith(name, folder)) continue;
      // Cuts the folder and the four characters of ".glb": "cars/sedan.glb" has 14, less 5 and 4
      // leaves "sedan". An empty name or one in a deeper folder is not a template, though Read
      // still finds the entry.
      std::string tmpl =
          name.substr(std::string_view(folder).size(), name.size() - std::string_view(folder).size() - 4);
      if (tmpl.empty() || tmpl.find('/') != std::string::npos) continue;
      // emplace keeps the earlier entry, so the first one in archive order wins.
      if (!f->templates_.emplace(tmpl, name).second)
        Log::Warn(Cat("content: ", path, ": template ", tmpl, " is in two folders; using ", f->templates_[tmpl]));
    }
  }
  // The bytes are dropped at once; the read is done for its checks. ReadIndex logs the exact cause
  // before this failure is logged.
  if (check == Check::Everything)
    for (auto& [name, index] : f->entries_)
      if (!f->ReadIndex(index, name)) return fail(Cat(name, " is damaged"));
  return f;
}

std::shared_ptr<ContentFile::Opening> ContentFile::OpenInBackground(const std::string& path, uint64_t offset,
                                                                    Check check) {
  auto o = std::make_shared<Opening>();
  // The arguments are captured by value because the caller's path may be gone before the worker
  // reads it.
  o->future_ = std::async(std::launch::async, [path, offset, check] { return Open(path, offset, check); });
  return o;
}

bool ContentFile::Opening::done() const {
  // Also true once the result has been taken, since get() leaves the future invalid.
  return !future_.valid() || future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Blocks when the worker is still busy. A second call gives nullptr.
std::unique_ptr<ContentFile> ContentFile::Opening::Take() { return future_.valid() ? future_.get() : nullptr; }

// Waits for the worker: an abandoned open finishes before its result goes.
ContentFile::Opening::~Opening() {
  if (future_.valid()) future_.wait();
}

std::vector<std::string> ContentFile::Entries() const {
  std::vector<std::string> out;
  for (auto& [name, index] : entries_) out.push_back(name);
  return out;
}

bool ContentFile::Has(std::string_view entry) const { return entries_.count(entry) > 0; }

std::optional<std::vector<uint8_t>> ContentFile::ReadIndex(uint64_t index, std::string_view entry) const {
  // Held to the end, as the zip handle, its open entry and its error text must not be used by two
  // threads at once.
  std::lock_guard lock(mutex_);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(zip_->z, index, 0, &st) != 0 || st.size > kMaxEntryBytes) {
    Log::Error(Cat("content: ", path_, ": ", entry, " cannot be read"));
    return std::nullopt;
  }
  zip_file_t* zf = zip_fopen_index(zip_->z, index, 0);
  if (!zf) {
    Log::Error(Cat("content: ", path_, ": ", entry, " cannot be opened (", zip_strerror(zip_->z), ")"));
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(st.size));
  zip_uint64_t got = 0;
  std::string why;
  // zip_fread may deliver less than asked, so it is repeated until the stated size is reached.
  // Zero bytes before that means the entry is cut short.
  while (got < st.size) {
    zip_int64_t r = zip_fread(zf, bytes.data() + got, st.size - got);
    if (r < 0) {
      why = zip_file_strerror(zf);
      break;
    }
    if (r == 0) {
      why = Cat("ends after ", got, " of ", st.size, " bytes");
      break;
    }
    got += static_cast<zip_uint64_t>(r);
  }
  // A last read at the end is where the checksum is compared.
  if (why.empty()) {
    uint8_t extra;
    zip_int64_t r = zip_fread(zf, &extra, 1);
    if (r < 0)
      why = zip_file_strerror(zf);
    else if (r > 0)
      why = "holds more bytes than its size says";
  }
  zip_fclose(zf);
  if (!why.empty()) {
    Log::Error(Cat("content: ", path_, ": ", entry, " is damaged (", why, ")"));
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::vector<uint8_t>> ContentFile::Read(std::string_view entry) const {
  auto it = entries_.find(entry);
  if (it == entries_.end()) {
    Log::Warn(Cat("content: ", path_, " has no ", entry));
    return std::nullopt;
  }
  return ReadIndex(it->second, entry);
}

std::vector<std::string> ContentFile::TemplateNames() const {
  std::vector<std::string> out;
  for (auto& [name, entry] : templates_) out.push_back(name);
  return out;
}

std::shared_ptr<const ModelTemplate> ContentFile::Template(std::string_view name) {
  // A stored nullptr is returned here too, which keeps a broken template from being read and
  // logged again.
  if (auto it = imported_.find(name); it != imported_.end()) return it->second;
  auto t = templates_.find(name);
  if (t == templates_.end()) return nullptr;  // asked again and again while loaders wait: not logged
  std::shared_ptr<const ModelTemplate> model;
  // at() finds its key because names enter templates_ only after they are in entries_.
  if (auto bytes = ReadIndex(entries_.at(t->second), t->second)) {
    model = ImportGlb(*bytes, Cat(path_, ": ", t->second));
    if (model && model->name != name) {
      Log::Error(Cat("content: ", path_, ": ", t->second, " has root node \"", model->name, "\", not \"", name, "\""));
      model = nullptr;
    }
  }
  imported_.emplace(std::string(name), model);  // a broken one is logged once, then reads as missing
  return model;
}

std::string ContentFile::CatalogueText() const {
  // Asked first because Read would log a warning for an archive that simply has no catalogue.
  if (!Has("catalogue.json")) return {};
  auto bytes = Read("catalogue.json");
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace ravik
