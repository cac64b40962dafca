/*
 * Carries an analytics client's records from its queue file to the collector, one batch at a time.
 * Write appends a record and prompts Core, whose Send takes the oldest batch and starts the POST
 * from the pool. Answered then either removes the batch and sends the next, or schedules a retry
 * with a growing wait. The flags steering this belong to the main thread, so pool jobs and timers
 * post back to it; jobs on the pool watch the atomic `abandon` instead.
 */
#include "sdk/analytics/event_channel.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

#include "engine/log/log.h"
#include "engine/loop/clock.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/loop/thread_pool.h"
#include "sdk/analytics/event_record.h"
#include "sdk/http/http_client.h"

namespace sdk {
namespace {

constexpr std::size_t kMaxBatchBytes = 1024 * 1024;
constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
constexpr double kFirstRetrySeconds = 1;

// The records are JSON text already and are joined unchanged; only the client's name needs
// quoting. Two records of "appsflyer" give {"client":"appsflyer","events":[{...},{...}]}.
std::string UploadBody(const std::string& client, const std::vector<std::string>& records) {
  std::string body = R"({"client":)" + nlohmann::json(client).dump() + R"(,"events":[)";
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i > 0) body += ',';
    body += records[i];
  }
  return body + "]}";
}

// The collector's URL for the log: a key it may carry in its user part or its query stays out.
std::string LoggableUrl(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const std::size_t hostStart = url.find("://") == std::string_view::npos ? 0 : url.find("://") + 3;
  const std::size_t at = url.find('@', hostStart);
  const std::size_t pathStart = url.find('/', hostStart);
  // An '@' after the first slash is part of the path and stays. Without a path, pathStart is npos,
  // the largest value, so the comparison still holds.
  if (at != std::string_view::npos && at < pathStart)
    return std::string(url.substr(0, hostStart)) + std::string(url.substr(at + 1));
  return std::string(url);
}

}  // namespace

// Pool jobs hold the Core strongly, so it and its queue can outlive the channel until those jobs
// end. Answers, timers and posted calls hold it weakly and do nothing once it is gone.
class EventChannel::Core : public std::enable_shared_from_this<Core> {
 public:
  Core(std::string client, std::filesystem::path file, AnalyticsUploadSettings settings, AnalyticsServices services,
       EventQueueLimits limits)
      : client(std::move(client)), settings(std::move(settings)), services(services),
        queue(std::make_shared<EventQueue>(std::move(file), limits)) {}

  // Reads the queue file on the pool, then sends what it held.
  void Load() {
    services.pool.Submit([self = shared_from_this()] {
      self->queue->LoadExisting();
      self->services.mainThread.Post([weak = self->weak_from_this()] {
        if (const auto core = weak.lock()) core->Queued();
      });
    });
  }

  // Something may wait in the queue: it is sent, and the file kept short.
  void Queued() {
    Compact();
    Send();
  }

  // A retry waiting is sent at once: the quit's flush cannot wait for the back-off.
  void BeginFlush() {
    // Without a collector `flushing` stays false, so a quit does not wait for records that have
    // nowhere to go.
    if (stopped || settings.collectorUrl.empty()) return;
    flushing = true;
    if (retry != 0) services.clock.Cancel(std::exchange(retry, 0));
    Send();
  }

  // A queue still loading counts as unfinished, since its file may hold records; the call posted
  // by Load then sends them.
  bool Flushing() const { return flushing && !stopped && (sending || !queue->Loaded() || queue->size() > 0); }

  // May be called twice, as by StopUploads and then the destructor. Write still appends to the
  // queue afterwards, but nothing is sent or compacted.
  void Stop() {
    stopped = true;
    *abandon = true;
    if (retry != 0) services.clock.Cancel(std::exchange(retry, 0));
  }

  const std::string client;
  const AnalyticsUploadSettings settings;
  const AnalyticsServices services;
  const std::shared_ptr<EventQueue> queue;

 private:
  void Send() {
    // `sending` keeps to one POST at a time, and a waiting retry holds back new records too, so
    // writes during an outage do not cut the back-off short.
    if (stopped || sending || retry != 0 || settings.collectorUrl.empty()) return;
    std::optional<EventBatch> batch = queue->Oldest(settings.batchSize, kMaxBatchBytes);
    if (!batch) return;
    sending = true;
    // The body is made, and the POST started, off the main thread.
    services.pool.Submit([self = shared_from_this(), batch = std::move(*batch)] {
      // Stop may have come between the submit and this job's start; the HTTP client must not be
      // used after it.
      if (*self->abandon) return;
      HttpRequest request{.url = self->settings.collectorUrl, .timeoutSeconds = self->settings.timeoutSeconds,
                          .maxBodyBytes = kMaxAnswerBytes, .abandon = self->abandon};
      self->services.http.Post(std::move(request), {"application/json", UploadBody(self->client, batch.records)},
                               [weak = self->weak_from_this(), last = batch.last](HttpResult result) {
                                 if (const auto core = weak.lock()) core->Answered(result, last);
                               });
    });
  }

  void Answered(const HttpResult& result, std::uint64_t last) {
    if (stopped) return;
    sending = false;
    if (result.ok && result.status >= 200 && result.status < 300) {
      // `last` travelled with the request, so the removal is bound to the batch that was sent and
      // not to what the queue holds by now.
      queue->RemoveThrough(last);
      if (std::exchange(failing, false))
        engine::Log::Info("Analytics records reach {0} again", LoggableUrl(settings.collectorUrl));
      backoffSeconds = kFirstRetrySeconds;
      // Success leads straight to the next batch: 250 small records with a batchSize of 100 go as
      // 100, 100 and 50, then Send finds no batch and stops.
      Queued();
      return;
    }
    flushing = false;  // resending at once would only spin: the next start sends it
    // Only the first failure in a row is logged; the flag is cleared, with its own message, by the
    // next success.
    if (!std::exchange(failing, true))
      engine::Log::Warning("Cannot upload analytics records to {0}: {1}; retrying", LoggableUrl(settings.collectorUrl),
                           result.ok ? "the answer was " + std::to_string(result.status) : result.error);
    // The clock may fire on a thread of its own: the retry itself runs on the main thread.
    retry = services.clock.Schedule(backoffSeconds, [weak = weak_from_this(), &mainThread = services.mainThread] {
      mainThread.Post([weak] {
        if (const auto core = weak.lock()) core->Retry();
      });
    });
    // With a cap of 60 the waits are 1, 2, 4, 8, 16, 32, 60, 60 seconds and so on, until a success
    // sets them back to 1.
    backoffSeconds = std::min(backoffSeconds * 2, settings.backoffCapSeconds);
  }

  void Retry() {
    // Cleared first, because Send returns while a retry is marked as waiting.
    retry = 0;
    Send();
  }

  void Compact() {
    // The exchange comes last, so the flag is raised only when a job really follows; while it is
    // up, no second job is queued.
    if (stopped || !queue->NeedsCompaction() || compacting.exchange(true)) return;
    services.pool.Submit([self = shared_from_this()] {
      // Lowered before the rewriting, so a need that arises during it can queue another
      // compaction.
      self->compacting = false;
      self->queue->Compact();
    });
  }

  // Shared on its own, so a request still under way can read it after the Core is gone.
  const std::shared_ptr<std::atomic<bool>> abandon = std::make_shared<std::atomic<bool>>(false);
  std::atomic<bool> compacting{false};  // a compaction is queued
  // The main thread's.
  bool stopped = false;
  bool sending = false;
  bool failing = false;
  bool flushing = false;
  engine::TimerId retry = 0;
  double backoffSeconds = kFirstRetrySeconds;
};

EventChannel::EventChannel(std::string client, std::filesystem::path file, AnalyticsUploadSettings settings,
                           AnalyticsServices services, EventQueueLimits limits)
    : core(std::make_shared<Core>(std::move(client), std::move(file), std::move(settings), services, limits)) {
  // Not done in Core's constructor: shared_from_this works only once a shared_ptr owns the object.
  core->Load();
}

EventChannel::~EventChannel() { core->Stop(); }

nlohmann::ordered_json EventChannel::NewRecord(std::string_view type) const {
  return sdk::NewRecord(type, core->services.clock.UtcNow());
}

void EventChannel::Write(const nlohmann::ordered_json& record) {
  // Appended before Queued runs, so the Send it leads to can already take this record.
  core->queue->Append(RecordLine(record));
  core->Queued();
}

void EventChannel::BeginFlush() { core->BeginFlush(); }

bool EventChannel::Flushing() const { return core->Flushing(); }

void EventChannel::StopUploads() { core->Stop(); }

const EventQueue& EventChannel::queue() const { return *core->queue; }

}  // namespace sdk
