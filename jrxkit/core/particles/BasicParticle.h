#pragma once
// jrx::CBasicParticle: the interface of every particle effect (a single
// particle system or a group of them). An effect is a model to the scene:
// placed, bounded, drawn and reference-counted like one and kept by the
// particle manager; the scene tells effects from models by the kind word
// (bits 0x12) and drives them over time through the operations below.
//
// The particle operations follow the model operations in this fixed order;
// an effect class replaces them by their place. The answers given here are
// the defaults of an effect that does not replace an operation. Times are
// milliseconds. Main thread only.
#include <cstdint>
#include <vector>

#include "jrxkit/core/models/BasicModel.h"

namespace jrx {

class UScene;
struct SParticleExternalSource;

class CBasicParticle : public CBasicModel {
public:
    // Box maximum (10, 10, 10), minimum (-10, -10, -10); emitting set.
    CBasicParticle(ModelManager* manager, int32_t kind);
    ~CBasicParticle() override;
    CBasicParticle(const CBasicParticle&) = delete;
    CBasicParticle& operator=(const CBasicParticle&) = delete;

    using CBasicModel::AddRef;
    using CBasicModel::Update;

    // With `clone` a private copy of the effect's definition made by the
    // window's particle manager (null when there is none or it cannot copy
    // this kind); else one more reference and the effect itself.
    virtual CBasicParticle* AddRef(bool clone);
    virtual void StopEmission();
    virtual void StartEmission();
    // False.
    virtual bool GetCycle() const;
    virtual bool GetRespawn() const;
    // The source and the scene are borrowed; null removes them. Nothing.
    virtual void SetExternalSource(const SParticleExternalSource* source);
    virtual void SetScene(UScene* scene);
    // The effect keeps copies of the matrices, never the caller's; null
    // removes a matrix (Set) or does nothing (Multiply). Nothing.
    virtual void SetEmitterMatrix(const SMat4_4* matrix);
    virtual void SetWorldMatrix(const SMat4_4* matrix);
    virtual void MultiplyWorldMatrix(const SMat4_4* matrix);
    virtual void MultiplyEmitterMatrix(const SMat4_4* matrix);
    // Null when none is set.
    virtual const SMat4_4* GetWorldMatrix() const;
    virtual const SMat4_4* GetEmitterMatrix() const;
    // Whether the scene advances the effect while its node is invisible.
    // False.
    virtual bool KeepsUpdatingWhileInvisible() const;
    virtual bool UsesRigidBodies() const;
    // Advances a fresh effect to a random moment of its run. 0.
    virtual int PreRun();
    virtual bool IsFinished() const;
    // Grows the box by every position the effect takes in one run. Nothing.
    virtual void GrowBoundBoxByDryRun();
    // Nothing, in every effect class.
    virtual void ReservedD();
    // Back to the state after the definition was read, advanced by the
    // pre-run; the pre-run's answer.
    virtual int Restart() = 0;
    virtual void Init();
    // One sub-step; `final` marks the last of a frame. Nothing.
    virtual void Update(int milliseconds, bool final);
    // Remaining play time; -1 unlimited. Nothing.
    virtual void SetDuration(int milliseconds);
    // True when the box was recomputed. False.
    virtual bool RefreshBoundBox();
    // Copies the rigid bodies' state back into the particles; 0.
    virtual int ReadBackBodies();
    // False, in every effect class.
    virtual bool ReservedE() const;
    // Appends the texture ids the effect shows now to `textures` (each once)
    // and answers how many it appended. 0.
    virtual int CollectTextures(std::vector<int>& textures);
    // The running state. 0.
    virtual int SaveState(CSaveStream& stream);
    virtual int LoadState(CLoadStream& stream);
    // Whether the scene advances the effect by the whole frame time rather
    // than a capped one. False.
    virtual bool AdvancesWithFullFrameTime() const;

    // Upper limit of the time one Advance takes into account; 0 none.
    int GetMaximalStep() const { return maximalStep; }
    void SetMaximalStep(int milliseconds) { maximalStep = milliseconds; }
    bool IsEmitting() const { return emitting; }
    bool IsEmbedded() const { return embedded; }
    void SetEmbedded(bool value) { embedded = value; }

protected:
    int32_t maximalStep = 0;
    bool emitting = true;
    // Set for a system read inline by a group.
    bool embedded = false;
};

}  // namespace jrx
