/*
 * Reads a score into named instruments, named patterns and a song list, then renders the listed
 * patterns end to end into one sample buffer. Note times stay in whole ticks until the end, when
 * the tempo turns them into sample positions for renderNote, which adds each note to the buffer.
 * Names are checked as they are met, so instruments must stand above the patterns that use them
 * and patterns above the song line. Nothing is rendered until the whole file has been read, and
 * errors leave as SourceError.
 */
#include "score.h"

#include <cctype>
#include <cmath>
#include <map>

#include "synth.h"
#include "text_source.h"

namespace assetgen {

namespace {

constexpr int kTicksPerQuarter = 96;

// Times count from the start of the pattern, so one note can be replayed wherever the song repeats
// that pattern.
struct Note {
    int startTick = 0;
    int heldTicks = 0;  // score length; the instrument's gate shortens what is held
    int midi = 0;       // -1 for a drum hit at the instrument's own pitch
    double velocity = 1.0;
    std::string instrument;
};

// Holds the notes of all voices in one list, grouped by voice rather than sorted by time; that
// works because renderNote mixes at any position.
struct Pattern {
    int ticks = 0;
    std::vector<Note> notes;
};

// Each dot adds half of the previous addition: a quarter is 384 / 4 = 96 ticks, with one dot 96 +
// 48 = 144, with two 168. The caller must rule out a zero denominator.
int lengthTicks(int denominator, int dots) {
    int ticks = kTicksPerQuarter * 4 / denominator, add = ticks;
    for (int i = 0; i < dots; ++i) add /= 2, ticks += add;
    return ticks;
}

// Parses one voice line of macro notation; returns the ticks it spans.
int parseVoice(const TextSource& source, const SourceLine& line, const std::string& text, const std::string& voice,
               std::vector<Note>& notes, const std::map<std::string, Instrument>& instruments) {
    static const std::map<char, int> semitone = {{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5}, {'g', 7}, {'a', 9}, {'b', 11}};
    // These settings last for one call. Because a voice's lines are joined beforehand, an octave
    // or length carries over to its next line, but each pattern starts again from these defaults.
    int tick = 0, octave = 4, length = 4, volume = 15;
    std::string instrument = voice;
    bool tie = false;
    std::size_t i = 0;
    // Moves the shared index i past the digits; without a digit it consumes nothing and returns
    // the fallback.
    auto readNumber = [&](int fallback) {
        if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return fallback;
        int n = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) n = n * 10 + (text[i++] - '0');
        return n;
    };
    auto readLength = [&] {
        const int denominator = readNumber(length);
        // The zero test must come first, since it guards the modulo. A length of 5 is refused
        // because 384 / 5 is not whole.
        if (denominator <= 0 || (kTicksPerQuarter * 4) % denominator) source.fail(line, "note length must divide a whole note into ticks");
        int dots = 0;
        while (i < text.size() && text[i] == '.') ++dots, ++i;
        // Dots also work on the default length: after l8, "c." lasts 48 + 24 = 72 ticks.
        return lengthTicks(denominator, dots);
    };
    while (i < text.size()) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
        if (std::isspace(static_cast<unsigned char>(c)) || c == '|') continue;
        if (semitone.count(c)) {
            // Octave 4 gives c = 60 and a = 69, the number noteFrequency maps to 440 Hz.
            int midi = (octave + 1) * 12 + semitone.at(c);
            while (i < text.size() && (text[i] == '+' || text[i] == '#' || text[i] == '-')) midi += text[i++] == '-' ? -1 : 1;
            const int ticks = readLength();
            // A tie only lengthens the last note if the pitch matches and that note ends exactly
            // here; otherwise a new note starts. The lengthened note keeps its first volume and
            // instrument.
            if (tie && !notes.empty() && notes.back().midi == midi && notes.back().startTick + notes.back().heldTicks == tick)
                notes.back().heldTicks += ticks;
            else
                notes.push_back({tick, ticks, midi, volume / 15.0, instrument});
            tie = false;
            tick += ticks;
        } else if (c == 'r') {
            tick += readLength();
        } else if (c == 'o') {
            octave = readNumber(-1);
            if (octave < 0 || octave > 8) source.fail(line, "octave must be 0 to 8");
        } else if (c == '<') {
            --octave;
        } else if (c == '>') {
            ++octave;
        } else if (c == 'l') {
            // Takes no dots, and whether the length divides evenly is only checked when a note or
            // rest uses it.
            length = readNumber(0);
            if (length <= 0) source.fail(line, "l needs a length");
        } else if (c == 'v') {
            volume = readNumber(-1);
            if (volume < 0 || volume > 15) source.fail(line, "volume must be 0 to 15");
        } else if (c == '&') {
            tie = true;
        } else if (c == '@') {
            // The name runs through letters, digits and underscores, so a blank must separate it
            // from the notes: "@leadc" asks for an instrument leadc.
            const std::size_t from = i;
            while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
            instrument = text.substr(from, i - from);
            if (!instruments.count(instrument)) source.fail(line, "no instrument " + instrument);
        } else {
            source.fail(line, std::string("unexpected '") + c + "' in the notes");
        }
    }
    // Includes trailing rests, which lets a voice be padded to the length the other voices have.
    return tick;
}

}  // namespace

RenderedMusic renderScore(const std::filesystem::path& file) {
    const TextSource source(file);
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Pattern> patterns;
    std::vector<std::string> song;
    double tempo = 0, tail = 0;
    RenderedMusic music;
    const auto& lines = source.lines();
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const SourceLine& line = lines[li];
        const auto& w = line.words;
        if (w.empty()) continue;
        if (w[0] == "tempo") {
            tempo = source.number(line, 1);
        } else if (w[0] == "tail") {
            tail = source.number(line, 1);
        } else if (w[0] == "level") {
            music.level = source.number(line, 1);
        } else if (w[0] == "instrument") {
            Instrument in;
            // Starts from a default Instrument, so defining a name again inherits nothing. The
            // song looks names up after reading, so the last definition applies to earlier
            // patterns too.
            const std::string problem = readInstrument(w, 2, in);
            if (!problem.empty()) source.fail(line, problem);
            instruments[source.word(line, 1)] = in;
        } else if (w[0] == "song") {
            for (std::size_t k = 1; k < w.size(); ++k) {
                if (!patterns.count(w[k])) source.fail(line, "no pattern " + w[k]);
                song.push_back(w[k]);
            }
        } else if (w[0] == "pattern") {
            const std::string name = source.word(line, 1);
            Pattern pattern;
            // Several lines of one voice continue each other.
            std::map<std::string, std::string> voices;
            // Keeps the voices as written, where the map would sort them. The order decides which
            // seed each note gets, and so its noise.
            std::vector<std::string> order;
            std::map<std::string, const SourceLine*> where;
            // Advances the outer index as well, leaving it on the "end" line for the outer loop to
            // step over.
            for (++li; li < lines.size() && !(lines[li].words.size() == 1 && lines[li].words[0] == "end"); ++li) {
                const SourceLine& v = lines[li];
                if (v.words.empty()) continue;
                std::string key = v.words[0], text;
                std::size_t first = 1;
                // The drum's name joins the key so that each drum has its own grid. Ordinary keys
                // are single words without blanks, so the two kinds cannot clash.
                if (key == "hit") key += " " + source.word(v, 1), first = 2;
                for (std::size_t k = first; k < v.words.size(); ++k) text += v.words[k] + " ";
                // Remembers the voice's first line, which is the one later errors report.
                if (!voices.count(key)) order.push_back(key), where[key] = &v;
                voices[key] += text;
            }
            if (li == lines.size()) source.fail(line, "pattern without 'end'");
            // Means that no voice has been measured yet; the first one sets the length the others
            // must match.
            pattern.ticks = -1;
            for (const std::string& key : order) {
                const SourceLine& v = *where[key];
                int ticks = 0;
                if (key.rfind("hit ", 0) == 0) {
                    const std::string drum = key.substr(4);
                    if (!instruments.count(drum)) source.fail(v, "no instrument " + drum);
                    int step = 0;
                    for (char c : voices[key]) {
                        if (std::isspace(static_cast<unsigned char>(c)) || c == '|') continue;
                        // A step is 96 / 4 = 24 ticks, so the hit at step 4 falls on tick 96, the
                        // second quarter. An o is a softer x.
                        if (c == 'x' || c == 'o') pattern.notes.push_back({step * kTicksPerQuarter / 4, kTicksPerQuarter / 4, -1, c == 'x' ? 1.0 : 0.55, drum});
                        else if (c != '.') source.fail(v, std::string("drum steps are x, o or ., not '") + c + "'");
                        ++step;
                    }
                    ticks = step * kTicksPerQuarter / 4;
                } else {
                    if (!instruments.count(key)) source.fail(v, "no instrument " + key);
                    ticks = parseVoice(source, v, voices[key], key, pattern.notes, instruments);
                }
                if (pattern.ticks >= 0 && ticks != pattern.ticks)
                    source.fail(v, "voice '" + key + "' lasts " + std::to_string(ticks) + " ticks, the pattern's first voice " +
                                       std::to_string(pattern.ticks));
                pattern.ticks = ticks;
            }
            patterns[name] = pattern;
        } else {
            source.fail(line, "unknown word '" + w[0] + "'");
        }
    }
    if (tempo <= 0) throw SourceError(source.name() + ": no tempo");
    if (song.empty()) throw SourceError(source.name() + ": no song line");
    // At tempo 120 a tick lasts 0.5 / 96 s, so 384 ticks make 2 seconds.
    const double secondsPerTick = 60.0 / tempo / kTicksPerQuarter;
    int songTick = 0;
    // Counts up over the whole song in a fixed order, so the same score yields the same noise.
    std::uint32_t seed = 1;
    for (const std::string& name : song) {
        const Pattern& p = patterns.at(name);
        for (const Note& n : p.notes) {
            const Instrument& in = instruments.at(n.instrument);
            const double frequency = n.midi < 0 ? in.pitch : noteFrequency(n.midi);
            // Rounds from the total tick count instead of adding up rounded lengths, so errors do
            // not build up over a long song.
            const auto start = static_cast<std::size_t>(std::llround((songTick + n.startTick) * secondsPerTick * kSampleRate));
            renderNote(music.samples, start, frequency, n.heldTicks * secondsPerTick * in.gate, n.velocity, in, seed++);
        }
        songTick += p.ticks;
    }
    // The piece is exactly as long as its patterns (plus any tail), so loops keep the beat.
    music.samples.resize(static_cast<std::size_t>(std::llround((songTick * secondsPerTick + tail) * kSampleRate)), 0.0f);
    // The resize cuts off any release still ringing past the end and pads a short buffer with
    // silence. The level is handed on, not applied to the samples.
    return music;
}

}  // namespace assetgen
