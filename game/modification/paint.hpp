// The five paint channels of a car: body, glass tint, speakers, rims and the
// interior tint. Each is one source on the car root that owns the channel's
// values (colour, finish, and for the body the skin), loads or seeds them
// from the store, polls its garage picker and raises OnColorChanged; one
// manager that forwards each event to the painted parts; and one part per
// painted material slot of the body, which writes the renderer's override.
//
//   auto* body = car->GetComponent<NEW_RAVIK_BodyColor>();
//   body->Selectedcolor = Color(0.8f, 0.1f, 0.1f, 1);
//   body->Raise();        // every body part repaints now
//   body->SaveColor();    // and the copy keeps it
//
// The five sources are one implementation (PaintSource) with the channel's
// keys, defaults and poll rates as a table row. Outside the garage there is
// no picker: polls do nothing and the parts apply the loaded values once
// their body is in place. A remote copy (another player's car) never writes
// the store; the appearance messages set its sources' fields and raise them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Texture;
class MeshRenderer;
class Material;
class WebClient;
class NEW_RAVIK_PaintPicker;
class NEW_RAVIK_Yeni_Modifiye_2;
class PaintManager;
using TexturePtr = std::shared_ptr<Texture>;

enum class PaintChannel : uint8_t { Body, Glass, Speaker, Rim, Interior };

// Reads a stored colour; a missing key gives `fallback`, a broken one
// (bad Base64, a short block, a wrong type, a value that is not finite) is
// logged with its key and reads as (0, 0, 0, 0).
Color ReadStoredColor(const std::string& key, Color fallback);

// One channel's values and their life in the store.
class PaintSource : public Component {
 public:
  // What the channel's table row says (see paint.cpp).
  struct Row {
    PaintChannel channel;
    const char* colorStem;   // colour key, before the car key
    const char* smoothStem;  // finish keys ("" for none)
    const char* metalStem;
    float smoothDefault, metalDefault;
    float firstPoll, pollEvery;  // s
  };

  Color Selectedcolor{1, 1, 1, 1};
  Color defaultColor{1, 1, 1, 1};  // used when the store has none (body, interior: set on the car)
  std::string carID;
  float smoothnessValue = 0.5f, metallicValue = 0.5f;
  Ref<PaintManager> paintManager;
  // The colour, the finish (smoothness, metallic) and, for the body, the skin.
  Event<Color, float, float, TexturePtr> OnColorChanged;

  PaintChannel channel() const { return row_.channel; }
  // Set once the source has read (or seeded) the store.
  bool loaded() const { return loaded_; }

  void Start() override;
  // One poll: take the garage picker's colour (and finish sliders), then raise.
  void UpdateColor();
  // Raise OnColorChanged with the values as they stand.
  virtual void Raise();
  // What another player sent for this copy of its car: shown at once, never stored.
  void TakeFromPeer(Color c, float smooth, float metal);
  // Store the source's own values under its keys (never the sliders: a save
  // in a driving scene has none).
  void SaveColor();
  // Back to the stored values (a screen left without saving).
  void Revert();
  // The picker this channel polls in the garage, when there is one.
  NEW_RAVIK_PaintPicker* Picker() const;
  // Keys as formed for the current car key.
  std::string ColorKey() const;

 protected:
  explicit PaintSource(Row row) : row_(row) {}
  virtual std::string FormCarID() const;
  void Load();
  bool RemoteCopy() const;
  NEW_RAVIK_Yeni_Modifiye_2* SlotModel() const;
  virtual void AfterLoad() {}
  virtual void TakeSliders() {}
  virtual void SeedSliders() {}
  Row row_;
  bool loaded_ = false;
  bool seeded_ = true;         // false while the store had no colour for this copy
  bool storedAtLoad_ = false;  // the colour key was there when the store was read
};

class NEW_RAVIK_CamColor;

// The body: colour, finish and the skin (skin operations in skins.cpp).
class NEW_RAVIK_BodyColor : public PaintSource {
 public:
  NEW_RAVIK_BodyColor();
  TexturePtr savedTexture;  // the skin applied
  TexturePtr ilkTexture;    // the model's own skin (none: the paint alone)
  Ref<NEW_RAVIK_CamColor> camBoya;
  // Where skins live and come from, set once by the game's start-up: the
  // data folder, the skin site's https address ("" : downloads off) and a
  // CA bundle to trust for it ("" : the system's).
  static inline std::string skinFolder, skinSite, skinCaFile;
  Event<bool> OnSkinBusy;  // true while a download or a decode runs

  void Raise() override;
  // The body's material default, once its body is placed: a copy with no
  // stored colour takes it and keeps it.
  void AdoptBodyDefault(Color c);
  void SaveNewID_Color();

  // ---- skins ----
  void ApplySkin(TexturePtr skin);
  // The file that holds this copy's skin, or "" when the car key is not a
  // valid owned or model key.
  std::string SkinPath() const;
  void LoadSavedSkin();
  // Download the skin named by a code from the skin site.
  void LoadSkin(const std::string& url);
  // The address of a code's picture on an https site: the code is one path
  // segment whatever it holds; "" for an empty code or a site that is not https.
  static std::string SkinAddress(const std::string& site, const std::string& code);
  void DownloadByCode(const std::string& code);
  // Take a picture file from disk (the garage's file browser).
  void GaleriAc(const std::string& path);
  void DeleteTexture();
  void ClearOldTextures();
  void SetSkinAsync(std::vector<uint8_t> bytes, std::string from, bool save);
  bool skinBusy() const { return busy_ > 0; }

 protected:
  void AfterLoad() override;
  void TakeSliders() override;
  void SeedSliders() override;

 private:
  int busy_ = 0;
  int skinTicket_ = 0;  // the latest skin asked for; older decodes are dropped
  void Busy(int d);
};

class NEW_RAVIK_CamColor : public PaintSource {
 public:
  NEW_RAVIK_CamColor();
  Ref<NEW_RAVIK_BodyColor> colorUygula;
  bool isCamSticker = false;  // the glass carries the body skin
  void SaveNewID_Color();
  void applyCam();
  void DeletCamTexture() { UpdateColor(); }
  void ApplyCamSkin();
};

class NEW_RAVIK_HoparlorBoya : public PaintSource {
 public:
  NEW_RAVIK_HoparlorBoya();

 protected:
  std::string FormCarID() const override;
};

class NEW_RAVIK_JantColor : public PaintSource {
 public:
  NEW_RAVIK_JantColor();

 protected:
  void AfterLoad() override;
  void TakeSliders() override;
  void SeedSliders() override;
};

// The interior tint, kept per car model rather than per copy.
class ic_boya : public PaintSource {
 public:
  ic_boya();
  void InvokeUpdate() { UpdateColor(); }

 protected:
  std::string FormCarID() const override;
};

class PaintPart;

// Forwards its source's events to the registered parts, last first, dropping
// the destroyed ones.
class PaintManager : public Component {
 public:
  Ref<PaintSource> source;
  std::vector<Ref<PaintPart>> paints;
  void Start() override { Initialize(); }
  void Initialize();
  void Paint(Color c, float smooth, float metal, const TexturePtr& skin);
  // The base colour on the first live part's renderer (what a player sees).
  bool AppliedColor(Color& out) const;

 private:
  Connection sub_;
};
class BD_VehicleUpgrade_PaintManager : public PaintManager {};
class Vehicle_CamPaintManager : public PaintManager {};
class Vehicle_HoparlorPaintManager : public PaintManager {};
class Vehicle_JantPaintManager : public PaintManager {};
class Vehicle_IcPaintManager : public PaintManager {};

// One painted material slot of a body renderer.
class PaintPart : public Component {
 public:
  static constexpr float kFirstApply = 8;       // s after the part starts
  static constexpr float kGlassFirstApply = 2;  // s

  Ref<MeshRenderer> bodyRenderer;
  int index = 0;  // the material slot
  PaintChannel channel = PaintChannel::Body;

  void Start() override;
  void UpdateColor();
  virtual void UpdatePaint(Color c, float smooth, float metal, const TexturePtr& skin);

 protected:
  Ref<PaintSource> source_;
};

class Zelto_VehicleUpgrade_Paint : public PaintPart {
 public:
  bool skinAktifs = true;
  void UpdatePaint(Color c, float smooth, float metal, const TexturePtr& skin) override;
};
class Vehicle_CamPaint : public PaintPart {
 public:
  static constexpr float kInnerAlpha = 0.3f, kWindscreenAlpha = 0.1f;
  static constexpr float kSharedAlpha = 0.6f;  // a pane that is neither: dark, still see-through
  bool isIcCam = false, isOnCam = false, isBoyanacak = true;
  void UpdatePaint(Color c, float smooth, float metal, const TexturePtr& skin) override;
};
class Vehicle_HoparlorPaint : public PaintPart {
 public:
  void UpdatePaint(Color c, float smooth, float metal, const TexturePtr& skin) override;
};
class Vehicle_JantPaint : public PaintPart {
 public:
  void UpdatePaint(Color c, float smooth, float metal, const TexturePtr& skin) override;
};
class Vehicle_IcPaint : public PaintPart {
 public:
  void UpdatePaint(Color c, float smooth, float metal, const TexturePtr& skin) override;

 private:
  std::shared_ptr<Material> own_;
  Color base_{1, 1, 1, 1};
};

// The car's source of a channel, found on its root.
PaintSource* FindPaintSource(Object& carRoot, PaintChannel channel);
PaintManager* FindPaintManager(Object& carRoot, PaintChannel channel);

}  // namespace ravik
