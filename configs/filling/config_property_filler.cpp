/*
 * Fills one property by handing the applier a callback that parses a text, checks the value and
 * assigns it. The callback throws when the text does not fit, which is how the applier learns of a
 * failure. Standard exceptions that leave the applier become PropertyFillError, the type
 * ConfigTypeFiller handles apart from others.
 */
#include "configs/filling/config_property_filler.h"

#include <exception>
#include <utility>

#include <fmt/core.h>

#include "configs/filling/property_fill_error.h"

namespace configs {

void ConfigPropertyFiller::Fill(const Configurable& obj, const ConfigPropertyInfo& propertyInfo,
                                const std::string& propertyKey, bool useMultiConfig) const {
  try {
    configApplier.ApplyConfigOf(
        propertyKey, [&](const std::string& text) { FillImpl(obj, propertyInfo, propertyKey, text); }, useMultiConfig);
  } catch (const ConfigKeyNotFound& error) {
    throw PropertyFillError("No such key in ConfigFetcher: " + propertyKey + ". The property will be unassigned.",
                            error.what());
  } catch (const std::exception& error) {
    throw PropertyFillError("Failed to fill property with key \"" + propertyKey + "\". The property will be unassigned.",
                            error.what());
  }
}

void ConfigPropertyFiller::FillImpl(const Configurable& obj, const ConfigPropertyInfo& propertyInfo,
                                    const std::string& propertyKey, const std::string& value) const {
  std::any parsed = Parse(propertyInfo, propertyKey, value);
  // Checked inside the callback, so an unusable value, such as a JSON null read into a shared
  // pointer, fails just as a bad parse does.
  if (propertyInfo.attribute().IsRequired)
    if (const std::string problem = propertyInfo.UsabilityProblem(parsed); !problem.empty())
      throw ConfigValueError(fmt::format("Config \"{0}\" gives no usable value: {1}", propertyKey, problem));
  // Assignment comes last: a throw from the parsing or the check leaves the property untouched.
  propertyInfo.Assign(obj, std::move(parsed));
}

std::any JsonConfigPropertyFiller::Parse(const ConfigPropertyInfo& propertyInfo, const std::string& propertyKey,
                                         const std::string& text) const {
  return parser.ParseJson(propertyKey, text, propertyInfo.valueType());
}

}  // namespace configs
