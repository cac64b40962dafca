#pragma once

#include <memory>

#include "engine/log/sinks.h"

namespace engine {

// Captures the log for the lifetime of the object (tests): adds a CaptureSink, removes it after.
class ScopedLogCapture {
 public:
  ScopedLogCapture() : sink(std::make_shared<CaptureSink>()) { Log::AddSink(sink); }
  ~ScopedLogCapture() { Log::RemoveSink(sink); }
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  CaptureSink& operator*() const { return *sink; }
  CaptureSink* operator->() const { return sink.get(); }

 private:
  std::shared_ptr<CaptureSink> sink;
};

}  // namespace engine
