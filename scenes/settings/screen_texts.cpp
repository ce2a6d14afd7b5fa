/*
 * Binds the named objects of a screen that is already built to localization keys. LocalizeScreen
 * picks the table for the requested screen, looks each name up in the tree under the given root,
 * and hands the text it finds to ui::Localize together with its key. Names are the only link
 * between a table and a screen, so renaming an object there means changing its row here.
 */
#include "scenes/settings/screen_texts.hpp"

#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/localization.hpp"

namespace ravik {

namespace {

using Table = std::vector<std::pair<const char*, const char*>>;  // object name, text key

// The tables are function statics, filled once and returned by reference, so repeated calls don't
// rebuild them. Several names may share one key, as both back buttons do with common.back.
const Table& TableOf(ScreenTexts s) {
  static const Table startup = {{"Tagline", "startup.tagline"}};
  static const Table garage = {
      {"GarageTitle", "garage.title"},
      {"OwnedTitle", "garage.my_cars"},
      {"ModifyButton", "garage.modify"},
      {"CatalogButton", "garage.catalogue"},
      {"DriveButton", "garage.drive"},
      {"SellButton", "garage.sell"},
      {"BuyButton", "garage.buy_with_ad"},
      {"CatalogBackButton", "common.back"},
      {"ModifyBackButton", "garage.save_and_leave"},
      {"SlotTitle", "garage.pick_a_part"},
      {"ShopText", "garage.shop_locked"},
      {"NotEnoughMoneyText", "garage.not_enough_money"},
      {"MapTitle", "garage.pick_a_map"},
      {"MapButton0", "garage.map_city"},
      {"MapButton1", "garage.map_snowy_city"},
      {"MapButton2", "garage.map_village"},
      {"MapButton3", "garage.map_green_village"},
      {"MapBackButton", "common.back"},
      {"FirstRunText", "garage.welcome"},
      {"FirstRunOkButton", "common.ok"},
  };
  static const Table hud = {
      {"SpeedUnit", "hud.kmh"},
      {"StartEngine", "hud.start_engine"},
      {"GetOut", "hud.get_out"},
      {"CameraButton", "hud.camera"},
      {"RespawnButton", "hud.back_to_road"},
      {"GasPedal", "hud.gas"},
      {"BrakePedal", "hud.brake"},
      {"Handbrake", "hud.handbrake"},
      {"Horn", "hud.horn"},
      {"AracLoadingText", "hud.car_loading"},
      {"StopLabel", "hud.stop_engine"},
      {"HideHud", "hud.hide_controls"},
      {"ShowHud", "hud.show_controls"},
      {"NosButton", "hud.nitro"},
      {"NosWheelButton", "hud.nitro"},
      {"TiltHintText", "hud.tilt_hint"},
      {"VideoNone", "hud.video_none"},
  };
  switch (s) {
    case ScreenTexts::Startup:
      return startup;
    case ScreenTexts::Garage:
      return garage;
    case ScreenTexts::DrivingHud:
      return hud;
  }
  // The switch covers each enumerator; this return gives a value outside the enum a table as well.
  return startup;
}

}  // namespace

void LocalizeScreen(Object* root, ScreenTexts screen) {
  if (!root) return;
  for (auto [name, key] : TableOf(screen)) {
    // A name that isn't found is skipped, so a screen may lack some of its rows.
    Transform* t = root->transform().FindDeep(name);
    if (!t) continue;
    // A text on the object itself wins; otherwise the search goes to its children, which is how a
    // button's row reaches its label.
    Text* text = t->object().GetComponent<Text>();
    if (!text) text = t->object().GetComponentInChildren<Text>(true);
    ui::Localize(text, key);
  }
}

}  // namespace ravik
