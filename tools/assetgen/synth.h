// A small chip-style synthesiser: one oscillator or noise source per note, an ADSR envelope,
// pitch sweep, glide, vibrato and arpeggio, and one-pole filters. Everything is rendered in one
// thread in a fixed order, so the same score gives the same samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Pulse, Saw, Noise };

struct Instrument {
    Wave wave = Wave::Pulse;
    double duty = 0.5;                         // pulse width, 0..1
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.05;  // seconds; sustain is a level
    double gain = 0.5;
    double gate = 0.9;                         // share of a score note that is held before release
    double sweep = 0.0, sweepTime = 0.05;      // starts this many semitones off, settling exponentially
    double glide = 0.0;                        // semitones travelled linearly over the held part
    double vibratoDepth = 0.0, vibratoRate = 5.0, vibratoDelay = 0.0;  // semitones, Hz, seconds
    std::vector<double> arpeggio;              // semitone steps cycled through
    double arpeggioStep = 0.05;                // seconds per step
    double lowpass = 0.0, highpass = 0.0;      // cut-off in Hz, 0 for none
    double pitch = 0.0;                        // fixed frequency for drum hits, Hz
    double noiseMix = 0.0;                     // share of noise mixed into a tone
};

// Reads "key value..." words into an instrument, such as: wave pulse duty 0.25 attack 0.01.
// Returns an empty string, or what was wrong.
std::string readInstrument(const std::vector<std::string>& words, std::size_t first, Instrument& out);

// Adds one note to `out` starting at sample `start`: held for `held` seconds, then released.
// `seed` fixes the noise of the note.
void renderNote(std::vector<float>& out, std::size_t start, double frequency, double held, double velocity,
                const Instrument& instrument, std::uint32_t seed);

double noteFrequency(int midiNote);

}  // namespace assetgen
