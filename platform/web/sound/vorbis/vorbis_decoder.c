// The Vorbis decoder of the page for browsers that decode no Ogg Vorbis themselves: stb_vorbis
// over a file in memory, read out a chunk at a time into planar floats (vorbis_worker.js).
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include "stb_vorbis.h"

// The file's bytes stay where they are while the decoder is open.
stb_vorbis* tb_vorbis_open(const unsigned char* bytes, int size) {
    int error = 0;
    return stb_vorbis_open_memory(bytes, size, &error, NULL);
}

int tb_vorbis_channels(stb_vorbis* file) { return stb_vorbis_get_info(file).channels; }
unsigned tb_vorbis_rate(stb_vorbis* file) { return stb_vorbis_get_info(file).sample_rate; }
// Samples a channel, as the stream's last page says.
unsigned tb_vorbis_length(stb_vorbis* file) { return stb_vorbis_stream_length_in_samples(file); }

// Up to `frames` samples a channel into `out`, a run of `frames` floats for each channel in turn;
// how many came (0 at the end).
int tb_vorbis_read(stb_vorbis* file, float* out, int frames) {
    const int channels = stb_vorbis_get_info(file).channels;
    float* runs[STB_VORBIS_MAX_CHANNELS];
    for (int c = 0; c < channels; ++c) runs[c] = out + c * frames;
    return stb_vorbis_get_samples_float(file, channels, runs, frames);
}

void tb_vorbis_close(stb_vorbis* file) { stb_vorbis_close(file); }
