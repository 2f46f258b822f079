/*
 * Saves and restores one planner position, replacing its two pointers by names on the way. Saving
 * runs OnBeforeSave, Serialize and OnAfterSave in that order, so the names exist only while the
 * record is written. After loading, the pointers stay unusable until Resolve looks the names up in
 * a skeleton type.
 */
#include "VyxLib/animation/AnimPos.h"

#include "anim/skeleton/SkeletonMask.h"
#include "anim/types/AnimType.h"
#include "anim/types/SkeletonType.h"
#include "jrxkit/core/streams/MDSRecord.h"

int AnimPos::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecordOf(
        this, flags, archive, "AnimPos", fieldName, groupMask, jrx::MDSField("aT", animTypeName),
        jrx::MDSRecordField("params", params), jrx::MDSField("aInv", inverted), jrx::MDSField("aMK", aMK),
        jrx::MDSField("time", time), jrx::MDSField("lng", length), jrx::MDSRecordField("field", field),
        jrx::MDSVec3Field("uPos", &unitPosition.x), jrx::MDSField("proc", processed), jrx::MDSField("com", computed),
        jrx::MDSField("chn", changed), jrx::MDSField("uDir", unitDirection), jrx::MDSVec4Field("rotB", &bodyRotation.x),
        jrx::MDSVec4Field("aRot", &rearRotation.x), jrx::MDSField("aMask", maskName),
        jrx::MDSField("matId", materialIndex), jrx::MDSField("soundPlayed", soundPlayed),
        jrx::MDSField("playSound", playSound), jrx::MDSField("soundFlag", soundFlag));
}

void AnimPos::OnBeforeSave(int)
{
    // A null pointer is saved as an empty name, which Resolve turns back into null.
    animTypeName = animType ? animType->GetName() : tvk::CString();
    maskName = mask ? mask->name : tvk::CString();
}

void AnimPos::OnAfterSave(int) { animTypeName = maskName = tvk::CString(); }

void AnimPos::Resolve(const CSkeletonType* type)
{
    // Both pointers are dropped first, so calling this on a position that was not just loaded
    // loses its animation and mask.
    animType = nullptr;
    mask = nullptr;
    if (type && animTypeName.GetLength() > 0)
        animType = dynamic_cast<CAnimType*>(type->FindAnimType(animTypeName.GetText()));
    if (type && maskName.GetLength() > 0) mask = type->FindMask(maskName.GetText());
    // The names go even when `type` is null or the lookup failed, so a second call cannot make up
    // for the first.
    animTypeName = maskName = tvk::CString();
}
