// assetgen-decode-bench [SOUND_FOLDER] [RUNS]: decodes every .ogg of the folder to 16-bit PCM the
// way the game does before its first frame, and prints the time per file and for the whole set.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Decodes one file whole into memory; returns its sample frames, or -1 when it cannot be read.
long decodeFile(const fs::path& file, std::vector<char>& pcm) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return -1;
    // Clearing keeps the vector's capacity, so later files decode into memory that is already
    // there and the timings hold fewer reallocations.
    pcm.clear();
    char buffer[16384];
    int section = 0;
    // ov_read may hand over fewer bytes than the buffer holds, hence the loop. The arguments 0, 2,
    // 1 ask for little-endian, 16-bit, signed samples.
    for (long n; (n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) pcm.insert(pcm.end(), buffer, buffer + n);
    // Bytes become samples, then frames: 8820 bytes of stereo are 4410 samples, or 2205 frames.
    // The channel count has to be read before ov_clear releases the stream.
    const long frames = static_cast<long>(pcm.size() / 2 / static_cast<std::size_t>(ov_info(&vf, -1)->channels));
    ov_clear(&vf);
    return frames;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder = argc > 1 ? argv[1] : "sound";
    // atoi gives 0 for text that is no number. The floor of 1 guarantees one timing per file,
    // which the median lookups below rely on.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".ogg") files.push_back(entry.path());
    // A directory iterator promises no order, so sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no .ogg files in %s\n", folder.c_str());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<std::vector<double>> perFile(files.size());
    std::vector<double> totals;
    std::vector<char> pcm;
    double audioSeconds = 0;
    for (int run = 0; run < runs; ++run) {
        double total = 0;
        // Reset in every run, so that the summary shows the length of the set once and not
        // multiplied by the runs.
        audioSeconds = 0;
        for (std::size_t i = 0; i < files.size(); ++i) {
            const auto start = Clock::now();
            const long frames = decodeFile(files[i], pcm);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (frames < 0) {
                std::fprintf(stderr, "cannot decode %s\n", files[i].c_str());
                return 1;
            }
            audioSeconds += frames / 44100.0;
            perFile[i].push_back(ms);
            total += ms;
        }
        totals.push_back(total);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::sort(perFile[i].begin(), perFile[i].end());
        // With 5 runs this picks index 2, the true middle; with 4 it also picks index 2, the upper
        // of the two middle values.
        std::printf("%-24s %8.2f ms (median of %d)\n", files[i].filename().c_str(), perFile[i][perFile[i].size() / 2], runs);
    }
    std::sort(totals.begin(), totals.end());
    std::printf("whole set: %zu files, %.1f s of audio, decoded in %.1f ms median, %.1f ms best, %.1f ms worst\n", files.size(),
                audioSeconds, totals[totals.size() / 2], totals.front(), totals.back());
    return 0;
}
