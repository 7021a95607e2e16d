#include "platform/sdl/display_probe.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <initializer_list>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(_WIN32)
#include <dlfcn.h>
#endif

namespace sdl_layer {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

bool displayNamed() { return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"); }

bool displayLacksDirectRendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(_WIN32)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // SDL loaded Xlib itself; this only looks it up again.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr) return false;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    const auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
    bool direct = query == nullptr;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        direct = direct || query(info.info.x11.display, extension, &opcode, &event, &error) != 0;
    }
    dlclose(xlib);
    return !direct;
#else
    (void)window;
    return false;
#endif
}

// The player sizes the window; the surface is letterboxed into it at the screen's own pixels.
Uint32 windowStyle() { return SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI; }

}  // namespace sdl_layer
