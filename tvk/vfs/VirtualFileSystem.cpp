/*
 * Gives buffered file access through small integer handles on top of the os layer, together with
 * folder listings and operations on whole files and folders. A handle indexes a table of open
 * records, which opening and closing change under a lock. Reads and writes share one buffer per
 * record, so a switch between them first writes out or discards what it holds and keeps the OS
 * offset in line with the caller's position. A listing runs FindFirst, FindNext and FindClose over
 * a snapshot held by the search object. Calls that concern archives have neutral answers here.
 */
#include "tvk/vfs/VirtualFileSystem.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>

#include "tvk/codec/Md5Sum.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/DotEntries.h"
#include "tvk/vfs/OsFile.h"
#include "tvk/vfs/PathUtils.h"

namespace tvk {

namespace {

constexpr int kBufferSize = 2048;
// Larger than kBufferSize, so PlainRead delivers such a piece straight into the caller's memory.
constexpr int kMD5Piece = 262144;

CVirtualFileSystem* globalFileSystem = nullptr;

CObject* CreatePlainFileSystem() { return new CVirtualFileSystem; }

// Caps large values and lets negative ones through, so the -1 of PlainTell and PlainLength
// survives: 3,000,000,000 becomes 2,147,483,647, -1 stays -1.
int32_t Clamp32(int64_t value) { return static_cast<int32_t>(std::min<int64_t>(value, INT_MAX)); }

// The name handed out by FindNext doubles as a pointer to its whole entry, which requires the name
// to be the first member. Callers must pass that very pointer to the found-entry queries; a copy
// of the text has no entry behind it.
const SFoundEntry* AsFound(const char* found) { return reinterpret_cast<const SFoundEntry*>(found); }

// The listing's entry of a plain folder with its details, or null for an
// archive's entry.
const os::SDirEntry* Detailed(const char* found)
{
    const SFoundEntry* entry = AsFound(found);
    if (!entry->listed) return nullptr;
    // Details are fetched on request, so a listing that needs just names does not pay for them.
    os::DetailDirEntry(entry->folder, *entry->listed);
    return entry->listed;
}

void StoreFound(SFoundEntry& found, const char* folder, os::SDirEntry& entry, bool first)
{
    std::snprintf(found.name, sizeof found.name, "%s", entry.name.c_str());
    // Points into the listing's vector, which is not changed after FindFirst fills it; the pointer
    // is good until the listing is released.
    found.listed = &entry;
    found.folder = folder;
    found.isDirectory = entry.stat.isDirectory;
    // Only a plain, writable file counts as a file when it opens a listing;
    // the entries after it are files whenever they are not directories.
    if (first && entry.stat.isRegular) os::DetailDirEntry(folder, entry);
    found.isFile = first ? entry.stat.isRegular && !entry.stat.isReadOnly : !entry.stat.isDirectory;
}

void FillFileStat(const os::SStat& st, SFileStat* out)
{
    out->isDirectory = st.isDirectory;
    out->isRegular = st.isRegular;
    out->creationTime = static_cast<int32_t>(st.creationTime);
    out->accessTime = static_cast<int32_t>(st.accessTime);
    out->modificationTime = static_cast<int32_t>(st.modificationTime);
    out->size = Clamp32(st.size);
}

}  // namespace

TVK_IMPLEMENT_CLASS(CVirtualFileSystem, "CVirtualFileSystem", CObject, CreatePlainFileSystem);

// Snapshot of one folder, taken whole by FindFirst, with the index of the entry to look at next.
// Files created afterwards do not appear in it.
struct SOsListing {
    std::vector<os::SDirEntry> entries;
    size_t next = 0;
};

// Defaulted here, after SOsListing is complete, because the search object holds a listing that
// must be destroyed with it.
SFindData::SFindData() = default;
SFindData::~SFindData() = default;

// One open plain file. The buffer either reads ahead (valid bytes [0, end),
// caller at `cur`, the OS just past them) or collects writes (dirty; the OS
// at the buffer's first byte).
struct CVirtualFileSystem::SOpenFile {
    uint8_t buffer[kBufferSize];
    int cur = 0;
    int end = 0;
    int fd = -1;
    bool dirty = false;
    int mode = 0;
    // Where the caller stands, which can differ from the OS offset: after a 10-byte read at the
    // start of a 5,000-byte file it is 10, while the OS is at 2,048.
    int64_t position = 0;
    // Measured at open and raised by PlainWrite, so it includes bytes still waiting in the buffer.
    int64_t length = 0;
};

CVirtualFileSystem* GetGlobalFileSystem() { return globalFileSystem; }

// Stores the pointer without taking ownership: the previous object is not deleted, and the new one
// must outlive its use as the global file system.
void SetGlobalFileSystem(CVirtualFileSystem* fileSystem) { globalFileSystem = fileSystem; }

CVirtualFileSystem::CVirtualFileSystem() : description("Virtual file system\n") { lock.Init(); }

// PlainClose takes the lock, so the lock is destroyed after the last handle has been dealt with.
CVirtualFileSystem::~CVirtualFileSystem()
{
    for (int handle = 1; handle <= kMaxOpenFiles; ++handle) {
        if (!files[handle]) continue;
        TVK_REPORT("not all filehandles are closed");
        if (PlainClose(handle) != 0) {
            os::CloseFile(files[handle]->fd);
            delete files[handle];
            files[handle] = nullptr;
        }
    }
    if (osHandleCount > 0) TVK_REPORT("there is some windows handle opened");
    lock.Destroy();
}

// Valid handles run from 1 to kMaxOpenFiles. Others, and those already closed, give null, which
// the callers turn into their error result.
CVirtualFileSystem::SOpenFile* CVirtualFileSystem::GetFile(int handle) const
{
    return handle >= 1 && handle <= kMaxOpenFiles ? files[handle] : nullptr;
}

// Writes out pending bytes and leaves a read-ahead buffer alone. The buffer is emptied even if the
// write fails or falls short, so a failure is reported once and the next call returns 0;
// ClosePlainAnyway depends on this for its second attempt.
int CVirtualFileSystem::FlushBuffer(SOpenFile& file)
{
    if (!file.dirty) return 0;
    const int64_t written = os::WriteFile(file.fd, file.buffer, file.end);
    const bool whole = written == file.end;
    file.dirty = false;
    file.cur = file.end = 0;
    return whole ? 0 : -1;
}

// Returns the number of bytes now buffered. End of file, a failed read and a failed flush all give
// 0. The caller's position is left unchanged.
int CVirtualFileSystem::Refill(SOpenFile& file)
{
    if (FlushBuffer(file) != 0) return 0;
    const int64_t n = os::ReadFile(file.fd, file.buffer, kBufferSize);
    file.cur = 0;
    file.end = n > 0 ? static_cast<int>(n) : 0;
    return file.end;
}

int CVirtualFileSystem::PlainOpen(const char* path, int mode)
{
    if (!path || !*path) return -1;
    return OpenWith(mode, [path](int flags) { return os::OpenFile(path, flags); });
}

// Shared by PlainOpen and OpenBelow, which differ in how they obtain the descriptor. The function
// passed in runs under the lock, after the mode and the number of open files have been checked.
int CVirtualFileSystem::OpenWith(int mode, const std::function<int(int)>& openDescriptor)
{
    if (!(mode & (fmRead | fmWrite))) return -1;
    CLockGuard guard(lock);
    if (openCount >= kMaxOpenFiles) return -1;
    // The search ends because openCount below kMaxOpenFiles means that at least one slot is free.
    int handle = 1;
    while (files[handle]) ++handle;
    // The mode bits are passed on by masking, without translation, so the fm flags must have the
    // same values as their os counterparts.
    const int fd = openDescriptor(mode & (os::kRead | os::kWrite | os::kCreate | os::kAppend | os::kTruncate));
    if (fd < 0) return -1;
    const int64_t length = os::SeekFile(fd, 0, 2);
    // The length was found by seeking to the end, so the offset has to go back to 0 unless the
    // file is opened for appending.
    if (length < 0 || (!(mode & fmAppend) && os::SeekFile(fd, 0, 0) != 0)) {
        os::CloseFile(fd);
        return -1;
    }
    SOpenFile* file = new (std::nothrow) SOpenFile;
    if (!file) {
        TVK_REPORT("ErrorMemoryAlloc");
        os::CloseFile(fd);
        return -1;
    }
    file->fd = fd;
    file->mode = mode;
    file->length = length;
    file->position = (mode & fmAppend) ? length : 0;
    files[handle] = file;
    ++openCount;
    return handle;
}

int CVirtualFileSystem::OpenBelow(const char* root, const char* path, int mode)
{
    if (!path || !*path) return -1;
    const std::string folder = root ? root : "";
    // The local folder text may be captured by reference because OpenWith calls the function
    // before it returns.
    return OpenWith(mode, [&folder, path](int flags) { return os::OpenFileBelow(folder.c_str(), path, flags); });
}

int CVirtualFileSystem::MakePathBelow(const char* root, const char* path)
{
    return path ? os::MakeDirectoriesBelow(root ? root : "", path) : -1;
}

bool CVirtualFileSystem::DirectoryExistsBelow(const char* root, const char* path)
{
    return path && os::IsFolderBelow(root ? root : "", path);
}

int CVirtualFileSystem::ReplaceBelow(const char* root, const char* from, const char* to)
{
    return from && to ? os::ReplaceFileBelow(root ? root : "", from, to) : -1;
}

// A result of -1 has two meanings beside a bad handle: after a failed flush the handle is still
// open, after a failed OS close the record is already gone.
int CVirtualFileSystem::PlainClose(int handle)
{
    CLockGuard guard(lock);
    SOpenFile* file = GetFile(handle);
    if (!file) return -1;
    // A buffer that cannot be written keeps the file open, so nothing written
    // is silently dropped.
    if (FlushBuffer(*file) != 0) return -1;
    const int closed = os::CloseFile(file->fd);
    delete file;
    files[handle] = nullptr;
    --openCount;
    return closed == 0 ? 0 : -1;
}

// Takes what the buffer holds, then goes to the OS at most once. With 48 bytes left and 100
// wanted, 48 are copied, the buffer is refilled and 52 more follow, leaving cur at 52. The result
// may be short, and 0 means end of file. A failed read gives -1 only when nothing was delivered
// before it.
int CVirtualFileSystem::PlainRead(int handle, void* buffer, int count)
{
    SOpenFile* file = GetFile(handle);
    if (!file || !(file->mode & fmRead) || count < 0 || (!buffer && count > 0)) return -1;
    if (count == 0) return 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    // Pending writes are not readable bytes, so a dirty buffer offers none and is flushed below
    // before the OS is read.
    const int available = file->dirty ? 0 : file->end - file->cur;
    if (available >= count) {
        std::memcpy(out, file->buffer + file->cur, static_cast<size_t>(count));
        file->cur += count;
        file->position += count;
        return count;
    }
    std::memcpy(out, file->buffer + file->cur, static_cast<size_t>(available));
    int delivered = available;
    if (FlushBuffer(*file) != 0) return delivered > 0 ? delivered : -1;
    file->cur = file->end = 0;
    // A large request goes straight into the caller's memory in one piece;
    // the buffer fills again at the next small read.
    const int wanted = count - delivered;
    if (wanted > kBufferSize) {
        const int64_t n = os::ReadFile(file->fd, out + delivered, wanted);
        if (n < 0 && delivered == 0) return -1;
        delivered += n > 0 ? static_cast<int>(n) : 0;
        // The buffer is empty here and the OS offset equals the new position, as the next read or
        // write expects.
        file->position += delivered;
        return delivered;
    }
    const int64_t n = os::ReadFile(file->fd, file->buffer, kBufferSize);
    if (n < 0 && delivered == 0) return -1;
    file->end = n > 0 ? static_cast<int>(n) : 0;
    const int take = std::min(file->end, count - delivered);
    std::memcpy(out + delivered, file->buffer, static_cast<size_t>(take));
    file->cur = take;
    delivered += take;
    file->position += delivered;
    return delivered;
}

// Collects small writes and passes whole buffers to the OS. With 2,000 bytes pending and 5,000 to
// write, 48 fill the buffer and 2,048 go out, 4,096 are written directly from the caller's memory,
// and the last 856 stay buffered.
int CVirtualFileSystem::PlainWrite(int handle, const void* buffer, int count)
{
    SOpenFile* file = GetFile(handle);
    if (!file || !(file->mode & fmWrite) || count < 0 || (!buffer && count > 0)) return -1;
    if (count == 0) return 0;
    const uint8_t* in = static_cast<const uint8_t*>(buffer);
    // A buffer that read ahead is dropped and the OS put back at the caller's
    // position, so a write without a seek still lands where the caller is.
    if (!file->dirty && file->end > 0) {
        // Skipped in append mode, where writes are counted from the end of the file and not from
        // the caller's position.
        if (!(file->mode & fmAppend) && os::SeekFile(file->fd, file->position, 0) < 0) return -1;
        file->cur = file->end = 0;
    }
    // By now the buffer is empty or holds pending writes short of a full buffer, so there is room
    // for at least one byte.
    const int room = kBufferSize - file->end;
    int taken;
    // A write that exactly fills the buffer takes the other branch, so a full buffer is not left
    // pending.
    if (count < room) {
        std::memcpy(file->buffer + file->end, in, static_cast<size_t>(count));
        file->end += count;
        taken = count;
    } else {
        const int before = file->end;
        std::memcpy(file->buffer + file->end, in, static_cast<size_t>(room));
        file->end = kBufferSize;
        file->dirty = true;
        const int64_t written = os::WriteFile(file->fd, file->buffer, kBufferSize);
        file->dirty = false;
        file->cur = file->end = 0;
        if (written < 0) return -1;
        if (written < kBufferSize) {
            // Bytes from earlier calls come first in the buffer and do not count for this one:
            // with 2,000 already pending and 2,020 written, 20 were taken.
            taken = std::max<int>(0, static_cast<int>(written) - before);
        } else {
            taken = room;
            // Rounded down to whole buffers, which may be 0; what remains is then less than one
            // buffer and fits.
            const int direct = (count - taken) / kBufferSize * kBufferSize;
            const int64_t n = os::WriteFile(file->fd, in + taken, direct);
            if (n < 0 || n < direct) {
                taken += n > 0 ? static_cast<int>(n) : 0;
            } else {
                taken += direct;
                const int rest = count - taken;
                std::memcpy(file->buffer, in + taken, static_cast<size_t>(rest));
                file->end = rest;
                taken = count;
            }
        }
    }
    file->cur = file->end;
    file->dirty = file->end > 0;
    // Appending moves the caller to the new end wherever it stood before: with length 100 and
    // position 10, writing 5 bytes gives 105.
    file->position = (file->mode & fmAppend) ? file->length + taken : file->position + taken;
    file->length = std::max(file->length, file->position);
    return taken;
}

// Pending writes go out before the sync. Bytes read ahead are dropped without loss, since the next
// read fetches them again from the restored offset.
int CVirtualFileSystem::PlainFlush(int handle)
{
    SOpenFile* file = GetFile(handle);
    if (!file) return -1;
    const int flushed = FlushBuffer(*file);
    file->cur = file->end = 0;
    if (flushed != 0) return -1;
    // The OS position may be ahead of the caller after reading ahead.
    if (os::SeekFile(file->fd, file->position, 0) < 0) return -1;
    return os::SyncFile(file->fd);
}

// Origins are 0 for the start, 1 for the current position and 2 for the end. Pending writes go out
// first, so that the end includes them and they land at their own offset and not at the new one.
int64_t CVirtualFileSystem::PlainSeek(int handle, int64_t offset, int origin)
{
    SOpenFile* file = GetFile(handle);
    if (!file || origin < 0 || origin > 2) return -1;
    if (FlushBuffer(*file) != 0) return -1;
    file->cur = file->end = 0;
    // Resolved against the caller's position because the OS may have read ahead: at position 10
    // with the OS at 2,048, an offset of 5 must lead to 15.
    if (origin == 1) {
        offset += file->position;
        origin = 0;
    }
    if (origin == 0 && offset < 0) return -1;
    const int64_t result = os::SeekFile(file->fd, offset, origin);
    if (result < 0) return -1;
    file->position = result;
    return result;
}

int64_t CVirtualFileSystem::PlainTell(int handle)
{
    const SOpenFile* file = GetFile(handle);
    return file ? file->position : -1;
}

int64_t CVirtualFileSystem::PlainLength(int handle)
{
    const SOpenFile* file = GetFile(handle);
    return file ? file->length : -1;
}

// The descriptor shares its offset with the buffered calls, and pending writes have not reached it
// yet. Call PlainFlush before using it directly.
int CVirtualFileSystem::PlainDescriptor(int handle)
{
    const SOpenFile* file = GetFile(handle);
    return file ? file->fd : -1;
}

int CVirtualFileSystem::Open(const char* path, int mode, int) { return PlainOpen(path, mode); }

int CVirtualFileSystem::Close(int handle) { return PlainClose(handle); }

int CVirtualFileSystem::CloseAnyway(int handle)
{
    if (Close(handle) == 0) return 0;
    // No handle is left open: the second close finds the record gone or closes it.
    Close(handle);
    return -1;
}

// Like CloseAnyway, but through PlainClose directly. If the first attempt failed in the flush, the
// buffer is empty by the second, which can then release the handle.
int CVirtualFileSystem::ClosePlainAnyway(int handle)
{
    if (PlainClose(handle) == 0) return 0;
    PlainClose(handle);
    return -1;
}

int CVirtualFileSystem::Read(int handle, void* buffer, int count) { return PlainRead(handle, buffer, count); }

int CVirtualFileSystem::Write(int handle, const void* buffer, int count) { return PlainWrite(handle, buffer, count); }

int CVirtualFileSystem::Flush(int handle) { return PlainFlush(handle); }

// A bad handle gives -1, which is also non-zero, so a loop on !AtEnd stops there too.
int CVirtualFileSystem::AtEnd(int handle)
{
    const SOpenFile* file = GetFile(handle);
    if (!file) return -1;
    return file->position == file->length ? 1 : 0;
}

// A position past INT_MAX does not fit the result and is given as -1, although the file has moved
// to it.
int CVirtualFileSystem::Seek(int handle, int offset, int origin)
{
    const int64_t result = PlainSeek(handle, offset, origin);
    return result < 0 || result > INT_MAX ? -1 : static_cast<int>(result);
}

int CVirtualFileSystem::Tell(int handle) { return Clamp32(PlainTell(handle)); }

int CVirtualFileSystem::GetLength(int handle) { return Clamp32(PlainLength(handle)); }

// Bytes come back as 0 to 255, so a byte 0xFF (255) is distinct from the -1 for end of file or
// failure.
int CVirtualFileSystem::GetChar(int handle)
{
    SOpenFile* file = GetFile(handle);
    if (!file || !(file->mode & fmRead)) return -1;
    if ((file->dirty || file->cur >= file->end) && Refill(*file) == 0) return -1;
    ++file->position;
    return file->buffer[file->cur++];
}

// Stores the low 8 bits but returns the argument unchanged: 0x141 writes 0x41 and returns 0x141.
int CVirtualFileSystem::PutChar(int character, int handle)
{
    const uint8_t byte = static_cast<uint8_t>(character);
    return PlainWrite(handle, &byte, 1) == 1 ? character : -1;
}

// Stops after a line feed, which stays in the text, at the end of the file or after `capacity`
// characters. The terminator is not counted, so a capacity of 80 needs 81 bytes. 0 means nothing
// was left to read.
int CVirtualFileSystem::ReadLine(char* buffer, int capacity, int handle)
{
    SOpenFile* file = GetFile(handle);
    if (!file || !(file->mode & fmRead) || !buffer || capacity < 0) return -1;
    int n = 0;
    while (n < capacity) {
        if ((file->dirty || file->cur >= file->end) && Refill(*file) == 0) break;
        const char c = static_cast<char>(file->buffer[file->cur++]);
        ++file->position;
        buffer[n++] = c;
        if (c == '\n') break;
    }
    buffer[n] = 0;
    return n;
}

int CVirtualFileSystem::PutString(const char* text, int handle)
{
    if (!text) return -1;
    return Write(handle, text, static_cast<int>(std::strlen(text)));
}

// Steps back one byte and returns it; unlike the C function it takes no character to put back. The
// quick path works as long as that byte is still in the buffer.
int CVirtualFileSystem::Ungetc(int handle)
{
    SOpenFile* file = GetFile(handle);
    if (!file || !(file->mode & fmRead) || file->position <= 0) return -1;
    if (!file->dirty && file->cur > 0) {
        --file->cur;
        --file->position;
        return file->buffer[file->cur];
    }
    // The byte before the position left the buffer: read it again.
    if (PlainSeek(handle, file->position - 1, 0) < 0) return -1;
    return Peek(handle);
}

// GetChar without the advance: cur and position stay, though a refill may write out pending bytes
// and move the OS offset.
int CVirtualFileSystem::Peek(int handle)
{
    SOpenFile* file = GetFile(handle);
    if (!file || !(file->mode & fmRead)) return -1;
    if ((file->dirty || file->cur >= file->end) && Refill(*file) == 0) return -1;
    return file->buffer[file->cur];
}

int CVirtualFileSystem::MakeDirectory(const char* path, int skipIfExists)
{
    if (!path) return -1;
    if (skipIfExists && DirectoryExists(path)) return 0;
    return os::MakeDirectory(path);
}

// Tests by opening, so a file that cannot be opened for reading counts as missing.
int CVirtualFileSystem::FileExists(const char* path)
{
    if (!path || !*path) return 0;
    const int fd = os::OpenFile(path, os::kRead);
    if (fd < 0) return 0;
    os::CloseFile(fd);
    return 1;
}

int CVirtualFileSystem::MakePath(const char* path)
{
    char normal[256];
    NormalizeSlashes(path, normal, '/', sizeof normal);
    if (!std::strcmp(normal, "/") || !*normal) return -1;
    size_t length = std::strlen(normal);
    // Without this, "a/b/" would have its last folder handled twice, as "a/b" and as "a/b/".
    if (normal[length - 1] == '/') normal[--length] = 0;
    // Parts that cannot be created: a leading "/", a "//host/share" prefix
    // (normalised to "/host/share" here) and a drive "X:".
    size_t start = 0;
    if (path[0] == '/' || path[0] == '\\') {
        start = 1;
        const bool share = (path[1] == '/' || path[1] == '\\');
        for (int skip = share ? 2 : 0; skip > 0 && start < length; --skip) {
            while (start < length && normal[start] != '/') ++start;
            if (start < length) ++start;
        }
    } else if (length >= 2 && normal[1] == ':') {
        start = 2;
    }
    // Runs up to and including the terminator, so the last part is handled like the others. The
    // text is cut at each separator for a moment: "a/b/c" tries "a", "a/b" and "a/b/c" in turn,
    // and "//host/share/x" starts at "x".
    for (size_t i = start; i <= length; ++i) {
        if (i < length && normal[i] != '/') continue;
        if (i == 0) continue;
        const char saved = normal[i];
        normal[i] = 0;
        const bool failed = !DirectoryExists(normal) && MakeDirectory(normal, 1) != 0;
        normal[i] = saved;
        if (failed) return -1;
    }
    return 0;
}

bool CVirtualFileSystem::FindFirst(const char* directory, const char* mask, SFindData* search)
{
    if (!search || !directory) return false;
    const size_t n = std::strlen(directory);
    const bool hasSlash = n > 0 && (directory[n - 1] == '/' || directory[n - 1] == '\\');
    // Stored with a closing slash, so "." becomes "./" and an empty text becomes "/".
    std::snprintf(search->directory, sizeof search->directory, "%s%s", directory, hasSlash ? "" : "/");
    search->active = 0;
    search->listing.reset();
    if (!search->masks.Compile(mask)) return false;
    auto listing = std::make_unique<SOsListing>();
    if (!os::ListDirectory(search->directory, listing->entries) || listing->entries.empty()) {
        search->masks.Free();
        return false;
    }
    // The first entry is taken without a mask test, so a caller that needs strict matches must
    // test the name itself. An empty listing has already been refused above.
    StoreFound(search->found, search->directory, listing->entries[0], true);
    listing->next = 1;
    search->listing = std::move(listing);
    // Marks the first entry as found but not yet delivered; FindNext hands it out and sets this to
    // 0.
    search->position = 1;
    search->active = 1;
    return true;
}

void CVirtualFileSystem::MaskToRegex(const char* mask, char* out) { MaskToRegexText(mask, out, kMaskTextCapacity); }

// Folders are returned whether or not they match the mask, which lets a recursive walk reach files
// below them. The result points into the search object and is overwritten by the next call, so
// copy the name to keep it.
const char* CVirtualFileSystem::FindNext(SFindData* search)
{
    if (!search || !search->active || !search->listing) return nullptr;
    if (search->position == 1) {
        search->position = 0;
        return search->found.name;
    }
    SOsListing& listing = *search->listing;
    while (listing.next < listing.entries.size()) {
        StoreFound(search->found, search->directory, listing.entries[listing.next++], false);
        if (search->found.isDirectory || search->masks.Matches(search->found.name)) return search->found.name;
    }
    return nullptr;
}

// Frees the listing that the current entry points into, so size and read-only state must be asked
// for before this call.
int CVirtualFileSystem::FindClose(SFindData* search)
{
    if (!search) return -1;
    search->active = 0;
    search->listing.reset();
    return 0;
}

const char* CVirtualFileSystem::GetFoundName(const char* found) { return found; }

int CVirtualFileSystem::GetFoundSize(const char* found)
{
    if (!found) return 0;
    const os::SDirEntry* listed = Detailed(found);
    return listed ? Clamp32(listed->stat.size) : AsFound(found)->size;
}

bool CVirtualFileSystem::IsFoundFile(const char* found) { return found && AsFound(found)->isFile; }

bool CVirtualFileSystem::IsFoundDirectory(const char* found) { return found && AsFound(found)->isDirectory; }

bool CVirtualFileSystem::IsFoundReadOnly(const char* found)
{
    if (!found) return false;
    const os::SDirEntry* listed = Detailed(found);
    return listed ? listed->stat.isReadOnly : AsFound(found)->isReadOnly != 0;
}

// A plain folder has no archive directory to list, so the count is 0. The other archive calls
// below are likewise without effect.
int CVirtualFileSystem::GetDirectory(const char*, const char*, int) { return 0; }

// Adds to *fileCount without resetting it, so the caller sets it to 0 first and may sum over
// several paths.
int CVirtualFileSystem::GetSize(const char* path, int* fileCount)
{
    if (!path) return 0;
    if (DirectoryExists(path)) {
        SFindData search;
        if (!FindFirst(path, "*", &search)) return 0;
        const int size = GetDirectorySize(path, &search, fileCount);
        FindClose(&search);
        return size;
    }
    const int handle = Open(path, fmRead, 1);
    if (handle < 0) return 0;
    const int length = GetLength(handle);
    Close(handle);
    if (fileCount) ++*fileCount;
    return length;
}

// Expects a search already opened on `directory` and leaves closing it to the caller; searches for
// inner folders are opened and closed here. Files that cannot be opened are missing from both size
// and count.
int CVirtualFileSystem::GetDirectorySize(const char* directory, SFindData* search, int* fileCount)
{
    if (!directory || !search) return 0;
    // Summed in 64 bits and capped on return, so two files of 1,500,000,000 bytes give
    // 2,147,483,647 and not a negative number.
    int64_t total = 0;
    while (const char* found = FindNext(search)) {
        std::string path = *directory ? std::string(directory) + "/" + found : std::string(found);
        if (IsFoundDirectory(found)) {
            // The entries for the folder itself and its parent would make the recursion run
            // without end.
            if (IsDotEntry(found)) continue;
            SFindData inner;
            if (FindFirst(path.c_str(), "*", &inner)) {
                total += GetDirectorySize(path.c_str(), &inner, fileCount);
                FindClose(&inner);
            }
        } else if (IsFoundFile(found)) {
            const int handle = Open(path.c_str(), fmRead, 1);
            if (handle < 0) continue;
            total += GetLength(handle);
            Close(handle);
            if (fileCount) ++*fileCount;
        }
    }
    return Clamp32(total);
}

int CVirtualFileSystem::AddDirectory(const char*, int, const char*, int) { return 0; }

int CVirtualFileSystem::Add(const char*, int, int, int) { return 0; }

int CVirtualFileSystem::Extract(const char*, const char*, int) { return 0; }

void CVirtualFileSystem::ComputeMD5(uint8_t*, void*, MD5ProgressCallback, MD5ProgressCallback) {}

void CVirtualFileSystem::SetMD5(const uint8_t*) {}

void CVirtualFileSystem::GetMD5(uint8_t*) {}

// No digest is kept here, so there is nothing that could differ.
bool CVirtualFileSystem::CheckMD5(const uint8_t*) { return true; }

bool CVirtualFileSystem::DirectoryExists(const char* path)
{
    os::SStat st;
    return path && *path && os::StatPath(path, st) && st.isDirectory;
}

int CVirtualFileSystem::InitPatchManager(const char*, int) { return 0; }

void CVirtualFileSystem::MapFile() {}

bool CVirtualFileSystem::HasPatches() { return false; }

const char* CVirtualFileSystem::GetName() { return ""; }

// The digest takes 16 bytes at `digestOut`, which stays untouched if the file does not open.
bool CVirtualFileSystem::ComputeFileMD5(const char* path, uint8_t* digestOut)
{
    const int handle = Open(path, fmRead, 1);
    if (handle < 0) return false;
    std::vector<uint8_t> piece(kMD5Piece);
    Cmd5sum digest;
    for (;;) {
        const int n = Read(handle, piece.data(), kMD5Piece);
        if (n <= 0) break;
        digest.Update(piece.data(), static_cast<size_t>(n));
    }
    digest.Final(digestOut);
    Close(handle);
    return true;
}

// Asks the OS through the descriptor, so pending writes are not yet in the size, whereas GetLength
// includes them.
bool CVirtualFileSystem::GetFileStat(int handle, SFileStat* out)
{
    const SOpenFile* file = GetFile(handle);
    os::SStat st;
    if (!file || !out || !os::StatFile(file->fd, st)) return false;
    FillFileStat(st, out);
    return true;
}

bool CVirtualFileSystem::GetStat(const char* path, SFileStat* out)
{
    os::SStat st;
    if (!out || !os::StatPath(path, st)) return false;
    FillFileStat(st, out);
    return true;
}

// `newName` replaces the last component and the folder stays where it is: "a/b" with "c" becomes
// "a/c". An existing folder of that name is not replaced.
bool CVirtualFileSystem::RenameDirectory(const char* path, const char* newName)
{
    if (!path || !newName || !DirectoryExists(path)) return false;
    char target[kSiblingPathCapacity];
    SiblingPath(path, newName, target);
    if (DirectoryExists(target)) return false;
    return os::RenamePath(path, target) == 0;
}

bool CVirtualFileSystem::RenameFile(const char* path, const char* newName)
{
    if (!path || !newName || !FileExists(path)) return false;
    char target[kSiblingPathCapacity];
    SiblingPath(path, newName, target);
    if (FileExists(target)) return false;
    return os::RenamePath(path, target) == 0;
}

// Here `to` is a full path. For a file the missing folders above it are created first; for a
// folder they must exist already. An existing target is refused, but folders created up to then
// remain.
bool CVirtualFileSystem::Move(const char* from, const char* to)
{
    if (!from || !to) return false;
    if (FileExists(from)) {
        char directory[1024];
        SplitPath(to, directory, nullptr, nullptr, sizeof directory, 0, 0);
        // A bare name has an empty directory part, which MakePath would answer with -1, so it is
        // not called.
        if (*directory && MakePath(directory) != 0) return false;
    } else if (!DirectoryExists(from)) {
        return false;
    }
    if (FileExists(to) || DirectoryExists(to)) return false;
    return os::RenamePath(from, to) == 0;
}

// An existing destination is emptied on opening, and a copy that fails part-way leaves what was
// written so far.
bool CVirtualFileSystem::CopyFile(const char* from, const char* to)
{
    const int source = Open(from, fmRead, 1);
    if (source < 0) {
        TVK_REPORT("\"%s\": can't open source file\n", from ? from : "");
        return false;
    }
    const int destination = Open(to, fmRead | fmWrite | fmCreate | fmTruncate, 1);
    if (destination < 0) {
        TVK_REPORT("\"%s\": can't open destination file\n", to ? to : "");
        Close(source);
        return false;
    }
    uint8_t piece[kBufferSize];
    bool ok = true;
    while (ok && !AtEnd(source)) {
        const int n = Read(source, piece, kBufferSize);
        if (n <= 0) break;
        ok = Write(destination, piece, n) == n;
    }
    // Close stands before the && so that it runs even after a failed write. Its result counts
    // because the last buffered bytes reach the OS only here.
    ok = Close(destination) == 0 && ok;
    Close(source);
    return ok;
}

// Returns a bare OS descriptor outside the handle table, to be given back through CloseWinHandle
// and not Close. A non-zero `count` includes it in the number the destructor checks.
OsHandle CVirtualFileSystem::OpenWinHandle(const char* path, int count)
{
    if (!path) return kNoOsHandle;
    const int fd = os::OpenFile(path, os::kRead);
    if (fd < 0) return kNoOsHandle;
    if (count) ++osHandleCount;
    return fd;
}

void CVirtualFileSystem::CloseWinHandle(OsHandle osHandle)
{
    if (osHandle == kNoOsHandle) return;
    if (osHandleCount > 0) --osHandleCount;
    os::CloseFile(osHandle);
}

// -1 means that the file is missing or cannot be opened, -2 that it was found but could not be
// removed.
int CVirtualFileSystem::Remove(const char* path)
{
    if (!FileExists(path)) return -1;
    return os::RemoveFile(path) == 0 ? 0 : -2;
}

// Deletes the files directly inside, then the folder itself; sub-folders are not entered. Failed
// file deletions are not reported one by one, and the result is that of removing the folder.
int CVirtualFileSystem::RemoveDirectory(const char* path)
{
    if (!path || !DirectoryExists(path)) return -1;
    std::vector<os::SDirEntry> entries;
    if (!os::ListDirectory(path, entries)) return -1;
    for (const os::SDirEntry& entry : entries) {
        if (entry.stat.isDirectory) continue;
        os::RemoveFile((std::string(path) + "/" + entry.name).c_str());
    }
    return os::RemoveDirectory(path);
}

}  // namespace tvk
