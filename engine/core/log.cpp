#include "engine/core/log.hpp"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>
#include <mutex>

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
  }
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
    file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
    s.logger->sinks().push_back(file);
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
