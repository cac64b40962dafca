#pragma once

#include <memory>

#include "analytics/facebook/facebook_id_received.h"
#include "engine/loop/task.h"
#include "sdk/analytics/facebook_app_events.h"

namespace analytics {

// Starts the Facebook service: when it is already initialised with a logged-in user, only tells
// that user's id; otherwise initialises it, then activates the app and tells the id of a
// logged-in user. Finishes with whether the service is initialised (false also after a failure,
// which is logged). Holds both until then; a client that drops its callback ends it unfinished.
engine::Task<bool> StartFacebook(std::shared_ptr<sdk::IFacebookAppEvents> facebook,
                                 std::shared_ptr<FacebookIdReceived> idReceived);

}  // namespace analytics
