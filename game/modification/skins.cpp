// Body skins: a picture laid over the body's paint, one per car copy, kept
// as a JPEG in the data folder. It comes from the skin site by a code, or
// from a picture file the player picks; delete brings back the model's own
// look. Pictures are decoded on a worker and shown when ready, so taking a
// skin never holds up a frame.
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/render/texture.hpp"
#include "engine/services/picture_job.hpp"
#include "engine/services/web.hpp"
#include "game/modification/garage_controls.hpp"
#include "game/modification/paint.hpp"

namespace ravik {
namespace {

namespace fs = std::filesystem;

constexpr PictureLimits kSkinLimits{.maxSide = 4096, .fitSide = 1024, .jpegQuality = 75};
constexpr uint64_t kMaxSkinBytes = 16ull << 20;  // of a download or a picked file
constexpr float kSkinTimeout = 20;               // s for a whole download
constexpr float kJobPoll = 0.02f;                // s between looks at a running decode

// A car key names a file only in one of its two stored forms: an owned copy
// ("CAR_5_0_DATA2") or, before the first migration, a model index ("5").
bool ValidCarKey(const std::string& id) {
  static const std::regex owned(R"(CAR_\d{1,3}_\d{1,4}_DATA2)"), legacy(R"(\d{1,3})");
  return std::regex_match(id, owned) || std::regex_match(id, legacy);
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& out, std::string& why) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  if (size > kMaxSkinBytes) {
    why = Cat("the file is larger than ", kMaxSkinBytes >> 20, " MB");
    return false;
  }
  std::ifstream f(path, std::ios::binary);
  out.resize(static_cast<size_t>(size));
  if (!f.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
    why = "the file could not be read";
    return false;
  }
  return true;
}

// Written beside the target and renamed into place, so a crash never leaves half a skin.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& why) {
  std::string tmp = path + ".part";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
      why = "the file could not be written";
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    why = ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

void Notice(const std::string& text) {
  if (GarageControls* g = GarageControls::Current()) g->ShowNotice(text);
}

}  // namespace

std::string NEW_RAVIK_BodyColor::SkinPath() const {
  if (skinFolder.empty() || !ValidCarKey(carID)) return {};
  return (fs::path(skinFolder) / (carID + "skin.jpg")).string();
}

void NEW_RAVIK_BodyColor::Busy(int d) {
  busy_ = std::max(0, busy_ + d);
  if (GarageControls* g = GarageControls::Current())
    if (Object* l = g->textureLoading.get()) l->SetActive(busy_ > 0);
  OnSkinBusy.Invoke(busy_ > 0);
}

void NEW_RAVIK_BodyColor::ApplySkin(TexturePtr skin) {
  if (!skin) return;
  savedTexture = std::move(skin);
  Raise();
  if (NEW_RAVIK_CamColor* glass = camBoya.get())
    if (glass->isCamSticker) glass->ApplyCamSkin();
}

void NEW_RAVIK_BodyColor::LoadSavedSkin() {
  savedTexture = ilkTexture;
  std::string path = SkinPath();
  std::error_code ec;
  if (path.empty() || !fs::exists(path, ec)) {
    if (!path.empty()) Log::Info(Cat("No saved texture found at: ", path));
    ApplySkin(savedTexture);
    return;
  }
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadFile(path, bytes, why)) {
    Log::Error(Cat("Error loading texture! ", path, ": ", why));
    return;
  }
  SetSkinAsync(std::move(bytes), path, false);
}

void NEW_RAVIK_BodyColor::SetSkinAsync(std::vector<uint8_t> bytes, std::string from, bool save) {
  PictureLimits limits = kSkinLimits;
  if (!save) limits.jpegQuality = 0;
  auto job = DecodePictureAsync(std::move(bytes), limits, from);
  Busy(+1);
  // A later pick replaces an earlier one that is still decoding.
  int ticket = ++skinTicket_;
  std::string name = Cat("SkinJob", ticket);
  InvokeRepeating(name, 0, kJobPoll, [this, job, from, save, ticket, name] {
    if (!job->done()) return;
    CancelInvoke(name);
    Busy(-1);
    if (ticket != skinTicket_) return;
    if (!job->texture()) {
      Log::Error(Cat(save ? "Hata: Resim yüklenemedi -> " : "Error loading texture! ", from, ": ", job->error()));
      Notice(Cat("Kaplama açılamadı: ", job->error()));
      return;
    }
    ApplySkin(job->texture());
    if (!save) {
      Log::Info(Cat("Texture successfully loaded from: ", from));
      return;
    }
    std::string path = SkinPath();
    if (path.empty()) return;  // a previewed model: shown, not kept
    std::string why;
    if (!WriteFileAtomically(path, job->jpeg(), why)) {
      Log::Error(Cat("Failed to save texture: ", why));
      Notice("Kaplama kaydedilemedi");
      return;
    }
    Log::Info(Cat("Texture saved to: ", path));
    SaveColor();
  });
}

void NEW_RAVIK_BodyColor::LoadSkin(const std::string& url) {
  WebClient* web = WebClient::Current();
  if (!web) {
    Log::Error("Resim yüklenemedi! Hata: no web client");
    return;
  }
  WebLimits limits;
  limits.httpsOnly = true;
  limits.caFile = skinCaFile;
  limits.maxBytes = kMaxSkinBytes;
  limits.timeoutSeconds = kSkinTimeout;
  Busy(+1);
  Ref<NEW_RAVIK_BodyColor> self = this;
  web->Get(
      url,
      [self, url](const WebResponse& r) {
        NEW_RAVIK_BodyColor* b = self.get();
        if (!b) return;
        b->Busy(-1);
        if (!r.ok) {
          Log::Error(Cat("Resim yüklenemedi! Hata: ", r.error));
          Notice(Cat("Kaplama indirilemedi: ", r.error));
          return;
        }
        b->SetSkinAsync(r.body, url, true);
      },
      limits);
}

std::string NEW_RAVIK_BodyColor::SkinAddress(const std::string& site, const std::string& code) {
  std::string trimmed(Trim(code));
  if (trimmed.empty() || !StartsWith(site, "https://")) return {};
  std::string base = site;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return Cat(base, "/skin/", EscapePathSegment(trimmed), ".jpg");
}

void NEW_RAVIK_BodyColor::DownloadByCode(const std::string& code) {
  if (Trim(code).empty()) {
    Notice("Önce bir kaplama kodu yaz");
    return;
  }
  std::string url = SkinAddress(skinSite, code);
  if (url.empty()) {
    Log::Warn("Skin site is not set (or not https); downloads are off");
    Notice("Kaplama sitesi kapalı");
    return;
  }
  LoadSkin(url);
}

void NEW_RAVIK_BodyColor::GaleriAc(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadFile(path, bytes, why)) {
    Log::Error(Cat("Hata: Resim yüklenemedi -> ", path, ": ", why));
    Notice("Resim açılamadı");
    return;
  }
  SetSkinAsync(std::move(bytes), path, true);
  Log::Info(Cat("Resim galeri'den alındı: ", path));
}

void NEW_RAVIK_BodyColor::ClearOldTextures() {
  std::string path = SkinPath();
  std::error_code ec;
  if (!path.empty()) fs::remove(path, ec);
}

void NEW_RAVIK_BodyColor::DeleteTexture() {
  ++skinTicket_;  // a decode still running is not shown any more
  ClearOldTextures();
  if (NEW_RAVIK_CamColor* glass = camBoya.get())
    if (glass->isCamSticker) glass->UpdateColor();
  savedTexture = ilkTexture;
  Raise();
}

}  // namespace ravik
