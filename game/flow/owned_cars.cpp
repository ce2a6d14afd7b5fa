/*
 * Keeps the player's car copies as flat keys in the preference store and shows the active one in
 * the showroom. Start turns two older save forms into those keys, LoadGarage builds the list in
 * myGarageData from them, and rows, locks and sell button are drawn from that list. Buying and
 * selling write the keys first, then call LoadGarage again instead of editing the list.
 * kActiveOwnedCar names the copy in use and kSelectedCarID its model, the fallback when that id
 * matches no copy. Placement takes several frames, and a rising token decides which car stays.
 */
#include "game/flow/owned_cars.hpp"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "game/common/pref_keys.hpp"
#include "game/common/wallets.hpp"

namespace ravik {
namespace {

constexpr const char* kSkinSuffix = "skin.jpg";

// Without a store (a scene built outside the game) the garage keeps its
// changes in memory only, and says so.
PrefStore& P() {
  static PrefStore fallback("");
  PrefStore* p = PrefStore::Current();
  if (p) return *p;
  static bool told = false;
  if (!told) Log::Warn("owned cars: no preference store; the garage's changes will not be saved");
  told = true;
  return fallback;
}

std::string Count(int model) { return Cat(keys::kOwnedCarCount, model); }
std::string Owned(int model) { return Cat(keys::kOwnedCar, model); }

}  // namespace

// The copy number stands after the last underscore, where SellSelectedCar reads it back: CAR_4_2
// is copy 2 of model 4.
std::string OwnedCarId(int model, int copy) { return Cat(keys::kOwnedCarIdPrefix, model, "_", copy); }

void NEW_RAVIK_CarUI_Panel::Setup(const MyCarList& car, NEW_RAVIK_ONLINE_VehicleSelect* store) {
  myCar = car;
  manager = store;
  vehicleID = car.vehicleID;
  if (Text* t = carName.get()) t->text = car.carName;
}

void NEW_RAVIK_CarUI_Panel::OnClick() {
  if (auto* m = manager.get()) m->SelectOwnedCar(myCar);
}

// Both migrations run before LoadGarage, which turns the owned flags they set into counts and
// copies. The JSON form is recognised by its key, deleted afterwards; the oldest form's keys stay,
// so a separate mark keeps that step from running twice.
void NEW_RAVIK_ONLINE_VehicleSelect::Start() {
  Instance = this;
  if (!currentlevel) return;
  MigrateJsonGarage();
  if (!P().HasKey(keys::kGarageMigrationDone)) {
    MigrateOldestForm();
    P().SetInt(keys::kGarageMigrationDone, 1);
    P().Save();
  }
  LoadGarage();
  BuildGarageUI();
  Invoke("UpdateAllVehicleEngels", 2, [this] { UpdateAllVehicleEngels(); });
  SpawnSelectedOwnedCar();
  UpdateSellButton();
}

void NEW_RAVIK_ONLINE_VehicleSelect::MigrateJsonGarage() {
  PrefStore& p = P();
  if (!p.HasKey(keys::kMyGarage)) return;
  Log::Info("🔄 Eski JSON sistemi tespit edildi. Yeni güvenilir sisteme geçiriliyor...");
  const int models = static_cast<int>(allVehicle_Data.size());
  // Broken JSON or a missing ownedCars list throws; flags set for earlier entries stay. The old
  // key is deleted either way, or the next start would parse the same text again.
  try {
    auto j = nlohmann::json::parse(p.GetString(keys::kMyGarage));
    std::string active = p.GetString(keys::kActiveOwnedCar, "");
    for (const auto& car : j.at("ownedCars")) {
      if (!car.contains("vehicleID") || !car["vehicleID"].is_number_integer()) continue;
      int id = car["vehicleID"].get<int>();
      // A model the catalogue does not have would make a key no garage reads.
      if (id < 0 || (models > 0 && id >= models)) {
        Log::Warn(Cat("garage: old garage names model ", id, ", which does not exist; skipped"));
        continue;
      }
      p.SetInt(Owned(id), 1);
      if (car.contains("currentID") && car["currentID"].is_string() && car["currentID"].get<std::string>() == active)
        p.SetInt(keys::kSelectedCarID, id);
    }
  } catch (const std::exception& e) {
    Log::Warn(Cat("JSON Okunurken hata oluştu, yine de silinerek bug önlenecek: ", e.what()));
  }
  p.DeleteKey(keys::kMyGarage);
  p.Save();
  Log::Info("✅ JSON sistemi başarıyla silindi ve veriler yeni sisteme aktarıldı.");
}

void NEW_RAVIK_ONLINE_VehicleSelect::MigrateOldestForm() {
  PrefStore& p = P();
  Log::Info("🚗 COK ESKI SİSTEM MİGRATION BAŞLADI");
  for (size_t i = 0; i < allVehicle_Data.size(); ++i)
    if (p.GetInt(Cat(keys::kOldCar, i), 0) == keys::kOwnedMark) p.SetInt(Owned(static_cast<int>(i)), 1);
  p.SetInt(Owned(0), 1);
  int selected = p.GetInt(keys::kLegacyCarID, 0);
  // The limit is at least 1, so index 0 passes even with an empty catalogue. With 5 models, 0 to 4
  // pass and 5 falls back to 0.
  if (selected < 0 || selected >= static_cast<int>(std::max<size_t>(1, allVehicle_Data.size()))) {
    Log::Warn(Cat("garage: old selected model ", selected, " is out of range; using 0"));
    selected = 0;
  }
  p.SetInt(keys::kSelectedCarID, selected);
  p.Save();
  Log::Info("✅ COK ESKI MİGRATION TAMAMLANDI");
}

// Rebuilds the list from the stored counts, in model order and then in copy order.
void NEW_RAVIK_ONLINE_VehicleSelect::LoadGarage() {
  PrefStore& p = P();
  myGarageData = GarageData{};
  p.SetInt(Owned(0), 1);
  // Model 0 gets its first copy only when no count was ever stored. A sale writes 0 instead of
  // deleting the key, so a sold model 0 does not come back here.
  if (!p.HasKey(Count(0))) p.SetInt(Count(0), 1);
  for (size_t i = 0; i < allVehicle_Data.size(); ++i) {
    int model = static_cast<int>(i);
    if (p.GetInt(Owned(model), 0) == 1 && !p.HasKey(Count(model))) {
      p.SetInt(Count(model), 1);
      Log::Info(Cat("MIGRATION FIX: Car ", model, " count set to 1"));
    }
    // The clamp bounds each model on its own: a stored 250 gives 100 entries and a negative count
    // gives none.
    int n = std::clamp(p.GetInt(Count(model), 0), 0, myGarageData.maxSlots);
    for (int c = 0; c < n; ++c)
      myGarageData.ownedCars.push_back({OwnedCarId(model, c), model, allVehicle_Data[i].carName,
                                        allVehicle_Data[i].carIcon, static_cast<int>(myGarageData.ownedCars.size())});
  }
  p.Save();
  if (!p.HasKey(keys::kSelectedCarID)) {
    p.SetInt(keys::kSelectedCarID, 0);
    // This id has no copy number and matches no entry, so SpawnSelectedOwnedCar goes by the
    // selected model 0 and then stores the full id of the copy it places.
    p.SetString(keys::kActiveOwnedCar, "CAR_0");
    p.SetInt(keys::kActiveVehicleIndex, 0);
    p.Save();
  }
}

void NEW_RAVIK_ONLINE_VehicleSelect::BuildGarageUI() {
  if (Object* c = content.get()) {
    std::vector<Object*> old;
    for (Transform* t : c->transform().children()) old.push_back(&t->object());
    for (Object* o : old) Destroy(o);  // a row that rebuilt the list from its own click goes at the frame's end
    if (makeRow)
      for (const MyCarList& car : myGarageData.ownedCars)
        if (NEW_RAVIK_CarUI_Panel* row = makeRow(c)) row->Setup(car, this);
  }
  UpdateSellButton();
}

// Tries the exact copy, then the first copy of the selected model, then the first entry of the
// list. The second step brings a car back after ShowCar has stored a PREVIEW_ id.
void NEW_RAVIK_ONLINE_VehicleSelect::SpawnSelectedOwnedCar() {
  auto& cars = myGarageData.ownedCars;
  if (cars.empty()) return;
  std::string active = P().GetString(keys::kActiveOwnedCar, "");
  for (const auto& c : cars)
    if (c.currentID == active) return SpawnOwnedCar(c);
  int selected = P().GetInt(keys::kSelectedCarID, 0);
  for (const auto& c : cars)
    if (c.vehicleID == selected) return SpawnOwnedCar(c);
  SpawnOwnedCar(cars.front());
}

void NEW_RAVIK_ONLINE_VehicleSelect::SpawnOwnedCar(const MyCarList& car) {
  currentSelectedVehicleID = car.vehicleID;
  PrefStore& p = P();
  p.SetInt(keys::kSelectedCarID, car.vehicleID);
  p.SetString(keys::kActiveOwnedCar, car.currentID);
  p.SetInt(keys::kActiveVehicleIndex, car.vehicleID);
  p.Save();
  ReleaseCurrentCar();
  PlaceModel(car.vehicleID);
}

void NEW_RAVIK_ONLINE_VehicleSelect::SelectOwnedCar(const MyCarList& car) {
  MyCarList copy = car;  // the row that called may go with the rebuild
  PrefStore& p = P();
  p.SetInt(keys::kSelectedCarID, copy.vehicleID);
  p.SetString(keys::kActiveOwnedCar, copy.currentID);
  p.SetInt(keys::kActiveVehicleIndex, copy.vehicleID);
  p.Save();
  SpawnOwnedCar(copy);
  BuildGarageUI();
}

// Shows a model without owning it. The PREVIEW_ id matches no owned copy, so SellSelectedCar does
// nothing during a preview, and kSelectedCarID is left alone so that BackArac can find the
// player's model again.
void NEW_RAVIK_ONLINE_VehicleSelect::ShowCar(int vehicleID) {
  if (vehicleID < 0 || vehicleID >= static_cast<int>(allVehicle_Data.size())) return;
  currentSelectedVehicleID = vehicleID;
  P().SetString(keys::kActiveOwnedCar, Cat("PREVIEW_", vehicleID));
  P().Save();
  ReleaseCurrentCar();
  PlaceModel(vehicleID);
  UpdateAllVehicleEngels();
  if (!CanBuyVehicle(vehicleID)) StartRoutine(ShowWarning());
  if (vehicleID < static_cast<int>(Values.size())) {
    std::string price = Cat(Values[static_cast<size_t>(vehicleID)]);
    if (Text* t = aracFiyat_text.get()) t->text = price;
    if (Text* t = OnayaracFiyat_text.get()) t->text = price;
  }
}

Routine NEW_RAVIK_ONLINE_VehicleSelect::ShowWarning() {
  if (Object* o = oncekiAraciAl_Uyari.get()) o->SetActive(true);
  co_await Wait::Seconds(kWarningSeconds);
  if (Object* o = oncekiAraciAl_Uyari.get()) o->SetActive(false);
}

void NEW_RAVIK_ONLINE_VehicleSelect::BackArac() {
  ReleaseCurrentCar();
  SpawnSelectedOwnedCar();
}

void NEW_RAVIK_ONLINE_VehicleSelect::CloseBuyButon() {
  if (Object* o = oncekiAraciAl_Uyari.get()) o->SetActive(false);
}

bool NEW_RAVIK_ONLINE_VehicleSelect::HasVehicle(int vehicleID) const { return P().GetInt(Owned(vehicleID), 0) == 1; }

// Slots are counted over all models together, and owning a model does not block another copy of
// it. Model 0 passes even with every slot taken, so BuyCar checks the slots itself.
bool NEW_RAVIK_ONLINE_VehicleSelect::CanBuyVehicle(int vehicleID) const {
  return vehicleID == 0 || static_cast<int>(myGarageData.ownedCars.size()) < myGarageData.maxSlots;
}

void NEW_RAVIK_ONLINE_VehicleSelect::UpdateAllVehicleEngels() {
  for (size_t i = 0; i < allVehicleCar_Engel.size(); ++i)
    if (Object* lock = allVehicleCar_Engel[i].get()) lock->SetActive(!CanBuyVehicle(static_cast<int>(i)));
}

void NEW_RAVIK_ONLINE_VehicleSelect::UpdateSellButton() {
  if (Button* b = sellButton.get()) b->interactable = myGarageData.ownedCars.size() > 1;
}

void NEW_RAVIK_ONLINE_VehicleSelect::BuyCar(int vehicleID) {
  if (vehicleID < 0 || vehicleID >= static_cast<int>(allVehicle_Data.size())) return;
  if (static_cast<int>(myGarageData.ownedCars.size()) >= myGarageData.maxSlots) return;
  if (!showRewardedAd) return;
  Ref<NEW_RAVIK_ONLINE_VehicleSelect> self = this;
  showRewardedAd([self, vehicleID] {
    NEW_RAVIK_ONLINE_VehicleSelect* s = self.get();
    if (!s) return;  // the garage closed while the ad played
    PrefStore& p = P();
    // The count is read when the reward comes and becomes the new copy's number: with copies 0 and
    // 1 stored, c is 2, the id ends in _2 and the count becomes 3.
    int c = p.GetInt(Count(vehicleID), 0);
    p.SetInt(Count(vehicleID), c + 1);
    p.SetInt(Owned(vehicleID), 1);
    p.SetInt(keys::kSelectedCarID, vehicleID);
    p.SetString(keys::kActiveOwnedCar, OwnedCarId(vehicleID, c));
    p.SetInt(keys::kActiveVehicleIndex, vehicleID);
    p.Save();
    // The list must be rebuilt before the spawn below, which looks the new id up in it.
    s->LoadGarage();
    s->BuildGarageUI();
    s->UpdateAllVehicleEngels();
    if (Text* t = s->currentlevel.get())
      if (auto* m = NEW_RAVIK_LevelManager::Instance.get()) t->text = NumberText(m->CurrentLevel);
    s->ReleaseCurrentCar();
    s->SpawnSelectedOwnedCar();
    if (s->onCarBought) s->onCarBought();
  });
}

void NEW_RAVIK_ONLINE_VehicleSelect::SellSelectedCar() {
  auto& cars = myGarageData.ownedCars;
  if (cars.size() < 2) return;
  std::string active = P().GetString(keys::kActiveOwnedCar, "");
  auto it = std::find_if(cars.begin(), cars.end(), [&](const MyCarList& c) { return c.currentID == active; });
  if (it == cars.end()) return;
  // Model and copy number are taken out now, because LoadGarage below replaces the vector that
  // `it` points into.
  int model = it->vehicleID;
  int copy = 0;
  if (!ParseInt(active.substr(active.rfind('_') + 1), copy)) return;
  ReleaseCurrentCar();
  PrefStore& p = P();
  int c = p.GetInt(Count(model), 0);
  // Copies are numbered 0 .. c - 1: the highest one takes the sold one's
  // place, keys and skin with it, so every kept car keeps its own build.
  int highest = c - 1;
  // Of copies 0, 1 and 2, selling 0 moves copy 2 onto 0 and leaves 0 and 1; selling 2 only deletes
  // its keys. Either way the numbers stay without gaps, as LoadGarage expects when it counts from
  // 0.
  if (copy != highest && highest >= 0)
    MoveCopyKeys(model, highest, copy);
  else
    DeleteCopyKeys(model, copy);
  if (c - 1 > 0) {
    p.SetInt(Count(model), c - 1);
  } else {
    p.SetInt(Count(model), 0);
    p.SetInt(Owned(model), 0);
  }
  p.Save();
  LoadGarage();
  if (myGarageData.ownedCars.empty()) return;
  const MyCarList first = myGarageData.ownedCars.front();
  p.SetInt(keys::kSelectedCarID, first.vehicleID);
  p.SetString(keys::kActiveOwnedCar, first.currentID);
  p.SetInt(keys::kActiveVehicleIndex, first.vehicleID);
  p.Save();
  BuildGarageUI();
  UpdateAllVehicleEngels();
  UpdateSellButton();
  SpawnOwnedCar(first);
}

// Renames by writing each value under the new key and deleting the old one. The target's keys and
// skin go first, so nothing of the sold car remains where the moved copy has no value of its own.
void NEW_RAVIK_ONLINE_VehicleSelect::MoveCopyKeys(int model, int from, int to) {
  PrefStore& p = P();
  const std::string src = OwnedCarId(model, from) + keys::kCarIdSuffix;
  const std::string dst = OwnedCarId(model, to) + keys::kCarIdSuffix;
  DeleteCopyKeys(model, to);
  for (const std::string& key : p.KeysWithPrefix("")) {
    size_t at = key.find(src);
    if (at == std::string::npos) continue;
    std::string moved = key.substr(0, at) + dst + key.substr(at + src.size());
    switch (p.TypeOf(key)) {
      case PrefType::Int:
        p.SetInt(moved, p.GetInt(key));
        break;
      case PrefType::Float:
        p.SetFloat(moved, p.GetFloat(key));
        break;
      case PrefType::String:
        p.SetString(moved, p.GetString(key));
        break;
      case PrefType::None:
        // Inside the switch this continues the for loop, so a key without a type is skipped and
        // not deleted.
        continue;
    }
    p.DeleteKey(key);
  }
  if (!skinFolder.empty()) {
    std::error_code ec;
    auto from_ = std::filesystem::path(skinFolder) / (src + kSkinSuffix);
    auto to_ = std::filesystem::path(skinFolder) / (dst + kSkinSuffix);
    // A copy need not have a skin file, so a missing one is passed over without a warning.
    if (std::filesystem::exists(from_, ec)) std::filesystem::rename(from_, to_, ec);
    if (ec) Log::Warn(Cat("garage: cannot move skin ", from_.string(), ": ", ec.message()));
  }
}

void NEW_RAVIK_ONLINE_VehicleSelect::DeleteCopyKeys(int model, int copy) {
  PrefStore& p = P();
  const std::string id = OwnedCarId(model, copy) + keys::kCarIdSuffix;
  for (const std::string& key : p.KeysWithPrefix(""))
    if (key.find(id) != std::string::npos) p.DeleteKey(key);
  if (!skinFolder.empty()) {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(skinFolder) / (id + kSkinSuffix), ec);
  }
}

// The player's vehicle is cleared before the car is destroyed, so its receiver is told while the
// car still exists. A car still waiting in PlaceRoutine is not in placed_ yet; the token deals
// with that one.
void NEW_RAVIK_ONLINE_VehicleSelect::ReleaseCurrentCar() {
  if (setActiveVehicle) setActiveVehicle(nullptr);
  if (Object* car = placed_.get()) Destroy(car);
  placed_ = nullptr;
}

void NEW_RAVIK_ONLINE_VehicleSelect::PlaceModel(int model) {
  uint64_t token = ++placeToken_;
  StartRoutine(PlaceRoutine(model, token));
}

// The car is made at once but registered only after kMinPlaceSeconds. If tokens 5 and 6 start
// within that time, routine 5 wakes, sees 6, destroys its own car and leaves the loading panel to
// routine 6.
Routine NEW_RAVIK_ONLINE_VehicleSelect::PlaceRoutine(int model, uint64_t token) {
  if (Object* lp = loadingPanel.get()) lp->SetActive(true);
  Object* car = placeModel ? placeModel(model) : nullptr;
  Ref<Object> placed = car;
  float waited = 0;
  while (waited < kMinPlaceSeconds) {
    co_await Wait::NextFrame();
    waited += Time::deltaTime();
  }
  if (token != placeToken_) {
    // A newer placement started meanwhile: this car is not the showroom's.
    if (Object* stale = placed.get()) Destroy(stale);
    co_return;
  }
  placed_ = placed;
  if (setActiveVehicle && placed_) setActiveVehicle(placed_.get());
  if (Object* lp = loadingPanel.get()) lp->SetActive(false);
}

}  // namespace ravik
