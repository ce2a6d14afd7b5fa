// The families of pictures that BuildPictures() gathers, one source file each.
#pragma once

#include <string>
#include <vector>

#include "content/pictures/image_codec.hpp"

namespace ravik::content {

struct Picture {
  std::string name;  // pictures/<name>.png or .jpg
  Image image;
  bool jpeg = false;
};

std::vector<Picture> ThemePictures();     // panels, buttons, sliders, progress, minimap icons
std::vector<Picture> SkinPictures();      // body skins
std::vector<Picture> StickerPictures();   // stickers and the plate background
std::vector<Picture> LedPictures();       // LED looks: animation and emission textures
std::vector<Picture> WardrobePictures();  // clothes, trousers, shoes, eyes, skin tones
std::vector<Picture> InteriorPictures();  // cabin trims: seats, dashboard, doors, seat covers
std::vector<Picture> DialPictures();      // cabin dial faces and the needle
std::vector<Picture> LoadingPictures();   // loading-screen background

}  // namespace ravik::content
