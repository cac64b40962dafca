#pragma once

#include <optional>
#include <string>

#include "core/di/injectable.h"
#include "core/di/type_key.h"
#include "engine/log/log.h"
#include "engine/resources/records.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/resources.h"

namespace core {

// A settings service whose data is the record "Settings/" + T's name among the built-in resources
// (resources/Settings/<T>.json), loaded when the service is made.
template <class T>
class InspectorSettings : public di::Injectable {
 public:
  const std::optional<T>& Data() const { return data; }

  void PostConstruct() override {
    const std::string path = "Settings/" + di::ShortName(di::TypeName<T>());
    data = engine::LoadRecord<T>(*resources, path);
    if (!data) {
      engine::Log::Error("Error while loading settings from path " + path);
      return;
    }
    OnLoaded();
  }

 protected:
  virtual void OnLoaded() {}

 private:
  di::Inject<engine::Resources> resources{this};
  std::optional<T> data;
};

// An InspectorSettings whose malformed record is logged, once, where the service is made, and
// leaves no data, as a missing one does: for records that many objects ask for, each of which
// would otherwise meet, and report, the same error.
template <class T>
class LoggedInspectorSettings : public InspectorSettings<T> {
 public:
  void PostConstruct() override {
    try {
      InspectorSettings<T>::PostConstruct();
    } catch (const engine::ResourceError& error) {
      engine::Log::Error(std::string(error.what()));
    }
  }
};

}  // namespace core
