#pragma once
// The file system inside one archive file: a tree of files and directories in
// fixed-size clusters chained through a cluster table (tvk/vfs/FatFormat.h).
// Files may be stored compressed in blocks of at most 50,000 bytes. Patch
// archives (InitPatchManager) can stand in front of the archive's own files,
// and a name-hash side file can shorten lookups in subdirectories.
//
// Paths are compared in lower case with "/" separators; the root directory
// is "!" (or "/", "./", "!/" in searches). Handles are 1..99 as in plain
// folders. Tell, GetLength and AtEnd work on uncompressed positions for
// compressed files; Seek answers 0 on success.
//
// Everything read from an archive file is checked before use: the header
// geometry, every cluster number of a chain (allocated, in use, no cycles),
// every compressed block length. A damaged archive is a failure report whose
// text begins with the archive path in double quotes (fatal once the log
// facility exists); without the facility the operation then fails through its
// result; an archive opened with afAnswerErrors always does that, logging
// the text instead of reporting it. An archive whose construction failed
// answers IsOpen() false and refuses every operation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tvk/vfs/FatFormat.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace tvk {

class CFatNameHash;
class CVFSPatchManager;

// The directory-entry data of one archive path.
struct SFatEntryInfo {
    int32_t flags = 0;
    int32_t storedLength = 0;
    int32_t uncompressedLength = 0;
    int32_t firstCluster = -1;
};

class CFatVirtualFileSystem : public CVirtualFileSystem {
    TVK_DECLARE_CLASS()

public:
    // Opens or creates the archive at `path` (EFatFlags); a new archive gets
    // 1,024 clusters of 1,024 bytes and 128 root entries. Loads the name-hash
    // side file when the archive is read-only without a digest check.
    CFatVirtualFileSystem(const char* path, int flags);
    // The same; a new archive gets the given geometry, and a side file of
    // this archive is deleted instead of loaded.
    CFatVirtualFileSystem(const char* path, int flags, int clusterCount, int clusterSize, int rootEntries);
    // Closes every open file, writes the tables and the digest back when
    // writable.
    ~CFatVirtualFileSystem() override;

    // False when the archive could not be opened, read or created.
    bool IsOpen() const { return isOpen; }

    int Open(const char* path, int mode, int useHash = 1) override;
    int Close(int handle) override;
    int Read(int handle, void* buffer, int count) override;
    int Write(int handle, const void* buffer, int count) override;
    int Flush(int handle) override;
    int AtEnd(int handle) override;
    // 0 or -1. Compressed files seek forward only (origin 0, or 1 with an
    // offset of 0 or more) and never while open for writing.
    int Seek(int handle, int offset, int origin) override;
    int Tell(int handle) override;
    int GetLength(int handle) override;
    int GetChar(int handle) override;
    int PutChar(int character, int handle) override;
    // Reads `capacity` bytes exactly as Read does: no line end, no terminator.
    int ReadLine(char* buffer, int capacity, int handle) override;
    int PutString(const char* text, int handle) override;
    int Ungetc(int handle) override;  // patched files only
    int Peek(int handle) override;    // patched files only
    int MakeDirectory(const char* path, int skipIfExists) override;
    int FileExists(const char* path) override;
    int MakePath(const char* path) override;
    bool FindFirst(const char* directory, const char* mask, SFindData* search) override;
    const char* FindNext(SFindData* search) override;
    int FindClose(SFindData* search) override;
    int GetDirectory(const char* sourceDirectory, const char* destinationRoot, int overwrite) override;
    int GetSize(const char* path, int* fileCount) override;
    int AddDirectory(const char* sourceDirectory, int compress, const char* archiveDirectory, int overwrite) override;
    int Add(const char* path, int compress, int flatten, int overwrite) override;
    int Extract(const char* path, const char* destinationDirectory, int overwrite) override;
    // The MD5 of the archive file from offset 44 to its end.
    void ComputeMD5(uint8_t* digestOut, void* context, MD5ProgressCallback startCallback,
                    MD5ProgressCallback stepCallback) override;
    void SetMD5(const uint8_t* digest) override;
    void GetMD5(uint8_t* digestOut) override;
    bool CheckMD5(const uint8_t* digest) override;
    bool DirectoryExists(const char* path) override;
    int InitPatchManager(const char* mask, int includeSelf) override;
    void MapFile() override;
    bool HasPatches() override;
    const char* GetName() override;
    bool GetFileStat(int handle, SFileStat* out) override;
    bool GetStat(const char* path, SFileStat* out) override;
    bool RenameDirectory(const char* path, const char* newName) override;
    bool RenameFile(const char* path, const char* newName) override;
    bool Move(const char* from, const char* to) override;
    OsHandle OpenWinHandle(const char* path, int count) override;
    int GetDirectorySize(const char* directory, SFindData* search, int* fileCount) override;

    // Copies the archive file `path` to an open handle of another file system.
    virtual int GetFile(const char* path, int destinationHandle, CVirtualFileSystem* destinationFileSystem);
    // Adds the plain file sourceDirectory/archiveDirectory/fileName as
    // archiveDirectory/fileName; 0 also when it exists and overwrite is 0.
    virtual int AddFile(const char* sourceDirectory, const char* fileName, int compress, const char* archiveDirectory,
                        int overwrite);
    // -1 when the path exists; else creates the directory entry.
    virtual int CreateDirectoryEntry(const char* path);
    // newPath shares path's chain (each cluster gains a reference): 0 or -1.
    virtual int LinkFile(const char* path, const char* newPath);
    // Offset of the file's first byte in the archive file, -1 for none.
    virtual int64_t GetFileOffset(const char* path);
    virtual int64_t GetHandleOffset(int handle);

    // 1 when the file's chain is not one run of consecutive clusters, 0 when
    // it is, -1 when it cannot be opened or has no data.
    int IsFragmented(const char* path);
    // 8 for a compressed file, 0 otherwise, -1 when it cannot be opened.
    int IsCompressed(const char* path);

    // The entry data of an existing path (files and directories, not patched
    // paths); false when absent.
    bool GetEntryInfo(const char* path, SFatEntryInfo* out);
    // True when `path` may name a new entry: every "/"- or "\"-separated
    // part is 1 to 64 characters, not "." or "..", without ":" and not ending
    // in "."; no leading or trailing separator. Creating opens, MakePath,
    // Move, LinkFile and the copies from plain folders refuse other paths.
    static bool IsArchivePath(const char* path);
    // 0 when every used entry of the directory ("" or "/" for the root) has a
    // lower-case name that its lookups find again, ended inside its 64 bytes,
    // is a file or a directory, and stands once; otherwise the report naming
    // the first that does not ("\"%s\": bad entry name \"%s\"", "... is
    // neither file nor directory", "... is there twice") and -1. Extract,
    // Verify and listings that must lose nothing check each directory so.
    int CheckDirectory(const char* directory);
    // The archive path of the entry the last Extract could not write into
    // the plain folders (a link, a folder or a special file in its place, a
    // file there already without overwrite, a folder that cannot be made);
    // empty when none.
    const std::string& GetExtractFailure() const { return extractFailure; }

    // Walks the whole tree: every chain (allocated, in use, no cycles, as long
    // as its stored length needs), every directory and every compressed
    // block. 0 when sound, -1 after the report of the first fault.
    int Verify();

    int32_t GetClusterSize() const { return clusterSize; }
    int32_t GetClusterCount() const { return clusterCount; }
    int32_t GetAllocatedClusters() const { return allocatedClusters; }
    int32_t GetRootEntryCount() const { return rootEntryCount; }
    int64_t GetDataOffset() const { return dataOffset; }

    struct FileInfo;

private:
    friend class CVFSPatchManager;

    void Construct(const char* path, int flags, bool firstForm, int clusterCount, int clusterSize, int rootEntries);
    // The failure report of a fault at `file`:`line`, or with afAnswerErrors
    // a log line of the same text. -1 whenever it returns.
    int ReportFault(const char* file, int line, const char* format, ...) const __attribute__((format(printf, 4, 5)));
    bool ReadHeader();
    bool CreateArchive(int clusterCount, int clusterSize, int rootEntries);
    bool WriteTables();
    void RenewDescription();
    bool ValidEntry(const SFatDirEntry& entry) const;

    // Open files.
    FileInfo* GetInfo(int handle) const;
    std::unique_ptr<FileInfo> create_FileInfo(const char* path, int mode, bool withBuffers);
    bool AllocateBuffers(FileInfo& info);
    int openf(const char* path, int mode, int kind, int useHash);
    int TakeHandle(std::unique_ptr<FileInfo> info);
    int LookupEntry(FileInfo& info, bool useHash);
    bool CreateEntry(FileInfo& info);
    bool RewriteEntry(FileInfo& info, const char* newName, bool remove);
    void FillFromEntry(FileInfo& info, const SFatDirEntry& entry);
    void BuildEntry(const FileInfo& info, const char* name, SFatDirEntry& entry) const;

    // Clusters.
    bool ValidCluster(int32_t cluster) const;
    int32_t NextCluster(int32_t cluster);
    int read_cluster(int32_t cluster, uint8_t* buffer);
    int read_clusters(int32_t first, int32_t count, uint8_t* buffer);
    int write_cluster(int32_t cluster, const uint8_t* buffer);
    int add_cluster();
    int32_t FindFreeCluster();
    bool AppendCluster(FileInfo& info);
    int32_t AppendRun(FileInfo& info, int32_t wanted, const uint8_t* data);
    void ReleaseChain(int32_t first);
    bool LoadCurrent(FileInfo& info);
    bool SeekStored(FileInfo& info, int32_t target);

    // Stored bytes and compressed blocks.
    int ReadStored(FileInfo& info, uint8_t* buffer, int count);
    int WriteStored(FileInfo& info, const uint8_t* buffer, int count);
    int ReadCompressed(FileInfo& info, uint8_t* buffer, int count);
    int WriteCompressed(FileInfo& info, const uint8_t* buffer, int count);
    int InflateWhole(FileInfo& info, int length, uint8_t* target);
    int LoadBlock(FileInfo& info, uint8_t* target);
    bool RewindCompressed(FileInfo& info);

    // How a walk over a directory's entries ended.
    enum EDirectoryScan { dsEnded, dsStopped, dsDamaged };
    // Reads the open directory `handle` from where it stands, an entry at a
    // time into `entry`, until `stopHere` answers true for it (dsStopped,
    // `place` its byte offset) or the entries end (dsEnded, `place` the
    // offset after the last). A short read reports `readError`, a format
    // given the archive's path, and gives dsDamaged.
    EDirectoryScan ScanDirectory(int handle, SFatDirEntry& entry, const char* readError,
                                 const std::function<bool()>& stopHere, int32_t* place = nullptr);
    int VerifyDirectory(const std::string& directory, int depth, std::vector<int32_t>& seen);
    bool ReadDirectoryEntries(const char* directory, std::vector<SFatDirEntry>& entries);
    int ExtractFile(CVirtualFileSystem& plain, const std::string& path, const char* root, int overwrite, int mode);
    int VerifyChain(const SFatEntryInfo& entry, std::vector<int32_t>& seen);

    bool isOpen = false;
    std::string archivePath;
    std::unique_ptr<CVFSPatchManager> patchManager;
    std::unique_ptr<CFatNameHash> nameHash;
    int32_t clusterSize = 0;
    int32_t clusterCount = 0;
    int32_t allocatedClusters = 0;
    std::vector<SFatCluster> clusters;  // clusterCount + 1; entry 0 stands for no cluster
    int32_t freeHint = 1;               // no free cluster below it
    int32_t lastCluster = -1;
    int32_t rootEntryCount = 0;
    int32_t usedRootEntries = 0;
    int32_t createdUsedEntries = 0;
    uint8_t digest[16] = {};
    int32_t metaSize = kFatMetaSize;
    uint8_t meta[kFatMetaSize] = {};
    std::vector<SFatDirEntry> root;
    int64_t dataOffset = 0;
    std::unique_ptr<FileInfo> openFiles[kMaxOpenFiles + 1];
    int openFileCount = 0;
    int archiveHandle = -1;
    int flags = 0;
    std::vector<uint8_t> copyBuffer;
    bool mapped = false;
    int mapDescriptor = -1;
    const uint8_t* mapView = nullptr;
    int64_t mapLength = 0;
    SFileStat archiveStat;
    std::string extractFailure;
};

}  // namespace tvk
