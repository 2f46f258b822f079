#pragma once
// The bytes of an archive file on disk. All integers are little-endian 32-bit;
// the version is the float 1.0.
//
//   0   version          4   cluster size (cs)     8   cluster count (N)
//   12  root entries (E) 16  used root entries at creation
//   20  name length 64   24  compression window 50000
//   28  MD5 of every byte from offset 44 to the end of the file
//   44  meta size (M)    48  meta block (M bytes)
//   48+M allocated clusters (A)
//   52+M cluster table (8 x N)   52+M+8N root directory (88 x E)
//   D = 52+M+8N+88E: the data region, cluster c at D + (c-1) x cs
#include <cstdint>

namespace tvk {

constexpr float kFatVersion = 1.0f;
constexpr int32_t kFatNameLength = 64;
constexpr int32_t kFatWindow = 50000;        // bytes before compression per block
constexpr int32_t kFatBlockBuffer = 100012;  // room for one compressed block
constexpr int32_t kFatMetaSize = 256;
constexpr int32_t kFatDigestOffset = 28;
constexpr int32_t kFatDigestedFrom = 44;
constexpr int32_t kFatEntrySize = 88;

// Defaults of a new archive.
constexpr int32_t kFatDefaultRootEntries = 128;
constexpr int32_t kFatDefaultClusters = 1024;
constexpr int32_t kFatDefaultClusterSize = 1024;

// Limits a header must respect before anything is sized from it.
constexpr int32_t kFatMaxClusterSize = 16 << 20;
constexpr int32_t kFatMaxClusters = 1 << 26;
constexpr int32_t kFatMaxRootEntries = 1 << 20;

// Directory entry flags.
enum EFatEntryFlags : int32_t { efFile = 1, efDirectory = 2, efReadOnly = 4, efCompressed = 8 };

// Archive constructor flags.
enum EFatFlags : int {
    afRead = 1,
    afWritable = 2,      // files may be written; tables and digest written back at the end
    afCreate = 4,        // a fresh archive replaces the file
    afOpenWritable = 8,  // first form: the file opens writable (an empty one gets a header)
    afNoDigest = 64,     // no digest checked at open, none written at the end
    // Damage and failed writes are logged (LogPrintf) and answered through
    // results only, never with the fatal failure report: for archives of
    // outside origin whose failure the caller handles, such as saves.
    afAnswerErrors = 128
};

struct SFatCluster {
    int32_t refCount;  // files whose chains hold the cluster
    int32_t next;      // following cluster, -1 last, 0 free
};
static_assert(sizeof(SFatCluster) == 8);

struct SFatDirEntry {
    char name[kFatNameLength];  // lower case, NUL-padded; empty marks a free entry
    int32_t reserved0;
    int32_t flags;
    int32_t reserved1;
    int32_t firstCluster;        // -1 when there is no data
    int32_t storedLength;        // bytes in the chain
    int32_t uncompressedLength;  // compressed files only, else 0
};
static_assert(sizeof(SFatDirEntry) == kFatEntrySize);

}  // namespace tvk
