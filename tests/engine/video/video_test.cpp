// The in-car screen's player: which links it opens, and a picture served on
// loopback reaching its texture.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/texture.hpp"
#include "engine/video/video_player.hpp"

using namespace ravik;

// The scheme must be lower-case http or https and be followed by a host. A space anywhere or an
// empty string is refused too.
TEST(VideoPlayer, OpensOnlyHttpAndHttpsLinksWithAHost) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {{"http://127.0.0.1:8080/clip.mp4", true},
               {"https://video.example/watch?v=a1", true},
               {"file:///etc/passwd", false},
               {"/home/me/clip.mp4", false},
               {"ftp://video.example/clip", false},
               {"http://", false},
               {"https:///clip", false},
               {"https://video.example/a b", false},
               {"HTTPS://video.example/", false},
               {"", false}};
  for (const Case& c : cases) EXPECT_EQ(VideoPlayer::IsWebLink(c.url), c.ok) << c.url;
}

namespace {
// Serves one body over HTTP on a free loopback port until stopped.
struct LoopbackServer {
  int fd = -1;
  int port = 0;
  // Set by the destructor and read by the serving thread, hence atomic.
  std::atomic<bool> stop{false};
  std::thread thread;
  explicit LoopbackServer(std::vector<uint8_t> body, std::string type) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system pick a free one; getsockname then reads it back.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    // Listening starts before the constructor returns, so a client can connect at once.
    listen(fd, 8);
    thread = std::thread([this, body = std::move(body), type] {
      while (!stop) {
        // select may change both the timeout and the set, so they are made anew each round. The
        // 0.1 s wait bounds how late a stop is noticed.
        timeval tv{0, 100000};
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        if (select(fd + 1, &set, nullptr, nullptr, &tv) <= 0) continue;
        int c = accept(fd, nullptr, nullptr);
        if (c < 0) continue;
        // The request is read but not looked at: each path gets the same answer.
        char req[4096];
        (void)!recv(c, req, sizeof req, 0);
        std::string head = "HTTP/1.1 200 OK\r\nContent-Type: " + type +
                           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
        (void)!send(c, head.data(), head.size(), MSG_NOSIGNAL);
        (void)!send(c, body.data(), body.size(), MSG_NOSIGNAL);
        close(c);
      }
    });
  }
  ~LoopbackServer() {
    // Joins before closing, so the thread never waits on a closed descriptor.
    stop = true;
    thread.join();
    close(fd);
  }
};
}  // namespace

TEST(VideoPlayer, APictureServedOnLoopbackReachesTheScreen) {
  ASSERT_TRUE(VideoPlayer::Available()) << "libmpv is in the package list";
  auto red = Texture::Create(64, 36, Color(1, 0, 0, 1));
  LoopbackServer server(red->EncodePNG(), "image/png");
  // Declared after the server, so the world and its player are gone before the server stops.
  World world{std::make_unique<ManualClock>()};
  auto* player = world.Create("screen")->AddComponent<VideoPlayer>();
  ASSERT_TRUE(player->Play("http://127.0.0.1:" + std::to_string(server.port) + "/still.png"));
  // The refused link must not disturb the first one, whose picture is still awaited below.
  EXPECT_FALSE(player->Play("file:///etc/hostname")) << "a local path is refused";
  // The library decodes on its own threads; give it real time.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (player->framesShown() == 0 && std::chrono::steady_clock::now() < until) {
    world.Frame(0.02);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_GT(player->framesShown(), 0);
  const std::vector<uint8_t>& px = player->texture()->pixels();
  // Byte offset of the middle pixel at four bytes each: whole rows above it, then half a row.
  const size_t mid =
      (static_cast<size_t>(VideoPlayer::kHeight / 2) * VideoPlayer::kWidth + VideoPlayer::kWidth / 2) * 4;
  // The limits are loose, because scaling and colour conversion may shift the values a little.
  EXPECT_GT(px[mid], 200);     // red
  EXPECT_LT(px[mid + 1], 60);  // not green
}
