// The job panels on the driving screen, built once per map; the mission
// points bind their buttons (see mission_points.cpp).
#pragma once

#include "engine/core/handle.hpp"

namespace ravik {

class Button;
class Object;
class Text;
class World;

namespace missions {

struct MissionPanels {
  Object* canvas = nullptr;
  Object* bar = nullptr;  // the balance and the mission buttons
  Text* money = nullptr;
  // Taxi: the offer and, at the drop-off, the finish.
  Object *taxiOffer = nullptr, *taxiFinish = nullptr;
  Button *taxiAccept = nullptr, *taxiReject = nullptr, *taxiPay = nullptr, *taxiDouble = nullptr;
  Text* taxiBalance = nullptr;
  // Cargo.
  Object *cargoOffer = nullptr, *cargoFinish = nullptr;
  Button *cargoAccept = nullptr, *cargoReject = nullptr, *cargoDeliver = nullptr;
  // Parking.
  Object *parkCountdown = nullptr, *parkDone = nullptr;
  Text *parkDigits = nullptr, *parkBalance = nullptr;
  Button* parkReward = nullptr;
  Button* contractClose = nullptr;
  // The speed gate.
  Object *speedWon = nullptr, *speedLost = nullptr;
  // Gifts.
  Object* giftNotice = nullptr;
  Text* giftText = nullptr;
  // The taxi contract.
  Object *contract = nullptr, *signature = nullptr, *salaryNotice = nullptr;
  Button *contractSign = nullptr, *contractCancel = nullptr;
  Text *contractStatus = nullptr, *contractLeft = nullptr;
};

// Rewards of the panels' buttons.
inline constexpr float kParkReward = 300;
inline constexpr float kSalary = 750;

MissionPanels BuildMissionPanels(World& w);

}  // namespace missions
}  // namespace ravik
