#pragma once
// The animation system: the one object through which the game reaches the
// skeletal animation code. Open fixes the folder of every animation
// resource, reads the parameter definitions from a file in it, creates the
// skeleton-type registry and remembers the physics system (or none).
// One instance at a time; g_animSystem points at it. Main thread only.
#include <memory>

namespace jrx {
class CLoadStream;
class SkeletonManager;
}  // namespace jrx

class CPhysSystem;
class CSkeletonTypeRegistry;

class CAnimSystemHandle {
public:
    // No registry yet; g_animSystem = this.
    CAnimSystemHandle();
    // Deletes the registry, empties the parameter definitions and clears
    // g_animSystem.
    virtual ~CAnimSystemHandle();
    CAnimSystemHandle(const CAnimSystemHandle&) = delete;
    CAnimSystemHandle& operator=(const CAnimSystemHandle&) = delete;

    // Registry on `folder` with `registryFlag` (see CSkeletonTypeRegistry),
    // then the ANIM_PARAMS record of folder + paramFile (no separator
    // added). A missing file is the fatal report "Could not open file with
    // anim params definitions."; a malformed one is logged with the file and
    // the failing entry (entries before it, and it, stay). 0, or -1 for
    // either fault.
    int Open(const char* folder, const char* paramFile, int registryFlag, CPhysSystem* physics);

    CSkeletonTypeRegistry* GetRegistry() const { return registry.get(); }
    CPhysSystem* GetPhysics() const { return physics; }
    // The active physics system of subjects created or started from now on
    // (not owned; null: no ragdoll physics).
    void SetPhysics(CPhysSystem* system) { physics = system; }

private:
    std::unique_ptr<CSkeletonTypeRegistry> registry;
    CPhysSystem* physics = nullptr;  // not owned
};

extern CAnimSystemHandle* g_animSystem;

// The open system's skeleton type registry; null while no system is open.
inline CSkeletonTypeRegistry* AnimRegistry() { return g_animSystem ? g_animSystem->GetRegistry() : nullptr; }

// The engine skeleton manager that skeleton types take their engine
// skeletons from (the main window's); null leaves types without one. Set by
// whoever opens the system.
extern jrx::SkeletonManager* g_animSkeletonManager;

// Appends the ANIM_PARAMS record's entries to g_animParamDefs. 0, or -1
// with `failedEntry` the 1-based entry that failed (0: the record itself).
int ReadAnimParamDefs(jrx::CLoadStream& stream, int& failedEntry);
