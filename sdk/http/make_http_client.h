#pragma once

#include <memory>

#include "sdk/http/http_client.h"

namespace engine {
class MainThreadQueue;
class ThreadPool;
}  // namespace engine

namespace sdk {

// The build's HTTP client: libcurl's, driving its transfers in jobs on `pool` (which must outlive
// it), or in a web build the browser's fetch (the pool unused). Completions are posted to
// `mainThread`, which must outlive the client. Made on the main thread.
std::unique_ptr<HttpClient> MakeHttpClient(engine::ThreadPool& pool, engine::MainThreadQueue& mainThread);

}  // namespace sdk
