// The generator itself: the same sources give the same bytes, and its readers turn mistakes in a
// source into an error that names the file and line instead of a wrong picture or tune.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "decoded_files.h"
#include "palette.h"
#include "score.h"
#include "effect_renderer.h"
#include "sprite_book.h"
#include "synth.h"
#include "text_source.h"

namespace fs = std::filesystem;

namespace {

// Runs the asset generator as a program of its own and also calls its readers and renderers
// directly, with the files they need in a temporary folder. The first test compares a fresh run
// byte for byte with the build folder; the others write short source texts and check the error,
// the pixels or the number of samples that come back. ScratchFolder owns the folder on disk and
// deletes it at the end of its scope, so files must be read while it lives.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Two random numbers in the name keep tests that run side by side out of each other's files.
// Copying is ruled out because the first copy destroyed would delete the folder under the other.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device device;
        dir_ = fs::temp_directory_path() / ("tb-assetgen-" + std::to_string(device()) + std::to_string(device()));
        fs::create_directories(dir_);
    }
    ~ScratchFolder() {
        // The overload with an error code does not throw when deleting fails; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    fs::path write(const std::string& name, const std::string& text) const {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is returned. An existing file of that name is replaced.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

TEST(Generator, SameSourcesGiveTheSameBytes) {
    const ScratchFolder out;
    const std::string command = "\"" + generator().string() + "\" \"" + assetSources().string() + "\" \"" + out.dir().string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int compared = 0;
    for (const char* folder : {"graphic", "sound"})
        for (const auto& entry : fs::directory_iterator(out.dir() / folder)) {
            const fs::path built = buildDir() / folder / entry.path().filename();
            ASSERT_TRUE(fs::exists(built)) << built;
            // Compared inside EXPECT_TRUE, because EXPECT_EQ would print the bytes of both files
            // when they differ.
            EXPECT_TRUE(contents(entry.path()) == contents(built)) << entry.path().filename() << " differs between runs";
            ++compared;
        }
    EXPECT_TRUE(contents(out.dir() / "contact-sheet.png") == contents(buildDir() / "contact-sheet.png"));
    // The loop sees only what the new run wrote, so a file it failed to write shows up in this
    // count alone.
    EXPECT_EQ(compared, 28 + 11) << "every picture and sound of the game";
}

const char* kPalette = "K #1b1420 ink\nR #b5303a red\n";

struct BadSource {
    const char* what;
    const char* file;
    const char* text;
    const char* message;  // part of the expected error, with the line number
};

// Picks the reader by file name, and any name but the first three goes to the score reader.
// Results are dropped, since only the exception matters. Sprites get a good palette first, so that
// the error comes from the sprite source.
void readSource(const ScratchFolder& folder, const BadSource& c) {
    const fs::path file = folder.write(c.file, c.text);
    const std::string name = c.file;
    if (name == "palette.txt") {
        // The braces matter: with round brackets this would declare a new variable called file
        // instead of reading the palette.
        assetgen::Palette{file};
    } else if (name == "sprites.txt") {
        const assetgen::Palette palette(folder.write("palette.txt", kPalette));
        assetgen::SpriteBook(palette).read(file);
    } else if (name == "effects.txt") {
        assetgen::renderEffects(file);
    } else {
        assetgen::renderScore(file);
    }
}

TEST(Generator, SourceMistakesNameTheirLine) {
    // Lines count from 1. In the drifting voices c2 and c4 are a half and a quarter note, 192 + 96
    // = 288 ticks, while the lead's four quarters fill 384; c7 fails because 384 does not divide
    // by 7.
    const BadSource cases[] = {
        {"a colour that would read as see-through", "palette.txt", "K #1b1420 ink\nG #00f010 green\n", "palette.txt:2: too close"},
        {"a map key missing from the palette", "sprites.txt", "picture a 4 4\n  map 0 0\n    KRQ\n  end\nend\n",
         "sprites.txt:3: no palette key 'Q'"},
        {"a part used before it exists", "sprites.txt", "picture a 4 4\n  use wing 0 0\nend\n", "sprites.txt:2: no part wing"},
        {"voices of a pattern that drift apart", "score.txt",
         "tempo 120\ninstrument lead\ninstrument bass\npattern a\n  lead c4 d4 e4 f4\n  bass c2 c4\nend\nsong a\n",
         "score.txt:6: voice 'bass' lasts 288 ticks"},
        {"a note length that is not a division of the bar", "score.txt",
         "tempo 120\ninstrument lead\npattern a\n  lead c7\nend\nsong a\n", "score.txt:4: note length"},
        {"a song naming a pattern never written", "score.txt", "tempo 120\ninstrument lead\nsong verse\n", "score.txt:3: no pattern verse"},
        {"an instrument setting misspelt", "effects.txt", "effect zap\n  tone 0 0.1 440 wave pulse dutty 0.5\nend\n",
         "effects.txt:2: unknown instrument setting 'dutty'"},
    };
    // One folder serves all cases, each overwriting the sources it needs; the sprite cases thereby
    // replace the bad palette of the first case.
    const ScratchFolder folder;
    for (const BadSource& c : cases) {
        try {
            readSource(folder, c);
            // Reached only when the reader threw nothing. An exception of another type is not
            // caught here and fails the test without trying the remaining cases.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const assetgen::SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(Generator, SpriteMapsAndOutlinesLandOnTheirPixels) {
    const ScratchFolder folder;
    const assetgen::Palette palette(folder.write("palette.txt", kPalette));
    assetgen::SpriteBook book(palette);
    // The map's top left is (2, 1), so "R.R" paints x 2 and 4 in row 1 and ",R" paints x 3 in row
    // 2. The outline then inks clear pixels that share a side with red.
    book.read(folder.write("sprites.txt", "picture a 6 5\n  map 2 1\n    R.R\n    ,R\n  end\n  outline K\nend\n"));
    const assetgen::Image& a = book.picture("a");
    const assetgen::Rgb red = palette.colour("red"), ink = palette.colour("ink");
    EXPECT_TRUE(a.at(2, 1) == red);
    EXPECT_TRUE(a.at(4, 1) == red);
    EXPECT_TRUE(a.at(3, 2) == red);
    EXPECT_TRUE(a.at(3, 1) == ink) << "the gap between two red pixels is outlined";
    EXPECT_TRUE(a.at(2, 2) == ink) << "',' clears, then the outline fills what touches red";
    EXPECT_TRUE(a.at(2, 0) == ink);
    EXPECT_TRUE(a.at(1, 1) == ink);
    EXPECT_TRUE(a.at(1, 0) == assetgen::kKey) << "diagonal neighbours stay clear in a square outline";
    EXPECT_TRUE(a.at(0, 4) == assetgen::kKey);
}

// A piece lasts exactly its patterns, so that a loop keeps the beat, plus any ring-out tail.
TEST(Generator, ScoreLengthIsItsBarsAndTail) {
    const ScratchFolder folder;
    struct Case {
        const char* score;
        std::size_t samples;
    };
    // At 44100 samples a second and tempo 120 a quarter lasts 0.5 s, 22050 samples, and a bar
    // 88200. The release in the first case adds nothing, while the tail in the second adds its 0.5
    // s. At tempo 90 a quarter is 29400 samples, and sixteen steps make four of them: 117600.
    const Case cases[] = {
        {"tempo 120\ninstrument lead release 0.5\npattern a\n  lead l4 c d e f\nend\nsong a a\n", 2 * 88200},
        {"tempo 120\ntail 0.5\ninstrument lead\npattern a\n  lead c2 r8 c8&c4\nend\nsong a\n", 88200 + 22050},
        {"tempo 90\ninstrument kick wave sine pitch 50\npattern a\n  hit kick x...x...x...x...\nend\nsong a\n", 117600},
    };
    for (const Case& c : cases) EXPECT_EQ(assetgen::renderScore(folder.write("score.txt", c.score)).samples.size(), c.samples) << c.score;
}

}  // namespace
