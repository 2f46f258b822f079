/*
 * Reads, writes and resolves the inner nodes of an animation type tree. A record is read by
 * ReadNodeRecord, which hands fields to ReadBody, and ANIMS recurses into the children. Resolve
 * then fetches the animations, either from the pool by frame-set name or from a pack file;
 * CountResolved, Prune and UpdateActive work on the result. Pack data carries no child names or
 * counts, so it fits only a tree with the same children in the same order. Nested readers and
 * writers may install another keyword table, so the tree's own is installed again after each of
 * them.
 */
#include "anim/types/StdAnimType.h"

#include <algorithm>
#include <cstring>

#include "anim/io/RelativePath.h"
#include "anim/skeleton/SkeletonMask.h"
#include "anim/sources/AnimPool.h"
#include "anim/sources/Animation.h"
#include "anim/system/AnimTuning.h"
#include "anim/types/AnimInfo.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/TreeKeywords.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/streams/SaveFileSet.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

// The position of a name is the index into `flags`, while files hold the name itself. The order
// here therefore has to match whatever indexes the flags.
const char* const kFlagNames[kAnimTypeFlagCount] = {"WALK",     "RUN",   "STANCE",  "IDLESTANCE", "GUARD",
                                                    "ATTACK",   "CLIMB", "STANDUP", "OVER",       "JUMP",
                                                    "OBSTACLE", "FALL",  "CRAWL"};

// Deepest nesting of types a file may build (the readers recurse).
constexpr int kMaxTreeDepth = 64;

// Counts the type itself, so a root has depth 1 and its child types depth 2.
int Depth(const CStdAnimType* type)
{
    int depth = 0;
    for (; type; type = type->parent) ++depth;
    return depth;
}

}  // namespace

int ReadNodeRecord(CAnimNode& node, jrx::CLoadStream& stream, int end)
{
    using namespace anim_tree;
    for (;;) {
        gKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == end) return 0;
        stream.UnreadToken();
        // Measured after the push-back, so the body has to consume the keyword again. An unknown
        // keyword comes back unread from ReadBody with result 0; the byte count is then unchanged
        // and the loop ends with -1 instead of spinning.
        const int64_t before = stream.BytesLeft();
        if (node.ReadBody(stream) != 0 || stream.BytesLeft() >= before) return -1;
    }
}

CStdAnimType::CStdAnimType(CSkeletonType* owner, CStdAnimType* parentType) : CAnimNode(parentType), skeletonType(owner)
{
    // FLAG fields only set flags and never clear them, so a nested type can add to the inherited
    // ones but not drop any.
    if (parentType) std::memcpy(flags, parentType->flags, sizeof flags);
}

// The child list would go by itself, but the pool reference in `animation` has to be given back by
// hand.
CStdAnimType::~CStdAnimType() { ClearChildren(); }

int CStdAnimType::Read(jrx::CLoadStream& stream)
{
    using namespace anim_tree;
    ClearChildren();
    // Comes before the fields are read, so that a NORMALIZE or USE_TRANSLATIONS in the record
    // overrides the inherited value.
    TakeParentSwitches();
    if (ReadNodeRecord(*this, stream, kEndOfStdAnimType) != 0) return -1;
    return FinishRead();
}

int CStdAnimType::Write(jrx::CSaveStream& stream)
{
    using namespace anim_tree;
    int result = 0;
    WriteRecord(stream, kStdAnimType, kEndOfStdAnimType, result);
    return result;
}

void CStdAnimType::WriteRecord(jrx::CSaveStream& stream, int head, int end, int& result)
{
    using namespace anim_tree;
    gKeywords.Install(stream);
    stream.WriteKeywordLine(head);
    stream.IndentIn();
    // A failed body still gets its end keyword; the failure reaches the caller only through
    // `result`.
    result = WriteBody(stream);
    gKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(end);
}

void CStdAnimType::TakeParentSwitches()
{
    if (!parent) return;
    useTranslations = parent->useTranslations;
    normalize = parent->normalize;
}

int CStdAnimType::ReadBody(jrx::CLoadStream& stream)
{
    using namespace anim_tree;
    for (;;) {
        gKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        const int result = ReadAnimsField(stream, keyword);
        if (result == 1) {
            // The keyword belongs to the caller, usually as the end of the record, so it goes back
            // for ReadNodeRecord to judge.
            stream.UnreadToken();
            return 0;
        }
        if (result < 0) return -1;
    }
}

int CStdAnimType::ReadAnimsField(jrx::CLoadStream& stream, int keyword)
{
    using namespace anim_tree;
    auto readText = [&stream](tvk::CString& into) {
        const char* text = stream.ReadString();
        if (!text) return -1;
        into.Assign(text);
        return 0;
    };
    switch (keyword) {
    case kName: return readText(name);
    case kFlag: {
        tvk::CString flag;
        if (readText(flag) != 0) return -1;
        // A name that is not in the table is skipped without failing the read.
        for (int i = 0; i < kAnimTypeFlagCount; ++i)
            if (flag.Equals(kFlagNames[i])) flags[i] = 1;
        return 0;
    }
    case kFrameSet: return readText(frameSetName);
    case kCopyFrameSet: copyFrameSet = true; return 0;
    case kDataFileName: return readText(dataFileName);
    case kMeasurable: {
        bool failed = false;
        measurable = stream.ReadInt(&failed) != 0;
        return failed ? -1 : 0;
    }
    case kMask: {
        tvk::CString maskName;
        if (readText(maskName) != 0) return -1;
        mask = skeletonType ? skeletonType->FindMask(maskName.CStr()) : nullptr;
        return 0;
    }
    case kNormalize: normalize = stream.ReadBool(); return 0;
    case kUseTranslations: useTranslations = stream.ReadBool(); return 0;
    case kAnims: return ReadChildren(stream);
    default: return 1;
    }
}

int CStdAnimType::ReadChildren(jrx::CLoadStream& stream)
{
    using namespace anim_tree;
    // New children gather here and replace the old ones only once END_OF_ANIMS is seen, so
    // `children` never holds a partly read list.
    std::vector<std::unique_ptr<CAnimNode>> fresh;
    bool failed = false;
    for (;;) {
        // At depth 64 no child is created. Such a type can still be read when its list is empty,
        // because the next keyword is then END_OF_ANIMS.
        std::unique_ptr<CAnimNode> child(Depth(this) < kMaxTreeDepth ? CreateChild(stream) : nullptr);
        if (!child) break;
        if (child->Read(stream) != 0) {
            failed = true;
            break;
        }
        fresh.push_back(std::move(child));
    }
    gKeywords.Install(stream);
    if (failed || stream.ReadKeyword() != kEndOfAnims) {
        ClearChildren();
        return 0;
    }
    ClearChildren();
    children = std::move(fresh);
    return 0;
}

CAnimNode* CStdAnimType::CreateChild(jrx::CLoadStream& stream)
{
    using namespace anim_tree;
    gKeywords.Install(stream);
    if (stream.ReadKeyword() == kAnimInfo) return new CStdAnimInfo(this);
    // Pushed back so that ReadChildren can read the same keyword as the end of the list.
    stream.UnreadToken();
    return nullptr;
}

int CStdAnimType::WriteBody(jrx::CSaveStream& stream)
{
    using namespace anim_tree;
    gKeywords.Install(stream);
    if (name.GetText()) stream.WriteKeywordStringLine(kName, name);
    stream.WriteKeywordIntLine(kMeasurable, measurable ? 1 : 0);
    if (mask) stream.WriteKeywordStringLine(kMask, mask->name);
    // Only a root writes these. Writing its record also saves the pack file of the whole tree, and
    // a failed save fails the record.
    if (!parent) {
        stream.WriteKeywordBoolLine(kUseTranslations, useTranslations);
        if (WritePackFileLine(stream) != 0) return -1;
    }
    // Flags have to stand before ANIMS: on reading, a child copies its parent's flags in its
    // constructor, while the parent's list is being read.
    WriteFlags(stream);
    if (frameSetName.GetText()) stream.WriteKeywordStringLine(kFrameSet, frameSetName);
    if (copyFrameSet) stream.WriteKeywordLine(kCopyFrameSet);
    stream.WriteKeywordLine(kAnims);
    stream.IndentIn();
    for (const auto& child : children) {
        if (child->Write(stream) != 0) return -1;
        gKeywords.Install(stream);
    }
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfAnims);
    return 0;
}

int CStdAnimType::WritePackFileLine(jrx::CSaveStream& stream)
{
    using namespace anim_tree;
    const tvk::CString path = GetPackPath();
    tvk::CString folder;
    if (const CAnimPool* pool = GetPool()) folder.AssignString(pool->GetFolder());
    folder.AppendCStr(g_animPacksFolderName);
    // The folder is made first, since the pack is saved into it.
    if (tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem()) files->MakePath(folder.CStr());
    if (SavePackFile(path, true) != 0) return -1;
    gKeywords.Install(stream);
    stream.WriteKeywordStringLine(kDataFileName, path);
    return 0;
}

void CStdAnimType::WriteFlags(jrx::CSaveStream& stream) const
{
    using namespace anim_tree;
    // Equal flags need no lines, as the constructor copies them again on reading. Otherwise the
    // full set is written: under a WALK parent, a type with WALK and ATTACK writes both.
    if (parent && std::memcmp(flags, parent->flags, sizeof flags) == 0) return;
    for (int i = 0; i < kAnimTypeFlagCount; ++i)
        if (flags[i]) stream.WriteKeywordStringLine(kFlag, tvk::CString(kFlagNames[i]));
}

tvk::CString CStdAnimType::GetPackPath() const
{
    tvk::CString path;
    if (const CAnimPool* pool = GetPool()) path.AssignString(pool->GetFolder());
    path.AppendCStr(g_animPacksFolderName);
    // Separators become "_" so that a name cannot lead into a subfolder: "a/b" gives
    // "a_b.AnimPack", and only the one pack folder has to exist.
    for (const char* c = name.CStr(); *c; ++c) path.AppendChar(ZYMO::IsPathSeparator(*c) ? '_' : *c);
    path.AppendCStr(".AnimPack");
    return path;
}

CAnimPool* CStdAnimType::GetPool() const { return skeletonType ? skeletonType->GetPool() : nullptr; }

const CStdAnimType* CStdAnimType::GetRootType() const
{
    const CStdAnimType* type = this;
    while (type->parent) type = type->parent;
    return type;
}

void CStdAnimType::ClearChildren()
{
    // Without a pool the animation pointer is just dropped.
    children.clear();
    if (animation) {
        if (CAnimPool* pool = GetPool()) pool->Release(&animation);
        animation = nullptr;
    }
}

void CStdAnimType::RemoveChild(CAnimNode* child)
{
    const auto it = std::find_if(children.begin(), children.end(),
                                 [child](const std::unique_ptr<CAnimNode>& c) { return c.get() == child; });
    if (it != children.end()) children.erase(it);
}

bool CStdAnimType::Resolve()
{
    if (dataFileName.GetText()) {
        // The pack fills the whole tree through ReadPackData, so neither the frame-set name nor
        // the children are resolved after it.
        if (LoadPackFile(dataFileName) == 0) return true;
        active = false;
        return false;
    }
    if (frameSetName.GetText() && !GetFrameSetAnimation()) {
        active = false;
        return false;
    }
    // Every child is visited: later siblings then hold their sources before
    // anything asks for them.
    for (const auto& child : children) child->Resolve();
    return true;
}

CNamedAnimSource* CStdAnimType::GetFrameSetAnimation()
{
    CStdAnimType* type = this;
    while (type->copyFrameSet && type->parent) type = type->parent;
    if (type->animation) return type->animation;
    CAnimPool* pool = type->GetPool();
    if (!pool || !type->frameSetName.GetText()) return nullptr;
    type->animation = pool->GetAnimation(type->frameSetName, type, g_animFrontEndSwitch);
    return type->animation;
}

void CStdAnimType::UpdateActive()
{
    bool any = false;
    for (const auto& child : children) {
        // Called before the test and outside it, so every child is updated even after an active
        // one was found. A type without children ends up inactive.
        child->UpdateActive();
        any = any || child->active;
    }
    active = any;
}

int CStdAnimType::CountResolved()
{
    int count = 0;
    // A type's own frame-set animation is not counted, only what its children report.
    for (const auto& child : children) count += child->CountResolved();
    return count;
}

void CStdAnimType::Prune()
{
    // Child types are pruned before the count: a type whose infos all count 0 is emptied first,
    // then removed here by its parent. The type Prune is called on stays, even when empty.
    for (const auto& child : children)
        if (child->IsType()) static_cast<CStdAnimType*>(child.get())->Prune();
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](const std::unique_ptr<CAnimNode>& c) { return c->CountResolved() == 0; }),
                   children.end());
}

void CStdAnimType::ApplyMask(const CSkeletonMask* given)
{
    // A mask handed down wins, so an outer type's mask overrides the MASK of a nested one.
    const CSkeletonMask* used = given ? given : mask;
    if (!used) return;
    for (const auto& child : children) child->ApplyMask(used);
}

void CStdAnimType::ComputeNormalization(const char*, const ZYMO::CSkeleton&, int, ZYMO::SMatrixTracks&,
                                        jrx::SMat4_4& out) const
{
    out.SetIdentity();
    // About half a turn: the point (1, 2, 3) goes to roughly (-1, -2, 3).
    out.SetRotationRad(3.14159f, {0.0f, 0.0f, 1.0f});
}

int CStdAnimType::LoadPackFile(const tvk::CString& path)
{
    if (!ZYMO::IsRelativePath(path.CStr())) return -1;
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, path));
    if (!stream) return -1;
    return ReadPackData(*stream);
}

int CStdAnimType::SavePackFile(const tvk::CString& path, bool binary)
{
    return jrx::SaveStreamWhole(nullptr, path.CStr(), binary, [this](jrx::CSaveStream& stream) {
        stream.WriteHeader(nullptr);
        return WritePackData(stream);
    });
}

int CStdAnimType::WritePackData(jrx::CSaveStream& stream)
{
    using namespace anim_tree;
    // The entry is optional. A type without an animation writes nothing of its own, and the reader
    // notices this by the missing FRAMESET_FILE keyword.
    if (animation) {
        gKeywords.Install(stream);
        stream.WriteKeywordStringLine(kFrameSetFile, animation->fileName);
        if (animation->Write(stream) != 0) return -1;
    }
    for (const auto& child : children)
        if (child->WritePackData(stream) != 0) return -1;
    return 0;
}

int CStdAnimType::ReadPackData(jrx::CLoadStream& stream)
{
    using namespace anim_tree;
    gKeywords.Install(stream);
    if (stream.ReadKeyword() == kFrameSetFile) {
        // A type that already holds an animation refuses another, so pack data is read only into a
        // tree whose matching types hold none.
        if (animation) return -1;
        // Binary streams give an empty name as null: only the end of the
        // input is missing data (animations read from packs have no file
        // name, so packs saved again hold empty names).
        const char* text = stream.ReadString();
        CAnimPool* pool = GetPool();
        if ((!text && stream.AtEnd()) || !pool) return -1;
        frameSetName.Assign(text);
        // `skeletonType` cannot be null here, because GetPool gives a pool only through it. The
        // new animation belongs to this function until the pool takes it.
        auto* fresh = new ZYMO::CAnimation(skeletonType->GetSkeleton());
        fresh->SetName(frameSetName);
        fresh->useTranslations = UsesTranslations();
        if (fresh->Read(stream) != 0) {
            // Nothing half-read is served under the name.
            delete fresh;
            return -1;
        }
        pool->Add(fresh);
        animation = fresh;
    } else {
        stream.UnreadToken();
    }
    // Same order as WritePackData: own entry first, then each child with its subtree.
    for (const auto& child : children)
        if (child->ReadPackData(stream) != 0) return -1;
    return 0;
}
