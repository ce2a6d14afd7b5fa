// The materials every car template carries, by name. The game's paint
// channels find theirs by these names ("paint", "glass", "rim", "speaker",
// "interior"); lamp lenses carry their lamp kind in the name.
#pragma once

#include "content/cars/car_rows.hpp"
#include "content/mesh/scene.hpp"

namespace ravik::content {

struct CarMaterials {
  int paint, glass, trim, chrome, underside, gap, interior, interiorDark, seat, dial;
  int headLens, tailLens, indicatorLens, reverseLens, fogLens, lampHousing, plate;
  int tyre, rim, disc, caliper, shadow, speaker, sirenBlue, sirenRed, carbon;
  // Window surrounds, handles and strips: chrome on the classic models, black elsewhere.
  int bright;
  int rubber;  // bumper strips, seals
  // A few plain colours the part options use for visible variety.
  int accent[6];
};

CarMaterials AddCarMaterials(Scene& scene, const CarRow& row);

}  // namespace ravik::content
