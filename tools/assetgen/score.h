// Music written as text: instruments, patterns of voices in a music-macro notation, drum grids,
// and the order in which the patterns play.
//
//   tempo 140                      quarter notes per minute
//   instrument lead wave pulse duty 0.25 decay 0.1 sustain 0.6 gain 0.3
//   pattern verse
//     lead  o5 l8 e g a > c < b4 a4 |     notes a-g (+ sharp, - flat), r rest, o octave,
//     bass  o3 l4 a a e e |                < > octave down/up, l default length, v volume 0-15,
//     hit kick x...x...x...x...            & tie, . dot, @name instrument; drum grids in 16ths
//   end
//   song verse verse chorus
#pragma once

#include <filesystem>
#include <vector>

namespace assetgen {

struct RenderedMusic {
    std::vector<float> samples;
    double level = -18.0;  // loudness the piece is mastered to, dBFS RMS
};

RenderedMusic renderScore(const std::filesystem::path& file);

}  // namespace assetgen
