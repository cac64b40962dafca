/*
 * Adapts the remote configuration client to the steps a fetcher drives: fetch, activate, list the
 * keys, then read each value as text. The wrapper and its provider hold only references to the
 * client, so the client must outlive both.
 */
#include "configs/fetching/remote_configs_service.h"

#include <chrono>

#include "engine/log/log.h"
#include "sdk/remote_config/remote_config_client.h"

namespace configs {
namespace {

using engine::Log;

constexpr std::chrono::hours kCacheTime{1};

}  // namespace

engine::Task<void> FirebaseRemoteConfigWrapper::FetchAsync() {
  Log::Info("FBRC FetchAsync called");
  return client.FetchAsync(kCacheTime);
}

bool FirebaseRemoteConfigWrapper::ApplyFetched() {
  Log::Info("FBRC ApplyFetched called");
  return client.ActivateFetched();
}

std::vector<std::string> FirebaseRemoteConfigWrapper::GetKeys(const std::string& configNamespace) {
  std::vector<std::string> keys = client.GetKeysByPrefix(configNamespace);
  std::string listed;
  for (std::size_t i = 0; i < keys.size(); ++i) listed += (i == 0 ? "" : ", ") + keys[i];
  Log::Info("<color=red>Keys from FBRC:</color> " + listed);
  return keys;
}

std::shared_ptr<IConfigValueWrapper> FirebaseRemoteConfigWrapper::GetValue(const std::string& key,
                                                                           const std::string&) {
  // The token is expanded here, once per value object: a raw text of "a<NEWLINE>b" is read as
  // "a\r\nb". The namespace argument plays no part in the lookup.
  return std::make_shared<ConfigValueWrapper>(client.GetValue(key), ExpandNewlineTokens);
}

// Rethrowing is the way to get back the concrete type behind the pointer, so `failure` must not be
// null. A client error also gets its code logged.
void FirebaseRemoteConfigWrapper::LogExceptionDetails(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const sdk::RemoteConfigError& error) {
    Log::Error("Firebase remote configs error code {0}. See next error for exception details.", error.code());
    Log::Exception(error);
  } catch (...) {
    Log::Exception(failure);
  }
}

std::unique_ptr<IConfigServiceWrapper> FirebaseConfigsServiceProvider::CreateWrapper() {
  return std::make_unique<FirebaseRemoteConfigWrapper>(client);
}

}  // namespace configs
