#include "scenes/garage/slot_groups.hpp"

#include <string>

namespace ravik::garage {
namespace {
bool Has(std::string_view s, std::string_view w) { return s.find(w) != std::string_view::npos; }
}  // namespace

int GroupOf(const SlotInfo& s) {
  std::string_view w = s.what;
  if (Has(w, "driver")) return 6;
  if (Has(w, "LED") || Has(w, "light") || Has(w, "lamp")) return 5;
  if (Has(w, "window") || Has(w, "windscreen") || Has(w, "glass") || Has(w, "sunroof") || Has(w, "visor")) return 3;
  if (Has(w, "front") || Has(w, "grille") || Has(w, "hood") || Has(w, "splitter")) return 0;
  if (Has(w, "rear") || Has(w, "tail") || Has(w, "exhaust") || Has(w, "spoiler") || Has(w, "antenna") ||
      Has(w, "mud") || Has(w, "boot"))
    return 2;
  if (Has(w, "mirror") && !Has(w, "rear-view")) return 1;
  if (Has(w, "rims") || Has(w, "door") || Has(w, "side") || Has(w, "decal")) return 1;
  return 4;
}

std::vector<const SlotInfo*> SlotsOfGroup(int group) {
  std::vector<const SlotInfo*> out;
  for (const SlotInfo& s : kSlots)
    if (s.InMenu() && GroupOf(s) == group) out.push_back(&s);
  return out;
}

std::string_view SlotLabel(const SlotInfo& s) { return s.what; }

}  // namespace ravik::garage
