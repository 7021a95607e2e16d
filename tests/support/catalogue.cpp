/*
 * Builds the list on the first call and hands out that same one afterwards.
 */
#include "support/catalogue.h"

#include <algorithm>

#include "asset_catalogue.h"

const std::vector<std::string>& catalogueFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> unique;
        // Entries that share a file add it once, at its first place.
        for (const CatalogueEntry& entry : kAssetCatalogue)
            if (std::find(unique.begin(), unique.end(), entry.file) == unique.end()) unique.emplace_back(entry.file);
        return unique;
    }();
    return files;
}
