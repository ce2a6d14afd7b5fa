/*
 * Wraps WebClient::Get with a callback that decodes the body as a texture, on the thread that runs
 * Poll, before calling `done`.
 */
#include "engine/services/web_texture.hpp"

#include "engine/render/texture.hpp"

namespace ravik {

std::shared_ptr<WebRequest> GetTexture(WebClient& web, std::string url,
                                       std::function<void(std::shared_ptr<Texture>, const WebResponse&)> done,
                                       WebLimits limits) {
  return web.Get(
      url,
      [url, done = std::move(done)](const WebResponse& r) {
        std::shared_ptr<Texture> tex;
        if (r.ok) tex = Texture::FromFile(r.body, url);
        // Without a callback the picture is still decoded, then dropped.
        if (!done) return;
        if (r.ok && !tex) {
          // The response is const here, so a copy carries the failure; the request's own
          // response() still says ok.
          WebResponse bad = r;
          bad.ok = false;
          bad.error = "the answer is not a PNG or JPEG picture";
          bad.body.clear();
          done(nullptr, bad);
          return;
        }
        // On a failed request `tex` is null and `r` already holds the error.
        done(tex, r);
      },
      limits);
}

}  // namespace ravik
