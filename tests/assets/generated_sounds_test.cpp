// Every sound the build generates, decoded as the game decodes it: 44.1 kHz, the right length,
// never silent, never clipping, no click at either end, and loud enough against each other at
// the volumes the game plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "decoded_files.h"

namespace {

constexpr double kCeilingDb = -1.0;    // peaks stay below this
constexpr double kSilenceDb = -50.0;   // a 50 ms stretch below this counts as silent
constexpr double kEndQuietDb = -36.0;  // a sound starts and ends at rest: no step to click
constexpr double kFadeDb = 6.0;        // the first and last millisecond stay this far under the peak

struct SoundCase {
    const char* name;
    double minSeconds, maxSeconds;
    int volume;            // of 255, as the game sets it
    double longestGapSeconds;  // silence allowed inside the sound
};

const SoundCase kSounds[] = {
    {"title&happyend", 20.0, 60.0, 15, 1.5}, {"stage", 50.0, 75.0, 15, 0.5},
    {"boss", 20.0, 60.0, 15, 0.5},           {"gameover", 2.0, 8.0, 15, 1.5},
    {"tirpa_shot", 0.03, 0.5, 15, 0.0},      {"shot4", 0.03, 0.5, 15, 0.0},
    {"enemy_damage", 0.03, 0.5, 15, 0.0},    {"tirpa_damage", 0.03, 0.5, 15, 0.0},
    {"bomb", 0.2, 1.5, 15, 0.0},             {"heal_item", 0.03, 0.5, 31, 0.0},
    {"powerup_item", 0.03, 0.5, 31, 0.0},
};

void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

Sound sound(const std::string& name) { return readSound(buildDir() / "sound" / (name + ".ogg")); }

class GeneratedSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(GeneratedSound, PlaysCleanlyForItsLength) {
    const SoundCase& c = GetParam();
    const Sound s = sound(c.name);
    EXPECT_EQ(s.rate, 44100);
    EXPECT_EQ(s.channels, 1);
    EXPECT_GE(s.seconds(), c.minSeconds);
    EXPECT_LE(s.seconds(), c.maxSeconds);
    EXPECT_LT(peakDb(s.samples), kCeilingDb) << "clips or comes too close to clipping";
    EXPECT_GT(rmsDb(s.samples), -35.0) << "nearly silent";

    const std::size_t ms = static_cast<std::size_t>(s.rate / 1000), n = s.samples.size();
    EXPECT_LT(peakDb(s.samples, 0, 4), kEndQuietDb) << "starts with a click";
    EXPECT_LT(peakDb(s.samples, n - 4), kEndQuietDb) << "ends with a click";
    // A sound that starts or stops at full strength clicks however it begins: both ends fade.
    EXPECT_LT(peakDb(s.samples, 0, ms), peakDb(s.samples) - kFadeDb) << "no fade in";
    EXPECT_LT(peakDb(s.samples, n - ms), peakDb(s.samples) - kFadeDb) << "no fade out";

    // Music may rest for a breath and ring out at the end, never drop out for long.
    const std::size_t window = 50 * ms;
    double gap = 0, longest = 0;
    for (std::size_t at = 0; at + window <= s.samples.size(); at += window) {
        gap = rmsDb(s.samples, at, at + window) < kSilenceDb ? gap + 0.05 : 0.0;
        longest = std::max(longest, gap);
    }
    EXPECT_LE(longest, c.longestGapSeconds + 1e-9) << "silent for " << longest << " s";
}

INSTANTIATE_TEST_SUITE_P(GeneratedSounds, GeneratedSound, ::testing::ValuesIn(kSounds), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '&', '_');
    return name;
});

// Played at their volumes (15 of 255 is -12.3 dB, 31 is -9.2 dB) the effects should be equally
// loud, within a few dB, and the music should sit under them.
TEST(GeneratedSounds, BalancedAtTheGameVolumes) {
    std::map<std::string, double> heard;
    for (const SoundCase& c : kSounds) {
        const Sound s = sound(c.name);
        heard[c.name] = rmsDb(s.samples) + 10.0 * std::log10(c.volume / 255.0);
    }
    std::vector<double> effects;
    for (const char* e : {"tirpa_shot", "shot4", "enemy_damage", "tirpa_damage", "bomb", "heal_item", "powerup_item"})
        effects.push_back(heard[e]);
    std::sort(effects.begin(), effects.end());
    EXPECT_LT(effects.back() - effects.front(), 6.0) << "effects range from " << effects.front() << " to " << effects.back() << " dB";
    const double median = effects[effects.size() / 2];
    for (const char* m : {"title&happyend", "stage", "boss", "gameover"})
        EXPECT_LT(heard[m], median) << m << " would drown the effects";
}

// The loops are cut on the beat: their length holds a whole number of bars of the score's tempo.
TEST(GeneratedSounds, LoopsEndOnTheBar) {
    struct Loop {
        const char* name;
        double tempo;  // quarter notes per minute
    };
    for (const Loop& loop : {Loop{"stage", 150}, Loop{"boss", 176}}) {
        const Sound s = sound(loop.name);
        const double bars = s.seconds() / (4 * 60.0 / loop.tempo);
        EXPECT_NEAR(bars, std::round(bars), 0.01) << loop.name << " lasts " << bars << " bars";
    }
}

}  // namespace
