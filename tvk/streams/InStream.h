#pragma once
// Input byte streams: raw bytes from a file of a file system or from a text
// in memory.
#include <cstdint>

#include "tvk/object/Object.h"

namespace tvk {

class CVirtualFileSystem;

class CBasicInStream : public CObject {
    TVK_DECLARE_CLASS()

public:
    // The number of bytes delivered.
    virtual int Read(void* data, int n) = 0;
    virtual void Skip(int n) = 0;
    virtual bool AtEnd() = 0;
    // Bytes left to read.
    virtual int Remaining() = 0;
};

// Goes straight to the file system on every call (the file system buffers).
// A file that cannot be opened is the fatal report "Error"; without a log
// facility the stream then reads nothing.
class CFileInStream : public CBasicInStream {
    TVK_DECLARE_CLASS()

public:
    // Opens `name` for reading.
    CFileInStream(CVirtualFileSystem* fileSystem, const char* name, int bufferSize);
    // Takes over an open handle (the stream closes it).
    CFileInStream(CVirtualFileSystem* fileSystem, int handle, int bufferSize);
    ~CFileInStream() override;
    CFileInStream(const CFileInStream&) = delete;
    CFileInStream& operator=(const CFileInStream&) = delete;

    // The file system's read: may return fewer bytes at the end, or -1.
    int Read(void* data, int n) override;
    // Seeks n bytes on from the position.
    void Skip(int n) override;
    bool AtEnd() override;
    int Remaining() override;

    int GetHandle() const { return handle; }

private:
    void AllocateBuffer(int bufferSize);

    CVirtualFileSystem* fileSystem;  // not owned
    int handle = -1;
    // Allocated with the stream and kept for its layout; no operation uses it.
    void* buffer = nullptr;
    int bufferSize = 0;
};

// Reads a zero-terminated text the caller keeps alive.
class CStringInStream : public CBasicInStream {
    TVK_DECLARE_CLASS()

public:
    explicit CStringInStream(const char* text);

    // Copies up to n bytes; 0 once the text is used up.
    int Read(void* data, int n) override;
    void Skip(int n) override;  // stops at the end
    bool AtEnd() override { return position == length; }
    int Remaining() override { return length - position; }

private:
    const char* text;
    int32_t position = 0;
    int32_t length = 0;
};

}  // namespace tvk
