// Plates: four texts per car copy (the three fields of the number and a
// lower line), kept in the store and drawn on every plate the body carries.
//
//   auto* p = car->GetComponent<NEW_RAVIK_Plaka>();
//   p->ApplyPlaka("34", "ŞİĞ", "034", "RAVİK");   // stored and shown
//   p->UpdatePlakalar(a, b, c, d);                // shown only (another player's car)
//
// A plate's face is drawn into a small picture on the plate's own material
// slot (PlateFace), so the text sits on the plate and hides behind the car
// like the plate does.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class MeshRenderer;
class Texture;

// Writes four texts onto one plate: the number on top, the lower line
// small below it.
class PlateFace : public Component {
 public:
  static constexpr int kWidth = 512, kHeight = 112;  // pixels of the drawn face
  Ref<MeshRenderer> renderer;
  int materialSlot = 0;  // the plate's material slot

  void SetText(int field, const std::string& text);
  const std::string& text(int field) const { return texts_[static_cast<size_t>(field)]; }
  void LateUpdate() override;

 private:
  void Draw();
  std::string texts_[4];
  bool dirty_ = true;
  std::shared_ptr<Texture> tex_;
};

class NEW_RAVIK_Plaka : public Component {
 public:
  static constexpr float kFirstLoad = 0.1f, kReload = 3;    // s, offline
  static constexpr float kOnlineLoad = 5, kOnlinePush = 8;  // s, the owner's copy in a room
  static constexpr size_t kMaxChars = 12;                   // characters a field keeps
  static constexpr const char* kDefaults[4] = {"46", "RVK", "046", "DROVEL"};

  std::vector<Ref<PlateFace>> plaka1List, plaka2List, plaka3List, plakaAltList;
  std::string plaka1, plaka2, plaka3, plakaAlt;
  std::string carID;
  // Set by the room code: whether the game is in a room, and whether this
  // copy is the local player's own.
  bool inRoom = false;
  bool ownedLocally = true;
  bool remoteCopy = false;  // another player's car: shows what it is sent, stores nothing

  void Start() override;
  void LoadInvoek();
  void UpdatePlakalar(const std::string& a, const std::string& b, const std::string& c, const std::string& alt);
  void ApplyPlaka(const std::string& a, const std::string& b, const std::string& c, const std::string& alt);
  // Has the car's sync component send the stored texts to the room.
  void YaziYansit() {
    if (sendTexts) sendTexts();
  }
  std::function<void()> sendTexts;  // set by the room code

  // A field as kept: valid UTF-8, no control characters, at most kMaxChars
  // characters, upper case (Turkish İ and I included).
  static std::string Clean(const std::string& text);
};

// On the body: registers the body's plate faces with the root's NEW_RAVIK_Plaka.
class VehicleUpgrade_Plaka : public Component {
 public:
  static constexpr float kRegisterDelay = 1;  // s after the body starts
  Ref<NEW_RAVIK_Plaka> plaka;
  std::vector<Ref<PlateFace>> faces;  // the body's plates

  void Start() override;
  void LoadTexts();
};

}  // namespace ravik
