#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/di/type_key.h"
#include "engine/resources/resources.h"

namespace wallet {

// The process's icon records: settings records under "Ui/Icons/" named after their class, each
// read by its class's static Read(const nlohmann::json&). Main thread only.
class Icons {
 public:
  // Loads "Ui/Icons/" + T's name. A record that is missing or unreadable is one logged error and
  // leaves the registry as it was; a second record of T takes the place of the first.
  template <class T>
  static void Register(const engine::Resources& resources) {
    Register(typeid(T), resources, "Ui/Icons/" + di::ShortName(di::TypeName<T>()),
             [](const nlohmann::json& json) -> std::shared_ptr<const void> { return std::make_shared<const T>(T::Read(json)); });
  }

  // The registered record of class T; null when there is none.
  template <class T>
  static std::shared_ptr<const T> Get() {
    return std::static_pointer_cast<const T>(Find(typeid(T)));
  }

  // The null icon of the registered DefaultIcons; none without them.
  static std::optional<std::string> NullImage();

  // Forgets every record (for tests, which register their own).
  static void Clear();

 private:
  using Reader = std::shared_ptr<const void> (*)(const nlohmann::json&);
  static void Register(const std::type_info& type, const engine::Resources& resources, const std::string& path,
                       Reader read);
  static std::shared_ptr<const void> Find(const std::type_info& type);
};

}  // namespace wallet
