#pragma once

#include "engine/loop/task.h"
#include "sdk/http/http_client.h"

namespace sdk {

// `client.Get(request)` as a Task, for the game's asynchronous methods: it finishes on the main
// thread with the result. When the client goes first the task is destroyed unfinished, and so is
// whatever awaits it. Fails with std::invalid_argument where Get would throw it.
engine::Task<HttpResult> GetAsync(HttpClient& client, HttpRequest request);

}  // namespace sdk
