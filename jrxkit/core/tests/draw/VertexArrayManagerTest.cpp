/*
 * The tests follow memory blocks through the vertex array manager by their ids: allocation,
 * update, reallocation and release, with the buffers behind them. The mode is chosen from the
 * extension strings and decides whether a block refers to the caller's memory or to a GL buffer. A
 * manager on which SetMode was not called works in system memory, so most tests need no context.
 * The last one opens a hidden window and asks GL itself about the buffer.
 */
#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "platform/window/HiddenGLContext.h"

#include <gtest/gtest.h>

#include <vector>

using namespace jrx;

TEST(VertexArrayManager, ModeFollowsTheExtensions)
{
    struct Case {
        const char* extensions;
        bool oldVaMode;
        int mode;
    };
    // Buffer objects win over the ATI extension when both are present, and the old mode switch
    // overrides them with mode 0. The NV extension alone also gives mode 0.
    const Case cases[] = {
        {"GL_ARB_vertex_buffer_object GL_ATI_vertex_array_object", false, 1},
        {"GL_ARB_vertex_buffer_object GL_ATI_vertex_array_object", true, 0},
        {"GL_ATI_vertex_array_object", false, 2},
        {"GL_NV_vertex_array_range", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        CGLExtensions ext;
        ext.InitFromStrings(c.extensions, nullptr);
        CVertexArrayManager manager;
        manager.SetMode(ext, c.oldVaMode);
        EXPECT_EQ(manager.GetMode(), c.mode) << c.extensions << " old " << c.oldVaMode;
    }
}

// Mode 0 touches no OpenGL state, so the bookkeeping is testable without a context.
TEST(VertexArrayManager, SystemMemoryBlocksPointAtTheCallersData)
{
    CVertexArrayManager manager;
    // 25 floats are 100 bytes, the size of the block allocated below.
    std::vector<float> vertices(25, 1.0f);
    EXPECT_EQ(manager.AllocVertexMem(0, vertices.data(), 3), -1);
    EXPECT_EQ(manager.GetBufferCount(), 0) << "a refused block creates no buffer";

    const int id = manager.AllocVertexMem(100, vertices.data(), 3);
    ASSERT_GE(id, 0);
    // The block keeps the caller's pointer and not a copy, so the data must outlive the block.
    EXPECT_EQ(manager.GetBufferOf(id)->address, vertices.data());
    EXPECT_EQ(manager.UpdateMem(id, 200, vertices.data()), -1) << "larger than the block";
    // Bytes 4 to 12 would fit into the block; the offset alone is the reason for the refusal. In
    // the next call 96 + 8 = 104 exceeds 100.
    EXPECT_EQ(manager.PartialUpdateMem(id, 4, 8, vertices.data()), -1) << "system memory takes offset 0 only";
    EXPECT_EQ(manager.PartialUpdateMem(id, 96, 8, vertices.data()), -1) << "beyond the block";
    // At offset 0 nothing is copied: the block is pointed at the new address, as the next check
    // shows.
    EXPECT_EQ(manager.PartialUpdateMem(id, 0, 8, vertices.data() + 1), 0);
    EXPECT_EQ(manager.GetBufferOf(id)->address, vertices.data() + 1);

    EXPECT_EQ(manager.DrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, id, 0), -1) << "a vertex block is no index block";
    // The same vertex block was refused with 3 indices, so a count of 0 is answered before the
    // kind of block matters.
    EXPECT_EQ(manager.DrawElements(GL_TRIANGLES, 0, GL_UNSIGNED_INT, id, 0), 0) << "nothing to draw";

    EXPECT_EQ(manager.FreeMem(id), 0);
    EXPECT_EQ(manager.GetBufferCount(), 0) << "freeing the block deletes its buffer";
    EXPECT_EQ(manager.FreeMem(id), -1);
    EXPECT_EQ(manager.FreeMem(-1), -1);
    // A freed id may name a different block later, so callers must not keep it after FreeMem.
    EXPECT_EQ(manager.AllocVertexMem(100, vertices.data(), 3), id) << "memIds are reused";
}

TEST(VertexArrayManager, ReallocKeepsTheIdOnlyForTheSameSize)
{
    CVertexArrayManager manager;
    std::vector<uint32_t> indices(64, 0);
    const int id = manager.AllocIndexMem(64, indices.data(), 3);
    // A neighbour that must survive the reallocation of the first block.
    const int other = manager.AllocIndexMem(32, indices.data(), 3);
    EXPECT_EQ(manager.ReallocMem(id, 64, indices.data() + 1, 3), id);
    EXPECT_EQ(manager.GetBufferOf(id)->address, indices.data() + 1);
    // Another size means a new block, so the caller must go on with the returned id. The new block
    // is still an index block.
    const int grown = manager.ReallocMem(id, 128, indices.data(), 3);
    ASSERT_GE(grown, 0);
    EXPECT_EQ(manager.GetBlock(grown)->size, 128);
    EXPECT_TRUE(manager.GetBufferOf(grown)->isIndex);
    EXPECT_TRUE(manager.IsValid(other));
    // Reallocating -1 simply allocates.
    EXPECT_GE(manager.ReallocMem(-1, 16, indices.data(), 3), 0);
    // The neighbour, the grown block and the new one remain; the buffer of the old 64-byte block
    // is gone.
    EXPECT_EQ(manager.GetBufferCount(), 3);
}

TEST(VertexArrayManager, BlockTableGrowsBeyondItsFirstSlots)
{
    CVertexArrayManager manager;
    float data[4] = {};
    std::vector<int> ids;
    for (int i = 0; i < 100; ++i) ids.push_back(manager.AllocVertexMem(16, data, 3));
    // Ids count up from 0 while nothing is freed, so the hundredth is 99.
    EXPECT_EQ(ids.back(), 99);
    CMemoryStats stats;
    manager.ReportMemory(stats);
    ASSERT_NE(stats.Find("VertexArrayManager"), nullptr);
    EXPECT_GT(stats.Find("VertexArrayManager")->bytes, 100 * int(sizeof(CVertexArrayManager::SMemRec)));
}

TEST(VertexArrayManagerGL, BufferObjectsAreRespecifiedWithTheUploadedSize)
{
    plat::HiddenGLContext gl;
    ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
    CGLExtensions ext;
    ext.Init(gl.GetWindow());
    CVertexArrayManager manager;
    manager.SetMode(ext, false);
    if (manager.GetMode() != 1) GTEST_SKIP() << "no vertex buffer objects";
    std::vector<uint8_t> data(100, 7);
    const int id = manager.AllocVertexMem(100, data.data(), 6);
    ASSERT_GE(id, 0);
    // The block was allocated with 100 bytes. Uploading 50 respecifies the GL buffer, which then
    // reports 50.
    EXPECT_EQ(manager.UpdateMem(id, 50, data.data()), 0);
    GLint size = 0;
    // GL answers the size for the bound buffer, so the handle is bound for the query and unbound
    // afterwards.
    jrx::glBindBufferARB(GL_ARRAY_BUFFER_ARB, manager.GetBufferOf(id)->handle);
    jrx::glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_SIZE_ARB, &size);
    jrx::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    EXPECT_EQ(size, 50);
    // Copied before FreeMem, after which the block no longer leads to its buffer.
    const GLuint handle = manager.GetBufferOf(id)->handle;
    EXPECT_EQ(manager.FreeMem(id), 0);
    EXPECT_FALSE(jrx::glIsBufferARB(handle)) << "the GL buffer goes with the block";
}
