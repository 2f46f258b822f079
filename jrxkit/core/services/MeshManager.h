#pragma once
// Stand-in for the models subsystem's mesh manager until the models exist:
// what the OpenGL windows create, purge, report and delete, and the walk over
// the meshes' device data that precedes a pixel buffer's retry. It holds no
// meshes. The models subsystem replaces this file; the windows do not
// change. Main thread only.
#include <cstdint>

class CMemoryStats;

namespace jrx {

class MeshManager {
public:
    MeshManager();
    // Deletes the manager's meshes.
    virtual ~MeshManager();
    MeshManager(const MeshManager&) = delete;
    MeshManager& operator=(const MeshManager&) = delete;

    // Deletes the meshes nothing references any more; answers how many.
    virtual int Purge();
    // Gives up the OpenGL objects of every mesh (they are rebuilt at their
    // next draw), so that the display has room for a pixel buffer; answers
    // how many meshes were walked.
    virtual int InvalidateDeviceData();
    // "MeshManager" with the manager's own size.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;
};

}  // namespace jrx
