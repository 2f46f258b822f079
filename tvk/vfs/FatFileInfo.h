#pragma once
// The open-file record of an archive and the helpers its source files share.
// Private to tvk/vfs.
#include <memory>
#include <string>
#include <libdeflate.h>
#include <string_view>
#include <zlib.h>

#include "tvk/report/LogFacility.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

// Archive failure reports: every format begins with "\"%s\"" for the path.
// FAT_FAULT takes a text without the path. Both go through ReportFault,
// which logs them instead for an archive opened with afAnswerErrors.
#define FAT_REPORT(format, ...) ReportFault(__FILE__, __LINE__, format, archivePath.c_str(), ##__VA_ARGS__)
#define FAT_FAULT(...) ReportFault(__FILE__, __LINE__, __VA_ARGS__)

namespace tvk {

// Entry kinds asked of the internal open.
enum EFatKind : int { fkFile = 1, fkDirectory = 2 };

// Lookup results.
enum EFatLookup : int { flAbsent = 0, flDirectoryMissing = 1, flFound = 2 };

struct SDecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

struct CFatVirtualFileSystem::FileInfo {
    std::unique_ptr<uint8_t[]> clusterBuffer;  // the current cluster once loaded
    std::unique_ptr<uint8_t[]> blockBuffer;    // compressed files: one block
    std::unique_ptr<uint8_t[]> window;         // compressed files: its inflated bytes
    int32_t windowLength = 0;
    int32_t windowPosition = -1;  // -1 while no block is loaded
    int32_t uncompressedLength = 0;
    int32_t currentCluster = -1;  // holds the position (the last cluster at the end)
    bool currentLoaded = false;   // the cluster buffer holds currentCluster
    int32_t position = 0;         // in the stored bytes
    int32_t storedLength = 0;
    int32_t mode = 0;
    int32_t flags = 0;
    int32_t firstCluster = -1;
    int32_t rootSlot = -1;  // root files only
    int32_t uncompressedPosition = 0;
    std::string name;       // lower case
    std::string directory;  // lower case; "!" for the root
    int patchHandle = -1;
    CFatVirtualFileSystem* patch = nullptr;

    // Compressed files: the whole-block decompressor, made at the first
    // block, and the zlib state for blocks it does not take, kept from
    // block to block.
    std::unique_ptr<libdeflate_decompressor, SDecompressorFree> decompressor;
    z_stream inflater{};
    bool inflaterReady = false;

    FileInfo() = default;
    FileInfo(const FileInfo&) = delete;
    FileInfo& operator=(const FileInfo&) = delete;
    ~FileInfo()
    {
        if (inflaterReady) inflateEnd(&inflater);
    }

    bool IsCompressed() const { return flags & efCompressed; }
    bool IsWriting() const { return mode & fmWrite; }
};

// True when `name` may be the name of an entry: 1 to 64 characters, not "."
// or "..", no separator, ":" or NUL, and no "." at its end (the path split
// would drop it).
bool IsEntryName(std::string_view name);

// "dir/name", or the name alone in the root.
inline std::string JoinArchivePath(const std::string& directory, const std::string& name)
{
    return directory.empty() || directory == "!" ? name : directory + "/" + name;
}

}  // namespace tvk
