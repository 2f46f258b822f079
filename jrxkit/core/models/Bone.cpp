/*
 * Answers where a bone is at a given time and reads and writes its block in a skeleton file. A
 * bone has up to three sources for its matrix: an animation key, a matrix owned by someone else,
 * and its own pivot, tried in that order by Bone::GetMatrix. GetRelativeMatrix builds on that
 * virtual call for both the bone and its parent. Load expects the stream just past the "BONE"
 * keyword, while Save writes that keyword itself.
 */
#include "jrxkit/core/models/Bone.h"

#include <cstring>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/memory/TextBytes.h"
#include "jrxkit/core/models/Animation.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

// The reader and writer number the same words differently, so an id from one enum must not be used
// with the other's table.
enum { kParent = 1, kPivot, kAnimation, kEndOfBone };
SKeywordTable<4> gBoneReaderKeywords({"PARENT", "PIVOT", "ANIMATION", "END_OF_BONE"});
enum { kWriteBone = 1, kWritePivot, kWriteParent, kWriteEndOfBone };
SKeywordTable<4> gBoneWriterKeywords({"BONE", "PIVOT", "PARENT", "END_OF_BONE"});

}  // namespace

BasicBone::BasicBone()
{
    matrix.SetIdentity();
    relative.SetIdentity();
}

BasicBone::~BasicBone() = default;

int BasicBone::Load(CLoadStream&) { return -1; }

const SMat4_4& BasicBone::GetMatrix(float) { return matrix; }

// Multiplies by the parent's inverse to take the parent's placement out: for pure translations, a
// child at x = 12 under a parent at x = 10 gives 2. A child's result lives in `relative`, so the
// next call on the same bone overwrites it; a root returns its matrix directly.
const SMat4_4& BasicBone::GetRelativeMatrix(float time)
{
    if (!parent) return GetMatrix(time);
    relative = GetMatrix(time);
    SMat4_4 parentInverse;
    parent->GetMatrix(time).Inverse(parentInverse);
    relative *= parentInverse;
    return relative;
}

void BasicBone::SetMatrixSource(const SMat4_4*) {}

void BasicBone::SetMatrix(const SMat4_4& value, int) { matrix = value; }

CMemoryStats& BasicBone::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)) + TextBytes(name) + TextBytes(parentName), "BasicBone");
    return stats;
}

const char* BasicBone::GetName() const { return name.GetText() ? name.GetText() : ""; }

Bone::Bone() = default;

Bone::~Bone() = default;

int Bone::Load(CLoadStream& stream)
{
    // A block without PIVOT thus ends with the identity, not with a matrix left from earlier.
    matrix.SetIdentity();
    const char* token = stream.ReadString();
    if (!token) return -1;
    name.Assign(token);
    gBoneReaderKeywords.Install(stream);
    // Every branch consumes input, and the end of input is no keyword, so the
    // loop always ends.
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kParent:
            if (!(token = stream.ReadString())) return -1;
            parentName.Assign(token);
            break;
        case kPivot:
            if (!stream.ReadMatrix(matrix.m)) return -1;
            break;
        case kAnimation: {
            auto read = std::make_unique<Animation>();
            const int status = read->Load(stream);
            // Moved in before the status is checked, so the keys read before a failure stay with
            // the bone.
            animation = std::move(read);
            if (status != 0) return -1;
            // On the animation's table, id 1 is END_OF_ANIMATION; here it must mean PARENT again.
            gBoneReaderKeywords.Install(stream);
            break;
        }
        // The closing name must repeat the opening one exactly: a bone "arm" closed as "leg"
        // fails.
        case kEndOfBone: token = stream.ReadString(); return token && std::strcmp(token, GetName()) == 0 ? 0 : -1;
        default: return -1;
        }
    }
}

// An animation without keys returns null and falls through to the next source. The reference
// points into whichever source won, so it lasts only as long as that source is left unchanged.
const SMat4_4& Bone::GetMatrix(float time)
{
    if (animation) {
        if (const SMat4_4* key = animation->GetKey(time)) return *key;
    }
    return matrixSource ? *matrixSource : matrix;
}

// Only the pointer is kept, so the matrix must outlive its use here; null brings back the bone's
// own matrix.
void Bone::SetMatrixSource(const SMat4_4* source) { matrixSource = source; }

CMemoryStats& Bone::ReportMemory(CMemoryStats& stats) const
{
    BasicBone::ReportMemory(stats);
    if (animation) animation->ReportMemory(stats);
    // The base row has already counted the BasicBone part, so only the rest is added.
    stats.Add(int32_t(sizeof(*this) - sizeof(BasicBone)), "Bone");
    return stats;
}

int Bone::Save(CSaveStream& stream) const
{
    gBoneWriterKeywords.Install(stream);
    stream.WriteKeyword(kWriteBone);
    stream.WriteQuotedLine(GetName());
    stream.IndentIn();
    if (GetParentName()) stream.WriteKeywordQuotedLine(kWriteParent, GetParentName());
    stream.WriteKeywordLine(kWritePivot);
    // Writes the bone's own matrix, even while an animation or an outside source overrides it in
    // GetMatrix.
    stream.WriteMatrixLine(matrix.m);
    if (animation) {
        animation->Save(stream);
        gBoneWriterKeywords.Install(stream);
    }
    stream.IndentOut();
    stream.WriteKeywordQuotedLine(kWriteEndOfBone, GetName());
    return 0;
}

// Frees the previous animation, and with it any key that GetMatrix returned by reference. Null
// removes the animation.
void Bone::SetAnimation(std::unique_ptr<Animation> value) { animation = std::move(value); }

}  // namespace jrx
