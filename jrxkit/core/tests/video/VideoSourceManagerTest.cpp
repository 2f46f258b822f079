/*
 * Checks that a stream slot gives the same bytes whether or not it is buffered, that buffered data
 * keeps to a byte budget, and that a saved Ogg parser state can be restored repeatedly. The
 * fixture writes two files with known patterns, and the slot tests compare what the manager reads
 * with those arrays. The snapshot tests build their Ogg states by hand, so they need no video
 * file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "jrxkit/core/video/VideoHeaderSnapshot.h"
#include "jrxkit/core/video/VideoSourceManager.h"

using jrx::CVideoSourceManager;

namespace {

// Steps of 7 modulo 256 repeat only after 256 bytes, so a read that starts a few bytes off cannot
// match. Seed 1 gives 1, 8, 15; seed 2 differs from it at every index.
std::vector<uint8_t> Bytes(size_t size, uint8_t seed)
{
    std::vector<uint8_t> b(size);
    for (size_t i = 0; i < size; ++i) b[i] = uint8_t(seed + i * 7);
    return b;
}

class VideoSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Together the files take 1,600 bytes: under the budget of 1,500 used below, either fits
        // alone but not both.
        a = Bytes(1000, 1);
        b = Bytes(600, 2);
        ASSERT_TRUE(files.Write("vs_a.ogv", a.data(), a.size()));
        ASSERT_TRUE(files.Write("vs_b.ogv", b.data(), b.size()));
    }
    // Reads from the slot's current position, not from the start. Zero and negative results both
    // end the loop, so a failed read shows up as missing bytes. The chunk size must be above zero.
    std::vector<uint8_t> ReadAll(CVideoSourceManager& m, int slot, int chunk)
    {
        std::vector<uint8_t> out;
        std::vector<uint8_t> buf(chunk);
        for (int got; (got = m.ReadStream(slot, buf.data(), chunk)) > 0;)
            out.insert(out.end(), buf.begin(), buf.begin() + got);
        return out;
    }
    render_test::FolderFixture files;
    std::vector<uint8_t> a, b;
};

TEST_F(VideoSourceTest, BufferedAndPlainSlotsReadTheSameBytes)
{
    CVideoSourceManager m(1500);
    const int plain = m.AddStream("vs_a.ogv", false);
    const int cached = m.AddStream("vs_a.ogv", true);
    EXPECT_FALSE(m.IsBuffered(plain));
    EXPECT_TRUE(m.IsBuffered(cached));
    // 1,000 bytes in chunks of 300 make three full reads, one of 100 and a final 0. The cached
    // slot then still has to deliver the whole file, which shows that the two slots keep separate
    // positions.
    EXPECT_EQ(ReadAll(m, plain, 300), a);
    EXPECT_EQ(ReadAll(m, cached, 300), a);
    EXPECT_EQ(m.GetReadPosition(cached), 1000);
    // Rewinding and repositioning both kinds.
    for (int slot : {plain, cached}) {
        m.RewindStream(slot);
        EXPECT_EQ(m.GetReadPosition(slot), 0);
        // Ten bytes are left from 990, so a chunk of 64 has to come back short.
        m.SetReadPosition(slot, 990);
        EXPECT_EQ(ReadAll(m, slot, 64), std::vector<uint8_t>(a.end() - 10, a.end()));
    }
    m.RemoveStream(plain);
    m.RemoveStream(cached);
    EXPECT_EQ(m.GetSlotsInUse(), 0);
    EXPECT_EQ(m.GetBytesInUse(), 0);
}

TEST_F(VideoSourceTest, CacheSharesFilesEvictsOldestAndRefusesOversizedOnes)
{
    CVideoSourceManager m(1500);
    const int a1 = m.AddStream("vs_a.ogv", true);
    const int a2 = m.AddStream("vs_a.ogv", true);
    uint8_t buf[16];
    ASSERT_EQ(m.ReadStream(a1, buf, 16), 16);
    ASSERT_EQ(m.ReadStream(a2, buf, 16), 16);
    EXPECT_EQ(m.GetBytesInUse(), 1000);  // one copy for both slots

    // b does not fit beside a: a, the least recently read, goes.
    const int b1 = m.AddStream("vs_b.ogv", true);
    // 1,000 + 600 exceeds 1,500, so only the 600 bytes of the second file may remain.
    ASSERT_EQ(m.ReadStream(b1, buf, 16), 16);
    EXPECT_EQ(0, std::memcmp(buf, b.data(), 16));
    EXPECT_EQ(m.GetBytesInUse(), 600);
    // a reloads where its slot was.
    ASSERT_EQ(m.ReadStream(a1, buf, 16), 16);
    // The slot had read 16 bytes before its data was evicted, so it goes on at offset 16 rather
    // than 0.
    EXPECT_EQ(0, std::memcmp(buf, a.data() + 16, 16));
    // The reload in turn pushes out the 600 bytes of the other file.
    EXPECT_EQ(m.GetBytesInUse(), 1000);

    // A file larger than the budget is never cached; missing files read 0.
    CVideoSourceManager small(999);
    // The file is one byte larger than this budget of 999.
    const int big = small.AddStream("vs_a.ogv", true);
    EXPECT_EQ(small.ReadStream(big, buf, 16), 0);
    EXPECT_EQ(small.GetBytesInUse(), 0);
    for (bool buffered : {false, true}) {
        const int missing = small.AddStream("vs_missing.ogv", buffered);
        EXPECT_EQ(small.ReadStream(missing, buf, 16), 0);
    }
    // 99 was never handed out as a slot.
    EXPECT_EQ(small.ReadStream(99, buf, 16), 0);

    // The data goes with the last reference.
    m.RemoveStream(a1);
    // The second slot still refers to the file, so its bytes have to stay.
    EXPECT_EQ(m.GetBytesInUse(), 1000);
    m.RemoveStream(a2);
    EXPECT_EQ(m.GetBytesInUse(), 0);
    m.RemoveStream(b1);
    m.RemoveStream(b1);  // twice is harmless
    EXPECT_EQ(m.GetSlotsInUse(), 0);
}

// An Ogg stream of `count` packets of 3,000 bytes each, one page a packet.
std::vector<uint8_t> OggPackets(int count)
{
    ogg_stream_state os;
    ogg_stream_init(&os, 77);
    std::vector<uint8_t> out;
    for (int k = 0; k < count; ++k) {
        std::vector<uint8_t> body = Bytes(3000, uint8_t(k));
        // The fields in order are data, length, first-packet flag, last-packet flag, granule
        // position and packet number. The body may go out of scope after the next call because
        // libogg copies it.
        ogg_packet op{body.data(), long(body.size()), k == 0, k == count - 1, k, k};
        ogg_stream_packetin(&os, &op);
        ogg_page og;
        // Flushing after each packet closes the page even though it is not full. The page points
        // into the stream state's own buffers, so it is copied out before the next call.
        while (ogg_stream_flush(&os, &og)) {
            out.insert(out.end(), og.header, og.header + og.header_len);
            out.insert(out.end(), og.body, og.body + og.body_len);
        }
    }
    ogg_stream_clear(&os);
    return out;
}

// Every packet that the states still give, pulling pages from the sync state.
std::vector<std::vector<uint8_t>> Drain(ogg_sync_state& sync, ogg_stream_state& stream)
{
    std::vector<std::vector<uint8_t>> packets;
    ogg_packet op;
    ogg_page og;
    for (;;) {
        // Packets already in the stream state come first, and a new page is pulled only when none
        // is ready. Each packet is copied because its memory belongs to the stream state and may
        // be reused by the next page.
        if (ogg_stream_packetout(&stream, &op) == 1) {
            packets.emplace_back(op.packet, op.packet + op.bytes);
        } else if (ogg_sync_pageout(&sync, &og) == 1) {
            ogg_stream_pagein(&stream, &og);
        } else {
            return packets;
        }
    }
}

TEST(VideoHeaderSnapshot, RestoresTheParserOverLiveStatesAnyNumberOfTimes)
{
    const std::vector<uint8_t> bytes = OggPackets(4);
    ogg_sync_state sync;
    ogg_stream_state stream;
    ogg_sync_init(&sync);
    // The serial number must equal the one in OggPackets, since libogg rejects pages of another
    // stream.
    ogg_stream_init(&stream, 77);
    char* in = ogg_sync_buffer(&sync, long(bytes.size()));
    std::memcpy(in, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, long(bytes.size()));
    ogg_page og;
    ASSERT_EQ(ogg_sync_pageout(&sync, &og), 1);
    ogg_stream_pagein(&stream, &og);  // one page in the stream, three in the sync state

    std::unique_ptr<jrx::CVideoHeaderSnapshot> snapshot = jrx::CVideoHeaderSnapshot::Take(sync, stream, 1234);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->GetReadPosition(), 1234);
    // Draining empties the live states, so the snapshot has to be taken before this. The four
    // packets are one from the stream state and three from the sync state.
    const auto expected = Drain(sync, stream);
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_EQ(expected[3], Bytes(3000, 3));
    for (int round = 0; round < 2; ++round) {
        // The live states hold buffers of their own when restored over.
        ASSERT_TRUE(snapshot->RestoreInto(sync, stream));
        // The first round drains what was restored, so the second succeeds only if the snapshot's
        // own copy was left untouched.
        EXPECT_EQ(Drain(sync, stream), expected);
    }
    ogg_sync_clear(&sync);
    ogg_stream_clear(&stream);
    // Restoring into cleared states works as well.
    ASSERT_TRUE(snapshot->RestoreInto(sync, stream));
    EXPECT_EQ(Drain(sync, stream).size(), 4u);
    ogg_sync_clear(&sync);
    ogg_stream_clear(&stream);
}

TEST_F(VideoSourceTest, SnapshotsBelongToTheFileRecordOfBufferedSlots)
{
    CVideoSourceManager m(1500);
    ogg_sync_state sync;
    ogg_stream_state stream;
    ogg_sync_init(&sync);
    ogg_stream_init(&stream, 1);
    // The states hold no data here; only ownership and the position 16 matter. Each call makes a
    // new snapshot, since attaching takes it over.
    auto take = [&] { return jrx::CVideoHeaderSnapshot::Take(sync, stream, 16); };
    const int plain = m.AddStream("vs_a.ogv", false);
    const int a1 = m.AddStream("vs_a.ogv", true);
    const int a2 = m.AddStream("vs_a.ogv", true);
    const int b1 = m.AddStream("vs_b.ogv", true);
    EXPECT_FALSE(m.AttachSnapshot(plain, take()));
    EXPECT_FALSE(m.AttachSnapshot(99, take()));
    // A null snapshot must not occupy the record's single place, or the attachment after it would
    // fail.
    EXPECT_FALSE(m.AttachSnapshot(a1, nullptr));
    EXPECT_FALSE(m.HasSnapshot(a1));
    EXPECT_TRUE(m.AttachSnapshot(a1, take()));
    EXPECT_FALSE(m.AttachSnapshot(a2, take()));  // the record has one
    EXPECT_TRUE(m.HasSnapshot(a2));
    EXPECT_EQ(m.GetSnapshot(a2), m.GetSnapshot(a1));
    EXPECT_FALSE(m.HasSnapshot(b1));
    EXPECT_FALSE(m.HasSnapshot(plain));
    EXPECT_EQ(m.GetSnapshot(plain), nullptr);
    // The snapshot outlives the slots and the cached data of its file.
    m.RemoveStream(a1);
    m.RemoveStream(a2);
    const int a3 = m.AddStream("vs_a.ogv", true);
    EXPECT_TRUE(m.HasSnapshot(a3));
    EXPECT_EQ(m.GetSnapshot(a3)->GetReadPosition(), 16);
    ogg_sync_clear(&sync);
    ogg_stream_clear(&stream);
}

}  // namespace
