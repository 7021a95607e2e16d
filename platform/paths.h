// The game names its files with '\' separators relative to the working directory; this turns such
// a name into one the host's file functions take.
#pragma once

#include <string>

std::string nativePath(const char* gamePath);
