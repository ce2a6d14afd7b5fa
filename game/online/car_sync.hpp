// NEW_CarModificationSync: the car's remote calls. In a room the owner of a
// car sends its whole look in one burst (skin, body, rim, glass and speaker
// paint, suspension, the 97 slot indices with the police-light flag, and the
// name tag) and every other client dresses its copy from it through the
// same Select operations the garage uses; the plates travel on their own.
// It also carries what the player does with the car: lights, doors, get in
// and out, sitting and tea, emojis.
//
//   sync->onlineYansit();        // the burst, 1 s later, when this client owns the car
//   sync->Invoke_HeadLights(true);
//
// Receivers store nothing: the preference store only ever holds the local
// player's own cars. Everything a peer sends is checked where it arrives:
// an index outside its option list or below 0 leaves the slot as it was,
// colours and finishes must be finite and are clamped to [0, 1], the
// suspension to the tuning panel's ranges, a skin must be at most 1 MiB and
// 2048 pixels a side (a picture that does not decode keeps the current
// skin), and names and plates are cleaned and capped.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "game/modification/slot_catalogue.hpp"
#include "game/online/photon_view.hpp"

namespace ravik {

class Text;
class Texture;
class Animator;
class Zelto_CarControllerV3;
class NEW_RAVIK_Yeni_Modifiye_2;
class AllCars_Player;
class NEW_RAVIK_OnlinePhotonNetwork;
enum class PaintChannel : uint8_t;

class NEW_CarModificationSync : public Component, public PhotonObserver, public CarOnlinePart {
 public:
  Kind OnlineKind() const override { return Kind::Sync; }
  static constexpr float kPushDelay = 1;      // s from onlineYansit to the burst
  static constexpr float kFirstPush = 5;      // s after start in a room
  static constexpr float kBodyLoadDelay = 1;  // s after start in a room
  static constexpr float kLightStep = 7;      // s after start: the low-beam step
  static constexpr float kEmojiSeconds = 2;
  static constexpr int kSkinSide = 1200;  // the pushed skin's size, pixels
  static constexpr int kSkinQuality = 75;
  static constexpr size_t kMaxSkinBytes = 1024 * 1024;
  static constexpr int kMaxSkinSide = 2048;     // a received picture's largest side
  static constexpr size_t kMaxPlateChars = 16;  // a received plate text
  // The walker's animator names its sitting and tea states so.
  static constexpr const char* kSitParam = "Otur";
  static constexpr const char* kTeaParam = "CayIc";

  // The look as last pushed or received (the garage's paint sources show it
  // once they stand).
  struct Paint {
    Vec3 body{1}, rim{0.8f}, glass{0.1f}, speaker{0.1f};
    float bodySmooth = 0.5f, bodyMetal = 0.5f, rimSmooth = 0.5f, rimMetal = 0.5f;
    float glassAlpha = 0.5f;
  };
  struct Suspension {
    float frontDistance = 0.2f, rearDistance = 0.2f, frontCamber = 0, rearCamber = 0;
    float frontOffset = 0, rearOffset = 0, frontSize = 0.35f, rearSize = 0.35f;
  };

  Ref<Zelto_CarControllerV3> carController;
  Ref<NEW_RAVIK_Yeni_Modifiye_2> yeniModifiye;
  Ref<AllCars_Player> carPlayer;
  Ref<NEW_RAVIK_OnlinePhotonNetwork> stream;
  Ref<Text> Isim_Text;  // the name tag's text
  Ref<Object> player, arabadakiKarakter, Bardak;
  Ref<Animator> characterAnimator, onSol, onSag, arkaSol, arkaSag, Bagaj, Kaput;
  std::vector<Ref<Object>> ArabaEmojiler, KarakterEmojiler;
  Paint paint;
  Suspension suspension;
  std::array<std::string, 4> plates;      // front 1, 2, 3, rear
  std::string nickName;                   // shown on the name tag
  std::shared_ptr<Texture> savedTexture;  // the owner's skin, when it has one
  std::shared_ptr<Texture> receivedSkin;  // the skin a peer sent, shown on this copy
  int playerDurum = 0;                    // 0 in the car, 1 on foot
  bool inAraba = false;
  bool onSolbool = false, onSagBool = false, arkaSolBool = false, arkaSagBool = false, KaputO = false, BagajO = false;
  // The plates as the owner stores them (default: the car's plate component).
  std::function<std::array<std::string, 4>()> readPlates;

  // The burst, and the plates alone.
  void onlineYansit();
  void YaziVer();
  void LoadInvoek();
  // Actions.
  void OnArabaInmeBinmeClicked();
  void OnoturClicked();
  void OnkalkClicked();
  void CayIcOnline(bool on);
  void Invoke_HeadLights(bool on);
  void Invoke_FogLights(bool on);
  void Invoke_ReverseLights(bool on);
  void Invoke_IndicatorLights(int state);
  void Invoke_AmericanLights(int state);
  void Invoke_KapiBools(bool fl, bool fr, bool rl, bool rr);
  void Emojis(int index);
  void Emojil(int index);
  void OpenLight();
  void SelectSiren(bool on);

  // The slot indices in message order as this car shows them now.
  std::array<int, kSlotCount> SlotIndices() const;
  // Applies received slot indices; what is out of range is skipped. Returns how many were applied.
  int ApplySlotIndices(std::span<const int64_t> indices, bool siren);
  // Checks a received picture before it is decoded: its size and its sides.
  static bool SkinAcceptable(std::span<const uint8_t> bytes, std::string& why);
  // A picture's width and height from its header (PNG or JPEG); false when unreadable.
  static bool PictureSize(std::span<const uint8_t> bytes, int& w, int& h);

  bool OnPhotonRpc(const net::RpcCall& c) override;

  void Start() override;
  void OnDestroy() override;

 private:
  Routine Push();
  void SendBurst();
  Routine Emoji(int index);
  bool Remote() const;  // a copy that another client owns
  void ApplyDoors(const bool v[6]);
  void ApplySuspension();
  // The owner's look from the car's paint sources, before a burst.
  void TakePaintFromCar();
  // A received channel onto the copy's paint source, shown at once.
  void ShowPaint(PaintChannel ch);
  // The walking character and its animator: set on the component, else the car hub's.
  Object* Walker() const;
  Animator* Animator_() const;
  // A remote copy's driver got out (at the car's get-out point) or back in.
  void PlaceWalker(bool onFoot);
  std::array<int64_t, kSlotCount> lastIndices_{};
  bool haveIndices_ = false;
  bool lastSiren_ = false;
  Connection reapply_;
  Ref<Object> standingWalker_;  // a remote copy's driver, out in the world
};

}  // namespace ravik
