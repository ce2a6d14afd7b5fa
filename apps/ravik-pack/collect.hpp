// Everything that goes into config.dat, from every generator.
#pragma once

#include "content/mesh/scene.hpp"
#include "content/pack/content_file.hpp"

#include <optional>
#include <string>
#include <vector>

namespace ravik::content {

// All entries of the content file, catalogue.json included. Throws when a
// generator refuses its input (a broken model row names model and node).
std::vector<ContentFile> CollectContent();
// The template called `name` (car_00, garage, city, driver ...), or nothing.
std::optional<Scene> BuildTemplate(const std::string& name);
std::vector<std::string> TemplateNames();
// A packed picture's bytes by path ("pictures/body_skin_racing.jpg"), or nothing.
std::optional<std::vector<uint8_t>> PackedPicture(const std::string& path);

}  // namespace ravik::content
