#pragma once

#include <optional>
#include <string>

#include "core/di/injectable.h"
#include "core/di/type_key.h"
#include "engine/log/log.h"
#include "engine/resources/records.h"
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

}  // namespace core
