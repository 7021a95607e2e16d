/*
 * Fills the asset record by walking the catalogue twice: the first pass loads each file by its
 * kind, the second sets the volume of each sound. An entry's handle function says where its result
 * is stored. The result font is created last and is not part of the catalogue.
 */
#include "assets.h"

#include "asset_catalogue.h"
#include "platform.h"

namespace {

constexpr int kResultFontSize = 48;
constexpr int kPlatformDefault = -1;

}  // namespace

void loadAssets(Assets& assets) {
    for (const CatalogueEntry& entry : kAssetCatalogue) {
        std::int32_t* handle = entry.handle(assets);
        switch (entry.kind) {
            case AssetKind::Image: *handle = LoadImage(entry.file, 0); break;
            case AssetKind::Strip: {
                const StripCut& c = entry.cut;
                // The loader receives the first handle's address, so the array behind it needs
                // room for c.cells handles.
                LoadImageStrip(entry.file, c.cells, c.across, c.down, c.cellWidth, c.cellHeight, handle, 0);
                break;
            }
            case AssetKind::Sound: *handle = LoadSound(entry.file, entry.buffers, kPlatformDefault); break;
        }
    }
    // Volumes once every sound is loaded, in catalogue order.
    for (const CatalogueEntry& entry : kAssetCatalogue)
        if (entry.kind == AssetKind::Sound) SetSoundVolume(entry.volume, *entry.handle(assets));

    assets.resultFont = CreateFontToHandle(/*face=*/nullptr, /*size=*/kResultFontSize, /*thickness=*/kPlatformDefault,
                                           /*fontType=*/kPlatformDefault, /*charset=*/kPlatformDefault,
                                           /*edgeSize=*/kPlatformDefault, /*italic=*/0, /*index=*/kPlatformDefault,
                                           /*id=*/kPlatformDefault);
}
