/*
 * Shares animations by name and counts their holders in each animation's own refCount. A request
 * first searches the pool; failing that, it may load a file, whose first keyword picks the reader,
 * and add the result. Every pointer obtained with a reference has to come back through Release,
 * since destroying the pool deletes no animation.
 */
#include "anim/sources/AnimPool.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "anim/io/RelativePath.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/StdAnimType.h"
#include "anim/sources/Animation.h"
#include "jrxkit/core/memory/MemoryStats.h"

namespace {

// The values count from 1 in the order of kFileNames, so a new keyword needs the same place in
// both.
enum EFileKeyword { kAnimationFile = 1, kAnimSequenceFile, kSkeletonFile };
const char* const kFileNames[] = {"ANIMATION", "ANIM_SEQUENCE", "SKELETON"};
jrx::SKeywordTable<3> gFileKeywords(kFileNames);

// The record keyword the file starts with, or -1.
int FirstKeyword(const tvk::CString& path)
{
    // This stream serves only to look at the first keyword. The loader opens the file again and
    // starts from its beginning.
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, path));
    if (!stream) return -1;
    gFileKeywords.Install(*stream);
    return stream->ReadKeyword();
}

}  // namespace

void CAnimPool::Add(CNamedAnimSource* animation)
{
    animations.push_back(animation);
    ++animation->refCount;
}

CNamedAnimSource* CAnimPool::AddRefIfPresent(CNamedAnimSource* animation)
{
    // The pointer is looked up by address before it is followed, so an unknown one is never
    // dereferenced.
    if (!Contains(animation)) return nullptr;
    ++animation->refCount;
    return animation;
}

bool CAnimPool::Contains(const CNamedAnimSource* animation) const
{
    return std::find(animations.begin(), animations.end(), animation) != animations.end();
}

void CAnimPool::Release(CNamedAnimSource** holder)
{
    const auto it = std::find(animations.begin(), animations.end(), *holder);
    if (it == animations.end()) return;
    // With two holders the first Release takes the count from 2 to 1 and only clears that holder;
    // the second reaches 0, so the entry leaves the list and the animation is deleted.
    if (--(*holder)->refCount <= 0) {
        animations.erase(it);
        delete *holder;
    }
    *holder = nullptr;
}

CNamedAnimSource* CAnimPool::GetAnimation(const tvk::CString& name, const CStdAnimType* node, bool load)
{
    for (CNamedAnimSource* animation : animations) {
        if (animation->name.EqualsString(name)) {
            // A pooled animation is returned as it was first loaded; `node` has no influence on it
            // here.
            ++animation->refCount;
            return animation;
        }
    }
    if (!load || !ZYMO::IsRelativePath(name.CStr())) return nullptr;
    CNamedAnimSource* animation = Load(name, node);
    if (animation) Add(animation);
    return animation;
}

CNamedAnimSource* CAnimPool::Load(const tvk::CString& name, const CStdAnimType* node)
{
    tvk::CString path(folder);
    path.AppendString(name);
    const int kind = FirstKeyword(path);
    // ANIM_SEQUENCE files are recognised but not loaded, like files with an unknown keyword.
    if (kind != kAnimationFile && kind != kSkeletonFile) return nullptr;
    auto animation = std::make_unique<ZYMO::CAnimation>(owner ? owner->GetSkeleton() : nullptr);
    animation->useTranslations = node && node->UsesTranslations();
    const int result =
        kind == kAnimationFile ? animation->LoadFromFile(path) : animation->LoadFromSkeletonExport(path, node);
    if (result != 0) return nullptr;
    // The requested name becomes the pool key in place of a NAME from the record, so the next
    // request for it finds this animation.
    animation->SetName(name);
    return animation.release();
}

tvk::CString CAnimPool::ReportMemory() const
{
    CMemoryStats stats;
    for (CNamedAnimSource* animation : animations) animation->AddMemoryStats(stats);
    tvk::CString text;
    stats.FormatReport(text);
    return text;
}
