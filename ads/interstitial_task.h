#pragma once

#include <memory>
#include <string>

#include "core/di/signal.h"

namespace ads {

class InterstitialTaskData;

// A rule that may ask for an interstitial: its subclasses watch the game and call TryShowAd.
class InterstitialTask {
 public:
  virtual ~InterstitialTask() = default;

  di::Signal<std::string>& ShowAd() { return showAd; }  // the placement asked for
  std::string Id;
  std::shared_ptr<InterstitialTaskData> TaskData;

  // Starts and stops watching; the base watches nothing.
  virtual void Subscribe() {}
  virtual void UnSubscribe() {}

 protected:
  void TryShowAd(const std::string& placement) { showAd.Dispatch(placement); }

 private:
  di::Signal<std::string> showAd;
};

// A task that reads its data as TData: cast once, on first use, and kept.
template <class TData>
class InterstitialTaskOf : public InterstitialTask {
 public:
  // Null when the data is missing or of another class.
  const std::shared_ptr<TData>& Data() {
    if (!data) data = std::dynamic_pointer_cast<TData>(TaskData);
    return data;
  }

 private:
  std::shared_ptr<TData> data;
};

// The settings of a task, which make the task they describe.
class InterstitialTaskData : public std::enable_shared_from_this<InterstitialTaskData> {
 public:
  virtual ~InterstitialTaskData() = default;
  virtual std::shared_ptr<InterstitialTask> GenerateTask() = 0;
};

// Data that makes a fresh TTask holding this data. Made with std::make_shared.
template <class TTask>
class InterstitialTaskDataOf : public InterstitialTaskData {
 public:
  std::shared_ptr<InterstitialTask> GenerateTask() override {
    auto task = std::make_shared<TTask>();
    task->TaskData = shared_from_this();
    return task;
  }
};

}  // namespace ads
