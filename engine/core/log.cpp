/*
 * Writes each message through one spdlog logger to standard error and, once a log file is set, to
 * that file too, then passes it to the registered listeners. The logger, the listeners and their
 * mutex live in one state object built on first use. The mutex covers the listener map and its id
 * counter, not the logger. Opening a log file also starts a background thread for flushing.
 */
#include "engine/core/log.hpp"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace ravik::Log {
namespace {

struct State {
  std::shared_ptr<spdlog::logger> logger;
  std::map<int, std::function<void(Level, std::string_view)>> sinks;
  int nextSink = 1;
  std::mutex mutex;
  State() {
    logger = std::make_shared<spdlog::logger>("ravik", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    logger->set_level(spdlog::level::info);
    // A warning or an error reaches the disk at once, so a crash right after
    // it leaves it in the file; the rest within a second (see Flusher).
    logger->flush_on(spdlog::level::warn);
  }
};

// Flushes the log every second on a thread of its own, so that what was
// logged survives a kill at most a second later.
class Flusher {
 public:
  explicit Flusher(std::shared_ptr<spdlog::logger> l) : logger_(std::move(l)), thread_([this] { Run(); }) {}
  ~Flusher() {
    {
      // Set under the lock, so the change cannot fall between the thread's check of stop_ and its
      // going to sleep, where the wake-up would be lost.
      std::lock_guard g(m_);
      stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }

 private:
  void Run() {
    std::unique_lock lock(m_);
    while (!cv_.wait_for(lock, kFlushEvery, [this] { return stop_; })) logger_->flush();
    logger_->flush();
  }
  static constexpr std::chrono::seconds kFlushEvery{1};
  std::shared_ptr<spdlog::logger> logger_;
  std::mutex m_;
  std::condition_variable cv_;
  bool stop_ = false;
  // Declared last because members are built in this order, and Run uses the others as soon as the
  // thread starts.
  std::thread thread_;
};

State& S() {
  static State s;
  return s;
}

spdlog::level::level_enum ToSpd(Level l) {
  switch (l) {
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Warn:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view msg) {
  State& s = S();
  s.logger->log(ToSpd(level), "{}", msg);
  std::map<int, std::function<void(Level, std::string_view)>> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (s.sinks.empty()) return;
    // Copied so that listeners run without the lock and may themselves log, add or remove
    // listeners. They also get messages below the minimum level, which only the logger applies.
    sinks = s.sinks;
  }
  for (auto& [id, fn] : sinks) fn(level, msg);
}

void Debug(std::string_view m) { Write(Level::Debug, m); }
void Info(std::string_view m) { Write(Level::Info, m); }
void Warn(std::string_view m) { Write(Level::Warn, m); }
void Error(std::string_view m) { Write(Level::Error, m); }

void SetLogFile(const std::string& path) {
  State& s = S();
  try {
    auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
    // The logger's pattern reached only the sinks it had at that time, so the file sets its own.
    file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
    s.logger->sinks().push_back(file);
    // Built by the first call that opens a file; later calls add another file but share this
    // thread.
    static Flusher flusher(s.logger);
  } catch (const std::exception& e) {
    s.logger->warn("log: cannot open {}: {}", path, e.what());
  }
}

void SetMinLevel(Level level) { S().logger->set_level(ToSpd(level)); }

int AddSink(std::function<void(Level, std::string_view)> sink) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  int id = s.nextSink++;
  s.sinks[id] = std::move(sink);
  return id;
}

void RemoveSink(int id) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

}  // namespace ravik::Log
