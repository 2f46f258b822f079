#pragma once
// The skeleton manager: creates skeletons, reads them from SKELETON files of
// the global file system, shares them by file name when asked and counts
// their references. The main window makes one with its resource managers.
// Main thread only.
#include <vector>

class CMemoryStats;

namespace jrx {

class BasicSkeleton;
class CLoadStream;

class SkeletonManager {
public:
    SkeletonManager() = default;
    // Frees the list only: skeletons still listed are their holders' to
    // release (deleting one that is still referenced is a fatal report).
    virtual ~SkeletonManager();
    SkeletonManager(const SkeletonManager&) = delete;
    SkeletonManager& operator=(const SkeletonManager&) = delete;

    // Reads one keyword: "SKELETON" gives a new, unlisted jrx::Skeleton of
    // this manager with no reference; anything else null. The keyword is
    // pushed back in every case, so that the skeleton's reader reads it.
    virtual BasicSkeleton* CreateFromStream(CLoadStream& stream);
    // Kind 1: a new empty jrx::Skeleton with one reference that the manager
    // does not list (ReleaseSkeleton then answers false and keeps it; the
    // caller deletes it after DropRef). Any other kind: null.
    virtual BasicSkeleton* CreateSkeleton(int kind);

    // With `share`, the listed skeleton of `fileName` (exact letter case)
    // with one more reference. Otherwise, or when none is listed, the file
    // is read into a new skeleton that is listed with one reference, even
    // when the same file is listed already. Null when the file cannot be
    // opened, does not begin with "SKELETON" or fails to read.
    BasicSkeleton* GetSkeleton(const char* fileName, bool share);
    // Drops one reference of `skeleton` (null: true). At 0 a listed skeleton
    // is deleted and unlisted, and the pointer cleared (true); an unlisted
    // one is kept and the pointer left (false). Above 0 the pointer is
    // cleared (true).
    bool ReleaseSkeleton(BasicSkeleton*& skeleton);
    // The first listed skeleton whose file name equals `fileName` exactly,
    // or null.
    BasicSkeleton* FindSkeleton(const char* fileName) const;
    // One more reference (null is ignored): models holding an attached
    // skeleton.
    void AddReference(BasicSkeleton* skeleton);

    int GetSkeletonCount() const { return int(skeletons.size()); }
    // Every listed skeleton's report and a row "SkeletonManager": a fixed
    // part plus four bytes per listed skeleton.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

private:
    std::vector<BasicSkeleton*> skeletons;  // in order of loading; owned once listed
};

}  // namespace jrx
