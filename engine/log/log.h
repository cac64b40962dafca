#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

std::string_view LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;  // the message exactly as the caller gave it, colour tags included
};

// A destination for log entries. Write may be called from any thread, one call at a time.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

// The process-wide log. Every call is thread-safe; entries reach every sink in the order they
// were added. Messages are written as given: format arguments use fmt's positional "{0}" form.
class Log {
 public:
  static void Write(LogLevel level, std::string text);

  static void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
  static void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
  static void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }
  // Logs the exception's own text at the exception level.
  static void Exception(const std::exception& error);
  static void Exception(const std::exception_ptr& error);

  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Info(fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Warning(fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Error(fmt::format(format, std::forward<Args>(args)...));
  }

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  static void RemoveAllSinks();
};

}  // namespace engine
