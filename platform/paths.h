// The game names its files with '\' separators relative to the working directory; this turns such
// a name into one the host's file functions take.
#pragma once

#include <filesystem>
#include <string>

std::string nativePath(const char* gamePath);

// The same as a file system path. The game's names are UTF-8 (the title picture's is Japanese)
// whatever the system's code page.
std::filesystem::path nativeFilePath(const char* gamePath);
