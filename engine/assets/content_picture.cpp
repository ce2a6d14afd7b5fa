/*
 * Finds a picture entry by name, trying .png before .jpg, and decodes it. A damaged .png ends the
 * search with nullptr instead of falling back to the .jpg.
 */
#include "engine/assets/content_file.hpp"
#include "engine/core/text.hpp"
#include "engine/render/texture.hpp"

namespace ravik {

std::shared_ptr<Texture> ContentFile::Picture(std::string_view name) {
  for (const char* ext : {".png", ".jpg"}) {
    std::string entry = Cat("pictures/", name, ext);
    if (!Has(entry)) continue;
    auto bytes = Read(entry);
    if (!bytes) return nullptr;
    auto tex = Texture::FromFile(*bytes, Cat(path(), ": ", entry));
    if (tex) tex->name = std::string(name);
    return tex;
  }
  return nullptr;
}

}  // namespace ravik
