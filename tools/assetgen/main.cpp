// assetgen SOURCES OUTPUT: builds every picture and sound of the game's asset catalogue from our
// readable sources into OUTPUT/graphic and OUTPUT/sound, plus OUTPUT/contact-sheet.png for reviewing the sprites.
// The same sources always give the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "asset_catalogue.h"
#include "effect_renderer.h"
#include "ico_file.h"
#include "icons.h"
#include "ogg_file.h"
#include "palette.h"
#include "pixel_font.h"
#include "png_file.h"
#include "scenes.h"
#include "score.h"
#include "sprite_book.h"
#include "synth.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Vorbis quality: low enough that the whole set decodes quickly at start-up, high enough that
// square waves stay clean.
constexpr float kOggQuality = 0.2f;
// Mastered peaks stay below this; the encoded file is checked against kPeakCeilingDb.
constexpr double kPeakLimitDb = -2.0;
constexpr double kPeakCeilingDb = -1.2;
constexpr int kEncodeAttempts = 4;

// The pictures painted by code rather than drawn as sprites.
const std::map<std::string, Image (*)(const ArtKit&)> kPaintedPictures = {
    {"back", paintBackground}, {"タイトル画面", paintTitle}, {"clear", paintClear}, {"failed", paintFailed}};

std::uint32_t serialFor(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a: a fixed serial number per file
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void writePicture(const fs::path& dir, const std::string& name, const Image& image) {
    writePng(dir / (name + ".png"), image);
    std::printf("  graphic/%s.png  %d x %d  %ju bytes\n", name.c_str(), image.width(), image.height(),
                static_cast<std::uintmax_t>(fs::file_size(dir / (name + ".png"))));
}

void writeSound(const fs::path& dir, const std::string& name, std::vector<float> samples, double level) {
    master(samples, level, kPeakLimitDb);
    std::string bytes;
    double peak = 0;
    for (int attempt = 0; attempt < kEncodeAttempts; ++attempt) {
        bytes = encodeOgg(samples, kSampleRate, kOggQuality, serialFor(name));
        peak = peakDb(decodeOgg(bytes));
        if (peak < kPeakCeilingDb) break;
        // The encoder's ringing overshot the ceiling: bring the whole sound down by the excess.
        const float gain = static_cast<float>(std::pow(10.0, (kPeakCeilingDb - 0.3 - peak) / 20.0));
        for (float& s : samples) s *= gain;
    }
    if (peak >= kPeakCeilingDb) throw std::runtime_error(name + ": peak stays above the ceiling");
    writeBytes(dir / (name + ".ogg"), bytes);
    std::printf("  sound/%s.ogg  %.3f s  peak %.1f dBFS  rms %.1f dBFS  %zu bytes\n", name.c_str(),
                static_cast<double>(samples.size()) / kSampleRate, peak, rmsDb(samples), bytes.size());
}

std::vector<fs::path> sortedFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

void run(const fs::path& sources, const fs::path& output) {
    const fs::path graphic = output / "graphic", sound = output / "sound";
    fs::create_directories(graphic);
    fs::create_directories(sound);

    const Palette palette(sources / "palette.txt");
    const PixelFont font(sources / "font.txt");
    SpriteBook sprites(palette);
    for (const fs::path& file : sortedFiles(sources / "sprites")) sprites.read(file);
    const ArtKit kit{palette, sprites, font, sources / "scenes.txt", sources / "explosions.txt"};

    // Every picture and sound the game's catalogue names, each once, painted or rendered from the
    // source that has its name: a catalogue file without a source stops the build.
    std::printf("pictures:\n");
    std::vector<SheetEntry> sheet;
    std::vector<Image> strips;
    strips.reserve(kAssetCatalogue.size());
    std::set<std::string> written;
    for (const CatalogueEntry& entry : kAssetCatalogue) {
        const std::string name = catalogueName(entry);
        if (entry.kind == AssetKind::Sound || !written.insert(name).second) continue;
        if (entry.kind == AssetKind::Strip) {
            const Image& strip = strips.emplace_back(paintExplosionStrip(kit, name));
            const StripCut& cut = entry.cut;
            if (strip.width() != cut.across * cut.cellWidth || strip.height() != cut.down * cut.cellHeight)
                throw std::runtime_error(name + ": the strip's size does not fit its cells");
            writePicture(graphic, name, strip);
            sheet.push_back({name, &strip});
        } else if (const auto painter = kPaintedPictures.find(name); painter != kPaintedPictures.end()) {
            writePicture(graphic, name, painter->second(kit));
        } else {
            writePicture(graphic, name, sprites.picture(name));
            sheet.push_back({name, &sprites.picture(name)});
        }
    }
    writePng(output / "contact-sheet.png", paintContactSheet(kit, sheet));
    // The desktop icons, one folder per size as the icon theme has them.
    for (const Icon& icon : paintIcons(sprites.picture("tirpa"))) {
        const fs::path dir = output / "icon" / (std::to_string(icon.size) + "x" + std::to_string(icon.size));
        fs::create_directories(dir);
        writePng(dir / "tirpa-brumli.png", icon.picture, true);
    }
    // The web app's icons, as palette PNGs: every first visit of the page downloads them. The
    // maskable one stands on the app's background colour, black as its manifest has it.
    for (const Icon& icon : paintWebIcons(sprites.picture("tirpa"), Rgb{0, 0, 0})) {
        const fs::path dir = output / "icon" / (std::to_string(icon.size) + "x" + std::to_string(icon.size));
        fs::create_directories(dir);
        writeIndexedPng(dir / (icon.maskable ? "tirpa-brumli-maskable.png" : "tirpa-brumli.png"), icon.picture,
                        !icon.maskable);
    }
    // Windows takes the 64-pixel icon as an .ico beside them.
    writeIcoFromPng(output / "icon" / "tirpa-brumli.ico", output / "icon" / "64x64" / "tirpa-brumli.png", 64);

    std::printf("sounds:\n");
    const std::vector<RenderedEffect> effects = renderEffects(sources / "effects.txt");
    for (const CatalogueEntry& entry : kAssetCatalogue) {
        if (entry.kind != AssetKind::Sound) continue;
        const std::string name = catalogueName(entry);
        // A piece of music has a score of its own; everything else is an effect.
        const fs::path score = sources / "music" / (name + ".txt");
        if (fs::exists(score)) {
            RenderedMusic music = renderScore(score);
            writeSound(sound, name, std::move(music.samples), music.level);
            continue;
        }
        auto found = std::find_if(effects.begin(), effects.end(), [&](const RenderedEffect& e) { return e.name == name; });
        if (found == effects.end()) throw std::runtime_error("neither music/" + name + ".txt nor effects.txt has " + name);
        writeSound(sound, name, found->samples, found->level);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        run(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
