#include "program_folder.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace sdl_layer {

void enterProgramFolder() {
    char* base = SDL_GetBasePath();  // UTF-8, the folder of the .exe
    if (base == nullptr) return;
    std::error_code ignored;  // the working folder stays as it was
    std::filesystem::current_path(std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(base))),
                                  ignored);
    SDL_free(base);
}

}  // namespace sdl_layer
