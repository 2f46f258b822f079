#pragma once
// The name hash of an archive: a side file, prepared with the archive, that
// lists for every file path in a subdirectory its hash and its directory-entry
// data, sorted by hash, so a lookup is one bisection in memory.
//
// The side file is named after the archive with the extension ".ht" and lies
// beside it (GameData.vfs uses GameData.ht). Layout, little-endian: the record
// count R, then R records of 21 bytes {hash, flags, stored length,
// uncompressed length, first cluster, valid byte}, ascending by hash.
#include <cstdint>
#include <string>
#include <vector>

namespace tvk {

class CVirtualFileSystem;
class CFatVirtualFileSystem;

struct SFatHashRecord {
    uint32_t hash = 0;
    int32_t flags = 0;
    int32_t storedLength = 0;
    int32_t uncompressedLength = 0;
    int32_t firstCluster = -1;
    uint8_t valid = 0;  // 0: never use the record
};

class CFatNameHash {
public:
    // The sdbm hash: h = h * 65599 + byte (bytes read as signed), modulo 2^32.
    static uint32_t Hash(const char* path);
    // The side-file path of an archive path.
    static std::string SideFilePath(const char* archivePath);
    // Deletes the archive's side file when it exists.
    static void DiscardSideFile(const char* archivePath);
    // Writes the side file of every file below the archive's subdirectories.
    // Paths whose hashes collide are written invalid, so both are looked up
    // in their directories. 0, or -1 when the file cannot be written.
    static int WriteSideFile(CFatVirtualFileSystem& archive);

    // Reads the archive's side file; a missing, short or disordered one
    // leaves the hash unloaded.
    void Load(CFatVirtualFileSystem& archive);
    bool IsLoaded() const { return loaded; }

    // The index of the valid record of `path` (one leading "/" skipped), or -1.
    int Find(const char* path) const;
    int Find(const char* directory, const char* name) const;
    // Record `index`; an index beyond the records is the report
    // "%i: invalid index into filesystem hash table\n" and gives an invalid
    // record.
    const SFatHashRecord& GetRecord(int index) const;
    // A record with the same hash becomes invalid; otherwise a new valid
    // record is inserted in order.
    void Enter(const char* directory, const char* name, int32_t flags, int32_t storedLength, int32_t uncompressedLength,
               int32_t firstCluster);

    int GetRecordCount() const { return static_cast<int>(records.size()); }

private:
    // The position of `hash`, or of where it would be inserted; `found` tells.
    size_t Bisect(uint32_t hash, bool& found) const;

    bool loaded = false;
    std::vector<SFatHashRecord> records;
};

}  // namespace tvk
