/*
 * Reads instrument settings from words and renders single notes with them. For each sample,
 * renderNote works out the pitch, advances an oscillator phase, forms the wave or noise, filters
 * it, scales it by the envelope and adds it to the shared buffer. Phase, filter and noise state
 * live inside one call, so notes do not influence each other and may overlap freely.
 */
#include "synth.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Rounds off the jumps of the pulse and saw waves so that high notes do not alias into hiss.
double polyBlep(double t, double dt) {
    // Here t is the phase from 0 to 1 and dt its step per sample; only the samples next to a jump
    // are corrected. Just after it the value climbs from -1 at t = 0 to 0 at t = dt, so a pulse
    // that has jumped to 1 starts at 1 - 1 = 0, halfway.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double envelope(const Instrument& in, double t, double held) {
    auto level = [&](double at) {
        // A zero attack or decay fails its test and is skipped, so neither division sees a zero.
        if (at < in.attack) return at / in.attack;
        const double d = at - in.attack;
        if (d < in.decay) return 1.0 - (1.0 - in.sustain) * (d / in.decay);
        return in.sustain;
    };
    if (t < held) return level(t);
    if (in.release <= 0.0) return 0.0;
    const double r = (t - held) / in.release;
    // Fades from the level reached at release, so a note let go during its attack does not jump.
    // The fall is squared: halfway through, a quarter of that level is left.
    return r >= 1.0 ? 0.0 : level(held) * (1.0 - r) * (1.0 - r);
}

}  // namespace

// Twelve steps double the frequency: 69 gives 440 Hz, 81 gives 880 and 60 about 261.6.
double noteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

std::string readInstrument(const std::vector<std::string>& words, std::size_t first, Instrument& out) {
    static const std::map<std::string, Wave> waves = {
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"pulse", Wave::Pulse}, {"saw", Wave::Saw}, {"noise", Wave::Noise}};
    // Points into this call's instrument, so unlike the table of waves it cannot be static.
    const std::map<std::string, double*> numbers = {
        {"duty", &out.duty},         {"attack", &out.attack},     {"decay", &out.decay},
        {"sustain", &out.sustain},   {"release", &out.release},   {"gain", &out.gain},
        {"gate", &out.gate},         {"glide", &out.glide},       {"lowpass", &out.lowpass},
        {"highpass", &out.highpass}, {"pitch", &out.pitch},       {"noise", &out.noiseMix},
        {"arpstep", &out.arpeggioStep}};
    // Returns false past the last word or when the word is not entirely a number.
    auto number = [&](std::size_t i, double& into) {
        if (i >= words.size()) return false;
        char* end = nullptr;
        into = std::strtod(words[i].c_str(), &end);
        return end != words[i].c_str() && *end == '\0';
    };
    for (std::size_t i = first; i < words.size(); ++i) {
        const std::string& key = words[i];
        if (key == "wave") {
            if (i + 1 >= words.size() || !waves.count(words[i + 1])) return "wave must be sine, triangle, pulse, saw or noise";
            // Consumes the wave's name here, so "wave noise" picks the noise wave while a separate
            // "noise 0.3" sets the mix.
            out.wave = waves.at(words[++i]);
        } else if (key == "sweep") {
            if (!number(i + 1, out.sweep) || !number(i + 2, out.sweepTime)) return "sweep takes semitones and seconds";
            i += 2;
        } else if (key == "vibrato") {
            if (!number(i + 1, out.vibratoDepth) || !number(i + 2, out.vibratoRate) || !number(i + 3, out.vibratoDelay))
                return "vibrato takes depth, rate and delay";
            i += 3;
        } else if (key == "arp") {
            out.arpeggio.clear();
            // Takes numbers until a word is not one, and that word becomes the next key: "arp 0 4
            // 7 gain 0.3" has three steps.
            double step = 0;
            while (number(i + 1, step)) out.arpeggio.push_back(step), ++i;
            if (out.arpeggio.empty()) return "arp takes semitone steps";
        } else if (numbers.count(key)) {
            if (!number(i + 1, *numbers.at(key))) return key + " takes a number";
            ++i;
        } else {
            return "unknown instrument setting '" + key + "'";
        }
    }
    if (out.attack < 0 || out.decay < 0 || out.release < 0 || out.duty <= 0 || out.duty >= 1) return "envelope times or duty out of range";
    return {};
}

void renderNote(std::vector<float>& out, std::size_t start, double frequency, double held, double velocity,
                const Instrument& in, std::uint32_t seed) {
    const double total = held + in.release;
    const std::size_t count = static_cast<std::size_t>(total * kSampleRate);
    // Only ever grows the buffer, so what earlier notes have written stays.
    if (out.size() < start + count) out.resize(start + count, 0.0f);
    // With no cut-off the factor is 1 and the low-pass hands its input through. At 1000 Hz it is
    // about 0.13, so each sample moves 13% of the way to the input.
    const double lowAlpha = in.lowpass > 0 ? 1.0 - std::exp(-2 * kPi * in.lowpass / kSampleRate) : 1.0;
    const double highAlpha = in.highpass > 0 ? std::exp(-2 * kPi * in.highpass / kSampleRate) : 0.0;
    // noisePhase starts full so that the first sample draws a noise value at once.
    double phase = 0.0, low = 0.0, highIn = 0.0, highOut = 0.0, noiseValue = 0.0, noisePhase = 1.0;
    // Setting the lowest bit keeps the state from being zero, which the shifts and xors could
    // never leave.
    std::uint32_t lfsr = seed | 1u;
    auto nextNoise = [&lfsr] {
        lfsr ^= lfsr << 13, lfsr ^= lfsr >> 17, lfsr ^= lfsr << 5;
        return static_cast<double>(lfsr & 0xffff) / 32768.0 - 1.0;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The sweep starts at full offset and is down to about 37% after sweepTime. A glide of -12
        // over 0.5 s is at -6 after 0.25 s, and stays at -12 during the release.
        double semis = in.sweep * std::exp(-t / in.sweepTime) + in.glide * std::min(1.0, held > 0 ? t / held : 1.0);
        if (in.vibratoDepth > 0 && t > in.vibratoDelay) semis += in.vibratoDepth * std::sin(2 * kPi * in.vibratoRate * (t - in.vibratoDelay));
        if (!in.arpeggio.empty())
            semis += in.arpeggio[static_cast<std::size_t>(t / in.arpeggioStep) % in.arpeggio.size()];
        const double f = frequency * std::pow(2.0, semis / 12.0);
        // Capped at half a cycle so that the two correction zones of polyBlep cannot overlap.
        const double dt = std::min(0.5, f / kSampleRate);
        double v = 0.0;
        switch (in.wave) {
            case Wave::Sine: v = std::sin(2 * kPi * phase); break;
            // Runs from 1 at phase 0 to -1 at 0.5 and back without a jump, so it needs no
            // correction.
            case Wave::Triangle: v = 4.0 * std::abs(phase - 0.5) - 1.0; break;
            case Wave::Saw: v = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
            case Wave::Pulse: {
                v = phase < in.duty ? 1.0 : -1.0;
                v += polyBlep(phase, dt);
                // Shifts the phase so that the falling edge lands on 0: with duty 0.25, phase 0.25
                // becomes 0. The sign is reversed because this jump goes down.
                v -= polyBlep(std::fmod(phase + 1.0 - in.duty, 1.0), dt);
                break;
            }
            case Wave::Noise: break;
        }
        // Noise is sampled and held at the note's rate, the way chip noise channels sound.
        noisePhase += dt * 2;
        // The noise clock runs at twice the pitch: 2000 Hz draws 4000 values a second.
        if (noisePhase >= 1.0) noisePhase -= std::floor(noisePhase), noiseValue = nextNoise();
        if (in.wave == Wave::Noise) v = noiseValue;
        else if (in.noiseMix > 0) v = v * (1.0 - in.noiseMix) + noiseValue * in.noiseMix;
        // Adding up steps, rather than computing the phase from t, keeps the wave continuous while
        // the pitch moves.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        low += (v - low) * lowAlpha;
        v = low;
        if (in.highpass > 0) {
            highOut = highAlpha * (highOut + v - highIn);
            highIn = v;
            v = highOut;
        }
        // Adds without limiting, so overlapping notes can sum past 1.
        out[start + i] += static_cast<float>(v * envelope(in, t, held) * in.gain * velocity);
    }
}

}  // namespace assetgen
