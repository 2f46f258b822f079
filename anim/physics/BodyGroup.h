#pragma once
// Ragdoll bodies coupled into one system: the members of a group are
// integrated together with a common Cash-Karp step, so that collisions
// between them are evaluated at every stage. A group exists while it has at
// least two members; it belongs to the physics system's group table.
#include <memory>
#include <vector>

#include "anim/ragdoll/BodyState.h"

class CPhysSystemBase;
class CPhysBodyEntry;
class CRagdollBody;

class CBodyGroupMember {
public:
    static constexpr int kStages = 6;

    CBodyGroupMember(CRagdollBody* body, CPhysBodyEntry* entry);

    // Sizes the six stage states to the body's entries (once per size):
    // false when they cannot be made.
    bool Prepare();

    CRagdollBody* body;
    CPhysBodyEntry* entry;
    // One state per stage; stage r holds the velocities (q-rates) and
    // accelerations (v-rates) evaluated at that stage.
    CBodyState stages[kStages];
    bool prepared = false;
};

class CBodyGroup {
public:
    explicit CBodyGroup(CPhysSystemBase* system);

    // Adds the body of `entry`: false without entry or body, true when it is
    // already a member. The first member gives the group its times and step
    // size.
    bool AddMember(CPhysBodyEntry* entry);
    // False when `entry` is no member.
    bool RemoveMember(const CPhysBodyEntry* entry);
    int MemberCount() const { return static_cast<int>(members.size()); }
    CBodyGroupMember* Member(int i) const { return members[static_cast<size_t>(i)].get(); }
    int FindMember(const CRagdollBody* body) const;

    // Collisions of `body` with every other member it has not met in this
    // evaluation (nothing when it is no member).
    void CollideMember(CRagdollBody& body);
    // Byte of members i and j (either order) in the pair table.
    static int PairIndex(int i, int j);
    unsigned char* PairTable() { return pairTable.data(); }
    int PairTableSize() const { return static_cast<int>(pairTable.size()); }
    void ClearPairTable();

    // ---- per-member helpers of the drivers (active members only) ----
    bool AnyMemberActive() const;
    void SetMembersT0(float t);
    // Every active member interpolated to `t` and archived, with t1 = t.
    void SetMembersT1(float t);
    void SetMembersStepSize(float h);
    void ArchiveAll();
    void RestoreAll();
    void SaveOldStates();

    // One Cash-Karp step of size h for all active members (the step of a
    // single body, over one part per member): the step-size ratio, or -1
    // when refused, aborted or a member's stages cannot be made.
    float Step(float h);
    // The ratio of the finished step over all active members (stored), with
    // the system's step report.
    float EstimateError();

    CPhysSystemBase* system;
    float t0 = -1.0f;
    float t1 = -1.0f;
    float currentStep;
    float stepSize;
    float ratio = 0.0f;

private:
    void RemakePairTable();

    std::vector<std::unique_ptr<CBodyGroupMember>> members;
    std::vector<unsigned char> pairTable;
};
