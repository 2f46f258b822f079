/*
 * Creates skeletons and lists those read from files, so that later requests can share them by
 * name. GetSkeleton lets CreateFromStream choose the type from the first word, which is pushed
 * back for the skeleton's own Load. The skeletons carry their reference counts, and
 * ReleaseSkeleton unlists and deletes a listed one when its count reaches 0.
 */
#include "jrxkit/core/models/SkeletonManager.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace jrx {

namespace {

enum { kKindSkeleton = 1 };
SKeywordTable<1> gKindKeywords({"SKELETON"});

}  // namespace

SkeletonManager::~SkeletonManager() = default;

BasicSkeleton* SkeletonManager::CreateFromStream(CLoadStream& stream)
{
    // The keywords must be installed before ReadKeyword, whose result is compared with
    // kKindSkeleton.
    gKindKeywords.Install(stream);
    BasicSkeleton* skeleton = nullptr;
    if (stream.ReadKeyword() == kKindSkeleton) skeleton = new Skeleton(this);
    stream.UnreadToken();
    return skeleton;
}

BasicSkeleton* SkeletonManager::CreateSkeleton(int kind)
{
    if (kind != 1) return nullptr;
    BasicSkeleton* skeleton = new Skeleton(this);
    // The reference is added here because the skeleton goes straight to a caller; CreateFromStream
    // leaves that to GetSkeleton.
    skeleton->AddRef();
    return skeleton;
}

BasicSkeleton* SkeletonManager::GetSkeleton(const char* fileName, bool share)
{
    if (!fileName) return nullptr;
    if (share) {
        if (BasicSkeleton* listed = FindSkeleton(fileName)) {
            listed->AddRef();
            return listed;
        }
    }
    std::unique_ptr<CLoadStream> stream(CLoadStream::CreateLoadStream(nullptr, fileName));
    if (!stream) return nullptr;
    std::unique_ptr<BasicSkeleton> skeleton(CreateFromStream(*stream));
    if (!skeleton) return nullptr;
    skeleton->SetFileName(fileName);
    if (skeleton->Load(*stream) != 0) return nullptr;
    // Counted only after a successful Load, so the failure path above deletes a skeleton without
    // references.
    skeleton->AddRef();
    skeletons.push_back(skeleton.get());
    // From here the list keeps the skeleton, and ReleaseSkeleton is what deletes it.
    return skeleton.release();
}

bool SkeletonManager::ReleaseSkeleton(BasicSkeleton*& skeleton)
{
    if (!skeleton) return true;
    if (skeleton->DropRef() == 0) {
        const auto listed = std::find(skeletons.begin(), skeletons.end(), skeleton);
        // The reference is already dropped at this point, so an unlisted skeleton stays alive at
        // count 0.
        if (listed == skeletons.end()) return false;
        skeletons.erase(listed);
        delete skeleton;
    }
    skeleton = nullptr;
    return true;
}

BasicSkeleton* SkeletonManager::FindSkeleton(const char* fileName) const
{
    if (!fileName) return nullptr;
    for (BasicSkeleton* skeleton : skeletons) {
        // Listed skeletons were named in GetSkeleton before they were added, so there is a name to
        // compare.
        if (std::strcmp(skeleton->GetFileName(), fileName) == 0) return skeleton;
    }
    return nullptr;
}

void SkeletonManager::AddReference(BasicSkeleton* skeleton)
{
    if (skeleton) skeleton->AddRef();
}

CMemoryStats& SkeletonManager::ReportMemory(CMemoryStats& stats) const
{
    for (const BasicSkeleton* skeleton : skeletons) skeleton->ReportMemory(stats);
    stats.Add(int32_t(sizeof(*this) + 4 * skeletons.size()), "SkeletonManager");
    return stats;
}

}  // namespace jrx
