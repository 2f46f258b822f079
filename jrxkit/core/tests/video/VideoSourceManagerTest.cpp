#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "jrxkit/core/video/VideoSourceManager.h"

using jrx::CVideoSourceManager;

namespace {

std::vector<uint8_t> Bytes(size_t size, uint8_t seed) {
    std::vector<uint8_t> b(size);
    for (size_t i = 0; i < size; ++i) b[i] = uint8_t(seed + i * 7);
    return b;
}

class VideoSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = Bytes(1000, 1);
        b = Bytes(600, 2);
        ASSERT_TRUE(files.Write("vs_a.ogv", a.data(), a.size()));
        ASSERT_TRUE(files.Write("vs_b.ogv", b.data(), b.size()));
    }
    std::vector<uint8_t> ReadAll(CVideoSourceManager& m, int slot, int chunk) {
        std::vector<uint8_t> out;
        std::vector<uint8_t> buf(chunk);
        for (int got; (got = m.ReadStream(slot, buf.data(), chunk)) > 0;) out.insert(out.end(), buf.begin(), buf.begin() + got);
        return out;
    }
    render_test::FolderFixture files;
    std::vector<uint8_t> a, b;
};

TEST_F(VideoSourceTest, BufferedAndPlainSlotsReadTheSameBytes) {
    CVideoSourceManager m(1500);
    const int plain = m.AddStream("vs_a.ogv", false);
    const int cached = m.AddStream("vs_a.ogv", true);
    EXPECT_FALSE(m.IsBuffered(plain));
    EXPECT_TRUE(m.IsBuffered(cached));
    EXPECT_EQ(ReadAll(m, plain, 300), a);
    EXPECT_EQ(ReadAll(m, cached, 300), a);
    EXPECT_EQ(m.GetReadPosition(cached), 1000);
    // Rewinding and repositioning both kinds.
    for (int slot : {plain, cached}) {
        m.RewindStream(slot);
        EXPECT_EQ(m.GetReadPosition(slot), 0);
        m.SetReadPosition(slot, 990);
        EXPECT_EQ(ReadAll(m, slot, 64), std::vector<uint8_t>(a.end() - 10, a.end()));
    }
    m.RemoveStream(plain);
    m.RemoveStream(cached);
    EXPECT_EQ(m.GetSlotsInUse(), 0);
    EXPECT_EQ(m.GetBytesInUse(), 0);
}

TEST_F(VideoSourceTest, CacheSharesFilesEvictsOldestAndRefusesOversizedOnes) {
    CVideoSourceManager m(1500);
    const int a1 = m.AddStream("vs_a.ogv", true);
    const int a2 = m.AddStream("vs_a.ogv", true);
    uint8_t buf[16];
    ASSERT_EQ(m.ReadStream(a1, buf, 16), 16);
    ASSERT_EQ(m.ReadStream(a2, buf, 16), 16);
    EXPECT_EQ(m.GetBytesInUse(), 1000);  // one copy for both slots

    // b does not fit beside a: a, the least recently read, goes.
    const int b1 = m.AddStream("vs_b.ogv", true);
    ASSERT_EQ(m.ReadStream(b1, buf, 16), 16);
    EXPECT_EQ(0, std::memcmp(buf, b.data(), 16));
    EXPECT_EQ(m.GetBytesInUse(), 600);
    // a reloads where its slot was.
    ASSERT_EQ(m.ReadStream(a1, buf, 16), 16);
    EXPECT_EQ(0, std::memcmp(buf, a.data() + 16, 16));
    EXPECT_EQ(m.GetBytesInUse(), 1000);

    // A file larger than the budget is never cached; missing files read 0.
    CVideoSourceManager small(999);
    const int big = small.AddStream("vs_a.ogv", true);
    EXPECT_EQ(small.ReadStream(big, buf, 16), 0);
    EXPECT_EQ(small.GetBytesInUse(), 0);
    for (bool buffered : {false, true}) {
        const int missing = small.AddStream("vs_missing.ogv", buffered);
        EXPECT_EQ(small.ReadStream(missing, buf, 16), 0);
    }
    EXPECT_EQ(small.ReadStream(99, buf, 16), 0);

    // The data goes with the last reference.
    m.RemoveStream(a1);
    EXPECT_EQ(m.GetBytesInUse(), 1000);
    m.RemoveStream(a2);
    EXPECT_EQ(m.GetBytesInUse(), 0);
    m.RemoveStream(b1);
    m.RemoveStream(b1);  // twice is harmless
    EXPECT_EQ(m.GetSlotsInUse(), 0);
}

}  // namespace
