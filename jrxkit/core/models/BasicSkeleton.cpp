/*
 * Reads, writes and searches a set of named bones. Skeleton keeps them in a fixed array whose
 * first boneCount slots it owns, while BasicSkeleton supplies the stream handling and answers for
 * a skeleton without bones. Loading runs in two stages: each Bone reads its own body, then
 * LinkBones turns parent names into pointers. Bones and skeleton share one stream but use
 * different keyword tables, so the skeleton's table is installed again after each bone.
 */
#include "jrxkit/core/models/BasicSkeleton.h"

#include <cstring>
#include <memory>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/memory/TextBytes.h"
#include "jrxkit/core/models/Bone.h"
#include "jrxkit/core/streams/BinSaveStream.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/report/LogFacility.h"

namespace jrx {

namespace {

// Ids count from 1 in the order of the words in the table, so an enum and its table must be
// changed together.
enum { kSkeleton = 1, kExportVersion, kSourceFile, kBone, kEndOfSkeleton };
SKeywordTable<5> gSkeletonReaderKeywords({"SKELETON", "EXPORT_VERSION", "SOURCE_FILE", "BONE", "END_OF_SKELETON"});
// "BONE" is absent because Bone::Save writes that keyword from its own table.
enum { kWriteSkeleton = 1, kWriteExportVersion, kWriteSourceFile, kWriteEndOfSkeleton };
SKeywordTable<4> gSkeletonWriterKeywords({"SKELETON", "EXPORT_VERSION", "SOURCE_FILE", "END_OF_SKELETON"});

constexpr const char* kSavedName = "#JRX Save";

}  // namespace

BasicSkeleton::BasicSkeleton(int kindWord, SkeletonManager* owner) : kind(kindWord), manager(owner) {}

BasicSkeleton::~BasicSkeleton()
{
    // Holders must have dropped their references by now. For a Skeleton the bones are already
    // gone, as its own destructor runs first.
    if (refCount != 0) TVK_REPORT("SkeletonManager: %s cannot be deleted, it's in use!", GetFileName());
}

int BasicSkeleton::LoadFromText(const tvk::CString& text)
{
    std::unique_ptr<CLoadStream> stream(CLoadStream::CreateLoadStream(text));
    return stream ? Load(*stream) : -1;
}

int BasicSkeleton::Load(CLoadStream&) { return -1; }

// The skeleton's stored file name is left as it is, unlike in LoadFile.
int BasicSkeleton::SaveFile(const char* file, bool binary)
{
    std::unique_ptr<CSaveStream> stream;
    if (binary)
        stream = std::make_unique<CBinSaveStream>(file, nullptr);
    else
        stream = std::make_unique<CTextSaveStream>(file, nullptr);
    return Save(*stream);
}

int BasicSkeleton::Save(CSaveStream&) const { return -1; }

int BasicSkeleton::ReservedA() { return 0; }

int BasicSkeleton::ReservedB(int) { return 0; }

int BasicSkeleton::GetBoneCount() const { return boneCount; }

BasicBone* BasicSkeleton::FindBone(const char*) const { return nullptr; }

BasicBone* BasicSkeleton::GetBone(int) const { return nullptr; }

int BasicSkeleton::FindBoneIndex(const char*) const { return -1; }

void BasicSkeleton::ClearBones() {}

int BasicSkeleton::AddBone(const tvk::CString&) { return -1; }

CMemoryStats& BasicSkeleton::ReportMemory(CMemoryStats& stats) const
{
    // sizeof(*this) is the size of the base class even for a Skeleton, which adds its array in its
    // own row.
    stats.Add(int32_t(sizeof(*this)) + TextBytes(name) + TextBytes(fileName), "BasicSkeleton");
    return stats;
}

int BasicSkeleton::LoadFile(const char* file)
{
    // Stored before the open, so the new name stays even when the file can't be read.
    fileName.Assign(file);
    std::unique_ptr<CLoadStream> stream(CLoadStream::CreateLoadStream(nullptr, file));
    return stream ? Load(*stream) : -1;
}

// Goes through the virtual GetBone and FindBone, so it serves derived skeletons too. Where two
// bones share a name, Skeleton's search makes the first one the parent. It must run again after
// bones or parent names change.
void BasicSkeleton::LinkBones()
{
    for (int i = 0; i < GetBoneCount(); ++i) {
        BasicBone* bone = GetBone(i);
        const char* parentName = bone->GetParentName();
        bone->SetParent(parentName ? FindBone(parentName) : nullptr);
    }
}

Skeleton::Skeleton(SkeletonManager* owner) : BasicSkeleton(1, owner) {}

// The base destructor could not do this: by then the virtual call would reach the empty ClearBones
// of BasicSkeleton.
Skeleton::~Skeleton() { ClearBones(); }

// Replaces the name but appends to bones already held; call ClearBones first for a fresh set. A
// failure returns before LinkBones, so the bones read so far keep unresolved parents.
int Skeleton::Load(CLoadStream& stream)
{
    gSkeletonReaderKeywords.Install(stream);
    if (stream.ReadKeyword() != kSkeleton) return -1;
    const char* token = stream.ReadString();
    if (!token) return -1;
    name.Assign(token);
    for (;;) {
        switch (stream.ReadKeyword()) {
        // The version and the source file are read only to move past them; neither value is kept.
        case kExportVersion: stream.ReadFloat(); break;
        case kSourceFile: stream.ReadString(); break;
        case kBone: {
            // The array has room for kMaxBones: a further bone fails the file.
            if (boneCount == kMaxBones) return -1;
            // The unique_ptr owns the bone until its body has been read whole, so a bone that
            // fails is freed and never enters the array.
            auto bone = std::make_unique<Bone>();
            if (bone->Load(stream) != 0) return -1;
            // Bone::Load left its own table on the stream, where id 4 is END_OF_BONE instead of
            // BONE.
            gSkeletonReaderKeywords.Install(stream);
            bones[boneCount++] = bone.release();
            break;
        }
        default: LinkBones(); return 0;
        }
    }
}

int Skeleton::Save(CSaveStream& stream) const
{
    gSkeletonWriterKeywords.Install(stream);
    stream.WriteHeader("SKELETON");
    stream.WriteKeyword(kWriteSkeleton);
    stream.WriteQuotedLine(kSavedName);
    stream.IndentIn();
    stream.WriteKeywordQuotedLine(kWriteSourceFile, kSavedName);
    for (int i = 0; i < boneCount; ++i) {
        bones[i]->Save(stream);
        gSkeletonWriterKeywords.Install(stream);
    }
    stream.IndentOut();
    stream.WriteKeywordLine(kWriteEndOfSkeleton);
    return 0;
}

BasicBone* Skeleton::FindBone(const char* boneName) const
{
    const int index = FindBoneIndex(boneName);
    return index < 0 ? nullptr : bones[index];
}

BasicBone* Skeleton::GetBone(int index) const { return index >= 0 && index < boneCount ? bones[index] : nullptr; }

// Compares case and all, in array order; with duplicate names the lowest index wins.
int Skeleton::FindBoneIndex(const char* boneName) const
{
    if (!boneName) return -1;
    for (int i = 0; i < boneCount; ++i) {
        if (std::strcmp(bones[i]->GetName(), boneName) == 0) return i;
    }
    return -1;
}

// Pointers got from FindBone or GetBone dangle after this. Resetting the count lets the array be
// filled again.
void Skeleton::ClearBones()
{
    for (int i = 0; i < boneCount; ++i) {
        delete bones[i];
        bones[i] = nullptr;
    }
    boneCount = 0;
}

int Skeleton::AddBone(const tvk::CString& boneName)
{
    if (boneCount == kMaxBones) return -1;
    auto bone = std::make_unique<Bone>();
    bone->SetName(boneName.GetText());
    bones[boneCount++] = bone.release();
    // This is the count, not the index: the first bone added returns 1 and sits at index 0. Its
    // parent stays unset until it is given a name and linked.
    return boneCount;
}

CMemoryStats& Skeleton::ReportMemory(CMemoryStats& stats) const
{
    BasicSkeleton::ReportMemory(stats);
    // The array costs the same however many bones it holds: 128 pointers, or 1024 bytes where a
    // pointer takes 8.
    stats.Add(int32_t(sizeof(bones)), "Skeleton");
    for (int i = 0; i < boneCount; ++i) bones[i]->ReportMemory(stats);
    return stats;
}

}  // namespace jrx
