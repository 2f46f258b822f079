/*
 * Serves files stored inside one archive file, which holds a header, a cluster table, a root
 * directory and then fixed-size data clusters. Construct either parses an existing header or lays
 * down a new one; the tables then live in memory, and the destructor writes them back if the
 * archive is writable. Calls on a handle go to a patch when the open file belongs to one,
 * otherwise to the stored path, or to the compressed path that runs on top of it. The stored path
 * follows chains in `clusters`, and each open file keeps its own position, current cluster and
 * buffer. The archive handle is shared, so cluster transfers and the digest take `lock`, and
 * `lastCluster` decides whether a read needs a seek.
 */
#include "tvk/vfs/FatVirtualFileSystem.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <zlib.h>

#include "tvk/codec/Md5Sum.h"
#include "tvk/vfs/FatFileInfo.h"
#include "tvk/vfs/FatNameHash.h"
#include "tvk/vfs/OsFile.h"
#include "tvk/vfs/VFSPatchManager.h"

namespace tvk {

namespace {

// Bytes hashed per step in ComputeMD5. The step callback runs once per piece, so this also sets
// how fine the progress is.
constexpr int kDigestPiece = 262144;

// A range that ends exactly at the end of the file fits. Negative values, as a damaged header can
// hold, are refused before the sum is formed.
bool Fits(int64_t offset, int64_t length, int64_t fileLength)
{
    return offset >= 0 && length >= 0 && offset + length <= fileLength;
}

}  // namespace

TVK_IMPLEMENT_CLASS(CFatVirtualFileSystem, "CFatVirtualFileSystem", CObject, nullptr);

// The default geometry matters only when the archive is empty and gets created; otherwise the
// header's values replace it. This form also records the archive's stat and may load the name
// hash.
CFatVirtualFileSystem::CFatVirtualFileSystem(const char* path, int archiveFlags)
{
    Construct(path, archiveFlags, true, kFatDefaultClusters, kFatDefaultClusterSize, kFatDefaultRootEntries);
}

// The three numbers shape a newly created archive and are ignored when the file already has
// content. Opening through this form removes the name-hash side file.
CFatVirtualFileSystem::CFatVirtualFileSystem(const char* path, int archiveFlags, int count, int size, int entries)
{
    Construct(path, archiveFlags, false, count, size, entries);
}

// With afAnswerErrors the message is logged and the answer is -1, so nothing reaches the assert
// machinery. Without it, the caller's file and line are set before VAssertReport, whose result is
// passed back.
int CFatVirtualFileSystem::ReportFault(const char* file, int line, const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    if (flags & afAnswerErrors) {
        // Longer messages are cut to 1023 characters.
        char text[1024];
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        LogPrintf("%s\n", text);
        return -1;
    }
    SetAssertLocation(file, line);
    const int result = VAssertReport(format, args);
    va_end(args);
    return result;
}

// Leaves isOpen false on failure, which the destructor, MapFile and InitPatchManager test before
// they touch the archive.
void CFatVirtualFileSystem::Construct(const char* path, int archiveFlags, bool firstForm, int count, int size,
                                      int entries)
{
    // Set before anything can fail, because ReportFault reads afAnswerErrors from it.
    flags = archiveFlags;
    nameHash = std::make_unique<CFatNameHash>();
    if (!path) {
        TVK_REPORT("null filesystem file name\n");
        return;
    }
    archivePath = path;
    int mode = archiveFlags & (fmRead | fmWrite | fmCreate);
    if (archiveFlags & afCreate) mode |= fmTruncate;
    if (archiveFlags & afOpenWritable) mode |= firstForm ? fmWrite : fmAppend;
    archiveHandle = PlainOpen(path, mode);
    if (archiveHandle < 0) {
        FAT_REPORT("\"%s\": can't open file");
        return;
    }
    bool ok;
    // The length picks the path: a file with content must have a valid header, an empty one is
    // created if the mode allows writing, and an empty one opened for reading is an error. A file
    // truncated through afCreate therefore goes the second way.
    if (PlainLength(archiveHandle) > 0) {
        ok = ReadHeader();
        if (ok && !(flags & afNoDigest)) {
            uint8_t computed[16];
            // Computed into a local array so that `digest` still holds the value from the header
            // for the comparison. This reads the archive through to its end, a cost that
            // afNoDigest avoids.
            ComputeMD5(computed, nullptr, nullptr, nullptr);
            if (std::memcmp(computed, digest, 16) != 0) {
                FAT_REPORT("\"%s\": bad CRC");
                ok = false;
            }
        }
    } else if (!(mode & fmWrite)) {
        FAT_REPORT("\"%s\": non existing filesystem opened for read-only");
        ok = false;
    } else {
        ok = CreateArchive(count, size, entries);
    }
    if (!ok) {
        // Closed here and marked -1 so that the destructor does not close it a second time.
        ClosePlainAnyway(archiveHandle);
        archiveHandle = -1;
        return;
    }
    // Only 256 meta bytes are ever written back, so a larger block makes the
    // archive fit for reading only.
    if (metaSize != kFatMetaSize) flags &= ~afWritable;
    // Sized only now, when clusterSize has been checked or chosen. write_cluster and add_cluster
    // both build their output in it.
    copyBuffer.assign(static_cast<size_t>(clusterSize), 0);
    isOpen = true;
    RenewDescription();
    if (firstForm) {
        os::SStat st;
        if (os::StatFile(PlainDescriptor(archiveHandle), st)) {
            archiveStat.isDirectory = st.isDirectory;
            archiveStat.isRegular = st.isRegular;
            archiveStat.creationTime = static_cast<int32_t>(st.creationTime);
            archiveStat.accessTime = static_cast<int32_t>(st.accessTime);
            archiveStat.modificationTime = static_cast<int32_t>(st.modificationTime);
            // The field has 32 bits, so an archive of 3,000,000,000 bytes is given as
            // 2,147,483,647.
            archiveStat.size = static_cast<int32_t>(std::min<int64_t>(st.size, INT32_MAX));
        }
        // Side files describe archives that never change after they are
        // built: the game data and the patches.
        if (!(flags & afWritable) && (flags & afNoDigest)) nameHash->Load(*this);
    } else {
        // Files written through this form would not be in a side file made earlier, so lookups
        // must not find that file later.
        CFatNameHash::DiscardSideFile(archivePath.c_str());
    }
}

// Reads strictly in file order, and moves on to the tables only once the sizes that describe them
// have passed the checks. A false return makes Construct close the archive.
bool CFatVirtualFileSystem::ReadHeader()
{
    const int64_t fileLength = PlainLength(archiveHandle);
    float version = 0;
    if (PlainRead(archiveHandle, &version, 4) != 4) {
        FAT_FAULT("Can't read version of the filesystem");
        return false;
    }
    // An exact comparison: the stored float must equal the constant, with no tolerance for near
    // versions.
    if (version != kFatVersion) {
        FAT_FAULT("Bad version (%f) of filesystem. Should be %f.\n", static_cast<double>(version),
                  static_cast<double>(kFatVersion));
        return false;
    }
    int32_t fields[6];  // cs, N, E, used at creation, name length, window
    // Offsets so far: version at 0, the six fields at 4, the digest at 28, the meta size at 44.
    // The meta block thus starts at 48, which is where the 48 in the checks below comes from.
    if (PlainRead(archiveHandle, fields, sizeof fields) != static_cast<int>(sizeof fields) ||
        PlainRead(archiveHandle, digest, 16) != 16 || PlainRead(archiveHandle, &metaSize, 4) != 4) {
        FAT_REPORT("\"%s\": error reading filesystem");
        return false;
    }
    clusterSize = fields[0];
    clusterCount = fields[1];
    rootEntryCount = fields[2];
    createdUsedEntries = fields[3];
    // Only the first kFatMetaSize bytes of the meta block are kept. The seek then skips the rest
    // of a larger block to reach the allocated count that follows it.
    if (metaSize < kFatMetaSize || !Fits(48, metaSize, fileLength) ||
        PlainRead(archiveHandle, meta, kFatMetaSize) != kFatMetaSize ||
        PlainSeek(archiveHandle, 48 + static_cast<int64_t>(metaSize), 0) < 0 ||
        PlainRead(archiveHandle, &allocatedClusters, 4) != 4) {
        FAT_REPORT("\"%s\": error reading filesystem");
        return false;
    }
    if (fields[4] != kFatNameLength) {
        FAT_REPORT("\"%s\":bad max file length");
        return false;
    }
    if (fields[5] != kFatWindow) {
        FAT_REPORT("\"%s\":bad compress windw size");
        return false;
    }
    // Geometry is checked against the file before anything is sized from it.
    dataOffset = 52 + static_cast<int64_t>(metaSize) + 8 * static_cast<int64_t>(clusterCount) +
                 static_cast<int64_t>(kFatEntrySize) * rootEntryCount;
    // With 256 meta bytes, 100 clusters and no root entries, data starts at 52 + 256 + 800 = 1108.
    // The file must hold the allocated clusters but not clusterCount of them, since that is the
    // capacity it may grow to.
    const bool geometry = clusterSize > 0 && clusterSize <= kFatMaxClusterSize && clusterCount >= 0 &&
                          clusterCount <= kFatMaxClusters && rootEntryCount >= 0 &&
                          rootEntryCount <= kFatMaxRootEntries && allocatedClusters >= 0 &&
                          allocatedClusters <= clusterCount &&
                          Fits(dataOffset, static_cast<int64_t>(allocatedClusters) * clusterSize, fileLength);
    if (!geometry) {
        FAT_REPORT("\"%s\": error reading filesystem");
        return false;
    }
    // Clusters are numbered from 1, so slot 0 is a filler and the table is read from slot 1 on.
    // That leaves 0 free to mean "free cluster" in `next`, while -1 marks the end of a chain.
    clusters.assign(static_cast<size_t>(clusterCount) + 1, SFatCluster{0, 0});
    root.assign(static_cast<size_t>(rootEntryCount), SFatDirEntry{});
    const int tableBytes = 8 * clusterCount, rootBytes = kFatEntrySize * rootEntryCount;
    if (PlainRead(archiveHandle, clusters.data() + 1, tableBytes) != tableBytes ||
        PlainRead(archiveHandle, root.data(), rootBytes) != rootBytes) {
        FAT_REPORT("\"%s\": error reading filesystem");
        return false;
    }
    // A cluster in use lies in the data region and points at one that does too.
    for (int32_t c = 1; c <= clusterCount; ++c) {
        const int32_t next = clusters[c].next;
        const bool inUse = next != 0;
        if ((inUse && c > allocatedClusters) || (next != 0 && next != -1 && !ValidCluster(next))) {
            FAT_REPORT("\"%s\": bad cluster");
            return false;
        }
    }
    // This is the last named slot plus one, not a count of names: entries in slots 0 and 4 alone
    // give 5.
    usedRootEntries = 0;
    for (int32_t i = 0; i < rootEntryCount; ++i)
        if (root[i].name[0]) usedRootEntries = i + 1;
    // No free cluster lies below freeHint. 1 is the lowest cluster number, so the rule holds
    // before the table has been searched; ReleaseChain lowers the hint to keep it true.
    freeHint = 1;
    return true;
}

// Sets up the same state that ReadHeader would produce for an empty archive, then writes it out.
// The digest is written as zeros here and gets its real value in the destructor, unless afNoDigest
// is set.
bool CFatVirtualFileSystem::CreateArchive(int count, int size, int entries)
{
    if (size <= 0 || size > kFatMaxClusterSize || count <= 0 || count > kFatMaxClusters || entries <= 0 ||
        entries > kFatMaxRootEntries) {
        FAT_REPORT("\"%s\": bad size of created filesystem");
        return false;
    }
    clusterSize = size;
    clusterCount = count;
    rootEntryCount = entries;
    allocatedClusters = 0;
    usedRootEntries = 0;
    createdUsedEntries = 0;
    metaSize = kFatMetaSize;
    std::memset(meta, 0, sizeof meta);
    std::memset(digest, 0, sizeof digest);
    clusters.assign(static_cast<size_t>(count) + 1, SFatCluster{0, 0});
    root.assign(static_cast<size_t>(entries), SFatDirEntry{});
    dataOffset = 52 + static_cast<int64_t>(metaSize) + 8 * static_cast<int64_t>(count) +
                 static_cast<int64_t>(kFatEntrySize) * entries;
    const float version = kFatVersion;
    const int32_t fields[6] = {size, count, entries, 0, kFatNameLength, kFatWindow};
    // The order of these writes must match the order of the reads in ReadHeader. The chain stops
    // at the first short write.
    bool ok = PlainWrite(archiveHandle, &version, 4) == 4 &&
              PlainWrite(archiveHandle, fields, sizeof fields) == static_cast<int>(sizeof fields) &&
              PlainWrite(archiveHandle, digest, 16) == 16 && WriteTables();
    ok = ok && PlainFlush(archiveHandle) == 0;
    // No cluster exists yet, so the file must end exactly where the data region begins.
    // add_cluster and AppendRun depend on this relation between file length and allocated
    // clusters.
    if (!ok || PlainLength(archiveHandle) != dataOffset) {
        FAT_REPORT("\"%s\": bad size of created filesystem");
        return false;
    }
    return true;
}

// Writes, from the current position: meta size, meta block, allocated count,
// cluster table, root directory.
bool CFatVirtualFileSystem::WriteTables()
{
    const int tableBytes = 8 * clusterCount, rootBytes = kFatEntrySize * rootEntryCount;
    // metaSize is written as it stands but followed by exactly kFatMetaSize bytes. The two agree
    // whenever this runs, because Construct clears afWritable for an archive with another meta
    // size.
    return PlainWrite(archiveHandle, &metaSize, 4) == 4 &&
           PlainWrite(archiveHandle, meta, kFatMetaSize) == kFatMetaSize &&
           PlainWrite(archiveHandle, &allocatedClusters, 4) == 4 &&
           PlainWrite(archiveHandle, clusters.data() + 1, tableBytes) == tableBytes &&
           PlainWrite(archiveHandle, root.data(), rootBytes) == rootBytes;
}

// Builds the text anew each time, so it has to run again after the patches change. A very long
// archive path is cut to fit the first line's 512 bytes.
void CFatVirtualFileSystem::RenewDescription()
{
    char head[512];
    std::snprintf(head, sizeof head, "Fat virtual file system \"%s\" (cs: %d, nc: %d)\n", archivePath.c_str(),
                  clusterSize, clusterCount);
    description = head;
    description += HasPatches() ? patchManager->GetPatchList() : std::string("no patches\n");
}

// The order matters. Files are closed while the patch manager still exists, since an open file may
// refer to a patch, and before the tables are written, so that changes made by closing are saved
// with them.
CFatVirtualFileSystem::~CFatVirtualFileSystem()
{
    for (int handle = 1; handle <= kMaxOpenFiles; ++handle)
        if (openFiles[handle]) Close(handle);
    patchManager.reset();
    nameHash.reset();
    if (isOpen && (flags & afWritable)) {
        // The digest, the meta size and the tables lie one after another in the file, so a single
        // seek serves both writes.
        if (PlainSeek(archiveHandle, kFatDigestOffset, 0) < 0) {
            FAT_REPORT("\"%s\": error while seeking");
        } else if (PlainWrite(archiveHandle, digest, 16) != 16 || !WriteTables()) {
            FAT_REPORT("\"%s\": error while writing the metadata");
        } else if (!(flags & afNoDigest)) {
            // The hash is taken from the file itself, so the new tables must be in it first.
            // Afterwards only the 16 digest bytes are replaced; they must lie outside the hashed
            // range, or the check on the next opening could not match.
            PlainFlush(archiveHandle);
            ComputeMD5(digest, nullptr, nullptr, nullptr);
            if (PlainSeek(archiveHandle, kFatDigestOffset, 0) < 0 || PlainWrite(archiveHandle, digest, 16) != 16)
                FAT_REPORT("\"%s\": error while writing the MD5 sum");
        }
    }
    // The mapping has a descriptor of its own, separate from archiveHandle, and both are released
    // here.
    if (mapped) {
        os::Unmap(mapView, mapLength);
        os::CloseFile(mapDescriptor);
    }
    if (archiveHandle >= 0 && ClosePlainAnyway(archiveHandle) != 0)
        FAT_REPORT("\"%s\": error while writing the metadata");
}

// ---- clusters --------------------------------------------------------------

bool CFatVirtualFileSystem::ValidCluster(int32_t cluster) const { return cluster >= 1 && cluster <= allocatedClusters; }

// The cluster after `cluster` in its chain; -1 at the end, 0 after a report
// when the chain leads nowhere (outside the data or into a free cluster).
int32_t CFatVirtualFileSystem::NextCluster(int32_t cluster)
{
    // Callers stop on any result of 0 or less. The value tells them whether a report was already
    // made (0) or whether an early end of the chain is theirs to report (-1).
    if (!ValidCluster(cluster)) {
        FAT_REPORT("\"%s\": bad cluster");
        return 0;
    }
    const int32_t next = clusters[cluster].next;
    if (next == -1) return -1;
    if (!ValidCluster(next) || clusters[next].next == 0) {
        FAT_REPORT("\"%s\": bad cluster");
        return 0;
    }
    return next;
}

int CFatVirtualFileSystem::read_cluster(int32_t cluster, uint8_t* buffer) { return read_clusters(cluster, 1, buffer); }

// Reads `count` consecutive clusters from `first` on. A cluster that follows
// the last one read or written is read without repositioning the file.
int CFatVirtualFileSystem::read_clusters(int32_t first, int32_t count, uint8_t* buffer)
{
    if (!buffer) {
        FAT_REPORT("\"%s\": null buffer (read_cluster)");
        return -1;
    }
    // -1 is the end mark of a chain, so reaching this means a caller walked past the last cluster.
    // It gets its own message, apart from numbers that are merely out of range.
    if (first == -1) {
        FAT_FAULT("eof cluster");
        return -1;
    }
    // Checking both ends is enough: with a positive count, the clusters between two valid numbers
    // are valid too.
    if (!ValidCluster(first) || count <= 0 || !ValidCluster(first + count - 1)) {
        FAT_REPORT("\"%s\": bad cluster");
        return -1;
    }
    // Cluster 1 sits at dataOffset itself. With 4096-byte clusters, cluster 3 starts 8192 bytes
    // after it.
    const int64_t offset = dataOffset + static_cast<int64_t>(first - 1) * clusterSize;
    const int64_t bytes = static_cast<int64_t>(count) * clusterSize;
    CLockGuard guard(lock);
    // The view is as long as the file was when MapFile ran. Clusters appended later lie beyond
    // mapLength and are read through the file handle.
    if (mapped && offset + bytes <= mapLength) {
        std::memcpy(buffer, mapView + offset, static_cast<size_t>(bytes));
        lastCluster = first + count - 1;
        return 0;
    }
    // -1 stands for an unknown file position and forces the seek.
    if (lastCluster == -1 || first != lastCluster + 1) {
        if (PlainSeek(archiveHandle, offset, 0) < 0) {
            lastCluster = -1;
            FAT_REPORT("\"%s\": error while seeking");
            return -1;
        }
    }
    // Allocated clusters are complete in the file, so a short read is a failure, not an end of
    // data. The position is then unknown, hence the reset.
    if (bytes > INT32_MAX || PlainRead(archiveHandle, buffer, static_cast<int>(bytes)) != bytes) {
        lastCluster = -1;
        FAT_REPORT("\"%s\": error reading cluster");
        return -1;
    }
    lastCluster = first + count - 1;
    return 0;
}

int CFatVirtualFileSystem::write_cluster(int32_t cluster, const uint8_t* buffer)
{
    if (!buffer) {
        FAT_REPORT("\"%s\": null buffer (write_cluster)");
        return -1;
    }
    if (!ValidCluster(cluster)) {
        FAT_REPORT("\"%s\": bad cluster");
        return -1;
    }
    CLockGuard guard(lock);
    // Reset before any file access, so that each early return below leaves the position marked
    // unknown. The real value is set once the whole cluster is written.
    lastCluster = -1;
    if (PlainSeek(archiveHandle, dataOffset + static_cast<int64_t>(cluster - 1) * clusterSize, 0) < 0) {
        FAT_REPORT("\"%s\": error while seeking");
        return -1;
    }
    // copyBuffer is shared with add_cluster, so both fill it while holding the lock.
    std::memcpy(copyBuffer.data(), buffer, static_cast<size_t>(clusterSize));
    if (PlainWrite(archiveHandle, copyBuffer.data(), clusterSize) != clusterSize) {
        FAT_REPORT("\"%s\": error writing cluster");
        return -1;
    }
    lastCluster = cluster;
    return 0;
}

// Appends one zero-filled cluster to the archive file.
int CFatVirtualFileSystem::add_cluster()
{
    CLockGuard guard(lock);
    lastCluster = -1;
    const int64_t end = PlainSeek(archiveHandle, 0, 2);
    // The file must end right behind the last allocated cluster: for 3 clusters of 4096 bytes, at
    // dataOffset + 12288. Otherwise the new cluster's number would not match its place in the
    // file.
    if (end != dataOffset + static_cast<int64_t>(allocatedClusters) * clusterSize) {
        FAT_REPORT("\"%s\": error in add_cluster, bad size");
        return -1;
    }
    std::memset(copyBuffer.data(), 0, copyBuffer.size());
    if (PlainWrite(archiveHandle, copyBuffer.data(), clusterSize) != clusterSize) return -1;
    // Counted only after the write has succeeded, so that a failed one does not make the cluster
    // valid.
    ++allocatedClusters;
    return 0;
}

// The lowest free cluster, created at the end of the file when it lies beyond
// the allocated ones; 0 when the archive is full.
int32_t CFatVirtualFileSystem::FindFreeCluster()
{
    // The search can start at freeHint because nothing below it is free. The hint then moves up to
    // the result, which spares the next call the same walk.
    int32_t c = std::max(freeHint, 1);
    while (c <= clusterCount && clusters[c].next != 0) ++c;
    freeHint = c;
    if (c > clusterCount) {
        FAT_REPORT("\"%s\", Disk full\n");
        return 0;
    }
    // The file grows by one cluster at a time, so a free cluster beyond the allocated ones has to
    // be the very next. A gap would mean the table marks clusters in use that the file does not
    // hold.
    if (c > allocatedClusters) {
        if (c != allocatedClusters + 1) {
            FAT_REPORT("\"%s\": actual cluster is not free");
            return 0;
        }
        if (add_cluster() != 0) return 0;
    }
    // The cluster is not marked as used here. The caller must set its table entry before the next
    // search, or the same number comes back.
    return c;
}

// Adds an empty cluster at the end of the file's chain and makes it current. It changes neither
// position nor stored length; WriteStored advances them once data is written.
bool CFatVirtualFileSystem::AppendCluster(FileInfo& info)
{
    if (info.position != info.storedLength) {
        FAT_REPORT("\"%s\": bad file position");
        return false;
    }
    // The current cluster must be the tail, because its `next` is about to be overwritten and any
    // clusters behind it would drop out of the chain.
    if (info.currentCluster != -1 && clusters[info.currentCluster].next != -1) {
        FAT_REPORT("\"%s\": bad cluster");
        return false;
    }
    const int32_t fresh = FindFreeCluster();
    if (fresh == 0) {
        FAT_REPORT("\"%s\": disk full");
        return false;
    }
    // One reference, end of chain. This also takes the cluster out of the free ones before it is
    // linked.
    clusters[fresh] = SFatCluster{1, -1};
    if (info.currentCluster == -1)
        info.firstCluster = fresh;
    else
        clusters[info.currentCluster].next = fresh;
    info.currentCluster = fresh;
    // The cleared buffer counts as loaded, so a first write of a few bytes needs no read, and the
    // rest of the cluster goes to the file as zeros.
    std::memset(info.clusterBuffer.get(), 0, static_cast<size_t>(clusterSize));
    info.currentLoaded = true;
    return true;
}

// Each cluster of the chain loses one reference; one that no file holds any
// more becomes free. At most every cluster is visited once, so a damaged
// chain cannot hold the walk.
void CFatVirtualFileSystem::ReleaseChain(int32_t first)
{
    int32_t c = first;
    for (int32_t steps = 0; ValidCluster(c) && steps < allocatedClusters; ++steps) {
        // Taken before the entry may be cleared below. A free cluster inside the chain ends the
        // walk.
        const int32_t next = clusters[c].next;
        if (next == 0) break;
        // Where files share a chain, a cluster with two references drops to one and stays
        // allocated, and the walk still goes on to the clusters behind it.
        if (--clusters[c].refCount <= 0) {
            clusters[c] = SFatCluster{0, 0};
            // Keeps the rule that nothing below the hint is free: after clusters 9 and 4 are
            // released, the search starts at 4 or lower.
            freeHint = std::min(freeHint, c);
        }
        c = next;
    }
}

// Fills the file's buffer on first need. A seek or a step to another cluster just clears
// currentLoaded, so clusters that are passed over cost no read.
bool CFatVirtualFileSystem::LoadCurrent(FileInfo& info)
{
    if (info.currentLoaded) return true;
    if (read_cluster(info.currentCluster, info.clusterBuffer.get()) != 0) return false;
    info.currentLoaded = true;
    return true;
}

// Walks the chain to the cluster of `target` (the last cluster at the end).
bool CFatVirtualFileSystem::SeekStored(FileInfo& info, int32_t target)
{
    // An empty file has no chain to walk; position 0 is the one place it can be at.
    if (info.storedLength == 0 || info.firstCluster == -1) {
        info.position = 0;
        info.currentCluster = -1;
        info.currentLoaded = false;
        return target == 0;
    }
    int32_t index = target / clusterSize;
    // With 4096-byte clusters, target 5000 is in the cluster with index 1. Target 8192 would give
    // index 2, but in a file of exactly 8192 bytes that cluster does not exist, so the index drops
    // to 1. AppendCluster then finds the tail as the current cluster.
    if (target == info.storedLength && target % clusterSize == 0) --index;
    int32_t c = info.firstCluster;
    // The walk starts at the first cluster each time, so its cost grows with the target. Position
    // and current cluster change only after it succeeds.
    for (int32_t i = 0; i < index; ++i) {
        c = NextCluster(c);
        if (c <= 0) {
            if (c == -1) FAT_REPORT("\"%s\": unexpected end of file");
            return false;
        }
    }
    // A seek within the same cluster keeps the loaded buffer.
    if (c != info.currentCluster) info.currentLoaded = false;
    info.currentCluster = c;
    info.position = target;
    return true;
}

// ---- stored bytes ----------------------------------------------------------

int CFatVirtualFileSystem::ReadStored(FileInfo& info, uint8_t* buffer, int count)
{
    if (!buffer) {
        FAT_REPORT("\"%s\": null buffer (read)");
        return 0;
    }
    if (info.position >= info.storedLength || count <= 0) return 0;
    // Reads are cut at the end of the file. A result below the requested count therefore means
    // either the end or a failure on the way, and the bytes moved so far are valid in both cases.
    count = std::min(count, info.storedLength - info.position);
    int done = 0;
    while (done < count) {
        const int32_t offset = info.position % clusterSize;
        if (info.currentCluster == -1) {
            FAT_REPORT("\"%s\": bad cluster");
            break;
        }
        int moved;
        if (offset == 0 && count - done >= clusterSize) {
            // A run of whole, consecutive clusters goes straight to the caller.
            int32_t run = 1;
            const int32_t wanted = (count - done) / clusterSize;
            // The run grows while each link points to the next number. For the chain 5, 6, 7, 20
            // with four clusters wanted, 5 to 7 are read in one call and 20 in the next round.
            while (run < wanted && ValidCluster(info.currentCluster + run) &&
                   clusters[info.currentCluster + run - 1].next == info.currentCluster + run)
                ++run;
            if (read_clusters(info.currentCluster, run, buffer + done) != 0) break;
            info.currentCluster += run - 1;
            // The run went past the file's own buffer, which does not hold the new current
            // cluster.
            info.currentLoaded = false;
            moved = run * clusterSize;
        } else {
            if (!LoadCurrent(info)) break;
            moved = std::min(clusterSize - offset, count - done);
            std::memcpy(buffer + done, info.clusterBuffer.get() + offset, static_cast<size_t>(moved));
        }
        info.position += moved;
        done += moved;
        // At a cluster boundary inside the file the chain moves on. At the very end the last
        // cluster stays current, as there is nothing to follow and an append needs the tail.
        if (info.position % clusterSize == 0 && info.position < info.storedLength) {
            const int32_t next = NextCluster(info.currentCluster);
            if (next <= 0) {
                if (next == -1) FAT_REPORT("\"%s\": bad cluster");
                // Without a current cluster, the next read stops with a report instead of
                // returning the old cluster's bytes again.
                info.currentCluster = -1;
                break;
            }
            info.currentCluster = next;
            info.currentLoaded = false;
        }
    }
    return done;
}

// Appends up to `wanted` whole clusters of `data` to the file when they can
// be new clusters at the end of the archive file, in one write. Returns the
// clusters written; 0 leaves the work to the cluster-by-cluster path (free
// clusters below the end are reused first, and a full archive is reported
// there).
int32_t CFatVirtualFileSystem::AppendRun(FileInfo& info, int32_t wanted, const uint8_t* data)
{
    while (freeHint <= allocatedClusters && clusters[freeHint].next != 0) ++freeHint;
    // Cuts the run to the capacity left, so a longer write gets the rest from the slower path,
    // which reports the full archive.
    const int32_t run = std::min(wanted, clusterCount - allocatedClusters);
    if (freeHint <= allocatedClusters || run <= 0 ||
        (info.currentCluster != -1 && clusters[info.currentCluster].next != -1))
        return 0;
    CLockGuard guard(lock);
    lastCluster = -1;
    const int64_t end = PlainSeek(archiveHandle, 0, 2);
    if (end != dataOffset + static_cast<int64_t>(allocatedClusters) * clusterSize) {
        FAT_REPORT("\"%s\": error in add_cluster, bad size");
        return 0;
    }
    const int64_t bytes = static_cast<int64_t>(run) * clusterSize;
    if (bytes > INT32_MAX || PlainWrite(archiveHandle, data, static_cast<int>(bytes)) != bytes) {
        FAT_REPORT("\"%s\": error writing cluster");
        return 0;
    }
    const int32_t first = allocatedClusters + 1;
    // With 10 clusters allocated and a run of 3, this links 11 to 12, 12 to 13 and 13 to 14; the
    // line after the loop turns that last link into the end mark. The table changes only once the
    // data is in the file.
    for (int32_t c = first; c < first + run; ++c) clusters[c] = SFatCluster{1, c + 1};
    clusters[first + run - 1].next = -1;
    if (info.currentCluster == -1)
        info.firstCluster = first;
    else
        clusters[info.currentCluster].next = first;
    allocatedClusters += run;
    // The search above found no free cluster among the allocated ones, and the new ones are all in
    // use, so the first candidate is the next one to be created.
    freeHint = allocatedClusters + 1;
    info.currentCluster = first + run - 1;
    // The data went directly from the caller to the file, so clusterBuffer does not hold the new
    // tail.
    info.currentLoaded = false;
    lastCluster = info.currentCluster;
    return run;
}

// Handles both overwriting and appending. Whole clusters at the end try AppendRun first;
// everything else passes through the file's buffer, one cluster per round. The result is the
// number of bytes written, short when something failed.
int CFatVirtualFileSystem::WriteStored(FileInfo& info, const uint8_t* buffer, int count)
{
    if (!buffer) {
        FAT_REPORT("\"%s\": null buffer (write)");
        return 0;
    }
    int done = 0;
    while (done < count) {
        const int32_t offset = info.position % clusterSize;
        if (offset == 0 && info.position == info.storedLength && count - done >= clusterSize) {
            const int32_t run = AppendRun(info, (count - done) / clusterSize, buffer + done);
            if (run > 0) {
                info.position += run * clusterSize;
                done += run * clusterSize;
                info.storedLength = info.position;
                continue;
            }
        }
        // At the end on a cluster boundary there is no room left in the chain, and an empty file
        // has no cluster at all, so one is added first.
        if (info.position == info.storedLength && offset == 0) {
            if (!AppendCluster(info)) break;
        } else if (info.currentCluster == -1) {
            FAT_REPORT("\"%s\": bad cluster");
            break;
        }
        const int moved = std::min(clusterSize - offset, count - done);
        // A partial change needs the cluster's other bytes, because write_cluster writes it whole.
        // At position 5000 with 4096-byte clusters, the offset is 904 and up to 3192 bytes are
        // replaced. A full overwrite skips the read.
        if (moved < clusterSize && !LoadCurrent(info)) break;
        std::memcpy(info.clusterBuffer.get() + offset, buffer + done, static_cast<size_t>(moved));
        info.currentLoaded = true;
        if (write_cluster(info.currentCluster, info.clusterBuffer.get()) != 0) break;
        info.position += moved;
        done += moved;
        // Overwriting inside the file leaves the length alone; it grows only when the position
        // passes it.
        info.storedLength = std::max(info.storedLength, info.position);
        if (info.position % clusterSize == 0 && info.position < info.storedLength) {
            const int32_t next = NextCluster(info.currentCluster);
            if (next <= 0) break;
            info.currentCluster = next;
            info.currentLoaded = false;
        }
    }
    return done;
}

// ---- compressed blocks -----------------------------------------------------

// Inflates the block of `length` bytes in the block buffer into `target`
// (room for one window) in one call, the zlib checksum checked. Returns the
// inflated size, or -1 when the block is not a whole zlib stream that fits,
// which the zlib path then reads and reports as before.
int CFatVirtualFileSystem::InflateWhole(FileInfo& info, int length, uint8_t* target)
{
    // Allocated on the first block and kept for the file's later ones. If that fails, the -1 sends
    // the block to the zlib path.
    if (!info.decompressor) info.decompressor.reset(libdeflate_alloc_decompressor());
    if (!info.decompressor) return -1;
    size_t inflated = 0;
    const libdeflate_result result = libdeflate_zlib_decompress(
        info.decompressor.get(), info.blockBuffer.get(), static_cast<size_t>(length), target, kFatWindow, &inflated);
    return result == LIBDEFLATE_SUCCESS ? static_cast<int>(inflated) : -1;
}

// Reads the next block and inflates it into `target` (room for one window).
// Returns the inflated size, or -1 after the report.
int CFatVirtualFileSystem::LoadBlock(FileInfo& info, uint8_t* target)
{
    // A block is a 32-bit length followed by that many bytes of zlib data, as WriteCompressed
    // stores it.
    int32_t length = 0;
    if (ReadStored(info, reinterpret_cast<uint8_t*>(&length), 4) != 4) {
        FAT_REPORT("\"%s\": can't read size of the compressed block\n");
        return -1;
    }
    // The length comes from the file, so it is checked against the block buffer and against the
    // bytes left in the file before anything is read into memory.
    if (length <= 0 || length > kFatBlockBuffer || length > info.storedLength - info.position ||
        ReadStored(info, info.blockBuffer.get(), length) != length) {
        FAT_REPORT("\"%s\", can't read compressed block\n");
        return -1;
    }
    const int whole = InflateWhole(info, length, target);
    if (whole >= 0) return whole;
    // One inflate state per open file, reset for every block: the same
    // result as uncompress without setting up a state per block.
    z_stream& z = info.inflater;
    // The state is set up on the first block that gets here and reset on later ones. Once the
    // set-up has worked, inflaterReady stays true.
    int result = info.inflaterReady ? inflateReset(&z) : inflateInit(&z);
    info.inflaterReady = info.inflaterReady || result == Z_OK;
    if (result == Z_OK) {
        z.next_in = info.blockBuffer.get();
        z.avail_in = static_cast<uInt>(length);
        z.next_out = target;
        z.avail_out = kFatWindow;
        result = inflate(&z, Z_FINISH);
    }
    // avail_out is the room left over, so the difference from the full window is the inflated
    // size.
    if (result == Z_STREAM_END) return kFatWindow - static_cast<int>(z.avail_out);
    // The output is full but the stream has not ended, so the block holds more than one window.
    if ((result == Z_OK || result == Z_BUF_ERROR) && z.avail_out == 0) {
        FAT_REPORT("\"%s\": uncompressed data > window\n");
        return -1;
    }
    // A stream that ends early is damaged data, as uncompress reports it.
    if (result == Z_OK || result == Z_BUF_ERROR) result = Z_DATA_ERROR;
    FAT_REPORT("\"%s\": uncompress error (%i) in file %s (pos: %i)\n", result, info.name.c_str(),
               info.uncompressedPosition);
    return -1;
}

int CFatVirtualFileSystem::ReadCompressed(FileInfo& info, uint8_t* buffer, int count)
{
    int done = 0;
    while (done < count) {
        // True when the window is used up, and also before the first block and after a rewind,
        // where windowPosition is -1.
        if (info.windowPosition < 0 || info.windowPosition >= info.windowLength) {
            // Blocks that inflate to nothing are skipped; the stored length
            // bounds the loop.
            if (info.position >= info.storedLength) break;
            // With room for a whole window the block inflates straight into
            // the caller's memory.
            const bool direct = count - done >= kFatWindow;
            const int inflated = LoadBlock(info, direct ? buffer + done : info.window.get());
            if (inflated < 0) break;
            if (direct) {
                info.uncompressedPosition += inflated;
                done += inflated;
            } else {
                info.windowLength = inflated;
                info.windowPosition = 0;
            }
            continue;
        }
        const int moved = std::min(info.windowLength - info.windowPosition, count - done);
        std::memcpy(buffer + done, info.window.get() + info.windowPosition, static_cast<size_t>(moved));
        info.windowPosition += moved;
        info.uncompressedPosition += moved;
        done += moved;
    }
    return done;
}

// Each call cuts its data into blocks of at most one window and stores them at once, with nothing
// carried over to the next call. Two and a half windows make three blocks, and many small writes
// make many small blocks.
int CFatVirtualFileSystem::WriteCompressed(FileInfo& info, const uint8_t* buffer, int count)
{
    int done = 0;
    while (done < count) {
        const int piece = std::min(kFatWindow, count - done);
        // Tells compress how much room there is and comes back as the packed size.
        uLongf packed = kFatBlockBuffer;
        const int result = compress(info.blockBuffer.get(), &packed, buffer + done, static_cast<uLong>(piece));
        if (result != Z_OK) {
            FAT_REPORT("\"%s\": compression failed (%i)", result);
            break;
        }
        const int32_t length = static_cast<int32_t>(packed);
        if (WriteStored(info, reinterpret_cast<const uint8_t*>(&length), 4) != 4 ||
            WriteStored(info, info.blockBuffer.get(), length) != length) {
            FAT_REPORT("\"%s\": compressed file is not consistent");
            break;
        }
        // Advanced only after both the length and the data are stored, so a block that failed does
        // not count.
        info.uncompressedLength += piece;
        info.uncompressedPosition += piece;
        done += piece;
    }
    return done;
}

// Refused while writing. A windowPosition of -1 makes the next ReadCompressed load the first block
// instead of serving old window bytes.
bool CFatVirtualFileSystem::RewindCompressed(FileInfo& info)
{
    if (info.IsWriting()) return false;
    info.windowLength = 0;
    info.windowPosition = -1;
    info.uncompressedPosition = 0;
    return SeekStored(info, 0);
}

// ---- the interface on handles ------------------------------------------------

CFatVirtualFileSystem::FileInfo* CFatVirtualFileSystem::GetInfo(int handle) const
{
    // Handles run from 1 to kMaxOpenFiles. Numbers outside that range and slots with no open file
    // both give null, so callers need one test.
    return handle >= 1 && handle <= kMaxOpenFiles ? openFiles[handle].get() : nullptr;
}

int CFatVirtualFileSystem::Read(int handle, void* buffer, int count)
{
    if (!buffer) {
        FAT_REPORT("\"%s\": null buffer (Read)");
        return -1;
    }
    FileInfo* info = GetInfo(handle);
    if (!info) return -1;
    // A file from a patch is served by the patch under its own handle, so this object's mode and
    // position do not apply to it.
    if (info->patch) return info->patch->Read(info->patchHandle, buffer, count);
    if (!(info->mode & fmRead) || count < 0) return -1;
    if (count == 0) return 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    return info->IsCompressed() ? ReadCompressed(*info, out, count) : ReadStored(*info, out, count);
}

int CFatVirtualFileSystem::Write(int handle, const void* buffer, int count)
{
    if (!buffer) {
        FAT_REPORT("\"%s\": null buffer (Write)");
        return -1;
    }
    FileInfo* info = GetInfo(handle);
    if (!info || count < 0) return -1;
    // A write of nothing succeeds on any open handle, even one not opened for writing, because
    // this comes before the mode check.
    if (count == 0) return 0;
    if (info->patch || !info->IsWriting()) return -1;
    const uint8_t* in = static_cast<const uint8_t*>(buffer);
    return info->IsCompressed() ? WriteCompressed(*info, in, count) : WriteStored(*info, in, count);
}

// WriteStored passes each cluster on at once, so a file has no pending data here. The cluster
// table and root directory still wait for the destructor.
int CFatVirtualFileSystem::Flush(int handle)
{
    FileInfo* info = GetInfo(handle);
    if (!info) return -1;
    return info->patch ? info->patch->Flush(info->patchHandle) : 0;
}

int CFatVirtualFileSystem::AtEnd(int handle)
{
    FileInfo* info = GetInfo(handle);
    if (!info) return -1;
    if (info->patch) return info->patch->AtEnd(info->patchHandle);
    if (info->IsCompressed()) return info->uncompressedPosition >= info->uncompressedLength ? 1 : 0;
    return info->position >= info->storedLength ? 1 : 0;
}

// Stored files can move anywhere from 0 to their length. Compressed ones can go to an offset from
// the start or forward from the current position, since a position is reached by inflating all
// that lies before it.
int CFatVirtualFileSystem::Seek(int handle, int offset, int origin)
{
    FileInfo* info = GetInfo(handle);
    if (!info) return -1;
    if (info->patch) return info->patch->Seek(info->patchHandle, offset, origin);
    if (info->storedLength == 0) return offset == 0 ? 0 : -1;
    if (!info->IsCompressed()) {
        // With origin 2 the offset counts back from the end: in a file of 100 bytes, offset 10
        // leads to 90. The sums use 64 bits so that a large offset cannot wrap; an unknown origin
        // is refused just after.
        int64_t target = origin == 0   ? offset
                         : origin == 1 ? int64_t{info->position} + offset
                                       : int64_t{info->storedLength} - offset;
        if (origin < 0 || origin > 2 || target < 0 || target > info->storedLength) return -1;
        return SeekStored(*info, static_cast<int32_t>(target)) ? 0 : -1;
    }
    if (offset < 0 || origin == 2 || origin < 0 || origin > 2) return -1;
    // An absolute seek starts over from the first block, even when the target lies ahead of the
    // current position.
    if (origin == 0 && !RewindCompressed(*info)) return -1;
    if (origin == 1 && info->IsWriting()) return -1;
    // Forward seeks inflate and discard.
    std::vector<uint8_t> discard(std::min(offset, 65536));
    // Offset 150000 is taken in steps of 65536, 65536 and 18928 bytes. Running out of data first
    // gives -1, with the position left where the reading stopped.
    int left = offset;
    while (left > 0) {
        const int n = ReadCompressed(*info, discard.data(), std::min(left, 65536));
        if (n <= 0) return -1;
        left -= n;
    }
    return 0;
}

int CFatVirtualFileSystem::Tell(int handle)
{
    FileInfo* info = GetInfo(handle);
    if (!info) return -1;
    if (info->patch) return info->patch->Tell(info->patchHandle);
    // Positions of compressed files count uncompressed bytes, the same unit that Read and Seek
    // use.
    return info->IsCompressed() ? info->uncompressedPosition : info->position;
}

int CFatVirtualFileSystem::GetLength(int handle)
{
    FileInfo* info = GetInfo(handle);
    if (!info) return -1;
    if (info->patch) return info->patch->GetLength(info->patchHandle);
    return info->IsCompressed() ? info->uncompressedLength : info->storedLength;
}

int CFatVirtualFileSystem::GetChar(int handle)
{
    uint8_t c;
    // The byte is unsigned, so 0xFF comes back as 255 and cannot be mistaken for -1, which covers
    // both the end and errors.
    return Read(handle, &c, 1) == 1 ? c : -1;
}

// Returns what Write returns, so success is 1 and not the character.
int CFatVirtualFileSystem::PutChar(int character, int handle)
{
    const uint8_t c = static_cast<uint8_t>(character);
    return Write(handle, &c, 1);
}

int CFatVirtualFileSystem::ReadLine(char* buffer, int capacity, int handle) { return Read(handle, buffer, capacity); }

// The terminating zero is not written, and an empty string on an open handle gives 0.
int CFatVirtualFileSystem::PutString(const char* text, int handle)
{
    if (!text) return -1;
    return Write(handle, text, static_cast<int>(std::strlen(text)));
}

// Supported only for files served by a patch, as is Peek. Any other handle, an invalid one
// included, is reported and answered with 0.
int CFatVirtualFileSystem::Ungetc(int handle)
{
    FileInfo* info = GetInfo(handle);
    if (info && info->patch) return info->patch->Ungetc(info->patchHandle);
    FAT_REPORT("\"%s\": unexpected behavior in Ungetc function");
    return 0;
}

int CFatVirtualFileSystem::Peek(int handle)
{
    FileInfo* info = GetInfo(handle);
    if (info && info->patch) return info->patch->Peek(info->patchHandle);
    FAT_REPORT("\"%s\": unexpected behavior in Peek function");
    return 0;
}

// ---- digest ------------------------------------------------------------------

void CFatVirtualFileSystem::ComputeMD5(uint8_t* digestOut, void* context, MD5ProgressCallback startCallback,
                                       MD5ProgressCallback stepCallback)
{
    // Tests the handle and not isOpen, because Construct calls this before the archive counts as
    // open.
    if (!digestOut || archiveHandle < 0) return;
    // Held for the whole run, callbacks included, so a slow callback delays cluster access on
    // other threads.
    CLockGuard guard(lock);
    const int64_t saved = PlainTell(archiveHandle);
    const int64_t length = PlainLength(archiveHandle);
    // The total for the progress display: 600000 bytes give 600000 / 262144 + 1 = 3 pieces.
    const int pieces = static_cast<int>(length / kDigestPiece) + 1;
    if (context && startCallback) startCallback(context, 0, pieces);
    Cmd5sum sum;
    std::vector<uint8_t> piece(kDigestPiece);
    PlainSeek(archiveHandle, kFatDigestedFrom, 0);
    for (int i = 1;; ++i) {
        const int n = PlainRead(archiveHandle, piece.data(), kDigestPiece);
        if (n <= 0) break;
        sum.Update(piece.data(), static_cast<size_t>(n));
        if (context && stepCallback) stepCallback(context, i, pieces);
    }
    sum.Final(digestOut);
    // Puts the file position back for the caller. lastCluster is reset as well, so the next
    // cluster read seeks for itself.
    PlainSeek(archiveHandle, saved, 0);
    lastCluster = -1;
}

// Changes only the digest in memory. For a writable archive the destructor stores it as given with
// afNoDigest, and otherwise replaces it with a computed one.
void CFatVirtualFileSystem::SetMD5(const uint8_t* value)
{
    if (value) std::memcpy(digest, value, 16);
}

void CFatVirtualFileSystem::GetMD5(uint8_t* digestOut)
{
    if (digestOut) std::memcpy(digestOut, digest, 16);
}

// Compares with the digest held in memory and does not hash the file. A null value gives false.
bool CFatVirtualFileSystem::CheckMD5(const uint8_t* value) { return value && std::memcmp(digest, value, 16) == 0; }

const char* CFatVirtualFileSystem::GetName() { return archivePath.c_str(); }

bool CFatVirtualFileSystem::GetFileStat(int, SFileStat* out)
{
    if (out) *out = archiveStat;
    return true;
}

bool CFatVirtualFileSystem::GetStat(const char*, SFileStat* out)
{
    if (out) *out = archiveStat;
    return true;
}

// Replaces any earlier manager and renews the description so that it lists the patches found. The
// manager gets the mapping state as it is now; MapFile itself does not pass a later change on.
int CFatVirtualFileSystem::InitPatchManager(const char* mask, int includeSelf)
{
    if (!mask) {
        FAT_REPORT("\"%s\": null patch mask (InitPatchManager)\n");
        return -1;
    }
    if (!isOpen) return -1;
    patchManager = std::make_unique<CVFSPatchManager>(mask, mapped);
    const int result = patchManager->Init(*this, includeSelf != 0);
    RenewDescription();
    return result;
}

bool CFatVirtualFileSystem::HasPatches() { return patchManager && patchManager->HasPatches(); }

// An optional speed-up: if any step fails, nothing is reported and reads go on through the file
// handle. A second call does nothing.
void CFatVirtualFileSystem::MapFile()
{
    if (!isOpen || mapped) return;
    const int fd = os::OpenFile(archivePath.c_str(), os::kRead);
    if (fd < 0) return;
    const int64_t length = os::SeekFile(fd, 0, 2);
    const uint8_t* view = length > 0 ? os::MapReadOnly(fd, length) : nullptr;
    if (!view) {
        os::CloseFile(fd);
        return;
    }
    mapDescriptor = fd;
    mapView = view;
    mapLength = length;
    // Set last, once the view and its length are in place, since read_clusters uses both as soon
    // as this is true.
    mapped = true;
}

}  // namespace tvk
