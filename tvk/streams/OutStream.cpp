/*
 * Writes typed values to a file, as memory bytes or as text, or collects the text in memory. The
 * binary and text classes turn a value into bytes and pass them to helpers of the file stream,
 * which call the file system and hand a failure to Fail. In the text class numbers, characters and
 * terminated texts take one more step, the virtual Emit, which the memory stream overrides to
 * append to its buffer. The failed flag, once set, stays set and decides the result of Close.
 */
#include "tvk/streams/OutStream.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tvk/report/LogFacility.h"
#include "tvk/vfs/PathUtils.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace tvk {

namespace {

constexpr int kModeAppend = fmWrite | fmAppend;            // 10
constexpr int kModeCompressed = fmWrite | fmCompressed;    // 34
constexpr int kModeNew = fmWrite | fmCreate | fmTruncate;  // 22
constexpr int32_t kMemoryStep = 65536;

size_t WideLength(const char16_t* text)
{
    size_t n = 0;
    while (text && text[n]) ++n;
    return n;
}

}  // namespace

TVK_IMPLEMENT_CLASS(COutStream, "COutStream", CObject, [] { return static_cast<CObject*>(new COutStream); });
TVK_IMPLEMENT_CLASS(CFileOutStream, "CFileOutStream", COutStream, nullptr);
TVK_IMPLEMENT_CLASS(CBinOutStream, "CBinOutStream", CFileOutStream, nullptr);
TVK_IMPLEMENT_CLASS(CStrOutStream, "CStrOutStream", CFileOutStream, nullptr);
// Registered for completeness of the class list; nothing creates one.
static const CClassRecord debugOutStreamRecord("CDebugOutStream", static_cast<int32_t>(sizeof(COutStream)), nullptr,
                                               &COutStream::classRecord);

COutStream& COutStream::WriteString(const CHappyString&) { return *this; }
COutStream& COutStream::WriteWideText(const char16_t*) { return *this; }
COutStream& COutStream::WriteText(const char*) { return *this; }
COutStream& COutStream::WriteChar(char) { return *this; }
COutStream& COutStream::WriteFloat(float) { return *this; }
COutStream& COutStream::WriteUInt(uint32_t) { return *this; }
COutStream& COutStream::WriteInt(int32_t) { return *this; }
COutStream& COutStream::WriteShort(int16_t) { return *this; }
COutStream& COutStream::WriteByte(uint8_t) { return *this; }
void COutStream::WriteBytes(const void*, int) {}

CFileOutStream::CFileOutStream(CVirtualFileSystem* fs, const char* fileName, bool append, bool compressed, bool answers)
    : fileSystem(fs), name(fileName), answerFailures(answers)
{
    // Append wins over compressed: with both set the file is opened with mode 10.
    const int mode = append ? kModeAppend : compressed ? kModeCompressed : kModeNew;
    if (fileSystem) handle = fileSystem->Open(fileName, mode, 1);
    if (handle < 0) Fail("ErrorOpenFile: %s\n");
}

// The result of Close is lost here, so the owner of a stream that answers failures has to call
// Close itself to learn of one. A second Close finds handle -1 and leaves the file system alone.
CFileOutStream::~CFileOutStream() { Close(); }

int CFileOutStream::Close()
{
    if (fileSystem && handle >= 0 && fileSystem->CloseAnyway(handle) != 0) Fail("ErrorCloseFile: %s\n");
    // Later writes go to no handle: the file system fails them.
    handle = -1;
    return failed ? -1 : 0;
}

void CFileOutStream::Fail(const char* format)
{
    // Set for a reporting stream too, whose report can return when there is no facility; Close
    // then still gives -1, while Writes stays true and later writes are tried.
    failed = true;
    if (!answerFailures) TVK_REPORT(format, name.CStr());
}

void CFileOutStream::WriteRaw(const void* data, int n)
{
    if (!fileSystem || !Writes()) return;
    if (n > 0 && fileSystem->Write(handle, data, n) != n) Fail("ErrorWriteFile: %s\n");
}

void CFileOutStream::PutText(const char* text)
{
    if (fileSystem && Writes() && fileSystem->PutString(text, handle) == -1) Fail("ErrorWriteFile: %s\n");
}

void CFileOutStream::PutByte(uint8_t c)
{
    if (fileSystem && Writes() && fileSystem->PutChar(c, handle) == -1) Fail("ErrorWriteFile: %s\n");
}

CBinOutStream::CBinOutStream(CVirtualFileSystem* fs, const char* fileName, bool append)
    : CFileOutStream(fs, fileName, append, false)
{}

CBinOutStream::CBinOutStream(bool compressed, CVirtualFileSystem* fs, const char* fileName, bool append,
                             bool answerFailures)
    : CFileOutStream(fs, fileName, append, compressed, answerFailures)
{}

COutStream& CBinOutStream::WriteString(const CHappyString& text)
{
    WriteRaw(text.CStr(), static_cast<int>(text.GetLength()));
    return *this;
}

COutStream& CBinOutStream::WriteWideText(const char16_t* text)
{
    WriteRaw(text, static_cast<int>(WideLength(text) * 2));
    return *this;
}

COutStream& CBinOutStream::WriteText(const char* text)
{
    // A null text still gets its zero byte, so a reader finds an empty text there; "ab" takes 3
    // bytes.
    PutText(text ? text : "");
    PutByte(0);
    return *this;
}

COutStream& CBinOutStream::WriteChar(char c)
{
    PutByte(static_cast<uint8_t>(c));
    return *this;
}

COutStream& CBinOutStream::WriteFloat(float value)
{
    // Copies the value as it lies in memory, so the byte order in the file is that of the machine.
    WriteRaw(&value, 4);
    return *this;
}

COutStream& CBinOutStream::WriteUInt(uint32_t value)
{
    WriteRaw(&value, 4);
    return *this;
}

COutStream& CBinOutStream::WriteInt(int32_t value)
{
    WriteRaw(&value, 4);
    return *this;
}

COutStream& CBinOutStream::WriteShort(int16_t value)
{
    WriteRaw(&value, 2);
    return *this;
}

COutStream& CBinOutStream::WriteByte(uint8_t value)
{
    WriteRaw(&value, 1);
    return *this;
}

void CBinOutStream::WriteBytes(const void* data, int n) { WriteRaw(data, n); }

CStrOutStream::CStrOutStream(CVirtualFileSystem* fs, const char* fileName, bool append)
    : CFileOutStream(fs, fileName, append, false)
{}

CStrOutStream::CStrOutStream(bool compressed, CVirtualFileSystem* fs, const char* fileName, bool append,
                             bool answerFailures)
    : CFileOutStream(fs, fileName, append, compressed, answerFailures)
{}

void CStrOutStream::Emit(const char* text) { PutText(text); }

void CStrOutStream::Emit(const char* text, size_t) { PutText(text); }

COutStream& CStrOutStream::WriteString(const CHappyString& text)
{
    WriteRaw(text.CStr(), static_cast<int>(text.GetLength()));
    return *this;
}

COutStream& CStrOutStream::WriteWideText(const char16_t* text)
{
    WriteRaw(text, static_cast<int>(WideLength(text) * 2));
    return *this;
}

COutStream& CStrOutStream::WriteText(const char* text)
{
    Emit(text ? text : "");
    return *this;
}

COutStream& CStrOutStream::WriteChar(char c)
{
    const char text[2] = {c, 0};
    if (c) Emit(text);
    return *this;
}

COutStream& CStrOutStream::WriteFloat(float value)
{
    // Seven digits don't bring back every float: 16777216 is written as 1.677722e+07, which reads
    // as 16777220.
    Emit(DoubleToText(value, 7));
    return *this;
}

COutStream& CStrOutStream::WriteUInt(uint32_t value)
{
    Emit(UIntToText(value, 10));
    return *this;
}

COutStream& CStrOutStream::WriteInt(int32_t value)
{
    Emit(IntToText(value, 10));
    return *this;
}

COutStream& CStrOutStream::WriteShort(int16_t value)
{
    Emit(IntToText(value, 10));
    return *this;
}

COutStream& CStrOutStream::WriteByte(uint8_t value)
{
    Emit(UIntToText(value, 10));
    return *this;
}

void CStrOutStream::WriteBytes(const void* data, int n)
{
    static const char hex[] = "0123456789ABCDEF";
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (int i = 0; i < n; ++i) {
        // The byte 0x3C gives the digits 3 and C from its high and low halves. The index starts at
        // 0 in each call, so a dump with n > 0 begins with a line feed and ends without one.
        const char text[6] = {i % 16 == 0 ? '\n' : ' ', '0', 'x', hex[bytes[i] >> 4], hex[bytes[i] & 15], 0};
        PutText(text);
    }
}

CMemStrOutStream::CMemStrOutStream(bool keep) : keepBuffer(keep)
{
    buffer = static_cast<char*>(std::calloc(kMemoryStep, 1));
    if (!buffer) {
        TVK_REPORT("ErrorMemoryAlloc");
        return;
    }
    capacity = kMemoryStep;
}

CMemStrOutStream::~CMemStrOutStream()
{
    // A kept buffer must be released with free, since it comes from calloc and realloc.
    if (!keepBuffer) std::free(buffer);
}

void CMemStrOutStream::Emit(const char* text) { Emit(text, std::strlen(text)); }

void CMemStrOutStream::Emit(const char* text, size_t n)
{
    // Text that would bring the length above INT32_MAX - 65,536 is dropped whole. The length
    // therefore stays within that bound, the difference here can't turn negative, and rounding up
    // to a whole step below still fits an int32_t.
    if (n > static_cast<size_t>(INT32_MAX - kMemoryStep - length)) return;
    const int32_t textLength = static_cast<int32_t>(n);
    // Doubles until the text fits, so that a long text is copied a few
    // times rather than once every 65,536 bytes; near the int range the
    // buffer grows by whole steps to what the text needs.
    const int64_t needed = int64_t{length} + textLength;
    int64_t newCapacity = capacity;
    while (newCapacity < needed) newCapacity *= 2;
    // At length 65,000 another 1,000 bytes double the capacity from 65,536 to 131,072. From
    // 1,073,741,824 doubling would leave the int range, so a need of 1,073,741,825 bytes gets
    // 1,073,807,360 instead.
    if (newCapacity > INT32_MAX) newCapacity = (needed + kMemoryStep - 1) / kMemoryStep * kMemoryStep;
    if (newCapacity != capacity) {
        // A failed realloc leaves the old block valid, so the result goes to a separate pointer
        // and the text so far is kept. Success may move the block: pointers taken earlier with
        // GetBuffer go stale, and the source text must not lie in this buffer.
        char* grown = static_cast<char*>(std::realloc(buffer, static_cast<size_t>(newCapacity)));
        if (!grown) {
            TVK_REPORT("ErrorMemoryAlloc");
            return;
        }
        // realloc leaves the added bytes undefined; zeroing them keeps the text terminated.
        std::memset(grown + capacity, 0, static_cast<size_t>(newCapacity - capacity));
        buffer = grown;
        capacity = static_cast<int32_t>(newCapacity);
    }
    std::memcpy(buffer + length, text, n);
    length += textLength;
}

}  // namespace tvk
