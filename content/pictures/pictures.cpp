/*
 * Runs the picture families one after another and encodes each image into a named file held in
 * memory.
 */
#include "content/pictures/pictures.hpp"

#include "content/pictures/picture_set.hpp"

namespace ravik::content {

namespace {
constexpr int kJpegQuality = 90;
}

std::vector<ContentFile> BuildPictures() {
  std::vector<ContentFile> files;
  for (auto family : {ThemePictures, SkinPictures, StickerPictures, LedPictures, WardrobePictures, InteriorPictures,
                      DialPictures, LoadingPictures}) {
    // The loop keeps the returned vector alive, so p stays valid while it is encoded.
    for (Picture& p : family()) {
      if (p.jpeg) {
        files.push_back({"pictures/" + p.name + ".jpg", EncodeJpeg(p.image, kJpegQuality)});
      } else {
        files.push_back({"pictures/" + p.name + ".png", EncodePng(p.image)});
      }
    }
  }
  return files;
}

}  // namespace ravik::content
