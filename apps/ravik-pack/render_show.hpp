// Renders a template with the game's own renderer (offscreen) to a PNG.
#pragma once

#include "content/mesh/preview.hpp"

#include <functional>
#include <string>

namespace ravik::content {

// `shown(name, optionSlotList, option)` decides which option nodes draw.
// False when no GL context could be made (the caller falls back to the
// software preview).
bool RenderShow(const Scene& scene, const PreviewCamera& cam, int width, int height, const std::string& path,
                bool ground, const std::function<bool(const std::string& node, int option)>& shown);

}  // namespace ravik::content
