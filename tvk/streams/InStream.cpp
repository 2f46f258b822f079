/*
 * Delivers raw bytes through one interface, from a file handle or from a zero-terminated text. The
 * file stream passes reads, seeks and end tests straight to its file system, which it doesn't own
 * and which must outlive it; its destructor closes the handle, whichever constructor supplied it.
 * The text stream keeps a pointer, a position and a length measured once at construction, with 0
 * <= position <= length throughout.
 */
#include "tvk/streams/InStream.h"

#include <cstdlib>
#include <cstring>

#include "tvk/alloc.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace tvk {

TVK_IMPLEMENT_CLASS(CBasicInStream, "CBasicInStream", CObject, nullptr);
TVK_IMPLEMENT_CLASS(CFileInStream, "CFileInStream", CBasicInStream, nullptr);
TVK_IMPLEMENT_CLASS(CStringInStream, "CStringInStream", CBasicInStream, nullptr);
// Registered for completeness of the class list; nothing creates one.
static const CClassRecord buffFileInStreamRecord("CBuffFileInStream", static_cast<int32_t>(sizeof(CObject)), nullptr,
                                                 &CObject::classRecord);
static const CClassRecord strInStreamRecord("CStrInStream", static_cast<int32_t>(sizeof(CObject)), nullptr,
                                            &buffFileInStreamRecord);

CFileInStream::CFileInStream(CVirtualFileSystem* fs, const char* name, int size) : fileSystem(fs)
{
    // With a null file system or name the handle stays -1, so both cases end in the same report as
    // a failed open.
    if (fileSystem && name) handle = fileSystem->Open(name, fmRead, 1);
    if (handle < 0) TVK_REPORT("Error");
    AllocateBuffer(size);
}

CFileInStream::CFileInStream(CVirtualFileSystem* fs, int openHandle, int size) : fileSystem(fs), handle(openHandle)
{
    if (handle == -1) TVK_REPORT("Error");
    AllocateBuffer(size);
}

void CFileInStream::AllocateBuffer(int size)
{
    // The size is kept as it was passed to Allocate: the destructor derives from it whether
    // operator delete or free must release the buffer.
    bufferSize = size > 0 ? size : 0;
    buffer = Allocate(static_cast<size_t>(bufferSize), __FILE__, "tvk::CFileInStream::CFileInStream", __LINE__);
    if (!buffer) TVK_REPORT("ErrorMemoryAlloc");
}

CFileInStream::~CFileInStream()
{
    if (fileSystem && handle >= 0) fileSystem->Close(handle);
    if (!buffer) {
        TVK_REPORT("ErrorMemoryFree");
        return;
    }
    // Pool sizes go back to the pool through operator delete; the rest came
    // from malloc.
    if (CBufferPool::IsPoolSize(static_cast<size_t>(bufferSize)))
        ::operator delete(buffer);
    else
        std::free(buffer);
}

int CFileInStream::Read(void* data, int n) { return fileSystem ? fileSystem->Read(handle, data, n) : -1; }

void CFileInStream::Skip(int n)
{
    if (fileSystem) fileSystem->Seek(handle, n, 1);
}

bool CFileInStream::AtEnd() { return !fileSystem || fileSystem->AtEnd(handle) != 0; }

int CFileInStream::Remaining()
{
    if (!fileSystem) return 0;
    const int length = fileSystem->GetLength(handle);
    const int position = fileSystem->Tell(handle);
    return length >= 0 && position >= 0 ? length - position : 0;
}

CStringInStream::CStringInStream(const char* source) : text(source)
{
    length = source ? static_cast<int32_t>(std::strlen(source)) : 0;
}

int CStringInStream::Read(void* data, int n)
{
    if (n <= 0 || !data) return 0;
    const int left = length - position;
    if (left == 0) return 0;
    // With 10 bytes of text, position 7 and n = 5, 3 bytes are copied and the position stops at
    // 10.
    if (n > left) n = left;
    std::memcpy(data, text + position, static_cast<size_t>(n));
    position += n;
    return n;
}

void CStringInStream::Skip(int n)
{
    if (n <= 0) return;
    // Comparing n with what is left, not position + n with the length, keeps a huge n from
    // overflowing.
    position = n > length - position ? length : position + n;
}

}  // namespace tvk
