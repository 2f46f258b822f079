#pragma once
// Stand-in for the models subsystem's skeleton manager until skeletons
// exist: what the OpenGL windows create, report and delete. It holds no
// skeletons. The models subsystem replaces this file; the windows do not
// change. Main thread only.
#include <cstdint>

class CMemoryStats;

namespace jrx {

class SkeletonManager {
public:
    SkeletonManager();
    // Deletes the manager's skeletons.
    virtual ~SkeletonManager();
    SkeletonManager(const SkeletonManager&) = delete;
    SkeletonManager& operator=(const SkeletonManager&) = delete;

    // "SkeletonManager" with the manager's own size.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;
};

}  // namespace jrx
