/*
 * Keeps two tables, blocks and the buffers behind them, and sends uploads, pointer setup and draws
 * down the path the storage mode selects. AllocBlock makes a buffer and a block and then uploads
 * through UpdateMem; later calls look the memId up and reach its storage with BufferOf.
 * SystemAddress hides the difference between client memory and a bound buffer by answering a real
 * address or an offset. SetMode has to run before the first allocation, because the mode is tested
 * again at each use and a buffer made under another mode has no matching GL object.
 */
#include "jrxkit/core/draw/VertexArrayManager.h"

#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/render/RenderReport.h"

#include <algorithm>

namespace jrx {

namespace {

constexpr uint32_t kBlockStep = 42;
constexpr uint32_t kBufferStep = 3;

// Usage is frequency times three plus access, with stream, static, dynamic and draw, read, copy in
// that order: 7 is 2 * 3 + 1, GL_DYNAMIC_READ_ARB. Values outside 0..8 become static draw and
// never index the table.
GLenum GetUsageHint(int usage)
{
    static const GLenum hints[] = {GL_STREAM_DRAW_ARB,  GL_STREAM_READ_ARB,  GL_STREAM_COPY_ARB,
                                   GL_STATIC_DRAW_ARB,  GL_STATIC_READ_ARB,  GL_STATIC_COPY_ARB,
                                   GL_DYNAMIC_DRAW_ARB, GL_DYNAMIC_READ_ARB, GL_DYNAMIC_COPY_ARB};
    return usage >= 0 && usage < 9 ? hints[usage] : GL_STATIC_DRAW_ARB;
}

GLenum TargetOf(const CVertexArrayManager::SBuffRec& buffer)
{
    return buffer.isIndex ? GL_ELEMENT_ARRAY_BUFFER_ARB : GL_ARRAY_BUFFER_ARB;
}

// The GL offset form of a byte position inside a bound buffer.
const void* BufferOffset(intptr_t offset) { return reinterpret_cast<const void*>(offset); }

}  // namespace

CVertexArrayManager::CVertexArrayManager() : blocks(kBlockStep), buffers(kBufferStep) {}

CVertexArrayManager::~CVertexArrayManager()
{
    // Buffers go through DeleteBuffer, which frees their GL objects and so needs the context to be
    // current; the block records hold only indices and are simply deleted after them.
    for (uint32_t i = 0; i < buffers.GetSlotCount(); ++i)
        if (buffers.GetSlot(i)) DeleteBuffer(static_cast<int>(i));
    for (uint32_t i = 0; i < blocks.GetSlotCount(); ++i) delete blocks.Detach(i);
}

void CVertexArrayManager::SetMode(CGLExtensions& extensions, bool oldVaMode)
{
    if (oldVaMode) {
        mode = 0;
    } else if (extensions.IsSupported("GL_ARB_vertex_buffer_object")) {
        mode = 1;
    } else {
        const bool ati = extensions.IsSupported("GL_ATI_vertex_array_object");
        const bool nv = extensions.IsSupported("GL_NV_vertex_array_range");
        if (!ati && !nv)
            mode = 0;
        else if (ati)
            mode = 2;
        // Only the NV range: the mode stays as it was.
    }
    if (extensions.IsSupported("GL_ARB_fragment_program")) {
        // The 1 survives a failed query, since glGetIntegerv leaves its output alone on an error.
        GLint units = 1;
        glGetIntegerv(GL_MAX_TEXTURE_COORDS_ARB, &units);
        texCoordUnits = units;
    }
}

// Stores the element and answers its slot index, which serves as the memId or buffer index. A full
// table first grows by `step` slots. On -1 the caller still owns the element and has to delete it.
template <typename T>
int CVertexArrayManager::AddGrowing(tvk::CArrayPtr<T>& table, T* element, uint32_t step)
{
    if (table.IsFull() && table.Resize(table.GetSlotCount() + step) != 0) return -1;
    const uint32_t index = table.Add(element).index;
    return index == tvk::kInvalidIndex ? -1 : static_cast<int>(index);
}

int CVertexArrayManager::AllocVertexMem(int size, const void* data, int usage)
{
    return AllocBlock(size, data, usage, false);
}

int CVertexArrayManager::AllocIndexMem(int size, const void* data, int usage)
{
    return AllocBlock(size, data, usage, true);
}

// Builds the buffer first, then the block that refers to it by index. A size of 100 gives a buffer
// of 100 bytes and the block {bufferIndex, 0, 100}. The closing UpdateMem takes in the data for
// all modes; in mode 0 it only records the caller's pointer.
int CVertexArrayManager::AllocBlock(int size, const void* data, int usage, bool isIndex)
{
    if (size <= 0) return -1;
    auto* buffer = new SBuffRec;
    buffer->size = size;
    buffer->usage = usage;
    buffer->isIndex = isIndex ? 1 : 0;
    // ATI object buffers hold no indices: index blocks stay in system memory.
    buffer->systemMemory = (isIndex && mode == 2) ? 1 : 0;
    if (mode == 1) {
        glGenBuffersARB(1, &buffer->handle);
    } else if (mode == 2 && !buffer->systemMemory) {
        // Only usage 3 counts as static here; 4 and 5 become GL_DYNAMIC_ATI like the rest.
        buffer->handle = glNewObjectBufferATI(size, data, usage == 3 ? GL_STATIC_ATI : GL_DYNAMIC_ATI);
        if (buffer->handle == 0) {
            JRX_RENDER_REPORT("Unable to allocate ATI vertex array object of size:%i\n", size);
            delete buffer;
            return -1;
        }
    }
    if (!isIndex) buffer->freeRanges.push_back({0, size});
    const int bufferIndex = AddGrowing(buffers, buffer, kBufferStep);
    if (bufferIndex < 0) {
        delete buffer;
        return -1;
    }
    auto* block = new SMemRec{bufferIndex, 0, size};
    if (!isIndex) {
        // Every vertex block has a fresh buffer, so its one free range is used up.
        SFreeRange& range = buffer->freeRanges.front();
        // For 100 bytes the range goes from {0, 100} to {100, 0} and is erased, which leaves the
        // list empty until FreeMem.
        block->offset = range.offset;
        range.offset += size;
        range.size -= size;
        if (range.size == 0) buffer->freeRanges.erase(buffer->freeRanges.begin());
    }
    const int memId = AddGrowing(blocks, block, kBlockStep);
    if (memId < 0) {
        delete block;
        // DeleteBuffer also releases the GL object made above, which a plain delete would leave
        // behind.
        DeleteBuffer(bufferIndex);
        return -1;
    }
    UpdateMem(memId, size, data);
    return memId;
}

CVertexArrayManager::SMemRec* CVertexArrayManager::FindBlock(int memId) const
{
    // A negative memId is turned away before the cast, which would make -1 a huge slot index.
    return memId < 0 ? nullptr : blocks.GetSlot(static_cast<uint32_t>(memId));
}

CVertexArrayManager::SBuffRec* CVertexArrayManager::BufferOf(const SMemRec& block) const
{
    return block.buffer < 0 ? nullptr : buffers.GetSlot(static_cast<uint32_t>(block.buffer));
}

bool CVertexArrayManager::IsValid(int memId) const { return FindBlock(memId) != nullptr; }

const CVertexArrayManager::SMemRec* CVertexArrayManager::GetBlock(int memId) const { return FindBlock(memId); }

const CVertexArrayManager::SBuffRec* CVertexArrayManager::GetBufferOf(int memId) const
{
    const SMemRec* block = FindBlock(memId);
    return block ? BufferOf(*block) : nullptr;
}

// Replaces the contents from the start of the block. `size` may be smaller than the block, and
// block->size stays as the upper bound: a block of 100 bytes takes an upload of 40 and later one
// of 80, but not one of 101.
int CVertexArrayManager::UpdateMem(int memId, int size, const void* data)
{
    SMemRec* block = FindBlock(memId);
    if (!block) {
        JRX_RENDER_REPORT("nonexistent memId\n");
        return -1;
    }
    if (size > block->size) {
        JRX_RENDER_REPORT("size (%i) exceeds buffer (size: %i, id: %i)\n", size, block->size, memId);
        return -1;
    }
    SBuffRec& buffer = *BufferOf(*block);
    if (OnSystemPath(buffer)) {
        buffer.address = data;
    } else if (mode == 1) {
        // The whole buffer is specified again with the uploaded size.
        buffer.size = size;
        const GLenum target = TargetOf(buffer);
        glBindBufferARB(target, buffer.handle);
        // This gives the buffer new storage, so the driver need not wait for draws that still use
        // the old contents. Null `data` reserves the bytes and leaves them undefined.
        glBufferDataARB(target, size, data, GetUsageHint(buffer.usage));
        // A buffer left bound would turn later client-array pointers into offsets. The unbind also
        // means that BindVertexBuffer must come after an upload, not before it.
        glBindBufferARB(target, 0);
    } else if (data) {
        glUpdateObjectBufferATI(buffer.handle, block->offset, size, data, GL_PRESERVE_ATI);
    }
    // The counter has 16 bits and wraps from 65535 to 0.
    ++buffer.uploadCount;
    return 0;
}

int CVertexArrayManager::PartialUpdateMem(int memId, int offset, int size, const void* data)
{
    SMemRec* block = FindBlock(memId);
    if (!block) {
        JRX_RENDER_REPORT("nonexistent memId: %i\n", memId);
        return -1;
    }
    // The sum is taken in 64 bits so that a large offset plus size cannot overflow and slip under
    // the limit. In a block of 100 bytes, offset 60 takes 40 bytes but not 41.
    if (offset < 0 || size < 0 || int64_t(offset) + size > block->size) {
        JRX_RENDER_REPORT("out of bounds\n");
        return -1;
    }
    if (!data) {
        JRX_RENDER_REPORT("PartialUpdateMem requires valid pointer!\n");
        return -1;
    }
    SBuffRec& buffer = *BufferOf(*block);
    if (OnSystemPath(buffer)) {
        // Client memory is pointed to, not copied, so new data cannot be patched into its middle.
        if (offset != 0) return -1;
        buffer.address = data;
    } else if (mode == 1) {
        const GLenum target = TargetOf(buffer);
        glBindBufferARB(target, buffer.handle);
        glBufferSubDataARB(target, offset, size, data);
        glBindBufferARB(target, 0);
    } else {
        // The block's own offset is added because the call counts from the start of the object;
        // GL_PRESERVE_ATI keeps the bytes outside the range.
        glUpdateObjectBufferATI(buffer.handle, block->offset + offset, size, data, GL_PRESERVE_ATI);
    }
    ++buffer.uploadCount;
    return 0;
}

int CVertexArrayManager::ReallocMem(int memId, int size, const void* data, int usage)
{
    if (const SMemRec* block = FindBlock(memId)) {
        if (block->size == size) {
            UpdateMem(memId, size, data);
            return memId;
        }
        // The old block is gone before the new one is allocated, so after a -1 the caller has no
        // block left and must drop the old id too.
        FreeMem(memId);
    }
    return AllocIndexMem(size, data, usage);
}

// Gives the block's bytes back to the buffer's free list, joined with ranges that touch them, and
// deletes the buffer once a range covers it. With free ranges {0, 20} and {50, 10}, freeing 30
// bytes at 20 grows the first to {0, 50}, then mergeInto takes in the second for {0, 60}. A block
// from AllocBlock fills its buffer, so it finds the list empty and adds {0, size}.
int CVertexArrayManager::FreeMem(int memId)
{
    SMemRec* block = FindBlock(memId);
    if (!block) return -1;
    SBuffRec& buffer = *BufferOf(*block);
    std::vector<SFreeRange>& ranges = buffer.freeRanges;
    const int blockEnd = block->offset + block->size;
    auto mergeInto = [&ranges](size_t into, auto touches) {
        for (size_t i = 0; i < ranges.size(); ++i) {
            if (i != into && touches(ranges[into], ranges[i])) {
                SFreeRange merged = ranges[into];
                merged.offset = std::min(merged.offset, ranges[i].offset);
                merged.size += ranges[i].size;
                ranges[into] = merged;
                // The erase shifts the elements behind it, so both indices are stale from here on;
                // the lambda returns at once and `joined` stops the outer loops.
                ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    };
    bool joined = false;
    for (size_t i = 0; i < ranges.size() && !joined; ++i) {
        if (ranges[i].offset + ranges[i].size == block->offset) {
            ranges[i].size += block->size;
            mergeInto(
                i, [](const SFreeRange& grown, const SFreeRange& r) { return r.offset == grown.offset + grown.size; });
            joined = true;
        }
    }
    for (size_t i = 0; i < ranges.size() && !joined; ++i) {
        if (ranges[i].offset == blockEnd) {
            ranges[i].offset = block->offset;
            ranges[i].size += block->size;
            mergeInto(i,
                      [](const SFreeRange& grown, const SFreeRange& r) { return r.offset + r.size == grown.offset; });
            joined = true;
        }
    }
    if (!joined) ranges.push_back({block->offset, block->size});
    blocks.Detach(static_cast<uint32_t>(memId));
    // An upload in mode 1 may have set buffer.size below the block's size, hence >= and not ==.
    // The block record is deleted only afterwards because its buffer index is read here, and
    // `ranges` must not be used once the buffer is gone.
    if (ranges.front().offset == 0 && ranges.front().size >= buffer.size) DeleteBuffer(block->buffer);
    delete block;
    return 0;
}

// Takes the buffer out of the table before freeing it, so later lookups cannot reach it. The data
// at `address` belongs to the caller and is left alone.
void CVertexArrayManager::DeleteBuffer(int bufferIndex)
{
    SBuffRec* buffer = buffers.Detach(static_cast<uint32_t>(bufferIndex));
    if (!buffer) return;
    if (mode == 1 && buffer->handle != 0)
        glDeleteBuffersARB(1, &buffer->handle);
    else if (mode == 2 && !buffer->systemMemory && buffer->handle != 0)
        glFreeObjectBufferATI(buffer->handle);
    delete buffer;
}

int CVertexArrayManager::BindVertexBuffer(int memId)
{
    const SMemRec* block = FindBlock(memId);
    if (!block) return -1;
    const SBuffRec& buffer = *BufferOf(*block);
    // Modes 0 and 2 have nothing to bind and still answer 0, so callers need not test the mode.
    if (OnGpuBuffer(buffer)) glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer.handle);
    return 0;
}

// In mode 1 the result is a byte offset in pointer form, which GL applies to the bound buffer:
// block offset 0 and `offset` 12 give the value 12. It must not be dereferenced. On the
// system-memory path it is a real address in the caller's data.
const uint8_t* CVertexArrayManager::SystemAddress(const SMemRec& block, const SBuffRec& buffer, int offset) const
{
    if (OnGpuBuffer(buffer)) return static_cast<const uint8_t*>(BufferOffset(intptr_t(block.offset) + offset));
    return static_cast<const uint8_t*>(buffer.address) + block.offset + offset;
}

int CVertexArrayManager::SetArrayPointer(GLenum array, int size, GLenum type, int stride, int memId, int offset,
                                         int unit)
{
    const SMemRec* block = FindBlock(memId);
    if (!block) {
        JRX_RENDER_REPORT("nonexistent buffer\n");
        return -1;
    }
    const SBuffRec& buffer = *BufferOf(*block);
    if (array == GL_TEXTURE_COORD_ARRAY) {
        // The mask keeps the index inside the 16 flags: unit 17 becomes 1. The unit is selected
        // before the enable and glTexCoordPointer, since both act on the selected one, and it
        // stays selected afterwards.
        unit &= 15;
        glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
        texCoordArrayOn[unit] = 1;
    } else {
        (array == GL_VERTEX_ARRAY ? vertexArrayOn : array == GL_NORMAL_ARRAY ? normalArrayOn : colorArrayOn) = 1;
    }
    glEnableClientState(array);
    if (mode == 2 && !buffer.systemMemory) {
        // ATI objects are named in the call itself, so no bind is needed and the gl*Pointer calls
        // below are passed over.
        glArrayObjectATI(array, size, type, stride, buffer.handle, block->offset + offset);
        return 0;
    }
    const void* address = SystemAddress(*block, buffer, offset);
    switch (array) {
    case GL_VERTEX_ARRAY: glVertexPointer(size, type, stride, address); break;
    case GL_NORMAL_ARRAY: glNormalPointer(type, stride, address); break;
    case GL_COLOR_ARRAY: glColorPointer(size, type, stride, address); break;
    default: glTexCoordPointer(size, type, stride, address); break;
    }
    return 0;
}

int CVertexArrayManager::DisableArray(GLenum array, int unit)
{
    if (array == GL_TEXTURE_COORD_ARRAY) {
        unit &= 15;
        glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
        texCoordArrayOn[unit] = 0;
    } else {
        (array == GL_VERTEX_ARRAY ? vertexArrayOn : array == GL_NORMAL_ARRAY ? normalArrayOn : colorArrayOn) = 0;
    }
    glDisableClientState(array);
    return 0;
}

int CVertexArrayManager::SetAttribPointer(int index, int size, GLenum type, int stride, int memId, int offset)
{
    const SMemRec* block = FindBlock(memId);
    if (!block) {
        JRX_RENDER_REPORT("nonexistent buffer\n");
        return -1;
    }
    const SBuffRec& buffer = *BufferOf(*block);
    glEnableVertexAttribArrayARB(index);
    if (mode == 2 && !buffer.systemMemory) return 0;
    glVertexAttribPointerARB(index, size, type, GL_FALSE, stride, SystemAddress(*block, buffer, offset));
    return 0;
}

int CVertexArrayManager::DisableAttribArray(int index)
{
    glDisableVertexAttribArrayARB(index);
    return 0;
}

int CVertexArrayManager::BindIndexBuffer(int memId)
{
    const SMemRec* block = FindBlock(memId);
    const SBuffRec* buffer = block ? BufferOf(*block) : nullptr;
    if (!buffer || !buffer->isIndex) return -1;
    // An index block in client memory binds nothing and still succeeds, since glDrawElements then
    // takes its address directly.
    if (OnGpuBuffer(*buffer)) glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, buffer->handle);
    return 0;
}

void CVertexArrayManager::UnbindIndexBuffer(int memId)
{
    const SMemRec* block = FindBlock(memId);
    const SBuffRec* buffer = block ? BufferOf(*block) : nullptr;
    if (buffer && OnGpuBuffer(*buffer)) glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
}

int CVertexArrayManager::DrawElementsBound(GLenum primitive, int count, GLenum type, int memId, int offset)
{
    if (count == 0) return 0;
    const SMemRec* block = blocks.At(static_cast<uint32_t>(memId));
    if (!block) return -1;
    const SBuffRec& buffer = *BufferOf(*block);
    // In mode 1 this passes an offset, so the index buffer must still be bound; without it GL
    // would take the offset as an address.
    if (drawEnabled) glDrawElements(primitive, count, type, SystemAddress(*block, buffer, offset));
    return 0;
}

int CVertexArrayManager::DrawElements(GLenum primitive, int count, GLenum type, int memId, int offset)
{
    if (count == 0) return 0;
    // Unknown ids and vertex blocks stop here, so the draw below finds a valid block and its
    // result is not looked at.
    if (BindIndexBuffer(memId) != 0) return -1;
    DrawElementsBound(primitive, count, type, memId, offset);
    UnbindIndexBuffer(memId);
    return 0;
}

CMemoryStats& CVertexArrayManager::ReportMemory(CMemoryStats& stats) const
{
    int32_t bytes = sizeof(*this) + int32_t(sizeof(void*)) * int32_t(blocks.GetSlotCount() + buffers.GetSlotCount());
    bytes += int32_t(sizeof(SMemRec)) * int32_t(blocks.GetUsedCount());
    // Free ranges count by their number, not by the vector's capacity, so spare vector memory does
    // not show.
    for (uint32_t i = 0; i < buffers.GetSlotCount(); ++i)
        if (const SBuffRec* buffer = buffers.GetSlot(i))
            bytes += int32_t(sizeof(SBuffRec) + sizeof(SFreeRange) * buffer->freeRanges.size());
    stats.Add(bytes, "VertexArrayManager");
    return stats;
}

}  // namespace jrx
