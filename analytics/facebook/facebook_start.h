#pragma once

#include <memory>

#include "analytics/facebook/facebook_id_received.h"
#include "engine/loop/task.h"
#include "sdk/analytics/facebook_app_events.h"

namespace analytics {

// Starts the Facebook service: when it is already initialised with a logged-in user, only tells
// that user's id; otherwise initialises it, then activates the app and tells the id of a
// logged-in user. Finishes with whether the service is initialised (false also after a failure,
// which is logged). Past its first wait it goes on only from the client's own callback, so it
// holds the client by reference: holding it too would keep a client that never answers, and
// its callback, and this task, alive for ever. A client that drops its callback, or goes, ends
// the task unfinished.
engine::Task<bool> StartFacebook(sdk::IFacebookAppEvents& facebook, std::shared_ptr<FacebookIdReceived> idReceived);

}  // namespace analytics
