#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "configs/filling/config_post_processor.h"

namespace configs {

class ConfigValueType;
class Configurable;

// What a config property declares about itself.
struct ConfigPropertyAttribute {
  std::string Key{};  // the config key; empty: the property's own name
  int Priority = 1;  // post-processing runs from the highest priority to the lowest
  PostProcessorKind PostProcessor = PostProcessorKind::Of<EmptyPostProcessor>();
  bool IsMultiConfig = false;  // the value joins every key that begins with Key
  // The game cannot run without it: a value that gives nothing usable (configs/filling/config_usability.h)
  // is a failed read of its provider, and no usable value at all stops the start.
  bool IsRequired = false;
};

// One config property of a configuration class: its name, its attribute, and for a property whose
// value is JSON text (the ConfigJsonPropertyAttribute kind, the only kind that can be filled) the
// type its text is read into and how a read value is assigned. Made with ConfigJsonProperty or
// ConfigProperty (configs/filling/config_property.h).
class ConfigPropertyInfo {
 public:
  using Assignment = std::function<void(const Configurable& object, std::any value)>;
  using Usability = std::string (*)(const std::any& value);
  struct JsonValue {
    const ConfigValueType* type;
    Assignment assign;
    Usability problem;  // why a read value is not usable; empty when it is
  };

  ConfigPropertyInfo(std::string name, ConfigPropertyAttribute attribute, std::optional<JsonValue> json);

  const std::string& name() const { return propertyName; }
  const ConfigPropertyAttribute& attribute() const { return declared; }
  // The attribute's key, or the property's name when the key is empty.
  const std::string& key() const { return declared.Key.empty() ? propertyName : declared.Key; }
  bool isJson() const { return json.has_value(); }

  // The type the property's JSON text is read into; std::logic_error for a property that is not JSON.
  const ConfigValueType& valueType() const;
  // Assigns a value read as valueType() to the property of `object`.
  void Assign(const Configurable& object, std::any value) const;
  // Why a value read as valueType() gives nothing the game can run with; empty when it does.
  std::string UsabilityProblem(const std::any& value) const;

 private:
  const JsonValue& JsonOrThrow() const;

  std::string propertyName;
  ConfigPropertyAttribute declared;
  std::optional<JsonValue> json;
};

}  // namespace configs
