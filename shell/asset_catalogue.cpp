/*
 * Derives a short name and a slash-separated path from a catalogue entry's file string.
 */
#include "asset_catalogue.h"

#include <algorithm>
#include <string_view>

std::string catalogueName(const CatalogueEntry& entry) {
    const std::string_view file = entry.file;
    const std::size_t start = file.rfind('\\') + 1;  // npos + 1 is 0: no folder
    const std::size_t dot = file.rfind('.');
    // For "graphic\\tirpa.png" start is 8 and dot is 13, giving five characters; without a dot,
    // npos takes the rest.
    return std::string(file.substr(start, dot == std::string_view::npos ? dot : dot - start));
}

std::string cataloguePath(const CatalogueEntry& entry) {
    std::string path = entry.file;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
