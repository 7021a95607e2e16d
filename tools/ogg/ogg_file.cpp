/*
 * Turns mono float samples into Ogg Vorbis bytes and back, wholly in memory, using libvorbis and
 * libogg. Encoding passes samples through analysis into blocks, blocks into packets and packets
 * into pages, and each finished page is appended to the output string. Decoding works the other
 * way round: vorbisfile asks for bytes when it needs them, and a callback serves them from the
 * string. The two directions share no state, and a refused setting or an unreadable stream comes
 * out as std::runtime_error.
 */
#include "ogg_file.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace assetgen {

namespace {

// A page's header and body are two separate buffers that belong to the ogg stream, so both are
// copied at once, before the next call on that stream can reuse them.
void append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// The string is held by reference and must outlive the reader. The position never passes its end,
// which keeps the subtraction in readBytes from wrapping round.
struct Reader {
    const std::string& bytes;
    std::size_t at = 0;
};

// Follows the contract of fread: the result counts whole items, and 0 means the end. With 10 bytes
// left, a request for 4096 items of size 1 gives 10, and the next one gives 0.
std::size_t readBytes(void* into, std::size_t size, std::size_t count, void* source) {
    auto* r = static_cast<Reader*>(source);
    const std::size_t n = std::min(size * count, r->bytes.size() - r->at);
    std::memcpy(into, r->bytes.data() + r->at, n);
    r->at += n;
    return size ? n / size : 0;
}

}  // namespace

std::string encodeOgg(const std::vector<float>& samples, int rate, float quality, std::uint32_t serial) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) throw std::runtime_error("vorbis encoder refused its settings");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // A decoder needs these three packets first and in this order. Flushing afterwards forces them
    // out even if the page is not full, so that audio starts on a page of its own.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    std::string out;
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);

    constexpr std::size_t kChunk = 4096;
    bool ended = false;
    // The loop ends on the page that carries the end-of-stream mark, not when the samples run out.
    // 5000 samples take passes of 4096, 904 and then 0, and that last one makes the encoder
    // release what it still holds.
    for (std::size_t at = 0; !ended;) {
        const std::size_t n = std::min(kChunk, samples.size() - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            std::copy(samples.begin() + static_cast<std::ptrdiff_t>(at), samples.begin() + static_cast<std::ptrdiff_t>(at + n), buffer[0]);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0 marks the end of the stream
        at += n;
        // The encoder hands out a block only once it has enough samples, so one chunk may give no
        // block or several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    append(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<float> decodeOgg(const std::string& bytes) {
    Reader reader{bytes};
    OggVorbis_File file;
    // Without a seek callback the stream is read once from front to back; without a close callback
    // the reader stays with this function.
    const ov_callbacks callbacks{&readBytes, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) throw std::runtime_error("not an Ogg Vorbis stream");
    std::vector<float> out;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // The count is in samples per channel and may be less than 4096. The buffer belongs to the
        // decoder, so it is copied before the next call, and only the first channel is kept. A gap
        // in the data is negative too and ends in the exception below.
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&file);
            throw std::runtime_error("damaged Ogg Vorbis stream");
        }
        if (n == 0) break;
        out.insert(out.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&file);
    return out;
}

}  // namespace assetgen
