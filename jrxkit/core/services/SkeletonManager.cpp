/*
 * Keeps a single list of loaded skeletons, through which requests, releases and the memory report
 * all pass. A shared request searches the list before it loads; a private one loads at once. An
 * entry leaves the list when its last reference is dropped, or with the manager.
 */
#include "jrxkit/core/services/SkeletonManager.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/services/StandInTrace.h"

namespace jrx {

SkeletonManager::SkeletonManager() { services::TraceStandIn("SkeletonManager created"); }

SkeletonManager::~SkeletonManager()
{
    for (SEntry& entry : skeletons) {
        while (entry.skeleton->DropRef() > 0) {
        }
        delete entry.skeleton;
    }
    services::TraceStandIn("SkeletonManager deleted");
}

BasicSkeleton* SkeletonManager::GetSkeleton(const char* fileName, bool share)
{
    if (!fileName) return nullptr;
    if (share)
        for (SEntry& entry : skeletons)
            if (entry.shared && std::strcmp(entry.skeleton->GetFileName(), fileName) == 0) {
                entry.skeleton->AddRef();
                return entry.skeleton;
            }
    auto skeleton = std::make_unique<Skeleton>(this);
    // A failed load frees the skeleton here and leaves no entry, so a later request tries the file
    // again.
    if (skeleton->LoadFile(fileName) != 0) return nullptr;
    skeleton->AddRef();
    skeletons.push_back({skeleton.get(), share});
    // Ownership passes to the list only after push_back has succeeded.
    return skeleton.release();
}

void SkeletonManager::ReleaseSkeleton(BasicSkeleton** holder)
{
    BasicSkeleton* skeleton = *holder;
    const auto it = std::find_if(skeletons.begin(), skeletons.end(),
                                 [skeleton](const SEntry& entry) { return entry.skeleton == skeleton; });
    if (it == skeletons.end()) return;
    *holder = nullptr;
    if (skeleton->DropRef() > 0) return;
    // Erased before the delete, so the list never holds a dangling pointer.
    skeletons.erase(it);
    delete skeleton;
}

CMemoryStats& SkeletonManager::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "SkeletonManager");
    for (const SEntry& entry : skeletons) entry.skeleton->ReportMemory(stats);
    return stats;
}

}  // namespace jrx
