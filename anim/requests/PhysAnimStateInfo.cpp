/*
 * Records an animated frame together with where the subject stood, and later moves that frame to
 * another placement. Set copies the frame and has Compute derive the rotation, quaternions and
 * offsets from the scale and world matrix. ToFrame then swaps the stored offset and rotation for
 * those of a current placement. Both classes also save and load themselves, the state record
 * holding the placement record as a nested block.
 */
#include "anim/requests/PhysAnimStateInfo.h"

#include <cmath>

#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/streams/StreamVectors.h"

namespace {

// Values start at 1 in the order of the names that follow, as do the state keywords further down;
// both lists must change together.
enum EPosKeyword { kBeginPos = 1, kSoVec, kOfVec, kOfMat, kOfQuat, kFoQuat, kFrameRot, kScale, kEndPos };
const char* const kPosNames[] = {
    "BEGIN_PHYS_ANIM_POS_INFO", "SO_VEC", "OF_VEC", "OF_MAT", "OF_QUAT", "FO_QUAT", "FRAME_ROT", "SCALE",
    "END_PHYS_ANIM_POS_INFO"};
jrx::SKeywordTable<9> gPosKeywords(kPosNames);

enum EAnimStateKeyword { kBeginAnimState = 1, kAnimStatePos, kAnimStateFrame, kAnimStateTime, kEndAnimState };
const char* const kAnimStateNames[] = {"BEGIN_PHYS_ANIM_STATE_INFO", "POS", "FRAME", "TIME",
                                       "END_PHYS_ANIM_STATE_INFO"};
jrx::SKeywordTable<5> gAnimStateKeywords(kAnimStateNames);

// w first, as written.
bool ReadQuatWFirst(jrx::CLoadStream& stream, jrx::SQuat& q)
{
    float v[4];
    if (stream.ReadFloats(v, 4) != 4) return false;
    // The stream gives w first but Set takes it last. The request record's quaternions use x, y,
    // z, w instead, so the two readers cannot be exchanged.
    q.Set(v[1], v[2], v[3], v[0]);
    return true;
}

bool ReadRows(jrx::CLoadStream& stream, jrx::SMat3_3& m)
{
    float v[9];
    if (stream.ReadFloats(v, 9) != 9) return false;
    m.Set(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
    return true;
}

}  // namespace

// ofMat is the one field without an initialiser in the class, so the constructor sets it.
CPhysAnimPosInfo::CPhysAnimPosInfo() { ofMat.SetIdentity(); }

CPhysAnimPosInfo::CPhysAnimPosInfo(const ZYMO::CFrame& frame, float s, const jrx::SMat4_4& worldMatrix)
{
    ofMat.SetIdentity();
    Compute(frame, s, worldMatrix);
}

// The order counts: the scale must be out of ofMat before the quaternions are taken from it, and
// soVec needs the finished ofMat and ofVec.
void CPhysAnimPosInfo::Compute(const ZYMO::CFrame& frame, float s, const jrx::SMat4_4& worldMatrix)
{
    scale = s;
    ofMat.SetFromMat4Transposed(worldMatrix);
    // With a scale of 2 the matrix axes have length 2, and the factor 0.5 brings them back to 1,
    // so that the transpose acts as the inverse.
    if (s != 0.0f) ofMat *= 1.0f / s;
    ofQuat.FromMatrix(ofMat);
    const float length = std::sqrt(ofQuat.Dot(ofQuat));
    if (length > 0.0f) ofQuat.Set(ofQuat.x / length, ofQuat.y / length, ofQuat.z / length, ofQuat.w / length);
    // Since q and -q are the same rotation, negating w alone equals negating x, y and z: for a
    // unit quaternion this is the inverse turn.
    foQuat.Set(ofQuat.x, ofQuat.y, ofQuat.z, -ofQuat.w);
    frameRot = frame.heading;
    ofVec = worldMatrix.GetTranslation();
    jrx::SVec3 turned;
    ofMat.TransformTransposed(frame.rootPosition * s, turned);
    soVec = turned - ofVec;
}

int CPhysAnimPosInfo::Write(jrx::CSaveStream& stream) const
{
    gPosKeywords.Install(stream);
    stream.WriteKeywordLine(kBeginPos);
    stream.IndentIn();
    stream.WriteKeywordFloat3Line(kSoVec, soVec.x, soVec.y, soVec.z);
    stream.WriteKeywordFloat3Line(kOfVec, ofVec.x, ofVec.y, ofVec.z);
    stream.WriteKeyword(kOfMat);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) stream.WriteFloat(ofMat.Get(row, col));
    stream.EndLine();
    stream.WriteKeywordFloat4Line(kOfQuat, ofQuat.w, ofQuat.x, ofQuat.y, ofQuat.z);
    stream.WriteKeywordFloat4Line(kFoQuat, foQuat.w, foQuat.x, foQuat.y, foQuat.z);
    stream.WriteKeywordFloatLine(kFrameRot, frameRot);
    stream.WriteKeywordFloatLine(kScale, scale);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndPos);
    return 0;
}

// Matrix, quaternions and offsets are taken as written and not recomputed from one another;
// entries that are absent keep their old values.
int CPhysAnimPosInfo::Read(jrx::CLoadStream& stream)
{
    gPosKeywords.Install(stream);
    if (stream.ReadKeyword() != kBeginPos) return -1;
    for (;;) {
        gPosKeywords.Install(stream);
        bool ok = true;
        switch (stream.ReadKeyword()) {
        case kSoVec: ok = jrx::ReadVec3(stream, soVec); break;
        case kOfVec: ok = jrx::ReadVec3(stream, ofVec); break;
        case kOfMat: ok = ReadRows(stream, ofMat); break;
        case kOfQuat: ok = ReadQuatWFirst(stream, ofQuat); break;
        case kFoQuat: ok = ReadQuatWFirst(stream, foQuat); break;
        case kFrameRot: {
            bool failed = false;
            frameRot = stream.ReadFloat(&failed);
            ok = !failed;
            break;
        }
        case kScale: {
            bool failed = false;
            scale = stream.ReadFloat(&failed);
            ok = !failed;
            break;
        }
        case kEndPos: return 0;
        default: return -1;
        }
        if (!ok) return -1;
    }
}

// Keeps the placement it is given, where the other constructor computes one from the frame.
CPhysAnimStateInfo::CPhysAnimStateInfo(const ZYMO::CFrame& source, const CPhysAnimPosInfo& placement, int32_t when)
    : pos(placement), time(when)
{
    frame.CopyFrom(source);
}

CPhysAnimStateInfo::CPhysAnimStateInfo(const ZYMO::CFrame& source, float s, const jrx::SMat4_4& worldMatrix,
                                       int32_t when)
{
    Set(source, s, worldMatrix, when);
}

void CPhysAnimStateInfo::Set(const ZYMO::CFrame& source, float s, const jrx::SMat4_4& worldMatrix, int32_t when)
{
    time = when;
    frame.CopyFrom(source);
    pos.Compute(frame, s, worldMatrix);
}

void CPhysAnimStateInfo::Assign(const CPhysAnimStateInfo& other)
{
    if (&other == this) return;
    pos.Assign(other.pos);
    frame.CopyFrom(other.frame);
    time = other.time;
}

// Turns the stored root by the old ofMat transposed, replaces the old soVec with the current one,
// and turns the result by the current ofMat. With identity rotations, a root x of 1, an old soVec
// x of 4 and a current one of 6 give 3.
void CPhysAnimStateInfo::ToFrame(const CPhysAnimPosInfo& current, ZYMO::CFrame& out) const
{
    // out may be the stored frame itself: the copy is skipped, and the root is read into w before
    // it is overwritten.
    if (&out != &frame) out.CopyFrom(frame);
    out.heading = current.frameRot;
    jrx::SVec3 w;
    pos.ofMat.TransformTransposed(frame.rootPosition, w);
    const jrx::SVec3 u = w - pos.soVec + current.soVec;
    current.ofMat.Transform(u, out.rootPosition);
}

int CPhysAnimStateInfo::Write(jrx::CSaveStream& stream) const
{
    gAnimStateKeywords.Install(stream);
    stream.WriteKeywordLine(kBeginAnimState);
    stream.IndentIn();
    stream.WriteKeywordLine(kAnimStatePos);
    stream.IndentIn();
    pos.Write(stream);
    stream.IndentOut();
    // pos.Write installed the placement keywords, so the state table has to return before FRAME is
    // written.
    gAnimStateKeywords.Install(stream);
    stream.WriteKeywordLine(kAnimStateFrame);
    stream.IndentIn();
    frame.Write(stream);
    stream.IndentOut();
    gAnimStateKeywords.Install(stream);
    stream.WriteKeywordIntLine(kAnimStateTime, time);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndAnimState);
    return 0;
}

int CPhysAnimStateInfo::Read(jrx::CLoadStream& stream)
{
    gAnimStateKeywords.Install(stream);
    if (stream.ReadKeyword() != kBeginAnimState) return -1;
    for (;;) {
        gAnimStateKeywords.Install(stream);
        bool failed = false;
        switch (stream.ReadKeyword()) {
        // POS is followed by the block's own opening keyword, which pos.Read takes itself, so
        // nothing is put back.
        case kAnimStatePos: failed = pos.Read(stream) != 0; break;
        case kAnimStateFrame: failed = frame.Read(stream) != 0; break;
        case kAnimStateTime: time = stream.ReadInt(&failed); break;
        case kEndAnimState: return 0;
        default: return -1;
        }
        if (failed) return -1;
    }
}
