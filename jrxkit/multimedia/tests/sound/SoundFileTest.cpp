// Sound file readers on files the tests write: WAV layouts, Ogg Vorbis and
// FLAC through their encoders, damaged headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "SoundFixtures.h"
#include "jrxkit/multimedia/sound/FLACFile.h"
#include "jrxkit/multimedia/sound/OggFile.h"
#include "jrxkit/multimedia/sound/WAVFile.h"
#include "tvk/vfs/FatVirtualFileSystem.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

using namespace jrx;
using namespace jrx::testing;

// Tests write their files to the working directory and read them back through this file system.
// Names such as long.wav recur with other contents, so a test writes a file before it reads it.
class SoundFileTest : public ::testing::Test {
protected:
    tvk::CVirtualFileSystem fileSystem;
};

// The extension is matched without regard to case, and a dot in a directory name does not count:
// "Sound.dir/noextension" has no kind. No file is opened, so the fixture is not needed.
TEST(SoundFileKind, ChoosesReaderByExtension)
{
    const struct {
        const char* name;
        int kind;
    } kCases[] = {
        {"Sound/a.wav", sfkWAV}, {"Sound.dir/Music/track.OGG", sfkOgg},
        {"x.Flac", sfkFLAC},     {"Sound.dir/noextension", sfkUnknown},
        {"plain", sfkUnknown},   {"a.mp3", sfkUnknown},
    };
    for (const auto& c : kCases) EXPECT_EQ(GetSoundFileKind(c.name), c.kind) << c.name;
}

// 44100 frames of 2 channels and 2 bytes make 176400 bytes, exactly one second. The loaded data
// must equal the PCM bytes alone, without any chunk header.
TEST_F(SoundFileTest, WavOneSecondStereo16)
{
    ASSERT_TRUE(
        WriteFile("one.wav", MakeWav({{"fmt ", FormatChunk(1, 2, 44100, 16)}, {"data", PcmBytes(44100, 2, 2)}})));
    WAVFile wav(&fileSystem, "one.wav");
    ASSERT_TRUE(wav.Exists());
    ASSERT_TRUE(wav.Load());
    EXPECT_EQ(wav.GetDataSize(), 176400);
    EXPECT_EQ(wav.GetFormat(), kFormatStereo16);
    EXPECT_EQ(wav.GetFrequency(), 44100);
    EXPECT_EQ(wav.GetDuration(), 1);
    EXPECT_EQ(wav.GetDurationMs(), 1000);
    const std::vector<uint8_t> pcm = PcmBytes(44100, 2, 2);
    EXPECT_EQ(std::vector<uint8_t>(wav.GetData(), wav.GetData() + wav.GetDataSize()), pcm);
}

// Reads each layout twice, once whole through Load and once as a stream, and expects the same
// bytes from both. A format of 0 in the table marks a refused file. The 7-byte LIST body is
// followed by a pad byte; a reader that did not skip it would look for the data chunk one byte too
// early.
TEST_F(SoundFileTest, WavLayouts)
{
    std::vector<uint8_t> smpl(36, 0);
    // Offset 28 of a smpl chunk holds the number of sample loops, low byte first, so this declares
    // one loop.
    smpl[28] = 1;
    const struct {
        const char* name;
        std::vector<SChunk> chunks;
        int format;
        int dataSize;
        bool loop;
    } kCases[] = {
        {"odd LIST before data",
         {{"fmt ", FormatChunk(1, 1, 8000, 16)}, {"LIST", std::vector<uint8_t>(7, 'x')}, {"data", PcmBytes(100, 1, 2)}},
         kFormatMono16,
         200,
         false},
        {"8-bit stereo",
         {{"fmt ", FormatChunk(1, 2, 11025, 8)}, {"data", PcmBytes(50, 2, 1)}},
         kFormatStereo8,
         100,
         false},
        {"sampler loop",
         {{"fmt ", FormatChunk(1, 1, 8000, 8)}, {"smpl", smpl}, {"data", PcmBytes(10, 1, 1)}},
         kFormatMono8,
         10,
         true},
        {"24-bit refused", {{"fmt ", FormatChunk(1, 2, 44100, 24)}, {"data", PcmBytes(10, 2, 2)}}, 0, 0, false},
        {"other tag refused", {{"fmt ", FormatChunk(3, 1, 8000, 16)}, {"data", PcmBytes(10, 1, 2)}}, 0, 0, false},
        {"no data chunk", {{"fmt ", FormatChunk(1, 1, 8000, 16)}}, 0, 0, false},
        {"no fmt chunk", {{"data", PcmBytes(10, 1, 2)}}, 0, 0, false},
    };
    for (const auto& c : kCases) {
        ASSERT_TRUE(WriteFile("layout.wav", MakeWav(c.chunks)));
        WAVFile loaded(&fileSystem, "layout.wav");
        EXPECT_EQ(loaded.Load(), c.format != 0) << c.name;
        WAVFile streamed(&fileSystem, "layout.wav");
        // Opening succeeds even for the refused layouts. A streaming caller learns of the refusal
        // from the format, which is 0, and not from the result of Open.
        ASSERT_TRUE(streamed.Open(true)) << c.name;
        EXPECT_EQ(streamed.GetFormat(), c.format) << c.name;
        if (c.format == 0) continue;
        EXPECT_EQ(loaded.GetDataSize(), c.dataSize) << c.name;
        EXPECT_EQ(loaded.HasLoop(), c.loop) << c.name;
        // The 16 spare bytes make the read ask for more than there is. The result must be the data
        // size, so chunks after the data or bytes past the end would show up in the count.
        std::vector<uint8_t> read(c.dataSize + 16);
        EXPECT_EQ(streamed.Read(read.data(), static_cast<int>(read.size())), c.dataSize) << c.name;
        EXPECT_EQ(0, std::memcmp(read.data(), loaded.GetData(), c.dataSize)) << c.name;
        // At the end a read gives 0 and not an error. The rewind then makes the data readable
        // again from its start.
        EXPECT_EQ(streamed.Read(read.data(), 16), 0) << c.name;
        streamed.Rewind();
        EXPECT_EQ(streamed.Read(read.data(), 4), 4) << c.name;
    }
}

TEST_F(SoundFileTest, DamagedWavHeadersAreRefusedOrClamped)
{
    std::vector<uint8_t> wav = MakeWav({{"fmt ", FormatChunk(1, 1, 8000, 16)}, {"data", PcmBytes(100, 1, 2)}});
    // A data chunk claiming far more than the file holds yields the bytes present.
    std::vector<uint8_t> longData = wav;
    // The RIFF header takes 12 bytes and the fmt chunk 8 + 16, so the data chunk starts at 36 and
    // its size field at 40. The bytes spell 0x7FFFFFFF, low byte first, while 100 frames of 2
    // bytes are present.
    longData[40] = 0xFF, longData[41] = 0xFF, longData[42] = 0xFF, longData[43] = 0x7F;
    ASSERT_TRUE(WriteFile("long.wav", longData));
    WAVFile clamped(&fileSystem, "long.wav");
    ASSERT_TRUE(clamped.Load());
    EXPECT_EQ(clamped.GetDataSize(), 200);
    // A RIFF size near 4 GiB and a chunk size of 0xFFFFFFFF end the walk at the end of the bytes.
    const std::vector<uint8_t> hugeRiff =
        MakeWav({{"fmt ", FormatChunk(1, 1, 8000, 16)}, {"data", PcmBytes(4, 1, 2)}}, 0xFFFFFFFFll);
    std::vector<uint8_t> hugeChunk = MakeWav({{"JUNK", {1, 2}}, {"fmt ", FormatChunk(1, 1, 8000, 16)}});
    // The first chunk starts at 12, right after the RIFF header, so its size field is at 16. With
    // that size the walk must not reach the valid fmt chunk behind it, nor wrap round to an
    // earlier offset.
    hugeChunk[16] = hugeChunk[17] = hugeChunk[18] = hugeChunk[19] = 0xFF;
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> kCases = {
        {"truncated riff", std::vector<uint8_t>(wav.begin(), wav.begin() + 8)},
        {"empty", {}},
        {"riff size 4", MakeWav({}, 4)},
        {"short fmt", MakeWav({{"fmt ", std::vector<uint8_t>(10, 1)}, {"data", PcmBytes(4, 1, 2)}})},
        {"huge chunk", hugeChunk},
    };
    for (const auto& [name, bytes] : kCases) {
        ASSERT_TRUE(WriteFile("bad.wav", bytes));
        WAVFile bad(&fileSystem, "bad.wav");
        EXPECT_FALSE(bad.Load()) << name;
        // The same bytes go to the parser directly, so the refusal cannot rest on the file layer
        // alone. For the empty case the pointer may be null with a size of 0.
        EXPECT_FALSE(bad.ParseMemory(bytes.data(), static_cast<int64_t>(bytes.size()), true)) << name;
    }
    // An oversized RIFF field alone is no reason to refuse: the chunks inside are intact, and 4
    // frames of 2 bytes give the 8 bytes expected.
    ASSERT_TRUE(WriteFile("huge.wav", hugeRiff));
    WAVFile huge(&fileSystem, "huge.wav");
    EXPECT_TRUE(huge.Load());
    EXPECT_EQ(huge.GetDataSize(), 8);
}

// 220500 frames at 22050 Hz are 10 s, and at 2 bytes a frame 441000 bytes. Vorbis is lossy, so the
// samples are not compared with the source; the block reads are compared with the loaded data.
TEST_F(SoundFileTest, OggTenSecondsMono)
{
    ASSERT_TRUE(WriteOgg("ten.ogg", 1, 22050, 220500));
    OggFile ogg(&fileSystem, "ten.ogg");
    ASSERT_TRUE(ogg.Load());
    EXPECT_EQ(ogg.GetDataSize(), 441000);
    EXPECT_EQ(ogg.GetFormat(), kFormatMono16);
    EXPECT_EQ(ogg.GetFrequency(), 22050);
    EXPECT_EQ(ogg.GetDuration(), 10);
    EXPECT_EQ(ogg.GetDurationMs(), 10000);

    // Block reads add up to the loaded bytes, and a rewind starts over.
    OggFile blocks(&fileSystem, "ten.ogg");
    ASSERT_TRUE(blocks.Open(true));
    std::vector<uint8_t> all;
    // The odd block size does not divide into 2-byte samples, so requests do not line up with
    // sample or packet borders.
    std::vector<uint8_t> block(4099);
    // The second pass runs after the rewind and must yield the same bytes, which shows that no
    // decoder state is left over from the first.
    for (int pass = 0; pass < 2; ++pass) {
        all.clear();
        for (int got; (got = blocks.Read(block.data(), static_cast<int>(block.size()))) > 0;)
            all.insert(all.end(), block.begin(), block.begin() + got);
        EXPECT_EQ(all.size(), 441000u);
        EXPECT_EQ(0, std::memcmp(all.data(), ogg.GetData(), all.size()));
        EXPECT_EQ(blocks.GetSecondsLeft(), 0);
        blocks.Rewind();
        EXPECT_EQ(blocks.GetSecondsLeft(), 10);
    }
}

TEST_F(SoundFileTest, DamagedOggIsRefused)
{
    ASSERT_TRUE(WriteOgg("good.ogg", 2, 8000, 8000));
    // A Vorbis stream opens with three header packets, the first alone on a page of 58 bytes. The
    // 60 bytes kept below therefore hold that header and cut off the other two, without which
    // nothing can be decoded.
    std::vector<uint8_t> bytes = ReadFile("good.ogg");
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> kCases = {
        {"garbage", std::vector<uint8_t>(300, 0x5A)},
        {"headers only", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 60)},
        {"empty", {}},
    };
    for (const auto& [name, damaged] : kCases) {
        ASSERT_TRUE(WriteFile("bad.ogg", damaged));
        OggFile ogg(&fileSystem, "bad.ogg");
        EXPECT_FALSE(ogg.Load()) << name;
        EXPECT_EQ(ogg.GetFormat(), 0) << name;
    }
}

// 24-bit input comes out as 16-bit, so a stereo frame takes 4 bytes in both cases and 20000 frames
// give 80000 bytes; 8-bit input keeps one byte.
TEST_F(SoundFileTest, FlacLoadEqualsBlockReads)
{
    const struct {
        int channels;
        int bits;
        int format;
        int bytesPerFrame;
    } kCases[] = {
        {2, 16, kFormatStereo16, 4},
        {1, 8, kFormatMono8, 1},
        {2, 24, kFormatStereo16, 4},
    };
    for (const auto& c : kCases) {
        constexpr int kFrames = 20000;
        ASSERT_TRUE(WriteFlac("clip.flac", c.channels, 44100, c.bits, kFrames));
        FLACFile loaded(&fileSystem, "clip.flac");
        ASSERT_TRUE(loaded.Load()) << c.bits;
        EXPECT_EQ(loaded.GetFormat(), c.format);
        EXPECT_EQ(loaded.GetDataSize(), kFrames * c.bytesPerFrame);
        FLACFile streamed(&fileSystem, "clip.flac");
        ASSERT_TRUE(streamed.Open(true));
        std::vector<uint8_t> all;
        // 3001 is not a multiple of the 4-byte stereo frame, so requests end in the middle of a
        // frame and the remainder must come with the next read.
        std::vector<uint8_t> block(3001);
        for (int got; (got = streamed.Read(block.data(), static_cast<int>(block.size()))) > 0;)
            all.insert(all.end(), block.begin(), block.begin() + got);
        // This has to stop the test on a mismatch, because the comparison below reads that many
        // bytes from both buffers.
        ASSERT_EQ(all.size(), static_cast<size_t>(loaded.GetDataSize())) << c.bits;
        EXPECT_EQ(0, std::memcmp(all.data(), loaded.GetData(), all.size())) << c.bits;
        streamed.Rewind();
        std::vector<uint8_t> again(1000);
        ASSERT_EQ(streamed.Read(again.data(), 1000), 1000);
        EXPECT_EQ(0, std::memcmp(again.data(), loaded.GetData(), 1000)) << c.bits;
    }
    // The 8-bit samples are unsigned: silence sits at 128, the sawtooth starts at -0.5.
    FLACFile eight(&fileSystem, "clip.flac");
    // The first sample is -0.5 * 127 = -63.5, cut to -63 by the encoder helper, and 128 - 63 = 65.
    // Signed output would be far outside the tolerance of 1.
    ASSERT_TRUE(WriteFlac("eight.flac", 1, 8000, 8, 100));
    FLACFile mono8(&fileSystem, "eight.flac");
    ASSERT_TRUE(mono8.Load());
    EXPECT_NEAR(mono8.GetData()[0], 128 - 63, 1);
}

// Three channels have no playable format, so the load fails and the format stays 0.
TEST_F(SoundFileTest, FlacRefusesWhatItCannotPlay)
{
    ASSERT_TRUE(WriteFlac("surround.flac", 3, 8000, 16, 1000));
    FLACFile surround(&fileSystem, "surround.flac");
    EXPECT_FALSE(surround.Load());
    EXPECT_EQ(surround.GetFormat(), 0);

    // A stream that does not state its length streams but does not load.
    ASSERT_TRUE(WriteFlac("unknown.flac", 1, 8000, 16, 1000));
    std::vector<uint8_t> bytes = ReadFile("unknown.flac");
    // STREAMINFO: "fLaC", block header (4), then 13 bytes before the 36-bit total.
    bytes[8 + 13] &= 0xF0;
    std::fill(bytes.begin() + 8 + 14, bytes.begin() + 8 + 18, 0);
    ASSERT_TRUE(WriteFile("unknown.flac", bytes));
    FLACFile unknown(&fileSystem, "unknown.flac");
    EXPECT_FALSE(unknown.Load());
    FLACFile streamed(&fileSystem, "unknown.flac");
    ASSERT_TRUE(streamed.Open(true));
    std::vector<uint8_t> block(4096);
    int total = 0;
    for (int got; (got = streamed.Read(block.data(), 4096)) > 0;) total += got;
    // All 1000 mono frames arrive at 2 bytes each although the header gives no length, so the end
    // is found by decoding.
    EXPECT_EQ(total, 2000);

    ASSERT_TRUE(WriteFile("garbage.flac", std::vector<uint8_t>(500, 0x33)));
    FLACFile garbage(&fileSystem, "garbage.flac");
    EXPECT_FALSE(garbage.Load());
}

// Decodes the same clip from a plain and from a compressed archive entry and expects equal
// samples. The comparison is between the two entries, so it holds for lossy Ogg as well as for
// FLAC.
TEST_F(SoundFileTest, ClipsPackedCompressedDecodeAsTheyDoStored)
{
    // The Ogg decoder learns a file's length with a seek from its end, which
    // the archive refuses on a compressed file.
    constexpr int kFrames = 8 * 22050;
    ASSERT_TRUE(PackClips("clips.vfs", kFrames));
    tvk::CFatVirtualFileSystem archive("clips.vfs", tvk::afRead);
    ASSERT_TRUE(archive.IsOpen());
    for (const std::string name : {"clip.ogg", "clip.flac"}) {
        // Indexed by the compressed flag: 0 holds the stored entry, 1 the packed one. Each should
        // be 176400 frames of 2 bytes, 352800 bytes.
        std::vector<uint8_t> decoded[2];
        for (const bool compressed : {false, true}) {
            const std::string entry = (compressed ? "packed/" : "stored/") + name;
            std::unique_ptr<MusicFile> file;
            if (GetSoundFileKind(name.c_str()) == sfkOgg)
                file = std::make_unique<OggFile>(&archive, entry.c_str());
            else
                file = std::make_unique<FLACFile>(&archive, entry.c_str());
            ASSERT_TRUE(file->Load()) << entry;
            decoded[compressed].assign(file->GetData(), file->GetData() + file->GetDataSize());
        }
        EXPECT_EQ(decoded[0].size(), 2u * kFrames) << name;
        EXPECT_EQ(decoded[1].size(), decoded[0].size()) << name;
        EXPECT_TRUE(decoded[1] == decoded[0]) << name;
    }
}

// 12500 bytes at 100 bytes a second are 125 s, or 2 minutes and 5 seconds. The seconds are not
// padded, so the text ends in "2:5" and not "2:05".
TEST_F(SoundFileTest, PrintInfoShowsMinutesAndSeconds)
{
    // 125 s of 8-bit mono at 100 Hz.
    ASSERT_TRUE(WriteFile("long.wav", MakeWav({{"fmt ", FormatChunk(1, 1, 100, 8)}, {"data", PcmBytes(12500, 1, 1)}})));
    WAVFile wav(&fileSystem, "long.wav");
    ASSERT_TRUE(wav.Open(true));
    EXPECT_EQ(wav.PrintInfo(), "file name: long.wav\ndata size: 12500 B\nfrequency: 100 Hz\ntime: 2:5\n");
}

// A reader can be built on a missing name; the failure shows only when it is asked to load.
TEST_F(SoundFileTest, MissingFileDoesNotOpen)
{
    WAVFile wav(&fileSystem, "missing.wav");
    EXPECT_FALSE(wav.Exists());
    EXPECT_FALSE(wav.Load());
    OggFile ogg(&fileSystem, "missing.ogg");
    EXPECT_FALSE(ogg.Load());
    FLACFile flac(&fileSystem, "missing.flac");
    EXPECT_FALSE(flac.Load());
}

}  // namespace
