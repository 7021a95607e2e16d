// Sound effects written as layered tones:
//
//   effect tirpa_shot level -14
//     tone 0.000 0.05 1800 wave noise highpass 2500 decay 0.05 sustain 0
//     tone 0.005 0.08  880 wave triangle glide -12
//   end
//
// Each tone starts at a time (seconds), is held for a time and sounds at a frequency, with any
// instrument settings after it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct RenderedEffect {
    std::string name;
    std::vector<float> samples;
    double level = -14.0;  // dBFS RMS it is mastered to
};

std::vector<RenderedEffect> renderEffects(const std::filesystem::path& file);

// Scales to `levelDb` RMS without letting the peak pass `peakDb`, and fades both ends in a few
// milliseconds so that neither start nor end clicks.
void master(std::vector<float>& samples, double levelDb, double peakDb);

double peakDb(const std::vector<float>& samples);
double rmsDb(const std::vector<float>& samples);

}  // namespace assetgen
