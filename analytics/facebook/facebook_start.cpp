#include "analytics/facebook/facebook_start.h"

#include "engine/log/log.h"
#include "engine/loop/completion_source.h"

namespace analytics {
namespace {

void TellUserId(const sdk::IFacebookAppEvents& facebook, FacebookIdReceived& idReceived) {
  if (const auto token = facebook.CurrentAccessToken()) idReceived.Dispatch(token->userId);
}

// Finishes with whether initialisation succeeded. Only the callback holds the source, so a
// client that drops it uncalled ends the waiting task instead of keeping it forever.
engine::Task<bool> Initialise(sdk::IFacebookAppEvents& facebook) {
  engine::CompletionSource<bool> ended;
  auto task = ended.GetTask();
  // The client never calls back once it has gone, so the plain reference is safe.
  facebook.Init([&facebook, ended] { ended.TrySetResult(facebook.IsInitialized()); });
  return task;
}

}  // namespace

engine::Task<bool> StartFacebook(sdk::IFacebookAppEvents& facebook, std::shared_ptr<FacebookIdReceived> idReceived) {
  try {
    if (facebook.IsInitialized() && facebook.CurrentAccessToken()) {
      TellUserId(facebook, *idReceived);
      co_return true;
    }
    const bool initialised = co_await Initialise(facebook);
    if (initialised) {
      facebook.ActivateApp();
      TellUserId(facebook, *idReceived);
    }
    co_return initialised;
  } catch (const std::exception& error) {
    engine::Log::Exception(error);
  }
  co_return false;
}

}  // namespace analytics
