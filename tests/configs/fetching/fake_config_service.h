#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "configs/fetching/config_interfaces.h"
#include "configs/fetching/config_service.h"
#include "tests/configs/fetching/task_gate.h"

namespace configs::testing {

// A config service whose fetch the test finishes by hand (`fetch.Finish()`), answering with
// `answer` in its order. Safe to be called from the thread that finishes the fetch.
class FakeConfigService : public IConfigServiceWrapper {
 public:
  explicit FakeConfigService(ConfigPairs answer = {}) : answer(std::move(answer)) {}

  engine::Task<void> FetchAsync() override {
    if (fetchThrows) std::rethrow_exception(fetchThrows);
    return fetch.Task();
  }
  bool ApplyFetched() override {
    if (onRead) onRead();
    Note("ApplyFetched");
    return true;
  }
  std::vector<std::string> GetKeys(const std::string&) override {
    std::vector<std::string> keys;
    for (const auto& entry : answer) keys.push_back(entry.first);
    return keys;
  }
  std::shared_ptr<IConfigValueWrapper> GetValue(const std::string& key, const std::string&) override {
    if (onRead) onRead();
    Note("GetValue " + key);
    for (const auto& [name, value] : answer)
      if (name == key) return std::make_shared<SimpleValueWrapper>(value, [](std::string text) { return text; });
    return nullptr;
  }
  void LogExceptionDetails(std::exception_ptr failure) override {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      Note(std::string("details: ") + error.what());
    }
  }

  std::vector<std::string> Calls() const {
    std::lock_guard lock(mutex);
    return calls;
  }

  TaskGate fetch;
  ConfigPairs answer;
  std::exception_ptr fetchThrows;   // FetchAsync throws this instead of returning a task
  std::function<void()> onRead;     // told before each answer is read or activated

 private:
  void Note(std::string call) {
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
  }

  mutable std::mutex mutex;
  std::vector<std::string> calls;
};

}  // namespace configs::testing
