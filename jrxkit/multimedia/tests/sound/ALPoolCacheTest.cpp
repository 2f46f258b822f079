// The OpenAL source pool and buffer cache on the null device.
#include <gtest/gtest.h>

#include "ALTestDevice.h"
#include "SoundFixtures.h"
#include "jrxkit/multimedia/sound/ALBufferCache.h"
#include "jrxkit/multimedia/sound/ALSourcePool.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

using namespace jrx;
using namespace jrx::testing;

class ALPoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device.IsReady());
        pool.AddPlaceholder();
    }
    // A tiny buffer, so a slot can be played and stolen while it plays.
    ALuint MakeBuffer()
    {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const std::vector<uint8_t> pcm = PcmBytes(22050, 1, 2);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size()), 22050);
        return buffer;
    }

    CALTestDevice device;
    CALSourcePool pool;
};

TEST_F(ALPoolTest, SixtyFourSourcesThenStealingByPriority)
{
    const ALuint buffer = MakeBuffer();
    for (int i = 1; i <= CALSourcePool::kMaxSources; ++i) {
        ASSERT_EQ(pool.Acquire(2), i);
        ASSERT_TRUE(pool.AttachBuffer(i, buffer));
        ASSERT_TRUE(pool.Play(i));
    }
    EXPECT_EQ(pool.GetSlotCount(), CALSourcePool::kMaxSources + 1);
    EXPECT_EQ(pool.Acquire(2), -1);  // equal priority never takes a source
    EXPECT_TRUE(pool.IsActive(1));

    pool.ReleaseSlot(7, false);
    pool.Acquire(3);  // slot 7, held at 3 now
    int stolen = 0;
    EXPECT_EQ(pool.Acquire(4, &stolen), 1);
    EXPECT_EQ(stolen, 1);
    EXPECT_EQ(pool.GetSlot(1)->priority, 4);
    EXPECT_FALSE(pool.IsActive(1));  // the victim's sound stopped, the new holder has not played yet
    EXPECT_EQ(pool.Acquire(3, &stolen), 2);
    EXPECT_EQ(pool.Acquire(3, &stolen), 3);
    // A released slot lent again carries the new holder's priority.
    ASSERT_TRUE(pool.ReleaseSlot(5, false));
    EXPECT_EQ(pool.Acquire(9, &stolen), 5);
    EXPECT_EQ(stolen, -1);
    EXPECT_EQ(pool.GetSlot(5)->priority, 9);
    pool.DestroyAll();
    alDeleteBuffers(1, &buffer);
}

TEST_F(ALPoolTest, StreamingSlotKeptOnRelease)
{
    const ALuint buffers[2] = {MakeBuffer(), MakeBuffer()};
    const int slot = pool.Acquire(4);
    ASSERT_GE(slot, 1);
    ASSERT_TRUE(pool.QueueBuffer(slot, buffers[0]));
    ASSERT_TRUE(pool.QueueBuffer(slot, buffers[1]));
    EXPECT_EQ(pool.GetSlot(slot)->queued, 2);
    ASSERT_TRUE(pool.Play(slot));
    EXPECT_TRUE(pool.IsActive(slot));
    ASSERT_TRUE(pool.ReleaseSlot(slot, true));
    EXPECT_TRUE(pool.GetSlot(slot)->lent);
    EXPECT_EQ(pool.GetLentCount(), 1);
    EXPECT_FALSE(pool.IsActive(slot));
    EXPECT_TRUE(pool.QueueBuffer(slot, buffers[0]));
    EXPECT_NE(pool.Acquire(4), slot);
    // Operations on slots outside the list or on the placeholder.
    EXPECT_FALSE(pool.SetGain(99, 1.0f));
    EXPECT_TRUE(pool.SetGain(0, 1.0f));
    EXPECT_FALSE(pool.QueueBuffer(slot, 12345));
    pool.DestroyAll();
    alDeleteBuffers(2, buffers);
}

class ALCacheTest : public ALPoolTest {
protected:
    tvk::CVirtualFileSystem fileSystem;
};

TEST_F(ALCacheTest, OneDecodePerFileAndIdZero)
{
    ASSERT_TRUE(WriteFile("beep.WAV", MakeWav({{"fmt ", FormatChunk(1, 1, 8000, 16)}, {"data", PcmBytes(800, 1, 2)}})));
    CALBufferCache cache(&fileSystem);
    const int id = cache.Load("beep.WAV");
    ASSERT_GT(id, 0);
    EXPECT_EQ(cache.Load("beep.WAV"), id);
    EXPECT_EQ(cache.GetDecodeCount(), 1);
    EXPECT_NE(cache.GetALBuffer(id), 0u);
    EXPECT_TRUE(cache.IsValid(0));
    EXPECT_EQ(cache.GetALBuffer(0), 0u);
    EXPECT_FALSE(cache.IsValid(id + 1));
    EXPECT_EQ(cache.Load("beep.mp3"), 0);
    EXPECT_EQ(cache.Load("missing.wav"), 0);
    ASSERT_TRUE(WriteFile("bad.wav", std::vector<uint8_t>(40, 7)));
    EXPECT_EQ(cache.Load("bad.wav"), 0);
    EXPECT_EQ(cache.GetEntryCount(), 1);
    cache.Unload(id);
    EXPECT_FALSE(cache.IsValid(id));
    EXPECT_EQ(cache.GetTotalSize(), 0);
}

TEST_F(ALCacheTest, EvictionStopsAtABufferInUse)
{
    // Four files of 3,000,000 bytes: the fourth goes over the 10,240,000-byte budget.
    const std::vector<uint8_t> big =
        MakeWav({{"fmt ", FormatChunk(1, 1, 44100, 16)}, {"data", PcmBytes(1500000, 1, 2)}});
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"}) ASSERT_TRUE(WriteFile(name, big));
    CALBufferCache cache(&fileSystem);
    const int a = cache.Load("a.wav");
    const int b = cache.Load("b.wav");
    const int c = cache.Load("c.wav");
    cache.AddRef(b);
    cache.AddRef(a);  // order now a, b, c (c least recently acquired)
    cache.Release(a);
    EXPECT_EQ(cache.GetOrder(), (std::vector<int>{a, b, c}));
    const int d = cache.Load("d.wav");  // evicts c only
    EXPECT_FALSE(cache.IsValid(c));
    EXPECT_EQ(cache.GetOrder(), (std::vector<int>{a, b, d}));
    cache.AddRef(d);
    const int e = cache.Load("e.wav");  // b, in use, is at the back: nothing is evicted
    EXPECT_EQ(cache.GetOrder(), (std::vector<int>{d, a, b, e}));
    EXPECT_EQ(cache.GetTotalSize(), 4 * 3000000);
}

}  // namespace
