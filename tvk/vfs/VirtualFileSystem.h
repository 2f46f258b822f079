#pragma once
// The one file interface of the program, and its implementation over plain
// folders.
//
// Files are opened by path and then addressed by a handle 1..99; every
// operation on a handle answers -1 (or 0/false/null as stated) when the handle
// does not name an open file. Reads and writes go through a 2,048-byte buffer
// per open file; larger transfers go straight between the OS and the caller.
// Between reading and writing on one handle the caller seeks.
//
// Plain-folder paths are relative to the working directory; "/" and "\" both
// separate, and a component that does not exist as written is found without
// regard to letter case. Only regular files open: a folder, FIFO or device
// fails at once. Opening for writing never follows a link at the last
// component. Directory listings come sorted by name without
// regard to case. Operations that only archives have (CFatVirtualFileSystem)
// answer neutrally here: 0, false, nothing or the empty text.
//
// Failures answer through results; reports (fatal once the log facility
// exists) are made only for a failed allocation, a failed copy and handles
// left open at destruction.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tvk/object/Lock.h"
#include "tvk/object/Object.h"
#include "tvk/vfs/NameMask.h"

namespace tvk {

// Open mode bits (second argument of Open).
enum EFileMode : int {
    fmRead = 1,
    fmWrite = 2,
    fmCreate = 4,      // create when missing (owner may read and write)
    fmAppend = 8,      // start at the end; every write goes to the end
    fmTruncate = 16,   // cut to length 0
    fmCompressed = 32  // archives: create as a compressed file
};

constexpr int kMaxOpenFiles = 99;  // handles 1..99

// What GetStat and GetFileStat report. Times are seconds since 1970.
struct SFileStat {
    bool isDirectory = false;
    bool isRegular = false;
    int32_t creationTime = 0;
    int32_t accessTime = 0;
    int32_t modificationTime = 0;
    int32_t size = 0;
};

namespace os {
struct SDirEntry;
}

// One found entry of a search. FindNext returns a pointer to `name`; the
// accessors of CVirtualFileSystem take that pointer back.
struct SFoundEntry {
    char name[256] = {};
    uint8_t isDirectory = 0;
    uint8_t isFile = 0;
    uint8_t isReadOnly = 0;  // archives; plain folders ask `listed`
    int32_t size = 0;        // archives leave 0; plain folders ask `listed`
    // Plain folders: the listing's entry and its folder, asked for the size
    // and the read-only bit only when they are wanted. Both belong to the
    // search and live until its next FindFirst or FindClose.
    os::SDirEntry* listed = nullptr;
    const char* folder = nullptr;
};

struct SOsListing;

// The state of one directory search, owned by the caller. It may be reused
// for another FindFirst, which frees the previous masks first.
struct SFindData {
    int32_t handle = 0;        // archives: the handle of the listed directory
    char directory[512] = {};  // the searched directory, ending with "/"
    SFoundEntry found;
    int32_t position = 0;  // plain folders: 1 while the first entry waits
    uint8_t active = 0;    // between a successful FindFirst and FindClose
    SMaskPair masks;
    std::unique_ptr<SOsListing> listing;  // plain folders: the sorted OS entries

    SFindData();
    ~SFindData();
    SFindData(const SFindData&) = delete;
    SFindData& operator=(const SFindData&) = delete;
};

// ComputeMD5 progress callbacks: (context, index, pieces).
using MD5ProgressCallback = void (*)(void* context, int index, int pieces);

// An OS handle from OpenWinHandle: a descriptor, kNoOsHandle for none.
using OsHandle = int;
constexpr OsHandle kNoOsHandle = -1;

class CVirtualFileSystem : public CObject {
    TVK_DECLARE_CLASS()

public:
    CVirtualFileSystem();
    // Closes every handle still open ("not all filehandles are closed") and
    // reports OS handles still open ("there is some windows handle opened").
    virtual ~CVirtualFileSystem();
    CVirtualFileSystem(const CVirtualFileSystem&) = delete;
    CVirtualFileSystem& operator=(const CVirtualFileSystem&) = delete;

    // A handle 1..99, or -1 (99 files open, no read/write bit, OS failure).
    // `useHash` matters only in archives (name-hash lookups).
    virtual int Open(const char* path, int mode, int useHash = 1);
    // 0, or -1 when the buffer cannot be written or the file closed (the file
    // then stays open).
    virtual int Close(int handle);
    // Close for a writer that gives the file up when it fails: a close that
    // failed has dropped the buffer the disk did not take and kept the file
    // open, so it is closed again. The handle is closed whatever the answer
    // (0 when everything was written and closed, else -1).
    int CloseAnyway(int handle);
    // Bytes read (fewer at the end), or -1; needs fmRead.
    virtual int Read(int handle, void* buffer, int count);
    // Bytes taken (fewer when the disk takes fewer), or -1; needs fmWrite.
    virtual int Write(int handle, const void* buffer, int count);
    // Writes the buffer and commits the file to disk: 0 or -1.
    virtual int Flush(int handle);
    virtual int AtEnd(int handle);  // 1 at the end, else 0
    // origin 0 start, 1 position, 2 end. Here: the new position or -1.
    virtual int Seek(int handle, int offset, int origin);
    virtual int Tell(int handle);
    virtual int GetLength(int handle);
    // The next byte 0..255, or -1 at the end or on failure.
    virtual int GetChar(int handle);
    // The character written, or -1.
    virtual int PutChar(int character, int handle);
    // Reads up to and including the first line feed, at most `capacity`
    // bytes, and stores a NUL after them (`buffer` holds capacity + 1 bytes).
    // Returns the bytes stored, 0 at the end, -1 for a handle not open for
    // reading.
    virtual int ReadLine(char* buffer, int capacity, int handle);
    // Writes the text without its terminator; returns what Write returns.
    virtual int PutString(const char* text, int handle);
    // Steps back one byte and returns the byte now under the position
    // (0..255); -1 at position 0 or for a handle not open for reading.
    virtual int Ungetc(int handle);
    // The next byte (0..255) without moving, or -1.
    virtual int Peek(int handle);
    // 0 when skipIfExists is set and the directory exists; else the OS result.
    virtual int MakeDirectory(const char* path, int skipIfExists);
    // Plain folders: 1 when a file of that path opens for reading, else 0.
    // Archives: 2 directory, 1 file, 0 absent, -1 for the empty path.
    virtual int FileExists(const char* path);
    // Creates every missing directory of a directory path: 0 or -1.
    virtual int MakePath(const char* path);
    // Starts a search of `directory` for names matching `mask` (null or empty:
    // "*"); the first entry waits in `search`. Directories are handed out
    // whatever their name.
    virtual bool FindFirst(const char* directory, const char* mask, SFindData* search);
    // Writes the expression text of `mask` ("*" to ".*", "." to "\.").
    virtual void MaskToRegex(const char* mask, char* out);
    // The next entry's name (inside `search`), or null at the end.
    virtual const char* FindNext(SFindData* search);
    virtual int FindClose(SFindData* search);
    // Accessors on the pointer FindNext returned.
    virtual const char* GetFoundName(const char* found);
    virtual int GetFoundSize(const char* found);
    virtual bool IsFoundFile(const char* found);
    virtual bool IsFoundDirectory(const char* found);
    virtual bool IsFoundReadOnly(const char* found);
    virtual int GetDirectory(const char* sourceDirectory, const char* destinationRoot, int overwrite);
    // Size of a file, or total of all files below a directory; adds the
    // number of files measured to *fileCount (may be null). 0 for neither.
    virtual int GetSize(const char* path, int* fileCount);
    virtual int AddDirectory(const char* sourceDirectory, int compress, const char* archiveDirectory, int overwrite);
    virtual int Add(const char* path, int compress, int flatten, int overwrite);
    virtual int Extract(const char* path, const char* destinationDirectory, int overwrite);
    virtual void ComputeMD5(uint8_t* digestOut, void* context, MD5ProgressCallback startCallback,
                            MD5ProgressCallback stepCallback);
    virtual void SetMD5(const uint8_t* digest);
    virtual void GetMD5(uint8_t* digestOut);
    virtual bool CheckMD5(const uint8_t* digest);
    // True when a search of the path's contents can be started.
    virtual bool DirectoryExists(const char* path);
    virtual int InitPatchManager(const char* mask, int includeSelf);
    virtual void MapFile();
    virtual bool HasPatches();
    virtual const char* GetName();
    // The MD5 of a whole file; false when it cannot be opened.
    virtual bool ComputeFileMD5(const char* path, uint8_t* digestOut);
    virtual bool GetFileStat(int handle, SFileStat* out);
    virtual bool GetStat(const char* path, SFileStat* out);
    // Renames within the same directory; false when the target exists.
    virtual bool RenameDirectory(const char* path, const char* newName);
    virtual bool RenameFile(const char* path, const char* newName);
    virtual bool Move(const char* from, const char* to);
    // Copies `from` over `to`, which is created when missing and truncated.
    virtual bool CopyFile(const char* from, const char* to);
    // A descriptor open for reading, or kNoOsHandle; with `count` set the
    // open OS-handle count goes up.
    virtual OsHandle OpenWinHandle(const char* path, int count);
    virtual void CloseWinHandle(OsHandle osHandle);
    // Total size of all files below the directory whose search was started on
    // `search`; adds the number of files to *fileCount.
    virtual int GetDirectorySize(const char* directory, SFindData* search, int* fileCount);

    // -1 when the file cannot be opened for reading, -2 when the OS delete
    // fails, 0 on success.
    int Remove(const char* path);
    // Removes what a save left behind at `path` (a temporary of a save that
    // was killed): here Remove; the contained file system also removes a
    // link there, never what it names. 0, or -1 when nothing went.
    virtual int Discard(const char* path) { return Remove(path) == 0 ? 0 : -1; }
    // Deletes every file directly in the directory, then the directory; -1 for
    // a null path, no directory, or one that still holds a subdirectory.
    int RemoveDirectory(const char* path);

    // Open and MakePath for a path from outside input (an archive's entry
    // names) below the folder `root` (the working directory when empty or
    // null; links in `root` itself are followed). -1 unless `path` is
    // relative without empty, "." or ".." parts, and no link is crossed
    // below `root` or followed at the end, and no file with a second (hard)
    // link is written, so nothing is ever written outside `root`. Only
    // regular files open, as with Open.
    int OpenBelow(const char* root, const char* path, int mode);
    int MakePathBelow(const char* root, const char* path);
    // True when `path` ("" for `root` itself) is a real folder below `root`
    // under the same rule.
    bool DirectoryExistsBelow(const char* root, const char* path);
    // Commits the file `from` to disk and renames it over `to` in one step,
    // both below `root` under the same rule: `to` is then either the old file
    // or the whole new one. A link at `to` is replaced, never followed. 0 or -1.
    int ReplaceBelow(const char* root, const char* from, const char* to);

    // The description of the file system ("Virtual file system\n" for plain
    // folders; archives describe themselves and their patches).
    const char* GetDescription() const { return description.c_str(); }

protected:
    // The plain-folder bodies, for archives that keep their own archive file
    // in a plain handle while overriding the interface. Offsets and lengths
    // are 64-bit so archive files may pass 2 GiB.
    int PlainOpen(const char* path, int mode);
    int PlainClose(int handle);
    // PlainClose, and again when it failed (as CloseAnyway): the handle is
    // closed whatever the answer.
    int ClosePlainAnyway(int handle);
    int PlainRead(int handle, void* buffer, int count);
    int PlainWrite(int handle, const void* buffer, int count);
    int PlainFlush(int handle);
    int64_t PlainSeek(int handle, int64_t offset, int origin);
    int64_t PlainTell(int handle);
    int64_t PlainLength(int handle);
    int PlainDescriptor(int handle);  // the OS descriptor, -1 for a bad handle

    CCriticalSectionLock lock;  // the handle tables; archives also guard their own state
    std::string description;
    int osHandleCount = 0;

private:
    struct SOpenFile;
    // Takes a free handle for the descriptor that `openDescriptor` gives for
    // the OS open flags (os::kRead...): the handle or -1.
    int OpenWith(int mode, const std::function<int(int)>& openDescriptor);
    SOpenFile* GetFile(int handle) const;
    int FlushBuffer(SOpenFile& file);
    int Refill(SOpenFile& file);

    SOpenFile* files[kMaxOpenFiles + 1] = {};
    int openCount = 0;
};

// The global file system every loader reads through; null until the program
// entry (or a test) installs one. Not owned here.
CVirtualFileSystem* GetGlobalFileSystem();
void SetGlobalFileSystem(CVirtualFileSystem* fileSystem);

}  // namespace tvk
