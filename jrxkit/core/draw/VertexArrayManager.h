#pragma once
// jrx::CVertexArrayManager: numbered memory blocks for vertex and index data,
// and drawing from them, over one of three storage schemes: system memory
// with client-side arrays (mode 0), ARB vertex buffer objects (mode 1) or ATI
// object buffers (mode 2). Every block gets a buffer of its own at offset 0.
//
// On the system-memory path nothing is copied: a block's address is the
// caller's pointer of its last upload, so the caller keeps that memory alive
// and unchanged while it draws from the block.
//
// Main thread only, with the owning window's OpenGL context current. Failures
// named below are fatal reports while the log facility exists; otherwise the
// call answers -1.
#include <cstdint>
#include <vector>

#include "jrxkit/core/gl/GLIncludes.h"
#include "tvk/array_ptr.h"

class CMemoryStats;

namespace jrx {

class CGLExtensions;

class CVertexArrayManager {
public:
    struct SMemRec {
        int32_t buffer = -1;  // index into the buffer table
        int32_t offset = 0;   // bytes inside the buffer
        int32_t size = 0;     // bytes
    };
    struct SFreeRange {
        int32_t offset;
        int32_t size;
    };
    struct SBuffRec {
        int32_t systemMemory = 0;       // 1: drawn from system memory whatever the mode
        uint32_t handle = 0;            // GL buffer (mode 1) or ATI object buffer (mode 2)
        const void* address = nullptr;  // system-memory path: the data of the last upload
        int32_t size = 0;
        int32_t usage = 3;  // 0..8, see GetUsageHint
        uint8_t isIndex = 0;
        uint16_t uploadCount = 0;
        std::vector<SFreeRange> freeRanges;
    };

    CVertexArrayManager();
    // Deletes every buffer with its GL object and every block record.
    ~CVertexArrayManager();
    CVertexArrayManager(const CVertexArrayManager&) = delete;
    CVertexArrayManager& operator=(const CVertexArrayManager&) = delete;

    // Chooses the storage mode once from the context's extensions: mode 0
    // when `oldVaMode` ("system/old_va_mode") is set, else 1 with ARB vertex
    // buffer objects, else 2 with ATI vertex array objects. With ARB fragment
    // programs the texture-coordinate unit count is read from the driver.
    void SetMode(CGLExtensions& extensions, bool oldVaMode);
    int GetMode() const { return mode; }
    int GetTexCoordUnits() const { return texCoordUnits; }

    // The usage hints the engine's blocks are made with: data drawn once for
    // each upload (0), and data uploaded once and drawn many times (3).
    static constexpr int kStreamDraw = 0;
    static constexpr int kStaticDraw = 3;

    // A new block of `size` bytes uploaded from `data` (may be null in
    // modes 1 and 2). Usage 0..8 maps to the ARB usage hints (3 static draw).
    // Returns the memId, or -1 for size 0 or a failed ATI allocation.
    int AllocVertexMem(int size, const void* data, int usage);
    int AllocIndexMem(int size, const void* data, int usage);
    // Uploads a whole block. -1 for an unknown memId or a size beyond the
    // block ("nonexistent memId\n", "size (%i) exceeds buffer ...").
    int UpdateMem(int memId, int size, const void* data);
    // Uploads `size` bytes at `offset` into the block. On the system-memory
    // path only offset 0 is accepted (the block then draws from `data`).
    int PartialUpdateMem(int memId, int offset, int size, const void* data);
    // Same size: uploads into memId and returns it. Otherwise frees memId
    // (when valid) and returns a new block made by AllocIndexMem.
    int ReallocMem(int memId, int size, const void* data, int usage);
    // 0, or -1 for -1 or an empty slot. The last block of a buffer deletes it.
    int FreeMem(int memId);
    bool IsValid(int memId) const;

    int BindVertexBuffer(int memId);
    // `array` is GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY or
    // GL_TEXTURE_COORD_ARRAY (of texture unit `unit`). Enables the array and
    // points it at the block's bytes from `offset`. In mode 1 bind the block
    // with BindVertexBuffer first.
    int SetArrayPointer(GLenum array, int size, GLenum type, int stride, int memId, int offset, int unit);
    int DisableArray(GLenum array, int unit);
    int SetAttribPointer(int index, int size, GLenum type, int stride, int memId, int offset);
    int DisableAttribArray(int index);

    // -1 for an invalid block or one that holds no indices.
    int BindIndexBuffer(int memId);
    void UnbindIndexBuffer(int memId);
    // Draws `count` indices from `offset` bytes into an index block already
    // bound with BindIndexBuffer.
    int DrawElementsBound(GLenum primitive, int count, GLenum type, int memId, int offset);
    // Binds, draws and unbinds. 0 at once for count 0; -1 for an invalid
    // block or a block without indices.
    int DrawElements(GLenum primitive, int count, GLenum type, int memId, int offset);

    // While off, the draw calls issue nothing (the bookkeeping still runs).
    void SetDrawEnabled(bool on) { drawEnabled = on ? 1 : 0; }

    // "VertexArrayManager": own size, one pointer per slot of both tables and
    // one record per block, buffer and free range.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // For tests and tools: the block and buffer records (null when absent).
    const SMemRec* GetBlock(int memId) const;
    const SBuffRec* GetBufferOf(int memId) const;
    int GetBufferCount() const { return static_cast<int>(buffers.GetUsedCount()); }

private:
    int AllocBlock(int size, const void* data, int usage, bool isIndex);
    SMemRec* FindBlock(int memId) const;
    SBuffRec* BufferOf(const SMemRec& block) const;
    bool OnSystemPath(const SBuffRec& buffer) const { return mode == 0 || buffer.systemMemory != 0; }
    bool OnGpuBuffer(const SBuffRec& buffer) const { return mode == 1 && buffer.systemMemory == 0; }
    const uint8_t* SystemAddress(const SMemRec& block, const SBuffRec& buffer, int offset) const;
    void DeleteBuffer(int bufferIndex);
    template <typename T>
    static int AddGrowing(tvk::CArrayPtr<T>& table, T* element, uint32_t step);

    tvk::CArrayPtr<SMemRec> blocks;
    int32_t mode = 0;
    tvk::CArrayPtr<SBuffRec> buffers;
    uint8_t vertexArrayOn = 0;
    uint8_t normalArrayOn = 0;
    uint8_t colorArrayOn = 0;
    uint8_t texCoordArrayOn[16] = {};
    int32_t texCoordUnits = 1;
    uint8_t drawEnabled = 1;
};

}  // namespace jrx
