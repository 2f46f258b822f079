/*
 * Feeds cursor files built in memory to gui::ReadCurFile and gui::ReadAniFile and checks the
 * SCursorFileData they fill. The fixtures give frame i the hotspot x and a blue shade derived from
 * i, so a test can tell which source frame landed in which slot. Both readers return 0 on success
 * and -1 on failure, and a failed read must leave the frame list empty, even when the same object
 * held frames before.
 */
#include <gtest/gtest.h>

#include "jrxkit/gui/cursor/CursorFile.h"
#include "jrxkit/gui/tests/cursor/CursorFixtures.h"

namespace {

using contentgen::AniHeader;
using contentgen::Chunk;
using contentgen::Dwords;
using contentgen::EncodeAni;
using contentgen::FrameList;
using contentgen::List;
using contentgen::Riff;
using cursor_test::Frames;

// The pointer refers to the string's own storage, so the string must outlive its use and stay
// unchanged meanwhile.
const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST(CursorFile, StaticCursorKeepsItsHotspotAndRefusesAMovedImage)
{
    const std::string file = cursor_test::Cur(3, 9);
    gui::SCursorFileData data;
    // A .cur file carries no display rate, so the caller's 5 becomes the rate of the single frame.
    ASSERT_EQ(gui::ReadCurFile(Bytes(file), file.size(), 5, data), 0);
    ASSERT_EQ(data.frames.size(), 1u);
    EXPECT_EQ(data.frames[0].hotX, 3);
    EXPECT_EQ(data.frames[0].hotY, 9);
    EXPECT_EQ(data.frames[0].rate, 5);
    EXPECT_EQ(data.frames[0].image.width, 4);

    std::string moved = file;
    // The 6-byte file header and one 16-byte directory entry put the image at 22; the entry's
    // offset field starts at 6 + 12 = 18.
    moved[18] = 23;  // the image offset
    const std::string cases[] = {moved, file.substr(0, file.size() - 1), file.substr(0, 21), std::string()};
    for (const std::string& bytes : cases) {
        EXPECT_EQ(gui::ReadCurFile(Bytes(bytes), bytes.size(), 0, data), -1);
        // The object still holds the frame of the good read when the first bad file arrives, so
        // this also proves that failure clears old results.
        EXPECT_TRUE(data.frames.empty());
    }
}

TEST(CursorFile, RatesApplyInFileOrderThenTheSequenceReorders)
{
    // Rate i belongs to stored frame i, not to step i. Step 0 shows frame 3 and so must last 4;
    // rates applied after the reordering would give it 1.
    const std::string file = EncodeAni(Frames(4), 6, {1, 2, 3, 4}, {3, 0, 3, 1});
    gui::SCursorFileData data;
    ASSERT_EQ(gui::ReadAniFile(Bytes(file), file.size(), data), 0);
    EXPECT_EQ(data.defaultRate, 6);
    ASSERT_EQ(data.frames.size(), 4u);
    const int expectedFrame[] = {3, 0, 3, 1};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(data.frames[i].hotX, expectedFrame[i]);
        EXPECT_EQ(data.frames[i].rate, expectedFrame[i] + 1);
        // Frame i has blue i << 4, and FirstPixel keeps blue in bits 8 to 15, hence the shift by
        // 12. Frame 3 gives 0x30FF.
        EXPECT_EQ(cursor_test::FirstPixel(data.frames[i].image.rgba), uint32_t(expectedFrame[i]) << 12 | 0xFF);
    }

    // Without "rate" every frame takes the header's display rate; unknown
    // chunks and lists are skipped.
    const std::string plain =
        Riff(AniHeader(2, 2, 9) + Chunk("INAM", "abc ") + List("INFO", "xxxx") + FrameList(Frames(2)));
    ASSERT_EQ(gui::ReadAniFile(Bytes(plain), plain.size(), data), 0);
    ASSERT_EQ(data.frames.size(), 2u);
    EXPECT_EQ(data.frames[1].rate, 9);
}

TEST(CursorFile, DamagedAnimationsFailWhole)
{
    const std::string header = AniHeader(2, 2, 1);
    const std::string frames = FrameList(Frames(2));
    // With 21 bytes each icon is one short of the header and directory entry.
    std::string shortIcon = List("fram", Chunk("icon", std::string(21, '\0')) + Chunk("icon", std::string(21, '\0')));
    std::string longList = frames;
    // Bytes 0 to 3 hold the LIST id, so byte 4 is the low byte of its little-endian size.
    longList[4] = char(uint8_t(longList[4]) + 8);  // the list claims more than the file holds
    // The header asks for two frames unless a case says otherwise, so sequence {0, 2} goes one
    // past the last index and a table of one entry is too short.
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"frames before the header", Riff(frames + header)},
        {"no header", Riff(frames)},
        {"no frames", Riff(header)},
        {"zero frames", Riff(AniHeader(0, 0, 1) + frames)},
        {"more frames than the file holds", Riff(AniHeader(100000, 1, 1) + frames)},
        {"fewer icons than frames", Riff(AniHeader(3, 3, 1) + frames)},
        {"two headers", Riff(header + header + frames)},
        {"short header", Riff(Chunk("anih", Dwords({36, 2, 2})) + frames)},
        {"icon under 22 bytes", Riff(header + shortIcon)},
        {"sequence naming no frame", Riff(header + Chunk("seq ", Dwords({0, 2})) + frames)},
        {"short sequence", Riff(header + Chunk("seq ", Dwords({1})) + frames)},
        {"short rates", Riff(header + Chunk("rate", Dwords({1})) + frames)},
        {"chunk past the end", Riff(header + longList)},
        {"damaged image", Riff(header + FrameList({{0, 0, "bad"}, {0, 0, "bad"}}))},
        {"cut in the frames", Riff(header + frames).substr(0, Riff(header + frames).size() - 10)},
        {"only a RIFF id", "RIFF"},
        {"nothing after the RIFF header", Riff("")},
        {"only unknown chunks", Riff(Chunk("INAM", "abc "))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gui::SCursorFileData data;
        EXPECT_EQ(gui::ReadAniFile(Bytes(c.file), c.file.size(), data), -1);
        EXPECT_TRUE(data.frames.empty());
    }
}

}  // namespace
