/*
 * Runs the web client against a server on loopback in the same process, so that answers,
 * redirects, limits and aborts need no outside network. A request goes out from the test's thread,
 * the server gives each path its fixed answer on a thread per connection, and Settle runs frames
 * of world, in which the callbacks are made, until nothing is pending. Results are therefore
 * looked at only after Settle.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/render/texture.hpp"
#include "engine/services/web.hpp"
#include "engine/services/web_texture.hpp"

using namespace ravik;
using namespace std::chrono_literals;

namespace {

// A small HTTP server on loopback with fixed answers, one thread per
// connection, all joined when the test ends.
class TestServer {
 public:
  // Port 0 lets the system pick a free port, which getsockname reads back. The accept thread
  // starts last, once the socket it polls and the port the tests ask for are set.
  TestServer() {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listen_, 16);
    socklen_t len = sizeof a;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    accept_ = std::thread([this] { Accept(); });
  }
  // The accept thread is joined before connections_ is walked, since that thread adds to it
  // without a lock. The listening socket is closed only when nobody polls it any more.
  ~TestServer() {
    stop_ = true;
    accept_.join();
    for (auto& t : connections_) t.join();
    close(listen_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    return hits_[path];
  }

 private:
  void Accept() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      // Waits at most 20 ms at a time, so stop_ is noticed even if nobody connects.
      if (poll(&p, 1, 20) <= 0) continue;
      int c = accept(listen_, nullptr, nullptr);
      if (c >= 0) connections_.emplace_back([this, c] { Serve(c); });
    }
  }
  void Serve(int c) {
    std::string req;
    char buf[4096];
    while (req.find("\r\n\r\n") == std::string::npos) {
      pollfd p{c, POLLIN, 0};
      if (stop_ || poll(&p, 1, 20) < 0) break;
      // After a timeout revents is 0 and the loop goes round to look at stop_ again.
      if (!(p.revents & POLLIN)) continue;
      ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      req.append(buf, static_cast<size_t>(n));
    }
    // Skips the four characters of "GET " and stops at the next space: "GET /hello HTTP/1.1" gives
    // "/hello".
    std::string path = req.substr(4, req.find(' ', 4) - 4);
    {
      std::lock_guard lock(mutex_);
      ++hits_[path];
    }
    std::string head, body;
    bool length = true;
    if (path == "/hello") {
      head = "200 OK\r\nContent-Type: text/plain";
      body = "hello";
    } else if (path == "/big" || path == "/big-unannounced") {
      head = "200 OK";
      body.assign(64 * 1024, 'x');
      // Without a length the client learns the size only as the bytes arrive, and the end from the
      // closed connection.
      length = path == "/big";
    } else if (path == "/slow") {
      // Up to 300 naps of 10 ms, about 3 s, cut short by stop_ so that the destructor need not
      // wait them out.
      for (int i = 0; i < 300 && !stop_; ++i) std::this_thread::sleep_for(10ms);
      head = "200 OK";
      body = "late";
    } else if (path == "/skin/red.png") {
      static const unsigned char png[] = {
          0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
          0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
          0x0C, 0x49, 0x44, 0x41, 0x54, 0x08, 0xD7, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18,
          0xDD, 0x8D, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
      head = "200 OK\r\nContent-Type: image/png";
      body.assign(reinterpret_cast<const char*>(png), sizeof png);
    } else if (path == "/redirect") {
      head = "302 Found\r\nLocation: /hello";
    } else if (path == "/to-file") {
      head = "302 Found\r\nLocation: file:///etc/hostname";
    } else if (path == "/loop") {
      head = "302 Found\r\nLocation: /loop";
    } else {
      head = "404 Not Found";
      body = "no";
    }
    std::string out = "HTTP/1.1 " + head + "\r\nConnection: close\r\n";
    if (length) out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    out += "\r\n" + body;
    // send may take only part of the data, so the loop goes on from there. MSG_NOSIGNAL turns a
    // client that hung up into an error return; otherwise SIGPIPE would end the test process.
    for (size_t sent = 0; sent < out.size();) {
      ssize_t n = send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    close(c);
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread accept_;
  std::vector<std::thread> connections_;
  std::mutex mutex_;
  std::map<std::string, int> hits_;
};

// Members are destroyed in reverse order: world, then web, then server, so the server outlives the
// client that talks to it.
struct WebTest : ::testing::Test {
  TestServer server;
  WebClient web;
  World world{std::make_unique<ManualClock>()};
  std::thread::id mainThread = std::this_thread::get_id();

  void SetUp() override {
    setenv("no_proxy", "127.0.0.1", 1);  // the test server is never reached through a proxy
    web.AttachTo(world);
  }
  // Runs frames until every request is answered, for at most five seconds.
  void Settle() {
    auto until = std::chrono::steady_clock::now() + 5s;
    while (web.pending() > 0 && std::chrono::steady_clock::now() < until) {
      world.Frame(0.02);
      std::this_thread::sleep_for(2ms);
    }
    // A failed ASSERT returns from Settle only, and the calling test goes on.
    ASSERT_EQ(web.pending(), 0u);
  }
};

}  // namespace

TEST_F(WebTest, AnAnswerArrivesOnTheMainThreadInAFrame) {
  WebResponse got;
  bool onMain = false;
  auto req = web.Get(server.Url("/hello"), [&](const WebResponse& r) {
    got = r;
    onMain = std::this_thread::get_id() == mainThread;
  });
  // Must hold however fast the server is, since a request is completed in a frame and none has run
  // yet.
  EXPECT_FALSE(req->done());
  Settle();
  EXPECT_TRUE(req->done());
  EXPECT_TRUE(onMain);
  EXPECT_TRUE(got.ok) << got.error;
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(std::string(got.body.begin(), got.body.end()), "hello");
  EXPECT_EQ(got.contentType, "text/plain");
  EXPECT_EQ(req->response().body, got.body);
}

TEST_F(WebTest, RedirectsAreFollowedOnlyToWebAddresses) {
  auto redirect = web.Get(server.Url("/redirect"));
  auto toFile = web.Get(server.Url("/to-file"));
  auto loop = web.Get(server.Url("/loop"));
  Settle();
  EXPECT_TRUE(redirect->response().ok);
  EXPECT_EQ(redirect->response().url, server.Url("/hello"));
  EXPECT_EQ(std::string(redirect->response().body.begin(), redirect->response().body.end()), "hello");
  EXPECT_FALSE(toFile->response().ok);
  EXPECT_TRUE(toFile->response().body.empty());
  EXPECT_FALSE(loop->response().ok);
  EXPECT_NE(loop->response().error.find("redirects"), std::string::npos) << loop->response().error;
}

TEST_F(WebTest, AddressesThatAreNotHttpOrHttpsAreNeverFetched) {
  std::vector<std::shared_ptr<WebRequest>> reqs;
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "/etc/hostname",
                          "javascript:alert(1)", "http://", ""})
    reqs.push_back(web.Get(url));
  Settle();
  for (auto& r : reqs) {
    SCOPED_TRACE(r->url());
    EXPECT_FALSE(r->response().ok);
    EXPECT_EQ(r->response().error, "only http and https addresses are fetched");
    EXPECT_TRUE(r->response().body.empty());
  }
  EXPECT_TRUE(IsWebAddress("https://skins.example.org/skin/ab%2F12.jpg"));
  // A typed skin code stays one segment of the path, whatever it holds.
  EXPECT_EQ(EscapePathSegment("ab12"), "ab12");
  // With the slash escaped, the two dots are no longer a segment of their own. Letters outside
  // ASCII, as in the next check, are escaped byte by byte in UTF-8.
  EXPECT_EQ(EscapePathSegment("../x y?z#"), "..%2Fx%20y%3Fz%23");
  EXPECT_EQ(EscapePathSegment("Çağ"), "%C3%87a%C4%9F");
}

TEST_F(WebTest, TimeAndSizeLimitsEndARequestWithAPlainError) {
  WebLimits small;
  small.maxBytes = 1000;
  WebLimits quick;
  quick.timeoutSeconds = 0.3f;
  auto big = web.Get(server.Url("/big"), {}, small);
  // The first path announces its 65536 bytes and this one does not, so the limit has to work from
  // the header as well as from the bytes counted on arrival.
  auto unannounced = web.Get(server.Url("/big-unannounced"), {}, small);
  auto slow = web.Get(server.Url("/slow"), {}, quick);
  auto missing = web.Get(server.Url("/missing"));
  // The same path without the small limit must succeed, which shows that the errors come from the
  // limits and not from the server.
  auto fine = web.Get(server.Url("/big"));
  auto started = std::chrono::steady_clock::now();
  Settle();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);  // the slow answer was not waited for
  EXPECT_EQ(big->response().error, "the answer is larger than 1000 bytes");
  EXPECT_EQ(unannounced->response().error, "the answer is larger than 1000 bytes");
  EXPECT_EQ(slow->response().error, "no complete answer within 0.3 s");
  EXPECT_EQ(missing->response().error, "HTTP 404");
  EXPECT_EQ(missing->response().status, 404);
  EXPECT_TRUE(fine->response().ok);
  EXPECT_EQ(fine->response().body.size(), 64u * 1024u);
}

TEST_F(WebTest, AnAbortedRequestNeverCallsBack) {
  bool called = false;
  auto req = web.Get(server.Url("/slow"), [&](const WebResponse&) { called = true; });
  world.Frame(0.02);
  req->Abort();
  // An aborted request must still leave pending(), or this would run into its five seconds.
  Settle();
  EXPECT_TRUE(req->done());
  EXPECT_FALSE(called);
  EXPECT_EQ(req->response().error, "aborted");
}

TEST_F(WebTest, ASkinPictureArrivesAsATextureAndAnythingElseAsAnError) {
  std::shared_ptr<Texture> skin, notPicture;
  std::string why;
  GetTexture(web, server.Url("/skin/red.png"), [&](std::shared_ptr<Texture> t, const WebResponse&) { skin = t; });
  // This answer is a proper 200, so the error comes from its body not being a picture; the
  // callback still runs, with a null texture.
  GetTexture(web, server.Url("/hello"), [&](std::shared_ptr<Texture> t, const WebResponse& r) {
    notPicture = t;
    why = r.error;
  });
  Settle();
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->width(), 1);
  EXPECT_GT(skin->GetPixel(0, 0).r, 0.9f);
  EXPECT_EQ(notPicture, nullptr);
  EXPECT_EQ(why, "the answer is not a PNG or JPEG picture");
}
