// The game's log: one line per message, to standard error and to the log file
// once `SetLogFile` names one.
//
//   Log::Warn(Cat("store: key ", key, " is not an int; using 0"));
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ravik::Log {

enum class Level { Debug, Info, Warn, Error };

void Debug(std::string_view msg);
void Info(std::string_view msg);
void Warn(std::string_view msg);
void Error(std::string_view msg);
void Write(Level level, std::string_view msg);

void SetLogFile(const std::string& path);
void SetMinLevel(Level level);
// Tests listen to what was logged; returns an id for RemoveSink.
int AddSink(std::function<void(Level, std::string_view)> sink);
void RemoveSink(int id);

}  // namespace ravik::Log
