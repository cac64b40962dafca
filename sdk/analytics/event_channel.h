#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sdk/analytics/analytics_client_settings.h"
#include "sdk/analytics/event_queue.h"

namespace engine {
class Clock;
class MainThreadQueue;
class ThreadPool;
}  // namespace engine

namespace sdk {

class HttpClient;

// What an analytics client works with; all of it outlives the client.
struct AnalyticsServices {
  HttpClient& http;
  engine::ThreadPool& pool;
  engine::MainThreadQueue& mainThread;  // where the HTTP answers, retries and the clients' callbacks run
  engine::Clock& clock;                 // the records' times and the back-off between retries
};

// A client's way to its service: its records go to its queue file at once and, when a collector
// is set, on to it in batches: POST application/json {"client":<name>,"events":[<records>]}, one
// at a time. A batch leaves the queue only once the collector has taken it (a 2xx answer);
// otherwise it is sent again after 1 s, 2 s, 4 s … up to the back-off cap on the clock, the
// record ids letting the collector count a batch sent twice once. The file is read on the pool
// when the channel is made, so what a killed game left is sent too, and rewritten there.
//
// Main thread only. StopUploads (or the destructor) ends the upload under way and any retry; the
// pool and the HTTP client are not used after it.
class EventChannel {
 public:
  EventChannel(std::string client, std::filesystem::path file, AnalyticsUploadSettings settings,
               AnalyticsServices services, EventQueueLimits limits = {});
  EventChannel(const EventChannel&) = delete;
  EventChannel& operator=(const EventChannel&) = delete;
  ~EventChannel();

  // A new record of `type`, dated now on the clock; its members follow.
  nlohmann::ordered_json NewRecord(std::string_view type) const;
  // Appends `record` to the queue file and sends what is queued if nothing is under way.
  void Write(const nlohmann::ordered_json& record);
  // For a flush at quit: sends what is queued now, without waiting for a retry's back-off.
  void BeginFlush();
  // Whether that flush still has records to send and a collector taking them; a failed upload
  // ends it, leaving its records in the file for the next start. Main thread, draining its queue.
  bool Flushing() const;
  void StopUploads();

  const EventQueue& queue() const;

 private:
  class Core;
  std::shared_ptr<Core> core;  // shared with the pool's jobs, weakly with the answers and timers
};

}  // namespace sdk
