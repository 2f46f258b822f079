#pragma once
// The subject of every two-legged unit. It binds the unit to a humanoid
// skeletal subject, fills 38 folder slots from the skeleton type by the
// unit's body kind, measures the gait of the skeleton once (stride lengths
// per direction, the feet of the stance), answers the planners' step
// geometry and builds every humanoid request: stance shifts, turns, steps,
// crawling, kneeling, lying down, standing up and carrying on the upper
// body. The planners decide when; this class decides which folder, which
// parameters and where.
//
// Steps are FootStep records: pos is plantedPosition, pPos basePosition,
// bRot heading (radians), time endTime and lng length (ms); rotB and rotUB
// the body and upper-body rotations; the leg is the step's "LEG" parameter
// (1 right, any other value left).
// Direction codes 0..7 stand for 180, 135, 90, 45, 0, 315, 270 and 225
// degrees, -1 for none. Step-geometry angles are degrees, lengths model
// units. Main thread only.
#include <array>
#include <memory>

#include "VyxLib/animation/AnimSubject.h"
#include "tvk/object/RandomLcg.h"

class CHumanoidSubject;
struct FootStep;

class HumanoidAnimSubject : public UnitAnimSubject {
public:
    // Folder slots by number (1-based, as the folder table counts them).
    enum ESlot : int {
        kWalkMil = 1,
        kRun = 2,
        kCrawl = 3,
        kWalkCiv = 4,
        kStandMil = 5,
        kStandCiv = 6,
        kIdleMil = 7,
        kIdleCiv = 8,
        kLookAround = 9,
        kProne = 10,
        kKneel = 11,
        kKneelToProne = 12,
        kStandToKneel = 13,
        kCarryMil = 14,
        kCarryKneel = 15,
        kCarryCiv = 16,
        kFireTrans = 17,
        kFireAim = 18,
        kFireShot = 19,
        kTurnMil = 20,
        kTurnCiv = 21,
        kEquip = 22,
        kReload = 23,
        kPickStand = 24,
        kPick = 25,
        kSwap = 26,
        kOperate = 27,
        kStandUp = 29,
        kThrow = 30,
        kMelee = 31,
        kMeleeSaw = 32,
        kRestPose = 36,  // no folder set fills it
        kSpecialAttack = 37,
        kSlotCount = 38
    };
    // The sub-race folder sets: A full, B, C, D smaller; none for robots
    // and other kinds.
    enum EFolderSet : int { kSetA, kSetB, kSetC, kSetD, kSetNone };
    // Folder name of `slot` in `set`, null when the set leaves it empty.
    static const char* FolderName(EFolderSet set, int slot);
    static EFolderSet FolderSetOf(int subRaceKind);

    // For tactical units: no driver, unit or model yet.
    HumanoidAnimSubject();
    // Bound to `unit` at once; two queues, breathing off.
    HumanoidAnimSubject(CVYXUnit* unit, CUnitModel* unitModel, AnimDriver* driver);
    ~HumanoidAnimSubject() override;

    // Also the head-look and breathing state back to the start.
    void Reset() override;
    // The skeleton type named by the unit's sub-race (fatal report when it
    // cannot be found), then everything RebindUnit repeats.
    void InitFromUnit(CVYXUnit* unit) override;
    // With a skeleton type: masks, head bone, slots, impacts and the gait.
    void RebindUnit(CVYXUnit* unit);
    // The root matrix placed at bone 0's x and y and 5 above the lower foot.
    void GetBaseTransform(jrx::SMat4_4& out) const override;
    void GetHeadPosition(jrx::SVec3& out) const override;
    void GetGroundPosition(jrx::SVec3& out) const override;

    // ---- step geometry ----
    static int LegOf(const FootStep& step);
    // 1 for the civil walk or stand folder, else 0.
    int StanceSetOf(const CAnimType* animType) const;
    float StrideLength(const CAnimType* animType, int leg, int kind, int moveStyle, int stance) const;
    float HalfStride(const CAnimType* animType, int leg, int kind, int moveStyle, int stance) const;
    float TurnStrideCorrection(const CAnimType* animType, int leg, float dirA, int kindA, int moveStyleA, float dirB,
                               int kindB, int moveStyleB) const;
    float TurnStrideCorrectionByCode(const CAnimType* animType, int leg, int codeA, int kindA, int moveStyleA,
                                     int codeB, int kindB, int moveStyleB) const;
    float StepTurnCorrection(const FootStep& step, int prevCode, int prevKind, int prevMoveStyle) const;
    float StanceFootOffset(const FootStep& step) const;
    jrx::SVec3 FootPosition(const CAnimType* animType, int leg, const jrx::SVec3& base, float dir, int kind,
                            int moveStyle, int stance, bool correct, float prevDir, int prevKind) const;
    // FootPosition of the step from its unit position, written into pos and pPos.
    void PlaceStep(FootStep& step, float dir, float prevDir, int prevKind, bool correct) const;
    void PlaceStepByCode(FootStep& step, int prevCode, int prevKind, bool correct) const;
    // The length (35..200) and time factor of the next stride and the
    // folder to take it with. Nothing without a unit.
    void PlanStride(int leg, int moveKind, int pace, int dirKind, float speedFactor, float speed, float& length,
                    float& timeFactor, CAnimType*& animType) const;
    // A new step of `animType` at `pos` (foot and unit), landing at `time`.
    std::unique_ptr<FootStep> NewFootStep(CAnimType* animType, const jrx::SVec3& pos, int leg, int32_t time,
                                          int32_t lng, float dirDeg, int kind, int moveStyle, int stance) const;
    std::unique_ptr<FootStep> NewFootStepByCode(CAnimType* animType, const jrx::SVec3& pos, int leg, int32_t time,
                                                int32_t lng, int code, int kind, int moveStyle, int stance) const;

    // ---- requests (queue 0) ----
    // `pos` in: where the other foot stands; out: where the stepping foot ends.
    void PlayStanceShift(jrx::SVec3& pos, int leg, float heading, float height, int32_t start, int32_t duration);
    void PlayTurnSteps(CAnimType* folder, const FootStep& s1, const FootStep& s2, const FootStep& s3,
                       const FootStep& s4, float angle, int32_t start, int32_t duration);
    void PlayTurnKneeling(CAnimType* folder, const FootStep& s1, const FootStep& s2, float heightA, float heightB,
                          float angle, int32_t start, int32_t duration);
    void PlayTurnProne(CAnimType* folder, const FootStep& s1, const FootStep& s2, float angle, int32_t start,
                       int32_t duration);
    void PlayFromParams(CAnimType* folder, int leg, const jrx::SVec3& startPos, const jrx::SVec3& endPos,
                        const AnimParams& params, float heading, int32_t start, int32_t duration, bool inverted);
    void PlayStandToKneel(const FootStep& step, float height, int32_t start, int32_t duration, bool inverted);
    void PlayKneel(const FootStep& step, float height, int32_t start, int32_t duration);
    void PlayLieDown(const FootStep& step, const FootStep& pose, int32_t start, int32_t duration);
    void PlayStandUp(int type, const FootStep& pose, const FootStep& s1, const FootStep& s2, int32_t start,
                     int32_t duration);
    void PlayStandUpTurning(int type, const jrx::SVec3& rootTarget, float heading, const FootStep& s1,
                            const FootStep& s2, int32_t start, int32_t duration);
    void PlayCrawlStep(const FootStep& s1, const FootStep& s2);
    void PlayProneStep(const FootStep& step);
    void PlayProneToKneel(const FootStep& s1, const FootStep& s2, const FootStep& pose, float height, int32_t start,
                          int32_t duration);
    // The rest pose from `start`, when the folder set has one.
    void PlayRestPose(int32_t start);
    void PlayKneelToProne(const FootStep& s1, const FootStep& s2, const FootStep& pose, float height, int32_t start,
                          int32_t duration);

    // ---- upper body (queue 1) ----
    // "WEAPON_TYPE" the unit's carry type of hand 0, "WEAPON_MODE" and
    // "ARMOR" 0; nothing without a unit.
    void SetCarryWeaponParams(AnimParams& params) const;
    // The upper body follows queue 0 again.
    void ReleaseUpperBody(int32_t start, int32_t duration, int32_t blendIn, int32_t blendOut);
    void PlayUpperBody(CAnimType* folder, const AnimParams& params, int32_t start, int32_t duration, int32_t blendIn,
                       int32_t blendOut);
    void PlayCarry(int leg, float height, int kneeling, int weaponType, int32_t start, int32_t duration, bool civil,
                   int32_t blendIn, int32_t blendOut);
    void PlayCarryForStep(const FootStep& prev, const FootStep& step, int weaponType, int32_t blendIn,
                          int32_t blendOut);
    void PlayCarryBlend(int legA, int legB, float heightA, float heightB, int weaponType, int kneeling, int walkingA,
                        int walkingB, int32_t start, int32_t duration, bool force);
    void PlayCarryForSteps(const FootStep& s0, const FootStep& s1, const FootStep& s2, int weaponType, bool fromStep,
                           int32_t start, int32_t duration, bool force);

    CAnimType* GetSlot(int slot) const;
    CHumanoidSubject* GetHumanoid() const { return humanoid.get(); }
    // The foot bone of `leg` (0 left, 1 right), -1 without one.
    int FootBone(int leg) const;

    // The stride generator every humanoid subject shares. The strides it
    // draws place the footsteps, and so the bodies and the eyes the units
    // look from: the game seeds and saves it with its other generators.
    static tvk::CRandomLcg strideRandom;

    const CSkeletonMask* upperBodyMask = nullptr;  // "UpperBodyMask2"
    std::array<std::array<float, 12>, 2> strideTable = {};
    std::array<jrx::SVec3, 2> firstFootOffset = {};
    std::array<jrx::SVec3, 2> secondFootOffset = {};
    std::array<uint8_t, 2> forwardFoot = {};
    int headBone = -1;

private:
    void FillFolderSlots();
    void MeasureGait(int stanceSet);
    float Measure(CAnimType* folder, int leg, float angle);
    void MeasureStance(int stanceSet);
    bool HasAnimations(int slot) const;
    // A single request of `folder` for `params`, spanning [start, start +
    // duration); null when nothing is chosen.
    std::unique_ptr<CAnimRequest> Single(CAnimType* folder, const AnimParams& params, bool inverted, int32_t start,
                                         int32_t duration) const;
    std::unique_ptr<CAnimRequest> Blend(CAnimType* a, const AnimParams& pa, CAnimType* b, const AnimParams& pb,
                                        float parentStartB, int32_t start, int32_t duration) const;
    // Between kneeling and lying prone, either way.
    void PlayKneelProneChange(const FootStep& s1, const FootStep& s2, const FootStep& pose, float height, int32_t start,
                              int32_t duration, bool toProne);
    // Moves the translation so that `bone` sits on `target` at `phase`.
    void FitTranslationAt(CAnimRequest& request, int bone, const jrx::SVec3& target, float phase) const;

    std::unique_ptr<CHumanoidSubject> humanoid;
    std::array<CAnimType*, kSlotCount> slots = {};
};
