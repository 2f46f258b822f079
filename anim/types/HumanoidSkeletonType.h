#pragma once
// The humanoid skeleton type: knows its feet and hands and builds humanoid
// animation types. Record HUMANOID_SKELETON_TYPE ... END_OF_HUMANOID_SKELETON_TYPE.
#include "anim/types/SkeletonType.h"

class CHumanoidSkeletonType : public CSkeletonType {
public:
    // End bones by the LEG value: left toe, right toe, right finger, left hand.
    enum EEndBone { kLeftToe, kRightToe, kRightFinger, kLeftHand, kEndBoneCount };

    int Init(const tvk::CString& file, const tvk::CString* second) override;
    // "HUMANOID_ANIM_TYPE" first, then as the plain type.
    CStdAnimType* CreateAnimType(jrx::CLoadStream& stream) override;

    // Bone index of end bone `which` (0..3), -1 when absent or out of range.
    int GetEndBone(int which) const { return which >= 0 && which < kEndBoneCount ? endBones[which] : -1; }

protected:
    int EndKeyword() const override;
    int HeadKeyword() const override;

private:
    int endBones[kEndBoneCount] = {-1, -1, -1, -1};
};

CSkeletonType* CreateHumanoidSkeletonType();
