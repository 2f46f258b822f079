#pragma once
// jrx::CParticleGroup: several particle systems played as one effect, such
// as an explosion made of a flash, sparks and smoke that start at different
// moments and sit at different offsets. Each member is a particle system,
// a private effect of the particle manager, with an optional transform
// (applied in the group's frame, before the group's world matrix) and a
// start time in group milliseconds; the group forwards the particle
// interface to its members.
//
// PARTICLEGR files name their members ("NAME", a PARTICLE file read through
// the particle manager) or hold them inline (a PARTICLE block); a group is
// written back the way it was read. Main thread only.
//
// Where the operations live: ParticleGroup.cpp (object, copies, memory),
// ParticleGroupFormat.cpp (PARTICLEGR reader and writer),
// ParticleGroupPlay.cpp (the particle interface).
#include <cstdint>
#include <memory>
#include <vector>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/particles/BasicParticle.h"

namespace jrx {

class CParticleSystem;
class ParticleManager;

struct SParticleGroupMember {
    // A private effect of the particle manager; never null in a group.
    CParticleSystem* system = nullptr;
    // Null when the member has none.
    std::unique_ptr<SMat4_4> transform;
    bool hasTransform = false;
    // Group time at which the member starts, ms.
    int32_t startTime = 0;
};

class CParticleGroup : public CBasicParticle {
public:
    // `models` (borrowed, may be null) goes to every member system made
    // here. Members are registered with and released through `particles`,
    // or when that is null the particle manager of ParticleServices.h at
    // construction. Kind word 146, box +-10, no members.
    explicit CParticleGroup(ModelManager* models, ParticleManager* particles = nullptr);
    // Releases every member through the particle manager.
    ~CParticleGroup() override;

    // Model operations.
    // Reads a PARTICLEGR block; 0, or -1 for a first keyword other than
    // "PARTICLEGR", a keyword out of place, a member without a system, an
    // inline member that fails to read, a "NAME" the particle manager cannot
    // give or that is not a particle system, or the end of the input before
    // "END_OF_PARTICLEGR". Members read before a failure stay.
    int Load(CLoadStream& stream) override;
    // Writes the PARTICLEGR block; 0.
    int Save(CSaveStream& stream) override;
    // The running members, as far as `elapsed` + ms reaches their start
    // times; MAXIMAL_STEP caps ms. Members whose start lies ahead are not
    // advanced at all.
    void Advance(int milliseconds) override;
    int Draw(int flags, int b, int c, int d) override;
    int CountPrimitives() const override;
    // The model rows, then "ParticleGrBase" (the group beyond its model
    // part). The members are reported by the particle manager.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    // Null: effects are copied through the particle manager (AddRef).
    CBasicModel* Clone(bool copyMeshes) override;

    // Particle operations (see CBasicParticle): forwarded to the members.
    void StopEmission() override;
    void StartEmission() override;
    bool GetCycle() const override;
    bool GetRespawn() const override;
    void SetExternalSource(const SParticleExternalSource* source) override;
    void SetScene(UScene* scene) override;
    void SetEmitterMatrix(const SMat4_4* matrix) override;
    // Members without a transform get `matrix`; members with one get
    // `matrix` x transform, or keep theirs when `matrix` is null.
    void SetWorldMatrix(const SMat4_4* matrix) override;
    // Every member's world matrix is multiplied by `matrix` as it is.
    void MultiplyWorldMatrix(const SMat4_4* matrix) override;
    void MultiplyEmitterMatrix(const SMat4_4* matrix) override;
    const SMat4_4* GetWorldMatrix() const override { return groupMatrix.get(); }
    // The first member's world matrix; null without members.
    const SMat4_4* GetEmitterMatrix() const override;
    bool KeepsUpdatingWhileInvisible() const override;
    bool UsesRigidBodies() const override;
    int PreRun() override;
    // Every member finished (a group without members at once).
    bool IsFinished() const override;
    void GrowBoundBoxByDryRun() override;
    int Restart() override;
    void Init() override;
    // As Advance without the MAXIMAL_STEP cap.
    void Update(int milliseconds, bool final) override;
    void SetDuration(int milliseconds) override;
    bool RefreshBoundBox() override;
    int ReadBackBodies() override;
    int CollectTextures(std::vector<int>& textures) override;
    // The PARTICLEGR_CURRENT block (ParticleGroupState.cpp): the elapsed
    // time, then each member's PARTICLE_CURRENT block in member order.
    // Members are matched by position: a state reads back only into a group
    // with the same members. Load answers 0, or -1 for a keyword out of
    // place, the end of the input or a member's failure.
    int SaveState(CSaveStream& stream) override;
    int LoadState(CLoadStream& stream) override;

    // Other operations.
    // Copies `source`'s members (fresh systems with copies of their
    // definitions), transforms, start times, elapsed time and box into this
    // newly constructed group.
    void CopyFrom(const CParticleGroup& source);

    int GetMemberCount() const { return int(members.size()); }
    const SParticleGroupMember& GetMember(int index) const { return members[size_t(index)]; }
    // Group time since construction or Restart, ms.
    int GetElapsed() const { return elapsed; }
    void SetElapsed(int milliseconds) { elapsed = milliseconds; }

private:
    // ParticleGroupFormat.cpp: one PARTICLE_GROUP block; false when the
    // group's read fails.
    bool ReadMember(CLoadStream& stream);
    // Grows the group's box by the member's box (transformed).
    void GrowByMember(const SParticleGroupMember& member);
    // Lists `member`, giving its system the world matrix it has in the group.
    void AddMember(SParticleGroupMember member);
    // Advance and Update: each running member whose start time is reached
    // gets its share of `milliseconds`.
    template <class Step>
    void StepMembers(int milliseconds, Step step);
    // Releases a system through the manager that made it (deleted when
    // there is none).
    void ReleaseSystem(CParticleSystem*& system);

    std::unique_ptr<SMat4_4> groupMatrix;
    std::vector<SParticleGroupMember> members;
    int32_t elapsed = 0;
    ParticleManager* particles = nullptr;
};

}  // namespace jrx
