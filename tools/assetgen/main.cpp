// assetgen SOURCES OUTPUT: builds every picture and sound of the game from our readable sources
// into OUTPUT/graphic and OUTPUT/sound, plus OUTPUT/contact-sheet.png for reviewing the sprites.
// The same sources always give the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ico_file.h"
#include "ogg_file.h"
#include "palette.h"
#include "pixel_font.h"
#include "png_file.h"
#include "scenes.h"
#include "score.h"
#include "sound_effects.h"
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

// Every sprite the game loads, with the files the generator must therefore have written.
const std::vector<std::string> kSprites = {
    "tirpa",        "akuma1_1",     "akuma1_2",     "akuma2_1",         "akuma2_2",          "akuma3_1",
    "akuma3_2",     "Ghost_1",      "Ghost_2",      "heart_2",          "boss_1",            "boss_2",
    "boss_3",       "tirpa_ya",     "akuma_1_tama", "akuma_2_tama",     "akuma_3_tama",      "ghost_tama",
    "zangeki",      "heart_1",      "kyouka_no_yumiya", "hissatuwaza_parts"};
const std::vector<std::string> kMusic = {"title&happyend", "stage", "boss", "gameover"};
const std::vector<std::string> kEffects = {"tirpa_shot", "shot4", "enemy_damage", "tirpa_damage", "bomb", "heal_item", "powerup_item"};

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
        bytes = encodeOgg(samples, kOggQuality, serialFor(name));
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

    std::printf("pictures:\n");
    std::vector<SheetEntry> sheet;
    for (const std::string& name : kSprites) {
        writePicture(graphic, name, sprites.picture(name));
        sheet.push_back({name, &sprites.picture(name)});
    }
    const Image enemyExplosion = paintExplosionStrip(kit, "bakuhatu");
    const Image archerExplosion = paintExplosionStrip(kit, "tirpa_bakuhatu");
    writePicture(graphic, "bakuhatu", enemyExplosion);
    writePicture(graphic, "tirpa_bakuhatu", archerExplosion);
    sheet.push_back({"bakuhatu", &enemyExplosion});
    sheet.push_back({"tirpa_bakuhatu", &archerExplosion});
    writePicture(graphic, "back", paintBackground(kit));
    writePicture(graphic, "タイトル画面", paintTitle(kit));
    writePicture(graphic, "clear", paintClear(kit));
    writePicture(graphic, "failed", paintFailed(kit));
    writePng(output / "contact-sheet.png", paintContactSheet(kit, sheet));
    // The desktop icon: the archer on a transparent square.
    const Image& archer = sprites.picture("tirpa");
    Image icon(64, 64);
    icon.blit(archer, (64 - archer.width()) / 2, (64 - archer.height()) / 2);
    fs::create_directories(output / "icon");
    writePng(output / "icon" / "tirpa-brumli.png", icon, true);
    writeIcoFromPng(output / "icon" / "tirpa-brumli.ico", output / "icon" / "tirpa-brumli.png", 64);

    std::printf("sounds:\n");
    for (const std::string& name : kMusic) {
        RenderedMusic music = renderScore(sources / "music" / (name + ".txt"));
        writeSound(sound, name, std::move(music.samples), music.level);
    }
    const std::vector<RenderedEffect> effects = renderEffects(sources / "effects.txt");
    for (const std::string& name : kEffects) {
        auto found = std::find_if(effects.begin(), effects.end(), [&](const RenderedEffect& e) { return e.name == name; });
        if (found == effects.end()) throw std::runtime_error("effects.txt has no effect " + name);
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
