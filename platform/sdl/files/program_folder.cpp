/*
 * Turns SDL's base path into a filesystem path and can make it the working folder, where relative
 * paths then resolve.
 */
#include "program_folder.h"

#include <SDL.h>

#include <string>
#include <system_error>

namespace sdl_layer {

std::filesystem::path programFolder() {
    char* base = SDL_GetBasePath();  // UTF-8, ends in a separator
    if (base == nullptr) return {};
    const std::string text(base);
    SDL_free(base);
    // Through u8string the bytes are read as UTF-8; a plain string would be read in the system's
    // narrow encoding.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

void enterProgramFolder() {
    const std::filesystem::path folder = programFolder();
    if (folder.empty()) return;
    std::error_code ignored;
    std::filesystem::current_path(folder, ignored);
}

}  // namespace sdl_layer
