#pragma once

namespace core {

// A small integer naming the calling thread, for logs and main-thread checks: 1 for the first
// thread that asks, then 2, 3, ...; never reused, never 0. Thread-safe.
int ManagedThreadId();

}  // namespace core
