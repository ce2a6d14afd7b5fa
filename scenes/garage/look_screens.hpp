// The garage's look screens beside the parts menu: paint (five channels,
// each a hue strip and square with its finish), skins (by code or from a
// picture file), plates and tuning. Each is a panel on the right, clear of
// the car, with a way back (its Geri button and Escape).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Object;
class NEW_RAVIK_Main;

namespace garage {

struct LookScreens {
  Ref<Object> paint, skin, browser, plate, tune;
};

// Builds the panels under `canvas` (hidden) and hands their controls to the
// garage controller. `onClose` runs when a panel's back button closes it.
LookScreens BuildLookScreens(Object* canvas, NEW_RAVIK_Main& main, const std::string& browseFrom,
                             std::function<void()> onClose);

// Opens one panel: the paint screen shows the car's stored colours, the
// plate screen its plate.
void OpenLook(const LookScreens& s, Object* which);

// The paint screen's quick colours, the palette of the older palette paint.
const std::vector<Color>& PaintPalette();
// Gives the car on show its palette paint (the body material from the stored
// index of its model, once its body is dressed).
void AttachPalettePaint(Object& car, int model);

}  // namespace garage
}  // namespace ravik
