/*
 * Turns a text of layered tones into named sample buffers, and brings a buffer to a wanted
 * loudness. renderEffects reads line by line and mixes each tone into the effect that is open at
 * that point. It returns the samples unmastered, with the wanted level beside them, so the caller
 * still has to pass both to master. That function measures with rmsDb and peakDb before it scales
 * and fades in place.
 */
#include "effect_renderer.h"

#include <algorithm>
#include <cmath>

#include "synth.h"
#include "text_source.h"

namespace assetgen {

namespace {

constexpr double kFadeInSeconds = 0.003;
constexpr double kFadeOutSeconds = 0.008;

// The floor of 1e-9 turns silence into -180 dB, where the logarithm of 0 would be minus infinity.
double toDb(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

}  // namespace

double peakDb(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return toDb(peak);
}

double rmsDb(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return toDb(samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size())));
}

void master(std::vector<float>& samples, double levelDb, double peakLimitDb) {
    if (samples.empty()) return;
    // One gain reaches the level, the other the peak limit, and the smaller wins. At -20 dB RMS
    // and -4 dB peak, a level of -14 asks for +6 dB but a limit of -2 allows only +2, so the sound
    // ends at -18 dB RMS.
    const double gain = std::min(std::pow(10.0, (levelDb - rmsDb(samples)) / 20.0), std::pow(10.0, (peakLimitDb - peakDb(samples)) / 20.0));
    for (float& s : samples) s = static_cast<float>(s * gain);
    // Each fade takes at most half the samples, so the two never overlap in a very short sound.
    // They come after the gain and only lower samples, so the peak limit still holds.
    const auto fadeIn = std::min(samples.size() / 2, static_cast<std::size_t>(kFadeInSeconds * kSampleRate));
    const auto fadeOut = std::min(samples.size() / 2, static_cast<std::size_t>(kFadeOutSeconds * kSampleRate));
    for (std::size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
}

std::vector<RenderedEffect> renderEffects(const std::filesystem::path& file) {
    const TextSource source(file);
    std::vector<RenderedEffect> effects;
    // Null means no effect is open. The pointer goes into the vector, which may move its elements
    // on push_back, so it is set anew right after each one.
    RenderedEffect* current = nullptr;
    std::uint32_t seed = 1;
    for (const SourceLine& line : source.lines()) {
        const auto& w = line.words;
        if (w.empty()) continue;
        if (w[0] == "effect") {
            if (current) source.fail(line, "'end' missing before a new effect");
            effects.push_back({source.word(line, 1), {}, -14.0});
            current = &effects.back();
            for (std::size_t k = 2; k + 1 < w.size(); k += 2) {
                if (w[k] != "level") source.fail(line, "unknown effect setting " + w[k]);
                current->level = source.number(line, k + 1);
            }
        } else if (!current) {
            source.fail(line, "'" + w[0] + "' outside an effect");
        } else if (w[0] == "end") {
            if (current->samples.empty()) source.fail(line, "an effect needs at least one tone");
            current = nullptr;
        } else if (w[0] == "tone") {
            Instrument in;
            in.gain = 1.0;
            const std::string problem = readInstrument(w, 4, in);
            if (!problem.empty()) source.fail(line, problem);
            const auto start = static_cast<std::size_t>(std::llround(source.number(line, 1) * kSampleRate));
            // The file gives the held time before the frequency, while renderNote takes the
            // frequency first. The seed counts tones across the whole file, so a tone inserted
            // early changes the seeds of all that follow.
            renderNote(current->samples, start, source.number(line, 3), source.number(line, 2), 1.0, in, seed++);
        } else {
            source.fail(line, "unknown word '" + w[0] + "'");
        }
    }
    if (current) throw SourceError(source.name() + ": the last effect has no 'end'");
    return effects;
}

}  // namespace assetgen
