/*
 * Feeds PCM to libvorbis in chunks and gathers the finished Ogg pages in a string. Samples pass
 * from the analysis buffer through blocks and packets into the Ogg stream, which cuts them into
 * pages. The header packets must go in before any audio, and the end must be signalled before the
 * last flush.
 */
#include "OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace contentgen {

namespace {

constexpr int kChunkFrames = 4096;

// Without `flush` only pages that libogg considers full come out; with it the remainder is forced
// into a page. The page points into the stream's own memory, so its bytes are copied before the
// next call.
void AppendPages(ogg_stream_state& stream, std::string& out, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
}

// Moves every finished block through the analysis into pages.
void Drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::string& out)
{
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // No packet is asked for here because the bitrate manager hands the packets out below.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            AppendPages(stream, out, false);
        }
    }
}

// The emptiness test comes first, as the lambda reads channels[0].
bool SameLengths(const std::vector<std::vector<float>>& channels)
{
    return !channels.empty() &&
           std::all_of(channels.begin(), channels.end(), [&](const auto& c) { return c.size() == channels[0].size(); });
}

}  // namespace

std::string EncodeOggVorbis(const std::vector<std::vector<float>>& channels, int rate, float quality)
{
    if (!SameLengths(channels)) return {};
    vorbis_info info;
    vorbis_info_init(&info);
    const int count = static_cast<int>(channels.size());
    if (vorbis_encode_init_vbr(&info, count, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    AppendPages(stream, out, true);  // the audio starts on a page of its own

    const size_t frames = channels[0].size();
    for (size_t done = 0; done < frames;) {
        // The last chunk is shorter: 10000 frames go in as 4096, 4096 and 1808. With no frames the
        // loop is skipped and the stream is still closed properly.
        const int chunk = static_cast<int>(std::min<size_t>(kChunkFrames, frames - done));
        float** buffer = vorbis_analysis_buffer(&dsp, chunk);
        for (int c = 0; c < count; ++c) std::copy_n(channels[c].begin() + done, chunk, buffer[c]);
        vorbis_analysis_wrote(&dsp, chunk);
        Drain(dsp, block, stream, out);
        done += static_cast<size_t>(chunk);
    }
    vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    Drain(dsp, block, stream, out);
    AppendPages(stream, out, true);

    // Teardown runs against the order of setup, with the info last because the encoder state
    // refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace contentgen
