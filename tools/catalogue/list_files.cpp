// tirpa-catalogue: prints every file the game loads, one a line, with '/' separators and each file
// once, for scripts that need the whole set (placeholder folders, package checks).
#include <cstdio>
#include <set>
#include <string>

#include "asset_catalogue.h"

int main() {
    std::set<std::string> printed;
    for (const CatalogueEntry& entry : kAssetCatalogue) {
        const std::string path = cataloguePath(entry);
        if (printed.insert(path).second) std::printf("%s\n", path.c_str());
    }
    return 0;
}
