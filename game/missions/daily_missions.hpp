// GunlukGorev_Manager: the six daily counters (taxi rides, cars bought, gift
// boxes, rooms created, rooms joined, parkings), each complete at 5, and the
// one-time reward of each. Nothing resets them: a mission whose reward was
// taken stays complete.
//
//   if (auto* g = GunlukGorev_Manager::Instance.get()) g->AddOdaKur_Toplam();  // the lobby, a room created
//   g->LoadAll_Gorev();                                                       // then refresh the panel
//   rewardButton->onClick.Connect(... g->GiveReward_Taksi(500) ...);          // bound in the scene
//
// One manager lives in each scene that counts; a newer one replaces the
// older and reads the counters again from the store. Without a panel (no
// marker rows) it only counts. The adders and rewards may be called from
// anywhere on the main thread, whether or not a panel is shown.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/statics.hpp"

namespace ravik {

class Object;
class Text;

// The six missions, in the panel's order.
enum class GunlukGorev { Taksi, Arac, Kutu, OdaKur, OdaKatil, Park };
inline constexpr int kGunlukGorevCount = 6;

struct GunlukGorevInfo {
  const char* counterKey;  // the stored counter
  const char* rewardKey;   // present (3) once the reward was taken
  const char* title;       // the panel's row
};
inline constexpr std::array<GunlukGorevInfo, kGunlukGorevCount> kGunlukGorevler{{
    {"taksiToplam", "odulVerdi_Taksi", "Taksi yolculuğu"},
    {"aracToplam", "odulVerdi_Arac", "Araba satın al"},
    {"kutuToplam", "odulVerdi_Kutu", "Hediye kutusu bul"},
    {"odaKurToplam", "odulVerdi_OdaKur", "Oda kur"},
    {"odaKatilToplam", "odulVerdi_OdaKatil", "Odaya katıl"},
    {"parkToplam", "odulVerdi_Park", "Park et"},
}};

class GunlukGorev_Manager : public Component {
 public:
  static constexpr int kGoal = 5;       // a mission is complete at this count
  static constexpr int kTakenMark = 3;  // what a reward key holds

  // One mission's panel row: five markers and the reward button.
  struct Row {
    std::vector<Ref<Object>> markers;
    Ref<Object> button;
    int toplam = 0;  // the counter, 0..5
  };

  static inline Ref<GunlukGorev_Manager> Instance;

  std::array<Row, kGunlukGorevCount> rows;
  Ref<Text> lvlText;  // balance text of the panel, may be empty

  Row& row(GunlukGorev g) { return rows[static_cast<size_t>(g)]; }
  int toplam(GunlukGorev g) const { return rows[static_cast<size_t>(g)].toplam; }

  void AddTaksi_Toplam() { Add(GunlukGorev::Taksi); }
  void AddArac_Toplam() { Add(GunlukGorev::Arac); }
  void AddKutu_Toplam() { Add(GunlukGorev::Kutu); }
  void AddOdaKur_Toplam() { Add(GunlukGorev::OdaKur); }
  void AddOdaKatil_Toplam() { Add(GunlukGorev::OdaKatil); }
  void AddPark_Toplam() { Add(GunlukGorev::Park); }

  // Pays `amount` once the mission is complete and its reward not yet taken;
  // otherwise nothing. Returns whether it paid.
  bool GiveReward_Taksi(int amount) { return GiveReward(GunlukGorev::Taksi, amount); }
  bool GiveReward_Arac(int amount) { return GiveReward(GunlukGorev::Arac, amount); }
  bool GiveReward_Kutu(int amount) { return GiveReward(GunlukGorev::Kutu, amount); }
  bool GiveReward_OdaKur(int amount) { return GiveReward(GunlukGorev::OdaKur, amount); }
  bool GiveReward_OdaKatil(int amount) { return GiveReward(GunlukGorev::OdaKatil, amount); }
  bool GiveReward_Park(int amount) { return GiveReward(GunlukGorev::Park, amount); }

  void Add(GunlukGorev g);
  bool GiveReward(GunlukGorev g, int amount);
  // Markers and reward buttons; the reward buttons alone.
  void LoadAll_Gorev();
  void LoadAll_Give();
  bool RewardTaken(GunlukGorev g) const;
  bool HasPanel() const { return !rows[0].markers.empty(); }

  void Start() override;
  void OnDestroy() override;
};

}  // namespace ravik
