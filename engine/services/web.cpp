/*
 * Runs web requests on one worker thread and delivers their results on the thread that calls Poll.
 * Get wraps each request in a Transfer and puts it in `incoming`; the worker starts it, drives it
 * through curl's multi interface and moves it to `finished`, which Poll empties. The mutex guards
 * those two queues and the stop flag, while the abort flag is atomic because both threads use it.
 * Refused addresses go straight to `finished`, so their callbacks also wait for Poll.
 */
#include "engine/services/web.hpp"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"

namespace ravik {

namespace {

constexpr const char* kProtocols = "http,https";
constexpr const char* kUserAgent = "Ravik";
constexpr int kPollMs = 200;  // the worker also wakes when told

WebClient* gCurrent = nullptr;

// Owned by one queue or the worker's active list at a time. It stays at one heap address while its
// unique_ptr moves, which matters because curl holds raw pointers to it and to its error buffer.
struct Transfer {
  std::shared_ptr<WebRequest> request;
  CURL* easy = nullptr;
  WebResponse response;
  uint64_t maxBytes = 0;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {0};
};

// Checks the total before appending, so the body never passes the limit: with maxBytes 100 and 90
// bytes held, a chunk of 20 is refused whole. Returning fewer bytes than given makes curl fail the
// transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->response.body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer
  }
  t->response.body.insert(t->response.body.end(), data, data + n);
  return n;
}

// A nonzero result makes curl stop the transfer; this is how Abort() on the main thread reaches
// the worker.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->request->aborted() ? 1 : 0;
}

}  // namespace

bool IsWebAddress(const std::string& url) {
  CURLU* u = curl_url();
  bool ok = false;
  // With no flags curl guesses no scheme, so a bare "example.org" is refused.
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      std::string s = scheme;
      ok = (s == "http" || s == "https") && host && *host;
    }
    // Either pointer may still be null if a lookup above failed; curl_free accepts null.
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(u);
  return ok;
}

std::string EscapePathSegment(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // Works on bytes, not characters: "a/b c" becomes "a%2Fb%20c", and a UTF-8 letter of two bytes
  // becomes two escapes. The unsigned type keeps `c >> 4` between 0 and 15 for bytes above 127.
  for (unsigned char c : text) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Looks only at local interfaces and sends nothing, so a true network path is not proven. One
// running, non-loopback interface with an IPv4 or IPv6 address is enough, and a failed query
// counts as not reachable.
Reachability CurrentReachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return Reachability::NotReachable;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
      continue;
    up = i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6;
  }
  freeifaddrs(list);
  return up ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

struct WebClient::Worker {
  std::thread thread;
  CURLM* multi = nullptr;
  mutable std::mutex mutex;
  std::deque<std::unique_ptr<Transfer>> incoming;  // to start
  std::deque<std::unique_ptr<Transfer>> finished;  // for the main thread
  bool stop = false;

  // curl allows this one multi call from another thread while the worker is using the handle.
  void Wake() { curl_multi_wakeup(multi); }

  // Called by Run with the mutex held. Once added to `multi`, the easy handle belongs to the
  // worker until Run removes and frees it.
  void Start(std::unique_ptr<Transfer> t, std::vector<std::unique_ptr<Transfer>>& active) {
    CURL* e = curl_easy_init();
    t->easy = e;
    const WebLimits& l = t->request->limits();
    t->maxBytes = l.maxBytes;
    curl_easy_setopt(e, CURLOPT_URL, t->request->url().c_str());
    const char* protocols = l.httpsOnly ? "https" : kProtocols;
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
    // Set separately from the first address, so that with httpsOnly a redirect to http fails as
    // well.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    // The peer and its name are always checked; a test may bring its own CA.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!l.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, l.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(l.maxRedirects));
    // curl takes whole milliseconds: 0.5 seconds becomes 500.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(l.timeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(l.connectTimeoutSeconds * 1000));
    // Lets curl refuse early when the server announces a larger size; OnBody still counts what
    // really arrives, after decompression.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(l.maxBytes));
    // Keeps curl from using signals for timeouts, which does not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    // Progress calls are off by default; without this OnProgress would not run and aborts would go
    // unnoticed.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    // Lets Run get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_multi_add_handle(multi, e);
    active.push_back(std::move(t));
  }

  // Must run before the easy handle is freed, since the address and content type are strings owned
  // by curl and are copied here.
  void Finish(Transfer& t, CURLcode code) {
    WebResponse& r = t.response;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    char* url = nullptr;
    if (curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) r.url = url;
    char* type = nullptr;
    if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.contentType = type;
    const WebLimits& l = t.request->limits();
    // Tested first because a stop by OnBody reaches us as a general write error, which would hide
    // the real reason.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      r.error = Cat("the answer is larger than ", l.maxBytes, " bytes");
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      r.error = Cat("no complete answer within ", l.timeoutSeconds, " s");
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
      r.error = l.httpsOnly ? "only https addresses are fetched" : "only http and https addresses are fetched";
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
      r.error = Cat("more than ", l.maxRedirects, " redirects");
    } else if (code != CURLE_OK) {
      r.error = t.error[0] ? t.error : curl_easy_strerror(code);
    } else if (status < 200 || status >= 300) {
      r.error = Cat("HTTP ", status);
    }
    r.ok = r.error.empty();
    // A failed answer carries no body, so the page sent with a 404 is dropped while its status
    // stays.
    if (!r.ok) r.body.clear();
  }

  void Run() {
    std::vector<std::unique_ptr<Transfer>> active;
    for (;;) {
      {
        std::lock_guard lock(mutex);
        // Checked before `incoming`, so requests still queued at shutdown are never started.
        if (stop) break;
        while (!incoming.empty()) {
          Start(std::move(incoming.front()), active);
          incoming.pop_front();
        }
      }
      int still = 0;
      curl_multi_perform(multi, &still);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // The result is read before the handle is removed, as removal makes `msg` invalid.
        Finish(*t, msg->data.result);
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
        t->easy = nullptr;
        for (auto it = active.begin(); it != active.end(); ++it)
          if (it->get() == t) {
            // The lock covers only the hand-over to the main thread. Erasing invalidates `it`, so
            // the loop must end right after.
            std::lock_guard lock(mutex);
            finished.push_back(std::move(*it));
            active.erase(it);
            break;
          }
      }
      // Sleeps until a socket is ready, Wake() is called or 200 ms pass, so the loop neither spins
      // nor delays new requests.
      curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    // Transfers cut off by shutdown are freed without reaching `finished`, so their callbacks do
    // not run.
    for (auto& t : active) {
      curl_multi_remove_handle(multi, t->easy);
      curl_easy_cleanup(t->easy);
    }
  }
};

WebClient* WebClient::Current() { return gCurrent; }

WebClient::WebClient() : worker_(std::make_unique<Worker>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  // The multi handle must exist before the thread starts, since Run uses it at once.
  worker_->multi = curl_multi_init();
  worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
  gCurrent = this;
}

WebClient::~WebClient() {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stop = true;
  }
  worker_->Wake();
  // The worker must have ended, with its easy handles removed, before the multi handle is freed.
  worker_->thread.join();
  curl_multi_cleanup(worker_->multi);
  if (gCurrent == this) gCurrent = nullptr;
}

void WebClient::AttachTo(World& world) {
  // The world may outlive the client. Its system stays registered, but does nothing once the weak
  // pointer has expired.
  std::weak_ptr<WebClient*> weak = alive_;
  world.AddSystem(Phase::Network, [weak] {
    if (auto p = weak.lock()) (*p)->Poll();
  });
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, std::function<void(const WebResponse&)> done,
                                           WebLimits limits) {
  auto req = std::make_shared<WebRequest>();
  req->url_ = url;
  req->limits_ = limits;
  req->callback_ = std::move(done);
  auto t = std::make_unique<Transfer>();
  t->request = req;
  t->response.url = url;
  // Counted for refused requests too, since Poll takes one off for each delivery. Only the calling
  // side touches it, so it needs no lock.
  ++pending_;
  if (!IsWebAddress(url) || (limits.httpsOnly && !StartsWith(url, "https://"))) {
    // Refused here, before any library sees it; answered in the next network phase like any other.
    t->response.error =
        limits.httpsOnly ? "only https addresses are fetched" : "only http and https addresses are fetched";
    std::lock_guard lock(worker_->mutex);
    worker_->finished.push_back(std::move(t));
    return req;
  }
  {
    std::lock_guard lock(worker_->mutex);
    worker_->incoming.push_back(std::move(t));
  }
  worker_->Wake();
  return req;
}

void WebClient::Poll() {
  std::deque<std::unique_ptr<Transfer>> done;
  {
    std::lock_guard lock(worker_->mutex);
    // Swapping lets callbacks run without the mutex, so they can call Get without a deadlock; a
    // request refused during a callback waits for the next Poll.
    done.swap(worker_->finished);
  }
  for (auto& t : done) {
    --pending_;
    WebRequest& r = *t->request;
    r.response_ = std::move(t->response);
    // An abort may come after the worker finished, so a good response is replaced as well. done()
    // turns true only here, not in Abort() itself.
    if (r.aborted_) {
      r.response_ = WebResponse{};
      r.response_.url = r.url_;
      r.response_.error = "aborted";
    }
    r.done_ = true;
    if (!r.response_.ok && !r.aborted_) Log::Warn(Cat("web: ", r.url_, ": ", r.response_.error));
    if (r.callback_ && !r.aborted_) r.callback_(r.response_);
    // Frees what the callback captured, and breaks the cycle when it holds its own request.
    r.callback_ = nullptr;
  }
}

size_t WebClient::pending() const { return pending_; }

}  // namespace ravik
