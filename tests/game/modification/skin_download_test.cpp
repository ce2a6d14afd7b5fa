// Skins by code against a local https server with a certificate of its own.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "car_rig.hpp"
#include "engine/core/text.hpp"
#include "engine/render/texture.hpp"
#include "engine/services/web.hpp"
#include "game/modification/paint.hpp"

using namespace ravik;
using namespace ravik::test;
namespace fs = std::filesystem;

namespace {

// Binding with port 0 lets the kernel choose a free port, and getsockname reads which one it was.
// The socket is closed again so that openssl can listen there.
int FreePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

// True as soon as something listens on the loopback port. It only opens and closes a connection,
// which is enough to tell that the server has started.
bool Accepts(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

// Creates the parent folders, since the site makes only www and not www/skin. The stream is a
// temporary, so the file is flushed and closed before a download asks for it.
void Write(const fs::path& p, const std::vector<uint8_t>& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A throwaway certificate for localhost and openssl's own file server on it.
struct SkinSite {
  fs::path dir;
  int port = 0;
  pid_t pid = -1;
  std::string cert;
  bool up = false;

  // Makes the certificate, picks a port, starts the server and waits until it answers. Any failure
  // leaves up false, which SetUp turns into a failed test.
  SkinSite() {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    dir = fs::temp_directory_path() / Cat("ravik-skin-site-", getpid());
    fs::remove_all(dir);
    fs::create_directories(dir / "www");
    cert = (dir / "cert.pem").string();
    std::string key = (dir / "key.pem").string();
    // The client compares the host name with this entry, so address() has to say localhost; a
    // numeric loopback address would not match.
    std::string cmd = Cat("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost",
                          " -addext subjectAltName=DNS:localhost -keyout '", key, "' -out '", cert, "' 2>/dev/null");
    if (std::system(cmd.c_str()) != 0) return;
    port = FreePort();
    pid = fork();
    if (pid == 0) {
      // With -WWW the server resolves paths against its working directory, so the child moves into
      // www first. The certificate and key are passed with their folder and are still found.
      if (chdir((dir / "www").c_str()) != 0) _exit(1);
      std::string accept = Cat(port);
      execlp("openssl", "openssl", "s_server", "-quiet", "-accept", accept.c_str(), "-cert", cert.c_str(), "-key",
             key.c_str(), "-WWW", static_cast<char*>(nullptr));
      // Reached only when exec fails. _exit ends the child without running the exit handlers and
      // stream buffers it copied from the test process.
      _exit(1);
    }
    // Up to 200 tries with 20 ms between them, so about four seconds before giving up.
    for (int i = 0; i < 200 && !up; ++i) {
      up = Accepts(port);
      if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~SkinSite() {
    // The check matters because pid stays -1 when no server was started, and kill with -1 signals
    // every process the user may signal. Waiting for the child ends it fully before its folder is
    // removed.
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    fs::remove_all(dir);
  }
  std::string address() const { return Cat("https://localhost:", port); }
};

// One server serves the whole suite, because making a key and starting openssl is slow. The world,
// store, web client and car are new for each test.
struct SkinDownloadTest : ::testing::Test {
  static inline SkinSite* site = nullptr;
  static void SetUpTestSuite() { site = new SkinSite; }
  static void TearDownTestSuite() {
    delete site;
    site = nullptr;
  }

  World world{std::make_unique<ManualClock>()};
  PrefStore prefs{""};
  WebClient web;
  fs::path data;
  NEW_RAVIK_BodyColor* body = nullptr;

  void SetUp() override {
    ASSERT_TRUE(site->up) << "openssl could not serve https here";
    prefs.AttachTo(world);
    web.AttachTo(world);
    prefs.SetInt("kaydettiydimm", 1);
    prefs.SetString("ACTIVE_OWNED_CAR", "CAR_0_0");
    // The skin's file name is the same in every test, so each test gets a folder of its own and
    // cannot find a picture left by another.
    data = site->dir / Cat("data-", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(data);
    // These are static members, set before the car exists so that the component sees them from its
    // first frame.
    NEW_RAVIK_BodyColor::skinFolder = data.string();
    NEW_RAVIK_BodyColor::skinSite = site->address();
    NEW_RAVIK_BodyColor::skinCaFile = site->cert;
    CarRig car = MakeCar(world, 0);
    body = car.root->AddComponent<NEW_RAVIK_BodyColor>();
    Play(world, 50, 0.1);
  }
  void TearDown() override { NEW_RAVIK_BodyColor::skinSite = NEW_RAVIK_BodyColor::skinCaFile = ""; }

  // Plays until the download and its decode are over (or 10 s of wall time).
  void Settle() {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Gives the request a few frames to begin; otherwise the loop could find nothing pending and
    // stop too early.
    Play(world, 50, 0.1);
    // Frames alone are not enough: the world's clock is manual while the network needs real time,
    // hence the sleep. Both conditions are needed because decoding goes on after the request has
    // ended.
    while ((web.pending() > 0 || body->skinBusy()) && std::chrono::steady_clock::now() < end) {
      Play(world, 50, 0.05);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  fs::path SkinFile() const { return data / "CAR_0_0_DATA2skin.jpg"; }
};

TEST_F(SkinDownloadTest, ACodeFetchesItsPictureOverVerifiedHttpsAndKeepsItForTheCopy) {
  Write(site->dir / "www/skin/ab12.jpg", Texture::Create(64, 32, Color(0.9f, 0.1f, 0.1f, 1))->EncodeJPEG(90));
  body->DownloadByCode("ab12");
  Settle();
  ASSERT_NE(body->savedTexture, nullptr);
  // The two pictures are 64 and 48 wide, so the width tells which of them the car wears.
  EXPECT_EQ(body->savedTexture->width(), 64);
  EXPECT_TRUE(fs::exists(SkinFile()));
  EXPECT_FALSE(fs::exists(SkinFile().string() + ".part"));
  // A second skin replaces the first; deleting brings back the model's own look.
  Write(site->dir / "www/skin/cd34.jpg", Texture::Create(48, 48, Color(0.1f, 0.1f, 0.9f, 1))->EncodeJPEG(90));
  body->DownloadByCode("cd34");
  Settle();
  ASSERT_NE(body->savedTexture, nullptr);
  EXPECT_EQ(body->savedTexture->width(), 48);
  body->DeleteTexture();
  EXPECT_EQ(body->savedTexture, nullptr);
  EXPECT_FALSE(fs::exists(SkinFile()));
}

TEST_F(SkinDownloadTest, FailedDownloadsKeepTheSkinTheCarHas) {
  // Only the width of 4100 is past the limit; a height of 8 keeps the picture cheap to make.
  Write(site->dir / "www/skin/big.jpg", Texture::Create(4100, 8)->EncodeJPEG(50));
  struct Case {
    const char* what;
    std::string code, ca;
  } cases[] = {
      {"no such code", "nothere", site->cert},
      {"a picture past 4096 pixels", "big", site->cert},
      {"a certificate the system does not vouch for", "ab12", ""},
  };
  for (const Case& c : cases) {
    // The first two cases keep the site's certificate, so only the code or the picture can make
    // them fail. The car has no skin at the start, so keeping it means no texture and no file.
    NEW_RAVIK_BodyColor::skinCaFile = c.ca;
    body->DownloadByCode(c.code);
    Settle();
    EXPECT_EQ(body->savedTexture, nullptr) << c.what;
    EXPECT_FALSE(fs::exists(SkinFile())) << c.what;
  }
}

TEST(SkinAddress, TheCodeIsOnePathSegmentAndOnlyHttpsSitesAreAsked) {
  struct Case {
    std::string site, code, want;
  } cases[] = {
      {"https://skins.example", "ab12", "https://skins.example/skin/ab12.jpg"},
      {"https://skins.example/", " ab12 ", "https://skins.example/skin/ab12.jpg"},
      {"https://skins.example", "../../prefs", "https://skins.example/skin/..%2F..%2Fprefs.jpg"},
      {"https://skins.example", "a b?c#d", "https://skins.example/skin/a%20b%3Fc%23d.jpg"},
      {"https://skins.example", "şğ", "https://skins.example/skin/%C5%9F%C4%9F.jpg"},
      {"https://skins.example", "", ""},
      {"http://skins.example", "ab12", ""},
      {"", "ab12", ""},
  };
  // Spaces around the code are trimmed and a closing slash on the site is not doubled. A slash
  // inside the code becomes %2F, so "../../prefs" stays a file name under skin. An empty result
  // means that nothing is to be asked.
  for (const Case& c : cases) EXPECT_EQ(NEW_RAVIK_BodyColor::SkinAddress(c.site, c.code), c.want) << c.code;
}

}  // namespace
