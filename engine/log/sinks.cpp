/*
 * Writes log entries as lines to a console or a file, or stores them in memory. Only ConsoleSink
 * translates colour tags, and only when its stream is a terminal; the other two keep the tags as
 * written. The console and file sinks have no lock and rely on the log calling them one at a time,
 * while CaptureSink locks because its entries may be read while another thread logs.
 */
#include "engine/log/sinks.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unistd.h>

namespace engine {
namespace {

struct NamedColour {
  std::string_view name;
  std::string_view ansi;
};

constexpr std::array kColours{
    NamedColour{"red", "\x1b[31m"},    NamedColour{"green", "\x1b[32m"},
    NamedColour{"yellow", "\x1b[33m"}, NamedColour{"blue", "\x1b[34m"},
    NamedColour{"cyan", "\x1b[36m"},   NamedColour{"white", "\x1b[37m"},
    NamedColour{"orange", "\x1b[38;5;208m"},
};

std::string FormatLine(const LogEntry& entry, std::string_view text) {
  std::string line = "[";
  line += LogLevelName(entry.level);
  line += "] ";
  line += text;
  line += '\n';
  return line;
}

}  // namespace

// Copies one character at a time unless a known tag starts there. Colours do not nest: a closing
// tag resets the terminal to its default, not to an outer colour.
std::string RenderColourTags(std::string_view text) {
  static constexpr std::string_view kOpen = "<color=";
  static constexpr std::string_view kClose = "</color>";
  static constexpr std::string_view kReset = "\x1b[0m";
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    // Near the end substr just returns fewer characters, so the comparison fails without reading
    // past the text.
    if (text.substr(i, kClose.size()) == kClose) {
      out += kReset;
      i += kClose.size();
      continue;
    }
    if (text.substr(i, kOpen.size()) == kOpen) {
      const size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        // For "<color=red>" at i = 0, `end` is 10 and the length 10 - 0 - 7 = 3, which leaves
        // "red".
        const auto name = text.substr(i + kOpen.size(), end - i - kOpen.size());
        const auto found = std::find_if(kColours.begin(), kColours.end(),
                                        [&](const NamedColour& c) { return c.name == name; });
        if (found != kColours.end()) {
          out += found->ansi;
          i = end + 1;
          continue;
        }
      }
    }
    // An unknown colour or a tag with no '>' also ends up here: only its '<' is copied, and the
    // search goes on from the next character.
    out += text[i++];
  }
  return out;
}

// The terminal check keeps escape codes out of output redirected to a file or pipe.
ConsoleSink::ConsoleSink(std::FILE* stream) : stream(stream), colours(isatty(fileno(stream)) != 0) {}

void ConsoleSink::Write(const LogEntry& entry) {
  const std::string line =
      colours ? FormatLine(entry, RenderColourTags(entry.text)) : FormatLine(entry, entry.text);
  std::fputs(line.c_str(), stream);
}

FileSink::FileSink(const std::filesystem::path& path) : file(std::fopen(path.c_str(), "a")) {
  // A constructor that throws gets no destructor call, so fclose never sees the null pointer.
  if (file == nullptr) throw std::runtime_error("Cannot open log file " + path.string());
}

FileSink::~FileSink() { std::fclose(file); }

void FileSink::Write(const LogEntry& entry) {
  std::fputs(FormatLine(entry, entry.text).c_str(), file);
  std::fflush(file);
}

void CaptureSink::Write(const LogEntry& entry) {
  std::lock_guard lock(mutex);
  entries.push_back(entry);
}

std::vector<LogEntry> CaptureSink::Entries() const {
  std::lock_guard lock(mutex);
  // A copy, so the caller can walk it without the lock while new entries arrive.
  return entries;
}

std::vector<std::string> CaptureSink::Texts(LogLevel level) const {
  std::lock_guard lock(mutex);
  std::vector<std::string> texts;
  for (const auto& entry : entries)
    if (entry.level == level) texts.push_back(entry.text);
  return texts;
}

bool CaptureSink::Contains(std::string_view text) const {
  std::lock_guard lock(mutex);
  return std::any_of(entries.begin(), entries.end(),
                     [&](const LogEntry& e) { return e.text == text; });
}

void CaptureSink::Clear() {
  std::lock_guard lock(mutex);
  entries.clear();
}

}  // namespace engine
