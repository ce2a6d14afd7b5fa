/*
 * Fetches a JSON object of texts from the web or a file and keeps it apart from the values in use
 * until it is activated. Both sources end in Finish, which stores the texts and answers the
 * waiting callbacks. File reads and activations queue in `due_` and run in Poll, so that must be
 * called regularly, by hand or through AttachTo. GetString reads only activated values.
 */
#include "engine/services/remote_config.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/world.hpp"
#include "engine/services/web.hpp"

namespace ravik {

namespace {
// Each holds the newest instance; destroying that one leaves null rather than returning to an
// earlier one.
RemoteConfig* gConfig = nullptr;
PushMessaging* gPush = nullptr;
}  // namespace

RemoteConfig::RemoteConfig(std::string address, WebClient* web) : address_(std::move(address)), web_(web) {
  gConfig = this;
}

RemoteConfig::~RemoteConfig() {
  *alive_ = false;
  // The system's lambda holds a raw `this`, so it must go before the object does; the world must
  // still exist here.
  if (world_) world_->RemoveSystem(system_);
  if (gConfig == this) gConfig = nullptr;
}

RemoteConfig* RemoteConfig::Current() { return gConfig; }

void RemoteConfig::AttachTo(World& world) {
  world_ = &world;
  system_ = world.AddSystem(Phase::Network, [this] { Poll(); });
}

void RemoteConfig::Poll() {
  // The queue is emptied before anything runs, so a callback may add to it. What it adds waits for
  // the next Poll.
  auto due = std::move(due_);
  due_.clear();
  for (auto& fn : due) fn();
}

void RemoteConfig::Finish(bool ok, const std::string& body) {
  // With exceptions turned off, bad JSON gives a discarded value, which fails the is_object()
  // test. A failed fetch leaves the previous `fetched_` as it was.
  nlohmann::json j = ok ? nlohmann::json::parse(body, nullptr, false) : nlohmann::json();
  ok = ok && j.is_object();
  if (ok) {
    fetched_.clear();
    for (auto& [k, v] : j.items())
      if (v.is_string()) fetched_[k] = v.get<std::string>();
  }
  status_ = ok ? FetchStatus::Success : FetchStatus::Failure;
  // Taken out first so that a callback calling FetchAsync finds the list empty and starts a new
  // fetch.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  // True means the fetch has ended, even in failure; callers learn the outcome from
  // lastFetchStatus().
  for (auto& fn : waiting) fn(true);
}

void RemoteConfig::FetchAsync(std::function<void(bool)> done) {
  waiting_.push_back(std::move(done));
  if (waiting_.size() > 1) return;  // one fetch answers everyone waiting
  if (IsWebAddress(address_)) {
    WebClient* web = web_ ? web_ : WebClient::Current();
    if (web) {
      // The web client may answer after this object is gone; the expired pointer then stops the
      // callback before it touches `this`.
      std::weak_ptr<bool> alive = alive_;
      WebLimits limits;
      limits.timeoutSeconds = 10;
      limits.maxBytes = 64 << 10;  // a configuration is a few lines
      web->Get(
          address_,
          [this, alive](const WebResponse& r) {
            if (alive.expired()) return;
            Finish(r.ok, std::string(r.body.begin(), r.body.end()));
          },
          limits);
      return;
    }
  }
  due_.push_back([this] {
    std::ifstream in(address_);
    std::stringstream ss;
    if (in) ss << in.rdbuf();
    Finish(!address_.empty() && in.good() == true, ss.str());
  });
}

void RemoteConfig::ActivateAsync(std::function<void()> done) {
  due_.push_back([this, done = std::move(done)] {
    // The status is tested when this runs, not when it was queued, so a file fetch queued just
    // before counts. Without a success the old values stay, and `done` is still called.
    if (status_ == FetchStatus::Success) active_ = fetched_;
    if (done) done();
  });
}

std::string RemoteConfig::GetString(const std::string& key) const {
  // Looked up with find, so a missing key gives an empty text and adds no entry.
  auto it = active_.find(key);
  return it == active_.end() ? std::string() : it->second;
}

PushMessaging::PushMessaging() {
  gPush = this;
  // A token of this machine's registration; only its arrival is ever logged.
  token_ = "local-" + std::to_string(reinterpret_cast<uintptr_t>(this) & 0xffffff);
}

PushMessaging::~PushMessaging() {
  if (gPush == this) gPush = nullptr;
}

PushMessaging* PushMessaging::Current() { return gPush; }

}  // namespace ravik
