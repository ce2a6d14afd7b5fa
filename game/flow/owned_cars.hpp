// NEW_RAVIK_ONLINE_VehicleSelect: the garage's store of owned car copies.
// Ownership lives in flat keys ("OwnedCar_" + model, "OwnedCarCount_" +
// model; copies numbered 0 .. count - 1); older stores are migrated once; the
// list of copies is rebuilt at every garage start and the active copy placed
// in the showroom.
//
//   store->placeModel = [](int model) { return SpawnGarageCar(model); };
//   store->SelectOwnedCar(store->myGarageData.ownedCars[1]);
//
// Every placement carries a token: only the latest one registers its car,
// hides the loading panel and takes the owned-car id, so quick taps never
// leave two cars in the showroom.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace ravik {

class Object;
class Text;
class Button;
class Texture;
class NEW_RAVIK_ONLINE_VehicleSelect;

struct AllVehicle_Data {
  std::string carName;
  std::shared_ptr<Texture> carIcon;
  int carID = 0;
};

struct MyCarList {
  std::string currentID;  // owned-car id, CAR_<model>_<copy>
  int vehicleID = 0;      // model index
  std::string carName;
  std::shared_ptr<Texture> carIcon;
  int uiID = 0;
};

struct GarageData {
  int maxSlots = 100;
  std::vector<MyCarList> ownedCars;
};

// One row of the garage's list of copies.
class NEW_RAVIK_CarUI_Panel : public Component {
 public:
  int vehicleID = 0;
  Ref<Text> carName;
  Ref<Object> carIcon;
  MyCarList myCar;
  Ref<NEW_RAVIK_ONLINE_VehicleSelect> manager;

  void Setup(const MyCarList& car, NEW_RAVIK_ONLINE_VehicleSelect* store);
  void OnClick();
};

class NEW_RAVIK_ONLINE_VehicleSelect : public Component {
 public:
  static inline Ref<NEW_RAVIK_ONLINE_VehicleSelect> Instance;
  static constexpr float kMinPlaceSeconds = 1;  // the loading panel shows at least this long
  static constexpr float kWarningSeconds = 3;

  std::vector<AllVehicle_Data> allVehicle_Data;  // the catalogue, one per model
  std::vector<int> Values;                       // display price per model
  std::vector<Ref<Object>> allVehicleCar_Engel;  // lock overlay per model
  Ref<Object> content;                           // the list's rows go here
  Ref<Text> currentlevel, aracFiyat_text, OnayaracFiyat_text;
  Ref<Button> sellButton;
  Ref<Object> loadingPanel, oncekiAraciAl_Uyari;

  // Scene wiring: makes a list row under `content`; places model i in the
  // showroom and returns its root (nullptr when it cannot); registers the
  // placed car as the player's; shows a rewarded ad and calls back on reward
  // (false when no ad is ready).
  std::function<NEW_RAVIK_CarUI_Panel*(Object* content)> makeRow;
  std::function<Object*(int model)> placeModel;
  std::function<void(Object* car)> setActiveVehicle;
  std::function<bool(std::function<void()> onReward)> showRewardedAd;
  std::function<void()> onCarBought;  // the daily missions count it
  std::string skinFolder;             // where CarID + "skin.jpg" files live

  int currentSelectedVehicleID = 0;
  GarageData myGarageData;

  void Start() override;
  void LoadGarage();
  void BuildGarageUI();
  void SpawnSelectedOwnedCar();
  void SpawnOwnedCar(const MyCarList& car);
  void SelectOwnedCar(const MyCarList& car);
  void ShowCar(int vehicleID);
  void BuyButtonPressed() { BuyCar(currentSelectedVehicleID); }
  void BuyCar(int vehicleID);
  void SellSelectedCar();
  void BackArac();
  void CloseBuyButon();
  bool HasVehicle(int vehicleID) const;
  bool CanBuyVehicle(int vehicleID) const;
  void UpdateAllVehicleEngels();
  void UpdateSellButton();
  Object* placedCar() const { return placed_.get(); }

  // Steps of the garage start, public for the tests.
  void MigrateJsonGarage();
  void MigrateOldestForm();

 private:
  void ReleaseCurrentCar();
  void PlaceModel(int model);
  Routine PlaceRoutine(int model, uint64_t token);
  Routine ShowWarning();
  // Moves every key and the skin file of copy `from` onto copy `to` of a model.
  void MoveCopyKeys(int model, int from, int to);
  void DeleteCopyKeys(int model, int copy);

  Ref<Object> placed_;
  uint64_t placeToken_ = 0;
};

// The stored owned-car id of copy `copy` of model `model`: CAR_<model>_<copy>.
std::string OwnedCarId(int model, int copy);

}  // namespace ravik
