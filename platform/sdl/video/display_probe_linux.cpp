// The X11 direct-rendering probe and Mesa's environment, on Linux and other Unix systems.
#include "display_probe.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <initializer_list>

#include <cstdlib>

#if defined(SDL_VIDEO_DRIVER_X11)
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

void prepareGraphicsDrivers() {
    // The game writes no file: Mesa's OpenGL drivers would otherwise keep a shader cache in the
    // player's home. A player's own setting of these wins.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    setenv("MESA_GLSL_CACHE_DISABLE", "true", 0);
}

// An X server without direct rendering (neither DRI2, DRI3 nor NVIDIA's GLX), such as a virtual
// one, can only offer a GL that draws on the CPU. Asking it first costs a quarter of a second and
// tens of megabytes for loading that GL, so such a server goes straight to the software renderer.
bool acceleratedRendererWorthTrying(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // SDL loaded Xlib itself; this only looks it up again.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr) return true;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    const auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
    bool direct = query == nullptr;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        direct = direct || query(info.info.x11.display, extension, &opcode, &event, &error) != 0;
    }
    dlclose(xlib);
    return direct;
#else
    (void)window;
    return true;
#endif
}

}  // namespace sdl_layer
