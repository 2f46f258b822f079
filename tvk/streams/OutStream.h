#pragma once
// Output byte streams: typed values written to a file of a file system, in
// their in-memory binary form (little-endian) or as text, or appended to a
// memory buffer as text.
//
// The streams hold no buffer of their own (the file system buffers). A file
// stream is open from construction to destruction or Close. Every failure of
// the file system (open, write, close) is a fatal report naming the file;
// while no log facility exists the report returns and the operation returns
// the stream as if it had succeeded. A stream made to answer failures
// reports none: it notes the first, writes nothing more, and Close answers
// it, so a writer whose file may not fit (a full disk) goes on.
//
// Text values are written without separators; callers add blanks and line
// ends. Numbers are decimal ("-2147483648" for the smallest int); floats are
// "%.*g" with precision 7.
#include <cstdint>

#include "tvk/happystring.h"
#include "tvk/object/Object.h"

namespace tvk {

class CVirtualFileSystem;

// The interface; every operation of the base writes nothing.
class COutStream : public CObject {
    TVK_DECLARE_CLASS()

public:
    // The string's bytes, no terminator.
    virtual COutStream& WriteString(const CHappyString& text);
    // Binary: the UTF-16 units, 2 bytes each, no terminator; text: the same.
    virtual COutStream& WriteWideText(const char16_t* text);
    // Binary: the text and a zero byte; text: the text.
    virtual COutStream& WriteText(const char* text);
    // One byte; a text stream writes nothing for the character 0.
    virtual COutStream& WriteChar(char c);
    virtual COutStream& WriteFloat(float value);
    virtual COutStream& WriteUInt(uint32_t value);
    virtual COutStream& WriteInt(int32_t value);
    virtual COutStream& WriteShort(int16_t value);
    virtual COutStream& WriteByte(uint8_t value);
    // Binary: the n bytes; text: a hex dump, 16 bytes a line, each byte
    // preceded by a line feed (every 16th) or a blank, as 0xHH.
    virtual void WriteBytes(const void* data, int n);
};

// A stream writing to one file of a file system; the file is opened with
// mode 10 (write, append) when appending, with 34 (write, compressed in
// archives) for `compressed`, else with 22 (write, create, truncate).
class CFileOutStream : public COutStream {
    TVK_DECLARE_CLASS()

public:
    // The file's name as given at construction.
    const CHappyString& GetFileName() const { return name; }
    // Closes the file now: 0 when it opened, every write reached the file
    // system and the close succeeded; -1 otherwise. Nothing is written after.
    // A stream without a file answers 0.
    int Close();
    // True once the file system failed the stream.
    bool HasFailed() const { return failed; }

protected:
    CFileOutStream() = default;
    // `answerFailures`: failures are noted, not reported (see the top).
    CFileOutStream(CVirtualFileSystem* fileSystem, const char* name, bool append, bool compressed,
                   bool answerFailures = false);
    ~CFileOutStream() override;

    // The file system's write; a short write is the report "ErrorWriteFile".
    void WriteRaw(const void* data, int n);
    // The file system's text output; -1 is the report "ErrorWriteFile".
    void PutText(const char* text);
    void PutByte(uint8_t c);

    CVirtualFileSystem* fileSystem = nullptr;  // not owned; null for none
    int handle = -1;
    CHappyString name;

private:
    // Notes a failure; `format` ("Error...: %s\n") is reported with the name
    // unless the stream answers failures.
    void Fail(const char* format);
    // False when an answering stream failed before: it writes no more.
    bool Writes() const { return !(answerFailures && failed); }

    bool answerFailures = false;
    bool failed = false;
};

class CBinOutStream : public CFileOutStream {
    TVK_DECLARE_CLASS()

public:
    CBinOutStream(CVirtualFileSystem* fileSystem, const char* name, bool append);
    CBinOutStream(bool compressed, CVirtualFileSystem* fileSystem, const char* name, bool append,
                  bool answerFailures = false);

    COutStream& WriteString(const CHappyString& text) override;
    COutStream& WriteWideText(const char16_t* text) override;
    COutStream& WriteText(const char* text) override;
    COutStream& WriteChar(char c) override;
    COutStream& WriteFloat(float value) override;
    COutStream& WriteUInt(uint32_t value) override;
    COutStream& WriteInt(int32_t value) override;
    COutStream& WriteShort(int16_t value) override;
    COutStream& WriteByte(uint8_t value) override;
    void WriteBytes(const void* data, int n) override;
};

class CStrOutStream : public CFileOutStream {
    TVK_DECLARE_CLASS()

public:
    // No file: a base for the memory stream.
    CStrOutStream() = default;
    CStrOutStream(CVirtualFileSystem* fileSystem, const char* name, bool append);
    CStrOutStream(bool compressed, CVirtualFileSystem* fileSystem, const char* name, bool append,
                  bool answerFailures = false);

    COutStream& WriteString(const CHappyString& text) override;
    COutStream& WriteWideText(const char16_t* text) override;
    COutStream& WriteText(const char* text) override;
    COutStream& WriteChar(char c) override;
    COutStream& WriteFloat(float value) override;
    COutStream& WriteUInt(uint32_t value) override;
    COutStream& WriteInt(int32_t value) override;
    COutStream& WriteShort(int16_t value) override;
    COutStream& WriteByte(uint8_t value) override;
    void WriteBytes(const void* data, int n) override;

    // WriteText of `text`, whose length the caller knows (`text[length]` is
    // its terminating zero).
    void WriteText(const char* text, size_t length) { Emit(text, length); }

protected:
    // Where every text form goes; the memory stream appends instead.
    virtual void Emit(const char* text);
    // The same for a text of known length, zero-terminated there.
    virtual void Emit(const char* text, size_t length);
};

// Text written into a growing memory buffer (malloc'd, 65,536 bytes to start,
// doubled until the text fits, the unused tail kept zero so the buffer
// always holds a terminated text while a byte is free). WriteString,
// WriteWideText and WriteBytes need a file and write nothing here.
class CMemStrOutStream : public CStrOutStream {
public:
    // With keepBuffer the buffer outlives the stream and belongs to whoever
    // took it with GetBuffer.
    explicit CMemStrOutStream(bool keepBuffer);
    ~CMemStrOutStream() override;

    char* GetBuffer() const { return buffer; }
    int32_t GetCapacity() const { return capacity; }
    int32_t GetLength() const { return length; }

protected:
    void Emit(const char* text) override;
    void Emit(const char* text, size_t length) override;

private:
    char* buffer = nullptr;
    int32_t capacity = 0;
    int32_t length = 0;
    bool keepBuffer = false;
};

}  // namespace tvk
