/*
 * Keeps one list of sinks for the process and hands each entry to them in turn. Every logging call
 * ends in Write, which holds the same mutex as adding and removing, so the list cannot change
 * during a delivery. That mutex is not recursive: a sink must not log or change the list from its
 * own Write.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct SinkList {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
};

SinkList& Sinks() {
  // Made on first use, so static initialisers in other files can already log.
  static SinkList list;
  return list;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "unknown";
}

void Log::Write(LogLevel level, std::string text) {
  const LogEntry entry{level, std::move(text)};
  auto& list = Sinks();
  // Held while writing so entries from different threads never interleave inside a sink.
  std::lock_guard lock(list.mutex);
  for (const auto& sink : list.sinks) sink->Write(entry);
}

void Log::Exception(const std::exception& error) { Write(LogLevel::Exception, error.what()); }

void Log::Exception(const std::exception_ptr& error) {
  try {
    // Rethrowing gives access to the object behind the pointer, which must not be null.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Exception(e);
  } catch (...) {
    Write(LogLevel::Exception, "unknown exception");
  }
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  auto& list = Sinks();
  std::lock_guard lock(list.mutex);
  list.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  auto& list = Sinks();
  std::lock_guard lock(list.mutex);
  // Drops every entry with this pointer and ignores one that was not added. Once this returns, no
  // delivery to the sink is still running.
  std::erase(list.sinks, sink);
}

void Log::RemoveAllSinks() {
  auto& list = Sinks();
  std::lock_guard lock(list.mutex);
  list.sinks.clear();
}

}  // namespace engine
