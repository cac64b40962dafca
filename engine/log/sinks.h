#pragma once

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace engine {

// Writes "[level] text" lines to a stream (stderr by default). With colours on, the game's
// "<color=name>...</color>" tags are shown as terminal colours; the entry's text is unchanged.
class ConsoleSink : public LogSink {
 public:
  explicit ConsoleSink(std::FILE* stream = stderr);
  void Write(const LogEntry& entry) override;

 private:
  std::FILE* stream;
  bool colours;
};

// Appends "[level] text" lines to a file, flushing each so a crash loses nothing already logged.
class FileSink : public LogSink {
 public:
  explicit FileSink(const std::filesystem::path& path);  // throws std::runtime_error if it cannot open
  ~FileSink() override;
  void Write(const LogEntry& entry) override;

 private:
  std::FILE* file;
};

// Keeps every entry in memory, for tests.
class CaptureSink : public LogSink {
 public:
  void Write(const LogEntry& entry) override;
  std::vector<LogEntry> Entries() const;
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(std::string_view text) const;  // an entry whose text equals `text`
  void Clear();

 private:
  mutable std::mutex mutex;
  std::vector<LogEntry> entries;
};

// Turns "<color=red>x</color>" into ANSI colour codes; unknown colours and other tags pass as text.
std::string RenderColourTags(std::string_view text);

}  // namespace engine
