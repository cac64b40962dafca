#pragma once

// The coroutine library's names, for every standard library the game builds with: C++20's
// <coroutine>, or older libc++'s <experimental/coroutine> (the browser toolchain's), which holds
// the same names in std::experimental. Using-declarations in a namespace of our own, not alias
// templates and not names added to std (which is undefined behaviour): each name is the library's
// own entity, so a coroutine_handle<Promise> here is the very type the compiler passes to
// await_suspend, in either mode.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::detail {
namespace coroutine_library = std;
}
#else
#include <experimental/coroutine>
namespace engine::detail {
namespace coroutine_library = std::experimental;
}
#endif

namespace engine::coro {
using detail::coroutine_library::coroutine_handle;
using detail::coroutine_library::noop_coroutine;
using detail::coroutine_library::suspend_always;
using detail::coroutine_library::suspend_never;
}  // namespace engine::coro
