#include "jrxkit/core/streams/LoadStream.h"

#include <algorithm>
#include <cstring>

#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "tvk/alloc.h"
#include "tvk/strings/String.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

namespace {
// The pool's two stream sizes. The stream objects are far smaller (their
// token buffers grow on the heap), but asking for these sizes keeps them in
// the pool without giving it sizes that other accounted buffers might share.
constexpr size_t kTextStreamBlock = 393512;
constexpr size_t kBinaryStreamBlock = 393540;
static_assert(sizeof(CTextLoadStream) <= kTextStreamBlock && sizeof(CBinLoadStream) <= kTextStreamBlock);
}  // namespace

void* CLoadStream::operator new(size_t size) noexcept
{
    const size_t block = size == sizeof(CBinLoadStream) ? kBinaryStreamBlock : kTextStreamBlock;
    return tvk::Alloc(block, __FILE__, "jrx::CLoadStream::CreateLoadStream", __LINE__);
}

void CLoadStream::operator delete(void* pointer) noexcept { ::operator delete(pointer); }

CLoadStream::~CLoadStream() = default;

void CLoadStream::SetKeywords(const char* const* names, const int* ids, const void* spare, int* counters, int count,
                              int spareWord)
{
    keywords.Set(names, ids, spare, counters, count, spareWord, false);
    ForgetTokenKeyword();
}

void CLoadStream::SetKeywordsEx(const char* const* names, const int* ids, const void* spare, int* counters, int count,
                                int spareWord)
{
    keywords.Set(names, ids, spare, counters, count, spareWord, true);
    ForgetTokenKeyword();
}

int CLoadStream::FindKeyword(const char* name) const { return keywords.IdOf(name); }

int CLoadStream::CountKeywordId(int id) const { return keywords.CountId(id); }

void CLoadStream::StoreTypeName(const char* name)
{
    typeName.assign(name);
    hasTypeName = true;
}

const char* CLoadStream::Deliver(const std::string& token, char* buffer, size_t capacity)
{
    if (!buffer || capacity == 0) return token.c_str();
    const size_t length = std::min(token.size(), capacity - 1);
    std::memcpy(buffer, token.data(), length);
    buffer[length] = 0;
    return buffer;
}

const char16_t* CLoadStream::Deliver(const std::u16string& token, char16_t* buffer, size_t capacity)
{
    if (!buffer || capacity == 0) return token.c_str();
    const size_t length = std::min(token.size(), capacity - 1);
    std::memcpy(buffer, token.data(), length * sizeof(char16_t));
    buffer[length] = 0;
    return buffer;
}

namespace {

bool StartsWith(const unsigned char* bytes, int length, const char* prefix, int prefixLength)
{
    return length >= prefixLength && std::memcmp(bytes, prefix, static_cast<size_t>(prefixLength)) == 0;
}

// What a file's first bytes tell of its stream.
struct SStreamKind {
    bool wide = false;    // FF FE: UTF-16 text
    bool binary = false;  // "#!BIN"
    bool header = false;  // a "#!" header, read as the type
};

// `bytes` are the file's first `length` bytes (7 are enough).
SStreamKind KindOf(const unsigned char* bytes, int length)
{
    SStreamKind kind;
    kind.wide = length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    const unsigned char* probe = kind.wide ? bytes + 2 : bytes;
    const int probed = std::min(kind.wide ? length - 2 : length, 5);
    kind.binary = !kind.wide && StartsWith(probe, probed, "#!BIN", 5);
    // A header is consumed as the type name; files shorter than the probe
    // have none.
    kind.header =
        probed == 5 && (kind.wide ? StartsWith(probe, probed, "#\0!\0", 4) : StartsWith(probe, probed, "#!", 2));
    return kind;
}

// A stream just made for a file of `kind` that stands at the file's byte
// `start` (0: the start, where a header is read as the type), made ready.
CLoadStream* Prepared(CLoadStream& stream, const SStreamKind& kind, int64_t start)
{
    if (kind.wide) stream.SetWide(true);
    if (start > 0) return &stream;
    if (kind.wide) stream.SkipByteOrderMark();
    if (kind.header) stream.ReadType();
    return &stream;
}

// The stream for an open file, whose kind its first bytes tell; it goes on
// at the byte `start`.
CLoadStream* StreamOfFile(tvk::CVirtualFileSystem* fileSystem, int handle, const char* fileName, int64_t start)
{
    unsigned char bytes[7];
    const SStreamKind kind = KindOf(bytes, std::max(fileSystem->Read(handle, bytes, 7), 0));
    fileSystem->Seek(handle, static_cast<int>(start), 0);
    CLoadStream* stream = kind.binary ? static_cast<CLoadStream*>(new CBinLoadStream(
                                            std::make_unique<CFileChunkReader>(fileSystem, handle), fileName))
                                      : new CTextLoadStream(fileSystem, handle, fileName);
    if (!stream) {
        fileSystem->Close(handle);
        return nullptr;
    }
    return Prepared(*stream, kind, start);
}

int OpenForStream(tvk::CVirtualFileSystem*& fileSystem, const char* fileName)
{
    if (!fileSystem) fileSystem = tvk::GetGlobalFileSystem();
    if (!fileSystem || !fileName) return -1;
    return fileSystem->Open(fileName, 1, 1);
}

}  // namespace

CLoadStream* CLoadStream::CreateLoadStream(tvk::CVirtualFileSystem* fileSystem, const char* fileName)
{
    const int handle = OpenForStream(fileSystem, fileName);
    return handle < 0 ? nullptr : StreamOfFile(fileSystem, handle, fileName, 0);
}

CLoadStream* CLoadStream::ReopenLoadStream(tvk::CVirtualFileSystem* fileSystem, const char* fileName, int64_t bytesLeft)
{
    const int handle = OpenForStream(fileSystem, fileName);
    if (handle < 0) return nullptr;
    const int64_t length = fileSystem->GetLength(handle);
    if (bytesLeft < 0 || length < bytesLeft) {
        fileSystem->Close(handle);
        return nullptr;
    }
    // At the very start the stream is made as CreateLoadStream makes it.
    return StreamOfFile(fileSystem, handle, fileName, length - bytesLeft);
}

CLoadStream* CLoadStream::CreateLoadStream(std::shared_ptr<const std::string> bytes, const char* fileName,
                                           int64_t bytesLeft)
{
    const int64_t size = bytes ? static_cast<int64_t>(bytes->size()) : 0;
    if (bytesLeft < 0 || bytesLeft > size) return nullptr;
    const SStreamKind kind =
        KindOf(reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<int>(std::min<int64_t>(size, 7)));
    const int64_t start = size - bytesLeft;
    auto reader = std::make_unique<CMemoryChunkReader>(std::move(bytes), static_cast<size_t>(start));
    CLoadStream* stream = kind.binary ? static_cast<CLoadStream*>(new CBinLoadStream(std::move(reader), fileName))
                                      : new CTextLoadStream(std::move(reader), fileName);
    return stream ? Prepared(*stream, kind, start) : nullptr;
}

CLoadStream* CLoadStream::CreateLoadStream(tvk::CVirtualFileSystem* fileSystem, const tvk::CString& fileName)
{
    return CreateLoadStream(fileSystem, fileName.CStr());
}

CLoadStream* CLoadStream::CreateLoadStream(const char* text, int /*length*/)
{
    return new CTextLoadStream(text, text ? std::strlen(text) : 0);
}

CLoadStream* CLoadStream::CreateLoadStream(const tvk::CString& text)
{
    return CreateLoadStream(text.CStr(), static_cast<int>(text.GetLength()));
}

}  // namespace jrx
