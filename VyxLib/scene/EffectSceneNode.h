#pragma once
// The scene node of the particle system pool's effects (kind 512, named
// "prtSys"). It remembers the pool and the system it draws (neither owned);
// when it is destroyed, its system forgets it, its leaf and its update
// routine, so the pool never steps a system whose node is gone.
#include <cstdint>

#include "VyxLib/effects/GameParticleSystem.h"
#include "jrxkit/core/scene/SceneNode.h"

class CEffectSceneNode : public jrx::SceneNode {
public:
    static constexpr uint32_t kKind = 512;

    CEffectSceneNode()
    {
        SetKind(kKind);
        SetName("prtSys", false);
    }
    ~CEffectSceneNode() override
    {
        if (!system) return;
        system->node = nullptr;
        system->leaf = nullptr;
        system->update = nullptr;
    }
    CEffectSceneNode(const CEffectSceneNode&) = delete;
    CEffectSceneNode& operator=(const CEffectSceneNode&) = delete;

    void Bind(CGameParticleSystemPool* owner, SGameParticleSystem* drawn)
    {
        pool = owner;
        system = drawn;
    }
    CGameParticleSystemPool* GetPool() const { return pool; }
    SGameParticleSystem* GetSystem() const { return system; }

private:
    CGameParticleSystemPool* pool = nullptr;
    SGameParticleSystem* system = nullptr;
};
