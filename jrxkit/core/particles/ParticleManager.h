#pragma once
// jrx::ParticleManager: owns every particle effect loaded from a file or
// copied from one, particle systems ("PARTICLE") and particle groups
// ("PARTICLEGR"). The main window makes one right after its model manager;
// scene nodes, groups and game code ask it for effects by file name and give
// them back with Release.
//
// Effects are shared (one object for every caller asking for a file, counted
// by its reference count) or private (one holder); each kind has its own
// slot list, walked in slot order. Names are compared exactly, letter case
// included. Main thread only.
#include <cstdint>

#include "tvk/array_ptr.h"

class CMemoryStats;

namespace jrx {

class CBasicParticle;
class CLoadStream;
class ModelManager;

class ParticleManager {
public:
    static constexpr uint32_t kInitialSlots = 100;
    static constexpr uint32_t kGrowth = 10;

    // `models` is borrowed and outlives this manager; every system and group
    // made here loads its models through it.
    explicit ParticleManager(ModelManager* models);
    // Deletes the effects still listed, naming each in the log: a holder that
    // never gave its effect back must not leak it.
    virtual ~ParticleManager();
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    // Reads one effect from `stream`: the kind comes from the stream's
    // header ("PARTICLE" or "PARTICLEGR") or else from its first keyword
    // (pushed back). The effect is named `name` and registered with
    // Register(effect, isPrivate). Null for any other kind, or when the
    // definition fails to read (the effect is then deleted and the log names
    // the file).
    virtual CBasicParticle* CreateFromStream(CLoadStream& stream, const char* name, bool isPrivate);
    // A fresh effect of `effect`'s kind and name with a copy of its
    // definition (no live particles), registered with Register(copy,
    // isPrivate). Null for a null effect or a kind other than a particle
    // system or group.
    virtual CBasicParticle* Clone(CBasicParticle* effect, bool isPrivate);
    // One row "ParticleManager", then every listed effect's report: shared
    // ones first, then private ones, each in slot order.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // The first shared effect named exactly `name`; null when none.
    CBasicParticle* FindShared(const char* name) const;
    // The effect callers use. Not private and a shared effect of that name
    // exists: that effect with one more reference, or with `clone` a shared
    // copy of it (listed after it). Otherwise the file is read from the
    // global file system with CreateFromStream. Null when the file cannot be
    // opened or holds no effect.
    CBasicParticle* GetParticle(const char* name, bool isPrivate, bool clone);
    // Lists `effect` (private or shared) with a reference count of 1.
    void Register(CBasicParticle* effect, bool isPrivate);
    void RegisterPrivate(CBasicParticle* effect) { Register(effect, true); }
    // Gives an effect back. Null: true. A private effect is deleted (a
    // private effect with more than one holder is the fatal report
    // "ParticleManager: nonsharable file %s shared!"; without a log facility
    // it is still deleted). A shared effect loses one reference and is
    // deleted at its last. A deleted effect's pointer is cleared; true. An
    // effect neither list holds: false, nothing changed.
    bool Release(CBasicParticle*& effect);

    ModelManager* GetModelManager() const { return models; }
    uint32_t GetSharedCount() const { return shared.GetUsedCount(); }
    uint32_t GetPrivateCount() const { return privates.GetUsedCount(); }

private:
    static void Add(tvk::CArrayPtr<CBasicParticle>& list, CBasicParticle* effect);
    static uint32_t SlotOf(const tvk::CArrayPtr<CBasicParticle>& list, const CBasicParticle* effect);

    ModelManager* models;
    tvk::CArrayPtr<CBasicParticle> shared{kInitialSlots};
    tvk::CArrayPtr<CBasicParticle> privates{kInitialSlots};
};

}  // namespace jrx
