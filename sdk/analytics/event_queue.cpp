#include "sdk/analytics/event_queue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/persistent_data_written.h"

namespace sdk {
namespace {

constexpr std::size_t kReadChunkBytes = 64 * 1024;

[[noreturn]] void ThrowLastError(const char* step, const std::filesystem::path& path) {
  throw std::filesystem::filesystem_error(step, path, std::error_code(errno, std::generic_category()));
}

// Writes all of `bytes` to `descriptor`; false, with errno set, when it cannot.
bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool IsRecord(std::string_view line) {
  return !line.empty() && line.front() == '{' && nlohmann::json::accept(line);
}

// The newest records of a file's first `bytes`, within the limits, read in one pass.
struct ReadRecords {
  std::deque<std::string> lines;
  std::size_t lineBytes = 0;
  std::size_t skipped = 0;        // lines that are not records
  std::size_t droppedBytes = 0;   // of the lines skipped or dropped for the limits
  std::size_t dropped = 0;        // records dropped for the limits
};

ReadRecords ReadFile(const std::filesystem::path& file, std::uintmax_t bytes, const EventQueueLimits& limits) {
  ReadRecords read;
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) ThrowLastError("cannot open", file);
  std::string line;
  bool overlong = false;
  auto endLine = [&] {
    if (!overlong && IsRecord(line)) {
      read.lineBytes += line.size() + 1;
      read.lines.push_back(std::move(line));
      while (read.lines.size() > limits.maxRecords || read.lineBytes > limits.maxBytes) {
        read.lineBytes -= read.lines.front().size() + 1;
        read.droppedBytes += read.lines.front().size() + 1;
        read.lines.pop_front();
        ++read.dropped;
      }
    } else if (overlong || !line.empty()) {
      ++read.skipped;
      read.droppedBytes += line.size() + 1;
    }
    line.clear();
    overlong = false;
  };
  std::string chunk(kReadChunkBytes, '\0');
  for (std::uintmax_t left = bytes; left > 0;) {
    const ssize_t got = ::read(descriptor, chunk.data(), std::min<std::uintmax_t>(left, chunk.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // shorter than it was, or unreadable: what was read is kept
    left -= static_cast<std::uintmax_t>(got);
    std::string_view rest(chunk.data(), static_cast<std::size_t>(got));
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      const std::string_view piece = rest.substr(0, end);
      if (line.size() + piece.size() >= limits.maxRecordBytes) {
        read.droppedBytes += piece.size();
        overlong = true;
        line.clear();
      } else if (!overlong) {
        line.append(piece);
      } else {
        read.droppedBytes += piece.size();
      }
      if (end == std::string_view::npos) break;
      endLine();
      rest.remove_prefix(end + 1);
    }
  }
  if (!line.empty() || overlong) endLine();  // a last line without its newline
  ::close(descriptor);
  return read;
}

}  // namespace

EventQueue::EventQueue(std::filesystem::path file, EventQueueLimits limits) : file(std::move(file)), limits(limits) {
  std::error_code ignored;
  std::filesystem::create_directories(this->file.parent_path(), ignored);  // opening says what failed
  const std::lock_guard lock(mutex);
  struct stat status {};
  if (!OpenLocked() || ::fstat(descriptor, &status) != 0) {
    WarnWriteLocked(errno);
    return;
  }
  existingBytes = static_cast<std::uintmax_t>(status.st_size);
  // A line cut short by a kill gets its end, so the next record starts a line of its own.
  char last = '\n';
  if (existingBytes > 0 && ::pread(descriptor, &last, 1, static_cast<off_t>(existingBytes - 1)) == 1 && last != '\n')
    WriteLocked("\n");
}

EventQueue::~EventQueue() {
  if (descriptor >= 0) ::close(descriptor);
}

bool EventQueue::OpenLocked() {
  descriptor = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  return descriptor >= 0;
}

void EventQueue::LoadExisting() {
  ReadRecords read;
  try {
    read = ReadFile(file, existingBytes, limits);
  } catch (const std::filesystem::filesystem_error& error) {
    engine::Log::Warning("The analytics records of {0} cannot be read: {1}", file.string(), error.what());
  }
  if (read.skipped > 0)
    engine::Log::Warning("Skipped {0} unreadable lines of {1}", read.skipped, file.string());
  const std::lock_guard lock(mutex);
  if (loaded) return;
  std::deque<Kept> appended = std::exchange(kept, {});
  keptBytes = 0;
  nextPlace = 1;
  deadBytes += read.droppedBytes;
  for (auto& line : read.lines) KeepLocked(std::move(line));
  for (auto& record : appended) KeepLocked(std::move(record.line));
  if (read.dropped > 0 && !std::exchange(warnedFull, true))
    engine::Log::Warning("The analytics queue {0} is full: its oldest records are dropped", file.string());
  loaded = true;
}

bool EventQueue::Loaded() const {
  const std::lock_guard lock(mutex);
  return loaded;
}

void EventQueue::Append(const std::string& record) {
  if (record.size() + 1 > limits.maxRecordBytes) {
    engine::Log::Warning("An analytics record of {0} bytes is over the limit of {1} and is not kept", record.size(),
                         limits.maxRecordBytes);
    return;
  }
  {
    const std::lock_guard lock(mutex);
    WriteLocked(record + '\n');
    KeepLocked(record);
  }
  // A front end that keeps the data folder elsewhere too (the page's storage) copies it now, so a
  // closed tab keeps the event as a killed process does.
  engine::PersistentDataWriteListener::NotifyWritten();
}

void EventQueue::WriteLocked(const std::string& bytes) {
  if (descriptor >= 0 && WriteAll(descriptor, bytes)) {
    rewriteFailed = false;  // the file takes writes again: a rewrite may yet save what it missed
    return;
  }
  missingRecords = true;  // kept all the same; a compaction writes it
  WarnWriteLocked(descriptor >= 0 ? errno : EBADF);
}

void EventQueue::WarnWriteLocked(int error) {
  if (!std::exchange(warnedWrite, true))
    engine::Log::Warning("Cannot write analytics records to {0}: {1}", file.string(),
                         std::generic_category().message(error));
}

void EventQueue::KeepLocked(std::string line) {
  keptBytes += line.size() + 1;
  kept.push_back({nextPlace++, std::move(line)});
  if (kept.size() <= limits.maxRecords && keptBytes <= limits.maxBytes) return;
  if (!std::exchange(warnedFull, true))
    engine::Log::Warning("The analytics queue {0} is full: its oldest records are dropped", file.string());
  while (kept.size() > limits.maxRecords || keptBytes > limits.maxBytes) DropOldestLocked();
}

void EventQueue::DropOldestLocked() {
  const std::size_t bytes = kept.front().line.size() + 1;
  keptBytes -= bytes;
  deadBytes += bytes;
  kept.pop_front();
}

std::optional<EventBatch> EventQueue::Oldest(std::size_t maxRecords, std::size_t maxBytes) const {
  const std::lock_guard lock(mutex);
  if (!loaded || kept.empty()) return std::nullopt;
  EventBatch batch;
  std::size_t bytes = 0;
  for (const auto& record : kept) {
    if (!batch.records.empty() && (batch.records.size() >= maxRecords || bytes + record.line.size() > maxBytes))
      break;
    bytes += record.line.size();
    batch.records.push_back(record.line);
    batch.last = record.place;
  }
  return batch;
}

void EventQueue::RemoveThrough(std::uint64_t last) {
  const std::lock_guard lock(mutex);
  while (!kept.empty() && kept.front().place <= last) DropOldestLocked();
}

std::size_t EventQueue::size() const {
  const std::lock_guard lock(mutex);
  return kept.size();
}

bool EventQueue::NeedsCompaction() const {
  const std::lock_guard lock(mutex);
  return NeedsCompactionLocked();
}

bool EventQueue::NeedsCompactionLocked() const {
  return loaded && !rewriteFailed && (missingRecords || (deadBytes > 0 && 4 * deadBytes >= keptBytes));
}

void EventQueue::Compact() {
  const std::lock_guard one(compacting);
  std::string contents;
  std::uint64_t through = 0;
  {
    const std::lock_guard lock(mutex);
    if (!NeedsCompactionLocked()) return;
    contents.reserve(keptBytes);
    for (const auto& record : kept) (contents += record.line) += '\n';
    through = nextPlace - 1;
  }
  // The long write runs unlocked: appends meanwhile go to the old file, and below to the new one.
  const std::filesystem::path staged = engine::AtomicTempPath(file);
  try {
    engine::WriteAndSync(staged, contents);
    const std::lock_guard lock(mutex);
    std::string later;
    for (const auto& record : kept)
      if (record.place > through) (later += record.line) += '\n';
    const int stagedFile = ::open(staged.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const bool written = stagedFile >= 0 && WriteAll(stagedFile, later);
    if (stagedFile >= 0) ::close(stagedFile);
    if (!written) ThrowLastError("cannot write", staged);
    std::filesystem::rename(staged, file);
    if (descriptor >= 0) ::close(descriptor);
    if (!OpenLocked()) ThrowLastError("cannot open", file);
    // Records removed during the write are still in the new file.
    deadBytes = contents.size() + later.size() - keptBytes;
    missingRecords = false;
  } catch (const std::filesystem::filesystem_error& error) {
    const std::lock_guard lock(mutex);
    rewriteFailed = true;  // not tried again before a write succeeds: each try would copy the queue
    if (!std::exchange(warnedWrite, true))
      engine::Log::Warning("Cannot rewrite the analytics records of {0}: {1}", file.string(), error.what());
    std::error_code ignored;
    std::filesystem::remove(staged, ignored);
  }
}

}  // namespace sdk
