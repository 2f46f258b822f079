/*
 * Builds the sound files that the tests read back, all from one sawtooth at half amplitude, so
 * that expected samples can be worked out by hand. WAV files are put together byte by byte: chunk
 * bodies are made first, joined under a RIFF header and then written out, which lets a test damage
 * any part in between. Ogg and FLAC files go through the real encoders. The archive helper first
 * writes both clips as plain files and then copies their bytes into a stored and a compressed
 * entry. Functions that write return false on failure.
 */
#include "SoundFixtures.h"

#include <FLAC/stream_encoder.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vorbis/vorbisenc.h>

#include "tvk/vfs/FatVirtualFileSystem.h"

namespace jrx::testing {

namespace {

// Low byte first, as RIFF requires. Negative samples keep their two's complement bits: -2 becomes
// FE FF.
void Put16(std::vector<uint8_t>& out, int value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// The low half goes first, so 8000 (0x1F40) is written as 40 1F 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, static_cast<int>(value & 0xFFFF));
    Put16(out, static_cast<int>(value >> 16));
}

// A sawtooth in -1..1.
float Saw(int frame, int channel) { return static_cast<float>((frame * (3 + channel)) % 200) / 100.0f - 1.0f; }

}  // namespace

// Gives the 16-byte PCM form of the chunk body. Byte rate and frame size are derived from the
// other values: 44100 Hz, 2 channels and 16 bits give 176400 and 4. Nothing is checked, so tests
// can also ask for formats the reader refuses.
std::vector<uint8_t> FormatChunk(int tag, int channels, int rate, int bits)
{
    std::vector<uint8_t> body;
    Put16(body, tag);
    Put16(body, channels);
    Put32(body, static_cast<uint32_t>(rate));
    Put32(body, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(body, channels * bits / 8);
    Put16(body, bits);
    return body;
}

// A negative riffSize asks for the true size; other values are written as given, cut to 32 bits,
// so that tests can state a wrong one.
std::vector<uint8_t> MakeWav(const std::vector<SChunk>& chunks, int64_t riffSize)
{
    std::vector<uint8_t> body;
    for (const SChunk& chunk : chunks) {
        body.insert(body.end(), chunk.id.begin(), chunk.id.end());
        Put32(body, static_cast<uint32_t>(chunk.body.size()));
        body.insert(body.end(), chunk.body.begin(), chunk.body.end());
        // Chunks start on even offsets. The pad byte is left out of the chunk's own size but
        // counts in the RIFF size: a 7-byte body states 7 and takes 8.
        if (chunk.body.size() & 1) body.push_back(0);
    }
    std::vector<uint8_t> file = {'R', 'I', 'F', 'F'};
    // The extra 4 is the "WAVE" tag, which the RIFF size covers, unlike the 8 bytes before it.
    Put32(file, static_cast<uint32_t>(riffSize < 0 ? body.size() + 4 : riffSize));
    file.insert(file.end(), {'W', 'A', 'V', 'E'});
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Samples are interleaved by channel. 16-bit samples are signed, while 8-bit ones are unsigned
// around 128, as WAV stores them. The first value is -0.5, which gives -16383 or 65 after the cut
// towards zero.
std::vector<uint8_t> PcmBytes(int frames, int channels, int bytesPerSample)
{
    std::vector<uint8_t> out;
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            const float v = Saw(i, c) * 0.5f;
            if (bytesPerSample == 2)
                Put16(out, static_cast<int>(v * 32767.0f));
            else
                out.push_back(static_cast<uint8_t>(static_cast<int>(v * 127.0f) + 128));
        }
    }
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state, so it is reported here as well.
    return static_cast<bool>(out);
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteOgg(const std::string& path, int channels, int rate, int frames)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    bool ok = vorbis_encode_init_vbr(&info, channels, rate, 0.1f) == 0;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    ogg_page page;
    ogg_packet packet;
    // The encoder state is set up and cleared within this block, so a refused setup skips both.
    // The comment and info structures exist either way and are cleared after it.
    if (ok) {
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 1);
        ogg_packet header, headerComment, headerCode;
        vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &headerComment);
        ogg_stream_packetin(&stream, &headerCode);
        // Flushing ends the page after the headers, because Vorbis audio has to begin on a new
        // page.
        while (ogg_stream_flush(&stream, &page)) {
            std::fwrite(page.header, 1, page.header_len, file);
            std::fwrite(page.body, 1, page.body_len, file);
        }
        constexpr int kChunk = 1024;
        // The condition is <= so that one extra round runs with a count of 0, which tells the
        // encoder that the input has ended. For 2000 frames the counts are 1024, 976 and 0; the
        // last round adds 1 to done, 2001 ends the loop.
        for (int done = 0; done <= frames;) {
            const int count = frames - done < kChunk ? frames - done : kChunk;
            if (count > 0) {
                float** buffer = vorbis_analysis_buffer(&dsp, count);
                for (int i = 0; i < count; ++i)
                    for (int c = 0; c < channels; ++c) buffer[c][i] = Saw(done + i, c) * 0.5f;
            }
            vorbis_analysis_wrote(&dsp, count);
            done += count > 0 ? count : 1;
            // One write may complete no block or several, so the encoder is drained before more
            // samples go in. Full pages are written at once, since their memory belongs to the
            // stream and is reused.
            while (vorbis_analysis_blockout(&dsp, &block) == 1) {
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                    ogg_stream_packetin(&stream, &packet);
                    while (ogg_stream_pageout(&stream, &page)) {
                        std::fwrite(page.header, 1, page.header_len, file);
                        std::fwrite(page.body, 1, page.body_len, file);
                    }
                }
            }
        }
        // Writes what is left on a page that did not fill up.
        while (ogg_stream_flush(&stream, &page)) {
            std::fwrite(page.header, 1, page.header_len, file);
            std::fwrite(page.body, 1, page.body_len, file);
        }
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // fclose stands first so that it also runs when encoding was refused, and its result reveals
    // buffered data that could not be written.
    return std::fclose(file) == 0 && ok;
}

// The encoder accepts its settings only before it is initialised, so the setters come first.
bool WriteFlac(const std::string& path, int channels, int rate, int bits, int frames)
{
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    if (!encoder) return false;
    FLAC__stream_encoder_set_channels(encoder, static_cast<unsigned>(channels));
    FLAC__stream_encoder_set_bits_per_sample(encoder, static_cast<unsigned>(bits));
    FLAC__stream_encoder_set_sample_rate(encoder, static_cast<unsigned>(rate));
    FLAC__stream_encoder_set_total_samples_estimate(encoder, static_cast<FLAC__uint64>(frames));
    bool ok =
        FLAC__stream_encoder_init_file(encoder, path.c_str(), nullptr, nullptr) == FLAC__STREAM_ENCODER_INIT_STATUS_OK;
    std::vector<FLAC__int32> samples;
    // The largest positive sample: 127 for 8 bits, 32767 for 16 and 8388607 for 24.
    const float scale = static_cast<float>((1 << (bits - 1)) - 1);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) samples.push_back(static_cast<FLAC__int32>(Saw(i, c) * 0.5f * scale));
    // The count is in frames, not in single samples, although the buffer holds frames * channels
    // values.
    if (ok) ok = FLAC__stream_encoder_process_interleaved(encoder, samples.data(), static_cast<unsigned>(frames));
    // Finishing stands on the left so that it runs even after a failure. It writes out the last
    // frames, completes the header and closes the file.
    ok = FLAC__stream_encoder_finish(encoder) && ok;
    FLAC__stream_encoder_delete(encoder);
    return ok;
}

bool PackClips(const std::string& path, int frames)
{
    if (!WriteOgg("clip.ogg", 1, 22050, frames) || !WriteFlac("clip.flac", 1, 22050, 16, frames)) return false;
    tvk::CFatVirtualFileSystem archive(path.c_str(), tvk::afRead | tvk::afWritable | tvk::afCreate, 8192, 1024, 64);
    // Both directories are made before the loop, since the entries below are created inside them.
    if (!archive.IsOpen() || archive.MakeDirectory("stored", 1) != 0 || archive.MakeDirectory("packed", 1) != 0)
        return false;
    for (const std::string file : {"clip.ogg", "clip.flac"}) {
        const std::vector<uint8_t> bytes = ReadFile(file);
        for (const bool compressed : {false, true}) {
            const std::string entry = (compressed ? "packed/" : "stored/") + file;
            const int mode = tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate | (compressed ? tvk::fmCompressed : 0);
            const int handle = archive.Open(entry.c_str(), mode, 1);
            if (handle < 0) return false;
            const bool written =
                archive.Write(handle, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
            // Close is called before the write result is looked at, so a short write does not
            // leave the handle open.
            if (archive.Close(handle) != 0 || !written) return false;
        }
    }
    return true;
}

}  // namespace jrx::testing
