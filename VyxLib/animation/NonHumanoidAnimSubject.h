#pragma once
// The subject of units without two legs (robots, creatures, elementals): a
// fixed set of twelve folders and the per-body-kind settings that the
// non-humanoid planner reads. Main thread only.
#include <array>
#include <memory>

#include "VyxLib/animation/AnimSubject.h"

class NonHumanoidAnimSubject : public UnitAnimSubject {
public:
    enum EFolder {
        kStance,
        kMove,
        kStanceCarry,
        kFireTrans,
        kFireAim,
        kFireShot,
        kTurn,
        kAttack,
        kIdle,
        kDeath,
        kEquip,
        kStandUp,
        kFolderCount
    };
    static const std::array<const char*, kFolderCount> kFolderNames;

    // What a stand-up from a physics pose ends in: the body rotation, the
    // rotation of `mask` (when set) and the body position.
    struct SPose {
        jrx::SQuat bodyRotation{0.0f, 0.0f, 0.0f, 1.0f};
        jrx::SQuat maskRotation{0.0f, 0.0f, 0.0f, 1.0f};
        const CSkeletonMask* mask = nullptr;
        jrx::SVec3 unitPosition{0.0f, 0.0f, 0.0f};
    };

    // Bound to `unit` at once; two animation queues that return a request
    // for any time.
    NonHumanoidAnimSubject(CVYXUnit* unit, CUnitModel* unitModel, AnimDriver* driver);
    // For tactical units: bound later with SetDriver and RebindUnit.
    NonHumanoidAnimSubject();
    ~NonHumanoidAnimSubject() override;

    // The skeleton type named by the unit's sub-race (fatal report when it
    // cannot be found), its folders and the body settings.
    void InitFromUnit(CVYXUnit* unit) override;
    // Keeps the skeleton type; folders, settings and impacts again.
    void RebindUnit(CVYXUnit* unit);
    // The skeleton's world matrix without translation.
    void GetBaseTransform(jrx::SMat4_4& out) const override;

    // The defaults, then the row of the unit's sub-race kind.
    void ApplyBodySettings();
    // Plays "StandUp/" variant `type` from the physics pose at `pos` with
    // `heading` (radians, any turn) into `pose`.
    void PlayStandUp(int type, const jrx::SVec3& pos, float heading, const SPose& pose, int32_t start,
                     int32_t duration);

    CAnimType* GetFolder(EFolder which) const { return folders[static_cast<size_t>(which)]; }

    float hoverHeight = 5.0f;
    bool fivePointGround = false;
    bool longBodyGround = false;
    bool moveInPlace = false;
    bool idleVariation = false;
    bool animPosAttack = false;
    bool stanceBlend = true;
    const CSkeletonMask* rearBodyMask = nullptr;
    const CSkeletonMask* upperBodyMask = nullptr;

private:
    void FillFolderSlots();

    std::unique_ptr<CSubject> ownedSubject;
    std::array<CAnimType*, kFolderCount> folders = {};
};
