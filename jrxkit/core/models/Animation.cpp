/*
 * Picks one of a list of key matrices by a normalised time, and turns a view matrix into an eye
 * point and a rotation. GetKey truncates to a stored key, and GetKeyPose hands the key to
 * DecomposeViewMatrix. Load and Save each put their own keyword table on the stream, so a caller
 * that goes on using the stream must install its own table again.
 */
#include "jrxkit/core/models/Animation.h"

#include <cmath>

#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

enum { kWriteAnimation = 1, kWriteEndOfAnimation };
SKeywordTable<2> gAnimationWriterKeywords({"ANIMATION", "END_OF_ANIMATION"});
// The reader knows only the closing keyword, as id 1.
enum { kReaderEnd = 1 };
SKeywordTable<1> gAnimationReaderKeywords({"END_OF_ANIMATION"});

}  // namespace

void Animation::AddKey(const SMat4_4& key) { keys.push_back(key); }

// With 5 keys, t = 0.6 gives 0.6 * 4 = 2.4 and so key 2; t = 0.99 still gives key 3, and the last
// key needs t = 1. The pointer leads into the vector, so appending a key may invalidate it.
const SMat4_4* Animation::GetKey(float t) const
{
    if (keys.empty()) return nullptr;
    // The negated test also sends NaN to the first key.
    if (!(t > 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    const int index = int(t * float(keys.size() - 1));
    return &keys[size_t(index)];
}

void Animation::GetKeyPose(int index, SVec3& position, float rotation[4]) const
{
    if (index >= 0 && index < GetKeyCount()) DecomposeViewMatrix(keys[size_t(index)], position, rotation);
}

void DecomposeViewMatrix(const SMat4_4& key, SVec3& position, float rotation[4])
{
    SVec3 axis;
    float angle = 0.0f;
    key.GetRotationAxisAngle(axis, angle);
    const float degrees = angle * kDegreesPerRadian;
    rotation[0] = axis.x;
    rotation[1] = axis.y;
    rotation[2] = axis.z;
    rotation[3] = degrees;
    // R^-1 * key leaves T(-eye) of a view matrix R * T(-eye).
    SMat4_4 turn, inverse, unturned;
    // The turn is rebuilt from the axis and angle just found, so both results describe the same
    // rotation. A key that only translates by (0, 0, -5) gives the eye (0, 0, 5).
    turn.SetRotationDeg(degrees, axis);
    turn.Inverse(inverse);
    key.Multiply(inverse, unturned);
    position = -unturned.GetTranslation();
}

int Animation::Load(CLoadStream& stream)
{
    gAnimationReaderKeywords.Install(stream);
    bool failed = false;
    const int count = stream.ReadInt(&failed);
    if (failed || count < 0) return -1;
    for (int i = 0; i < count; ++i) {
        SMat4_4 key;
        if (!stream.ReadMatrix(key.m)) return -1;
        // Keys go behind those already held: loading twice joins the two sequences.
        keys.push_back(key);
    }
    return stream.ReadKeyword() == kReaderEnd ? 0 : -1;
}

int Animation::Save(CSaveStream& stream) const
{
    gAnimationWriterKeywords.Install(stream);
    stream.WriteHeader("ANIMATION");
    stream.WriteKeyword(kWriteAnimation);
    stream.WriteIntLine(GetKeyCount());
    for (const SMat4_4& key : keys) stream.WriteMatrixLine(key.m);
    stream.WriteKeywordLine(kWriteEndOfAnimation);
    return 0;
}

CMemoryStats& Animation::ReportMemory(CMemoryStats& stats) const
{
    // Counts capacity, not size, so spare room in the vector is included.
    stats.Add(int32_t(sizeof(*this) + keys.capacity() * sizeof(SMat4_4)), "Animation");
    return stats;
}

}  // namespace jrx
