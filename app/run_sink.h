#pragma once

#include <memory>

#include "engine/log/log.h"

namespace vorpelquist {

// A log sink for the length of a run, so runs inside one process (tests) do not pile them up.
class RunSink {
 public:
  explicit RunSink(std::shared_ptr<engine::LogSink> sink) : sink(std::move(sink)) { engine::Log::AddSink(this->sink); }
  ~RunSink() { engine::Log::RemoveSink(sink); }
  RunSink(const RunSink&) = delete;
  RunSink& operator=(const RunSink&) = delete;

 private:
  std::shared_ptr<engine::LogSink> sink;
};

}  // namespace vorpelquist
