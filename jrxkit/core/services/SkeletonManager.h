#pragma once
// Stand-in for the models subsystem's skeleton manager: engine skeletons
// loaded from SKELETON files through the global file system, shared by
// file name or private to one holder, with reference counts. The models
// subsystem replaces this file; the windows do not change. Main thread only.
#include <cstdint>
#include <vector>

class CMemoryStats;

namespace jrx {

class BasicSkeleton;

class SkeletonManager {
public:
    SkeletonManager();
    // Deletes the manager's skeletons.
    virtual ~SkeletonManager();
    SkeletonManager(const SkeletonManager&) = delete;
    SkeletonManager& operator=(const SkeletonManager&) = delete;

    // The skeleton of `fileName` with one more reference: with `share` the
    // one already loaded from that file (loaded now when there is none);
    // without, a new private instance read from the file. Null when the
    // file cannot be read.
    BasicSkeleton* GetSkeleton(const char* fileName, bool share);
    // Drops the holder's reference, deletes the skeleton with its last one
    // and clears `*holder`. Skeletons of other managers are left alone.
    void ReleaseSkeleton(BasicSkeleton** holder);
    int GetSkeletonCount() const { return static_cast<int>(skeletons.size()); }

    // "SkeletonManager" with the manager's own size, then each skeleton's.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

private:
    struct SEntry {
        BasicSkeleton* skeleton;  // owned
        bool shared;
    };
    std::vector<SEntry> skeletons;
};

}  // namespace jrx
