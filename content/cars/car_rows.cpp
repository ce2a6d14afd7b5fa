/*
 * Joins two sources into one row per car model: dimensions and kind from the shared car table,
 * styling numbers and stock paint from the local table. The join key is the model's index, which
 * picks the line of the local table. A few flags are not stored anywhere but derived from the
 * index or the body kind. The finished list is built on the first request and kept for the life of
 * the program, so callers share one read-only copy.
 */
#include "content/cars/car_rows.hpp"

#include <cstdio>
#include <iterator>

namespace ravik::content {
namespace {

// The looks of each model; its size, wheels and kind come from the car table.
struct Looks {
  // The members are filled by position from the table below, so their order must match its
  // columns. Inserting a member in the middle would shift the later numbers of all rows without a
  // compile error wherever the types still fit.
  float nose, belt, deck;
  float windscreenBase, roofFront, roofRear, backlightBase, pillarB;
  float tumblehome, planTaper, endRound;
  int doors, headlamp, grille, tail;
  float r, g, b;
};

// clang-format off
// nose   belt   deck   ws     rf     rr     bl     B      tumb   taper  round  dr hl gr tl  paint
const Looks kLooks[] = {
  {0.72f, 0.92f, 0.93f, 1.45f, 2.05f, 3.05f, 3.50f, 2.40f, 0.84f, 0.05f, 0.12f, 4, 2, 0, 0, 0.62f, 0.48f, 0.22f},  // Sahra Klasik
  {0.90f, 1.05f, 1.05f, 1.05f, 1.65f, 4.12f, 4.20f, 2.10f, 0.92f, 0.06f, 0.18f, 2, 3, 2, 3, 0.85f, 0.85f, 0.82f},  // Kargo Mini
  {0.66f, 0.90f, 0.98f, 1.30f, 1.95f, 3.05f, 3.95f, 2.40f, 0.78f, 0.12f, 0.25f, 2, 1, 1, 1, 0.75f, 0.05f, 0.04f},  // Rüzgar GT
  {0.68f, 0.93f, 1.00f, 1.50f, 2.15f, 3.15f, 3.75f, 2.60f, 0.80f, 0.10f, 0.22f, 4, 0, 0, 0, 0.20f, 0.28f, 0.45f},  // Lale
  {0.68f, 0.93f, 1.00f, 1.50f, 2.15f, 3.15f, 3.75f, 2.60f, 0.80f, 0.10f, 0.22f, 4, 0, 0, 0, 0.90f, 0.90f, 0.92f},  // Devriye
  {0.72f, 0.98f, 1.02f, 1.75f, 2.45f, 3.55f, 4.15f, 2.95f, 0.80f, 0.09f, 0.22f, 4, 0, 3, 1, 0.04f, 0.04f, 0.05f},  // Boğaz
  {0.66f, 0.92f, 0.98f, 1.65f, 2.45f, 3.20f, 4.25f, 2.85f, 0.74f, 0.12f, 0.28f, 4, 1, 1, 1, 0.30f, 0.32f, 0.34f},  // Kartal Coupé
  {0.70f, 0.96f, 1.02f, 1.60f, 2.30f, 3.35f, 3.95f, 2.75f, 0.80f, 0.10f, 0.22f, 4, 0, 0, 0, 0.45f, 0.05f, 0.08f},  // Aile
  {0.70f, 0.95f, 1.00f, 1.25f, 1.85f, 3.45f, 3.90f, 2.30f, 0.82f, 0.10f, 0.24f, 4, 0, 2, 3, 0.10f, 0.42f, 0.30f},  // Serçe
  {1.05f, 1.20f, 1.20f, 0.95f, 1.65f, 5.85f, 5.90f, 2.30f, 0.95f, 0.05f, 0.20f, 2, 3, 2, 3, 0.92f, 0.92f, 0.92f},  // Kargo Max
  {0.98f, 1.15f, 1.12f, 1.55f, 2.15f, 3.00f, 3.10f, 2.60f, 0.88f, 0.05f, 0.18f, 4, 3, 3, 3, 0.55f, 0.08f, 0.05f},  // Toros Pikap
  {0.80f, 1.05f, 1.10f, 1.35f, 1.95f, 3.55f, 4.05f, 2.45f, 0.80f, 0.10f, 0.25f, 4, 1, 1, 1, 0.85f, 0.50f, 0.10f},  // Tilki
  {0.64f, 0.92f, 0.98f, 1.60f, 2.30f, 3.35f, 3.95f, 2.75f, 0.78f, 0.12f, 0.25f, 4, 1, 1, 1, 0.10f, 0.15f, 0.55f},  // Şimşek S
  {0.98f, 1.20f, 1.22f, 1.45f, 2.10f, 4.75f, 5.00f, 2.75f, 0.88f, 0.06f, 0.20f, 4, 0, 3, 3, 0.06f, 0.06f, 0.07f},  // Dağ Aslanı
  {1.45f, 1.75f, 1.75f, 0.25f, 0.70f, 2.10f, 2.20f, 1.20f, 0.92f, 0.03f, 0.15f, 2, 3, 2, 3, 0.80f, 0.55f, 0.05f},  // Yük Kral
  {1.25f, 1.30f, 1.30f, 0.12f, 0.60f, 11.90f, 12.0f, 1.30f, 0.96f, 0.02f, 0.30f, 2, 1, 2, 1, 0.92f, 0.92f, 0.95f},  // Yolcu 40
  {1.25f, 1.35f, 1.35f, 0.12f, 0.60f, 13.90f, 14.0f, 1.30f, 0.96f, 0.02f, 0.30f, 2, 1, 2, 1, 0.10f, 0.25f, 0.50f},  // Yolcu 52
  {0.58f, 0.86f, 0.95f, 1.55f, 2.25f, 2.95f, 3.95f, 2.75f, 0.70f, 0.16f, 0.35f, 2, 1, 1, 1, 0.95f, 0.75f, 0.05f},  // Yıldız
  {1.05f, 1.20f, 1.25f, 1.25f, 1.65f, 4.30f, 4.40f, 2.40f, 0.92f, 0.03f, 0.10f, 4, 2, 3, 3, 0.35f, 0.40f, 0.25f},  // Keçi 4x4
  {0.90f, 1.12f, 1.15f, 1.40f, 2.05f, 4.15f, 4.55f, 2.60f, 0.84f, 0.08f, 0.22f, 4, 1, 3, 1, 0.55f, 0.58f, 0.60f},  // Vadi
};
// clang-format on

std::vector<CarRow> MakeRows() {
  std::vector<CarRow> rows;
  // This ties the table's length to 20 at compile time. It checks the local table alone, so a
  // model added to the car table needs a line here and a new number in this check.
  static_assert(std::size(kLooks) == 20, "one look for each model of the car table");
  for (const CarModel& c : CarModels::All()) {
    // The lookup goes by c.index and not by loop position, so the index must lie in 0 to 19. The
    // rows themselves are pushed in the order of All(), and CarRows()[i] is model i as long as
    // that order follows the index.
    const Looks& m = kLooks[c.index];
    CarRow r;
    r.index = c.index;
    r.name = std::string(c.name);
    r.kind = c.kind;
    r.length = c.length;
    r.width = c.width;
    r.wheelbase = c.wheelbase;
    r.frontOverhang = c.frontOverhang;
    r.wheelRadius = c.wheelRadius;
    r.tyreWidth = c.tyreWidth();
    r.track = c.track();
    r.groundClearance = c.groundClearance;
    r.roofHeight = c.roofHeight;
    r.noseHeight = m.nose;
    // beltRise is not among the looks, so each row keeps the default of 0.04 from the struct.
    r.beltHeight = m.belt;
    r.deckHeight = m.deck;
    r.windscreenBase = m.windscreenBase;
    r.roofFront = m.roofFront;
    r.roofRear = m.roofRear;
    r.backlightBase = m.backlightBase;
    r.pillarB = m.pillarB;
    r.tumblehome = m.tumblehome;
    r.planTaper = m.planTaper;
    r.endRound = m.endRound;
    r.doors = m.doors;
    r.headlampStyle = m.headlamp;
    r.grilleStyle = m.grille;
    r.tailStyle = m.tail;
    r.paint[0] = m.r, r.paint[1] = m.g, r.paint[2] = m.b;
    // Model 4 shares its shape numbers with model 3 in the table; the paint and this flag are what
    // the looks side changes between them.
    r.policeBar = r.index == 4;
    r.chromeTrim = r.index == 0 || r.index == 5;  // the classic and the large saloon
    r.trailer = r.kind == BodyKind::Pickup;
    // Vans, lorries and coaches are the exceptions. A pickup stays true here even though it also
    // gets the trailer flag above.
    r.passenger = !(r.kind == BodyKind::Van || r.kind == BodyKind::Lorry || r.kind == BodyKind::Coach);
    rows.push_back(r);
  }
  return rows;
}

}  // namespace

// The local static is initialised once, on the first call, and C++ makes that initialisation safe
// between threads. The reference stays valid afterwards, so callers may keep pointers to rows.
const std::vector<CarRow>& CarRows() {
  static const std::vector<CarRow> rows = MakeRows();
  return rows;
}

std::string CarTemplateName(int index) { return CarModels::TemplateName(index); }

}  // namespace ravik::content
