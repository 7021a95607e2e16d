// The real game against faults of its files and its machine: damaged pictures and sounds, a lost
// focus, no Japanese font, and a check that it writes nothing.
// gtest comes before Xlib, whose macros (None, Bool) would break it.
#include "real_game.h"
#include "checks/png_check.h"
#include "support/catalogue.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Catalogue names use backslashes as folder separators; turned into slashes they can be joined
// onto a folder path, so "graphic\back.png" becomes "graphic/back.png".
std::string native(const std::string& gameName) {
    std::string s = gameName;
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

// A file that cannot be opened gives an empty string, not an error.
std::string readAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The stream is a temporary, so the bytes are flushed and the file closed before the function
// returns. Empty bytes still leave a file, of length zero.
void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// VmHWM is the largest resident size the process has reached, so a short spike while loading still
// shows when this is read later. The number starts after the six characters of "VmHWM:", and stol
// skips the blanks and stops before "kB". Without the line, or the process, the result is -1.
long peakMemoryKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// A PNG whose header claims 100000 x 100000 pixels, followed by a little deflate garbage.
std::string hugePng() {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // Chunk length 13, the type, then width and height as big-endian 0x000186a0 = 65536 + 34464 =
    // 100000. Next come 8 bits per channel and colour type 6 (RGBA), so a full decode would need
    // 40 GB. The last four bytes fill the CRC field.
    const unsigned char ihdr[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0,
                                  8, 6, 0, 0, 0, 0x11, 0x22, 0x33, 0x44};
    png.append(reinterpret_cast<const char*>(ihdr), sizeof ihdr);
    // The explicit length is needed: the literal starts with zero bytes, and appended as a C
    // string it would add nothing. The length field says 16, matching the data appended next.
    png.append("\0\0\0\x10IDAT", 8);
    png.append(16, '\x78');
    png.append("\0\0\0\0", 4);
    return png;
}

// The picture with the data of its first IDAT chunk overwritten and the chunk's CRC made right:
// every chunk whole, so it loads, and only decoding it finds the data broken.
std::string brokenPictureData(std::string png) {
    // Goes through unsigned char because a plain char may be signed: a byte of 0x80 or more would
    // then sign-extend and spoil the length built from it.
    auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i])); };
    // Starts behind the 8-byte signature. A chunk is 4 bytes of length, 4 of type, the data and 4
    // of CRC, so even an empty one takes 12 bytes, and a shorter rest ends the walk.
    for (std::size_t chunk = 8; chunk + 12 <= png.size();) {
        const std::uint32_t length = (at(chunk) << 24) | (at(chunk + 1) << 16) | (at(chunk + 2) << 8) | at(chunk + 3);
        if (png.compare(chunk + 4, 4, "IDAT") == 0) {
            std::fill(png.begin() + static_cast<std::ptrdiff_t>(chunk + 8),
                      png.begin() + static_cast<std::ptrdiff_t>(chunk + 8 + length), '\xa5');
            // A PNG chunk's CRC covers its type and data but not its length field, hence the start
            // at chunk + 4 and the 4 added to the length. It must be computed after the overwrite.
            const std::uint32_t crc = platform_shared::pngCrc(
                {reinterpret_cast<const unsigned char*>(png.data()) + chunk + 4, std::size_t{length} + 4});
            // Stored big-endian, highest byte first: the shifts are 24, 16, 8 and 0.
            for (int i = 0; i < 4; ++i) png[chunk + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
            return png;
        }
        chunk += 12 + length;
    }
    // Without an IDAT chunk the picture comes back unchanged.
    return png;
}

// The last two kinds make sense for PNG files only; the test skips the sounds for them.
enum class Damage { Missing, Empty, Truncated, RandomBytes, OtherFormat, HugePicture, BrokenPictureData };

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct DamageCase {
    Damage damage;
    const char* name;
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

// A scratch data folder: links to the real files, except the one damaged.
class DamagedData {
public:
    // The process id keeps parallel test runs apart and the counter keeps folders within one run
    // apart. Anything an earlier process with the same id left behind is removed first.
    DamagedData(const std::string& victim, Damage damage) {
        dir_ = fs::temp_directory_path() / ("tb-damaged-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "graphic");
        fs::create_directories(dir_ / "sound");
        // The victim must get no link: writing to it below would follow the link and overwrite the
        // real file in kData.
        for (const std::string& file : catalogueFiles())
            if (file != victim) fs::create_symlink(fs::path(kData) / native(file), dir_ / native(file));
        const fs::path target = dir_ / native(victim);
        const std::string original = readAll(fs::path(kData) / native(victim));
        const bool picture = victim.ends_with(".png");
        std::string bytes;
        switch (damage) {
            // Returns before the write, so the file does not exist at all, unlike Empty, which
            // writes one of zero bytes.
            case Damage::Missing: return;
            case Damage::Empty: break;
            case Damage::Truncated: bytes = original.substr(0, original.size() / 2); break;
            case Damage::RandomBytes: {
                // A xorshift generator with a fixed seed: the same 8192 bytes every time, so a
                // failure can be repeated.
                std::uint32_t x = 2463534242U;
                for (int i = 0; i < 8192; ++i) {
                    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
                    bytes += static_cast<char>(x & 0xff);
                }
                break;
            }
            // A whole, valid file of the other kind: a sound under a picture's name, or a picture
            // under a sound's.
            case Damage::OtherFormat:
                bytes = readAll(fs::path(kData) / (picture ? "sound/shot4.ogg" : "graphic/back.png"));
                break;
            case Damage::HugePicture: bytes = hugePng(); break;
            case Damage::BrokenPictureData: bytes = brokenPictureData(original); break;
        }
        writeAll(target, bytes);
    }
    // remove_all deletes the links themselves, not the files they point to.
    ~DamagedData() { fs::remove_all(dir_); }
    std::string dir() const { return dir_.string(); }

private:
    fs::path dir_;
    static inline int counter_ = 0;
};

class DamagedFiles : public ::testing::TestWithParam<DamageCase> {};

// Under the dummy video driver the game starts, presents frames and ends with 0 when it is told
// to quit (SIGTERM arrives as a quit event), whatever one of its files holds.
TEST_P(DamagedFiles, EachFileInTurnLeavesTheGameRunningWithBoundedMemory) {
    const DamageCase c = GetParam();
    for (const std::string& victim : catalogueFiles()) {
        const bool picturesOnly = c.damage == Damage::HugePicture || c.damage == Damage::BrokenPictureData;
        if (picturesOnly && !victim.ends_with(".png")) continue;
        // Declared before the game, so the folder outlives the process that reads from it.
        DamagedData data(victim, c.damage);
        GameProcess game(kGame, data.dir(),
                         {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"TIRPA_PROGRESS", "1"}});
        // Everything is loaded before the first frame; the second has run the whole loop once.
        const auto running = waitReport(game, [](const FrameReport& r) { return r.frame >= 2; });
        ASSERT_TRUE(running) << victim << ": no frame; " << game.stderrText();
        // Read while the game still runs, since its /proc entry goes away with it.
        const long peak = peakMemoryKb(game.pid());
        EXPECT_GT(peak, 0);
        EXPECT_LT(peak, 160 * 1024) << victim << " took " << peak << " kB";
        kill(game.pid(), SIGTERM);
        const auto code = game.waitExit(kPatience);
        ASSERT_TRUE(code.has_value()) << victim << ": the game did not end";
        EXPECT_EQ(*code, 0) << victim << ": " << game.stderrText();
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, DamagedFiles,
                         ::testing::Values(DamageCase{Damage::Missing, "Missing"}, DamageCase{Damage::Empty, "Empty"},
                                           DamageCase{Damage::Truncated, "Truncated"},
                                           DamageCase{Damage::RandomBytes, "RandomBytes"},
                                           DamageCase{Damage::OtherFormat, "OtherFormat"},
                                           DamageCase{Damage::HugePicture, "HugePicture"},
                                           DamageCase{Damage::BrokenPictureData, "BrokenPictureData"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RealGame, LosingTheFocusStandsTheGameStillUntilItReturns) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(startRun());
    const Picture moving = window->grab();
    ASSERT_TRUE(waitFrames(12));
    // Proves that play changes the picture before the focus is taken; otherwise the later
    // comparison would mean little.
    ASSERT_GT(window->grab().meanDifference(moving, 0, 0, 640, 480), 0.0) << "play does not move";
    Display* d = display->x();
    const Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 900, 700, 40, 40, 0, 0, 0);
    // Mapped before it gets the focus, as X refuses the focus to a window that is not viewable.
    XMapWindow(d, other);
    XSetInputFocus(d, other, RevertToParent, CurrentTime);
    XSync(d, False);
    // Half a second: a running game presents thirty frames, a still one no more than the frame
    // it was in when the focus went.
    const long lost = latestFrame(*game);
    // With lost at 100, frame 103 must not arrive within the half second; at 60 frames a second it
    // would take about 50 ms.
    EXPECT_FALSE(waitFrame(lost + 3, 500ms)) << "the game went on without the focus";
    const Picture still = window->grab();
    XSetInputFocus(d, window->id(), RevertToParent, CurrentTime);
    XSync(d, False);
    ASSERT_TRUE(waitFrames(12)) << "the game did not go on with the focus back";
    EXPECT_GT(window->grab().meanDifference(still, 0, 0, 640, 480), 0.0) << "the picture stands still";
    XDestroyWindow(d, other);
    closeAndExpectZero();
}

// A fontconfig set-up with only the given font folder (none: no font at all).
std::string fontConfig(const std::string& fontDir) {
    // One path per process, rewritten by each call. The stream closes on return, so the file is
    // complete before a game is launched with it.
    const fs::path path = fs::temp_directory_path() / ("tb-fonts-" + std::to_string(getpid()) + ".conf");
    std::ofstream conf(path);
    conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
    if (!fontDir.empty()) conf << "  <dir>" << fontDir << "</dir>\n";
    conf << "  <cachedir>/var/cache/fontconfig</cachedir>\n</fontconfig>\n";
    return path.string();
}

TEST_F(RealGame, WithoutAJapaneseFontTheGameStillRuns) {
    // First a folder of fonts without Japanese glyphs, then no font folder at all.
    for (const std::string dir : {"/usr/share/fonts/truetype/dejavu", ""}) {
        ASSERT_NO_FATAL_FAILURE(launch({{"FONTCONFIG_FILE", fontConfig(dir)}}));
        ASSERT_TRUE(showsTitle()) << "fonts: '" << dir << "' " << game->stderrText();
        ASSERT_NO_FATAL_FAILURE(startRun());
        ASSERT_TRUE(waitFrames(18));
        closeAndExpectZero();
    }
}

TEST_F(RealGame, WritesNothingAndReadsOnlyItsFilesFontsAndLibraries) {
    const std::string log = (fs::temp_directory_path() / ("tb-strace-" + std::to_string(getpid()))).string();
    // strace is the process started here and runs the game as its child. -f follows its threads
    // and children, and -o sends the trace to the log, keeping it out of the stderr that carries
    // the progress lines.
    game = std::make_unique<GameProcess>(
        "/usr/bin/strace", kData,
        std::map<std::string, std::string>{
            {"DISPLAY", display->name()}, {"SDL_AUDIODRIVER", "dummy"}, {"TIRPA_PROGRESS", "1"}},
        std::vector<std::string>{"-f", "-qq", "-o", log, "-e",
                                 "trace=open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,"
                                 "unlinkat,truncate",
                                 kGame});
    ASSERT_TRUE(waitFrame(1)) << game->stderrText();
    window = std::make_unique<GameWindow>(*display, 0);
    ASSERT_TRUE(window->find()) << game->stderrText();
    ASSERT_NO_FATAL_FAILURE(startRun());
    ASSERT_TRUE(press());  // shooting, with its sounds
    ASSERT_TRUE(waitFrames(30));
    ASSERT_TRUE(release());
    closeAndExpectZero();

    const std::string home = getenv("HOME") ? getenv("HOME") : "/root";
    // Compared as prefixes. The game's own folders appear both relative and absolute, since the
    // trace shows each path as it was passed.
    const std::vector<std::string> allowed = {
        "graphic/", "sound/", kData + "/graphic/", kData + "/sound/", "/usr/share/fonts", "/usr/local/share/fonts",
        "/etc/fonts/", "/usr/share/icons/",
        "/var/cache/fontconfig/", "/usr/share/fontconfig/", home + "/.cache/fontconfig/", "/usr/lib/", "/lib/",
        "/usr/share/X11/", "/etc/ld.so.", "/proc/", "/sys/", "/dev/", "/usr/share/locale/", "/usr/lib/locale/",
        "/etc/localtime", "/tmp/.X11-unix/", home + "/.Xauthority", "/usr/share/glvnd/", "/usr/share/drirc.d",
        "/etc/drirc", home + "/.drirc", "/usr/share/zoneinfo/", "/etc/nsswitch.conf", "/etc/passwd",
        "/usr/share/alsa/", "/etc/machine-id", "/var/lib/dbus/machine-id", "/usr/share/dbus-1/"};
    // Groups: call, path, flags, result. The optional part skips openat's folder argument, so `12
    // openat(AT_FDCWD, "graphic/back.png", O_RDONLY) = 5` gives openat, graphic/back.png, O_RDONLY
    // and 5.
    const std::regex openCall(R"re(^\d+\s+(open|openat|openat2|creat)\((?:[^,]*, )?"([^"]*)", ([A-Z_|]+).*= (-?\d+))re");
    // Matches only calls that returned 0: a failed attempt changed nothing.
    const std::regex changeCall(R"re(^\d+\s+(mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|truncate)\(.*= 0$)re");
    std::ifstream trace(log);
    int opens = 0;
    for (std::string line; std::getline(trace, line);) {
        std::smatch m;
        if (std::regex_search(line, m, changeCall)) ADD_FAILURE() << "changes the file system: " << line;
        // Libraries probe many paths that do not exist; a negative result means nothing was
        // opened, so the line does not count.
        if (!std::regex_search(line, m, openCall) || std::stol(m[4]) < 0) continue;
        ++opens;
        const std::string path = m[2], flags = m[3];
        const bool writes = flags.find("O_WRONLY") != std::string::npos || flags.find("O_RDWR") != std::string::npos ||
                            flags.find("O_CREAT") != std::string::npos || m[1] == "creat";
        // Device files are exempt, as drivers open them for reading and writing.
        if (writes && path.rfind("/dev/", 0) != 0) ADD_FAILURE() << "opens for writing: " << line;
        bool known = false;
        for (const std::string& prefix : allowed) known = known || path.rfind(prefix, 0) == 0;
        if (!known) ADD_FAILURE() << "reads an unexpected file: " << line;
    }
    // Guards against an empty or unmatched trace, with which the checks above would pass without
    // having looked at anything.
    EXPECT_GT(opens, 40) << "the trace saw too little: " << log;
    fs::remove(log);
}

}  // namespace
