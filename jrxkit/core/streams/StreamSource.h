#pragma once
// The bytes behind a load stream: a window of readable bytes that is either a
// caller's text (read in place) or refilled in chunks from a reader. Private
// to the load streams.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tvk {
class CFileInStream;
class CVirtualFileSystem;
}  // namespace tvk

namespace jrx {

// Where a source gets its chunks from (an in-stream of the base library in
// the program; small pieces in tests).
class CChunkReader {
public:
    virtual ~CChunkReader() = default;
    // Up to `count` bytes into `buffer`; 0 or less at the end.
    virtual int Read(void* buffer, int count) = 0;
    // Bytes not yet delivered.
    virtual int64_t Remaining() = 0;
};

// Chunks from an open handle of a file system, through the base library's
// file in-stream, which closes the handle when the reader is destroyed.
class CFileChunkReader : public CChunkReader {
public:
    CFileChunkReader(tvk::CVirtualFileSystem* fileSystem, int handle);
    ~CFileChunkReader() override;
    int Read(void* buffer, int count) override;
    int64_t Remaining() override;

private:
    std::unique_ptr<tvk::CFileInStream> stream;
};

// Chunks of bytes held in memory, shared with whoever else holds them, from
// `start` on.
class CMemoryChunkReader : public CChunkReader {
public:
    CMemoryChunkReader(std::shared_ptr<const std::string> bytes, size_t start);
    int Read(void* buffer, int count) override;
    int64_t Remaining() override;

private:
    std::shared_ptr<const std::string> bytes;
    size_t position;
};

class CStreamSource {
public:
    // An empty source: at its end from the start.
    CStreamSource() = default;
    CStreamSource(const CStreamSource&) = delete;
    CStreamSource& operator=(const CStreamSource&) = delete;

    // Reads `length` bytes at `text` in place; the caller keeps them alive and
    // unchanged while the source is used.
    void SetMemory(const char* text, size_t length);
    static constexpr size_t kChunkSize = 65536;

    // Reads `reader` (owned) in chunks of `size` bytes (at least 1).
    void SetReader(std::unique_ptr<CChunkReader> reader, size_t size = kChunkSize);

    // The next byte, or -1 at the end of input.
    int Get()
    {
        if (cur == end && !Refill()) return -1;
        return *cur++;
    }
    // The next byte without consuming it, or -1 at the end.
    int Peek()
    {
        if (cur == end && !Refill()) return -1;
        return *cur;
    }
    // Makes at least one byte available in [Cursor(), End()); false at the end.
    bool Refill() { return cur != end || Fill(); }

    const unsigned char* Cursor() const { return cur; }
    const unsigned char* End() const { return end; }
    void Advance(const unsigned char* to) { cur = to; }

    // Copies up to `count` bytes; returns how many were delivered.
    size_t Read(void* buffer, size_t count);
    // Drops up to `count` bytes; returns how many were dropped.
    uint64_t Skip(uint64_t count);
    bool AtEnd() { return !Refill(); }
    uint64_t BytesLeft() const;

private:
    bool Fill();

    const unsigned char* cur = nullptr;
    const unsigned char* end = nullptr;
    std::unique_ptr<CChunkReader> reader;
    // Left uninitialised: only the bytes a read delivered are looked at, and
    // zeroing 64 KB per opened file was most of the cost of reading small files.
    std::unique_ptr<unsigned char[]> chunk;
    size_t chunkSize = 0;
};

}  // namespace jrx
