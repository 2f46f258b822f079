/*
 * Serves the load streams a window of readable bytes, bounded by cur and end, that either covers a
 * caller's text directly or is refilled from a chunk reader. Callers consume from the window; once
 * it is empty, Refill calls Fill, which asks the reader for the next chunk and resets both
 * pointers. SetMemory or SetReader has to come first, since a source without a reader ends as soon
 * as its window is used up.
 */
#include "jrxkit/core/streams/StreamSource.h"

#include <algorithm>
#include <cstring>

#include "tvk/streams/InStream.h"

namespace jrx {

namespace {
// The file in-stream's own buffer is allocated for its layout only, so any
// small size will do.
constexpr int kUnusedInStreamBuffer = 4096;
}  // namespace

CFileChunkReader::CFileChunkReader(tvk::CVirtualFileSystem* fileSystem, int handle)
    : stream(std::make_unique<tvk::CFileInStream>(fileSystem, handle, kUnusedInStreamBuffer))
{}

CFileChunkReader::~CFileChunkReader() = default;

int CFileChunkReader::Read(void* buffer, int count) { return stream->Read(buffer, count); }

int64_t CFileChunkReader::Remaining() { return stream->Remaining(); }

CMemoryChunkReader::CMemoryChunkReader(std::shared_ptr<const std::string> bytes, size_t start)
    : bytes(std::move(bytes)), position(std::min(start, this->bytes ? this->bytes->size() : 0))
{}

int CMemoryChunkReader::Read(void* buffer, int count)
{
    // A negative count is treated as 0. The constructor limits position to the size and each read
    // advances it by no more than what is left, so the subtraction cannot wrap around.
    const size_t length = std::min(static_cast<size_t>(std::max(count, 0)), bytes ? bytes->size() - position : 0);
    if (length > 0) std::memcpy(buffer, bytes->data() + position, length);
    position += length;
    return static_cast<int>(length);
}

int64_t CMemoryChunkReader::Remaining() { return bytes ? static_cast<int64_t>(bytes->size() - position) : 0; }

void CStreamSource::SetMemory(const char* text, size_t length)
{
    reader.reset();
    cur = reinterpret_cast<const unsigned char*>(text);
    end = cur + (text ? length : 0);
}

void CStreamSource::SetReader(std::unique_ptr<CChunkReader> newReader, size_t size)
{
    reader = std::move(newReader);
    chunkSize = std::max<size_t>(size, 1);
    chunk = std::make_unique_for_overwrite<unsigned char[]>(chunkSize);
    // The window starts empty, so nothing is read until the first Get, Peek, Refill, Read or Skip.
    cur = end = chunk.get();
}

bool CStreamSource::Fill()
{
    if (!reader) return false;
    const int got = reader->Read(chunk.get(), static_cast<int>(chunkSize));
    if (got <= 0) return false;
    cur = chunk.get();
    end = cur + std::min<size_t>(static_cast<size_t>(got), chunkSize);
    return true;
}

// Gathers the result across chunk borders: with 3 bytes left in the window and a count of 10, it
// copies 3, refills, then copies up to 7 more. A result below count means the input ended.
size_t CStreamSource::Read(void* buffer, size_t count)
{
    unsigned char* out = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < count && Refill()) {
        const size_t take = std::min<size_t>(count - done, static_cast<size_t>(end - cur));
        std::memcpy(out + done, cur, take);
        cur += take;
        done += take;
    }
    return done;
}

uint64_t CStreamSource::Skip(uint64_t count)
{
    uint64_t done = 0;
    while (done < count && Refill()) {
        const uint64_t take = std::min<uint64_t>(count - done, static_cast<uint64_t>(end - cur));
        cur += take;
        done += take;
    }
    return done;
}

// Adds the unread part of the window to what the reader still holds; a negative answer from the
// reader counts as nothing.
uint64_t CStreamSource::BytesLeft() const
{
    uint64_t left = static_cast<uint64_t>(end - cur);
    if (reader) {
        const int64_t more = reader->Remaining();
        if (more > 0) left += static_cast<uint64_t>(more);
    }
    return left;
}

}  // namespace jrx
