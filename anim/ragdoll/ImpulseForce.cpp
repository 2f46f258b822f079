/*
 * Pushes one bone with a force that Update derives from the time and Apply then hands to the bone,
 * so Update has to run first in each step. The record stores the current force beside the full
 * one, because Update leaves it alone when the time has not changed.
 */
#include "anim/ragdoll/ImpulseForce.h"

#include "anim/ragdoll/RagdollBody.h"

#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

// Ids count from 1 in the order of kImpulseNames, whose first seven entries are the record markers
// and window fields; a new name must keep both lists in step.
enum EImpulseKeyword { kBoneIndex = 8, kForce, kPoint, kCurrentForce };
const char* const kImpulseNames[] = {"BEGIN_IMPULSE", "END_IMPULSE", "TIME0", "TIME1", "END_TIME",     "TIME",
                                     "IS_ON",         "BONE_INDEX",  "FORCE", "POINT", "CURRENT_FORCE"};
jrx::SKeywordTable<11> gImpulseKeywords(kImpulseNames);

}  // namespace

CImpulseForce::CImpulseForce(int id) : CBodyForce(id) {}

CImpulseForce::CImpulseForce(int id, float start, float fullUntil, float end, int bone, const jrx::SVec3& worldForce,
                             const jrx::SVec3& bonePoint)
    : CBodyForce(id), boneIndex(bone), force(worldForce), point(bonePoint)
{
    time0 = start;
    time1 = fullUntil;
    endTime = end;
}

void CImpulseForce::Update(float t)
{
    isOn = time0 <= t && t <= endTime;
    if (isOn) {
        // Raising t to time1 makes the whole full-strength phase one single time, so the force is
        // set once there and then kept. With time1 100 and endTime 200, t = 150 gives half the
        // force, and t = 200 is still on but with zero force.
        if (t < time1) t = time1;
        if (t != time) {
            // t > time1 implies endTime > time1, so the fade never divides by 0.
            currentForce = t > time1 ? force * ((endTime - t) / (endTime - time1)) : force;
        }
    }
    time = t;
}

int CImpulseForce::Read(jrx::CLoadStream& stream)
{
    gImpulseKeywords.Install(stream);
    if (stream.ReadKeyword() != kBegin) return -1;
    // Indexed by id - kForce, so the order must match the enum.
    jrx::SVec3* const vectors[] = {&force, &point, &currentForce};
    for (;;) {
        const int id = stream.ReadKeyword();
        if (id == kEnd) return 0;
        const int window = ReadWindowField(stream, id);
        if (window < 0) return -1;
        // Positive means the window reader has consumed the field, zero that the id is one of the
        // impulse's own. Fields may come in any order, and those read before a failure stay
        // changed.
        if (window > 0) continue;
        bool failed = false;
        if (id == kBoneIndex) {
            boneIndex = stream.ReadInt(&failed);
        } else if (id >= kForce && id <= kCurrentForce) {
            float v[3];
            failed = stream.ReadFloats(v, 3) != 3;
            if (!failed) vectors[id - kForce]->Set(v[0], v[1], v[2]);
        } else {
            return -1;
        }
        if (failed) return -1;
    }
}

int CImpulseForce::Write(jrx::CSaveStream& stream) const
{
    gImpulseKeywords.Install(stream);
    stream.WriteKeyword(kBegin);
    stream.IndentIn();
    WriteWindowFields(stream);
    stream.WriteKeywordIntLine(kBoneIndex, boneIndex);
    stream.WriteKeywordFloat3Line(kForce, force.x, force.y, force.z);
    stream.WriteKeywordFloat3Line(kPoint, point.x, point.y, point.z);
    stream.WriteKeywordFloat3Line(kCurrentForce, currentForce.x, currentForce.y, currentForce.z);
    stream.IndentOut();
    stream.WriteKeyword(kEnd);
    return 0;
}

bool CImpulseForce::Apply(CRagdollBody& body)
{
    if (!isOn) return false;
    CRagdollBone* bone = body.GetBone(boneIndex);
    if (!bone || !bone->isOn) return false;
    // Only the force needs turning, as the point is already in the bone's frame.
    bone->AddForceAt(bone->ToLocalDirection(currentForce), point);
    appliedBone = bone;
    return true;
}
