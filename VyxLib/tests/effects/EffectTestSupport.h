#pragma once
// A manager over a plain engine scene, without materials or meshes (the
// systems simulate and draw nothing), and requests placed by points.
#include <gtest/gtest.h>

#include <memory>

#include "VyxLib/effects/EffectRequest.h"
#include "VyxLib/effects/GameParticleManager.h"
#include "VyxLib/effects/GameParticleSystemPool.h"
#include "jrxkit/core/scene/UScene.h"

namespace effects_test {

// A request of `kind` from `start` along `direction` to the end points.
inline SEffectRequest Request(int kind, jrx::SVec3 start = {0, 0, 0}, jrx::SVec3 direction = {1, 0, 0},
                              std::initializer_list<jrx::SVec3> ends = {{300, 0, 0}})
{
    SEffectRequest r;
    r.kind = kind;
    r.transforms[0].SetTranslation(start);
    r.transforms[0].m[4] = direction.x;
    r.transforms[0].m[5] = direction.y;
    r.transforms[0].m[6] = direction.z;
    int i = 1;
    for (const jrx::SVec3& end : ends) {
        r.transforms[i].SetTranslation(end);
        r.transforms[i].m[4] = -direction.x;
        r.transforms[i].m[5] = -direction.y;
        r.transforms[i].m[6] = -direction.z;
        ++i;
    }
    r.pointCount = i;
    return r;
}

class EffectFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = std::make_unique<jrx::UScene>();
        manager = std::make_unique<CGameParticleManager>(scene.get());
        Pool().Random().Seed(1);
    }
    void TearDown() override
    {
        manager.reset();
        scene.reset();
    }
    CGameParticleSystemPool& Pool() { return manager->GetPool(); }
    // Updates at `time` (scene ms).
    void Step(uint32_t time) { manager->Update(time, time); }
    // `frames` updates of `ms` each after `from`; answers the last time.
    uint32_t Run(uint32_t from, int frames, uint32_t ms)
    {
        for (int i = 1; i <= frames; ++i) Step(from + uint32_t(i) * ms);
        return from + uint32_t(frames) * ms;
    }
    const SGameParticleEmitter& EmitterOf(int handle) const { return manager->GetEmitter(handle & 0xFFFF); }
    // The pool system in slot `slot` of the effect.
    SGameParticleSystem& SystemOf(int handle, int slot)
    {
        return Pool().GetSystem(EmitterOf(handle).slots[size_t(slot)].system);
    }

    std::unique_ptr<jrx::UScene> scene;
    std::unique_ptr<CGameParticleManager> manager;
};

}  // namespace effects_test
