// tirpa-catalogue: prints every file the game loads, one a line, with '/' separators and each file
// once, for scripts that need the whole set (placeholder folders, package checks).
//   tirpa-catalogue           every file
//   tirpa-catalogue --title   the title picture alone: the web page shows it before the game runs
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "asset_catalogue.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--title") == 0) {
        // The entry whose handle is the title screen's, wherever the table puts it.
        Assets assets;
        for (const CatalogueEntry& entry : kAssetCatalogue) {
            if (entry.handle(assets) == &assets.titleScreen) {
                std::printf("%s\n", cataloguePath(entry).c_str());
                return 0;
            }
        }
        std::fprintf(stderr, "tirpa-catalogue: the catalogue holds no title picture\n");
        return 1;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: tirpa-catalogue [--title]\n");
        return 2;
    }
    std::set<std::string> printed;
    for (const CatalogueEntry& entry : kAssetCatalogue) {
        const std::string path = cataloguePath(entry);
        if (printed.insert(path).second) std::printf("%s\n", path.c_str());
    }
    return 0;
}
