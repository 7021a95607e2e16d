/*
 * Turns the game's backslash names into host paths: nativePath swaps separators, nativeFilePath
 * passes the bytes on as UTF-8.
 */
#include "paths.h"

std::string nativePath(const char* gamePath) {
    std::string path = gamePath ? gamePath : "";
#if !defined(_WIN32)
    for (char& c : path)
        if (c == '\\') c = '/';
#endif
    return path;
}

std::filesystem::path nativeFilePath(const char* gamePath) {
    const std::string path = nativePath(gamePath);
    return std::u8string(path.begin(), path.end());
}
