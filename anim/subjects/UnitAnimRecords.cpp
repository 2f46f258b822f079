/*
 * Saves and loads grid cells and footsteps as records of named fields, and turns a skeleton to a
 * heading. A footstep's animation is a pointer, so it travels by name. OnBeforeSave fills in the
 * name, Serialize writes it and OnAfterSave empties it. After a load, ResolveAnimType must run
 * with the skeleton type to turn the name back into a pointer.
 */
#include "anim/subjects/UnitAnimRecords.h"

#include <cmath>

#include "anim/skeleton/Skeleton.h"
#include "anim/types/AnimType.h"
#include "anim/types/SkeletonType.h"
#include "jrxkit/core/streams/MDSRecord.h"

int SFieldId::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "SFieldId", fieldName, groupMask, jrx::MDSField("x", x),
                          jrx::MDSField("y", y), jrx::MDSField("posInList", posInList));
}

bool FootStep::HasKind(EKindFlag flag) const
{
    // The flag's number is its index in the type's flag bytes; a type without flags counts as
    // having none set.
    const uint8_t* flags = animType ? animType->GetFlags() : nullptr;
    return flags && flags[flag] != 0;
}

void SetSkeletonHeading(ZYMO::CSkeleton& skeleton, float angle)
{
    skeleton.heading = angle;
    // A quaternion holds half the angle: a quarter turn of about 1.571 gives z and w of about
    // 0.707 each. The heading is stored beside it, so both must change together, as they do here.
    skeleton.orientation.Set(0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f));
}

int FootStep::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    // The two times pass through signed integers and are copied back only on a load; the casts
    // keep all 32 bits.
    int time = static_cast<int>(endTime);
    int lng = static_cast<int>(length);
    const int result = jrx::MDSRecordOf(
        this, flags, archive, "FootStep", fieldName, groupMask, jrx::MDSField("aT", animTypeName),
        jrx::MDSRecordField("params", params), jrx::MDSField("bRot", heading),
        jrx::MDSVec3Field("pPos", &basePosition.x), jrx::MDSVec3Field("lift", &placementOffset.x),
        jrx::MDSVec3Field("pos", &plantedPosition.x), jrx::MDSField("time", time), jrx::MDSField("lng", lng),
        jrx::MDSField("rrS", turnStart), jrx::MDSField("rrE", turnEnd), jrx::MDSField("pDir", direction),
        jrx::MDSField("nDir", nextDirection), jrx::MDSField("rPosIS", relativePosition),
        jrx::MDSField("tF", timeFactor), jrx::MDSRecordField("field", field),
        jrx::MDSVec3Field("uPos", &unitPosition.x), jrx::MDSField("proc", processed),
        jrx::MDSField("zCom", heightComputed), jrx::MDSField("chn", changed), jrx::MDSField("mS", moveStyle),
        jrx::MDSField("sS", stance), jrx::MDSField("mSty", moveDirKind), jrx::MDSField("uDir", unitDirection),
        jrx::MDSField("kUBA", keepUpperBody), jrx::MDSField("flags", this->flags),
        jrx::MDSVec4Field("rotB", &bodyRotation.x), jrx::MDSVec4Field("rotUB", &upperBodyRotation.x),
        jrx::MDSField("rotComp", tiltComputed), jrx::MDSField("aMK", aMK), jrx::MDSField("matId", materialIndex),
        jrx::MDSField("soundPlayed", soundPlayed), jrx::MDSField("playSound", playSound));
    if (flags & jrx::kMDSLoad) {
        endTime = static_cast<uint32_t>(time);
        length = static_cast<uint32_t>(lng);
    }
    return result;
}

void FootStep::OnBeforeSave(int) { animTypeName = animType ? animType->GetName() : tvk::CString(); }

void FootStep::OnAfterSave(int) { animTypeName = tvk::CString(); }

void FootStep::ResolveAnimType(const CSkeletonType* type)
{
    // A planner is loaded before its unit's body is bound: without a
    // skeleton the name waits for the next resolve.
    if (!type) return;
    // Cleared first, so an empty name, an unknown one or one of another kind leaves the step
    // without an animation. Call this once after a load: the name is emptied below, and a second
    // call would drop the animation just found.
    animType = nullptr;
    if (animTypeName.GetLength() > 0) animType = dynamic_cast<CAnimType*>(type->FindAnimType(animTypeName.GetText()));
    animTypeName = tvk::CString();
}
