// Remote configuration and push messages, as the game's backend offers them.
//
//   RemoteConfig rc("https://example.org/config.json");   // or a local file
//   rc.FetchAsync([&](bool done) {
//     if (rc.lastFetchStatus() == FetchStatus::Success) rc.ActivateAsync([&] { v = rc.GetString("key"); });
//   });
//
// The served file is a flat JSON object of keys and texts. A fetch always
// asks the server (no cache). Completions arrive on the main thread: a web
// fetch in the web client's network phase, a file at the next Poll.
//
//   PushMessaging push;                         // hands out a token at once
//   push.OnMessageReceived.Connect([](const PushMessage& m) { ... m.from ... });
//   push.Deliver({.from = "ravik", .data = {...}});   // tests and tools
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.hpp"

namespace ravik {

class World;
class WebClient;

enum class FetchStatus { NoFetchYet, Success, Failure };

class RemoteConfig {
 public:
  // `address`: http(s) goes through the web client, anything else is read
  // as a file. Empty: every fetch fails.
  explicit RemoteConfig(std::string address, WebClient* web = nullptr);
  ~RemoteConfig();

  static RemoteConfig* Current();
  void AttachTo(World& world);
  void Poll();

  void FetchAsync(std::function<void(bool completed)> done);
  FetchStatus lastFetchStatus() const { return status_; }
  void ActivateAsync(std::function<void()> done);
  std::string GetString(const std::string& key) const;
  const std::string& address() const { return address_; }

 private:
  void Finish(bool ok, const std::string& body);
  std::string address_;
  WebClient* web_;
  FetchStatus status_ = FetchStatus::NoFetchYet;
  std::map<std::string, std::string> fetched_, active_;
  std::vector<std::function<void()>> due_;
  std::vector<std::function<void(bool)>> waiting_;
  World* world_ = nullptr;
  int system_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

struct PushMessage {
  std::string from;
  std::map<std::string, std::string> data;
};

class PushMessaging {
 public:
  PushMessaging();
  ~PushMessaging();
  static PushMessaging* Current();

  // The registration token exists from the start; a late subscriber reads token().
  Event<const std::string&> OnTokenReceived;
  Event<const PushMessage&> OnMessageReceived;
  const std::string& token() const { return token_; }
  void Deliver(const PushMessage& m) { OnMessageReceived(m); }

 private:
  std::string token_;
};

}  // namespace ravik
