// The web client: GET requests over http and https, run on a worker thread,
// completed on the main thread in the frame's network phase.
//
//   WebClient web;
//   web.AttachTo(world);
//   auto req = web.Get("https://example.org/skin/ab12.jpg", [](const WebResponse& r) {
//     if (r.ok) Use(r.body); else Log::Warn(r.error);
//   });
//   co_await Wait::Until([req] { return req->done(); });   // or wait in a routine
//
// Only http and https addresses are fetched, and a redirect is followed only
// to another http or https address. Each request has a time limit and a size
// limit; going past either fails it with a plain error text. Callbacks run on
// the main thread, in the network phase of a frame (or in Poll()), never on
// the worker. A request aborted, or still running when the client is
// destroyed, never calls back.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ravik {

class World;

struct WebLimits {
  float timeoutSeconds = 20;  // the whole request
  float connectTimeoutSeconds = 10;
  uint64_t maxBytes = 16ull << 20;  // of the body, after decompression
  int maxRedirects = 5;
  bool httpsOnly = false;  // refuse http, for the address and every redirect
  std::string caFile;      // certificates to trust instead of the system's ("" : the system's)
};

struct WebResponse {
  bool ok = false;    // a 2xx answer within the limits
  int status = 0;     // the HTTP status, 0 when none came
  std::string error;  // empty when ok
  std::string url;    // after redirects
  std::string contentType;
  std::vector<uint8_t> body;
};

class WebRequest {
 public:
  const std::string& url() const { return url_; }
  // Set on the main thread when the response is delivered (or on abort).
  bool done() const { return done_; }
  const WebResponse& response() const { return response_; }
  const WebLimits& limits() const { return limits_; }
  // Cancels the request; its callback will not run.
  void Abort() { aborted_ = true; }
  bool aborted() const { return aborted_; }

 private:
  friend class WebClient;
  std::string url_;
  WebLimits limits_;
  std::function<void(const WebResponse&)> callback_;
  bool done_ = false;
  std::atomic<bool> aborted_{false};
  WebResponse response_;
};

class WebClient {
 public:
  WebClient();
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // The client the game uses: the last one made, until it is destroyed.
  static WebClient* Current();

  // Delivers completions in `world`'s network phase.
  void AttachTo(World& world);
  std::shared_ptr<WebRequest> Get(std::string url, std::function<void(const WebResponse&)> done = {},
                                  WebLimits limits = {});
  // Runs the callbacks of finished requests; the network phase calls it.
  void Poll();
  size_t pending() const;

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
  size_t pending_ = 0;  // asked for and not yet delivered
  std::shared_ptr<WebClient*> alive_ = std::make_shared<WebClient*>(this);
};

// True for an http:// or https:// address with a host.
bool IsWebAddress(const std::string& url);
// Text made safe as one path segment of an address: everything but letters,
// digits and "-._~" is percent-encoded, so a typed code cannot reach another path.
std::string EscapePathSegment(std::string_view text);

// Whether this machine has a network to reach the internet through (an
// interface up with an address other than loopback). A desktop has no
// carrier network: reachable means through the local area network.
enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };
Reachability CurrentReachability();

}  // namespace ravik
