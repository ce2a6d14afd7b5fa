// The texts of the screens that other folders build, in the player's
// language: each named object's text (a button's label) follows the
// selected locale from the call on.
//
//   LocalizeScreen(garageCanvas, ScreenTexts::Garage);
#pragma once

namespace ravik {

class Object;

enum class ScreenTexts { Startup, Garage, DrivingHud };

void LocalizeScreen(Object* root, ScreenTexts screen);

}  // namespace ravik
