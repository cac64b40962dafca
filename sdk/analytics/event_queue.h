#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

struct EventQueueLimits {
  std::size_t maxRecords = 10'000;
  std::size_t maxBytes = 5 * 1024 * 1024;       // of the kept records' lines, newlines included
  std::size_t maxRecordBytes = 64 * 1024;       // a longer record is refused, a longer line skipped
};

// The oldest records, taken for an upload.
struct EventBatch {
  std::vector<std::string> records;
  std::uint64_t last = 0;  // the newest one's place in the queue, for RemoveThrough
};

// A client's records on their way to the service, kept in a JSON-lines file: each record is
// appended to the file before Append returns, so it survives the game being killed, and stays
// there until it is removed after an upload. At most `limits` are kept: past them the oldest
// are dropped (one warning per queue). Records that left the queue stay in the file until a
// compaction rewrites it; that runs only when they make up a fifth of it, so its cost stays
// linear in the records appended.
//
// Thread-safe: the game appends on the main thread while the pool loads or compacts the file.
class EventQueue {
 public:
  // Opens (or creates) `file` for appending. Its records are not read yet: LoadExisting does.
  // When it cannot be opened, that is logged and the records are only kept in memory.
  EventQueue(std::filesystem::path file, EventQueueLimits limits = {});
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;
  ~EventQueue();

  // Reads the records the file held when the queue was made, in one pass with memory within the
  // limits: the newest are kept, lines that are not JSON objects (one cut short by a kill) are
  // skipped with one warning. Records appended meanwhile come after them. Once; any thread.
  void LoadExisting();
  bool Loaded() const;

  // Writes `record` (one JSON object, no line break) out and keeps it. A record over the record
  // limit is refused with a warning; a failed write is logged and the record still kept, so an
  // upload or compaction may yet save it. Main thread: it tells the data folder's write
  // listeners (engine::PersistentDataWriteListener).
  void Append(const std::string& record);
  // The oldest records, at most `maxRecords` (>= 1) and `maxBytes` of them (but always one);
  // none while nothing is kept or the file is not loaded yet.
  std::optional<EventBatch> Oldest(std::size_t maxRecords, std::size_t maxBytes) const;
  // Forgets the records up to and including `last` that are still kept.
  void RemoveThrough(std::uint64_t last);

  // Whether records that left the queue make up a fifth of the file (or all of it).
  bool NeedsCompaction() const;
  // Rewrites the file with the records kept, when NeedsCompaction; the new file replaces the old
  // one atomically, so a kill during it loses nothing. Any thread; one at a time.
  void Compact();

  std::size_t size() const;
  const std::filesystem::path& path() const { return file; }

 private:
  struct Kept {
    std::uint64_t place;
    std::string line;  // without its newline
  };

  void KeepLocked(std::string line);
  void DropOldestLocked();
  void WriteLocked(const std::string& bytes);
  void WarnWriteLocked(int error);  // once per queue, for writes and rewrites alike
  bool OpenLocked();
  bool NeedsCompactionLocked() const;

  const std::filesystem::path file;
  const EventQueueLimits limits;

  mutable std::mutex mutex;
  int descriptor = -1;               // the file, opened for appending; -1 when it cannot be
  std::uintmax_t existingBytes = 0;  // what LoadExisting reads
  bool loaded = false;
  std::deque<Kept> kept;
  std::size_t keptBytes = 0;
  std::size_t deadBytes = 0;  // of lines in the file that are no longer kept
  std::uint64_t nextPlace = 1;
  bool missingRecords = false;  // a write failed: kept records are not all in the file
  bool rewriteFailed = false;   // the last compaction failed and no write has worked since
  bool warnedFull = false;
  bool warnedWrite = false;

  std::mutex compacting;  // held by the Compact under way, outside `mutex`
};

}  // namespace sdk
