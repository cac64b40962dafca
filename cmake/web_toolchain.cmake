# The browser build: WebAssembly through Debian's emscripten, the libraries from the prefix that
# scripts/web_libs builds (VQ_WEB_PREFIX). Inside the tree, `if(EMSCRIPTEN)` is the one switch.
#   cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/web_toolchain.cmake -DVQ_WEB_PREFIX=...
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(VQ_WEB_PREFIX "" CACHE PATH "Libraries of the browser build (the last line scripts/web_libs prints)")
# CMake reads this file again for its compile checks: they get the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VQ_WEB_PREFIX)
if(NOT VQ_WEB_PREFIX OR NOT EXISTS "${VQ_WEB_PREFIX}/stamps")
  message(FATAL_ERROR "VQ_WEB_PREFIX must name the prefix scripts/web_libs built (now '${VQ_WEB_PREFIX}')")
endif()

# Packages, headers and libraries come from the prefix, then emscripten's own sysroot (whose SDL2
# package would fetch a port), never /usr.
list(PREPEND CMAKE_FIND_ROOT_PATH "${VQ_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${VQ_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${VQ_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The game catches exceptions of its own and of nlohmann json (bad records are logged, not fatal);
# emscripten compiles catching out unless asked. The engine's coroutines hand control from one to
# the next (an await_suspend returning the handle to resume), which clang compiles to a tail call:
# WebAssembly's tail calls (every current browser has them) keep that from growing the stack.
# CMake passes these to the link of every C++ program too, where -fexceptions is needed as well.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -mtail-call")

# No GoogleTest or Google Benchmark for the browser: the suites run natively.
set(VQ_BUILD_TESTS OFF CACHE BOOL "Build the GoogleTest suites" FORCE)
set(VQ_BUILD_BENCH OFF CACHE BOOL "Build the Google Benchmark programs" FORCE)
