// A small software rasteriser for looking at generated templates before the
// game's renderer draws them: z-buffered, lit by one sun and a sky term.
//
//   PreviewCamera cam{{4, 2, -6}, {0, 0.6f, 0}, 35};
//   WritePreviewPng(scene, cam, 800, 500, "car.png");
//
// Nodes whose names end in _LOD1/_LOD2 and nodes with extras "hidden": true
// are skipped, as are option nodes other than `option` 0 unless `options` says.
#pragma once

#include "content/mesh/scene.hpp"

#include <functional>
#include <string>

namespace ravik::content {

struct PreviewCamera {
  Vec3 eye{4, 2, -6};
  Vec3 target{0, 0.6f, 0};
  float fovDegrees = 35;
  bool night = false;
};

// Chooses which nodes draw; the default draws option 0 of every slot.
using NodeFilter = std::function<bool(const Scene&, int node)>;
bool DefaultPreviewFilter(const Scene& scene, int node);

// Renders and writes a PNG; false when the file could not be written.
bool WritePreviewPng(const Scene& scene, const PreviewCamera& cam, int width, int height, const std::string& path,
                     const NodeFilter& filter = DefaultPreviewFilter);

}  // namespace ravik::content
