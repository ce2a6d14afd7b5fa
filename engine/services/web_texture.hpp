// Pictures from the web, decoded on arrival.
//
//   GetTexture(web, url, [](std::shared_ptr<Texture> tex, const WebResponse& r) {
//     if (tex) body->ApplySkin(tex); else Log::Warn(r.error);
//   });
//
// The callback runs on the main thread; `tex` is nullptr when the request
// failed or the bytes are not a PNG or JPEG picture (then `r.error` says so).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/services/web.hpp"

namespace ravik {

class Texture;

std::shared_ptr<WebRequest> GetTexture(WebClient& web, std::string url,
                                       std::function<void(std::shared_ptr<Texture>, const WebResponse&)> done,
                                       WebLimits limits = {});

}  // namespace ravik
