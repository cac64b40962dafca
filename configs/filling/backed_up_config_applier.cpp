/*
 * Tries one provider for a key and falls back to another. Reading the text and running the action
 * count as one attempt, so a text the action rejects also leads to the second provider. The action
 * can therefore run twice, and must cope with whatever its failed first run left behind.
 */
#include "configs/filling/backed_up_config_applier.h"

#include <exception>
#include <stdexcept>

#include "engine/log/log.h"

namespace configs {
namespace {

void Apply(IConfigProvider* provider, const char* which, const std::string& key,
           const std::function<void(const std::string&)>& action, bool useMultiConfig) {
  // A missing primary throws inside the first try block, so it is logged and the secondary still
  // gets its turn.
  if (!provider) throw std::logic_error(std::string("BackedUpConfigApplier has no ") + which + " provider");
  action(useMultiConfig ? provider->GetMultiConfigOf(key) : provider->GetConfigOf(key));
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void BackedUpConfigApplier::ApplyConfigOf(const std::string& key, const std::function<void(const std::string&)>& action,
                                          bool useMultiConfig) const {
  try {
    Apply(Primary, "primary", key, action, useMultiConfig);
    return;
  } catch (const std::exception& error) {
    engine::Log::Error("Exception while applying primary config values for key {0}, mc: {1}:\r\n{2}", key,
                       TrueFalse(useMultiConfig), error.what());
  }
  try {
    Apply(Secondary, "secondary", key, action, useMultiConfig);
  } catch (const std::exception& error) {
    engine::Log::Error("Exception while applying secondary (!!!) config values for key {0}, mc: {1}:\r\n{2}", key,
                       TrueFalse(useMultiConfig), error.what());
    // The caller learns of a failure only when both attempts failed, and receives the secondary's
    // exception; the primary's is only in the log.
    throw;
  }
}

}  // namespace configs
