// Whether this build runs in a web page, and whether that page has threads (one built with
// shared memory, served cross-origin isolated). What a page cannot do is decided from these.
#pragma once

namespace sdl_layer {

#if defined(__EMSCRIPTEN__)
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace sdl_layer
